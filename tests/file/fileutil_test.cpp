#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "duduzu/file.h"
#include "file/file_test_util.h"

using File = FileTest;

static std::string Drain(FILE* f) {
  std::string text = StreamText(f);
  return FCLOSE(f), text;
}

TEST_F(File, OpensOfWhatIsMissingAndOfAnAlternateDirectory) {
  EXPECT_EQ(KERB_FOPEN("missing.v", "r"), nullptr);  // silent
  EXPECT_TRUE(ExitsToSession([] { FOPEN("missing.v", "r"); }));
  EXPECT_EQ(MainEVarReturnStatus, 5);
  EXPECT_EQ(Reports(cap), "2:\nCan not Open File : missing.v !\n");
  ASSERT_TRUE(std::filesystem::create_directory("lib"));
  WriteFile("lib/f.v", "in lib");
  PortTest::FailAllAllocs();  // no copy of the directory
  EXPECT_EQ(FileOpenReadAlternate("f.v", "lib/", 1), nullptr);
  PortTest::FailNthAlloc(2);  // no join: the directory alone is not opened
  EXPECT_EQ(FileOpenReadAlternate("f.v", "lib/", 1), nullptr);
  PortTest::ResetAllocFailures();
  EXPECT_EQ(Reports(cap), "4:File not found : f.v\n4:File not found : f.v\n");
  EXPECT_EQ(Drain(FileOpenReadAlternate("f.v", "lib/", 1)), "in lib");
  WriteFile("f.v", "here");
  EXPECT_EQ(Drain(FileOpenReadAlternate("f.v", "lib/", 1)), "here");
  FCLOSE(FileOpenWriteAlternate("w.v", "lib/", 1));
  EXPECT_TRUE(Exists("w.v"));
  // Neither candidate: reported with the name as passed, only when asked.
  EXPECT_EQ(FileOpenReadAlternate("g.v", "lib/", 0), nullptr);
  EXPECT_EQ(FileOpenReadAlternate("g.v", nullptr, 1), nullptr);
  EXPECT_EQ(FileOpenReadAlternate(nullptr, "lib/", 1), nullptr);
  EXPECT_EQ(FileOpenReadAlternate("g.v", "lib/", 1), nullptr);
  EXPECT_EQ(Reports(cap), "4:File not found : g.v\n");
}

TEST_F(File, ExistOpensForReadingOrWritingWithoutWaitingAndRemoveFileRemoves) {
  WriteFile("f", "content");
  ASSERT_EQ(mkfifo("fifo", 0600), 0);  // nothing at its other end: an open would wait
  const std::tuple<const char*, const char*, const char*, int> rows[] = {
      {"unknown mode", "f", "x", 0},         {"no mode", "f", nullptr, 0},
      {"no name", nullptr, "r", 0},          {"missing", "missing", "r", 0},
      {"missing directory", "no/f", "w", 0}, {"readable", "f", "R", 1},
      {"made by w", "new", "w", 1},          {"truncated by W", "f", "W", 1},
      {"fifo to read", "fifo", "r", 1},      {"fifo to write", "fifo", "W", 1},
      {"device", "/dev/null", "r", 1}};
  for (auto [name, file, mode, want] : rows) EXPECT_EQ(FileExist(file, mode), want) << name;
  EXPECT_EQ(ReadFile("f"), "");
  FileRemoveFile("f");
  FileRemoveFile(nullptr);
  FileAddFileNameForCleanOnExit(C("fifo"));
  FileRemoveAllFilesInTmp();
  EXPECT_EQ(Listing(dir.path), "new");
}

TEST_F(File, CopyTakesEveryByteFromTheCurrentPositions) {
  const std::string bytes("\x00\x01line\n\x00\xff\r\nend", 15);  // no trailing newline
  WriteFile("from", bytes);
  WriteFile("to", std::string(100, 'z'));  // longer: truncated first
  EXPECT_EQ(FileCopyFileNameToFileName(C("from"), C("to")), 1);
  EXPECT_EQ(ReadFile("to"), bytes);
  // A pseudo-file's size reads 0: the kernel's view of its end is no guide.
  EXPECT_EQ(FileCopyFileNameToFileName(C("/proc/self/cmdline"), C("to")), 1);
  EXPECT_EQ(ReadFile("to"), ReadFile("/proc/self/cmdline"));
  // One character device is two channels, never one file.
  EXPECT_EQ(FileCopyFileNameToFileName(C("/dev/null"), C("/dev/null")), 1);
  FILE *in = fopen("from", "r"), *out = tmpfile();
  fgetc(in);
  fputs("head:", out);
  FileCopyFileToFile(in, out);
  EXPECT_EQ(fclose(in), 0);  // left open
  EXPECT_EQ(FileCopyFileNameToFile(C("from"), out), 1);
  EXPECT_EQ(OpenFdCount(), fds + 1);  // its source closed again
  char text[] = "mem";
  FILE* mem = fmemopen(text, 3, "r");  // no descriptor to compare: copied as any stream
  FileCopyFileToFile(mem, out);
  fclose(mem);
  EXPECT_EQ(StreamText(out), "head:" + bytes.substr(1) + bytes + "mem");
}

