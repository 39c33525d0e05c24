#include <gtest/gtest.h>

#include "duduzu/file.h"
#include "duduzu/param.h"
#include "duduzu/qelmsg.h"
#include "duduzu/redirect.h"
#include "file/file_test_util.h"
#include "support/msg_outputs.h"

using Redirect = FileTest;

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

TEST_F(Redirect, SetQelMsgManAttachesTheConsoleAndTheLogWithIntegrationStyleOnlyWithALog) {
  Port_MsgMan* const original = Port_MsgDispatcher::getDefaultMsgMan();
  const std::string ignored = "1:No log file : `-intstyle\" ignored.\n";
  // Each row: what, log, integration style, no latch, then the reports, the
  // types on, and the log's text (the quiet status reaches it in quiet mode only).
  const std::tuple<const char*, const char*, bool, bool, std::string, std::string, std::string>
      rows[] = {
          {"console alone", nullptr, false, false, "", "c012345678", "old\n"},
          {"no latch alone", "run.log", false, true, "", "c012345678 f012345678", "logged\n"},
          {"quiet mode", "run.log", true, false, "", "c04568 f012345678", "quiet\nlogged\n"},
          {"quiet mode, no latch", "run.log", true, true, "", "c04568 f012345678", "logged\n"},
          {"integration style, no log", nullptr, true, false, ignored, "c012345678", "old\n"},
          {"integration style, bad log", "no/run.log", true, false,
           "4:unable to open log file 'no/run.log'\n" + ignored, "c012345678", "old\n"}};
  for (const auto& [name, log, intStyle, noLatch, reports, types, logText] : rows) {
    SCOPED_TRACE(name);
    WriteFile("run.log", "old\n");
    cap.clear();
    SetQelMsgMan(C(log), intStyle, noLatch);
    EXPECT_EQ(Reports(cap), reports);
    EXPECT_EQ(TypesOn(), types);
    EXPECT_EQ(Port_MsgDispatcher::getMaxLineWidth(), 1024);
    Qel_Msg::QuietStatus("quiet\n");
    Say("logged\n");
    UnsetQelMsgMan();
    EXPECT_EQ(Port_MsgDispatcher::getDefaultMsgMan(), original);
    EXPECT_EQ(ReadFile("run.log"), logText);
  }
}

// A failed redirection changes nothing, for want of a directory or of
// descriptors (none: the log cannot be opened; one: the log opens, the main
// output cannot); what the session wrote before it is in its files at once.
TEST_F(Redirect, NestedFilesTakeEverythingInTurnAFailedOneChangesNothingAndRestoreFilters) {
  WriteFile("a.log", "old\n");
  FILE* tool = MainEVarOutFile = tmpfile();
  SetQelMsgMan(C("setup.log"), true, false);  // integration style: the console filtered
  EXPECT_TRUE(ExitsToSession([] { FileRedirectMainOutFile(C("no/x.log")); }));
  EXPECT_EQ(MainEVarOutFile, tool);
  EXPECT_EQ(MainEVarReturnStatus, 1);
  EXPECT_EQ(Reports(cap), "4:Something wrong when opening logfile : no/x.log\n");
  Say("s0\n");
  FileRedirectMainOutFile(C("a.log"));
  FILE* inA = MainEVarOutFile;
  Out("a-out\n");
  Say("a1\n");  // before the limits: a sanitizer's first check of the call needs descriptors
  cap.clear();
  const std::tuple<int, int, std::string> rows[] = {
      {0, 1, "4:Something wrong when opening logfile : b.log\n"},
      {1, 5, "2:\nCan not Open File : b.log !\n"}};
  for (const auto& [spare, status, reports] : rows) {
    SCOPED_TRACE(spare);
    rlimit old = SpareDescriptors(spare);
    bool left = ExitsToSession([] { FileRedirectMainOutFile(C("b.log")); });
    setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_TRUE(left);
    EXPECT_EQ(MainEVarOutFile, inA);
    EXPECT_EQ(MainEVarReturnStatus, status);
    EXPECT_EQ(Reports(cap), reports);
    EXPECT_EQ(TypesOn(), "f012345678");
  }
  const std::string inALog =
      "old\na-out\na1\nERROR:DuduzuRorez - Something wrong when opening "
      "logfile : b.log\n\nCan not Open File : b.log !\n";
  EXPECT_EQ(ReadFile("a.log"), inALog);
  FileRedirectMainOutFile(C("b.log"));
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
  UnsetQelMsgMan();
  EXPECT_EQ(OpenFdCount(), fds + 1);
  EXPECT_EQ(ReadFile("setup.log"),
            "ERROR:DuduzuRorez - Something wrong when opening logfile : no/x.log\ns0\ns1\n");
  EXPECT_EQ(ReadFile("a.log"), inALog + "a2\n");
  EXPECT_EQ(ReadFile("b.log"), "b1\nb-out\n");
  EXPECT_EQ(StreamText(tool), "t\n");
}

