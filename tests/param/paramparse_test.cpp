#include "param_test_util.h"
#include "paramcheck_reference.h"

TEST(ParamWords, ThreeExtractorsAndTheCutAt999) {
  char text[] = "  top \t\"a b\" \"\" x\"y \"abc";
  char *c = text, buffer[16], *word = buffer;
  for (const char* want : {"top", "a b", "<null>", "x\"y", "abc", "<null>"})
    EXPECT_EQ(Owned(ParamExtractWordFromStr(&c)), want);
  EXPECT_EQ(c, text + sizeof(text) - 1);
  c = text;  // framed by the quotes actually present
  for (const char* want : {"top", "\"a b\"", "\"\"", "x\"y", "\"abc", "<null>"})
    EXPECT_EQ(Owned(ParamExtractWordFromStrWithQuote(&c)), want);
  c = text;
  for (auto [more, want] :
       {std::pair{1, "top"}, {1, "\"a b\""}, {1, "\"\""}, {1, "x\"y"}, {0, "\"abc"}, {0, ""}}) {
    EXPECT_EQ(ParamExtractWordFromStrQuote(&c, &word), more) << want;
    EXPECT_STREQ(buffer, want);
  }
  // The warning comes when the text of a quoted word fills the 999 characters,
  // and when an unquoted word is longer; an unquoted word of 999 is kept whole.
  PortTest::Capture cap;
  const std::string w999(999, 'w'), cut = "1:Name truncation in StrSafeCatTX : \n";
  struct {
    const char* name;
    std::string text;
    size_t kept;
    std::string reports;
  } cases[] = {{"999 unquoted", w999 + " next", 999, ""},
               {"1000 unquoted", w999 + "w next", 999, cut},
               {"999 quoted", "\"" + w999 + "\" next", 999, cut},
               {"998 quoted", "\"" + w999.substr(1) + "\" next", 998, ""},
               {"1500 quoted", "\"" + std::string(1500, 'w') + "\" next", 999, cut}};
  for (auto& k : cases) {
    char* cursor = &k.text[0];
    EXPECT_EQ(Owned(ParamExtractWordFromStr(&cursor)).size(), k.kept) << k.name;
    EXPECT_EQ(Reports(cap, "../s/strutil"), k.reports) << k.name;
    EXPECT_EQ(Owned(ParamExtractWordFromStr(&cursor)), "next") << k.name;  // the cut part consumed
  }
}

// Strings picked by hand for the rules of command strings, each checked against
// the plain model of paramcheck_reference.h: result, list and every report.
TEST(ParamParse, PickedStringsAgreeWithTheModel) {
  std::string n255(255, 'n'), d = "S -depth I -v", dashes = "-";
  for (int i = 1; i < 999; ++i) dashes += " -";
  const struct {
    const char *name, *command;
    std::string params, d1, d2 = "";
  } rows[] = {
      {"options, flags, quoted words", "run", "top -depth 3 -v -name \"a b\"", ""},
      {"descriptors unread; a lone dash has no name", "kerb", "a \"b c\" - x", "-a 1 2"},
      {"only white space", "macro", " \t\n", ""},
      {"no parameters", "ENV", "<null>", ""},
      {"two values", "run", "-a 1 2", ""},
      {"words as they stand, quotes kept", "run", "\"a\"b c \"d", ""},
      {"name too long", "run", "-" + n255 + " 1", ""},
      {"a name cut at 998", "run", "-" + std::string(1000, 'n') + " " + std::string(1000, 'v'), ""},
      {"all declared", "c", "top -depth 3 -v", d},
      {"argument missing", "c", "-depth 3", d},
      {"argument extra", "c", "top extra", d},
      {"a declared option without value", "c", "top -depth", d},
      {"a flag with a value", "c", "top -v 1", d},
      {"an option twice", "c", "top -v -v", d},
      {"twice but for case", "c", "top -v -V", d},
      {"not an integer", "c", "top -depth x", d},
      {"options declared in the second string", "c", "top -depth 3", "S", "-DEPTH I"},
      {"no argument declared", "c", "", "-v"},
      {"an argument missing from nothing", "c", "", "S -v"},
      {"a rejected list stays", "c", "x", ""},
      {"undeclared options skipped", "c", "top -unknown 1 -depth -5", d},
      {"first declaration, in one string", "c", "x -opt abc", "S -Opt I -opt S"},
      {"first declaration, over two strings", "c", "x -OPT 12", "S -Opt I", "-opt S"},
      {"an option \"-\" has the arguments' empty name", "c", "5 - x", "I -v"},
      {"1000 empty quoted words declared", "c", "", std::string(2000, '"')},
      {"999 dashes and a flag, both sides", "c", dashes + " -a", "", dashes + " -a"}};
  for (auto& r : rows) {
    const char* p = r.params == "<null>" ? nullptr : r.params.c_str();
    EXPECT_EQ(paramref::CheckByLibrary(r.command, p, r.d1.c_str(), r.d2.c_str()).text(),
              paramref::CheckByReference(r.command, p, r.d1.c_str(), r.d2.c_str()).text())
        << r.name;
  }
}

TEST(ParamParse, TopCheck) {
  DomList* list = MakeList({{"opt", "Fast"}, {"v", ""}});  // the list's names first, then others
  PortTest::Capture cap;
  const struct {
    const char* params;
    int want;
    const char* reports;
  } rows[] = {{"-v -OPT fast", 1, ""},
              {"", 0, ""},
              {"-a 1 2", 0, ""},
              {"-other 1 -opt slow", 0, "2:Illegal parameter value for opt\n"},
              {"-opt fast -other 1", 0, "2:Illegal parameter value for other\n"}};
  for (auto& r : rows) {
    EXPECT_EQ(ParamTopCheckParamList(list, C(r.params)), r.want) << r.params;
    EXPECT_EQ(Reports(cap), r.reports) << r.params;
  }
  EXPECT_EQ(ParamTopCheckParamList(nullptr, C("-a")), 0);
  EXPECT_EQ(Reports(cap), "2:Illegal parameter value for a\n");
  DeleteList(&list);
}

// 40,000 options are looked up and checked for duplicates without comparing
// every pair (too many for the model).
TEST(ParamParse, FortyThousandOptions) {
  std::string d, params;
  for (int i = 0; i < 40000; ++i) d += " -o" + std::to_string(i) + " I";
  for (int i = 39999; i >= 0; --i) params += " -o" + std::to_string(i) + " 1";
  auto check = [&](std::string p) {
    DomList* list = nullptr;
    int r = ParamCheckParamList(C("c"), &p[0], &d[0], C(""), &list);
    DeleteList(&list);
    return r;
  };
  EXPECT_EQ(check(params + " -O5 2"), 1);  // twice but for case
  EXPECT_EQ(check(params + " -o5 2"), 0);
}
