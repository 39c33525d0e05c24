// Tracked opens, existence, copies, name splitting, redirection and temporary
// names, each test in a fresh working directory with its reports captured.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "support/all.h"

namespace {

std::string Reports(PortTest::Capture& cap) { return ::Reports(cap, "../s/fileutil"); }

// What f returns when it runs with exactly `spare` more descriptors to open.
template <class F>
auto WithSpareDescriptors(int spare, F f) {
  rlimit old;
  getrlimit(RLIMIT_NOFILE, &old);
  int lowest = open("/dev/null", O_RDONLY);  // the next descriptor handed out
  close(lowest);
  rlimit low = {static_cast<rlim_t>(lowest + spare), old.rlim_max};
  setrlimit(RLIMIT_NOFILE, &low);
  auto result = f();
  setrlimit(RLIMIT_NOFILE, &old);
  return result;
}

struct File : testing::Test {
  void SetUp() override { ASSERT_EQ(chdir(dir.path.c_str()), 0); }
  TempDir dir;
  PortTest::Capture cap;
  const long fds = OpenFdCount();
};

// FileRemoveExtension with the other splitters' signature.
char* RemoveExtension(char* name) { return FileRemoveExtension(name); }

}  // namespace

// Opens here, then in the alternate directory, reporting only when asked
// (nowhere, with a report, and a join lost for want of memory are the sweep's).
// Existence opens for reading or writing without waiting. A failed close is
// reported with the flag word before (glibc's magic, no writes, a file buffer,
// linked), then 0 for a stream the close released; the handle is off the list
// all the same. Names are split by their last dot and separator. Standard
// streams close as any other.
TEST_F(File, OpensExistenceAFailedCloseAndNameSplitting) {
  WriteFile("h.v", "here");
  const std::tuple<const char*, const char*, const char*, int, const char*> rows[] = {
      {"here first", "h.v", "/", 1, "here"},
      {"nowhere, silent", "g.v", "/", 0, "<null>"},
      {"no directory", "g.v", nullptr, 1, "<null>"},
      {"no name", nullptr, "/", 1, "<null>"}};
  for (auto [name, file, altDir, report, text] : rows) {
    FILE* f = FileOpenReadAlternate(file, altDir, report);
    EXPECT_EQ(f ? StreamText(f) : "<null>", text) << name;
  }
  EXPECT_EQ(Reports(cap), "");
  fclose(FileOpenWriteAlternate("w.v", "/", 1));
  EXPECT_TRUE(std::filesystem::exists("w.v"));
  WriteFile("f", "content");
  ASSERT_EQ(mkfifo("fifo", 0600), 0);  // nothing at its other end: an open would wait
  const std::tuple<const char*, const char*, const char*, int> exist[] = {
      {"unknown mode", "f", "x", 0},    {"no mode", "f", nullptr, 0},
      {"readable", "f", "R", 1},        {"truncated by W", "f", "W", 1},
      {"fifo to read", "fifo", "r", 1}, {"fifo to write", "fifo", "W", 1}};
  for (auto [name, file, mode, want] : exist) EXPECT_EQ(FileExist(file, mode), want) << name;
  EXPECT_EQ(ReadFile("f"), "");
  FILE* e = FOPEN("/dev/null", "r");
  close(fileno(e));
  EXPECT_NE(FCLOSE(e), 0);
  FileRemoveAllFilesInTmp();
  EXPECT_EQ(Reports(cap), "2:\nCan not Close File [9352/0]!\n");
  // The first character is never an extension's dot.
  const std::tuple<char* (*)(char*), const char*, const char*> splits[] = {
      {RemoveExtension, "a.b/c.d.e", "a.b/c"},   {RemoveExtension, "noext", "noext"},
      {RemoveExtension, nullptr, "<null>"},      {FileGetDirName, "name", ""},
      {FileGetDirName, "a/b/c.v", "a/b/"},       {FileGetDirName, nullptr, "<null>"},
      {FileGetFileExtension, "a.b/c", "<null>"}, {FileGetFileExtension, "c:x", "<null>"},
      {FileGetFileExtension, "d\\x", "<null>"},  {FileGetFileExtension, ".v", "<null>"},
      {FileGetFileExtension, "a.b.c", "c"},      {FileGetFileExtension, nullptr, "<null>"}};
  for (auto [split, name, want] : splits) EXPECT_EQ(Owned(split(C(name))), want) << name;
  for (FILE* standard : {stdin, stderr}) EXPECT_EQ(FCLOSE(standard), 0);  // as any other
}

