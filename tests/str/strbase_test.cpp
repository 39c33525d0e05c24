/*
 * Checks the basic string services one result at a time. These cover comparisons with null
 * handling, case edits, character searches, path trimming, name composition in its modes, base
 * names and environment references. Stream builds rewound temporary files for the word readers.
 * The last test follows the growing and fixed-size cats and the bounded copy, comparing the
 * reports each one leaves.
 */
#include <cstring>

#include "duduzu/strname.h"
#include "str_test_util.h"

// The text in a buffer once edit(buffer) has run.
template <class Edit>
static std::string Edited(const char* text, Edit edit) {
  char buf[16];
  strcpy(buf, text);
  edit(buf);
  return buf;
}

static std::string Undoubled(const char* path) {
  char* p = C(path);
  StrRemoveDoubleSlash(&p);
  return p;
}

static std::string Compose(const char* name, const char* dir, const char* suffix, const char* ext,
                           int mode) {
  // The name goes in through C, and the composed string comes back as text, or "<null>" when none
  // is made.
  return Owned(StrComposeName(C(name), dir, suffix, ext, mode));
}

TEST(StrBase, Results) {
  char path[] = "a/b/c";
  // A is set to 1 and B is unset, so "$A/$B" expands only its first reference and keeps "$B" as
  // written.
  setenv("A", "1", 1);
  setenv("A$B", "v", 1);
  unsetenv("B");
  // Some traced results: StrInEnumOfStrNC counts positions from 1 and skips a null entry, so "b"
  // matches "B" as third. Mode 2 keeps the source directory and puts the output directory under
  // it, giving "src/out/top_x.v". Mode 3 drops both the source directory and the extension, giving
  // "out/top_x".
  const Fact facts[] = {
      {"robust: null and null", Num(StrCmpRobust(nullptr, nullptr)), "1"},
      {"robust: text before null", Num(StrCmpRobust("x", nullptr)), "1"},
      {"robust: a prefix first", Num(StrCmpRobust("ab", "abc")), "-1"},
      {"no case: null first", Num(StrCmpNoCase(nullptr, "x")), "1"},
      {"no case: null last", Num(StrCmpNoCase("x", nullptr)), "1"},
      {"no case: '_' before letters", Num(StrCmpNoCase("a_b", "aBc") < 0), "1"},
      {"no case, n: equal", Num(StrCmpNoCaseN("ABx", "aby", 2)), "0"},
      {"identical: null second", Num(StrIdentical("a", nullptr)), "0"},
      {"identical: null first", Num(StrIdentical(nullptr, "a")), "0"},
      {"identical: case ignored", Num(StrIdentical("ABC", "abc")), "1"},
      {"case identical: case counts", Num(StrCaseIdentical("ABC", "abc")), "0"},
      {"case identical: both null", Num(StrCaseIdentical(nullptr, nullptr)), "1"},
      {"case identical: one null", Num(StrCaseIdentical("a", nullptr)), "0"},
      {"enum: a null entry passed over", Num(StrInEnumOfStrNC("b", 3, "A", nullptr, "B")), "3"},
      {"enum: no more than the count", Num(StrInEnumOfStrNC("b", 2, "a", "c", "b")), "0"},
      {"enum: no text", Num(StrInEnumOfStrNC(nullptr, 1, "a")), "0"},
      {"upper", Edited("aB1_z", StrUpper), "AB1_Z"},
      {"lower", Edited("aB1_Z", StrLower), "ab1_z"},
      {"to lower", Edited("aB1_Z", ToLowerStr), "ab1_z"},
      {"reverse", Edited("ab1_z", StrReverse), "z_1ba"},
      {"3 characters", Edited("", [](char* b) { StrInitChar(3, 'x', b); }), "xxx"},
      {"-2 characters", Edited("a", [](char* b) { StrInitChar(-2, 'x', b); }), ""},
      {"left cat: a move to the right", Edited("fix", [](char* b) { StrLeftCat(C("pre"), b); }),
       "prefix"},
      {"alphabetic first", Num(StrFirstCharIsAlpha(C("a1")) != 0), "1"},
      {"no first character", Num(StrFirstCharIsAlpha(C(""))), "0"},
      {"the last slash", Text(StrChr(path, '/')), "/c"},
      {"no terminator", Text(StrChr(path, '\0')), "<null>"},
      {"no string to search", Text(StrChr(nullptr, '/')), "<null>"},
      {"a backslash wins over a later slash", Text(StrChrSlash("a\\b/c")), "\\b/c"},
      {"no path", Text(StrChrSlash(nullptr)), "<null>"},
      {"a character removed", Owned(StrRemoveChar(C("a.b.c"), '.')), "abc"},
      {"removed in front", Owned(StrRemoveCharInFront(C("xxaxb"), 'x')), "axb"},
      {"no terminator removed in front", Owned(StrRemoveCharInFront(C("ab"), '\0')), "ab"},
      {"behind a double slash", Undoubled("a/b//c/d"), "c/d"},
      {"a double slash last", Undoubled("a//"), ""},
      {"no double slash: behind the last slash", Undoubled("a/b"), "b"},
      {"digits of 9", Num(StrIntNbOfChar(9)), "1"},
      {"digits of 10", Num(StrIntNbOfChar(10)), "2"},
      {"digits of -1", Num(StrIntNbOfChar(-1)), "-1"},
      {"mode 2 keeps the directory", Compose("src/top.v", "out/", "_x", nullptr, 2),
       "src/out/top_x.v"},
      {"mode 3", Compose("src/top.v", "out/", "_x", nullptr, 3), "out/top_x"},
      {"mode 4 drops the file", Compose("src/top.v", "out/", "_x", "log", 4), "out/src/_x.log"},
      {"no name", Compose(nullptr, "out/", "_x", "log", 1), "out/_x.log"},
      {"negative mode: nothing made", Compose("t.v", "o/", "", "g", -1), "<null>"},
      {"mode 4 without pieces: nothing made", Compose("t.v", nullptr, nullptr, nullptr, 4),
       "<null>"},
      {"the extension's own dot", Compose("top.v", "o/", nullptr, ".log", 0), "o/top.log"},
      {"a dot in a directory is no extension", Compose("a.d/top", "o/", nullptr, nullptr, 2),
       "a.d/o/top"},
      {"base name", Owned(StrComposeBaseName("x\\y.z.w/v")), "y"},
      {"base name of a directory", Owned(StrComposeBaseName("a/")), ""},
      {"base name of no path", Owned(StrComposeBaseName(nullptr)), "<null>"},
      {"a variable and an unknown one", Owned(StrReplaceEnvVariable(C("$A/$B"))), "1/$B"},
      {"backslashes end names", Owned(StrReplaceEnvVariable(C("p\\$A\\q$A"))), "p\\1\\q1"},
      {"no reference", Owned(StrReplaceEnvVariable(C("abc"))), "<null>"},
      {"no text", Owned(StrReplaceEnvVariable(nullptr)), "<null>"}};
  for (auto& f : facts) EXPECT_EQ(f.got, f.want) << f.name;
  // ToLowerStr hands back the buffer it was given, and null for null. StrUpper and StrLower are
  // called with null so that path runs too.
  EXPECT_EQ(ToLowerStr(path), path);
  EXPECT_EQ(ToLowerStr(nullptr), nullptr);
  StrUpper(nullptr);
  StrLower(nullptr);
}

