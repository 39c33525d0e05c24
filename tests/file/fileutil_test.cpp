#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "duduzu/file.h"
#include "file/file_test_util.h"
#include "support/session_test.h"

static const std::string kBinary("\x00\x01line\n\x00\xff\r\nend", 15);  // no trailing newline
static std::string Drain(FILE* f) {
  std::string text = StreamText(f);
  return FCLOSE(f), text;
}

TEST(FOPEN, MissingFileEndsTheSessionWithStatus5) {
  TempDir dir;
  std::string name = dir / "missing.v";
  PortTest::Capture cap;
  EXPECT_EQ(KERB_FOPEN(name.c_str(), "r"), nullptr);  // silent
  EXPECT_TRUE(ExitsToSession([&] { FOPEN(name.c_str(), "r"); }));
  EXPECT_EQ(std::to_string(MainEVarReturnStatus) + Reports(cap),
            "52:\nCan not Open File : " + name + " !\n");
}

TEST(FileOpenAlternate, FallsBackToTheDirectory) {
  TempDir dir;
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
  ASSERT_TRUE(std::filesystem::create_directory("lib"));
  WriteFile("lib/f.v", "in lib");
  PortTest::Capture cap;
  EXPECT_EQ(Drain(FileOpenReadAlternate("f.v", "lib/", 1)), "in lib");
  WriteFile("f.v", "here");
  EXPECT_EQ(Drain(FileOpenReadAlternate("f.v", "lib/", 1)), "here");  // the name itself comes first
  FCLOSE(FileOpenWriteAlternate("w.v", "lib/", 1));
  // Neither candidate: reported with the name as passed, only when asked.
  EXPECT_TRUE(
      !FileOpenReadAlternate("g.v", "lib/", 0) && !FileOpenReadAlternate("g.v", nullptr, 1) &&
      !FileOpenReadAlternate(nullptr, "lib/", 1) && !FileOpenReadAlternate("g.v", "lib/", 1));
  EXPECT_EQ(Reports(cap) + ReadFile("w.v"), "4:File not found : g.v\n");  // the write one made here
}

TEST(FileExist, ModesNullArgumentsAndRemoval) {
  TempDir dir;
  std::string name = dir / "f", missing = dir / "missing", created = dir / "new";
  WriteFile(name, "content");
  EXPECT_EQ(FileExist(name.c_str(), "x") + FileExist(name.c_str(), nullptr) +
                FileExist(nullptr, "r") + FileExist(missing.c_str(), "r") +
                FileExist((dir / "no/such").c_str(), "w"),
            0);
  EXPECT_EQ(FileExist(name.c_str(), "R") * 10 + FileExist(created.c_str(), "w"),
            11);                               // "w" creates
  EXPECT_EQ(FileExist(name.c_str(), "W"), 1);  // and truncates
  EXPECT_EQ(ReadFile(name), "");
  FileRemoveFile(name.c_str());
  FileRemoveFile(nullptr);
  EXPECT_EQ(Present({name, created}), "01");
}

TEST(FileCopy, EveryByteFromNamesPseudoFilesAndStreamPositions) {
  TempDir dir;
  std::string from = dir / "from", to = dir / "to", missing = dir / "missing",
              badTarget = dir / "no/such";
  WriteFile(from, kBinary);
  WriteFile(to, std::string(100, 'z'));  // longer: truncated first
  int fds = OpenFdCount();
  EXPECT_EQ(FileCopyFileNameToFileName(from.data(), to.data()), 1);
  EXPECT_EQ(FileCopyFileNameToFileName(from.data(), nullptr) +
                FileCopyFileNameToFileName(nullptr, to.data()) +
                FileCopyFileNameToFileName(missing.data(), to.data()) +
                FileCopyFileNameToFileName(from.data(), badTarget.data()),
            0);
  EXPECT_EQ(OpenFdCount(), fds);
  EXPECT_EQ(ReadFile(to), kBinary);
  // A pseudo-file's size reads 0: the kernel's view of its end is no guide.
  EXPECT_EQ(FileCopyFileNameToFileName(C("/proc/self/cmdline"), to.data()), 1);
  EXPECT_TRUE(ReadFile(to) == ReadFile("/proc/self/cmdline") && !ReadFile(to).empty());
  FILE* in = fopen(from.c_str(), "r");
  FILE* out = tmpfile();
  fgetc(in);
  fputs("head:", out);
  FileCopyFileToFile(in, out);  // from the positions; both left open
  EXPECT_EQ(StreamText(out) + std::to_string(fclose(in)), "head:" + kBinary.substr(1) + "0");
  EXPECT_EQ(FileCopyFileNameToFile(from.data(), out) * 10 +
                FileCopyFileNameToFile(missing.data(), out) + FileCopyFileNameToFile(nullptr, out),
            10);
  EXPECT_EQ(OpenFdCount(), fds + 1);  // the source closed again
  EXPECT_EQ(StreamText(out), "head:" + kBinary.substr(1) + kBinary);
}

