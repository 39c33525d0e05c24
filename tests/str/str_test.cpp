// The string services: comparisons, edits, reads, safe copies, names, lists
// of strings and radix conversions.
#include <cstring>
#include <string>
#include <vector>

#include "support/all.h"

using Strings = std::vector<std::string>;

inline std::string Reports(PortTest::Capture& cap) { return Reports(cap, "../s/strutil"); }

// The strings of a list, which is then released with them; {"<null>"} for no list.
inline Strings Items(DomList* list) {
  // A null list stands as the single item "<null>", so tables can expect no list.
  if (!list) return {"<null>"};
  // The elements are read as count C strings and copied out before ListDelete releases the list
  // and each string with ListElemFree.
  char** e = reinterpret_cast<char**>(list->elements);
  Strings r(e, e + list->count);
  ListDelete(&list, ListElemFree);
  return r;
}

// A named result, as text, and the text it should be.
struct Fact {
  // name labels a failing check. got and want are compared as text, so numbers go through Num and
  // pointers through Text.
  const char* name;
  std::string got, want;
};

inline std::string Num(long n) { return std::to_string(n); }
inline std::string Text(const char* s) { return s ? s : "<null>"; }  // not released

// The text in a buffer once edit(buffer) has run.
template <class Edit>
static std::string Edited(const char* text, Edit edit) {
  // The buffer is 16 bytes, so each text and its edited result must fit in 15 characters plus the
  // terminator.
  char buf[16];
  strcpy(buf, text);
  edit(buf);
  return buf;
}

static std::string Undoubled(const char* path) {
  // StrRemoveDoubleSlash moves p within the copy, and the result starts where it leaves p, for
  // example "c/d" for "a/b//c/d".
  char* p = C(path);
  StrRemoveDoubleSlash(&p);
  return p;
}

// StrListNicePrint of the comma-separated items, ", " between, "  " before each line.
static std::string Nice(const char* items, int width) {
  // Items are split on commas. A null items gives a null list, and then the indent alone comes
  // back.
  DomList* list = items ? StrStringToList(items, ',', nullptr) : nullptr;
  // With width 15, "  alpha, beta, " reaches exactly 15 characters, so gamma starts a new line
  // with the same indent.
  std::string r = Owned(StrListNicePrint(list, ", ", "  ", width));
  ListDelete(&list, ListElemFree);
  return r;
}

// Runs a converter (with n for the bit groupers) into a buffer of room characters.
template <class... N>
static std::string Conv(void (*fn)(const char*, char*, N...), const std::string& in, size_t room,
                        N... n) {
  // The buffer holds room characters and a terminator. It is prefilled with '#' so any character
  // the converter leaves unwritten before its terminator shows.
  std::string out(room + 1, '#');
  fn(in.c_str(), out.data(), n...);
  return out.c_str();
}