// Writes text into an anonymous temporary file and rewinds it for reading; the caller closes it.
static FILE* Stream(const char* text) {
  FILE* f = tmpfile();
  fputs(text, f);
  rewind(f);
  return f;
}

TEST(StrBase, ReadWords) {
  char w[16];
  // The reads run in order on one stream. A leading blank stops the first read with an empty word,
  // and room 6 keeps "abcd" and passes over the rest up to the tab. The last read stops with 0 at
  // the end of the stream, holding "x".
  FILE* f = Stream(" abcdefgh\tx");
  const struct {
    const char* name;
    int room, stop;
    const char* word;
  } reads[] = {{"leading white space: an empty word", 10, ' ', ""},
               {"room - 2 characters of a longer word, its rest passed over", 6, '\t', "abcd"},
               {"end of the stream: the word read so far", 6, 0, "x"}};
  for (auto& r : reads) {
    EXPECT_EQ(StrReadName(w, r.room, f), r.stop) << r.name;
    EXPECT_STREQ(w, r.word) << r.name;
  }
  fclose(f);
  // On a second stream, StrRead passes the leading blanks and stops after "word", leaving the line
  // end for StrReadName to return.
  f = Stream("  word\nnext rest");
  StrRead(w, f);
  EXPECT_STREQ(w, "word");
  EXPECT_EQ(StrReadName(w, 1, f), '\n');  // no room at all: an empty word
  EXPECT_STREQ(w, "");
  for (const char* want : {"next", "rest", ""}) {  // "" at the end of the stream
    StrRead(w, f);
    EXPECT_STREQ(w, want);
  }
  fclose(f);
}

TEST(StrBase, SafeCatsAndCopies) {
  PortTest::Capture cap;
  // p grows through StrSafeCatPX. An empty add on a null p already allocates, and a cat of p onto
  // itself doubles "ab" to "abab". Only the null add is reported.
  char* p = nullptr;
  StrSafeCatPX(&p, "");
  ASSERT_NE(p, nullptr);  // a new empty string, not NULL
  StrSafeCatPX(&p, "ab");
  StrSafeCatPX(&p, p);
  StrSafeCatPX(&p, nullptr);
  EXPECT_EQ(Owned(p), "abab");
  EXPECT_EQ(Reports(cap), "0:Data corruption (StrSafeCatPX) - Null string\n");
  const struct {
    const char *name, *to, *add;
    const char *want, *reports;
  } cats[] = {{"fits", "abcd", "efgh", "abcdefgh", ""},
              {"exactly fills: warned", "abcd", "efghi", "abcdefghi",
               "1:Name truncation in StrSafeCatTX : abcd\n"},
              {"already full: warned, nothing added", "abcdefghi", "j", "abcdefghi",
               "1:Name truncation in StrSafeCatTX : abcdefghi\n"},
              {"nothing to add", "abc", nullptr, "abc", ""}};
  // Each cat gets a fresh 10-byte buffer and size 10, so nine characters fill it. The truncation
  // report carries the buffer's text before the cat.
  for (auto& c : cats) {
    char buf[10];
    strcpy(buf, c.to);
    StrSafeCatTX(buf, c.add, 10);
    EXPECT_STREQ(buf, c.want) << c.name;
    EXPECT_EQ(Reports(cap), c.reports) << c.name;
  }
  StrSafeCatTX(nullptr, "x", 4);
  EXPECT_EQ(Reports(cap), "0:Data corruption (StrSafeCatTX) - Null string\n");
  // buf is shared by the copy rows in order. Refused copies leave "keep", then the null source
  // empties it, and the later rows leave it empty.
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
  // The return is 0 when the copy is refused for lack of room or of a destination, and 1
  // otherwise, including when both pointers are null.
  for (auto& c : copies) {
    EXPECT_EQ(StrSafeCopyTX(c.to, c.from, c.size, 1), c.result) << c.name;
    EXPECT_STREQ(buf, c.want) << c.name;
    EXPECT_EQ(Reports(cap), c.reports) << c.name;
  }
}
