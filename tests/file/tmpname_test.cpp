#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "duduzu/file.h"
#include "duduzu/list.h"
#include "duduzu/system.h"
#include "file/file_test_util.h"

// Names made in the test's directory by process number 999 (fixed before
// anything reads it).
class TmpNames : public FileTest {
 protected:
  TmpNames() {
    SystemSetClock([]() -> long long { return 9980; });
    KERBTmpDir = dir.path.data();
  }
};

TEST_F(TmpNames, CountedNamesInTheDirectoryOpenOnesClosedAndAllRemoved) {
  EXPECT_EQ(Owned(FileCreateNameInTmpWithExtension("v")), dir / "p00rr000.v");
  EXPECT_EQ(Owned(FileCreateNameInTmpWithExtension(nullptr)), dir / "p00rr001");
  std::string tmp = Owned(FileCreateRandomName());  // freed: still registered
  EXPECT_EQ(tmp, dir / "p00rr002.tmp");
  for (const char* name : {"p00rr000.v", "p00rr001", "kerb999.ren", "kept"}) WriteFile(name, "x");
  fputs("pending", FOPEN(tmp.c_str(), "w"));  // still open at the clean-up
  FileRemoveAllFilesInTmp();
  EXPECT_EQ(Listing(dir.path), "kept");
  EXPECT_EQ(OpenFdCount(), fds);
  KERBTmpDir = nullptr;  // no directory: the current one
  EXPECT_EQ(Owned(FileCreateNameInTmpWithExtension("v")), "p00rr003.v");
  for (int k = 4; k < 46655; ++k) vzl_free(FileRandomNameNoExtension());
  EXPECT_EQ(Owned(FileRandomNameNoExtension()), "p00rrzzz");  // the 46656th
  EXPECT_EQ(Owned(FileRandomNameNoExtension()), "p00rr000");  // wrapped
}

// Another session on the same clock, so with the same process field, holds
// 000 (its entry made, not its file yet) and 003 (an entry left by a crash),
// and 001's file is there: this session takes the names past them, and its
// clean-up removes only its own.
TEST_F(TmpNames, SessionsOnOneClockNeitherShareNorRemoveEachOthersNames) {
  for (const char* name : {".p00rr000.reserved", "p00rr001.tmp", ".p00rr003.reserved"})
    WriteFile(name, "");
  EXPECT_EQ(Owned(FileCreateRandomName()), dir / "p00rr002.tmp");
  EXPECT_EQ(Owned(FileCreateNameInTmpWithExtension("v")), dir / "p00rr004.v");
  WriteFile("p00rr002.tmp", "mine");
  EXPECT_EQ(Listing(dir.path),
            ".p00rr000.reserved .p00rr002.reserved .p00rr003.reserved "
            ".p00rr004.reserved p00rr001.tmp p00rr002.tmp");
  FileRemoveAllFilesInTmp();
  const std::string others = ".p00rr000.reserved .p00rr003.reserved p00rr001.tmp";
  EXPECT_EQ(Listing(dir.path), others);
  EXPECT_EQ(Owned(FileCreateRandomName()), dir / "p00rr005.tmp");
  ListKill();  // before the clean-up: the session's entry goes all the same
  EXPECT_EQ(Listing(dir.path), others);
  rlimit old = SpareDescriptors(0);  // no descriptor for the entry: no name
  std::string without = Owned(FileCreateRandomName());
  setrlimit(RLIMIT_NOFILE, &old);
  EXPECT_EQ(without, "<null>");
  // A directory that cannot hold the reservation cannot hold the file either.
  KERBTmpDir = C("/no-such-dir/");
  EXPECT_EQ(Owned(FileCreateNameInTmpWithExtension(nullptr)), "/no-such-dir/p00rr007");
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
  EXPECT_TRUE(Exists("own"));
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
  EXPECT_EQ(Listing(deep), "kerb999.ren");
}

// Every name of the process held by another session's entry: no name at all.
TEST_F(TmpNames, NoNameWhenEveryOneIsTaken) {
  const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int i = 0; i < 36 * 36 * 36; ++i) {
    const char name[] = {
        '.', 'p', '0', '0', 'r', 'r', digits[i / 1296], digits[i / 36 % 36], digits[i % 36], '\0'};
    close(open((std::string(name) + ".reserved").c_str(), O_WRONLY | O_CREAT, 0600));
  }
  EXPECT_EQ(Owned(FileCreateRandomName()), "<null>");
}
