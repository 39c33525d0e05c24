// System services against the C library and values written out.
#include <gtest/gtest.h>

#include <filesystem>

#include "duduzu/session.h"
#include "duduzu/system.h"
#include "support/owned.h"
#include "support/reports.h"
#include "support/temp_dir.h"

// Each item's bytes are reversed in the file, for any size (on the stack up to
// 16 bytes, on the heap beyond); a short read stores whole items only.
TEST(System, BinaryItems) {
  for (unsigned size : {1u, 2u, 4u, 16u, 17u, 32u}) {
    std::string data, reversed, back(size * 3, '\0');
    for (unsigned i = 0; i < size * 3; ++i)
      data += char(i * 7 + 1), reversed += char((i / size * size + size - 1 - i % size) * 7 + 1);
    FILE* f = tmpfile();
    SystemFWrite(data.data(), size, 3, f);
    EXPECT_EQ(StreamText(f), reversed) << size;
    rewind(f);
    EXPECT_EQ(SystemFRead(back.data(), size, 3, f), 3) << size;
    EXPECT_EQ(back, data) << size;
    fclose(f);
  }
  FILE* f = tmpfile();
  fwrite("ABCDEFGHI", 1, 9, f);  // two items and one stray byte
  rewind(f);
  char data[13] = "............";
  EXPECT_EQ(SystemFRead(data, 4, 3, f), 0);
  EXPECT_STREQ(data, "DCBAHGFE....");
  rewind(f);
  EXPECT_EQ(SystemFRead(data, 1, 12, f), 9);  // single bytes: as many as there are
  PortTest::AllocFailureGuard guard;
  PortTest::FailAllAllocs();
  char item[24] = {1};
  SystemFWrite(item, 24, 1, f);  // no memory for a large item: nothing written
  SystemFWrite(item, 16, 1, f);  // small items need no memory
  EXPECT_EQ(StreamText(f).size(), 9 + 16u);
  EXPECT_EQ(SystemFRead(item, 24, 1, f), 0);
  fclose(f);
}

// To a stream the failure is written; to the main output, reported.
TEST(System, ChangeAndPrintTheDirectory) {
  TempDir dir;
  std::string here = std::filesystem::canonical(dir.path).string();
  FILE* f = tmpfile();
  PortTest::Capture cap;
  EXPECT_EQ(SystemCd(f, dir.path.c_str()), 1);
  EXPECT_EQ(SystemPwd(f), 1);
  EXPECT_EQ(SystemCd(f, (dir / "missing").c_str()), 1);
  std::string longest;  // "./" repeated: 1,023 characters fit the buffer, 1,024 do not
  for (int i = 0; i < 511; ++i) longest += "./";
  EXPECT_EQ(SystemCd(f, (longest + ".").c_str()), 1);
  EXPECT_EQ(SystemCd(f, (longest + "./").c_str()), 1);
  std::string now = "Current Dir is : " + here + "\n",
              failed = "Error - Cannot change Dir, Dir not changed\n" + now;
  EXPECT_EQ(StreamText(f), now + here + "\n" + failed + now + failed);
  MainEVarOutFile = f;
  SystemCd(f, "no/such/dir");
  EXPECT_EQ(Reports(cap, "../s/system"), "4:Cannot change Dir, Dir not changed\n2:" + now);
  SystemPwd(f);
  EXPECT_EQ(Reports(cap, "../s/system"), "2:" + here + "\n");
  SystemCd(f, nullptr);
  EXPECT_EQ(Reports(cap, "../s/system"), "4:Cannot change Dir, Dir not changed\n2:" + now);
}

TEST(System, RoundingProcessNumberMemoryAndTemporaryPath) {
  const std::pair<float, int> rounded[] = {{0.5f, 1}, {-0.5f, -1},    {1.49f, 1}, {-1.5f, -2},
                                           {2.5f, 3}, {-2.4999f, -2}, {0.0f, 0}};
  for (auto [x, r] : rounded) EXPECT_EQ(SystemIRint(x), r) << x;
  SystemSetClock([]() -> long long { return 1234567; });
  EXPECT_EQ(SystemGetPID(), 457);
  SystemSetClock([]() -> long long { return 9980; });
  EXPECT_EQ(SystemGetPID(), 457);  // kept for the whole process
  FILE* f = tmpfile();
  SystemMemoryPrint(f, C("mem"));
  unsigned figure = 0;
  EXPECT_EQ(sscanf(StreamText(f).c_str(), "\nmem : %u", &figure), 1);
  EXPECT_GT(figure, 0u);
  EXPECT_EQ(StreamText(f), "\nmem : " + std::to_string(figure) + "\n");
  fclose(f);
  for (auto [tmpdir, path] : {std::pair<std::string, std::string>{"", "/tmp/"},
                              {"/scratch/", "/scratch/"},
                              {std::string(1022, 'x'), std::string(1022, 'x') + "/"},
                              {std::string(1023, 'x'), ""}}) {  // no room for the '/'
    setenv("TMPDIR", tmpdir.c_str(), 1);
    EXPECT_EQ(Owned(SystemGetTempPath()), path) << tmpdir;
  }
  unsetenv("TMPDIR");
  EXPECT_EQ(Owned(SystemGetTempPath()), "/tmp/");
}

TEST(System, CommandEnvironmentHostAndAVanishedWorkingDirectory) {
  TempDir dir;
  SystemCmd(("echo run > " + (dir / "out")).c_str());
  EXPECT_EQ(ReadFile(dir / "out"), "run\n");
  setenv("DZ_SYS", "v", 1);
  EXPECT_STREQ(SystemGetEnv("DZ_SYS"), "v");
  EXPECT_EQ(SystemGetEnv(nullptr), nullptr);
  EXPECT_EQ(SystemGetHostId(), 1);
  SystemSetDebugMode(stdout, 1);  // accepted, without effect
  SystemSetClock(nullptr);        // back to the real clock
  EXPECT_GE(SystemGetPID(), 1);
  std::string gone = dir / "gone";
  std::filesystem::create_directory(gone);
  ASSERT_EQ(chdir(gone.c_str()), 0);
  std::filesystem::remove(gone);
  FILE* f = tmpfile();
  SystemPwd(f);
  EXPECT_EQ(StreamText(f), "\n");  // no working directory to show
  fclose(f);
  ASSERT_EQ(chdir(dir.path.c_str()), 0);
}