static void DisableWithQuietScreenOpen() {
  Qel_Msg::QuietEnableScreen();
  Qel_Msg::Disable();
}

// A redirection file, and the console and log a restore brings back, start
// with the switches the message-control flags give them, and Disable/Enable
// switch the file attached now.
TEST_F(Redirect, AttachedOutputsFollowTheMessageFlags) {
  using Step = void (*)();
  // Each row: what, integration style, no latch, the steps before and during
  // the redirection, the outputs after each, and where "during" and "after" arrived.
  const std::tuple<const char*, bool, bool, Step, Step, const char*, const char*, const char*,
                   const char*, const char*>
      rows[] = {
          {"no latch: filtered at the restore", false, true, nullptr, nullptr, "f012345678",
           "f012345678", "c04568 f012345678", "during\n", "after\n"},
          {"quiet screen open", true, false, Qel_Msg::QuietEnableScreen, nullptr, "f012345678",
           "f012345678", "c012345678 f012345678", "during\n", "after\n"},
          {"redirected while disabled, then enabled", false, false, Qel_Msg::Disable,
           Qel_Msg::Enable, "f", "f012345678", "c012345678 f012345678", "during\n", "after\n"},
          {"disabled while redirected, then restored", false, false, nullptr, Qel_Msg::Disable,
           "f012345678", "f", "c f", "", ""},
          {"quiet mode, disabled, then restored", true, false, Qel_Msg::Disable, nullptr, "f", "f",
           "c f", "", ""},
          {"quiet screen open, disabled, then restored", true, false, DisableWithQuietScreenOpen,
           nullptr, "f", "f", "c1237 f", "", ""}};
  for (const auto& [name, intStyle, noLatch, before, during, redirected, switched, restored, aText,
                    setupText] : rows) {
    SCOPED_TRACE(name);
    WriteFile("a.log", "");
    SetQelMsgMan(C("setup.log"), intStyle, noLatch);
    if (before) before();
    FileRedirectMainOutFile(C("a.log"));
    EXPECT_EQ(TypesOn(), redirected);
    if (during) during();
    EXPECT_EQ(TypesOn(), switched);
    Say("during\n");
    FileRestoreOldMainOutFile();
    EXPECT_EQ(TypesOn(), restored);
    Say("after\n");
    Port::File::flushAll();
    EXPECT_EQ(ReadFile("a.log"), aText);
    EXPECT_EQ(ReadFile("setup.log"), setupText);
    Qel_Msg::Enable();  // the flags back at their defaults for the next row
    Qel_Msg::QuietDisableScreen();
    UnsetQelMsgMan();
  }
}

TEST_F(Redirect, FileCopyInterfCopiesIfnToOfnOrSaysWhy) {
  WriteFile("src", "data\n");
  using Params = std::vector<std::pair<const char*, const char*>>;
  const std::tuple<const char*, Params, int, const char*> rows[] = {
      {"no ifn", {{"ofn", "dst"}}, 0, "2:Missing -ifn parameter\n"},
      {"no ofn", {{"IFN", "src"}}, 0, "2:Missing -ofn parameter\n"},
      {"missing", {{"ifn", "none"}, {"ofn", "dst"}}, 0, "2:Copy (none -> dst) operation failed\n"},
      {"itself", {{"ifn", "src"}, {"ofn", "./src"}}, 0, "2:Copy (src -> ./src) operation failed\n"},
      {"copied", {{"Ifn", "src"}, {"OFN", "dst"}}, 1, ""}};
  for (const auto& [name, params, result, reports] : rows) {
    SCOPED_TRACE(name);
    DomList* list = ListCreate();
    for (auto [key, value] : params)
      ListAddElt(list, reinterpret_cast<int*>(ParamCreateParam(key, value)));
    EXPECT_EQ(FileCopyInterf(list), result);
    EXPECT_EQ(Reports(cap), reports);
    ListDelete(&list, [](int** slot) { ParamFree(reinterpret_cast<DomParam**>(slot)); });
  }
  EXPECT_EQ(ReadFile("dst"), "data\n");
  EXPECT_EQ(ReadFile("src"), "data\n");  // not emptied by the copy onto itself
}