TEST(Str, Results) {
  // path and bits are writable arrays for the searches and bit checks in the table.
  char path[] = "a/b/c", bits[] = "0110";
  const char* hexBits = "0000000100100011010001010110011110001001101010111100110111101111";
  // Some traced results: StrChr on "a/b/c" gives "/c", the last slash, and null when asked for the
  // terminator. StrIntNbOfChar gives -1 for a negative number. Mode 4 of StrComposeName drops the
  // file name, so "s/t.v" with "o/", "_x" and "g" gives "o/s/_x.g".
  const Fact facts[] = {
      {"robust: text before null", Num(StrCmpRobust("x", nullptr)), "1"},
      {"robust: a prefix first", Num(StrCmpRobust("ab", "abc")), "-1"},
      {"no case: null last", Num(StrCmpNoCase("x", nullptr)), "1"},
      {"no case: '_' before letters", Num(StrCmpNoCase("a_b", "aBc") < 0), "1"},
      {"no case, n: equal", Num(StrCmpNoCaseN("ABx", "aby", 2)), "0"},
      {"case identical: case counts", Num(StrCaseIdentical("ABC", "abc")), "0"},
      {"case identical: one null", Num(StrCaseIdentical("a", nullptr)), "0"},
      {"upper", Edited("aB1_z", StrUpper), "AB1_Z"},
      {"lower", Edited("aB1_Z", StrLower), "ab1_z"},
      {"to lower", Edited("aB1_Z", ToLowerStr), "ab1_z"},
      {"reverse", Edited("ab1_z", StrReverse), "z_1ba"},
      {"3 characters", Edited("", [](char* b) { StrInitChar(3, 'x', b); }), "xxx"},
      {"-2 characters", Edited("a", [](char* b) { StrInitChar(-2, 'x', b); }), ""},
      {"left cat", Edited("fix", [](char* b) { StrLeftCat(C("pre"), b); }), "prefix"},
      {"alphabetic first", Num(StrFirstCharIsAlpha(C("a1")) != 0), "1"},
      {"the last slash", Text(StrChr(path, '/')), "/c"},
      {"no terminator", Text(StrChr(path, '\0')), "<null>"},
      {"removed in front", Owned(StrRemoveCharInFront(C("xxaxb"), 'x')), "axb"},
      {"no terminator removed in front", Owned(StrRemoveCharInFront(C("ab"), '\0')), "ab"},
      {"behind a double slash", Undoubled("a/b//c/d"), "c/d"},
      {"no double slash: behind the last slash", Undoubled("a/b"), "b"},
      {"digits of 10", Num(StrIntNbOfChar(10)), "2"},
      {"digits of -1", Num(StrIntNbOfChar(-1)), "-1"},
      {"mode 4 drops the file", Owned(StrComposeName(C("s/t.v"), "o/", "_x", "g", 4)), "o/s/_x.g"},
      {"no name", Owned(StrComposeName(nullptr, "o/", "_x", "g", 1)), "o/_x.g"},
      {"negative mode: nothing made", Owned(StrComposeName(C("t.v"), "o/", "", "g", -1)), "<null>"},
      {"the extension's own dot", Owned(StrComposeName(C("t.v"), "o/", nullptr, ".g", 0)), "o/t.g"},
      {"no text", Owned(StrReplaceEnvVariable(nullptr)), "<null>"},
      {"an int index, no base", Owned(StrAppendIndexToStr(nullptr, 7)), "7"},
      {"a long index", Owned(StrAppendIndexToStr("w", 4294967296L)), "w4294967296"},
      {"nice: up to the width", Nice("alpha,beta,gamma", 15), "  alpha, beta, \n  gamma"},
      {"nice: too long for any line", Nice("abcdefgh,x", 5), "  abcdefgh, \n  x"},
      {"nice: exactly the width, a break first", Nice("abcde,x", 5), "  \n  abcde, \n  x"},
      {"nice: no list, the indent alone", Nice(nullptr, 10), "  "},
      {"no decimal digits", Conv(StrDecimalToBin, "", 4), ""},
      {"a decimal padded to its length", Conv(StrDecimalToBin, "0001", 4), "0001"},
      {"octal digits", Conv(StrOctalToBin, "01234567", 24), "000001010011100101110111"},
      {"hexadecimal digits", Conv(StrHexaToBin, "0123456789abcdef", 64), hexBits},
      {"hexadecimal capitals", Conv(StrHexaToBin, "0123456789ABCDEF", 64), hexBits},
      {"10^19: one limb", Conv(StrDecimalToBin, "10000000000000000000", 80),
       "1000101011000111001000110000010010001001111010000000000000000000"},
      {"2^64: two limbs", Conv(StrDecimalToBin, "18446744073709551616", 80),
       "1" + std::string(64, '0')},
      {"octal, a short first group", Conv(StrBinToOctal, "1010011", 7, 7), "123"},
      {"octal, a wrong n", Conv(StrBinToOctal, "1", 2, 3), "1"},
      {"hexadecimal, a short first group", Conv(StrBinToHexa, "110101011", 9, 9), "1AB"},
      {"hexadecimal, full groups", Conv(StrBinToHexa, "10101011", 8, 8), "AB"},
      {"hexadecimal, n 0: the length", Conv(StrBinToHexa, "11111", 5, 0), "1F"},
      {"sized binary", Num(StrIsBinary("4'b1010")), "1"},
      {"hexadecimal base as binary", Num(StrIsBinary("4'h1")), "0"},
      {"sized hexadecimal, both cases", Num(StrIsHexa("8'hfF")), "1"},
      {"all ones from 1 to 3", Num(StrIsAllOne(bits, 1, 3)), "1"},
      {"not all ones from 0", Num(StrIsAllOne(bits, 0, 3)), "0"},
      {"no ones to check", Num(StrIsAllOne(nullptr, 2, 2)), "0"},
      {"no text: not zero", Num(StrIsAllZero(nullptr)), "0"},
      {"nine zeros", Num(StrIsAllZero(C("000000000"))), "1"},
      {"a one in the first eight", Num(StrIsAllZero(C("000000010"))), "0"},
      {"a binary digit", Num(CharIsBinary('1')), "1"},
      {"not an octal digit", Num(CharIsOctal('8')), "0"}};
  // Each fact is compared as text, and a failure prints its name.
  for (auto& f : facts) EXPECT_EQ(f.got, f.want) << f.name;
}

