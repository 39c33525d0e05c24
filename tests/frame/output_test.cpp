// Buffered outputs keep every promise of writing at once: the console's two
// streams in order, warnings seen at once, nothing lost at a long jump, a
// restore or exit, failures found at a flush reported, and other programs'
// output in its place.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "duduzu/file.h"
#include "duduzu/intutil.h"
#include "duduzu/redirect.h"
#include "duduzu/system.h"
#include "duduzu_port/port_testing.h"
#include "support/descriptor.h"
#include "support/session_test.h"
#include "support/temp_dir.h"

namespace {

Port_MsgManData* From() { return Port_MsgManData::createObject("T", "t", 1, ""); }

}  // namespace

TEST(Buffering, TheConsolesTwoStreamsKeepTheirOrderInOneFile) {
  TempDir dir;
  {
    Descriptor out(STDOUT_FILENO, dir / "both"), err(STDERR_FILENO, dir / "both");
    SetQelMsgMan(nullptr, false, false);
    From()->issueStatus("1\n");
    From()->issueWarning("w\n");
    From()->issueStatus("2\n");
    From()->issueError("e\n");
    From()->issueStatus("3\n");
    UnsetQelMsgMan();
  }
  EXPECT_EQ(ReadFile(dir / "both"), "1\nWARNING:T - w\n2\nERROR:T - e\n3\n");
}

TEST(Buffering, AWarningIsInEveryFileAtOnceAfterTheResultsBeforeIt) {
  TempDir dir;
  std::string log = dir / "log";
  Descriptor out(STDOUT_FILENO, dir / "out"), err(STDERR_FILENO, dir / "err");
  SetQelMsgMan(log.data(), false, false);
  From()->issueStatus("s\n");
  From()->issueWarning("w\n");
  EXPECT_EQ(ReadFile(dir / "err"), "WARNING:T - w\n");
  EXPECT_EQ(ReadFile(dir / "out"), "s\n");
  EXPECT_EQ(ReadFile(log), "s\nWARNING:T - w\n");
  UnsetQelMsgMan();
}

TEST(Buffering, NothingIsLostAtALongJumpOrARestore) {
  TempDir dir;
  std::string file = dir / "r", missing = dir / "none";
  SetQelMsgMan(nullptr, false, false);
  FileRedirectMainOutFile(file.data());
  IntPrint(MainEVarOutFile, 42);
  EXPECT_TRUE(ExitsToSession([&] { FOPEN(missing.c_str(), "r"); }));
  EXPECT_EQ(ReadFile(file), "42\nCan not Open File : " + missing + " !\n");
  IntPrint(MainEVarOutFile, 7);
  FileRestoreOldMainOutFile();
  EXPECT_EQ(ReadFile(file), "42\nCan not Open File : " + missing + " !\n7");
  UnsetQelMsgMan();
}

TEST(Buffering, NothingIsLostAtExit) {
  TempDir dir;
  std::string log = dir / "log";
  pid_t child = fork();
  if (child == 0) {
    Descriptor out(STDOUT_FILENO, dir / "out");
    SetQelMsgMan(log.data(), false, false);
    MainEVarOutFile = stdout;
    IntPrint(MainEVarOutFile, 42);
    exit(0);  // with the message manager still installed
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(ReadFile(dir / "out"), "42");
  EXPECT_EQ(ReadFile(log), "42");
}

// A full device is found only when the buffer goes: at the restore and at the
// end of the session, which report it.
TEST(Buffering, AFullDeviceFoundAtTheEndIsReported) {
  std::string full = "/dev/full";
  const std::string failed = "cannot write to /dev/full: No space left on device\n";
  PortTest::Capture cap;
  SetQelMsgMan(full.data(), false, false);
  From()->issueStatus("a\n");
  EXPECT_EQ(cap.size(), 1u);
  UnsetQelMsgMan();
  ASSERT_EQ(cap.size(), 2u);
  EXPECT_EQ(cap[1].text, failed);
  EXPECT_EQ(cap[1].level, Port_Error);
  SetQelMsgMan(nullptr, false, false);
  FileRedirectMainOutFile(full.data());
  From()->issueStatus("b\n");
  EXPECT_EQ(cap.size(), 3u);
  FileRestoreOldMainOutFile();
  ASSERT_EQ(cap.size(), 4u);
  EXPECT_EQ(cap[3].text, failed);
  UnsetQelMsgMan();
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
