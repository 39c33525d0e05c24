// System services, integer and float helpers and the element pool, against the
// C library and values written out (the pool's failures: the allocation sweep).
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "support/all.h"

TEST(IntUtil, ComparisonsLogarithmsBitsListsTextFloatsAndRoot) {
  int* values[] = {reinterpret_cast<int*>(5), reinterpret_cast<int*>(9),
                   reinterpret_cast<int*>(12)};
  DomList list = {3, 3, values};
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
              {"found third: 1, not a position", IntMemberOfList(&list, 12), 1},
              {"IntSupLog2 of 0", IntSupLog2(0), -1},
              {"IntSupLog2 of 1025", IntSupLog2(1025), 11},
              {"IntInfLog2 of 1025", IntInfLog2(1025), 10},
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
  EXPECT_EQ(Owned(IntToHexa(-1, 2)), "\"ffffffff\"");
  EXPECT_EQ(Owned(IntToStr(-42)), "\"-42\"");
  // Each comparison to a number of decimal places. 0.005f lies just below
  // 0.005, yet its product with 100 rounds to 0.5 in single precision: not
  // equal at two places; the float below it is. At 60 places the scale
  // overflows: equal stays equal, unequal unequal.
  const struct {
    float a, b;
    int places, eq, less, great, cmp;
  } floats[] = {{1.234f, 1.236f, 3, 0, 1, 0, -1},
                {0x1.47ae14p-8f, 0, 2, 0, 0, 1, 1},
                {0x1.47ae12p-8f, 0, 2, 1, 0, 0, 0},
                {3, 3, 60, 1, 0, 0, 0},
                {1, 2, 60, 0, 1, 0, -1}};
  for (auto [a, b, places, eq, less, great, cmp] : floats) {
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

// Elements of two items: a reused one has its first item cleared, for each
// size the clearing treats apart. A pool of nothing is refused. Elements of a
// block follow each other; the last released is the first reused.
TEST(Pool, CarvedInOrderReusedLastOutFirstWithItsFirstItemCleared) {
  const std::tuple<int, int, unsigned> nothing[] = {{0, 1, 8}, {1, 0, 8}, {1, 1, 0}};
  for (auto [elts, items, size] : nothing) EXPECT_EQ(PoolInit(elts, items, size), nullptr);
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
  DomPool* pool = PoolInit(2, 1, 8);  // carved in order, reused last out first
  char *a = PoolGetNewElt(pool), *b = PoolGetNewElt(pool), *c = PoolGetNewElt(pool);
  EXPECT_EQ(b, a + 8);
  for (char* e : {a, b, c}) PoolReleaseElt(pool, e);  // the free stack of two grows
  EXPECT_EQ(PoolGetNewElt(pool), c);
  EXPECT_EQ(PoolGetNewElt(pool), b);
  PoolKill(&pool);
}

// Each item's bytes are reversed in the file (on the stack up to 16 bytes, on
// the heap beyond), single bytes are as they are; a read past the end stores
// nothing, a read of single bytes as many as there are.
TEST(System, BinaryItemsRoundingProcessNumberMemoryTemporaryPathCommandsAndDirectory) {
  FILE* f = tmpfile();
  SystemFWrite(C("ABCDEFGH"), 1, 8, f);
  SystemFWrite(C("0123456789abcdefg"), 17, 1, f);
  EXPECT_EQ(StreamText(f), "ABCDEFGHgfedcba9876543210");
  rewind(f);
  char data[32] = {};
  EXPECT_EQ(SystemFRead(data, 4, 2, f), 2);
  EXPECT_EQ(SystemFRead(data + 8, 17, 1, f), 1);
  EXPECT_EQ(SystemFRead(data + 25, 2, 1, f), 0);
  EXPECT_STREQ(data, "DCBAHGFE0123456789abcdefg");
  rewind(f);
  EXPECT_EQ(SystemFRead(data, 1, 30, f), 25);
  const std::pair<float, int> rounded[] = {{0.5f, 1}, {1.49f, 1}, {-1.5f, -2}, {-2.4999f, -2}};
  for (auto [x, r] : rounded) EXPECT_EQ(SystemIRint(x), r) << x;
  SystemSetClock([]() -> long long { return 1234567; });
  EXPECT_EQ(SystemGetPID(), 457);
  SystemSetClock(nullptr);  // back to the real clock, the number kept for the whole process
  EXPECT_EQ(SystemGetPID(), 457);
  PortTest::Capture cap;
  SystemMemoryPrint(nullptr, C("mem"));  // a null stream is the null main output
  unsigned figure = 0;
  EXPECT_EQ(sscanf(Reports(cap, "../s/system").c_str(), "2:\nmem : %u", &figure), 1);
  EXPECT_GT(figure, 0u);
  // 1,023 characters leave no room for the '/'; an empty TMPDIR is none.
  for (auto [tmpdir, path] : {std::pair<std::string, std::string>{std::string(1023, 'x'), ""},
                              {"/scratch/", "/scratch/"},
                              {"", "/tmp/"}}) {
    setenv("TMPDIR", tmpdir.c_str(), 1);
    EXPECT_EQ(Owned(SystemGetTempPath()), path) << tmpdir;
    EXPECT_EQ(SystemGetEnv("TMPDIR"), tmpdir) << tmpdir;
  }
  EXPECT_EQ(SystemGetEnv(nullptr), nullptr);
  EXPECT_EQ(SystemGetHostId(), 1);
  SystemSetDebugMode(stdout, 1);  // accepted, without effect
  // Commands run in the directory changed to. A failed change is written to a
  // stream, reported for the main output; a name of 1,023 characters fits the
  // directory buffer, one of 1,024 does not.
  TempDir dir;
  std::string here = std::filesystem::canonical(dir.path).string();
  f = tmpfile();
  EXPECT_EQ(SystemCd(f, dir.path.c_str()), 1);
  SystemCmd("echo run > out");
  EXPECT_EQ(ReadFile(dir / "out"), "run\n");
  SystemCd(f, std::string(1024, '/').c_str());
  SystemCd(f, std::string(1023, '/').c_str());
  EXPECT_EQ(StreamText(f), "Current Dir is : " + here + "\nError - Cannot change Dir, " +
                               "Dir not changed\nCurrent Dir is : " + here +
                               "\nCurrent Dir is : /\n");
  MainEVarOutFile = f;
  SystemCd(f, nullptr);
  EXPECT_EQ(Reports(cap, "../s/system"),
            "4:Cannot change Dir, Dir not changed\n2:Current Dir is : /\n");
}
