#include <gmp.h>

#include <cctype>
#include <cstring>
#include <random>
#include <utility>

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

// Random decimals of any length against GMP; their bits back through octal and
// hexadecimal digits.
TEST(Radix, DecimalMatchesGmpBitsAndRoundTrips) {
  EXPECT_EQ(Conv(StrDecimalToBin, "", 4), "");
  EXPECT_EQ(Conv(StrDecimalToBin, "007", 12), "111");   // padded to the decimal length
  EXPECT_EQ(Conv(StrDecimalToBin, "0001", 4), "0001");  // the same at the limit of the room
  EXPECT_EQ(Conv(StrHexaToBin, "Aa", 8), "10101010");
  EXPECT_EQ(Conv(StrBinToHexa, "11111", 5, 0), "1F");  // a wrong n: no read past the end
  EXPECT_EQ(Conv(StrBinToHexa, "", 0, 3), "");
  EXPECT_EQ(Conv(StrBinToOctal, "1", 2, 3), "1");
  std::mt19937 rng(11);
  for (int round = 0; round < 60; ++round) {
    std::string dec(1 + rng() % (round < 50 ? 60 : 3000), '0');
    for (char& c : dec) c = static_cast<char>('0' + rng() % 10);
    std::string bits = Conv(StrDecimalToBin, dec, 4 * dec.size());
    ASSERT_EQ(bits, GmpBits(dec)) << dec;
    int n = static_cast<int>(bits.size());  // the first digit may add zero bits
    std::string oct = Conv(StrBinToOctal, bits, bits.size(), n),
                hex = Conv(StrBinToHexa, bits, bits.size(), n);
    EXPECT_EQ(Conv(StrOctalToBin, oct, 3 * bits.size()), std::string((3 - n % 3) % 3, '0') + bits);
    EXPECT_EQ(Conv(StrHexaToBin, hex, 4 * bits.size()), std::string((4 - n % 4) % 4, '0') + bits);
  }
  PortTest::AllocFailureGuard guard;
  PortTest::FailNthAlloc(1);
  EXPECT_EQ(Conv(StrDecimalToBin, "12", 4), "");  // no working memory: empty text, no crash
}

TEST(Radix, ChecksAndUnsignedReading) {
  const struct {
    const char* name;
    int (*fn)(const char*);
    const char* s;
    int want;
  } rows[] = {{"sized binary", StrIsBinary, "4'b1010", 1},
              {"binary base alone", StrIsBinary, "'B", 1},
              {"empty binary", StrIsBinary, "", 1},
              {"sized binary without digits", StrIsBinary, "4'b", 1},
              {"hexadecimal base as binary", StrIsBinary, "4'h1", 0},
              {"a letter for the size", StrIsBinary, "a'b1", 0},
              {"two bases", StrIsBinary, "1'b'1", 0},
              {"sized hexadecimal, both cases", StrIsHexa, "8'hfF", 1},
              {"a G in hexadecimal", StrIsHexa, "8'hG", 0}};
  for (auto& r : rows) EXPECT_EQ(r.fn(r.s), r.want) << r.name;
  char s[] = "0110";
  EXPECT_EQ(StrIsAllOne(s, 1, 3), 1);
  EXPECT_EQ(StrIsAllOne(s, 2, 2), 1);  // an empty range
  EXPECT_EQ(StrIsAllOne(s, 0, 3), 0);
  EXPECT_EQ(StrIsAllOne(nullptr, 2, 2), 0);
  EXPECT_EQ(StrIsAllZero(C("")), 1);
  EXPECT_EQ(StrIsAllZero(nullptr), 0);
  EXPECT_EQ(CharIsBinary('1'), 1);
  EXPECT_EQ(CharIsBinary('2'), 0);
  EXPECT_EQ(CharIsOctal('/'), 0);
  PortTest::Capture cap;
  unsigned out = 7;
  EXPECT_EQ(StrToUInt(&out, C("4294967295")), 1);
  for (const char* s : {"4294967296", "99999999999999999999999", "-1"})
    EXPECT_EQ(StrToUInt(&out, C(s)), 0) << s;
  EXPECT_EQ(out, 4294967295u);
  EXPECT_EQ(Reports(cap),
            "4:Overflow unsigned integer : 4294967296\n4:Overflow unsigned integer : "
            "99999999999999999999999\n4:Not an unsigned integer : -1\n");
}

// The digit checks read eight characters at a time: every byte value at every
// place of a block and of the tail gives the answer of the one-character test.
TEST(Radix, DigitChecksOnEveryByteAtEveryPlace) {
  const std::pair<int (*)(const char*), int (*)(int)> checks[] = {
      {StrIsBinary, [](int c) { return static_cast<int>(c == '0' || c == '1'); }},
      {StrIsOctal, [](int c) { return static_cast<int>(c >= '0' && c <= '7'); }},
      {StrIsDecimal, [](int c) { return static_cast<int>(isdigit(c) != 0); }},
      {StrIsHexa, [](int c) { return static_cast<int>(isxdigit(c) != 0); }},
      {[](const char* s) { return StrIsAllZero(const_cast<char*>(s)); },
       [](int c) { return static_cast<int>(c == '0'); }}};
  for (const auto& [check, digit] : checks)
    for (int c = 1; c < 256; ++c)
      for (size_t at : {0, 5, 7, 9}) {
        std::string s(10, '0');
        s[at] = static_cast<char>(c);
        ASSERT_EQ(check(s.c_str()), digit(c)) << c << " at " << at;
      }
}

// Decimal text goes into 64-bit limbs nineteen digits at a time, eight of them
// at once: values on each side of a limb's range and of 10^19, every digit at
// every place of two limbs' worth. Every digit value of both bases that expand
// digit by digit, letters of both cases.
TEST(Radix, DecimalLimbBoundariesAndEveryDigitValue) {
  for (const std::string& dec :
       {std::string(19, '9'), "1" + std::string(19, '0'), std::string("18446744073709551615"),
        std::string("18446744073709551616"), std::string(38, '9'), "1" + std::string(38, '0')})
    EXPECT_EQ(Conv(StrDecimalToBin, dec, 4 * dec.size()), GmpBits(dec)) << dec;
  for (char digit = '0'; digit <= '9'; ++digit)
    for (size_t at = 0; at < 38; ++at) {
      std::string dec(38, '7');
      dec[at] = digit;
      ASSERT_EQ(Conv(StrDecimalToBin, dec, 4 * dec.size()), GmpBits(dec)) << dec;
    }
  EXPECT_EQ(Conv(StrOctalToBin, "01234567", 24), "000001010011100101110111");
  const char* bits = "0000000100100011010001010110011110001001101010111100110111101111";
  EXPECT_EQ(Conv(StrHexaToBin, "0123456789abcdef", 64), bits);
  EXPECT_EQ(Conv(StrHexaToBin, "0123456789ABCDEF", 64), bits);
}
