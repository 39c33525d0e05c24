#include <climits>
#include <cstring>
#include <random>

#include "str_test_util.h"
#include "support/session_test.h"
#include "support/temp_dir.h"

TEST(StrList, FieldsTokensAndQuotedWords) {
  // A skipped word matches in either case; an empty one drops the empty fields.
  EXPECT_EQ(Items(StrStringToList("a,x,X,,b", ',', "x")), (Strings{"a", "", "b"}));
  EXPECT_EQ(Items(StrStringToList(",a,,xy", ',', "")), (Strings{"a", "xy"}));
  EXPECT_EQ(Items(StrStringToList("a,b", '\0', nullptr)), Strings{"a,b"});
  char line[] = "one two";  // the caller's strtok scan survives every call below
  EXPECT_STREQ(strtok(line, " "), "one");
  std::mt19937 rng(7);
  for (int k = 0; k < 80; ++k) {
    std::string s(rng() % 24, ' '), d = ", \t";
    for (char& c : s) c = "ab,, \t\"x"[rng() % 8];
    Strings tokens;  // reference: the maximal runs of non-delimiters
    for (size_t b = s.find_first_not_of(d), e; b != std::string::npos;
         b = s.find_first_not_of(d, e))
      tokens.push_back(s.substr(b, (e = s.find_first_of(d, b)) - b));
    EXPECT_EQ(Items(StrToTokenList(s.c_str(), d.c_str())), tokens) << s;
  }
  const struct {
    const char *name, *text;
    Strings want;
  } words[] = {
      {"a group left open is dropped", "a \"b c", {"a"}},
      {"a word quoted at both ends closes the group; the group's text waits for a closing token",
       "\"a \"b\" c d\"",
       {"\"b\"", "c", "\"a d\""}},
      {"a lone quote closes an open group", "\"a \" b", {"\"a \"", "b"}},
      {"a closing quote alone makes a word", "x b\"", {"x", "b\""}}};
  for (auto& w : words) EXPECT_EQ(Items(StrToWordList(w.text, " ")), w.want) << w.name;
  EXPECT_EQ(StrToTokenList(nullptr, " "), nullptr);
  EXPECT_EQ(StrToWordList("a", nullptr), nullptr);
  EXPECT_STREQ(strtok(nullptr, " "), "two");
  PortTest::AllocFailureGuard guard;
  for (long n = 1; n <= 6; ++n) {  // work copy, element array, three words, then none
    PortTest::FailNthAlloc(n);
    EXPECT_EQ(Items(StrToWordList("s \"a  b\" c", " ")),
              n <= 5 ? Strings{"<null>"} : Strings({"s", "\"a b\"", "c"}));
  }
}

// StrListNicePrint of the comma-separated items, ", " between, "  " before each line.
static std::string Nice(const char* items, int width) {
  DomList* list = items ? StrStringToList(items, ',', nullptr) : nullptr;
  std::string r = Owned(StrListNicePrint(list, ", ", "  ", width));
  ListDelete(&list, ListElemFree);
  return r;
}

TEST(StrList, FindInsertAndPrint) {
  DomList* list = ListCreate();
  for (const char* s : {"x", "y"}) StrInsertInList(list, C(s));
  EXPECT_EQ(StrInsertInList(list, C("x")), 3);
  EXPECT_EQ(StrStringInList(list, C("x")), 3);  // the last one
  EXPECT_EQ(StrStringInList(list, C("X")), 0);
  EXPECT_EQ(StrStringInList(nullptr, C("a")), 0);
  FILE* f = tmpfile();
  StrListPrint(f, list, "; ");
  EXPECT_EQ(StreamText(f), "x; y; x");
  fclose(f);
  ListDelete(&list, ListElemFree);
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
  StrCatIndexToStrPX(&p, 0);
  StrCatIndexToStrPX(&p, 45L);
  EXPECT_EQ(Owned(p), "045");
  EXPECT_EQ(Owned(StrAppendIndexToStr(nullptr, 7)), "7");
  EXPECT_EQ(Owned(StrAppendIndexToStr("w", 4294967296L)), "w4294967296");
  EXPECT_EQ(Items(StrCreateListIndexedStr("d", 0, 1)), (Strings{"d0", "d1"}));
  EXPECT_EQ(Items(StrCreateListHDLIndexStr("d", 0, 1)), (Strings{"d<0>", "d<1>"}));
  EXPECT_EQ(Items(StrCreateListHDLIndexStr("d", 0, 0)), Strings{"d"});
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

// A list that claims INT_MAX strings takes no more: the growth exit comes
// before the string is copied, and the allocator is not asked.
DomList* claimed;

TEST(StrList, InsertionIntoAListOfIntMaxStringsTakesTheGrowthExit) {
  claimed = ListCreateWithSize(1);
  claimed->count = claimed->capacity = INT_MAX;
  PortTest::Capture cap;
  long allocs = PortTest::AllocCount();
  MainEVarReturnStatus = 0;
  EXPECT_TRUE(ExitsToSession([] { StrInsertInList(claimed, C("x")); }));
  EXPECT_EQ(MainEVarReturnStatus, 3);
  EXPECT_EQ(PortTest::AllocCount(), allocs);
  EXPECT_EQ(Reports(cap, "../s/listutil"), "0:Data corruption (ListAddElt) - Memory Full\n");
  claimed->count = 0, claimed->capacity = 1;  // the real ones, for the release
  ListQuickDelete(&claimed);
}
