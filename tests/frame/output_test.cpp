// Buffered, checked outputs as the library's sessions rely on them: the
// console's two streams in order, warnings seen at once, each failure reported
// once where the messages go, other programs' output in its place, a tool's
// own manager beside the session's, and a quiet console.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "duduzu/file.h"
#include "duduzu/intutil.h"
#include "duduzu/redirect.h"
#include "duduzu/system.h"
#include "duduzu_port/port_testing.h"
#include "support/descriptor.h"
#include "support/msg_outputs.h"
#include "support/session_test.h"
#include "support/temp_dir.h"

namespace {

Port_MsgManData* From() { return Port_MsgManData::createObject("T", "t", 1, ""); }

// The captured reports as "level:text", each failure checked to be the port's,
// every other one the test's.
std::string Reports(PortTest::Capture& cap) {
  std::string s;
  for (const PortTest::Report& r : cap.reports()) {
    EXPECT_EQ(r.module + " " + r.unit, r.level == Port_Error ? "DuduzuPort port/stream" : "T t");
    s += std::to_string(static_cast<int>(r.level)) + ":" + r.text;
  }
  cap.clear();
  return s;
}

const std::string kFull = "No space left on device\n";

// A tool's own manager: the text of every report it receives.
struct ToolMan : Port_MsgMan {
  std::string seen;
  void receive(const Port_Report& report) override { seen.append(report.text, report.length); }
};

}  // namespace

TEST(Buffering, TheConsolesTwoStreamsKeepTheirOrderAndAWarningIsEverywhereAtOnce) {
  TempDir dir;
  std::string log = dir / "log";
  {
    Descriptor out(STDOUT_FILENO, dir / "both"), err(STDERR_FILENO, dir / "both");
    SetQelMsgMan(log.data(), false, false);
    From()->issueStatus("1\n");
    From()->issueWarning("w\n");
    EXPECT_EQ(ReadFile(dir / "both"), "1\nWARNING:T - w\n");
    EXPECT_EQ(ReadFile(log), "1\nWARNING:T - w\n");
    From()->issueStatus("2\n");
    From()->issueError("e\n");
    From()->issueStatus("3\n");
    UnsetQelMsgMan();
  }
  EXPECT_EQ(ReadFile(dir / "both"), "1\nWARNING:T - w\n2\nERROR:T - e\n3\n");
}

// Another program writing to the same file comes after what was printed
// before it started: SystemCmd flushes, and so does a tool's fflush(NULL).
TEST(Buffering, OtherProgramsOutputComesInItsPlace) {
  TempDir dir;
  {
    Descriptor out(STDOUT_FILENO, dir / "out");
    SetQelMsgMan(nullptr, false, false);
    MainEVarOutFile = stdout;
    IntPrint(MainEVarOutFile, 1);
    SystemCmd("printf x");
    IntPrint(MainEVarOutFile, 2);
    fflush(nullptr);
    ASSERT_EQ(write(STDOUT_FILENO, "y", 1), 1);
    IntPrint(MainEVarOutFile, 3);
    UnsetQelMsgMan();
    MainEVarOutFile = nullptr;
  }
  EXPECT_EQ(ReadFile(dir / "out"), "1x2y3");
}

TEST(PortConsole, AFailedStandardOutputIsReportedOnceOnStandardError) {
  TempDir dir;
  PortTest::Capture cap;
  {
    Descriptor out(STDOUT_FILENO, "/dev/full"), err(STDERR_FILENO, dir / "err");
    From()->issueStatus("a\n");
    Port::File::flushAll();  // the buffered text meets the full device
    From()->issueStatus("b\n");
    Port::File::flushAll();
  }
  EXPECT_EQ(Reports(cap), "2:a\n4:cannot write to standard output: " + kFull + "2:b\n");
  EXPECT_EQ(ReadFile(dir / "err"), "ERROR:DuduzuPort - cannot write to standard output: " + kFull);
}

// A full log is found at the end of the session and reported where the
// messages go; a full redirection file, found while it is the only output, has
// the port write the report to standard error.
TEST(PortFile, AFailedFileIsReportedOnceWhereTheMessagesGoOrOnStandardError) {
  TempDir dir;
  FILE* tool = MainEVarOutFile = tmpfile();
  std::string full = "/dev/full";
  const std::string failed = "4:cannot write to /dev/full: " + kFull;
  const struct {
    bool redirect;
    std::string reports, out;
  } rows[] = {{false, "2:a\n2:b\n" + failed, "a\nb\n"}, {true, "2:a\n" + failed + "2:b\n", "b\n"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.redirect ? "redirection" : "log");
    PortTest::Capture cap;
    {
      Descriptor out(STDOUT_FILENO, dir / "out"), err(STDERR_FILENO, dir / "err");
      SetQelMsgMan(r.redirect ? nullptr : full.data(), false, false);
      if (r.redirect) FileRedirectMainOutFile(full.data());
      From()->issueStatus("a\n");
      if (r.redirect) Port::File::flushAll();  // found while no other output can show it
      if (r.redirect) FileRestoreOldMainOutFile();
      From()->issueStatus("b\n");
      UnsetQelMsgMan();
    }
    EXPECT_EQ(Reports(cap), r.reports);
    EXPECT_EQ(ReadFile(dir / "out"), r.out);
    EXPECT_EQ(ReadFile(dir / "err"), "ERROR:DuduzuPort - cannot write to /dev/full: " + kFull);
  }
  fclose(tool);
}