TEST(FileExist, AFifoOrADeviceAnswersAtOnceAndAFifoIsRemoved) {
  TempDir dir;
  std::string fifo = dir / "fifo", registered = dir / "registered";
  for (const std::string& name : {fifo, registered}) ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
  // Nothing writes to or reads from them: an open would wait for ever.
  EXPECT_EQ(FileExist(fifo.c_str(), "r"), 1);
  EXPECT_EQ(FileExist(fifo.c_str(), "W"), 1);
  EXPECT_EQ(FileExist("/dev/null", "r"), 1);
  FileRemoveFile(fifo.c_str());
  FileAddFileNameForCleanOnExit(registered.data());
  FileRemoveAllFilesInTmp();
  EXPECT_EQ(Present({fifo, registered}), "00");
}

TEST(FileCopy, NeverOntoItselfAndNoFailureTakenForACopy) {
  TempDir dir;
  std::string file = dir / "file", link = dir / "link", out = dir / "out";
  WriteFile(file, "keep\n");
  WriteFile(out, "old\n");
  ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
  int fds = OpenFdCount();
  // The same file by its own name, another name and a link: left as it is.
  for (const std::string& to : {file, dir.path + "./file", link})
    EXPECT_EQ(FileCopyFileNameToFileName(file.data(), C(to.c_str())), 0) << to;
  // Into a stream appending to it, as into a redirection onto the file.
  FILE* appender = fopen(link.c_str(), "a");
  EXPECT_EQ(FileCopyFileNameToFile(file.data(), appender), 0);
  FILE* in = fopen(file.c_str(), "r");
  FileCopyFileToFile(in, appender);
  fclose(in);
  fclose(appender);
  EXPECT_EQ(ReadFile(file), "keep\n");
  // A source that cannot be read, a destination that cannot be written.
  EXPECT_EQ(FileCopyFileNameToFileName(dir.path.data(), out.data()), 0);
  EXPECT_EQ(ReadFile(out), "old\n");  // refused before it was truncated
  FILE* full = fopen("/dev/full", "w");
  EXPECT_EQ(FileCopyFileNameToFile(file.data(), full), 0);
  EXPECT_EQ(FileCopyFileNameToFile(dir.path.data(), full), 0);
  fclose(full);
  EXPECT_EQ(FileCopyFileNameToFileName(file.data(), C("/dev/full")), 0);
  EXPECT_EQ(OpenFdCount(), fds);
}

TEST(FileCopy, StreamsWithoutDescriptorsDevicesUntrackedHandlesAndNoMemory) {
  TempDir dir;
  char text[] = "mem";
  FILE* from = fmemopen(text, 3, "r");  // no descriptor to compare: copied as any stream
  FILE* to = tmpfile();
  FileCopyFileToFile(from, to);
  EXPECT_EQ(StreamText(to), "mem");
  fclose(from);
  fclose(to);
  // One character device is two channels, never one file.
  EXPECT_EQ(FileCopyFileNameToFileName(C("/dev/null"), C("/dev/null")), 1);
  std::string name = dir / "a.v";
  WriteFile(name, "x");
  PortTest::AllocFailureGuard guard;
  PortTest::FailNthAlloc(1);
  FILE* untracked = KERB_FOPEN(name.c_str(), "r");  // no open-file list: left untracked
  ASSERT_NE(untracked, nullptr);
  FileRemoveAllFilesInTmp();  // out of its reach
  EXPECT_EQ(FCLOSE(untracked), 0);
  PortTest::FailNthAlloc(1);
  EXPECT_EQ(FileRemoveExtension("a.v"), nullptr);
  PortTest::FailAllAllocs();
  PortTest::Capture cap;
  EXPECT_EQ(FileOpenReadAlternate("missing.v", dir.path.c_str(), 1), nullptr);
  PortTest::FailNthAlloc(2);  // the join, after the copy: the directory alone is not opened
  EXPECT_EQ(FileOpenReadAlternate("missing.v", dir.path.c_str(), 1), nullptr);
  PortTest::ResetAllocFailures();
  EXPECT_EQ(Reports(cap), "4:File not found : missing.v\n4:File not found : missing.v\n");
  EXPECT_EQ(FCLOSE(stdin), 0);  // a standard stream closes as any other
  EXPECT_EQ(FCLOSE(stderr), 0);
}

TEST(FileNames, SplittersAndTheirDotRules) {
  using Case = std::pair<const char*, const char*>;
  for (auto [name, want] : {Case{"a.b/c.d.e", "a.b/c"},
                            {"out.tmp.v", "out"},
                            {"noext", "noext"},
                            {"d/.x", "d/"},
                            {"a.b\\c/d.e", "a.b\\c/d"},
                            {"", ""}})
    EXPECT_EQ(Owned(FileRemoveExtension(name)), want) << name;
  for (auto [name, want] :
       {Case{"name", ""}, {"a/b/c.v", "a/b/"}, {"/x", "/"}, {"a\\b/c", "a\\"}})  // a backslash wins
    EXPECT_EQ(Owned(FileGetDirName(C(name))), want) << name;
  for (auto [name, want] : {Case{"a.b/c", "<null>"},
                            {"c:x", "<null>"},
                            {"d\\x", "<null>"},
                            {"x.", ""},
                            {".v", "<null>"},
                            {"a.b.c", "c"},
                            {"d.e/f.g", "g"},
                            {"x", "<null>"},
                            {"", "<null>"}})
    EXPECT_EQ(Owned(FileGetFileExtension(C(name))), want) << name;
  EXPECT_TRUE(!FileRemoveExtension(nullptr) && !FileGetDirName(nullptr) &&
              !FileGetFileExtension(nullptr));
}
