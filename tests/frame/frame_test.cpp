// The dispatcher's managers, the checked preconditions and the session exit.
#include "../../src/frame/assert.h"  // DZ_ASSERTS_ON, as the library was built
#include "support/all.h"

// A manager that leaves, and reports again, during its turn at a report: the
// managers after it get the inner report, then the outer one, each once. "ad"
// is plain text, not a lone "%d", and "%c" is formatted as printf does.
TEST(PortDispatcher, AManagerLeavingDuringAReportLeavesTheOthersTheirTurn) {
  struct Leaving : Port_MsgMan {
    void receive(const Port_Report&) override {
      Port_MsgDispatcher::removeMsgMan(this);
      TestUnit()->issueStatus("inner\n");
    }
  } leaving;
  struct Seen : Port_MsgMan {
    std::string text;
    void receive(const Port_Report& report) override { text.append(report.text, report.length); }
  } b, c;
  PortTest::QuietConsole quiet;
  for (Port_MsgMan* man : std::initializer_list<Port_MsgMan*>{&leaving, &b, &c})
    Port_MsgDispatcher::addMsgMan(man);
  TestUnit()->issueStatus("ad");
  TestUnit()->issueStatus("%c", '!');  // a lone format other than %s and %d
  for (Port_MsgMan* man : {&b, &c}) Port_MsgDispatcher::removeMsgMan(man);
  EXPECT_EQ(b.text, "inner\nad!");
  EXPECT_EQ(c.text, "inner\nad!");
}

// A user object whose destructor exits: no exception may leave a destructor.
struct ExitsWhenDeleted : Qel_UserObj {
  ~ExitsWhenDeleted() override { ExitToSession(4); }
};

// With the throwing guard installed (duduzu/exit.h), an exit arrives as
// SessionExit, a standard exception, with its status (the frames between are
// unwound: the allocation sweep checks it); an exit from inside a library
// destructor takes the jump.
TEST(SessionExit, ThrownWithItsStatusOrJumpedFromADestructor) {
  EXPECT_STREQ(static_cast<const std::exception&>(duduzu::SessionExit(5)).what(), "ExitToSession");
  // The jump abandons the container half destroyed: it is held by a static, so
  // what it still holds stays reachable for the leak checker.
  static auto* container = new Qel_UserObjContainer;
  container->AttachObj(new ExitsWhenDeleted, "x", false);
  EXPECT_EQ(ExitStatusThrown([&] { container->~Qel_UserObjContainer(); }), -1);
  EXPECT_EQ(MainEVarReturnStatus, 4);
  // The jump left no mark; an exit with 0 has status 6.
  EXPECT_EQ(ExitStatusThrown([] { ExitToSession(0); }), 6);
}

// A broken precondition or list invariant ends the process with the condition
// in the builds that check them (Debug, sanitizers, fuzzing); Release and
// coverage builds compile the checks out and skip this test.
TEST(AssertDeath, AbortsWithFileLineAndCondition) {
  if (!DZ_ASSERTS_ON) GTEST_SKIP() << "checks compiled out in this build";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  static int* slots[2];
  static DomList overfull = {1, 2, slots};  // count beyond capacity
  EXPECT_DEATH(ListAddElt(&overfull, nullptr),
               "listgrow\\.h:[0-9]+: DZ_ASSERT\\(list->count >= 0 && list->count <= "
               "list->capacity\\) failed");
  EXPECT_DEATH(FileRedirectMainOutFile(C("never-opened.log")),
               "redirect\\.cpp:[0-9]+: DZ_ASSERT\\(msgStream\\) failed");
}
