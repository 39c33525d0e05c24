#include <cstring>

#include "duduzu/strname.h"
#include "str_test_util.h"

TEST(StrBase, Compare) {
  const struct {
    const char* name;
    int (*fn)(const char*, const char*);
    const char *a, *b;
    int want;
  } rows[] = {{"robust: null and null", StrCmpRobust, nullptr, nullptr, 1},
              {"robust: text before null", StrCmpRobust, "x", nullptr, 1},
              {"robust: a prefix first", StrCmpRobust, "ab", "abc", -1},
              {"robust: bytes unsigned", StrCmpRobust, "\xe9", "a", 1},
              {"no case: null first", StrCmpNoCase, nullptr, "x", 1},
              {"no case: null last", StrCmpNoCase, "x", nullptr, 1},
              {"no case: both null", StrCmpNoCase, nullptr, nullptr, 0},
              {"identical: null second", StrIdentical, "a", nullptr, 0},
              {"identical: null first", StrIdentical, nullptr, "a", 0},
              {"identical: case ignored", StrIdentical, "ABC", "abc", 1},
              {"case identical: case counts", StrCaseIdentical, "ABC", "abc", 0},
              {"case identical: both null", StrCaseIdentical, nullptr, nullptr, 1},
              {"case identical: one null", StrCaseIdentical, "a", nullptr, 0}};
  for (auto& r : rows) EXPECT_EQ(r.fn(r.a, r.b), r.want) << r.name;
  EXPECT_LT(StrCmpNoCase("a_b", "aBc"), 0);  // lower-case forms: '_' sorts before letters
  EXPECT_EQ(StrCmpNoCaseN("ABx", "aby", 2), 0);
  EXPECT_LT(StrCmpNoCaseN("ABx", "aby", 3), 0);
  EXPECT_EQ(StrInEnumOfStrNC("b", 3, "A", nullptr, "B"), 3);  // a null entry passed over
  EXPECT_EQ(StrInEnumOfStrNC("b", 2, "a", "c", "b"), 0);      // no more than the count
  EXPECT_EQ(StrInEnumOfStrNC(nullptr, 1, "a"), 0);
}

TEST(StrBase, EditSearchAndCount) {
  char s[] = "aB1_z";
  StrUpper(s);
  EXPECT_STREQ(s, "AB1_Z");
  s[0] = 'a';
  StrLower(s);
  EXPECT_STREQ(s, "ab1_z");
  StrUpper(nullptr);
  StrLower(nullptr);
  EXPECT_EQ(ToLowerStr(s), s);
  EXPECT_EQ(ToLowerStr(nullptr), nullptr);
  StrReverse(s);
  EXPECT_STREQ(s, "z_1ba");
  char buf[16];
  StrInitChar(3, 'x', buf);
  EXPECT_STREQ(buf, "xxx");
  StrInitChar(-2, 'x', buf);
  EXPECT_STREQ(buf, "");
  EXPECT_NE(StrFirstCharIsAlpha(C("a1")), 0);
  EXPECT_EQ(StrFirstCharIsAlpha(C("")), 0);
  strcpy(buf, "fix");
  StrLeftCat(C("pre"), buf);  // an overlapping move to the right
  EXPECT_STREQ(buf, "prefix");
  char path[] = "a/b/c";
  EXPECT_EQ(StrChr(path, '/'), path + 3);  // the last one
  EXPECT_EQ(StrChr(path, '\0'), nullptr);
  EXPECT_EQ(StrChr(nullptr, '/'), nullptr);
  EXPECT_STREQ(StrChrSlash("a\\b/c"), "\\b/c");  // a backslash wins over a later slash
  EXPECT_EQ(StrChrSlash(nullptr), nullptr);
  EXPECT_EQ(Owned(StrRemoveChar(C("a.b.c"), '.')), "abc");
  EXPECT_EQ(Owned(StrRemoveCharInFront(C("xxaxb"), 'x')), "axb");
  EXPECT_EQ(Owned(StrRemoveCharInFront(C("ab"), '\0')), "ab");
  for (auto [in, want] : {std::pair{"a/b//c/d", "c/d"}, {"//abc", "abc"}, {"a//", ""}}) {
    char* p = C(in);
    StrRemoveDoubleSlash(&p);
    EXPECT_STREQ(p, want) << in;
  }
  for (auto [n, digits] : {std::pair{9, 1}, {10, 2}, {2147483647, 10}, {-1, -1}})
    EXPECT_EQ(StrIntNbOfChar(n), digits) << n;
}

