#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "duduzu/file.h"
#include "duduzu/list.h"
#include "duduzu/session.h"
#include "duduzu/system.h"
#include "file/file_test_util.h"

// Fixes the process number at 999 before anything reads it.
static void Pid999() {
  SystemSetClock([]() -> long long { return 9980; });
}

TEST(FileTmpNames, CountedNamesMadeInTheDirectoryOpenOnesClosedAndAllRemoved) {
  Pid999();
  TempDir dir;
  KERBTmpDir = dir.path.data();
  int fds = OpenFdCount();
  std::string v = Owned(FileCreateNameInTmpWithExtension("v")),
              bare = Owned(FileCreateNameInTmpWithExtension(nullptr));
  std::string tmp = Owned(FileCreateRandomName());  // freed: still registered
  EXPECT_EQ(v + " " + bare + " " + tmp,
            dir / "p00rr000.v " + dir / "p00rr001 " + dir / "p00rr002.tmp");
  for (const std::string& name : {v, bare, dir / "kerb999.ren", dir / "kept"}) WriteFile(name, "x");
  fputs("pending", FOPEN(tmp.c_str(), "w"));  // still open at the clean-up
  FileRemoveAllFilesInTmp();
  EXPECT_EQ(Present({v, bare, tmp, dir / "kerb999.ren", dir / "kept"}) +
                std::to_string(OpenFdCount() - fds),
            "000010");
  ASSERT_EQ(chdir(dir.path.c_str()), 0);  // the reservation lands there, not in the build tree
  KERBTmpDir = nullptr;                   // no directory: the current one
  EXPECT_EQ(Owned(FileCreateNameInTmpWithExtension("v")), "p00rr003.v");
  for (int k = 4; k < 46655; ++k) vzl_free(FileRandomNameNoExtension());
  EXPECT_EQ(Owned(FileRandomNameNoExtension()), "p00rrzzz");  // the 46656th
  EXPECT_EQ(Owned(FileRandomNameNoExtension()), "p00rr000");  // wrapped
  PortTest::AllocFailureGuard guard;
  PortTest::FailAllAllocs();
  EXPECT_TRUE(!FileRandomNameNoExtension() && !FileCreateNameInTmpWithExtension("v"));
}

// Both sessions read one clock, so their process fields are equal.
TEST(FileTmpNames, TwoSessionsOnOneClockNeverShareAFile) {
  Pid999();
  TempDir dir;
  KERBTmpDir = dir.path.data();
  WriteFile(dir / "p00rr001.tmp", "left by an earlier run");
  pid_t first = fork();
  if (first == 0) {  // the first session writes its file and is still at work
    WriteFile(Owned(FileCreateRandomName()), "first");
    _exit(0);
  }
  int status = 1;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  ASSERT_EQ(status, 0);
  std::string second = Owned(FileCreateRandomName());
  EXPECT_EQ(second, dir / "p00rr002.tmp");
  WriteFile(second, "second");
  FileRemoveAllFilesInTmp();  // the second session ends first
  EXPECT_EQ(Present({dir / "p00rr000.tmp", dir / "p00rr001.tmp", second}), "110");
}

// The entries of a directory, sorted, a blank between.
static std::string Listing(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.insert(e.path().filename().string());
  std::string all;
  for (const std::string& name : names) all += (all.empty() ? "" : " ") + name;
  return all;
}

// The first session names a file and is still at work (it has not made the
// file yet) when the second names its own and writes it; the first then ends.
TEST(FileTmpNames, ANameReservedByASessionAtWorkIsNeitherSharedNorRemovedByIt) {
  Pid999();
  TempDir dir;
  KERBTmpDir = dir.path.data();
  WriteFile(dir / ".p00rr002.reserved", "");  // left by a session that crashed
  int named[2], done[2];
  ASSERT_EQ(pipe(named) | pipe(done), 0);
  pid_t first = fork();
  if (first == 0) {
    close(done[1]);  // so that a parent gone early ends the wait
    char* name = FileCreateRandomName();
    char c;
    bool synced = name && write(named[1], "n", 1) == 1 && read(done[0], &c, 1) == 1;
    vzl_free(name);
    FileRemoveAllFilesInTmp();
    _exit(synced ? 0 : 1);
  }
  close(named[1]);  // so that a child gone early ends the wait
  char c = 0;
  ASSERT_EQ(read(named[0], &c, 1), 1);
  std::string second = Owned(FileCreateRandomName()),
              third = Owned(FileCreateNameInTmpWithExtension("v"));
  WriteFile(second, "second");
  ASSERT_EQ(write(done[1], "d", 1), 1);
  int status = 1;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(second, dir / "p00rr001.tmp");  // the first session has p00rr000
  EXPECT_EQ(third, dir / "p00rr003.v");     // past the leftover reservation
  EXPECT_EQ(ReadFile(second), "second");    // the first session's clean-up left it
  EXPECT_EQ(Listing(dir.path), ".p00rr001.reserved .p00rr002.reserved .p00rr003.reserved " +
                                   std::string("p00rr001.tmp"));
  FileRemoveAllFilesInTmp();
  EXPECT_EQ(Listing(dir.path), ".p00rr002.reserved");  // the leftover is not the session's
  EXPECT_EQ(Owned(FileCreateRandomName()), dir / "p00rr004.tmp");
  ListKill();  // before the clean-up: the session's entry goes all the same
  EXPECT_EQ(Listing(dir.path), ".p00rr002.reserved");
  // No descriptor left for the entry: no name.
  rlimit saved, none;
  getrlimit(RLIMIT_NOFILE, &saved);
  none = saved;
  none.rlim_cur = static_cast<rlim_t>(dup(0));  // the lowest free descriptor
  close(static_cast<int>(none.rlim_cur));
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
  std::string without = Owned(FileCreateRandomName());
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(without, "<null>");
  // A directory that cannot hold the reservation cannot hold the file either.
  KERBTmpDir = C("/no-such-dir/");
  EXPECT_EQ(Owned(FileCreateNameInTmpWithExtension(nullptr)), "/no-such-dir/p00rr006");
}

