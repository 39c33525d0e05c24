/*
 * Tests the string-list helpers: splitting text into fields, tokens and quoted words, inserting
 * and finding strings in a list, printing a list wrapped to a width, and making indexed names.
 * Each case builds a list or string through the library and compares its items or text with the
 * expected values. Bad indices are checked through the reports that a capture collects.
 */
#include <cstring>

#include "str_test_util.h"
#include "support/temp_dir.h"

TEST(StrList, FieldsTokensAndQuotedWords) {
  // The first token is taken before the library's splitters run and the second one after them, so
  // the test shows that the splitters leave the caller's strtok position alone.
  char line[] = "one two";  // the caller's strtok scan survives every call below
  EXPECT_STREQ(strtok(line, " "), "one");
  const struct {
    const char* name;
    DomList* got;
    Strings want;
  } rows[] = {
      {"fields: a skipped word in either case",
       StrStringToList("a,x,X,,b", ',', "x"),
       {"a", "", "b"}},
      {"fields: an empty skip drops the empty fields",
       StrStringToList(",a,,xy", ',', ""),
       {"a", "xy"}},
      {"fields: no separator", StrStringToList("a,b", '\0', nullptr), {"a,b"}},
      {"tokens: the runs between delimiters", StrToTokenList(", a,,bc\t", ", \t"), {"a", "bc"}},
      {"tokens: none", StrToTokenList(",,", ","), {}},
      {"tokens: no text", StrToTokenList(nullptr, " "), {"<null>"}},
      {"words: no delimiters", StrToWordList("a", nullptr), {"<null>"}},
      {"words: a group left open is dropped", StrToWordList("a \"b c", " "), {"a"}},
      {"words: a group of three tokens", StrToWordList("\"a  b c\" d", " "), {"\"a b c\"", "d"}},
      {"words: a word quoted at both ends closes the group; the group's text waits for a "
       "closing token",
       StrToWordList("\"a \"b\" c d\"", " "),
       {"\"b\"", "c", "\"a d\""}},
      {"words: a lone quote closes an open group", StrToWordList("\"a \" b", " "), {"\"a \"", "b"}},
      {"words: a closing quote alone makes a word", StrToWordList("x b\"", " "), {"x", "b\""}}};
  // The row's name labels any mismatch, so a failure points to the case that broke.
  for (auto& r : rows) EXPECT_EQ(Items(r.got), r.want) << r.name;
  EXPECT_STREQ(strtok(nullptr, " "), "two");
}

// StrListNicePrint of the comma-separated items, ", " between, "  " before each line.
static std::string Nice(const char* items, int width) {
  // A null input gives no list; the printer still writes the indent, as the last check of
  // FindInsertAndPrint shows.
  DomList* list = items ? StrStringToList(items, ',', nullptr) : nullptr;
  std::string r = Owned(StrListNicePrint(list, ", ", "  ", width));
  ListDelete(&list, ListElemFree);
  return r;
}

TEST(StrList, FindInsertAndPrint) {
  DomList* list = ListCreate();
  for (const char* s : {"x", "y"}) StrInsertInList(list, C(s));
  // Positions count from 1 and duplicates are kept: "x" is 1, "y" is 2, and the second "x" is 3.
  EXPECT_EQ(StrInsertInList(list, C("x")), 3);
  // The search returns the last match and is case-sensitive, so "X" finds nothing and gives 0.
  EXPECT_EQ(StrStringInList(list, C("x")), 3);  // the last one
  EXPECT_EQ(StrStringInList(list, C("y")), 2);
  EXPECT_EQ(StrStringInList(list, C("X")), 0);
  EXPECT_EQ(StrStringInList(nullptr, C("a")), 0);
  FILE* f = tmpfile();
  StrListPrint(f, list, "; ");
  EXPECT_EQ(StreamText(f), "x; y; x");
  fclose(f);
  ListDelete(&list, ListElemFree);
  // The expected cut text is the indent plus 254 items of "ab, ", which is 2 + 254 × 4 = 1018
  // characters. One more item would pass 1020, so "..." follows.
  std::string many, cut = "  ";
  for (int i = 0; i < 300; ++i) many += "ab,";
  for (int i = 0; i < 254; ++i) cut += "ab, ";
  const struct {
    const char* name;
    std::string items;
    int width;
    std::string want;
  } rows[] = {
      {"up to the width on one line", "alpha,beta,gamma", 15, "  alpha, beta, \n  gamma"},
      {"too long for a line: no break on an empty one", "abcdefgh,x", 5, "  abcdefgh, \n  x"},
      {"exactly the width: a break first", "abcde,x", 5, "  \n  abcde, \n  x"},
      {"no wrapping; cut past 1020 characters", many, -1, cut + "..."}};
  for (auto& r : rows) EXPECT_EQ(Nice(r.items.c_str(), r.width), r.want) << r.name;
  EXPECT_EQ(Nice(nullptr, 10), "  ");  // the indent alone
}

TEST(StrList, IndexedNames) {
  char* p = nullptr;
  // Appending to a null string starts a new one: 0, then 45, gives "045".
  StrCatIndexToStrPX(&p, 0);
  StrCatIndexToStrPX(&p, 45L);
  EXPECT_EQ(Owned(p), "045");
  EXPECT_EQ(Owned(StrAppendIndexToStr(nullptr, 7)), "7");
  EXPECT_EQ(Owned(StrAppendIndexToStr("w", 4294967296L)), "w4294967296");
  EXPECT_EQ(Items(StrCreateListIndexedStr("d", 0, 1)), (Strings{"d0", "d1"}));
  EXPECT_EQ(Items(StrCreateListHDLIndexStr("d", 0, 1)), (Strings{"d<0>", "d<1>"}));
  // When the range holds a single index, the bare name is returned with no brackets.
  EXPECT_EQ(Items(StrCreateListHDLIndexStr("d", 0, 0)), Strings{"d"});
  // Negative indices and reversed ranges each return null and make one level-0 report, in call
  // order.
  PortTest::Capture cap;
  p = nullptr;
  StrCatIndexToStrPX(&p, -2);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(StrAppendIndexToStr("b", -1L), nullptr);
  EXPECT_EQ(StrCreateListIndexedStr("a", 3, 1), nullptr);
  EXPECT_EQ(StrCreateListHDLIndexStr("a", -1, 0), nullptr);
  EXPECT_EQ(
      Reports(cap),
      "0:Data corruption (StrCatIndexToStrPX) - Negative index\n0:Data corruption "
      "(StrAppendIndexToStr) - Negative index\n0:Data corruption (StrCreateListIndexedStr) - "
      "Incorrect indices\n0:Data corruption (StrCreateListHDLIndexStr) - Incorrect indices\n");
}
