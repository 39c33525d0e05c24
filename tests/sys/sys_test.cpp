// System services, integer and float helpers and the element pool, against the
// C library and values written out (the pool's failures: the allocation sweep).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "duduzu/duduzu.h"
#include "support/owned.h"
#include "support/reports.h"
#include "support/temp_dir.h"

TEST(IntUtil, ComparisonsLogarithmsBitsListsAndText) {
  DomList* list = ListCreate();
  for (intptr_t v : {5, 9, 12}) ListAddElt(list, reinterpret_cast<int*>(v));
  unsigned exponent = 99, none = 99;
  const struct {
    const char* name;
    long got, want;
  } rows[] = {{"Max", Max(-3, 2), 2},
              {"Max, first larger", Max(2, -3), 2},
              {"IntInfLog2 of 0", IntInfLog2(0), -1},
              {"LongCopy", LongCopy(-7L), -7},
              {"IntIdentical", IntIdentical(4, 5), 0},
              {"IntCompare", IntCompare(INT_MIN, INT_MAX), -1},
              {"LongCompare", LongCompare(1L << 40, 1L), 1},
              {"UnsLessOrEqual", UnsLessOrEqual(4294967295u, 1), 0},
              {"found third: 1, not a position", IntMemberOfList(list, 12), 1},
              {"IntSupLog2 of 0", IntSupLog2(0), -1},
              {"IntSupLog2 of 1025", IntSupLog2(1025), 11},
              {"IntInfLog2 of 1025", IntInfLog2(1025), 10},
              {"IntInfLog2 of 2^32 - 1", IntInfLog2(~0u), 31},
              {"IntSupLog10 of 10", IntSupLog10(10), 1},
              {"IntInfLog10 of 1001", IntInfLog10(1001), 3},
              {"IntSupLogk of 28 in base 3", IntSupLogk(28, 3), 4},
              {"IntSupLogk in base 1: none", IntSupLogk(5, 1), -1},
              {"IntSupLog2f of 8.5", IntSupLog2f(8.5), 4},
              {"IntSupLog2f of infinity", IntSupLog2f(INFINITY), 0},
              {"IntIsPowerOf2 of 2^30", IntIsPowerOf2(1 << 30, &exponent), 1},
              {"IntIsPowerOf2 of 96", IntIsPowerOf2(96, &none), 0},
              {"IntIsPowerOf2 of INT_MIN", IntIsPowerOf2(INT_MIN, &none), 0},
              {"IntLocateFirstBit1 of 12", IntLocateFirstBit1(12), 3},
              {"IntLocateFirstBit1 of 0", IntLocateFirstBit1(0), 0}};
  for (const auto& row : rows) EXPECT_EQ(row.got, row.want) << row.name;
  EXPECT_EQ(exponent, 30u);
  EXPECT_EQ(none, 0u);
  ListQuickDelete(&list);
  PortTest::Capture cap;
  IntPrint(nullptr, -17);  // a null stream is the null main output
  EXPECT_EQ(Reports(cap, "../s/intutil"), "2:-17");
  EXPECT_EQ(Owned(IntToHexa(-1, 2)), "\"ffffffff\"");
  EXPECT_EQ(Owned(IntToStr(-42)), "\"-42\"");
  EXPECT_EQ(Owned(IntToHexa(0xabc, 5000)), "\"" + std::string(4997, '0') + "abc\"");  // no limit
}

// Each comparison to a number of decimal places. 0.005f lies just below 0.005,
// yet its product with 100 rounds to 0.5 in single precision: not equal at two
// places; the float below it is. At 60 places the scale overflows: equal stays
// equal, unequal unequal.
TEST(IntUtil, FloatsToDecimalPlacesAndRoot) {
  const struct {
    float a, b;
    int places, eq, less, great, cmp;
  } rows[] = {{1.234f, 1.236f, 2, 1, 0, 0, 0},
              {1.234f, 1.236f, 3, 0, 1, 0, -1},
              {1.236f, 1.234f, 3, 0, 0, 1, 1},
              {0x1.47ae14p-8f, 0, 2, 0, 0, 1, 1},
              {0x1.47ae12p-8f, 0, 2, 1, 0, 0, 0},
              {3, 3, 60, 1, 0, 0, 0},
              {1, 2, 60, 0, 1, 0, -1}};
  for (auto [a, b, places, eq, less, great, cmp] : rows) {
    SCOPED_TRACE(std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(places));
    EXPECT_EQ(FloatEq(a, b, places), eq);
    EXPECT_EQ(FloatLess(a, b, places), less);
    EXPECT_EQ(FloatGreat(a, b, places), great);
    EXPECT_EQ(FloatPtrCmp(&a, &b, places), cmp);
  }
  EXPECT_EQ(FloatSquareRoot(-4.0), -1.0);
  EXPECT_EQ(FloatSquareRoot(0.0), 0.0);
  EXPECT_EQ(FloatSquareRoot(INFINITY), INFINITY);
  EXPECT_NEAR(FloatSquareRoot(2.0), std::sqrt(2.0), 0.01);
}

TEST(Pool, CarvesBlocksAndReusesTheLastReleasedFirst) {
  EXPECT_EQ(PoolInit(0, 1, 8), nullptr);  // nothing valid to hand out
  EXPECT_EQ(PoolInit(1, 0, 8), nullptr);
  EXPECT_EQ(PoolInit(1, 1, 0), nullptr);
  DomPool* pool = PoolInit(4, 1, 16);
  char* e[5];
  for (char*& p : e) p = PoolGetNewElt(pool);
  EXPECT_EQ(e[3], e[0] + 48);
  EXPECT_EQ(pool->blocks->count, 2);  // the fifth from a second block
  EXPECT_EQ(e[4], pool->blocks->elements[1]);
  for (char* p : e) PoolReleaseElt(pool, p);
  EXPECT_EQ(pool->freeElts->capacity, 8);  // the free stack grows past its capacity
  for (int i = 4; i >= 0; --i) EXPECT_EQ(PoolGetNewElt(pool), e[i]);
  PoolKill(&pool);
  PoolKill(&pool);  // the first set it to null (or this frees twice): nothing
}

// Elements of two items: a reused one has its first item cleared, for each
// size the clearing treats apart.
TEST(Pool, AReusedElementHasItsFirstItemCleared) {
  for (unsigned size : {4u, 8u, 12u, 16u, 24u, 32u, 40u}) {
    DomPool* pool = PoolInit(1, 2, size);
    char* e = PoolGetNewElt(pool);
    memset(e, 0xEE, 2 * size);
    PoolReleaseElt(pool, e);
    EXPECT_EQ(PoolGetNewElt(pool), e) << size;
    EXPECT_EQ(std::string(e, 2 * size), std::string(size, '\0') + std::string(size, '\xEE'))
        << size;
    PoolKill(&pool);
  }
}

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