TEST_F(File, CopyNeverOntoItselfNorFromWhatCannotBeReadNorWhereNothingCanBeWritten) {
  WriteFile("file", "keep\n");
  WriteFile("out", "old\n");
  ASSERT_EQ(symlink("file", "link"), 0);
  FILE *appender = fopen("link", "a"), *full = fopen("/dev/full", "w");
  const long open = OpenFdCount();
  const std::tuple<const char*, const char*, const char*> toNames[] = {
      {"to none", "file", nullptr},    {"from none", nullptr, "out"},
      {"from missing", "none", "out"}, {"to no dir", "file", "no/out"},
      {"itself", "file", "file"},      {"as ./", "file", "./file"},
      {"by a link", "file", "link"},   {"from a dir", ".", "out"},
      {"to full", "file", "/dev/full"}};
  for (auto [name, from, to] : toNames)
    EXPECT_EQ(FileCopyFileNameToFileName(C(from), C(to)), 0) << name;
  const std::tuple<const char*, const char*, FILE*> toStreams[] = {
      {"itself appending", "file", appender},
      {"to full", "file", full},
      {"from a dir", ".", full},
      {"from missing", "none", full},
      {"from none", nullptr, full}};
  for (auto [name, from, to] : toStreams) EXPECT_EQ(FileCopyFileNameToFile(C(from), to), 0) << name;
  FILE* in = fopen("file", "r");
  FileCopyFileToFile(in, appender);
  fclose(in);
  EXPECT_EQ(OpenFdCount(), open);
  fclose(appender);
  fclose(full);
  EXPECT_EQ(ReadFile("file"), "keep\n");
  EXPECT_EQ(ReadFile("out"), "old\n");  // refused before it was truncated
  EXPECT_EQ(Reports(cap), "");
}

// Three appenders of one file, each close flushing its own letter, and a
// handle left untracked when the open-file list could not be made.
TEST_F(File, TheCleanUpClosesTrackedHandlesInListOrder) {
  PortTest::FailNthAlloc(1);
  FILE* untracked = KERB_FOPEN("log", "a");
  ASSERT_NE(untracked, nullptr);
  cap.clear();
  FILE *a = FOPEN("log", "a"), *b = FOPEN("log", "a"), *c = KERB_FOPEN("log", "a");
  fputc('A', a), fputc('B', b), fputc('C', c), fputc('U', untracked);
  FCLOSE(a);  // the last handle takes the first place: (c, b)
  FileRemoveAllFilesInTmp();
  EXPECT_EQ(ReadFile("log"), "ACB");
  EXPECT_EQ(FCLOSE(untracked), 0);  // out of the clean-up's reach
  EXPECT_EQ(FCLOSE(stdin), 0);      // a standard stream closes as any other
  EXPECT_EQ(FCLOSE(stderr), 0);
  // A new list after the clean-up, with a handle whose close fails: off the list all the same.
  FILE *d = FOPEN("log", "a"), *e = FOPEN("log", "r");
  close(fileno(e));
  EXPECT_NE(FCLOSE(e), 0);
  // The flag word before (glibc's magic, no writes, a file buffer, linked),
  // then 0 for a stream the close released.
  EXPECT_EQ(Reports(cap), "2:\nCan not Close File [9352/0]!\n");
  fputc('D', d);
  FileRemoveAllFilesInTmp();
  EXPECT_EQ(ReadFile("log"), "ACBUD");
  EXPECT_EQ(OpenFdCount(), fds - 2);  // standard input and error closed
}

// A backslash wins over a slash; the first character is never an extension's dot.
TEST(FileNames, SplittersAndTheirDotRules) {
  using Rows = const std::pair<const char*, const char*>[];  // each: the name, the result
  Rows removed = {{"a.b/c.d.e", "a.b/c"}, {"out.tmp.v", "out"},       {"noext", "noext"},
                  {"d/.x", "d/"},         {"a.b\\c/d.e", "a.b\\c/d"}, {"", ""},
                  {nullptr, "<null>"}};
  for (auto [name, want] : removed) EXPECT_EQ(Owned(FileRemoveExtension(name)), want) << name;
  Rows dirs = {
      {"name", ""}, {"a/b/c.v", "a/b/"}, {"/x", "/"}, {"a\\b/c", "a\\"}, {nullptr, "<null>"}};
  for (auto [name, want] : dirs) EXPECT_EQ(Owned(FileGetDirName(C(name))), want) << name;
  Rows extensions = {{"a.b/c", "<null>"}, {"c:x", "<null>"},  {"d\\x", "<null>"}, {"x.", ""},
                     {".v", "<null>"},    {"a.b.c", "c"},     {"d.e/f.g", "g"},   {"x", "<null>"},
                     {"", "<null>"},      {nullptr, "<null>"}};
  for (auto [name, want] : extensions)
    EXPECT_EQ(Owned(FileGetFileExtension(C(name))), want) << name;
}
