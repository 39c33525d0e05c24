// System services against the C library and values written out.
#include <gtest/gtest.h>

#include <filesystem>

#include "duduzu/session.h"
#include "duduzu/system.h"
#include "support/owned.h"
#include "support/reports.h"
#include "support/temp_dir.h"

// Each item's bytes are reversed in the file (on the stack up to 16 bytes, on
// the heap beyond); a short read stores whole items only.
TEST(System, BinaryItems) {
  for (unsigned size : {1u, 2u, 17u}) {
    std::string data = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", back(size * 2, '\0');
    data.resize(size * 2);
    FILE* f = tmpfile();
    SystemFWrite(data.data(), size, 2, f);
    std::string reversed(data.rbegin() + size, data.rend());
    reversed.append(data.rbegin(), data.rbegin() + size);
    EXPECT_EQ(StreamText(f), reversed) << size;
    rewind(f);
    EXPECT_EQ(SystemFRead(back.data(), size, 2, f), 2) << size;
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
  fclose(f);
}

TEST(System, RoundingProcessNumberMemoryTemporaryPathAndCommands) {
  const std::pair<float, int> rounded[] = {{0.5f, 1}, {1.49f, 1}, {-1.5f, -2}, {-2.4999f, -2}};
  for (auto [x, r] : rounded) EXPECT_EQ(SystemIRint(x), r) << x;
  SystemSetClock([]() -> long long { return 1234567; });
  EXPECT_EQ(SystemGetPID(), 457);
  SystemSetClock(nullptr);  // back to the real clock, the number kept for the whole process
  EXPECT_EQ(SystemGetPID(), 457);
  FILE* f = tmpfile();
  SystemMemoryPrint(f, C("mem"));
  unsigned figure = 0;
  EXPECT_EQ(sscanf(StreamText(f).c_str(), "\nmem : %u", &figure), 1);
  EXPECT_GT(figure, 0u);
  fclose(f);
  for (auto [tmpdir, path] : {std::pair<std::string, std::string>{"", "/tmp/"},
                              {"/scratch/", "/scratch/"},
                              {std::string(1023, 'x'), ""}}) {  // no room for the '/'
    setenv("TMPDIR", tmpdir.c_str(), 1);
    EXPECT_EQ(Owned(SystemGetTempPath()), path) << tmpdir;
  }
  unsetenv("TMPDIR");
  TempDir dir;
  SystemCmd(("echo run > " + (dir / "out")).c_str());
  EXPECT_EQ(ReadFile(dir / "out"), "run\n");
  setenv("DZ_SYS", "v", 1);
  EXPECT_STREQ(SystemGetEnv("DZ_SYS"), "v");
  EXPECT_EQ(SystemGetEnv(nullptr), nullptr);
  EXPECT_EQ(SystemGetHostId(), 1);
  SystemSetDebugMode(stdout, 1);  // accepted, without effect
}

// To a stream the failure is written; to the main output, reported.
TEST(System, ChangeAndPrintTheDirectory) {
  TempDir dir;
  std::string before = std::filesystem::current_path();
  std::string here = std::filesystem::canonical(dir.path).string();
  FILE* f = tmpfile();
  PortTest::Capture cap;
  EXPECT_EQ(SystemCd(f, dir.path.c_str()), 1);
  EXPECT_EQ(SystemPwd(f), 1);
  std::string longest;  // "./" repeated: 1,023 characters fit the buffer, 1,024 do not
  for (int i = 0; i < 511; ++i) longest += "./";
  EXPECT_EQ(SystemCd(f, (longest + ".").c_str()), 1);
  EXPECT_EQ(SystemCd(f, (longest + "./").c_str()), 1);
  std::string now = "Current Dir is : " + here + "\n";
  EXPECT_EQ(StreamText(f),
            now + here + "\n" + now + "Error - Cannot change Dir, Dir not changed\n" + now);
  MainEVarOutFile = f;
  SystemCd(f, nullptr);
  EXPECT_EQ(Reports(cap, "../s/system"), "4:Cannot change Dir, Dir not changed\n2:" + now);
  MainEVarOutFile = nullptr;
  fclose(f);
  ASSERT_EQ(chdir(before.c_str()), 0);
}
