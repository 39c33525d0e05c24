// The Portability stand-in as the library's sessions rely on it: failed outputs
// are reported once each, and the dispatcher's default manager survives
// session after session.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "duduzu/redirect.h"
#include "duduzu/session.h"
#include "duduzu_port/port_testing.h"
#include "support/descriptor.h"
#include "support/msg_outputs.h"
#include "support/temp_dir.h"

namespace {

void Say(const char* text) {
  Port_MsgManData::createObject("T", "t", 1, "")->issueStatus("%s", text);
}

// The captured reports as "level:text", each failure checked to be the port's.
std::string Reports(PortTest::Capture& cap) {
  std::string s;
  for (const PortTest::Report& r : cap.reports()) {
    if (r.level == Port_Error) {
      EXPECT_EQ(r.module + " " + r.unit, "DuduzuPort port/stream");
    }
    s += std::to_string(static_cast<int>(r.level)) + ":" + r.text;
  }
  cap.clear();
  return s;
}

const std::string kFull = "No space left on device\n";

}  // namespace

TEST(PortConsole, AFailedStandardOutputIsReportedOnceOnStandardError) {
  TempDir dir;
  PortTest::Capture cap;
  {
    Descriptor out(STDOUT_FILENO, "/dev/full"), err(STDERR_FILENO, dir / "err");
    Say("a\n");
    Port::File::flushAll();  // the buffered text meets the full device
    Say("b\n");
    Port::File::flushAll();
  }
  EXPECT_EQ(Reports(cap), "2:a\n4:cannot write to standard output: " + kFull + "2:b\n");
  EXPECT_EQ(ReadFile(dir / "err"), "ERROR:DuduzuPort - cannot write to standard output: " + kFull);
}

// A log reports its failure where the messages go; a redirection file, the
// only output, has the port write the report to standard error instead.
TEST(PortFile, AFailedFileIsReportedOnceWhereTheMessagesGoOrOnStandardError) {
  TempDir dir;
  FILE* tool = MainEVarOutFile = tmpfile();
  std::string full = "/dev/full";
  const std::string failed = "4:cannot write to /dev/full: " + kFull;
  const std::string shown = "ERROR:DuduzuPort - cannot write to /dev/full: " + kFull;
  for (bool redirect : {false, true}) {
    SCOPED_TRACE(redirect);
    PortTest::Capture cap;
    {
      Descriptor out(STDOUT_FILENO, dir / "out"), err(STDERR_FILENO, dir / "err");
      SetQelMsgMan(redirect ? nullptr : full.data(), false, false);
      if (redirect) FileRedirectMainOutFile(full.data());
      Say("a\n");
      Port::File::flushAll();  // the buffered text meets the full device
      Say("b\n");
      if (redirect) FileRestoreOldMainOutFile();
      Say("c\n");
      UnsetQelMsgMan();
    }
    EXPECT_EQ(Reports(cap), "2:a\n" + failed + "2:b\n2:c\n");
    EXPECT_EQ(ReadFile(dir / "out"), redirect ? "c\n" : "a\nb\nc\n");
    EXPECT_EQ(ReadFile(dir / "err"), shown);
  }
  fclose(tool);
}

TEST(PortFile, AFailedCloseIsReportedUnlessTheOutputHadFailedBefore) {
  TempDir dir;
  const std::string path = dir / "out";
  struct Case {
    std::string name;
    bool write;
    std::string reports;
  } const cases[] = {
      {path, false, "4:cannot close " + path + ": Bad file descriptor\n"},
      {"/dev/full", true, "2:x\n4:cannot write to /dev/full: " + kFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PortTest::Capture cap;
    Port::Stream* stream = Port::File::open(c.name.c_str(), 2, false);
    ASSERT_NE(stream, nullptr);
    Port_MsgStream messages(nullptr);
    messages.addStream(stream);
    Port_MsgDispatcher::addMsgMan(&messages);
    if (c.write) Say("x\n"), Port::File::flushAll();
    Port_MsgDispatcher::removeMsgMan(&messages);
    close(fileno(stream->handle()));  // the close below cannot succeed
    Port::File::close(stream);
    EXPECT_EQ(Reports(cap), c.reports);
  }
}

namespace {

// A tool's own manager: the text of every report it receives.
struct ToolMan : Port_MsgMan {
  std::string seen;
  void receive(const Port_Report& report) override { seen.append(report.text, report.length); }
};

}  // namespace

TEST(PortDispatcher, SessionAfterSessionAToolsManagerStaysAndTheConsoleShowsEachReportOnce) {
  TempDir dir;
  Port_MsgMan* const console = Port_MsgDispatcher::getDefaultMsgMan();
  ToolMan tool;
  Port_MsgDispatcher::addMsgMan(&tool);  // once, before the first session
  std::string defaults;                  // 'c' the console manager, 's' the installed stream
  {
    Descriptor out(STDOUT_FILENO, dir / "out");
    for (const char* text : {"1\n", "2\n", "3\n"}) {
      SetQelMsgMan(nullptr, false, false);
      defaults += InstalledStream() ? 's' : '?';
      Say(text);
      UnsetQelMsgMan();
      defaults += Port_MsgDispatcher::getDefaultMsgMan() == console ? 'c' : '?';
    }
  }
  Port_MsgDispatcher::removeMsgMan(&tool);
  EXPECT_EQ(defaults, "scscsc");
  EXPECT_EQ(tool.seen, "1\n2\n3\n");
  EXPECT_EQ(ReadFile(dir / "out"), "1\n2\n3\n");
}

// A quiet console shows nothing, whoever holds it (the default manager or the
// installed message stream), while the capture, the log and the tool's own
// managers get every report; guards nest, and the console writes again after.
TEST(PortTestQuietConsole, TheConsoleShowsNothingWhileTheCaptureAndTheLogGetEverything) {
  for (bool session : {false, true}) {
    SCOPED_TRACE(session ? "installed message stream" : "default manager");
    TempDir dir;
    std::string log = dir / "log";
    ToolMan tool;
    PortTest::Capture cap;
    {
      Descriptor out(STDOUT_FILENO, dir / "out"), err(STDERR_FILENO, dir / "err");
      if (session) SetQelMsgMan(log.data(), false, false);
      Port_MsgDispatcher::addMsgMan(&tool);
      Say("1\n");
      {
        PortTest::QuietConsole quiet;
        {
          PortTest::QuietConsole nested;
          Say("2\n");
        }
        Say("3\n");
        Port_MsgManData::createObject("T", "t", 1, "")->issueError("4\n");
      }
      Say("5\n");
      Port_MsgDispatcher::removeMsgMan(&tool);
      if (session) UnsetQelMsgMan();
    }
    EXPECT_EQ(ReadFile(dir / "out"), "1\n5\n");
    EXPECT_EQ(ReadFile(dir / "err"), "");
    EXPECT_EQ(cap.text(), "1\n2\n3\n4\n5\n");
    EXPECT_EQ(tool.seen, "1\n2\n3\n4\n5\n");
    EXPECT_EQ(ReadFile(log), session ? "1\n2\n3\nERROR:T - 4\n5\n" : "");
  }
}
