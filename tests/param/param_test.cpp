// Parameter records and lists, lookups and changes, the defaults table, word
// extraction and command-string checks.
#include <cstdlib>
#include <string>

#include "paramcheck_reference.h"
#include "support/all.h"

inline std::string Reports(PortTest::Capture& cap) { return Reports(cap, "../s/paramutl"); }

static DomList* MakeList(std::initializer_list<std::pair<const char*, const char*>> records) {
  DomList* list = ListCreate();
  for (auto& r : records)
    ListAddElt(list, reinterpret_cast<int*>(ParamCreateParam(r.first, r.second)));
  return list;
}

// "name=value" items joined by ";"; "<null>" for no list.
static std::string Show(DomList* list) {
  std::string s = list ? "" : "<null>";
  for (int i = 0; list && i < list->count; ++i) {
    auto* p = reinterpret_cast<DomParam*>(list->elements[i]);
    s += (i ? ";" : "") + std::string(p->CharParamQual) + "=" + p->CharParam;
  }
  return s;
}

TEST(ParamLookup, FindCheckAllowedValuesAndYesNo) {
  DomList* list = MakeList({{"Opt", "SLOW"}, {"opt", "2"}, {"y", "yes"}, {"n", "No"}, {"m", "?"}});
  // The first record decides.
  EXPECT_EQ(ParamFindParamValue(list, "opt", "slow"), 1);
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
      {"x", "SLOW", 1, ""},
      {nullptr, "z", 0, "4:Unknown parameter value : bad default value z for parameter \n"}};
  for (auto& v : values) {
    EXPECT_EQ(ParamCheckParamValue(list, v.name, v.def, 2, "fast", "slow"), v.want) << v.def;
    EXPECT_EQ(Reports(cap), v.reports) << v.def;
  }
  EXPECT_EQ(ParamCheckParamValue(nullptr, "a", "1", 1, "1"), 0);
  EXPECT_EQ(Show(list), "Opt=SLOW;opt=2;y=yes;n=No;m=?;x=SLOW");
  EXPECT_EQ(ParamCheckParamYesNo(list, "Y", 0), 1);
  EXPECT_EQ(ParamCheckParamYesNo(list, "n", 1), 0);
  EXPECT_EQ(ParamCheckParamYesNo(list, "z", 7), 7);
  EXPECT_EQ(Reports(cap), "");
  EXPECT_EQ(ParamCheckParamYesNo(list, "m", 3), 3);
  EXPECT_EQ(Reports(cap), "1:allowed values for -m for are yes/no ; Default value is used!");
  ListDelete(&list, ListElemFree);
}

