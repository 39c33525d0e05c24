// Session variables, the exit to the session loop, the main-output rule, the
// dispatcher's managers and the checks of undefined preconditions.
#include <gtest/gtest.h>

#include <cstdint>

#include "../../src/frame/assert.h"  // DZ_ASSERTS_ON, as the library was built
#include "duduzu/duduzu.h"
#include "support/owned.h"
#include "support/reports.h"
#include "support/session_test.h"
#include "support/temp_dir.h"

TEST(Session, VariablesStartWithTheirStaticValuesAndTheExitStoresTheCodeZeroAs6) {
  EXPECT_EQ(MainEVarMaxTime, 3600);
  EXPECT_EQ(MainEvarVzlMaxLoop, 7);
  PortTest::Capture cap;
  EXPECT_TRUE(ExitsToSession([] { ExitToSession(3); }));
  EXPECT_EQ(MainEVarReturnStatus, 3);
  EXPECT_TRUE(ExitsToSession([] { ExitToSession(0); }));
  EXPECT_EQ(MainEVarReturnStatus, 6);
  EXPECT_EQ(cap.size(), 0u);  // silently
}

static void PrintInt(FILE* stream, int* e) {
  fprintf(stream, "<%d>", static_cast<int>(reinterpret_cast<intptr_t>(e)));
}

TEST(MainOutput, WritesToMainOutFileBecomeStatusReportsOthersGoToTheirStream) {
  DomList* list = ListCreate();
  for (intptr_t i = 1; i <= 3; ++i) ListAddElt(list, reinterpret_cast<int*>(i));
  FILE *s = MainEVarOutFile = tmpfile(), *t = tmpfile();
  PortTest::Capture cap;
  ListPrint(s, list, PrintInt, ", ");
  ListPrint(t, list, PrintInt, ", ");  // another stream: plain writes
  ASSERT_EQ(cap.size(), 2u);
  EXPECT_EQ(cap[0].revision, "$Revision: 1.1 $");
  EXPECT_GT(cap[0].line, 0);
  EXPECT_EQ(Reports(cap, "../s/listutil"), "2:, 2:, ");
  EXPECT_EQ(StreamText(t), "<1>, <2>, <3>");
  EXPECT_EQ(StreamText(s), "<1><2><3>");  // the callback writes; separators went to the reports
  MainEVarOutFile = nullptr;  // a null stream while MainEVarOutFile is null is the main output too
  IntPrint(nullptr, 42);
  EXPECT_EQ(Reports(cap, "../s/intutil"), "2:42");
  ListQuickDelete(&list);
}

static Port_MsgManData* From() { return Port_MsgManData::createObject("T", "t", 1, ""); }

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
  struct Seen : Port_MsgMan {
    std::string text;
    void receive(const Port_Report& report) override { text.append(report.text, report.length); }
  } b, c;
  PortTest::QuietConsole quiet;
  for (Port_MsgMan* man : std::initializer_list<Port_MsgMan*>{&leaving, &b, &c})
    Port_MsgDispatcher::addMsgMan(man);
  From()->issueStatus("ad");
  From()->issueStatus("%c", '!');  // a lone format other than %s and %d
  for (Port_MsgMan* man : {&b, &c}) Port_MsgDispatcher::removeMsgMan(man);
  EXPECT_EQ(b.text, "inner\nad!");
  EXPECT_EQ(c.text, "inner\nad!");
}

// Preconditions whose violation has no defined outcome, and the list
// invariant, end the process with the failed condition in the builds that
// check them (Debug, sanitizers, fuzzing).
TEST(AssertDeath, AbortsWithFileLineAndCondition) {
  if (!DZ_ASSERTS_ON) GTEST_SKIP() << "checks compiled out in this build";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  static int* slots[2];
  static DomList overfull = {1, 2, slots};  // count beyond capacity
  const std::pair<void (*)(), const char*> rows[] = {
      {[] { ListAddElt(&overfull, nullptr); },
       "listgrow\\.h:[0-9]+: DZ_ASSERT\\(list->count >= 0 && list->count <= list->capacity\\) "
       "failed"},
      {[] { StrCopy(nullptr); }, "strbase\\.cpp:[0-9]+: DZ_ASSERT\\(s\\) failed"},
      {[] { FileRedirectMainOutFile(C("never-opened.log")); },
       "redirect\\.cpp:[0-9]+: DZ_ASSERT\\(msgStream\\) failed"}};
  for (auto [violation, message] : rows) EXPECT_DEATH(violation(), message);
}
