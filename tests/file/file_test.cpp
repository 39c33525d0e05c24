// Tracked opens, existence, copies, name splitting, redirection and temporary
// names, each test in a fresh working directory with its reports captured.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <set>

#include "duduzu/duduzu.h"
#include "support/descriptor.h"
#include "support/msg_outputs.h"
#include "support/owned.h"
#include "support/reports.h"
#include "support/session_test.h"
#include "support/temp_dir.h"

namespace {

std::string Reports(PortTest::Capture& cap) { return ::Reports(cap, "../s/fileutil"); }

// The entries of a directory, sorted, a blank between.
std::string Listing(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.insert(e.path().filename());
  std::string all;
  for (const std::string& name : names) all += (all.empty() ? "" : " ") + name;
  return all;
}

// Runs f with exactly `spare` more descriptors to open.
template <class F>
void WithSpareDescriptors(int spare, F f) {
  rlimit old;
  getrlimit(RLIMIT_NOFILE, &old);
  int lowest = open("/dev/null", O_RDONLY);  // the next descriptor handed out
  close(lowest);
  rlimit low = {static_cast<rlim_t>(lowest + spare), old.rlim_max};
  setrlimit(RLIMIT_NOFILE, &low);
  f();
  setrlimit(RLIMIT_NOFILE, &old);
}

// A status report through the dispatcher, as any unit of a tool makes it.
void Say(const char* text) { TestUnit()->issueStatus("%s", text); }

class FileTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(chdir(dir.path.c_str()), 0); }
  TempDir dir;
  PortTest::Capture cap;
  const long fds = OpenFdCount();
};
using File = FileTest;
using Redirect = FileTest;

}  // namespace

// Nowhere, with a report, and a join lost for want of memory are the sweep's.
TEST_F(File, OpensHereThenInTheAlternateDirectoryReportingOnlyWhenAsked) {
  WriteFile("h.v", "here");
  const std::tuple<const char*, const char*, const char*, int, const char*> rows[] = {
      {"here first", "h.v", "/", 1, "here"},
      {"nowhere, silent", "g.v", "/", 0, "<null>"},
      {"no directory", "g.v", nullptr, 1, "<null>"},
      {"no name", nullptr, "/", 1, "<null>"}};
  for (auto [name, file, altDir, report, text] : rows) {
    FILE* f = FileOpenReadAlternate(file, altDir, report);
    EXPECT_EQ(f ? StreamText(f) : "<null>", text) << name;
    if (f) fclose(f);
  }
  EXPECT_EQ(Reports(cap), "");
  fclose(FileOpenWriteAlternate("w.v", "/", 1));
  EXPECT_TRUE(std::filesystem::exists("w.v"));
}

TEST_F(File, ExistOpensForReadingOrWritingWithoutWaiting) {
  WriteFile("f", "content");
  ASSERT_EQ(mkfifo("fifo", 0600), 0);  // nothing at its other end: an open would wait
  const std::tuple<const char*, const char*, const char*, int> rows[] = {
      {"unknown mode", "f", "x", 0},    {"no mode", "f", nullptr, 0},
      {"no name", nullptr, "r", 0},     {"missing", "missing", "r", 0},
      {"readable", "f", "R", 1},        {"truncated by W", "f", "W", 1},
      {"fifo to read", "fifo", "r", 1}, {"fifo to write", "fifo", "W", 1}};
  for (auto [name, file, mode, want] : rows) EXPECT_EQ(FileExist(file, mode), want) << name;
  EXPECT_EQ(ReadFile("f"), "");
}