// StrReadName with room for a word (room - 1 characters with the terminator),
// or StrRead for room 0, in turn on one stream.
TEST(StrBase, ReadWords) {
  char w[16];
  // The stream holds a leading blank, an eight-letter word ended by a tab, then "x" and "rest"
  // with no line end. The rows below read them in this order.
  FILE* f = tmpfile();
  fputs(" abcdefgh\tx rest", f);
  rewind(f);
  const struct {
    const char* name;
    int room, stop;
    const char* word;
  } reads[] = {{"leading white space: an empty word", 10, ' ', ""},
               {"room - 2 characters of a longer word, its rest passed over", 6, '\t', "abcd"},
               {"a word", 0, 0, "x"},
               {"no room at all: an empty word", 1, ' ', ""},
               {"end of the stream: the word read so far", 6, 0, "rest"},
               {"end of the stream: an empty word", 0, 0, ""}};
  // Rows run in order on the one stream, so each starts where the previous read stopped. After
  // room 6 gives "abcd", the rest of "abcdefgh" is gone and the tab is the returned stop
  // character. A room of 0 means StrRead, whose return is not checked.
  for (auto& r : reads) {
    if (r.room)
      EXPECT_EQ(StrReadName(w, r.room, f), r.stop) << r.name;
    else
      StrRead(w, f);
    EXPECT_STREQ(w, r.word) << r.name;
  }
  fclose(f);
}

