#include <cstdlib>
#include <cstring>

#include "param_test_util.h"

TEST(ParamRecord, LimitsCopyAndNoMemory) {
  std::string name254(254, 'n'), value1019(1019, 'v');
  DomParam* p = ParamCreateParam(name254.c_str(), value1019.c_str());
  DomParam* q = ParamCopy(p);
  EXPECT_NE(q, p);
  EXPECT_EQ(memcmp(p, q, sizeof(DomParam)), 0);
  EXPECT_EQ(reinterpret_cast<char*>(q), name254);  // the name comes first
  ParamFree(&p);
  ParamFree(&q);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(ParamCopy(nullptr), nullptr);
  PortTest::Capture cap;
  EXPECT_EQ(ParamCreateParam((name254 + "n").c_str(), "v"), nullptr);
  EXPECT_EQ(ParamCreateParam("opt", (value1019 + "v").c_str()), nullptr);
  EXPECT_EQ(Reports(cap),
            "4:Parameter name too long (255 characters, at most 254) : " + name254 +
                "n\n4:Parameter value too long (1020 characters, at most 1019) for opt\n");
  DomList* list = MakeList({{"a", "1"}, {nullptr, nullptr}});  // no name, no value: empty ones
  DomParamLPrint(list);
  EXPECT_EQ(Reports(cap),
            "2:CharParamQual = a\n2:CharParam     = 1\n2:CharParamQual = \n2:CharParam     = \n");
  DeleteList(&list);
}

TEST(ParamLookup, FindCheckAllowedValuesAndYesNo) {
  DomList* list =
      MakeList({{"Opt", "SLOW"}, {"opt", "second"}, {"y", "yes"}, {"n", "No"}, {"m", "maybe"}});
  EXPECT_EQ(Owned(ParamFindNamedParam(list, "OPT")), "SLOW");  // a copy: the list frees its own
  // The first record decides; 2 for no record, 0 for no list.
  EXPECT_EQ(ParamFindParamValue(list, "opt", "slow"), 1);
  EXPECT_EQ(ParamFindParamValue(list, "opt", "second"), 0);
  EXPECT_EQ(ParamFindParamValue(list, "speed", "x"), 2);
  EXPECT_EQ(ParamFindParamValue(nullptr, "opt", "SLOW"), 0);
  EXPECT_EQ(ParamCheckInList(list, 4, "OPT", "y", "N", "m"), 1);
  EXPECT_EQ(ParamCheckInList(list, 1, "opt"), 0);
  EXPECT_EQ(ParamCheckInList(nullptr, 1, "a"), 1);
  EXPECT_EQ(ParamCheckAtLeastInList(list, 2, "opt", "Opt"), 1);
  EXPECT_EQ(ParamCheckAtLeastInList(nullptr, 1, "a"), 0);
  // Names equal but for case need a record each: Opt and opt meet two, not three.
  EXPECT_EQ(ParamCheckAtLeastInList(list, 3, "OPT", "Y", "opt"), 1);
  EXPECT_EQ(ParamCheckAtLeastInList(list, 3, "opt", "OPT", "oPt"), 0);
  PortTest::Capture cap;
  // An absent name without default adds nothing (1); a good default is added (1, not its position).
  const struct {
    const char *name, *def;
    int want;
    const char* reports;
  } values[] = {
      {"OPT", nullptr, 2, ""},
      {"m", nullptr, 0, "4:Unknown parameter value : allowed values for -m are fast/slow\n"},
      {"x", nullptr, 1, ""},
      {"x", "medium", 0, "4:Unknown parameter value : bad default value medium for parameter x\n"},
      {"x", "SLOW", 1, ""}};
  for (auto& v : values) {
    EXPECT_EQ(ParamCheckParamValue(list, v.name, v.def, 2, "fast", "slow"), v.want) << v.name;
    EXPECT_EQ(Reports(cap), v.reports) << v.name;
  }
  EXPECT_EQ(ParamCheckParamValue(nullptr, "a", "1", 1, "1"), 0);
  EXPECT_EQ(ParamCheckParamValue(list, nullptr, "z", 1, "a"), 0);  // no name to show
  EXPECT_EQ(Reports(cap), "4:Unknown parameter value : bad default value z for parameter \n");
  EXPECT_EQ(Show(list), "Opt=SLOW;opt=second;y=yes;n=No;m=maybe;x=SLOW");
  EXPECT_EQ(ParamCheckParamYesNo(list, "Y", 0), 1);
  EXPECT_EQ(ParamCheckParamYesNo(list, "n", 1), 0);
  EXPECT_EQ(ParamCheckParamYesNo(list, "z", 7), 7);
  EXPECT_EQ(ParamCheckParamYesNo(nullptr, "y", 5), 5);
  EXPECT_EQ(Reports(cap), "");
  EXPECT_EQ(ParamCheckParamYesNo(list, "m", 3), 3);
  EXPECT_EQ(Reports(cap), "1:allowed values for -m for are yes/no ; Default value is used!");
  DeleteList(&list);
}

