// Message control: type switches without nesting, quiet mode, direct status
// lines.
#include "support/all.h"

// The types on for each output, and whether quiet mode's screen is open.
static std::string State() { return TypesOn() + (Qel_Msg::IsQuietEnableScreen() ? " open" : ""); }

// Before the set-up nothing is switched or issued; the switches do not nest,
// and quiet mode owns the console's screen types. Each step runs in its row's
// session (a new set-up when the number changes: 0 without a log, 1 with one,
// 2 and 3 with one in quiet mode); the flags outlive a session, and the next
// one's outputs start as the switches would have left them.
TEST(QelMsg, SwitchesHaveNoNestingAndQuietModeOwnsTheScreenTypes) {
  TempDir dir;
  std::string path = dir / "qelmsg.log";
  PortTest::Capture cap;
  Qel_Msg::Disable();
  Qel_Msg::QuietEnableScreen();
  Qel_Msg::QuietAndLogStatus("lost\n");
  Qel_Msg::WarnOnce("lost too\n");
  EXPECT_FALSE(Qel_Msg::IsQuietEnableScreen());
  const struct {
    const char* name;
    int session;
    void (*step)();
    const char *state, *reports;
  } rows[] = {
      {"no earlier Disable took effect", 0, Qel_Msg::Disable, "c", ""},
      {"still off in a new session", 1, [] { Qel_Msg::QuietAndLogStatus("off\n"); }, "c f", ""},
      {"on again", 1, Qel_Msg::Enable, "c012345678 f012345678", ""},
      {"not in quiet mode: no quiet status", 1, [] { Qel_Msg::QuietStatus("quiet\n"); },
       "c012345678 f012345678", ""},
      {"a status to the log", 1, [] { Qel_Msg::QuietAndLogStatus("log %s\n", "x"); },
       "c012345678 f012345678", "2:log x\n"},
      {"no nesting; outside quiet mode the quiet screen stays shut", 1,
       [] {
         Qel_Msg::Disable(), Qel_Msg::Disable(), Qel_Msg::Enable(), Qel_Msg::DisableScreen();
         Qel_Msg::Enable(), Qel_Msg::QuietEnableScreen();
       },
       "c f012345678", ""},
      {"screen on; quiet shut outside quiet mode: nothing", 1,
       [] { Qel_Msg::EnableScreen(), Qel_Msg::QuietDisableScreen(); }, "c012345678 f012345678", ""},
      {"quiet status in quiet mode", 2, [] { Qel_Msg::QuietStatus("quiet %d\n", 2); },
       "c04568 f012345678", "2:quiet 2\n"},
      {"off and on: the screen types stay with quiet mode", 2,
       [] { Qel_Msg::Disable(), Qel_Msg::Enable(); }, "c04568 f012345678", ""},
      {"quiet screen open", 2, Qel_Msg::QuietEnableScreen, "c012345678 f012345678 open", ""},
      {"a new session keeps the quiet screen open", 3, [] {}, "c012345678 f012345678 open", ""},
      {"quiet screen shut", 3, Qel_Msg::QuietDisableScreen, "c0145678 f012345678", ""}};
  int session = -1;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.session != session) {
      if (session >= 0) UnsetQelMsgMan();
      session = row.session;
      SetQelMsgMan(session ? path.data() : nullptr, session >= 2, false);
    }
    row.step();
    EXPECT_EQ(State(), row.state);
    EXPECT_EQ(Reports(cap, "../s/qelmsg"), row.reports);
  }
  UnsetQelMsgMan();
}
