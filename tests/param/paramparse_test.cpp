#include "param_test_util.h"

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

struct Row {
  const char* name;
  const char* command;
  std::string params, d1, d2;
  int result;
  const char* list;  // null: not looked at
  std::string reports = "";
};

// Runs the rows through ParamCheckParamList: result, list and reports.
static void CheckRows(std::initializer_list<Row> rows) {
  PortTest::Capture cap;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    DomList* list = nullptr;
    std::string p = r.params, d1 = r.d1, d2 = r.d2;
    EXPECT_EQ(
        ParamCheckParamList(C(r.command), p == "<null>" ? nullptr : &p[0], &d1[0], &d2[0], &list),
        r.result);
    if (r.list) {
      EXPECT_EQ(Show(list), r.list);
    }
    DeleteList(&list);
    EXPECT_EQ(Reports(cap), r.reports);
  }
}

TEST(ParamParse, GrammarAndDescriptors) {
  const std::string n255(255, 'n'), d = "S -depth I -v";
  CheckRows({
      {"options, flags, quoted words", "run", "top -depth 3 -v -name \"a b\"", "", "", 1,
       "=top;depth=3;v=;name=\"a b\""},
      {"descriptors unread; a lone dash has no name", "kerb", "a \"b c\" - x", "-a 1 2", "", 1,
       "=a;=\"b c\";=x"},
      {"only white space", "macro", " \t\n", "", "", 1, "<null>"},
      {"no parameters", "ENV", "<null>", "", "", 1, "<null>"},
      {"two values", "run", "-a 1 2", "", "", 0, "<null>"},
      {"words as they stand, quotes kept", "run", "\"a\"b c \"d", "", "", 1, "=\"a\";=b;=c;=\"d"},
      {"name too long", "run", "-" + n255 + " 1", "", "", 0, "<null>",
       "4:Parameter name too long (255 characters, at most 254) : " + n255 + "\n"},
      {"all declared", "c", "top -depth 3 -v", d, "", 1, nullptr},
      {"argument missing", "c", "-depth 3", d, "", 0, nullptr},
      {"argument extra", "c", "top extra", d, "", 0, nullptr},
      {"a declared option without value", "c", "top -depth", d, "", 1, nullptr},
      {"a flag with a value", "c", "top -v 1", d, "", 0, nullptr},
      {"an option twice", "c", "top -v -v", d, "", 0, nullptr},
      {"twice but for case", "c", "top -v -V", d, "", 1, nullptr},
      {"not an integer", "c", "top -depth x", d, "", 0, nullptr},
      {"options declared in the second string", "c", "top -depth 3", "S", "-DEPTH I", 1, nullptr},
      {"no argument declared", "c", "", "-v", "", 1, "<null>"},
      {"an argument missing from nothing", "c", "", "S -v", "", 0, "<null>"},
      {"a rejected list stays", "c", "x", "", "", 0, "=x"},
      {"undeclared options skipped", "c", "top -unknown 1 -depth -5", d, "", 1,
       "=top;unknown=1;depth=;5=", "1:skipping parameter : unknown\n1:skipping parameter : 5\n"},
      // The first declaration of a name (ignoring case) decides.
      {"first declaration, in one string", "c", "x -opt abc", "S -Opt I -opt S", "", 0, nullptr},
      {"first declaration, over two strings", "c", "x -OPT 12", "S -Opt I", "-opt S", 1, nullptr},
      {"an option \"-\" has the arguments' empty name", "c", "5 - x", "I -v", "", 0, nullptr},
  });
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
// every pair. As many declarations as the descriptors' length allows, one word
// in two characters: 1000 empty quoted words; 999 flags "-" and a flag -a,
// which the same string meets (the "-" as arguments, their empty name). A word
// cut at 999 characters is framed apart: a cut option keeps its name.
TEST(ParamParse, ManyOptionsAndLongWords) {
  std::string d, params, dashes = "-", name(1000, 'n');
  for (int i = 0; i < 40000; ++i) d += " -o" + std::to_string(i) + " I";
  for (int i = 39999; i >= 0; --i) params += " -o" + std::to_string(i) + " 1";
  for (int i = 1; i < 999; ++i) dashes += " -";
  CheckRows({
      {"40000 options and one twice but for case", "c", params + " -O5 2", d, "", 1, nullptr},
      {"40000 options and one twice", "c", params + " -o5 2", d, "", 0, nullptr},
      {"1000 empty quoted words", "c", "", std::string(2000, '"'), "", 0, "<null>"},
      {"999 dashes and a flag", "c", dashes + " -a", "", dashes + " -a", 1, nullptr},
  });
  PortTest::Capture cap;
  params = "-" + name + " " + std::string(1000, 'v');
  DomList* list = nullptr;
  EXPECT_EQ(ParamCheckParamList(C("run"), &params[0], C(""), C(""), &list), 0);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(cap.last().text, "Parameter name too long (998 characters, at most 254) : " +
                                 name.substr(0, 998) + "\n");
}
