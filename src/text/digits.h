// Digits and their values, the one home of what the radix strings (str/) and
// the Mint text forms (mint/) share: the digit tables, the powers of ten that
// fit a 64-bit limb, the eight-at-a-time digit packer, the bit writer and the
// decimal limb reader.
#pragma once

#include <cstdint>
#include <cstring>

namespace dz {

// Twice a limb's width, for the full product of two limbs. A GNU extension of
// g++ and clang, marked as one so that -Wpedantic accepts it.
__extension__ using Wide = unsigned __int128;

// base^n, computed at compile time where it is used for a constant.
constexpr uint64_t powerOf(uint64_t base, int n) { return n > 0 ? base * powerOf(base, n - 1) : 1; }

// Decimal text goes to and from 64-bit limbs nineteen digits at a time: 10^19
// is the largest power of ten in 64 bits, and above 2^63 (a normalised divisor).
constexpr int kLimbDigits = 19;
constexpr uint64_t kTen19 = powerOf(10, kLimbDigits);
static_assert(kTen19 / powerOf(10, 18) == 10 && kTen19 > uint64_t{1} << 63, "10^19 in 64 bits");
// The value range of the eight decimal digits a packer reads at once.
constexpr uint64_t kTen8 = powerOf(10, 8);

// Limbs the decimal reader needs for `len` digits.
constexpr int limbsForDigits(int len) { return len / kLimbDigits + 1; }

// The digit of each value 0 to 15, letters in upper case.
inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// "00" to "99": the two decimal digits of each value below 100.
struct DigitPairs {
  char text[200];
  constexpr DigitPairs() : text() {
    for (int v = 0; v < 100; ++v) {
      text[2 * v] = static_cast<char>('0' + v / 10);
      text[2 * v + 1] = static_cast<char>('0' + v % 10);
    }
  }
};
inline constexpr DigitPairs kDigitPairs;

// The 8 characters '0'/'1' of each byte value, most significant bit first.
struct ByteBits {
  char text[256][8];
  constexpr ByteBits() : text() {
    for (int v = 0; v < 256; ++v)
      for (int b = 0; b < 8; ++b) text[v][b] = static_cast<char>('0' + ((v >> (7 - b)) & 1));
  }
};
inline constexpr ByteBits kByteBits;

// The values of the digits of `base` (2, 8, 10 or 16) in the bytes of x, which
// must all be digits of that base; without a branch, as hexadecimal digits and
// letters of either case come in any order.
template <unsigned base>
constexpr uint64_t digitValues(uint64_t x) {
  static_assert(base == 2 || base == 8 || base == 10 || base == 16, "a base of the text forms");
  constexpr uint64_t ones = 0x0101010101010101ull;
  if (base == 16) return (x & 0x0F * ones) + 9 * ((x >> 6) & ones);  // letters: low bits + 9
  return x & (base == 10 ? 0x0F : base - 1) * ones;                  // '0' has no low bits
}

// The value of one digit of `base`.
template <unsigned base>
constexpr unsigned digitValue(char c) {
  return static_cast<unsigned>(digitValues<base>(static_cast<unsigned char>(c)));
}

// The 8 digits of `base` at p (which must all be digits of it) as one number,
// the first digit most significant: neighbours joined in pairs, then pairs of
// pairs, then the two halves; no part overflows its byte, half-word or word.
template <unsigned base>
inline uint64_t packEight(const char* p) {
  constexpr uint64_t b1 = base, b2 = b1 * b1, b4 = b2 * b2;
  uint64_t v;
  memcpy(&v, p, sizeof v);
  v = digitValues<base>(v);  // the first digit in the low byte
  v = (v * b1 + (v >> 8)) & 0x00FF00FF00FF00FFull;
  v = (v * b2 + (v >> 16)) & 0x0000FFFF0000FFFFull;
  return (v * b4 + (v >> 32)) & 0xFFFFFFFFull;
}

// Writes the `count` (0 to 64) low bits of v as '0'/'1', most significant
// first, and returns the end of what it wrote.
inline char* putBits(char* out, uint64_t v, int count) {
  for (; count % 8; --count) *out++ = static_cast<char>('0' + ((v >> (count - 1)) & 1));
  for (; count; count -= 8, out += 8) memcpy(out, kByteBits.text[(v >> (count - 8)) & 0xFF], 8);
  return out;
}

// Reads `len` decimal digits into 64-bit limbs, least significant first, and
// returns the number of limbs used (0 for the value 0). `limbs` must have room
// for limbsForDigits(len) limbs. Cost: quadratic in len, one multiply per limb
// and per nineteen digits.
int decimalToLimbs(const char* dec, int len, uint64_t* limbs);

}  // namespace dz