TEST(ParamChange, RemovedInPlaceMovedToTheEndExpandedAndPrinted) {
  setenv("DUDUZU_PARAM_DIR", "/h", 1);
  DomList* list =
      MakeList({{"a", "1"}, {"Opt", "Fast"}, {"B", "2"}, {"b", "3"}, {"A", "$DUDUZU_PARAM_DIR/z"}});
  ParamRemoveExistingParam(list, "b");  // the first record of the name, ignoring case
  ParamRemoveExistingParam(list, "none");
  ParamRemoveExistingParamIfValue(list, C("B"), C("3"));
  ParamRemoveExistingParamIfValue(list, C("a"), C("2"));
  ParamChangeParamValue(list, "A", "x");  // in place, with the caller's case
  ParamChangeParamValue(list, "new", nullptr);
  ParamMoveParamName(list, "opt", "speed");
  ParamMoveParamName(list, "new", "SPEED");  // no search for the new name
  ParamMoveParamValue(list, "speed", "fast", "slow");
  EXPECT_EQ(ParamExpandEnvVar(list), 1);
  EXPECT_EQ(ParamExpandEnvVar(list), 0);
  EXPECT_EQ(ParamExpandEnvVar(nullptr), 0);
  DomList* to = MakeList({{"A", "X"}, {"m", "2"}, {"k", "1"}});
  PortTest::Capture cap;
  ParamMoveFromList(list, to, "a");  // equal ignoring case: silent
  ParamMoveFromList(nullptr, to, "speed");
  ParamMoveFromListWithDefault(list, to, "M", "3");
  ParamMoveFromList(to, to, "k");  // a list into itself
  EXPECT_EQ(Show(to), "a=x;M=3;k=1");
  // The expanded record keeps its place; the earlier record of the same name is untouched.
  EXPECT_EQ(Show(list), "A=x;A=/h/z;SPEED=;speed=slow");
  ParamNicePrint(to);
  EXPECT_EQ(Reports(cap), "1:Overwritting parameter M\n2:a\tx\n2:M\t3\n2:k\t1\n");
  char original[] = "text", *text = original, *emptied = original;
  ParamExpandParam(&text, nullptr);  // no list: untouched; a list: the empty text
  ParamExpandParam(&emptied, list);
  EXPECT_EQ(text, original);
  EXPECT_STREQ(emptied, "");
  EXPECT_STREQ(original, "text");
  DeleteList(&to);
  DeleteList(&list);
}

TEST(ParamList, AbsentNamesAndNullLists) {
  DomList* list = MakeList({{"a", "1"}, {"b", "$DZ_P"}});
  DomList* to = MakeList({});
  DomList* empty = MakeList({});
  ParamChangeParamValue(nullptr, "a", "2");
  ParamRemoveExistingParamIfValue(list, C("a"), C("other"));  // another value: kept
  ParamRemoveExistingParamIfValue(list, C("none"), C("1"));
  ParamMoveParamName(list, "none", "x");
  ParamMoveParamValue(list, "none", "1", "2");
  ParamMoveParamValue(list, "a", "other", "2");
  ParamMoveFromList(list, nullptr, "a");
  ParamMoveFromList(list, to, "none");  // no value and no default: nothing
  ParamMoveFromList(list, to, "a");
  EXPECT_EQ(Show(list), "a=1;b=$DZ_P");
  EXPECT_EQ(Show(to), "a=1");
  char kept[] = "kept";
  char* text = kept;
  ParamExpandParam(&text, empty);  // no record: left alone
  EXPECT_EQ(text, kept);
  DeleteList(&list);
  DeleteList(&to);
  DeleteList(&empty);
}