TEST(ParamChange, RemovedInPlaceMovedToTheEndExpandedAndPrinted) {
  setenv("DZ_P", "/h", 1);
  DomList* list = MakeList({{"a", "1"}, {"Opt", "Fast"}, {"B", "2"}, {"b", "3"}, {"A", "$DZ_P/z"}});
  ParamRemoveExistingParam(list, "b");  // the first record of the name, ignoring case
  ParamRemoveExistingParam(list, "none");
  ParamRemoveExistingParamIfValue(list, C("B"), C("3"));
  ParamRemoveExistingParamIfValue(list, C("a"), C("2"));
  ParamChangeParamValue(list, "A", "x");  // in place, with the caller's case
  ParamChangeParamValue(list, "new", nullptr);
  ParamChangeParamValue(nullptr, "a", "2");
  ParamMoveParamName(list, "opt", "speed");
  ParamMoveParamName(list, "new", "SPEED");  // no search for the new name
  ParamMoveParamValue(list, "speed", "fast", "slow");
  ParamMoveParamValue(list, "a", "other", "2");
  EXPECT_EQ(ParamExpandEnvVar(list), 1);
  EXPECT_EQ(ParamExpandEnvVar(list), 0);
  EXPECT_EQ(ParamExpandEnvVar(nullptr), 0);
  DomList* to = MakeList({{"A", "X"}, {"m", "2"}, {"k", "1"}});
  PortTest::Capture cap;
  ParamMoveFromList(list, to, "a");  // equal ignoring case: silent
  ParamMoveFromList(nullptr, to, "speed");
  ParamMoveFromList(list, nullptr, "a");
  ParamMoveFromList(list, to, "none");  // no value and no default: nothing
  ParamMoveFromListWithDefault(list, to, "M", "3");
  ParamMoveFromList(to, to, "k");  // a list into itself
  EXPECT_EQ(Show(to), "a=x;M=3;k=1");
  // The expanded record keeps its place; the earlier record of the same name is untouched.
  EXPECT_EQ(Show(list), "A=x;A=/h/z;SPEED=;speed=slow");
  DomList* one = MakeList({{nullptr, nullptr}});  // no name, no value: empty ones
  ParamNicePrint(to);
  DomParamLPrint(one);
  EXPECT_EQ(Reports(cap),
            "1:Overwritting parameter M\n2:a\tx\n2:M\t3\n2:k\t1\n"
            "2:CharParamQual = \n2:CharParam     = \n");
  char original[] = "text", *text = original, *emptied = original;
  ParamExpandParam(&text, nullptr);  // no list: untouched; a list: the empty text
  ParamExpandParam(&emptied, list);
  EXPECT_EQ(text, original);
  EXPECT_STREQ(emptied, "");
  EXPECT_STREQ(original, "text");
  ListDelete(&to, ListElemFree);
  ListDelete(&list, ListElemFree);
  ListDelete(&one, ListElemFree);
}

TEST(ParamDef, SetGetPrintAndManyNames) {
  PortTest::Capture cap;
  EXPECT_EQ(ParamDefGetFloat("f"), -1.0f);
  ParamDefSetStr("opt", "12");
  ParamDefSetStr("OPT", "7");  // with the latest case
  ParamDefSetStr("f", "2.5e1");
  EXPECT_EQ(ParamDefGetFloat("f"), 25.0f);              // as atof reads it
  EXPECT_EQ(ParamDefGetInt("f"), 2);                    // as atoi reads it
  ParamDefSetStr("f", std::string(1020, 'v').c_str());  // refused: the old value stays
  ParamDefPrint();
  EXPECT_EQ(Reports(cap),
            "4:Parameter value too long (1020 characters, at most 1019) for f\n"
            "2:--- Global Param List:\n2:OPT\t7\n2:f\t2.5e1\n");
  ParamDefSetStr("f", std::string(1019, 'v').c_str());            // the longest value taken
  EXPECT_EQ(Owned(ParamDefGetStr("f")), std::string(1019, 'v'));  // a copy
  // Many names, half of them removed again: the index grows and closes the gaps.
  for (int i = 0; i < 5000; ++i) ParamDefSetInt(("Name" + std::to_string(i)).c_str(), i);
  for (int i = 1; i < 5000; i += 2) ParamDefSetInt(("nAME" + std::to_string(i)).c_str(), -1);
  for (int i = 0; i < 5000; ++i)
    ASSERT_EQ(ParamDefGetInt(("NAME" + std::to_string(i)).c_str()), i % 2 ? -1 : i) << i;
}

TEST(ParamWords, ThreeExtractors) {
  char text[] = "  top \t\"a b\" \"\" x\"y \"abc";
  char *c = text, buffer[16], *word = buffer;
  for (const char* want : {"top", "a b", "<null>", "x\"y", "abc", "<null>"})
    EXPECT_EQ(Owned(ParamExtractWordFromStr(&c)), want);
  EXPECT_EQ(c, text + sizeof(text) - 1);
  c = text;
  for (auto [more, want] :
       {std::pair{1, "top"}, {1, "\"a b\""}, {1, "\"\""}, {1, "x\"y"}, {0, "\"abc"}, {0, ""}}) {
    EXPECT_EQ(ParamExtractWordFromStrQuote(&c, &word), more) << want;
    EXPECT_STREQ(buffer, want);
  }
  std::string quoted = "\"" + std::string(998, 'w') + "\"";  // room for all
  c = &quoted[0];
  EXPECT_EQ(Owned(ParamExtractWordFromStrWithQuote(&c)), quoted);
  EXPECT_EQ(ParamExtractWordFromStrWithQuote(&c), nullptr);  // at the end
}