TEST_F(File, CopiesTakeEveryByteFromTheCurrentPositionsNeverOntoTheSourceItself) {
  const std::string bytes("\x00\x01line\n\x00\xff\r\nend", 15);  // no trailing newline
  WriteFile("from", bytes), WriteFile("to", std::string(100, 'z')), WriteFile("old", "old");
  FILE *full = fopen("/dev/full", "w"), *out = tmpfile();
  const std::tuple<const char*, const char*, const char*, int> toNames[] = {
      {"to none", "from", nullptr, 0},
      {"from none", nullptr, "x", 0},
      {"as ./", "from", "./from", 0},
      {"from a dir", ".", "old", 0},
      {"to full", "from", "/dev/full", 0},
      {"two channels of a device", "/dev/null", "/dev/null", 1},
      {"copied", "from", "to", 1}};
  for (auto [name, from, to, want] : toNames)
    EXPECT_EQ(FileCopyFileNameToFileName(C(from), C(to)), want) << name;
  const std::tuple<const char*, const char*, FILE*, int> toStreams[] = {
      {"to full", "from", full, 0},
      {"from a dir", ".", out, 0},
      {"from none", nullptr, out, 0},
      {"copied", "from", out, 1}};
  for (auto [name, from, to, want] : toStreams)
    EXPECT_EQ(FileCopyFileNameToFile(C(from), to), want) << name;
  EXPECT_EQ(OpenFdCount(), fds + 2);  // every source closed again
  FILE *in = fopen("from", "r"), *appender = fopen("from", "a");
  FileCopyFileToFile(in, appender);  // refused: nothing written
  fgetc(in);
  FileCopyFileToFile(in, out);
  EXPECT_EQ(fclose(in), 0);  // left open
  char text[] = "mem";
  FILE* mem = fmemopen(text, 3, "r");  // no descriptor to compare: copied as any stream
  FileCopyFileToFile(mem, out);
  fclose(mem), fclose(appender), fclose(full);
  EXPECT_EQ(ReadFile("from"), bytes);
  EXPECT_EQ(ReadFile("to"), bytes);
  EXPECT_EQ(ReadFile("old"), "old");  // refused before it was truncated
  EXPECT_EQ(StreamText(out), bytes + bytes.substr(1) + "mem");
  EXPECT_EQ(Reports(cap), "");
}

// The flag word before (glibc's magic, no writes, a file buffer, linked), then
// 0 for a stream the close released; the handle is off the list all the same.
TEST_F(File, AFailedCloseIsReportedAndStandardStreamsCloseAsAnyOther) {
  FILE* e = FOPEN("/dev/null", "r");
  close(fileno(e));
  EXPECT_NE(FCLOSE(e), 0);
  FileRemoveAllFilesInTmp();
  EXPECT_EQ(Reports(cap), "2:\nCan not Close File [9352/0]!\n");
  EXPECT_EQ(FCLOSE(stdin), 0);
  EXPECT_EQ(FCLOSE(stderr), 0);
}

// The first character is never an extension's dot.
TEST(FileNames, SplittersAndTheirDotRules) {
  const std::tuple<char* (*)(char*), const char*, const char*> rows[] = {
      {[](char* s) { return FileRemoveExtension(s); }, "a.b/c.d.e", "a.b/c"},
      {[](char* s) { return FileRemoveExtension(s); }, "noext", "noext"},
      {[](char* s) { return FileRemoveExtension(s); }, nullptr, "<null>"},
      {FileGetDirName, "name", ""},
      {FileGetDirName, "a/b/c.v", "a/b/"},
      {FileGetDirName, nullptr, "<null>"},
      {FileGetFileExtension, "a.b/c", "<null>"},
      {FileGetFileExtension, "c:x", "<null>"},
      {FileGetFileExtension, "d\\x", "<null>"},
      {FileGetFileExtension, "x.", ""},
      {FileGetFileExtension, ".v", "<null>"},
      {FileGetFileExtension, "a.b.c", "c"},
      {FileGetFileExtension, nullptr, "<null>"}};
  for (auto [split, name, want] : rows) EXPECT_EQ(Owned(split(C(name))), want) << name;
}

TEST_F(Redirect, SetQelMsgManAttachesTheConsoleAndTheLogWithIntegrationStyleOnlyWithALog) {
  Port_MsgMan* const original = Port_MsgDispatcher::getDefaultMsgMan();
  const std::string ignored = "1:No log file : `-intstyle\" ignored.\n";
  // Each row: the log, then the reports, the types on, and the log's text (no
  // latch: the quiet status does not reach it).
  const std::tuple<const char*, std::string, std::string, std::string> rows[] = {
      {"run.log", "", "c04568 f012345678", "logged\n"},
      {nullptr, ignored, "c012345678", "old\n"},
      {"no/run.log", "4:unable to open log file 'no/run.log'\n" + ignored, "c012345678", "old\n"}};
  for (const auto& [log, reports, types, logText] : rows) {
    SCOPED_TRACE(log ? log : "none");
    WriteFile("run.log", "old\n");
    cap.clear();
    SetQelMsgMan(C(log), true, true);
    EXPECT_EQ(Reports(cap), reports);
    EXPECT_EQ(TypesOn(), types);
    EXPECT_EQ(Port_MsgDispatcher::getMaxLineWidth(), 1024);
    Qel_Msg::QuietStatus("quiet\n");
    Say("logged\n");
    UnsetQelMsgMan();
    EXPECT_EQ(Port_MsgDispatcher::getDefaultMsgMan(), original);
    EXPECT_EQ(ReadFile("run.log"), logText);
  }
}

