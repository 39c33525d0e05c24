// The session-exit handler and the C++ header duduzu/exit.h: with the throwing
// guard installed, every kind of exit arrives as SessionExit with its status,
// after destroying what the frames between held, and leaves the library as the
// jump leaves it; the guard puts the previous handler back; a handler that
// returns, and an exit from inside a library destructor, take the jump. The
// allocation sweep runs every growth exit in both modes (tests/sweep).
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "duduzu/exit.h"
#include "duduzu/file.h"
#include "duduzu/list.h"
#include "duduzu/redirect.h"
#include "duduzu/userobj.h"
#include "duduzu_port/port_testing.h"
#include "support/owned.h"
#include "support/session_test.h"
#include "support/temp_dir.h"

namespace {

int handled = 0;  // the status the returning handler saw
void Returns(int status) { handled = status; }

struct Kind {
  const char* name;
  int status;
  void (*exit)(const std::string& dir);
};

const Kind kKinds[] = {
    {"ExitToSession(0)", 6, [](const std::string&) { ExitToSession(0); }},
    {"FOPEN", 5, [](const std::string& dir) { FOPEN((dir + "missing").c_str(), "r"); }},
    {"redirection", 1,
     [](const std::string& dir) { FileRedirectMainOutFile(C((dir + "no/such").c_str())); }},
    {"growth", 3,
     [](const std::string&) {
       struct FullList {  // the tool's RAII: releases the list on the way out
         DomList* list = ListCreateWithSize(1);
         ~FullList() { ListQuickDelete(&list); }
       } full;
       ListAddElt(full.list, nullptr);
       PortTest::FailNthAlloc(1);
       ListAddElt(full.list, nullptr);
     }},
};

TEST(SessionExitGuard, EveryKindArrivesAsTheExceptionAfterTheFramesBetweenAreDestroyed) {
  TempDir dir;
  PortTest::QuietConsole quiet;
  SetQelMsgMan(nullptr, false, false);
  FILE* tool = MainEVarOutFile = stdout;
  DomList* warm = ListCreate();  // the list-record pool's first block stays
  ListQuickDelete(&warm);
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    long live = PortTest::LiveBlocks();
    int destroyed = 0;
    EXPECT_EQ(ExitStatusThrown([&] { kind.exit(dir.path); }, &destroyed), kind.status);
    PortTest::ResetAllocFailures();
    EXPECT_EQ(MainEVarReturnStatus, kind.status);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(MainEVarOutFile, tool);         // the redirection changed nothing
    EXPECT_EQ(PortTest::LiveBlocks(), live);  // nothing tracked, kept or lost
  }
  UnsetQelMsgMan();
  MainEVarOutFile = nullptr;
}

TEST(SessionExitGuard, RestoresThePreviousHandlerAndNests) {
  EXPECT_EQ(SetExitToSessionHandler(Returns), nullptr);
  {
    duduzu::SessionExitGuard outer;
    {
      duduzu::SessionExitGuard inner;
      EXPECT_EQ(SetExitToSessionHandler(duduzu::throwSessionExit), duduzu::throwSessionExit);
    }
    EXPECT_EQ(SetExitToSessionHandler(duduzu::throwSessionExit), duduzu::throwSessionExit);
  }
  EXPECT_EQ(SetExitToSessionHandler(nullptr), Returns);
  EXPECT_EQ(SetExitToSessionHandler(nullptr), nullptr);
}

TEST(SessionExitHandler, ThatReturnsFallsBackToTheJump) {
  SetExitToSessionHandler(Returns);
  EXPECT_TRUE(ExitsToSession([] { ExitToSession(0); }));
  EXPECT_EQ(handled, 6);
  EXPECT_EQ(MainEVarReturnStatus, 6);
  SetExitToSessionHandler(nullptr);
}

TEST(SessionExit, CarriesItsStatusAndIsAStandardException) {
  duduzu::SessionExit e(5);
  const std::exception& base = e;
  EXPECT_EQ(e.status(), 5);
  EXPECT_STREQ(base.what(), "ExitToSession");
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