static FILE* Stream(const char* text) {
  FILE* f = tmpfile();
  fputs(text, f);
  rewind(f);
  return f;
}

TEST(StrBase, ReadWords) {
  char w[16];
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
  for (auto& c : cats) {
    char buf[10];
    strcpy(buf, c.to);
    StrSafeCatTX(buf, c.add, 10);
    EXPECT_STREQ(buf, c.want) << c.name;
    EXPECT_EQ(Reports(cap), c.reports) << c.name;
  }
  StrSafeCatTX(nullptr, "x", 4);
  EXPECT_EQ(Reports(cap), "0:Data corruption (StrSafeCatTX) - Null string\n");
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

static std::string Compose(const char* name, const char* dir, const char* suffix, const char* ext,
                           int mode) {
  return Owned(StrComposeName(C(name), dir, suffix, ext, mode));
}

TEST(StrName, ComposeBaseNameAndEnvironment) {
  const char* withExt[] = {"out/top_x.log", "out/top_x.log", "src/out/top_x.log", "out/top_x.log",
                           "out/src/_x.log"};
  const char* noExt[] = {"out/top_x", "out/top_x.v", "src/out/top_x.v", "out/top_x", "out/src/_x"};
  for (int mode = 0; mode <= 4; ++mode) {
    EXPECT_EQ(Compose("src/top.v", "out/", "_x", "log", mode), withExt[mode]) << mode;
    EXPECT_EQ(Compose("src/top.v", "out/", "_x", nullptr, mode), noExt[mode]) << mode;
    EXPECT_EQ(Compose(nullptr, "out/", "_x", "log", mode), "out/_x.log") << mode;
  }
  const struct {
    const char *row, *name, *dir, *suffix, *ext;
    int mode;
    const char* want;
  } rows[] = {
      {"mode above 4: nothing made", "t.v", "o/", "", "g", 5, "<null>"},
      {"negative mode: nothing made", "t.v", "o/", "", "g", -1, "<null>"},
      {"mode 4 without pieces: nothing made", "t.v", nullptr, nullptr, nullptr, 4, "<null>"},
      {"the extension's own dot", "top.v", "o/", nullptr, ".log", 0, "o/top.log"},
      {"an empty extension is a piece", "top.v", "o/", nullptr, "", 0, "o/top."},
      {"all empty", nullptr, "", nullptr, nullptr, 0, ""},
      {"a dot in a directory is no extension", "a.d/top", "o/", nullptr, nullptr, 2, "a.d/o/top"}};
  for (auto& r : rows) EXPECT_EQ(Compose(r.name, r.dir, r.suffix, r.ext, r.mode), r.want) << r.row;
  EXPECT_EQ(Owned(StrComposeBaseName("x\\y.z.w/v")), "y");
  EXPECT_EQ(Owned(StrComposeBaseName("a/")), "");
  EXPECT_EQ(Owned(StrComposeBaseName(nullptr)), "<null>");
  setenv("A", "1", 1);
  setenv("A$B", "v", 1);
  unsetenv("B");
  auto expand = [](const char* s) { return Owned(StrReplaceEnvVariable(C(s))); };
  for (auto [in, want] : {std::pair{"$A/$B", "1/$B"},
                          {"$A$B/x", "v/x"},  // "A$B" is one name
                          {"p\\$A\\q$A", "p\\1\\q1"},
                          {"$B/x", "<null>"},
                          {"abc", "<null>"},
                          {static_cast<const char*>(nullptr), "<null>"}})
    EXPECT_EQ(expand(in), want) << (in ? in : "null");
}
