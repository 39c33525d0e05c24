#include "param_test_util.h"

// Outcome of a check and the list it left.
static std::string Check(const char* command, const char* params, const char* d1,
                         const char* d2 = "") {
  DomList* list = nullptr;
  int r = ParamCheckParamList(C(command), C(params), C(d1), C(d2), &list);
  std::string s = std::to_string(r) + " " + Show(list);
  DeleteList(&list);
  return s;
}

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
  for (auto want :
       {std::make_pair(1, "top"), {1, "\"a b\""}, {1, "\"\""}, {1, "x\"y"}, {0, "\"abc"}, {0, ""}})
    EXPECT_EQ(std::to_string(ParamExtractWordFromStrQuote(&c, &word)) + buffer,
              std::to_string(want.first) + want.second);
  PortTest::Capture cap;
  std::string cut = "\"" + std::string(1500, 'w') + "\" next";
  c = &cut[0];
  EXPECT_EQ(Owned(ParamExtractWordFromStr(&c)), std::string(999, 'w'));
  EXPECT_EQ(Owned(ParamExtractWordFromStr(&c)), "next");  // the cut part is consumed
  EXPECT_EQ(Reports(cap, "../s/strutil"), "1:Name truncation in StrSafeCatTX : \n");
}

// The warning comes when the text of a quoted word fills the 999 characters,
// and when an unquoted word is longer; an unquoted word of 999 is kept whole.
TEST(ParamWords, TheTruncationWarning) {
  PortTest::Capture cap;
  const std::string w999(999, 'w');
  struct {
    std::string text;
    size_t kept;
    const char* reports;
  } cases[] = {{w999 + " next", 999, ""},
               {w999 + "w next", 999, "1:Name truncation in StrSafeCatTX : \n"},
               {"\"" + w999 + "\" next", 999, "1:Name truncation in StrSafeCatTX : \n"},
               {"\"" + w999.substr(1) + "\" next", 998, ""}};
  for (auto& c : cases) {
    char* cursor = &c.text[0];
    EXPECT_EQ(Owned(ParamExtractWordFromStr(&cursor)).size(), c.kept) << c.text.size();
    EXPECT_EQ(Reports(cap, "../s/strutil"), c.reports) << c.text.size();
  }
}

TEST(ParamParse, GrammarDescriptorAcceptanceAndTopCheck) {
  EXPECT_EQ(Check("run", "top -depth 3 -v -name \"a b\"", ""), "1 =top;depth=3;v=;name=\"a b\"");
  EXPECT_EQ(Check("kerb", "a \"b c\" - x", "-a 1 2"), "1 =a;=\"b c\";=x");  // descriptors unread
  EXPECT_EQ(Check("macro", " \t\n", "") + Check("ENV", nullptr, "") + Check("run", "-a 1 2", ""),
            "1 <null>1 <null>0 <null>");
  PortTest::Capture cap;
  EXPECT_EQ(Check("run", ("-" + std::string(255, 'n') + " 1").c_str(), ""),
            "0 <null>");  // name too long
  const char* d = "S -depth I -v";
  std::string outcomes;
  for (const char* params : {"top -depth 3 -v", "-depth 3", "top extra", "top -depth", "top -v 1",
                             "top -v -v", "top -v -V", "top -depth x"})
    outcomes += Check("c", params, d)[0];
  outcomes += Check("c", "top -depth 3", "S", "-DEPTH I")[0];
  // A rejected list stays.
  EXPECT_EQ(Check("c", "", "-v") + Check("c", "", "S -v") + Check("c", "x", ""),
            "1 <null>0 <null>0 =x");
  EXPECT_EQ(Check("c", "top -unknown 1 -depth -5", d), "1 =top;unknown=1;depth=;5=");
  DomList* list = MakeList(
      {{"opt", "Fast"}, {"v", ""}});  // the top check: the list's names first, then the others
  for (const char* params :
       {"-v -OPT fast", "", "-a 1 2", "-other 1 -opt slow", "-opt fast -other 1"})
    outcomes += std::to_string(ParamTopCheckParamList(list, C(params)));
  EXPECT_EQ(outcomes + std::to_string(ParamTopCheckParamList(nullptr, C("-a"))), "100100101100000");
  EXPECT_EQ(Reports(cap),
            "4:Parameter name too long (255 characters, at most 254) : " + std::string(255, 'n') +
                "\n1:skipping parameter : unknown\n1:skipping parameter : 5\n"
                "2:Illegal parameter value for opt\n2:Illegal parameter value for other\n"
                "2:Illegal parameter value for a\n");
  DeleteList(&list);
}

// The first declaration of a name (ignoring case) decides; 40,000 options are
// looked up and checked for duplicates without comparing every pair.
TEST(ParamParse, FirstDeclarationAndManyOptions) {
  EXPECT_EQ(Check("c", "x -opt abc", "S -Opt I -opt S")[0], '0');
  EXPECT_EQ(Check("c", "x -OPT 12", "S -Opt I", "-opt S")[0], '1');
  // An option "-" has the empty name of the arguments: the first one's type applies.
  EXPECT_EQ(Check("c", "5 - x", "I -v")[0], '0');
  std::string d, params;
  for (int i = 0; i < 40000; ++i) d += " -o" + std::to_string(i) + " I";
  for (int i = 39999; i >= 0; --i) params += " -o" + std::to_string(i) + " 1";
  EXPECT_EQ(Check("c", (params + " -O5 2").c_str(), d.c_str()).substr(0, 2), "1 ");
  EXPECT_EQ(Check("c", (params + " -o5 2").c_str(), d.c_str()).substr(0, 2), "0 ");
  // As many declarations as the descriptors' length allows, one word in two
  // characters: 1000 empty quoted words; 999 flags "-" and a flag -a, which
  // the same string meets (the "-" as arguments, their empty name).
  std::string dashes = "-";
  for (int i = 1; i < 999; ++i) dashes += " -";
  EXPECT_EQ(Check("c", "", std::string(2000, '"').c_str()), "0 <null>");
  EXPECT_EQ(Check("c", (dashes + " -a").c_str(), "", (dashes + " -a").c_str()).substr(0, 2), "1 ");
}

// Words are taken as they stand, quotes kept; a word cut at 999 characters is
// framed apart, so a cut option keeps its name while its cut value is read.
TEST(ParamParse, WordsAsTheyStandAndCutWords) {
  EXPECT_EQ(Check("run", "\"a\"b c \"d", ""), "1 =\"a\";=b;=c;=\"d");
  PortTest::Capture cap;
  std::string name(1000, 'n'), value(1000, 'v');
  EXPECT_EQ(Check("run", ("-" + name + " " + value).c_str(), ""), "0 <null>");
  EXPECT_EQ(cap.last().text, "Parameter name too long (998 characters, at most 254) : " +
                                 name.substr(0, 998) + "\n");
}

// A flag whose record cannot be made, before another option or at the end.
TEST(ParamParse, FlagsWhoseRecordCannotBeMade) {
  PortTest::AllocFailureGuard guard;
  std::string result;
  for (long n = 1; result.substr(0, 1) != "1"; ++n) {
    ASSERT_LT(n, 20);
    PortTest::FailNthAlloc(n);
    result = Check("run", "-a -b", "");
    if (result[0] == '0') {
      EXPECT_EQ(result, "0 <null>") << n;
    }
  }
  EXPECT_EQ(result, "1 a=;b=");
}
