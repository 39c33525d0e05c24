/*
 * Checks the parameter words and lists. Three extractors run over one text, and they differ in how
 * quotes come back. ParamExtractWordFromStr is then tried on words around the 999-character cut
 * and its truncation report. ParamCheckParamList runs a table of parameter and descriptor strings
 * and compares three things: its return, the list as Show renders it, and the captured reports.
 * Each row also checks that no allocated block outlives it. ParamTopCheckParamList checks
 * parameter strings against a list of allowed names and values.
 */
#include "param_test_util.h"

TEST(ParamWords, ThreeExtractorsAndTheCutAt999) {
  // One text serves all three extractors: a plain word, a quoted group with a space, an empty
  // quoted pair, a quote inside a word and a quote left open at the end.
  char text[] = "  top \t\"a b\" \"\" x\"y \"abc";
  // The third extractor writes each word through word into buffer, which the loop below reads.
  char *c = text, buffer[16], *word = buffer;
  for (const char* want : {"top", "a b", "<null>", "x\"y", "abc", "<null>"})
    EXPECT_EQ(Owned(ParamExtractWordFromStr(&c)), want);
  EXPECT_EQ(c, text + sizeof(text) - 1);
  c = text;  // framed by the quotes actually present
  for (const char* want : {"top", "\"a b\"", "\"\"", "x\"y", "\"abc", "<null>"})
    EXPECT_EQ(Owned(ParamExtractWordFromStrWithQuote(&c)), want);
  c = text;
  // Here the result is 1 for the first four words. It is 0 for the open-quoted last word and again
  // at the end, where buffer is left empty.
  for (auto [more, want] :
       {std::pair{1, "top"}, {1, "\"a b\""}, {1, "\"\""}, {1, "x\"y"}, {0, "\"abc"}, {0, ""}}) {
    EXPECT_EQ(ParamExtractWordFromStrQuote(&c, &word), more) << want;
    EXPECT_STREQ(buffer, want);
  }
  // The warning comes when the text of a quoted word fills the 999 characters,
  // and when an unquoted word is longer; an unquoted word of 999 is kept whole.
  PortTest::Capture cap;
  // cut is the truncation report as Reports renders it: level 1, with nothing after the colon but
  // the line end.
  const std::string w999(999, 'w'), cut = "1:Name truncation in StrSafeCatTX : \n";
  struct {
    const char* name;
    std::string text;
    size_t kept;
    std::string reports;
  } cases[] = {{"999 unquoted", w999 + " next", 999, ""},
               {"1000 unquoted", w999 + "w next", 999, cut},
               {"999 quoted", "\"" + w999 + "\" next", 999, cut}};
  for (auto& k : cases) {
    SCOPED_TRACE(k.name);
    char* cursor = &k.text[0];
    // Each case keeps 999 characters. Only the unquoted word of exactly 999 comes through without
    // a report.
    EXPECT_EQ(Owned(ParamExtractWordFromStr(&cursor)).size(), k.kept);
    EXPECT_EQ(Reports(cap, "../s/strutil"), k.reports);
    EXPECT_EQ(Owned(ParamExtractWordFromStr(&cursor)), "next");  // the cut part consumed
  }
  // With 998 characters between the quotes, the whole 1000-character word comes back, quotes
  // included, and nothing is reported.
  std::string quoted = "\"" + w999.substr(1) + "\"";  // 998 characters in quotes: room for all
  c = &quoted[0];
  EXPECT_EQ(Owned(ParamExtractWordFromStrWithQuote(&c)), quoted);
  EXPECT_EQ(Reports(cap, "../s/strutil"), "");
}