// Refusals come first: a null add, a null buffer, negative indices and reversed or negative
// ranges. Each leaves its result null and adds a level 0 report, and the later expectation lists
// these reports in call order.
TEST(Str, CatsCopiesAndRefusals) {
  PortTest::Capture cap;
  char* p = nullptr;
  StrSafeCatPX(&p, nullptr);
  StrSafeCatTX(nullptr, "x", 4);
  // -2 is refused, so p is still null. Index 0 then starts a new string and 45 is appended, giving
  // "045".
  StrCatIndexToStrPX(&p, -2);
  EXPECT_EQ(p, nullptr);
  StrCatIndexToStrPX(&p, 0);
  StrCatIndexToStrPX(&p, 45L);
  EXPECT_EQ(Owned(p), "045");
  EXPECT_EQ(StrAppendIndexToStr("b", -1L), nullptr);
  EXPECT_EQ(StrCreateListIndexedStr("a", 3, 1), nullptr);
  EXPECT_EQ(StrCreateListHDLIndexStr("a", -1, 0), nullptr);
  // out keeps the largest accepted value when the two later strings are refused.
  unsigned out = 7;
  EXPECT_EQ(StrToUInt(&out, C("4294967295")), 1);
  for (const char* s : {"4294967296", "-1"}) EXPECT_EQ(StrToUInt(&out, C(s)), 0) << s;
  EXPECT_EQ(out, 4294967295u);
  // The cats use a size of 10 inside Edited's 16-byte buffer, so nine characters and a terminator
  // fill it. Both the exact fill and a cat onto a full buffer report a truncation carrying the
  // buffer's text before the cat.
  const Fact cats[] = {
      {"cat: fills", Edited("abcd", [](char* b) { StrSafeCatTX(b, "efghi", 10); }), "abcdefghi"},
      {"cat: full", Edited("abcdefghi", [](char* b) { StrSafeCatTX(b, "j", 10); }), "abcdefghi"},
      {"cat: nothing", Edited("abc", [](char* b) { StrSafeCatTX(b, nullptr, 10); }), "abc"}};
  for (auto& c : cats) EXPECT_EQ(c.got, c.want) << c.name;
  EXPECT_EQ(Reports(cap),
            "0:Data corruption (StrSafeCatPX) - Null string\n"
            "0:Data corruption (StrSafeCatTX) - Null string\n"
            "0:Data corruption (StrCatIndexToStrPX) - Negative index\n"
            "0:Data corruption (StrAppendIndexToStr) - Negative index\n"
            "0:Data corruption (StrCreateListIndexedStr) - Incorrect indices\n"
            "0:Data corruption (StrCreateListHDLIndexStr) - Incorrect indices\n"
            "4:Overflow unsigned integer : 4294967296\n4:Not an unsigned integer : -1\n"
            "1:Name truncation in StrSafeCatTX : abcd\n"
            "1:Name truncation in StrSafeCatTX : abcdefghi\n");
  // buf is shared by all copy rows and checked after each. A refused row therefore shows what the
  // previous row left: "keep" at first, and "" once the null source has emptied it.
  char buf[8] = "keep";
  const char* overflow = "0:Data corruption (StrSafeCopyTX) - String overflow\n";
  const struct {
    const char* name;
    char* to;
    const char* from;
    int size, result;
    const char *want, *reports;
  } copies[] = {{"no room for the terminator: untouched", buf, "abcd", 4, 0, "keep", overflow},
                {"size 0: not even a terminator", buf, "", 0, 0, "keep", overflow},
                {"fits", buf, "abc", 4, 1, "abc", ""},
                {"no source: emptied", buf, nullptr, 8, 1, "", ""},
                {"no destination", nullptr, "a", 4, 0, "",
                 "0:Data corruption (StrSafeCopyTX) - Null string\n"},
                {"neither", nullptr, nullptr, 8, 1, "", ""}};
  for (auto& c : copies) {
    EXPECT_EQ(StrSafeCopyTX(c.to, c.from, c.size, 1), c.result) << c.name;
    EXPECT_STREQ(buf, c.want) << c.name;
    EXPECT_EQ(Reports(cap), c.reports) << c.name;
  }
}

// A "x" in the skip argument drops both "x" and "X", while the empty field between the commas is
// kept. For words, the fifth row shows a token quoted at both ends closes a group early, and the
// open group's text comes out last.
TEST(StrList, FieldsTokensQuotedWordsFindAndInsert) {
  const struct {
    const char* name;
    DomList* got;
    Strings want;
  } rows[] = {
      {"fields: a skip in either case", StrStringToList("a,x,X,,b", ',', "x"), {"a", "", "b"}},
      {"tokens: no text", StrToTokenList(nullptr, " "), {"<null>"}},
      {"words: a group left open is dropped", StrToWordList("a \"b c", " "), {"a"}},
      {"words: a group of three tokens", StrToWordList("\"a  b c\" d", " "), {"\"a b c\"", "d"}},
      {"words: a word quoted at both ends closes the group; the group's text waits for a "
       "closing token",
       StrToWordList("\"a \"b\" c d\"", " "),
       {"\"b\"", "c", "\"a d\""}},
      {"words: a closing quote alone makes a word", StrToWordList("x b\"", " "), {"x", "b\""}}};
  for (auto& r : rows) EXPECT_EQ(Items(r.got), r.want) << r.name;
  // StrInsertInList adds a repeated "x" as the third item. StrStringInList returns the 1-based
  // position of the last match, matches case, and gives 0 for no list.
  DomList* list = ListCreate();
  for (const char* s : {"x", "y"}) StrInsertInList(list, C(s));
  EXPECT_EQ(StrInsertInList(list, C("x")), 3);
  EXPECT_EQ(StrStringInList(list, C("x")), 3);  // the last one
  EXPECT_EQ(StrStringInList(list, C("y")), 2);
  EXPECT_EQ(StrStringInList(list, C("X")), 0);
  EXPECT_EQ(StrStringInList(nullptr, C("a")), 0);
  ListDelete(&list, ListElemFree);
}
