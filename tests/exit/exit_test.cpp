// The session-exit handler and the C++ header duduzu/exit.h: with the throwing
// guard installed, every kind of exit arrives as SessionExit (a standard
// exception) with its status, after destroying what the frames between held,
// and leaves the library as the jump leaves it; the guard puts the previous
// handler back; a handler that returns, and an exit from inside a library
// destructor, take the jump. The growth exit is run in both modes by the
// allocation sweep (tests/sweep).
#include <gtest/gtest.h>

#include <new>
#include <utility>

#include "duduzu/duduzu.h"
#include "duduzu/exit.h"
#include "duduzu_port/port_testing.h"
#include "support/owned.h"
#include "support/session_test.h"

namespace {

int handled = 0;  // the status the returning handler saw
void Returns(int status) { handled = status; }

// Each kind of exit (ExitToSession(0), a file FOPEN cannot open, a redirection
// to a file that cannot be made) and its status.
const std::pair<int, void (*)()> kKinds[] = {
    {6, [] { ExitToSession(0); }},
    {5, [] { FOPEN("/nonexistent/missing", "r"); }},
    {1, [] { FileRedirectMainOutFile(C("/nonexistent/log")); }},
};

TEST(SessionExitGuard, EveryKindArrivesAsTheExceptionAfterTheFramesBetweenAreDestroyed) {
  PortTest::QuietConsole quiet;
  SetQelMsgMan(nullptr, false, false);
  FILE* tool = MainEVarOutFile = stdout;
  DomList* warm = ListCreate();  // the list-record pool's first block stays
  ListQuickDelete(&warm);
  for (auto [status, exit] : kKinds) {
    SCOPED_TRACE(status);
    long live = PortTest::LiveBlocks();
    int destroyed = 0;
    EXPECT_EQ(ExitStatusThrown(exit, &destroyed), status);
    EXPECT_EQ(MainEVarReturnStatus, status);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(MainEVarOutFile, tool);         // the redirection changed nothing
    EXPECT_EQ(PortTest::LiveBlocks(), live);  // nothing tracked, kept or lost
  }
  UnsetQelMsgMan();
  MainEVarOutFile = nullptr;
  const std::exception& what = duduzu::SessionExit(5);  // a standard exception: its text
  EXPECT_STREQ(what.what(), "ExitToSession");
}

// Guards put back the handler they found; a handler that returns is followed
// by the jump.
TEST(SessionExitHandler, GuardsRestoreTheOneTheyFoundAndOneThatReturnsFallsBackToTheJump) {
  EXPECT_EQ(SetExitToSessionHandler(Returns), nullptr);
  {
    duduzu::SessionExitGuard outer, inner;
    EXPECT_EQ(SetExitToSessionHandler(duduzu::throwSessionExit), duduzu::throwSessionExit);
  }
  EXPECT_TRUE(ExitsToSession([] { ExitToSession(0); }));
  EXPECT_EQ(handled, 6);
  EXPECT_EQ(MainEVarReturnStatus, 6);
  EXPECT_EQ(SetExitToSessionHandler(nullptr), Returns);
}

// A user object whose destructor exits: the container's destructor runs it,
// and no exception may leave a destructor, so the exit jumps.
struct ExitsWhenDeleted : Qel_UserObj {
  ~ExitsWhenDeleted() override { ExitToSession(4); }
};

TEST(SessionExitGuard, AnExitInsideALibraryDestructorJumpsAndTheHandlerIsUsedAgainAfter) {
  // The jump abandons the container half destroyed: its storage is static, so
  // what it still holds stays reachable for the leak checker.
  alignas(Qel_UserObjContainer) static unsigned char storage[sizeof(Qel_UserObjContainer)];
  auto* container = new (storage) Qel_UserObjContainer;
  container->AttachObj(new ExitsWhenDeleted, "x", false);
  EXPECT_EQ(ExitStatusThrown([&] { container->~Qel_UserObjContainer(); }), -1);
  EXPECT_EQ(MainEVarReturnStatus, 4);
  EXPECT_EQ(ExitStatusThrown([] { ExitToSession(2); }), 2);  // the jump left no mark
}

}  // namespace
