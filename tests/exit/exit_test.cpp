// The session-exit handler and the C++ header duduzu/exit.h: with the throwing
// guard installed, an exit arrives as SessionExit (a standard exception) with
// its status, after destroying what the frames between held; an exit from
// inside a library destructor takes the jump. The other kinds of exit are run
// in both modes by the allocation sweep (tests/sweep).
#include <gtest/gtest.h>

#include <new>

#include "duduzu/duduzu.h"
#include "support/session_test.h"

namespace {

// A user object whose destructor exits: no exception may leave a destructor.
struct ExitsWhenDeleted : Qel_UserObj {
  ~ExitsWhenDeleted() override { ExitToSession(4); }
};

TEST(SessionExit, ThrownAfterTheFramesBetweenOrJumpedFromADestructor) {
  int destroyed = 0;
  EXPECT_EQ(ExitStatusThrown([] { ExitToSession(0); }, &destroyed), 6);
  EXPECT_EQ(destroyed, 1);
  const std::exception& what = duduzu::SessionExit(5);
  EXPECT_STREQ(what.what(), "ExitToSession");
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
