// Message control: type switches without nesting, quiet mode, direct status
// lines, warnings once per format text.
#include <gtest/gtest.h>

#include <string>

#include "duduzu/qelmsg.h"
#include "duduzu/redirect.h"
#include "duduzu_port/port_testing.h"
#include "support/msg_outputs.h"
#include "support/reports.h"
#include "support/temp_dir.h"

namespace {

class QelMsg : public ::testing::Test {
 protected:
  void TearDown() override { UnsetQelMsgMan(); }
  TempDir dir;
  std::string path = dir / "qelmsg.log";
  PortTest::Capture cap;
};

// The types on for each output, and whether quiet mode's screen is open.
std::string State() { return TypesOn() + (Qel_Msg::IsQuietEnableScreen() ? " open" : ""); }

// Before the set-up there is no stream to switch or to issue through; without
// a log only the console is switched; the switches do not nest, and quiet
// mode owns the console's screen types.
TEST_F(QelMsg, SwitchesHaveNoNestingAndQuietModeOwnsTheScreenTypes) {
  Qel_Msg::Disable();
  Qel_Msg::DisableScreen();
  Qel_Msg::QuietEnableScreen();
  Qel_Msg::QuietAndLogStatus("lost\n");
  Qel_Msg::WarnOnce("lost too\n");
  EXPECT_FALSE(Qel_Msg::IsQuietEnableScreen());
  SetQelMsgMan(nullptr, false, false);
  Qel_Msg::Disable();  // no earlier Disable took effect
  EXPECT_EQ(TypesOn(), "c");
  Qel_Msg::Enable();
  EXPECT_EQ(TypesOn(), "c012345678");
  UnsetQelMsgMan();
  SetQelMsgMan(path.data(), false, false);
  Qel_Msg::QuietStatus("quiet\n");  // not in quiet mode: nothing
  Qel_Msg::QuietAndLogStatus("log %s\n", "x");
  Qel_Msg::Disable();
  Qel_Msg::Disable();
  EXPECT_EQ(State(), "c f");
  Qel_Msg::QuietAndLogStatus("off\n");
  Qel_Msg::Enable();  // no nesting: on again
  Qel_Msg::DisableScreen();
  Qel_Msg::Enable();             // messages are on already: nothing to do
  Qel_Msg::QuietEnableScreen();  // outside quiet mode: nothing
  EXPECT_EQ(State(), "c f012345678");
  Qel_Msg::EnableScreen();
  Qel_Msg::QuietDisableScreen();
  EXPECT_EQ(State(), "c012345678 f012345678");
  UnsetQelMsgMan();
  SetQelMsgMan(path.data(), true, false);  // integration style with a log: quiet mode
  Qel_Msg::QuietStatus("quiet %d\n", 2);
  Qel_Msg::Disable();
  Qel_Msg::Enable();
  EXPECT_EQ(State(), "c04568 f012345678");
  EXPECT_EQ(cap[0].revision, "$Revision: 1.1 $");
  EXPECT_EQ(Reports(cap, "../s/qelmsg"), "2:log x\n2:quiet 2\n");  // nothing lost
  Qel_Msg::QuietEnableScreen();
  EXPECT_EQ(State(), "c012345678 f012345678 open");
  Qel_Msg::QuietDisableScreen();
  EXPECT_EQ(State(), "c0145678 f012345678");
}

// The flags outlive a session; the next session's outputs start as the
// switching operations would have left them, so the flags and outputs agree.
TEST(QelMsgAcrossSessions, ANewSessionsOutputsFollowTheFlagsKeptFromTheLastOne) {
  TempDir dir;
  std::string path = dir / "qelmsg.log";
  struct Row {
    const char* what;
    bool intStyle, noLatch;                // of the second session; the first is in quiet mode
    void (*first)();                       // what the first session did last
    const char *state, *logText, *undone;  // after the second set-up, then after `undo`
    void (*undo)();
  } const rows[] = {
      {"ended disabled", false, false, Qel_Msg::Disable, "c f", "", "c012345678 f012345678",
       Qel_Msg::Enable},
      {"ended disabled, quiet mode", true, false, Qel_Msg::Disable, "c f", "", "c04568 f012345678",
       Qel_Msg::Enable},
      {"ended disabled, no latch", true, true, Qel_Msg::Disable, "c f", "", "c012345678 f012345678",
       Qel_Msg::Enable},
      {"quiet screen left open", true, false, Qel_Msg::QuietEnableScreen,
       "c012345678 f012345678 open", "probe\n", "c0145678 f012345678", Qel_Msg::QuietDisableScreen},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SetQelMsgMan(path.data(), true, false);
    r.first();
    UnsetQelMsgMan();
    SetQelMsgMan(path.data(), r.intStyle, r.noLatch);
    EXPECT_EQ(State(), r.state);
    Port_MsgManData::createObject("T", "t", 1, "")->issueStatus("probe\n");
    Port::File::flushAll();
    EXPECT_EQ(ReadFile(path), r.logText);
    r.undo();  // which also puts the flags back for the next row
    EXPECT_EQ(State(), r.undone);
    UnsetQelMsgMan();
  }
}

TEST_F(QelMsg, WarnOnceIssuesOncePerFormatTextOnlyWithAStream) {
  Qel_Msg::WarnOnce("w %d\n", 0);
  SetQelMsgMan(path.data(), false, false);
  Qel_Msg::WarnOnce("w %d\n", 1);
  std::string buffer = "v%d\n";
  Qel_Msg::WarnOnce(buffer.c_str(), 1);
  buffer[0] = 'u';  // the same buffer with another text is another warning
  Qel_Msg::WarnOnce(buffer.c_str(), 2);
  Qel_Msg::Disable();
  Qel_Msg::WarnOnce("v%d\n", 3);
  Qel_Msg::WarnOnce("d\n");  // recorded, but shown nowhere
  Qel_Msg::Enable();
  Qel_Msg::WarnOnce("d\n");
  const std::string once = "Last warning will be issued only once.\n";
  Port::File::flushAll();
  EXPECT_EQ(ReadFile(path), "WARNING:DuduzuRorez - w 1\n" + once + "WARNING:DuduzuRorez - v1\n" +
                                once + "WARNING:DuduzuRorez - u2\n" + once);
  EXPECT_EQ(Reports(cap, "../s/qelmsg"),
            "1:w 1\n2:" + once + "1:v1\n2:" + once + "1:u2\n2:" + once + "1:d\n2:" + once);
}

}  // namespace
