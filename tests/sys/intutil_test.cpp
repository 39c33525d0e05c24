// Integer and float helpers against values written out.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "duduzu/intutil.h"
#include "support/owned.h"
#include "support/reports.h"

// Every row is evaluated when the table is built, before any expectation runs, so the calls that
// write through a pointer (the IntIsPowerOf2 rows) have already done so when exponent and none are
// checked below.
TEST(IntUtil, ComparisonsLogarithmsBitsListsAndText) {
  DomList* list = ListCreate();
  // The list holds int pointers, so 5, 9 and 12 are stored as the pointer values themselves; the
  // IntMemberOfList row looks for 12, the third, and expects 1, a found flag rather than a
  // position.
  for (intptr_t v : {5, 9, 12}) ListAddElt(list, reinterpret_cast<int*>(v));
  // Both start at 99 so a helper that writes zero is told apart from one that leaves its output
  // alone: 2^30 must set exponent to 30, and both refusals, 96 and INT_MIN, must set none to 0.
  unsigned exponent = 99, none = 99;
  const struct {
    const char* name;
    // Both are long so int, unsigned and long results share one column; LongCompare's 1L << 40
    // needs a long operand.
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
  // The row's name is streamed into the failure message, so a mismatch points at its row.
  for (const auto& row : rows) EXPECT_EQ(row.got, row.want) << row.name;
  EXPECT_EQ(exponent, 30u);
  EXPECT_EQ(none, 0u);
  // Freed only after the table, whose IntMemberOfList row reads it; the call takes the pointer's
  // address.
  ListQuickDelete(&list);
  // The capture starts before IntPrint so that the report IntPrint makes lands in it and Reports
  // can read it back.
  PortTest::Capture cap;
  IntPrint(nullptr, -17);  // a null stream is the null main output
  EXPECT_EQ(Reports(cap, "../s/intutil"), "2:-17");
  // Owned gives the string in double quotes; -1 keeps all eight hex digits though two were asked,
  // so the width is a minimum, not a cut.
  EXPECT_EQ(Owned(IntToHexa(-1, 2)), "\"ffffffff\"");
  EXPECT_EQ(Owned(IntToStr(-42)), "\"-42\"");
  // 0xabc padded to a width of 5000 gives 4997 zeros before its three digits.
  EXPECT_EQ(Owned(IntToHexa(0xabc, 5000)), "\"" + std::string(4997, '0') + "abc\"");  // no limit
}

// Each comparison to a number of decimal places. 0.005f lies just below 0.005,
// yet its product with 100 rounds to 0.5 in single precision: not equal at two
// places; the float below it is. At 60 places the scale overflows: equal stays
// equal, unequal unequal.
TEST(IntUtil, FloatsToDecimalPlacesAndRoot) {
  const struct {
    float a, b;
    // eq, less and great are 0 or 1 for the three predicates and cmp the -1, 0 or 1 of
    // FloatPtrCmp; in each row exactly one predicate holds and cmp agrees with it.
    int places, eq, less, great, cmp;
  } rows[] = {{1.234f, 1.236f, 2, 1, 0, 0, 0},
              {1.234f, 1.236f, 3, 0, 1, 0, -1},
              {1.236f, 1.234f, 3, 0, 0, 1, 1},
              {0x1.47ae14p-8f, 0, 2, 0, 0, 1, 1},
              {0x1.47ae12p-8f, 0, 2, 1, 0, 0, 0},
              {3, 3, 60, 1, 0, 0, 0},
              {1, 2, 60, 0, 1, 0, -1}};
  // The binding copies each row, so &a and &b below point at these local copies.
  for (auto [a, b, places, eq, less, great, cmp] : rows) {
    SCOPED_TRACE(std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(places));
    EXPECT_EQ(FloatEq(a, b, places), eq);
    EXPECT_EQ(FloatLess(a, b, places), less);
    EXPECT_EQ(FloatGreat(a, b, places), great);
    EXPECT_EQ(FloatPtrCmp(&a, &b, places), cmp);
  }
  // A negative input gives -1.0; zero and infinity come back as they are; for 2.0 only a tolerance
  // of 0.01 is held to.
  EXPECT_EQ(FloatSquareRoot(-4.0), -1.0);
  EXPECT_EQ(FloatSquareRoot(0.0), 0.0);
  EXPECT_EQ(FloatSquareRoot(INFINITY), INFINITY);
  EXPECT_NEAR(FloatSquareRoot(2.0), std::sqrt(2.0), 0.01);
}
