// The dispatcher's managers.
#include <gtest/gtest.h>

#include "duduzu/duduzu.h"
#include "duduzu_port/port_testing.h"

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