// ParamCheckParamList against the model of paramcheck_reference.h: an argument
// (S), an integer option and a flag declared in d; words cut at 999 characters.
TEST(ParamParse, CheckParamListAgreesWithTheModel) {
  const std::string n255(255, 'n'), w999(999, 'w'), d = "S -depth I -v";
  const struct {
    const char *name, *command;
    std::string params, d1, d2;
  } rows[] = {
      {"descriptors unread; a lone dash has no name", "kerb", "a \"b c\" - x", "-a 1 2", ""},
      {"no parameters", "ENV", "<null>", "", ""},
      {"a flag's name at the limit", "run", "-" + n255.substr(1), "", ""},
      {"a flag's name too long", "run", "-" + n255, "", ""},
      {"an unquoted word of 999 kept whole", "run", w999 + " x", "", ""},
      {"a quoted word cut at 999, left open", "run", "\"" + w999 + "w", "", ""},
      {"an option's name cut at 999, and its quoted value", "run", "-" + w999 + " \"" + w999 + "\"",
       "", ""},
      {"a declared name too long", "c", "x", "S -" + n255 + " S", ""},
      {"an option twice", "c", "top -v -depth 1 -v", d, ""},
      {"an argument missing", "c", "-depth 3", d, ""},
      {"twice but for case", "c", "top -v -V", d, ""},
      {"options declared in the second string", "c", "top -depth 3", "S", "-DEPTH I"},
      {"an unknown code", "c", "x", "Z", ""},
      {"first declaration, in one string", "c", "x -opt abc", "S -Opt I -opt S", ""},
      {"an option \"-\" has the arguments' empty name", "c", "5 - x", "I -v", ""},
      {"a syntax error in a descriptor", "c", "top", "S -a 1 2", ""},
      {"an undeclared option skipped", "c", "x -depth 2 -other", d, ""},
      {"1000 empty quoted words declared", "c", "", std::string(2000, '"'), ""}};
  DomList* list = ListCreate();  // the list-record pool's first block stays
  ListQuickDelete(&list);
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    long live = PortTest::LiveBlocks();
    const char* p = r.params == "<null>" ? nullptr : r.params.c_str();
    paramref::Outcome ours = paramref::CheckByLibrary(r.command, p, r.d1.c_str(), r.d2.c_str()),
                      model = paramref::CheckByReference(r.command, p, r.d1.c_str(), r.d2.c_str());
    EXPECT_EQ(ours.result, model.result);
    EXPECT_EQ(ours.list, model.list);
    EXPECT_EQ(ours.reports, model.reports);
    EXPECT_EQ(PortTest::LiveBlocks(), live);  // nothing kept
  }
}

TEST(ParamParse, TopCheck) {
  DomList* list = MakeList({{"opt", "Fast"}, {"v", ""}});  // the list's names first, then others
  PortTest::Capture cap;
  const struct {
    DomList* list;
    const char* params;
    int want;
    const char* reports;
  } rows[] = {{list, "-v -OPT fast", 1, ""},
              {list, "", 0, ""},
              {list, "-a 1 2", 0, ""},
              {list, "-other 1 -opt slow", 0, "2:Illegal parameter value for opt\n"},
              {list, "-opt fast -other 1", 0, "2:Illegal parameter value for other\n"},
              {nullptr, "-a", 0, "2:Illegal parameter value for a\n"}};
  for (auto& r : rows) {
    SCOPED_TRACE(r.params);
    EXPECT_EQ(ParamTopCheckParamList(r.list, C(r.params)), r.want);
    EXPECT_EQ(Reports(cap), r.reports);
  }
  ListDelete(&list, ListElemFree);
}
