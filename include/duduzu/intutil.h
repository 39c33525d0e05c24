/// \file
/// Integer and float helpers: comparators in the shapes the list callbacks
/// expect, integer logarithms and bit tests, float comparison to a number of
/// decimal places, a Newton square root and quoted number strings.
///
/// \code
/// unsigned exponent = 0;
/// if (IntIsPowerOf2(64, &exponent)) IntPrint(MainEVarOutFile, static_cast<int>(exponent));
/// char* q = IntToStr(7); StrFree(&q);  // q held "\"7\"", three characters
/// \endcode
///
/// Nothing here reports (IntPrint aside, by the main-output rule) or ends by
/// a long jump.
#pragma once

#include <cstdio>

#include "duduzu/export.h"
#include "duduzu/list.h"

/// The larger of two numbers.
/// \param a first number.
/// \param b second number.
/// \return the larger; b when they are equal.
DUDUZU_API int Max(int a, int b);
/// Identity on longs (a copy callback shape).
/// \param x the number.
/// \return x.
DUDUZU_API long LongCopy(long x);
/// Integer equality.
/// \param a first number.
/// \param b second number.
/// \return 1 when equal, else 0.
DUDUZU_API int IntIdentical(int a, int b);
/// Pointer identity, in the shape of a list equality callback.
/// \param p first pointer.
/// \param q second pointer.
/// \return 1 when they are the same pointer, else 0.
DUDUZU_API int PtrIdentical(int* p, int* q);
/// Three-way integer comparison.
/// \param a first number.
/// \param b second number.
/// \return -1, 0 or 1.
DUDUZU_API int IntCompare(int a, int b);
/// Three-way long comparison.
/// \param a first number.
/// \param b second number.
/// \return -1, 0 or 1.
DUDUZU_API int LongCompare(long a, long b);
/// Unsigned a <= b.
/// \param a first number.
/// \param b second number.
/// \return 1 or 0.
DUDUZU_API int UnsLessOrEqual(unsigned a, unsigned b);
/// Whether some element of the list, read as an int, equals `v` (a yes/no
/// answer, not a position).
/// \param list the list; null gives 0.
/// \param v the number.
/// \return 1 or 0.
DUDUZU_API int IntMemberOfList(DomList* list, int v);

/// Writes `n` with "%d" (no newline) \mainout.
/// \param stream the destination stream.
/// \param n the number.
/// \reports Status "%d" when `stream` is #MainEVarOutFile.
DUDUZU_API void IntPrint(FILE* stream, int n);

/// Smallest r >= 0 with 2^r >= n (1 gives 0, 5 gives 3).
/// \param n the number; results are exact up to 2^31.
/// \return r, or -1 for 0.
DUDUZU_API int IntSupLog2(unsigned n);
/// Largest r with 2^r <= n (1023 gives 9; 31 for every n >= 2^31).
/// \param n the number.
/// \return r, or -1 for 0.
DUDUZU_API int IntInfLog2(unsigned n);
/// Smallest r >= 0 with 10^r >= n (10 gives 1, 11 gives 2).
/// \param n the number.
/// \return r, or -1 for n <= 0.
DUDUZU_API int IntSupLog10(int n);
/// Largest r with 10^r <= n (9 gives 0, 10 gives 1).
/// \param n the number.
/// \return r, or -1 for n <= 0.
DUDUZU_API int IntInfLog10(int n);
/// Smallest r >= 0 with k^r >= n (27 and 3 give 3).
/// \param n the number.
/// \param k the base.
/// \return r, or -1 for n <= 0 or k < 2.
DUDUZU_API int IntSupLogk(int n, int k);
/// The number of halvings that bring x to 1 or less (8.5 gives 4).
/// \param x the value.
/// \return that number; 0 for x <= 1 and for a value that is not finite.
DUDUZU_API int IntSupLog2f(double x);
/// Whether n is a power of two (1 included).
/// \param n the number; n <= 0 gives 0.
/// \param exponent receives the exponent, or 0 when n is not a power of two.
/// \return 1 or 0.
DUDUZU_API int IntIsPowerOf2(int n, unsigned* exponent);
/// The 1-based index of the lowest set bit (12 gives 3; the most negative int gives 32).
/// \param n the number.
/// \return the index, or 0 for 0.
DUDUZU_API int IntLocateFirstBit1(int n);

/// Equality to `precision` decimal places in single precision:
/// |a - b| * 10^precision < 0.5 (equal values always compare equal).
/// \param a first value.
/// \param b second value.
/// \param precision number of decimals; not negative.
/// \return 1 or 0.
DUDUZU_API int FloatEq(float a, float b, int precision);
/// a < b and not FloatEq.
/// \param a first value.
/// \param b second value.
/// \param precision number of decimals; not negative.
/// \return 1 or 0.
DUDUZU_API int FloatLess(float a, float b, int precision);
/// a > b and not FloatEq.
/// \param a first value.
/// \param b second value.
/// \param precision number of decimals; not negative.
/// \return 1 or 0.
DUDUZU_API int FloatGreat(float a, float b, int precision);
/// Three-way comparison of two floats to `precision` decimals.
/// \param a first value; must not be null.
/// \param b second value; must not be null.
/// \param precision number of decimals; not negative.
/// \return 0 when FloatEq, else 1 when *a > *b and -1 when *a < *b.
DUDUZU_API int FloatPtrCmp(float* a, float* b, int precision);

/// Square root by Newton's iteration from 1, stopping once a step is below 0.01.
/// \param x the value.
/// \return the root to within about 0.01; 0 for 0; -1.0 for a negative x; x
///   itself when it is not finite.
DUDUZU_API double FloatSquareRoot(double x);

/// The number in lower-case hexadecimal, zero-padded to at least `width`
/// digits, between double-quote characters (255 and 4 give `"00ff"`; a
/// negative value gives its 32-bit two's complement).
/// \param value the number.
/// \param width minimum digit count.
/// \return a new heap string (StrFree); null when memory is out.
DUDUZU_API char* IntToHexa(int value, int width);
/// The number in decimal between double-quote characters (-42 gives `"-42"`).
/// \param value the number.
/// \return a new heap string (StrFree); null when memory is out.
DUDUZU_API char* IntToStr(int value);