// A failed redirection changes nothing, for want of a directory or of a
// descriptor for the main output; what the session wrote before it is in its
// files at once.
TEST_F(Redirect, NestedFilesTakeEverythingInTurnAFailedOneChangesNothingAndRestoreFilters) {
  WriteFile("a.log", "old\n");
  FILE* tool = MainEVarOutFile = tmpfile();
  SetQelMsgMan(C("setup.log"), true, false);  // integration style: the console filtered
  EXPECT_TRUE(ExitsToSession([] { FileRedirectMainOutFile(C("no/x.log")); }));
  EXPECT_EQ(MainEVarOutFile, tool);
  EXPECT_EQ(MainEVarReturnStatus, 1);
  EXPECT_EQ(Reports(cap), "4:Something wrong when opening logfile : no/x.log\n");
  Say("s0\n");
  FileRedirectMainOutFile(C("a.log"));
  FILE* inA = MainEVarOutFile;
  Say("a1\n");  // before the limit: a sanitizer's first check of the call needs descriptors
  cap.clear();
  bool left = false;
  WithSpareDescriptors(1,
                       [&] { left = ExitsToSession([] { FileRedirectMainOutFile(C("b.log")); }); });
  EXPECT_TRUE(left);
  EXPECT_EQ(MainEVarOutFile, inA);
  EXPECT_EQ(MainEVarReturnStatus, 5);
  EXPECT_EQ(Reports(cap), "2:\nCan not Open File : b.log !\n");
  EXPECT_EQ(ReadFile("a.log"), "old\na1\n\nCan not Open File : b.log !\n");
  FileRedirectMainOutFile(C("b.log"));
  Say("b1\n");
  FileRestoreOldMainOutFile();
  EXPECT_EQ(TypesOn(), "f012345678");  // the console waits for the outer restore
  Say("a2\n");
  FileRestoreOldMainOutFile();
  EXPECT_EQ(TypesOn(), "c04568 f012345678");  // filtered again
  Say("s1\n");
  FileRestoreOldMainOutFile();  // nothing left to restore: the tool's stream stays open
  EXPECT_EQ(MainEVarOutFile, tool);
  UnsetQelMsgMan();
  EXPECT_EQ(OpenFdCount(), fds + 1);
  EXPECT_EQ(ReadFile("setup.log"),
            "ERROR:DuduzuRorez - Something wrong when opening logfile : no/x.log\ns0\ns1\n");
  EXPECT_EQ(ReadFile("a.log"), "old\na1\n\nCan not Open File : b.log !\na2\n");
  EXPECT_EQ(ReadFile("b.log"), "b1\n");
}

TEST_F(Redirect, FileCopyInterfCopiesIfnToOfnOrSaysWhy) {
  WriteFile("src", "data\n");
  DomList* list = ListCreate();
  for (auto [key, value] : {std::pair{"Ifn", "none"}, {"OFN", "dst"}})
    ListAddElt(list, reinterpret_cast<int*>(ParamCreateParam(key, value)));
  EXPECT_EQ(FileCopyInterf(list), 0);
  EXPECT_EQ(Reports(cap), "2:Copy (none -> dst) operation failed\n");
  ParamChangeParamValue(list, "ifn", "src");
  EXPECT_EQ(FileCopyInterf(list), 1);
  EXPECT_EQ(ReadFile("dst"), "data\n");
  ListDelete(&list, [](int** slot) { ParamFree(reinterpret_cast<DomParam**>(slot)); });
}

// Names made by process number 999 (fixed before anything reads it).
class TmpNames : public FileTest {
 protected:
  TmpNames() {
    SystemSetClock([]() -> long long { return 9980; });
    KERBTmpDir = dir.path.data();
  }
};