// Parameters against the declarations of d: an argument (S), an integer option
// and a flag. Reports as "level:text".
TEST(ParamParse, CheckParamList) {
  const std::string n255(255, 'n'), w999(999, 'w'),
      d = "S -depth I -v", trunc = "1:Name truncation in StrSafeCatTX : \n";
  std::string dashes = "-", dashList;
  // dashes holds 999 lone dashes. dashList holds 998 entries of "=;", and the "=;a=" written after
  // it in the row completes the 999 empty-named entries and the flag.
  for (int i = 1; i < 999; ++i) dashes += " -", dashList += "=;";
  // Each row gives the command, the parameters ("<null>" for none), the two descriptor strings,
  // the expected return, the list as Show writes it and the reports as "level:text". Show writes
  // "name=value" items joined by ";", with an empty name for an argument.
  const struct {
    const char *name, *command;
    std::string params, d1, d2;
    int want;
    std::string list, reports = "";
  } rows[] = {
      {"options, flags, quoted words", "run", "top -depth 3 -v -name \"a b\"", "", "", 1,
       "=top;depth=3;v=;name=\"a b\""},
      {"descriptors unread; a lone dash has no name", "kerb", "a \"b c\" - x", "-a 1 2", "", 1,
       "=a;=\"b c\";=x"},
      {"no parameters", "ENV", "<null>", "", "", 1, "<null>"},
      {"a flag's name too long", "run", "-" + n255, "", "", 0, "<null>",
       "4:Parameter name too long (255 characters, at most 254) : " + n255 + "\n"},
      {"a quoted word cut at 999", "run", "\"" + w999 + "w\"", "", "", 1, "=\"" + w999 + "\"",
       trunc},
      {"an option's name cut at 999, and its quoted value", "run", "-" + w999 + " \"" + w999 + "\"",
       "", "", 0, "<null>",
       trunc + trunc +
           "4:Parameter name too long (998 characters, at most 254) : " + w999.substr(1) + "\n"},
      {"a declared name too long", "c", "x", "S -" + n255 + " S", "", 0, "=x",
       "4:Parameter name too long (255 characters, at most 254) : " + n255 + "\n"},
      {"an option twice", "c", "top -v -depth 1 -v", d, "", 0, "=top;v=;depth=1;v="},
      {"an argument missing", "c", "-depth 3", d, "", 0, "depth=3"},
      {"only options declared, none given", "c", "", "-v", "", 1, "<null>"},
      {"an argument declared, none given", "c", "", "S -v", "", 0, "<null>"},
      {"twice but for case", "c", "top -v -V", d, "", 1, "=top;v=;V="},
      {"options declared in the second string", "c", "top -depth 3", "S", "-DEPTH I", 1,
       "=top;depth=3"},
      {"nothing declared, an argument given", "c", "x", "", "", 0, "=x"},
      {"nothing declared, nothing given", "c", "", "", "", 1, "<null>"},
      {"an unknown code", "c", "x", "Z", "", 0, "=x"},
      {"first declaration, in one string", "c", "x -opt abc", "S -Opt I -opt S", "", 0,
       "=x;opt=abc"},
      {"first declaration, over two strings", "c", "x -OPT 12", "S -Opt I", "-opt S", 1,
       "=x;OPT=12"},
      {"an option \"-\" has the arguments' empty name", "c", "5 - x", "I -v", "", 0, "=5;=x"},
      {"a syntax error in a descriptor", "c", "top", "S -a 1 2", "", 0, "=top"},
      {"1000 empty quoted words declared", "c", "", std::string(2000, '"'), "", 0, "<null>"},
      {"999 dashes and a flag, both sides", "c", dashes + " -a", "", dashes + " -a", 1,
       dashList + "=;a="}};
  // Creating and dropping a list once lets the pool's first block be allocated before any
  // LiveBlocks count is taken, so each row's count compares like with like.
  DomList* list = ListCreate();  // the list-record pool's first block stays
  ListQuickDelete(&list);
  for (auto& r : rows) {
    SCOPED_TRACE(r.name);
    long live = PortTest::LiveBlocks();
    PortTest::Capture cap;
    const char* p = r.params == "<null>" ? nullptr : r.params.c_str();
    EXPECT_EQ(ParamCheckParamList(C(r.command), C(p), C(r.d1.c_str()), C(r.d2.c_str()), &list),
              r.want);
    EXPECT_EQ(Show(list), r.list);
    std::string reports;
    for (const PortTest::Report& k : cap.reports())
      reports += std::to_string(k.level) + ":" + k.text;
    EXPECT_EQ(reports, r.reports);
    // Deleting the list must bring the block count back to where the row started.
    DeleteList(&list);
    EXPECT_EQ(PortTest::LiveBlocks(), live);  // nothing kept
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
  // "-v -OPT fast" passes with both name and value in another case. An empty string or "-a 1 2"
  // returns 0 with no report. A wrong value or an unlisted name is reported, and the order of the
  // last two rows shows the list's names are checked before the others.
  for (auto& r : rows) {
    SCOPED_TRACE(r.params);
    EXPECT_EQ(ParamTopCheckParamList(list, C(r.params)), r.want);
    EXPECT_EQ(Reports(cap), r.reports);
  }
  // With no list, any given name is reported as an illegal value.
  EXPECT_EQ(ParamTopCheckParamList(nullptr, C("-a")), 0);
  EXPECT_EQ(Reports(cap), "2:Illegal parameter value for a\n");
  DeleteList(&list);
}
