// Integer and float helpers against values written out.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "duduzu/intutil.h"
#include "support/owned.h"
#include "support/reports.h"

TEST(IntUtil, ComparisonsListsAndText) {
  EXPECT_EQ(Max(-3, 2), 2);
  EXPECT_EQ(Max(5, 2), 5);
  EXPECT_EQ(LongCopy(-7L), -7L);
  EXPECT_EQ(IntIdentical(4, 4), 1);
  EXPECT_EQ(IntIdentical(4, 5), 0);
  EXPECT_EQ(IntCompare(INT_MIN, INT_MAX), -1);
  EXPECT_EQ(LongCompare(1L << 40, 1L), 1);
  EXPECT_EQ(LongCompare(2L, 2L), 0);
  EXPECT_EQ(UnsLessOrEqual(4294967295u, 1), 0);
  DomList* list = ListCreate();
  for (intptr_t v : {5, 9, 12}) ListAddElt(list, reinterpret_cast<int*>(v));
  EXPECT_EQ(IntMemberOfList(list, 12), 1);  // found third: 1, not a position
  EXPECT_EQ(IntMemberOfList(list, 7), 0);
  ListQuickDelete(&list);
  PortTest::Capture cap;
  IntPrint(nullptr, -17);  // a null stream is the null main output
  EXPECT_EQ(Reports(cap, "../s/intutil"), "2:-17");
  EXPECT_EQ(Owned(IntToHexa(255, 4)), "\"00ff\"");
  EXPECT_EQ(Owned(IntToHexa(-1, 2)), "\"ffffffff\"");
  EXPECT_EQ(Owned(IntToStr(-42)), "\"-42\"");
  EXPECT_EQ(Owned(IntToHexa(0xabc, 5000)), "\"" + std::string(4997, '0') + "abc\"");  // no limit
}

TEST(IntUtil, LogarithmsAndBits) {
  for (auto [n, sup, inf] :
       {std::tuple{0u, -1, -1}, {1u, 0, 0}, {1024u, 10, 10}, {1025u, 11, 10}, {~0u, 32, 31}}) {
    EXPECT_EQ(IntSupLog2(n), sup) << n;
    EXPECT_EQ(IntInfLog2(n), inf) << n;
  }
  for (auto [n, sup, inf] : {std::tuple{9, 1, 0}, {10, 1, 1}, {1001, 4, 3}}) {
    EXPECT_EQ(IntSupLog10(n), sup) << n;
    EXPECT_EQ(IntInfLog10(n), inf) << n;
  }
  EXPECT_EQ(IntSupLogk(27, 3), 3);
  EXPECT_EQ(IntSupLogk(28, 3), 4);
  EXPECT_EQ(IntSupLogk(5, 1), -1);  // base 1: none
  for (auto [x, r] : {std::pair{8.0, 3}, {8.5, 4}, {-3.0, 0}, {NAN, 0}, {INFINITY, 0}})
    EXPECT_EQ(IntSupLog2f(x), r) << x;
  for (auto [n, yes, exp] :
       {std::tuple{64, 1, 6u}, {1, 1, 0u}, {1 << 30, 1, 30u}, {96, 0, 0u}, {INT_MIN, 0, 0u}}) {
    unsigned e = 99;
    EXPECT_EQ(IntIsPowerOf2(n, &e), yes) << n;
    EXPECT_EQ(e, exp) << n;
  }
  for (auto [n, bit] : {std::pair{12, 3}, {0, 0}, {INT_MIN, 32}})
    EXPECT_EQ(IntLocateFirstBit1(n), bit);
}

// Each comparison to a number of decimal places. 0.005f lies just below 0.005,
// yet its product with 100 rounds to 0.5 in single precision: not equal at two
// places; the float below it is. The scale made by 25 single-precision
// products exceeds the float nearest 1e25: the fifth row lies between the two.
// At 60 places the scale overflows: equal stays equal, unequal unequal.
TEST(IntUtil, FloatsToDecimalPlacesAndRoot) {
  const struct {
    float a, b;
    int places, eq, less, great, cmp;
  } rows[] = {{1.234f, 1.236f, 2, 1, 0, 0, 0},
              {1.234f, 1.236f, 3, 0, 1, 0, -1},
              {1.236f, 1.234f, 3, 0, 0, 1, 1},
              {0x1.47ae14p-8f, 0, 2, 0, 0, 1, 1},
              {0x1.47ae12p-8f, 0, 2, 1, 0, 0, 0},
              {0x1.ef2d0ep-85f, 0, 25, 0, 0, 1, 1},
              {0x1.ef2d0cp-85f, 0, 25, 1, 0, 0, 0},
              {3, 3, 60, 1, 0, 0, 0},
              {1, 2, 60, 0, 1, 0, -1},
              {0, 0.5f, 0, 0, 1, 0, -1},
              {1, 1.4f, 0, 1, 0, 0, 0},
              {1, 1, 0, 1, 0, 0, 0}};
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
  EXPECT_TRUE(std::isnan(FloatSquareRoot(NAN)));
  for (double x : {2.0, 0.25, 1e300})
    EXPECT_NEAR(FloatSquareRoot(x), std::sqrt(x), 0.01 + 1e-12 * std::sqrt(x)) << x;
}