// Another session on the same clock, so with the same process field, holds
// 000 (its entry made, not its file yet) and 003 (an entry left by a crash),
// and 001's file is there: this session takes the names past them, and its
// clean-up removes only its own, open ones closed first.
TEST_F(TmpNames, CountedNamesPastOtherSessionsOnesAllRemovedByTheCleanUp) {
  for (const char* name : {".p00rr000.reserved", "p00rr001.tmp", ".p00rr003.reserved"})
    WriteFile(name, "");
  EXPECT_EQ(Owned(FileCreateRandomName()), dir / "p00rr002.tmp");
  EXPECT_EQ(Owned(FileCreateNameInTmpWithExtension(nullptr)), dir / "p00rr004");
  for (const char* name : {"p00rr004", "kerb999.ren", "kept"}) WriteFile(name, "x");
  fputs("pending", FOPEN("p00rr002.tmp", "w"));  // still open at the clean-up
  EXPECT_EQ(Listing(dir.path),
            ".p00rr000.reserved .p00rr002.reserved .p00rr003.reserved "
            ".p00rr004.reserved kept kerb999.ren p00rr001.tmp p00rr002.tmp "
            "p00rr004");
  FileRemoveAllFilesInTmp();
  const std::string others = ".p00rr000.reserved .p00rr003.reserved kept p00rr001.tmp";
  EXPECT_EQ(Listing(dir.path), others);
  EXPECT_EQ(OpenFdCount(), fds);
  EXPECT_EQ(Owned(FileCreateNameInTmpWithExtension("v")), dir / "p00rr005.v");
  ListKill();  // before the clean-up: the session's entry goes all the same
  EXPECT_EQ(Listing(dir.path), others);
  std::string without;  // no descriptor for the entry: no name
  WithSpareDescriptors(0, [&] { without = Owned(FileCreateRandomName()); });
  EXPECT_EQ(without, "<null>");
  // A directory that cannot hold the reservation cannot hold the file either.
  KERBTmpDir = C("/no-such-dir/");
  EXPECT_EQ(Owned(FileCreateNameInTmpWithExtension(nullptr)), "/no-such-dir/p00rr007");
  for (int k = 8; k < 46655; ++k) vzl_free(FileRandomNameNoExtension());
  EXPECT_EQ(Owned(FileRandomNameNoExtension()), "p00rrzzz");  // the 46656th
  EXPECT_EQ(Owned(FileRandomNameNoExtension()), "p00rr000");  // wrapped
}

// A relative directory (and none: the current one), then a change of directory
// before the clean-up; names registered as often as wanted, copied.
TEST_F(TmpNames, TheCleanUpRemovesRelativeNamesWhereTheyWereMade) {
  for (const char* sub : {"tmp", "other", "other/tmp", "gone"}) ASSERT_EQ(mkdir(sub, 0700), 0);
  for (const char* tmp : {"tmp/", static_cast<const char*>(nullptr)}) {
    KERBTmpDir = C(tmp);
    std::string name = Owned(FileCreateNameInTmpWithExtension("v"));
    EXPECT_EQ(name, tmp ? "tmp/p00rr000.v" : "p00rr001.v");  // as it was given: relative
    char own[] = "own";
    for (char* s : {own, own, static_cast<char*>(nullptr)}) FileAddFileNameForCleanOnExit(s);
    own[0] = 'X';  // the caller's string is the caller's
    for (std::string where : {"", "other/"})
      WriteFile(where + name, ""), WriteFile(where + "own", "");
    ASSERT_EQ(chdir("other"), 0);
    FileRemoveAllFilesInTmp();
    ASSERT_EQ(chdir(".."), 0);
    EXPECT_EQ(Listing(dir.path), "gone other tmp");  // the reservations are gone too
  }
  EXPECT_EQ(Listing("tmp"), "");
  EXPECT_EQ(Listing("other"), "own p00rr001.v tmp");
  EXPECT_EQ(Listing("other/tmp"), "p00rr000.v");
  // Without a working directory nothing is named or registered.
  ASSERT_EQ(chdir("gone"), 0);
  ASSERT_EQ(rmdir((dir / "gone").c_str()), 0);
  EXPECT_EQ(Owned(FileCreateNameInTmpWithExtension("v")), "<null>");
  FileAddFileNameForCleanOnExit(C("own"));
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  WriteFile("own", "kept");
  FileRemoveAllFilesInTmp();  // the list starts again after a clean-up
  EXPECT_TRUE(std::filesystem::exists("own"));
}

// Process number 1000 in a directory longer than a fixed buffer; then every
// name of the process held by another session's entry: no name at all.
TEST_F(TmpNames, ProcessNumber1000InALongDirectoryAndNoNameWhenEveryOneIsTaken) {
  SystemSetClock([]() -> long long { return 9990; });
  std::string deep = dir / (std::string(120, 'd') + "/" + std::string(120, 'e') + "/" +
                            std::string(120, 'f') + "/");
  ASSERT_TRUE(std::filesystem::create_directories(deep));
  KERBTmpDir = deep.data();
  for (const char* name : {"kerb1000.ren", "kerb999.ren"}) WriteFile(deep + name, "x");
  FileRemoveAllFilesInTmp();
  EXPECT_EQ(Listing(deep), "kerb999.ren");
  for (int i = 0; i < 36 * 36 * 36; ++i)  // the process's every name, held by entries
    WriteFile(deep + "." + Owned(FileRandomNameNoExtension()) + ".reserved", "");
  EXPECT_EQ(Owned(FileCreateRandomName()), "<null>");
}