// A relative directory (and none: the current one), then a change of directory
// before the clean-up.
TEST(FileTmpNames, TheCleanUpRemovesRelativeNamesWhereTheyWereMade) {
  Pid999();
  TempDir dir;
  for (const char* sub : {"tmp", "other", "other/tmp", "gone"})
    ASSERT_EQ(mkdir((dir / sub).c_str(), 0700), 0);
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  for (const char* tmp : {"tmp/", static_cast<const char*>(nullptr)}) {
    KERBTmpDir = C(tmp);
    std::string name = Owned(FileCreateNameInTmpWithExtension("v"));
    FileAddFileNameForCleanOnExit(C("own"));
    for (const char* where : {"", "other/"}) {
      WriteFile(where + name, where), WriteFile(where + std::string("own"), where);
    }
    ASSERT_EQ(chdir("other"), 0);
    FileRemoveAllFilesInTmp();
    ASSERT_EQ(chdir(".."), 0);
    EXPECT_EQ(name, tmp ? "tmp/p00rr000.v" : "p00rr001.v");  // as it was given: relative
    EXPECT_EQ(Present({name, "own", "other/" + name, "other/own"}), "0011") << name;
  }
  EXPECT_EQ(Listing(dir.path), "gone other tmp");  // the reservations are gone too
  // Without a working directory nothing is named or registered.
  ASSERT_EQ(chdir("gone"), 0);
  ASSERT_EQ(rmdir((dir / "gone").c_str()), 0);
  EXPECT_EQ(Owned(FileCreateNameInTmpWithExtension("v")), "<null>");
  FileAddFileNameForCleanOnExit(C("own"));
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  WriteFile("own", "kept");
  FileRemoveAllFilesInTmp();
  EXPECT_EQ(Present({"own"}), "1");
}

TEST(FileCleanOnExit, CopiesNamesToleratesDuplicatesAndStartsAgain) {
  TempDir dir;
  std::string name = dir / "twice", mine = dir / "mine";
  for (char* s : {name.data(), name.data(), mine.data(), static_cast<char*>(nullptr)})
    FileAddFileNameForCleanOnExit(s);
  mine.back() = 'X';                       // the caller's string is the caller's
  for (const char* want : {"00", "11"}) {  // the list starts again after a clean-up
    WriteFile(name, "x"), WriteFile(dir / "mine", "x");
    FileRemoveAllFilesInTmp();
    EXPECT_EQ(Present({name, dir / "mine"}), want);
  }
}

// Three appenders of one file: each close flushes its own letter.
TEST(FileRemoveAllFilesInTmp, ClosesTrackedHandlesInListOrder) {
  TempDir dir;
  std::string log = dir / "log";
  int fds = OpenFdCount();
  FILE *a = FOPEN(log.c_str(), "a"), *b = FOPEN(log.c_str(), "a"),
       *c = KERB_FOPEN(log.c_str(), "a");
  fputc('A', a), fputc('B', b), fputc('C', c);
  FCLOSE(a);  // the last handle takes the first place: (c, b)
  FileRemoveAllFilesInTmp();
  EXPECT_EQ(ReadFile(log), "ACB");
  // A new list after the clean-up, with a handle whose close fails: off the list all the same.
  FILE *d = FOPEN(log.c_str(), "a"), *e = FOPEN(log.c_str(), "r");
  std::string before = Flags(e);
  close(fileno(e));  // the close of the descriptor will now fail
  PortTest::Capture cap;
  EXPECT_NE(FCLOSE(e), 0);
  // The stream is released by the close; its word then reads 0.
  EXPECT_EQ(Reports(cap), "2:\nCan not Close File [" + before + "/0]!\n");
  fputc('D', d);
  FileRemoveAllFilesInTmp();
  EXPECT_EQ(ReadFile(log) + std::to_string(OpenFdCount() - fds), "ACBD0");
}

TEST(FileRemoveAllFilesInTmp, ProcessNumber1000AndALongDirectory) {
  SystemSetClock([]() -> long long { return 9990; });
  TempDir dir;
  std::string deep = dir.path + std::string(120, 'd') + "/" + std::string(120, 'e') + "/" +
                     std::string(120, 'f') + "/";
  ASSERT_TRUE(std::filesystem::create_directories(deep));
  KERBTmpDir = deep.data();
  EXPECT_EQ(Owned(FileRandomNameNoExtension()), "p00rs000");
  for (const char* name : {"kerb1000.ren", "kerb999.ren"}) WriteFile(deep + name, "x");
  FileRemoveAllFilesInTmp();
  EXPECT_EQ(Present({deep + "kerb1000.ren", deep + "kerb999.ren"}), "01");
}