TEST(PortFile, AFailedCloseIsReportedUnlessTheOutputHadFailedBefore) {
  TempDir dir;
  const std::string path = dir / "out";
  const struct {
    std::string name;
    bool write;
    std::string reports;
  } rows[] = {
      {path, false, "4:cannot close " + path + ": Bad file descriptor\n"},
      {"/dev/full", true, "2:x\n4:cannot write to /dev/full: " + kFull},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    PortTest::Capture cap;
    Port::Stream* stream = Port::File::open(r.name.c_str(), 2, false);
    ASSERT_NE(stream, nullptr);
    Port_MsgStream messages(nullptr);
    messages.addStream(stream);
    Port_MsgDispatcher::addMsgMan(&messages);
    if (r.write) From()->issueStatus("x\n"), Port::File::flushAll();
    Port_MsgDispatcher::removeMsgMan(&messages);
    close(fileno(stream->handle()));  // the close below cannot succeed
    Port::File::close(stream);
    EXPECT_EQ(Reports(cap), r.reports);
  }
}

// A tool's own manager, added before the session, stays and gets every
// report, but the session's message stream is the default manager until the
// console's comes back. A quiet console shows nothing, while the capture and
// the log get every report; guards nest, and the console writes again after.
TEST(PortDispatcher, AToolsManagerStaysAndAQuietConsoleShowsNothingWhileTheOthersGetEverything) {
  TempDir dir;
  std::string log = dir / "log";
  Port_MsgMan* const console = Port_MsgDispatcher::getDefaultMsgMan();
  ToolMan tool;
  PortTest::Capture cap;
  {
    Descriptor out(STDOUT_FILENO, dir / "out"), err(STDERR_FILENO, dir / "err");
    Port_MsgDispatcher::addMsgMan(&tool);
    SetQelMsgMan(log.data(), false, false);
    EXPECT_NE(InstalledStream(), nullptr);
    From()->issueStatus("%s", "1\n");
    {
      PortTest::QuietConsole quiet;
      {
        PortTest::QuietConsole nested;
        From()->issueStatus("2\n");
      }
      From()->issueStatus("3\n");
      From()->issueError("4\n");
    }
    From()->issueStatus("5\n");
    UnsetQelMsgMan();
    EXPECT_EQ(Port_MsgDispatcher::getDefaultMsgMan(), console);
    Port_MsgDispatcher::removeMsgMan(&tool);
  }
  EXPECT_EQ(ReadFile(dir / "out"), "1\n5\n");
  EXPECT_EQ(ReadFile(dir / "err"), "");
  EXPECT_EQ(cap.text(), "1\n2\n3\n4\n5\n");
  EXPECT_EQ(tool.seen, "1\n2\n3\n4\n5\n");
  EXPECT_EQ(ReadFile(log), "1\n2\n3\nERROR:T - 4\n5\n");
}

// A manager that leaves, and reports again, during its turn at a report: the
// managers after it get the inner report, then the outer one, each once. "ad"
// is plain text, not a lone "%d", and "%c" is formatted as printf does.
TEST(PortDispatcher, AManagerLeavingDuringAReportLeavesTheOthersTheirTurn) {
  struct Leaving : Port_MsgMan {
    void receive(const Port_Report&) override {
      Port_MsgDispatcher::removeMsgMan(this);
      From()->issueStatus("inner\n");
    }
  } leaving;
  ToolMan b, c;
  PortTest::QuietConsole quiet;
  Port_MsgMan* const managers[] = {&leaving, &b, &c};
  for (Port_MsgMan* man : managers) Port_MsgDispatcher::addMsgMan(man);
  From()->issueStatus("ad");
  From()->issueStatus("%c", '!');  // a lone format other than %s and %d
  Port_MsgDispatcher::removeMsgMan(&b);
  Port_MsgDispatcher::removeMsgMan(&c);
  EXPECT_EQ(b.seen, "inner\nad!");
  EXPECT_EQ(c.seen, "inner\nad!");
}
