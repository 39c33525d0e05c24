#include <gmp.h>

#include <cstring>

#include "str_test_util.h"

// Runs a converter (with n for the bit groupers) into a buffer of room characters.
template <class... N>
static std::string Conv(void (*fn)(const char*, char*, N...), const std::string& in, size_t room,
                        N... n) {
  std::string out(room + 1, '#');
  fn(in.c_str(), out.data(), n...);
  return out.c_str();
}

// The binary form of a decimal as GMP writes it, padded with zeros to the
// decimal length.
static std::string GmpBits(const std::string& dec) {
  mpz_t z;
  mpz_init_set_str(z, dec.c_str(), 10);
  std::string ref(mpz_sizeinbase(z, 2) + 2, '\0');
  ref.resize(strlen(mpz_get_str(ref.data(), 2, z)));
  mpz_clear(z);
  return std::string(dec.size() > ref.size() ? dec.size() - ref.size() : 0, '0') + ref;
}

TEST(Radix, Conversions) {
  const char* hexBits = "0000000100100011010001010110011110001001101010111100110111101111";
  const struct {
    const char* name;
    std::string got, want;
  } rows[] = {{"no decimal digits", Conv(StrDecimalToBin, "", 4), ""},
              {"a decimal as long as its bits", Conv(StrDecimalToBin, "007", 12), "111"},
              {"a decimal padded to its length", Conv(StrDecimalToBin, "0001", 4), "0001"},
              {"octal digits", Conv(StrOctalToBin, "01234567", 24), "000001010011100101110111"},
              {"hexadecimal digits", Conv(StrHexaToBin, "0123456789abcdef", 64), hexBits},
              {"hexadecimal capitals", Conv(StrHexaToBin, "0123456789ABCDEF", 64), hexBits},
              {"octal, a short first group", Conv(StrBinToOctal, "1010011", 7, 7), "123"},
              {"octal, a wrong n", Conv(StrBinToOctal, "1", 2, 3), "1"},
              {"hexadecimal, a short first group", Conv(StrBinToHexa, "110101011", 9, 9), "1AB"},
              {"hexadecimal, full groups", Conv(StrBinToHexa, "10101011", 8, 8), "AB"},
              {"hexadecimal, n 0: the length", Conv(StrBinToHexa, "11111", 5, 0), "1F"},
              {"no bits", Conv(StrBinToHexa, "", 0, 3), ""}};
  for (auto& r : rows) EXPECT_EQ(r.got, r.want) << r.name;
}

// Decimal text goes into 64-bit limbs nineteen digits at a time: values on
// each side of a limb's range and of 10^19, and one of 3000 digits.
TEST(Radix, DecimalMatchesGmp) {
  std::string long3000;
  for (int i = 0; i < 300; ++i) long3000 += "9876543210";
  for (const std::string& dec :
       {std::string(19, '9'), "1" + std::string(19, '0'), std::string("18446744073709551615"),
        std::string("18446744073709551616"), std::string(38, '9'), long3000})
    EXPECT_EQ(Conv(StrDecimalToBin, dec, 4 * dec.size()), GmpBits(dec)) << dec;
}

TEST(Radix, ChecksAndUnsignedReading) {
  const struct {
    const char* name;
    int (*fn)(const char*);
    const char* s;
    int want;
  } rows[] = {{"sized binary", StrIsBinary, "4'b1010", 1},
              {"empty binary", StrIsBinary, "", 1},
              {"hexadecimal base as binary", StrIsBinary, "4'h1", 0},
              {"a letter for the size", StrIsBinary, "a'b1", 0},
              {"sized hexadecimal, both cases", StrIsHexa, "8'hfF", 1},
              {"a G in hexadecimal", StrIsHexa, "8'hG", 0}};
  for (auto& r : rows) EXPECT_EQ(r.fn(r.s), r.want) << r.name;
  char s[] = "0110";
  EXPECT_EQ(StrIsAllOne(s, 1, 3), 1);
  EXPECT_EQ(StrIsAllOne(s, 0, 3), 0);
  EXPECT_EQ(StrIsAllOne(nullptr, 2, 2), 0);
  EXPECT_EQ(StrIsAllZero(C("")), 1);
  EXPECT_EQ(StrIsAllZero(nullptr), 0);
  EXPECT_EQ(CharIsBinary('1'), 1);
  EXPECT_EQ(CharIsOctal('8'), 0);
  PortTest::Capture cap;
  unsigned out = 7;
  EXPECT_EQ(StrToUInt(&out, C("4294967295")), 1);
  for (const char* s : {"4294967296", "-1"}) EXPECT_EQ(StrToUInt(&out, C(s)), 0) << s;
  EXPECT_EQ(out, 4294967295u);
  EXPECT_EQ(Reports(cap),
            "4:Overflow unsigned integer : 4294967296\n4:Not an unsigned integer : -1\n");
}
