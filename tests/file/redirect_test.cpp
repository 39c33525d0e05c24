#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "duduzu/file.h"
#include "duduzu/param.h"
#include "duduzu/qelmsg.h"
#include "duduzu/redirect.h"
#include "file/file_test_util.h"
#include "support/msg_outputs.h"
#include "support/session_test.h"

// A status report through the dispatcher, as any unit of a tool makes it.
static void Say(const char* text) {
  Port_MsgManData::createObject("T", "t", 1, "")->issueStatus("%s", text);
}

// Main output written to the handle itself, as the library's file copy does.
static void Out(const char* text) {
  FILE* from = tmpfile();
  fputs(text, from);
  rewind(from);
  FileCopyFileToFile(from, MainEVarOutFile);
  fclose(from);
}

TEST(SetQelMsgMan, AttachesTheConsoleAndTheLogWithIntegrationStyleOnlyWithALog) {
  TempDir dir;
  std::string log = dir / "run.log", bad = dir / "no/run.log";
  Port_MsgMan* const original = Port_MsgDispatcher::getDefaultMsgMan();
  const std::string ignored = "1:No log file : `-intstyle\" ignored.\n";
  struct Case {
    const std::string* name;
    bool intStyle, noLatch;
    std::string types, reports, logText;  // the quiet status reaches the log in quiet mode only
  } const cases[] = {
      {nullptr, false, false, "c012345678", "", "old\n"},
      {&log, true, false, "c04568 f012345678", "", "quiet\nlogged\n"},
      {&log, true, true, "c04568 f012345678", "", "logged\n"},
      {nullptr, true, false, "c012345678", ignored, "old\n"},
      {&bad, true, false, "c012345678", "4:unable to open log file '" + bad + "'\n" + ignored,
       "old\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    WriteFile(log, "old\n");
    PortTest::Capture cap;
    SetQelMsgMan(c.name ? std::string(*c.name).data() : nullptr, c.intStyle, c.noLatch);
    EXPECT_EQ(Reports(cap) + TypesOn(), c.reports + c.types);
    EXPECT_EQ(Port_MsgDispatcher::getMaxLineWidth(), 1024);
    Qel_Msg::QuietStatus("quiet\n");
    Say("logged\n");
    UnsetQelMsgMan();
    EXPECT_EQ(Port_MsgDispatcher::getDefaultMsgMan(), original);
    EXPECT_EQ(ReadFile(log), c.logText);
  }
}

TEST(FileRedirectMainOutFile,
     NestedFilesTakeEverythingInTurnAFailedOneChangesNothingAndRestoreFilters) {
  TempDir dir;
  std::string setup = dir / "setup.log", a = dir / "a.log", b = dir / "b.log",
              bad = dir / "no/x.log";
  WriteFile(a, "old\n");
  FILE* tool = MainEVarOutFile = tmpfile();
  int fds = OpenFdCount();
  SetQelMsgMan(setup.data(), true, false);  // integration style: the console filtered
  PortTest::Capture cap;
  EXPECT_TRUE(ExitsToSession([&] { FileRedirectMainOutFile(bad.data()); }) &&
              MainEVarOutFile == tool);
  EXPECT_EQ(std::to_string(MainEVarReturnStatus) + Reports(cap),
            "14:Something wrong when opening logfile : " + bad + "\n");
  Say("s0\n");
  FileRedirectMainOutFile(a.data());
  Out("a-out\n");
  Say("a1\n");
  FileRedirectMainOutFile(b.data());
  EXPECT_EQ(TypesOn(), "f012345678");
  Say("b1\n");
  Out("b-out\n");
  FileRestoreOldMainOutFile();
  EXPECT_EQ(TypesOn(), "f012345678");  // the console waits for the outer restore
  Say("a2\n");
  FileRestoreOldMainOutFile();
  EXPECT_EQ(TypesOn(), "c04568 f012345678");  // filtered again
  Say("s1\n");
  FileRestoreOldMainOutFile();  // nothing left to restore: the tool's stream stays open
  Out("t\n");
  Qel_Msg::QuietEnableScreen();  // then a restore leaves the console unfiltered
  FileRedirectMainOutFile(b.data());
  FileRestoreOldMainOutFile();
  EXPECT_EQ(TypesOn(), "c012345678 f012345678");
  UnsetQelMsgMan();
  EXPECT_EQ(OpenFdCount(), fds);
  EXPECT_EQ(ReadFile(setup),
            "ERROR:DuduzuRorez - Something wrong when opening logfile : " + bad + "\ns0\ns1\n");
  EXPECT_EQ(ReadFile(a), "old\na-out\na1\na2\n");
  EXPECT_EQ(ReadFile(b), "b1\nb-out\n");
  EXPECT_EQ(StreamText(tool), "t\n");
}

TEST(FileRedirectMainOutFile, NoLatchAloneFiltersTheConsoleAtTheRestore) {
  TempDir dir;
  std::string setup = dir / "setup.log", a = dir / "a.log";
  SetQelMsgMan(setup.data(), false, true);
  EXPECT_EQ(TypesOn(), "c012345678 f012345678");
  FileRedirectMainOutFile(a.data());
  FileRestoreOldMainOutFile();
  EXPECT_EQ(TypesOn(), "c04568 f012345678");
  UnsetQelMsgMan();
}

static void DisableWithQuietScreenOpen() {
  Qel_Msg::QuietEnableScreen();
  Qel_Msg::Disable();
}

// A redirection file, and the console and log a restore brings back, start
// with the switches the message-control flags give them, and Disable/Enable
// switch the file attached now.
TEST(FileRedirectMainOutFile, AttachedOutputsFollowTheMessageFlags) {
  TempDir dir;
  std::string setup = dir / "setup.log", a = dir / "a.log";
  struct Row {
    const char* what;
    bool intStyle;
    void (*before)(), (*during)();                 // around the redirection; null: nothing
    const char *redirected, *switched, *restored;  // outputs after each step
    const char *aText, *setupText;                 // where "during" and "after" arrived
  } const rows[] = {
      {"redirected while disabled, then enabled", false, Qel_Msg::Disable, Qel_Msg::Enable, "f",
       "f012345678", "c012345678 f012345678", "during\n", "after\n"},
      {"disabled while redirected, then restored", false, nullptr, Qel_Msg::Disable, "f012345678",
       "f", "c f", "", ""},
      {"quiet mode, disabled, then restored", true, Qel_Msg::Disable, nullptr, "f", "f", "c f", "",
       ""},
      {"quiet screen open, disabled, then restored", true, DisableWithQuietScreenOpen, nullptr, "f",
       "f", "c1237 f", "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    WriteFile(a, "");
    SetQelMsgMan(setup.data(), r.intStyle, false);
    if (r.before) r.before();
    FileRedirectMainOutFile(a.data());
    EXPECT_EQ(TypesOn(), r.redirected);
    if (r.during) r.during();
    EXPECT_EQ(TypesOn(), r.switched);
    Say("during\n");
    FileRestoreOldMainOutFile();
    EXPECT_EQ(TypesOn(), r.restored);
    Say("after\n");
    Port::File::flushAll();
    EXPECT_EQ(ReadFile(a), r.aText);
    EXPECT_EQ(ReadFile(setup), r.setupText);
    Qel_Msg::Enable();  // the flags back at their defaults for the next row
    Qel_Msg::QuietDisableScreen();
    UnsetQelMsgMan();
  }
}

// Lets exactly `spare` more descriptors be opened; returns the limit to put back.
static rlimit SpareDescriptors(int spare) {
  rlimit old;
  getrlimit(RLIMIT_NOFILE, &old);
  int lowest = open("/dev/null", O_RDONLY);  // the next descriptor handed out
  close(lowest);
  rlimit low = {static_cast<rlim_t>(lowest + spare), old.rlim_max};
  setrlimit(RLIMIT_NOFILE, &low);
  return old;
}

TEST(FileRedirectMainOutFile, WithoutDescriptorsNothingChangesAndTheRestoresStaySound) {
  TempDir dir;
  std::string setup = dir / "setup.log", a = dir / "a.log", b = dir / "b.log";
  FILE* tool = MainEVarOutFile = tmpfile();
  int fds = OpenFdCount();
  SetQelMsgMan(setup.data(), false, false);
  FileRedirectMainOutFile(a.data());
  FILE* inA = MainEVarOutFile;
  // Reported before the limit: the sanitizers' first check of a call to the
  // message stream needs descriptors of its own.
  Say("a0\n");
  PortTest::Capture cap;
  // No descriptor: the log cannot be opened. One: the log opens, the main output cannot.
  for (int spare : {0, 1}) {
    rlimit old = SpareDescriptors(spare);
    bool left = ExitsToSession([&] { FileRedirectMainOutFile(b.data()); });
    setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_TRUE(left);
    EXPECT_EQ(MainEVarOutFile, inA);
    EXPECT_EQ(MainEVarReturnStatus, spare ? 5 : 1);
    EXPECT_EQ(Reports(cap), spare ? "2:\nCan not Open File : " + b + " !\n"
                                  : "4:Something wrong when opening logfile : " + b + "\n");
    EXPECT_EQ(TypesOn(), "f012345678");
  }
  Out("a-out\n");
  Say("a1\n");
  FileRestoreOldMainOutFile();
  FileRestoreOldMainOutFile();  // no second level to restore
  EXPECT_EQ(MainEVarOutFile, tool);
  Say("s1\n");
  FileRemoveAllFilesInTmp();
  UnsetQelMsgMan();
  EXPECT_EQ(OpenFdCount(), fds);
  EXPECT_EQ(ReadFile(setup), "s1\n");
  EXPECT_EQ(ReadFile(a), "a0\nERROR:DuduzuRorez - Something wrong when opening logfile : " + b +
                             "\n\nCan not Open File : " + b + " !\na-out\na1\n");
  EXPECT_EQ(ReadFile(b), "");
}

// Every allocation a redirection makes fails in turn, first with nothing to
// grow, then with both stacks and the open-file list full.
TEST(FileRedirectMainOutFile, RunningOutOfMemoryAnywhereChangesNothing) {
  TempDir dir;
  std::string setup = dir / "setup.log", a = dir / "a.log";
  FILE* tool = MainEVarOutFile = tmpfile();
  int fds = OpenFdCount();
  PortTest::Capture cap;
  for (int outer : {0, 16}) {
    bool failed = true;
    for (long n = 1; failed; ++n) {
      SCOPED_TRACE(std::to_string(outer) + " " + std::to_string(n));
      SetQelMsgMan(setup.data(), false, false);
      for (int i = 0; i < outer; ++i) FileRedirectMainOutFile(a.data());
      FILE* before = MainEVarOutFile;
      const std::string types = TypesOn();
      long start = PortTest::AllocCount();
      cap.clear();
      PortTest::FailNthAlloc(n);
      bool left = ExitsToSession([&] { FileRedirectMainOutFile(a.data()); });
      PortTest::ResetAllocFailures();
      failed = PortTest::AllocCount() - start >= n;
      EXPECT_EQ(left, failed);
      if (left) {
        EXPECT_EQ(MainEVarReturnStatus, 3);
        EXPECT_EQ(cap.last().text, "Data corruption (ListAddElt) - Memory Full\n");
        EXPECT_EQ(MainEVarOutFile, before);
        EXPECT_EQ(TypesOn(), types);
      }
      for (int i = 0; i < outer + !left; ++i) FileRestoreOldMainOutFile();
      EXPECT_EQ(MainEVarOutFile, tool);
      EXPECT_EQ(TypesOn(), "c012345678 f012345678");
      FileRemoveAllFilesInTmp();
      UnsetQelMsgMan();
      ListKill();
    }
  }
  EXPECT_EQ(OpenFdCount(), fds);
}

TEST(FileCopyInterf, CopiesIfnToOfnOrSaysWhyNot) {
  TempDir dir;
  std::string src = dir / "src.txt", dst = dir / "dst.txt", missing = dir / "missing.txt";
  WriteFile(src, "data\n");
  std::vector<std::pair<std::vector<std::pair<const char*, std::string>>, std::string>> cases = {
      {{{"ofn", dst}}, "0 2:Missing -ifn parameter\n"},
      {{{"IFN", src}}, "0 2:Missing -ofn parameter\n"},
      {{{"ifn", missing}, {"ofn", dst}},
       "0 2:Copy (" + missing + " -> " + dst + ") operation failed\n"},
      {{{"ifn", src}, {"ofn", dir / "./src.txt"}},
       "0 2:Copy (" + src + " -> " + dir / "./src.txt" + ") operation failed\n"},
      {{{"Ifn", src}, {"OFN", dst}}, "1 "}};
  PortTest::Capture cap;
  for (const auto& [params, want] : cases) {
    DomList* list = ListCreate();
    for (auto& p : params)
      ListAddElt(list, reinterpret_cast<int*>(ParamCreateParam(p.first, p.second.c_str())));
    int result = FileCopyInterf(list);
    EXPECT_EQ(std::to_string(result) + " " + Reports(cap), want);
    ListDelete(&list, [](int** slot) { ParamFree(reinterpret_cast<DomParam**>(slot)); });
  }
  EXPECT_EQ(ReadFile(dst), "data\n");
  EXPECT_EQ(ReadFile(src), "data\n");  // not emptied by the copy onto itself
}