TEST_F(File, CopiesTakeEveryByteFromTheCurrentPositionsNeverOntoTheSourceItself) {
  const std::string bytes("\x00\x01line\n\x00\xff\r\nend", 15);  // no trailing newline
  WriteFile("from", bytes), WriteFile("to", std::string(100, 'z')), WriteFile("old", "old");
  FILE *full = fopen("/dev/full", "w"), *out = tmpfile();
  // Each row: the source, the destination's name or else its stream, the result.
  const std::tuple<const char*, const char*, FILE*, int> rows[] = {
      {"from", nullptr, nullptr, 0},
      {nullptr, "x", nullptr, 0},
      {"from", "./from", nullptr, 0},  // itself
      {".", "old", nullptr, 0},
      {"from", "/dev/full", nullptr, 0},
      {"/dev/null", "/dev/null", nullptr, 1},  // two channels of a device
      {"from", "to", nullptr, 1},
      {"from", nullptr, full, 0},
      {".", nullptr, out, 0},
      {nullptr, nullptr, out, 0},
      {"from", nullptr, out, 1}};
  for (auto [from, name, to, want] : rows) {
    int r = to ? FileCopyFileNameToFile(C(from), to) : FileCopyFileNameToFileName(C(from), C(name));
    EXPECT_EQ(r, want) << from << " " << (name ? name : "a stream");
  }
  EXPECT_EQ(OpenFdCount(), fds + 2);  // every source closed again
  FILE *in = fopen("from", "r"), *appender = fopen("from", "a");
  FileCopyFileToFile(in, appender);  // refused: nothing written
  fgetc(in);
  FileCopyFileToFile(in, out);
  EXPECT_EQ(fclose(in), 0);  // left open
  char text[] = "mem";
  FILE* mem = fmemopen(text, 3, "r");  // no descriptor to compare: copied as any stream
  FileCopyFileToFile(mem, out);
  EXPECT_EQ(ReadFile("from"), bytes);
  EXPECT_EQ(ReadFile("to"), bytes);
  EXPECT_EQ(ReadFile("old"), "old");  // refused before it was truncated
  EXPECT_EQ(StreamText(out), bytes + bytes.substr(1) + "mem");
  EXPECT_EQ(Reports(cap), "");
}

// Each row: the log and integration style, then the reports and the types on.
TEST_F(File, SetQelMsgManAttachesTheConsoleAndTheLogWithIntegrationStyleThenRedirectionsNest) {
  const std::string ignored = "1:No log file : `-intstyle\" ignored.\n";
  const std::tuple<const char*, bool, std::string, std::string> rows[] = {
      {"run.log", true, "", "c04568 f012345678"},
      {nullptr, true, ignored, "c012345678"},
      {nullptr, false, "", "c012345678"},
      {"no/run.log", true, "4:unable to open log file 'no/run.log'\n" + ignored, "c012345678"}};
  for (const auto& [log, intStyle, reports, types] : rows) {
    SetQelMsgMan(C(log), intStyle, true);
    EXPECT_EQ(Reports(cap), reports) << log;
    EXPECT_EQ(TypesOn(), types) << log;
    UnsetQelMsgMan();
  }
  // A redirection that fails for want of a descriptor for the main output
  // changes nothing; the console waits for the outer restore.
  FILE* tool = MainEVarOutFile = tmpfile();
  SetQelMsgMan(C("setup.log"), true, false);  // integration style: the console filtered
  FileRedirectMainOutFile(C("a.log"));
  // Before the limit: a sanitizer's first check of the call needs descriptors.
  TestUnit()->issueStatus("a1\n");
  EXPECT_TRUE(WithSpareDescriptors(
      1, [] { return ExitsToSession([] { FileRedirectMainOutFile(C("b.log")); }); }));
  EXPECT_EQ(MainEVarReturnStatus, 5);
  FileRestoreOldMainOutFile();
  EXPECT_EQ(TypesOn(), "c04568 f012345678");  // filtered again
  FileRestoreOldMainOutFile();  // nothing left to restore: the tool's stream stays open
  EXPECT_EQ(MainEVarOutFile, tool);
  UnsetQelMsgMan();
  EXPECT_EQ(ReadFile("a.log"), "a1\n\nCan not Open File : b.log !\n");
}

// Another session on the same clock holds 000 (its entry made, not its file
// yet) and 001's file is there: this session takes the names past them, and its
// clean-up removes only its own, open ones closed first. Without a descriptor
// for the entry no name; a missing directory needs no entry.
TEST_F(File, CountedNamesPastOtherSessionsOnesAllRemovedByTheCleanUpNoneWhenAllAreTaken) {
  SystemSetClock([]() -> long long { return 9980; });  // process number 999
  for (const char* name : {".p00rr000.reserved", "p00rr001.tmp"}) WriteFile(name, "");
  FileAddFileNameForCleanOnExit(nullptr);  // passed over
  EXPECT_EQ(Owned(FileCreateRandomName()), "p00rr002.tmp");
  fputs("pending", FOPEN("p00rr002.tmp", "w"));  // still open at the clean-up
  FileRemoveAllFilesInTmp();
  for (auto [name, kept] : {std::pair{"p00rr002.tmp", false},
                            {".p00rr002.reserved", false},
                            {".p00rr000.reserved", true},
                            {"p00rr001.tmp", true}})
    EXPECT_EQ(std::filesystem::exists(name), kept) << name;
  EXPECT_EQ(OpenFdCount(), fds);
  EXPECT_EQ(WithSpareDescriptors(0, [] { return Owned(FileCreateRandomName()); }), "<null>");
  KERBTmpDir = C("/no-such-dir/");
  EXPECT_EQ(Owned(FileCreateNameInTmpWithExtension(nullptr)), "/no-such-dir/p00rr004");
  KERBTmpDir = nullptr;  // every name held by another session's entry: no name at all
  for (int i = 0; i < 36 * 36 * 36; ++i)
    WriteFile("." + Owned(FileRandomNameNoExtension()) + ".reserved", "");
  EXPECT_EQ(Owned(FileCreateRandomName()), "<null>");
}
