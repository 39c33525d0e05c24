#include <string>

#include "param_test_util.h"

namespace {

// The table as ParamDefPrintFormatted reports it: "name\tvalue\n" per default.
std::string Table() {
  PortTest::Capture cap;
  ParamDefPrintFormatted();
  return cap.text();
}

std::string Name(const char* stem, int i) { return stem + std::to_string(i); }

}  // namespace

TEST(ParamDef, StateSetGetOrderPrintAndRelease) {
  long live = PortTest::LiveBlocks();
  PortTest::Capture cap;
  EXPECT_EQ(ParamDefGetInt("x"), -1);
  EXPECT_EQ(ParamDefGetFloat("x"), -1.0f);
  EXPECT_EQ(ParamDefGetStr("x"), nullptr);
  ParamDefPrint();  // no list: the title only
  ParamDefSetStr("a", "1");
  ParamDefSetStr("A", "");  // the only default removed, and its index
  ParamDefSetStr("a", "1");
  ParamDefFree();  // "a" then no longer printed
  ParamDefSetStr("opt", "12");
  ParamDefSetStr("b", "x");
  ParamDefSetStr("OPT", "7");  // moves to the end with the latest case
  ParamDefSetInt("n", 0);
  ParamDefSetInt("b", -1);       // a negative int (an empty value): removed
  ParamDefSetStr(nullptr, "z");  // a null name replaces nothing
  ParamDefSetStr(nullptr, "z");
  EXPECT_EQ(ParamDefGetStr(nullptr), nullptr);
  ParamDefSetStr("f", "2.5e1");
  EXPECT_EQ(ParamDefGetFloat("f"), 25.0f);              // as atof reads it
  EXPECT_EQ(ParamDefGetInt("f"), 2);                    // as atoi reads it
  ParamDefSetStr("f", std::string(1020, 'v').c_str());  // refused: the old value stays
  ParamDefPrint();
  EXPECT_EQ(
      Reports(cap),
      "2:--- Global Param List:\n4:Parameter value too long (1020 characters, at most 1019) for f\n"
      "2:--- Global Param List:\n2:OPT\t7\n2:n\t0\n2:\tz\n2:\tz\n2:f\t2.5e1\n");
  ListKill();  // the table, its index and the record pool
  EXPECT_EQ(PortTest::LiveBlocks(), live);
  EXPECT_EQ(Table(), "");
}

// Many names, half of them removed again: the index grows and closes the gaps.
TEST(ParamDef, ManyNamesFoundIgnoringCase) {
  const int n = 5000;
  for (int i = 0; i < n; ++i) ParamDefSetInt(Name("Name", i).c_str(), i);
  for (int i = 1; i < n; i += 2) ParamDefSetInt(Name("nAME", i).c_str(), -1);
  ParamDefSetStr("name0", "again");  // moves to the end
  std::string want;
  for (int i = 2; i < n; i += 2) {
    ASSERT_EQ(ParamDefGetInt(Name("NAME", i).c_str()), i);
    want += Name("Name", i) + "\t" + std::to_string(i) + "\n";
  }
  EXPECT_EQ(Table(), want + "name0\tagain\n");
}
