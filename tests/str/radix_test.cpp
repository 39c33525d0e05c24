/*
 * Converts between digit strings and bit strings. Decimal, octal and hexadecimal text become
 * binary, and binary goes back into octal and hexadecimal in groups. The file also covers the
 * digit and bit checks and StrToUInt with its overflow and sign reports. Each converter writes
 * into a buffer that the test sizes through Conv.
 */
#include <cstring>

#include "str_test_util.h"

// Runs a converter (with n for the bit groupers) into a buffer of room characters.
template <class... N>
static std::string Conv(void (*fn)(const char*, char*, N...), const std::string& in, size_t room,
                        N... n) {
  // The buffer holds room characters plus one for the terminator. It is prefilled with '#' so that
  // any place the converter skips before its terminator shows in the result.
  std::string out(room + 1, '#');
  fn(in.c_str(), out.data(), n...);
  // c_str() stops at the first terminator written into the buffer.
  return out.c_str();
}

TEST(Radix, Conversions) {
  const char* hexBits = "0000000100100011010001010110011110001001101010111100110111101111";
  // Worked groups: "1010011" splits from the right as 1|010|011, giving "123", and "110101011"
  // splits as 1|1010|1011, giving "1AB". 2^64 - 1 still fits in 64 bits, while 2^64 needs a 65th.
  const Fact rows[] = {
      {"no decimal digits", Conv(StrDecimalToBin, "", 4), ""},
      {"a decimal as long as its bits", Conv(StrDecimalToBin, "007", 12), "111"},
      {"a decimal padded to its length", Conv(StrDecimalToBin, "0001", 4), "0001"},
      {"octal digits", Conv(StrOctalToBin, "01234567", 24), "000001010011100101110111"},
      {"hexadecimal digits", Conv(StrHexaToBin, "0123456789abcdef", 64), hexBits},
      {"hexadecimal capitals", Conv(StrHexaToBin, "0123456789ABCDEF", 64), hexBits},
      {"10^19: one limb", Conv(StrDecimalToBin, "10000000000000000000", 80),
       "1000101011000111001000110000010010001001111010000000000000000000"},
      {"2^64 - 1: a full limb", Conv(StrDecimalToBin, "18446744073709551615", 80),
       std::string(64, '1')},
      {"2^64: two limbs", Conv(StrDecimalToBin, "18446744073709551616", 80),
       "1" + std::string(64, '0')},
      {"octal, a short first group", Conv(StrBinToOctal, "1010011", 7, 7), "123"},
      {"octal, a wrong n", Conv(StrBinToOctal, "1", 2, 3), "1"},
      {"hexadecimal, a short first group", Conv(StrBinToHexa, "110101011", 9, 9), "1AB"},
      {"hexadecimal, full groups", Conv(StrBinToHexa, "10101011", 8, 8), "AB"},
      {"hexadecimal, n 0: the length", Conv(StrBinToHexa, "11111", 5, 0), "1F"},
      {"no bits", Conv(StrBinToHexa, "", 0, 3), ""}};
  for (auto& r : rows) EXPECT_EQ(r.got, r.want) << r.name;
}

TEST(Radix, ChecksAndUnsignedReading) {
  char s[] = "0110";
  // "0110" holds ones at positions 1 and 2 and a zero at 3, so the expected 1 for the range 1 to 3
  // shows position 3 is not checked.
  const Fact facts[] = {{"sized binary", Num(StrIsBinary("4'b1010")), "1"},
                        {"empty binary", Num(StrIsBinary("")), "1"},
                        {"hexadecimal base as binary", Num(StrIsBinary("4'h1")), "0"},
                        {"a letter for the size", Num(StrIsBinary("a'b1")), "0"},
                        {"sized hexadecimal, both cases", Num(StrIsHexa("8'hfF")), "1"},
                        {"a G in hexadecimal", Num(StrIsHexa("8'hG")), "0"},
                        {"all ones from 1 to 3", Num(StrIsAllOne(s, 1, 3)), "1"},
                        {"not all ones from 0", Num(StrIsAllOne(s, 0, 3)), "0"},
                        {"no ones to check", Num(StrIsAllOne(nullptr, 2, 2)), "0"},
                        {"no zeros: all zero", Num(StrIsAllZero(C(""))), "1"},
                        {"no text: not zero", Num(StrIsAllZero(nullptr)), "0"},
                        {"nine zeros", Num(StrIsAllZero(C("000000000"))), "1"},
                        {"a one in the first eight", Num(StrIsAllZero(C("000000010"))), "0"},
                        {"a binary digit", Num(CharIsBinary('1')), "1"},
                        {"not an octal digit", Num(CharIsOctal('8')), "0"}};
  for (auto& f : facts) EXPECT_EQ(f.got, f.want) << f.name;
  PortTest::Capture cap;
  // out starts at 7. After the largest accepted value, both refused strings leave it at
  // 4294967295.
  unsigned out = 7;
  EXPECT_EQ(StrToUInt(&out, C("4294967295")), 1);
  for (const char* s : {"4294967296", "-1"}) EXPECT_EQ(StrToUInt(&out, C(s)), 0) << s;
  EXPECT_EQ(out, 4294967295u);
  EXPECT_EQ(Reports(cap),
            "4:Overflow unsigned integer : 4294967296\n4:Not an unsigned integer : -1\n");
}
