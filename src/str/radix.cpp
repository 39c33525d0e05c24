// Radix digit strings: checks (with sized constants such as 8'hFF), expansion
// of octal, hexadecimal and decimal text into bits, regrouping of bits into
// octal and hexadecimal digits, and unsigned decimal parsing.
#include <cctype>
#include <cstdint>
#include <cstring>

#include "duduzu/str.h"
#include "frame/unit.h"
#include "text/digits.h"

namespace {

constexpr const char* kUnit = "../s/strutil";

constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;

// The high bit of each byte of x whose value lies in [lo, hi] (both below
// 0x80); no carry crosses from one byte to the next.
constexpr uint64_t inRange(uint64_t x, unsigned lo, unsigned hi) {
  uint64_t low = x & ~kHigh;
  return (low + (0x80 - lo) * kOnes) & ~(low + (0x7F - hi) * kOnes) & ~x & kHigh;
}

// Digit classes over the bytes of a word. The decimal and hexadecimal digits
// are the same in every locale.
constexpr uint64_t binaryDigits(uint64_t x) { return inRange(x, '0', '1'); }
constexpr uint64_t octalDigits(uint64_t x) { return inRange(x, '0', '7'); }
constexpr uint64_t decimalDigits(uint64_t x) { return inRange(x, '0', '9'); }
constexpr uint64_t hexDigits(uint64_t x) {
  return decimalDigits(x) | inRange(x | 0x20 * kOnes, 'a', 'f');
}
constexpr uint64_t zeroDigits(uint64_t x) { return inRange(x, '0', '0'); }

template <class Digits>
bool isDigit(char c, Digits digits) {
  return digits(static_cast<unsigned char>(c)) != 0;
}

// Whether every character of s is of the class, eight at a time.
template <class Digits>
bool allDigits(const char* s, Digits digits) {
  size_t n = strlen(s), i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x;
    memcpy(&x, s + i, sizeof x);
    if (digits(x) != kHigh) return false;
  }
  for (; i < n; ++i)
    if (!isDigit(s[i], digits)) return false;
  return true;
}

// Bare digits, or a sized constant: optional width, apostrophe, radix letter, digits.
template <class Digit>
int checkSized(const char* s, char letter, Digit digit) {
  if (strchr(s, '\'')) {
    while (isDigit(*s, decimalDigits)) ++s;
    if (s[0] != '\'' || tolower(static_cast<unsigned char>(s[1])) != letter) return 0;
    s += 2;
  }
  return allDigits(s, digit);
}

// Writes each digit's value as `width` bits (3 for octal, 4 for hexadecimal),
// most significant first.
template <int width>
void expandDigits(const char* digits, char* bin) {
  for (; *digits; ++digits) bin = dz::putBits(bin, dz::digitValue<1u << width>(*digits), width);
  *bin = '\0';
}

// Regroups bits into digits of `width` bits from the right: the first group
// takes n mod width bits (a full group when that is 0). A group is cut short
// at the end of the string, which a wrong n can reach early.
void groupBits(const char* bin, char* out, int n, int width) {
  if (n < 1) n = static_cast<int>(strlen(bin));
  int take = n % width ? n % width : width;
  while (*bin) {
    unsigned v = 0;
    for (int i = 0; i < take && *bin; ++i) v = 2 * v + (*bin++ == '1');
    *out++ = dz::kHexDigits[v];
    take = width;
  }
  *out = '\0';
}

}  // namespace

int CharIsBinary(char c) { return isDigit(c, binaryDigits); }

int CharIsOctal(char c) { return isDigit(c, octalDigits); }

int StrIsBinary(const char* s) { return checkSized(s, 'b', binaryDigits); }

int StrIsOctal(const char* s) { return allDigits(s, octalDigits); }

int StrIsDecimal(const char* s) { return allDigits(s, decimalDigits); }

int StrIsHexa(const char* s) { return checkSized(s, 'h', hexDigits); }

void StrOctalToBin(const char* oct, char* bin) { expandDigits<3>(oct, bin); }

void StrHexaToBin(const char* hex, char* bin) { expandDigits<4>(hex, bin); }

// The number is read into 64-bit limbs, then written out bit by bit; leading
// zeros pad the result to at least the number of decimal characters.
void StrDecimalToBin(const char* dec, char* bin) {
  int len = static_cast<int>(strlen(dec));
  uint64_t* limb = static_cast<uint64_t*>(
      vzl_malloc(sizeof(uint64_t) * static_cast<size_t>(dz::limbsForDigits(len))));
  if (!limb) {
    *bin = '\0';
    return;
  }
  int used = dz::decimalToLimbs(dec, len, limb);
  int top = used ? 64 - __builtin_clzll(limb[used - 1]) : 0;
  int bits = used ? 64 * (used - 1) + top : 0;
  int pad = len > bits ? len - bits : 0;
  memset(bin, '0', static_cast<size_t>(pad));
  char* out = bin + pad;
  if (used) out = dz::putBits(out, limb[used - 1], top);
  for (int i = used - 2; i >= 0; --i) out = dz::putBits(out, limb[i], 64);
  *out = '\0';
  vzl_free(limb);
}

void StrBinToOctal(const char* bin, char* oct, int n) { groupBits(bin, oct, n, 3); }

void StrBinToHexa(const char* bin, char* hex, int n) { groupBits(bin, hex, n, 4); }

int StrToUInt(unsigned int* out, char* s) {
  if (!StrIsDecimal(s)) {
    DZ_REPORT(Error, "Not an unsigned integer : %s\n", s);
    return 0;
  }
  uint64_t value = 0;
  for (const char* c = s; *c; ++c) {
    value = 10 * value + static_cast<uint64_t>(*c - '0');
    if (value > UINT32_MAX) {
      DZ_REPORT(Error, "Overflow unsigned integer : %s\n", s);
      return 0;
    }
  }
  *out = static_cast<unsigned int>(value);
  return 1;
}

int StrIsAllZero(char* s) { return s && allDigits(s, zeroDigits); }

int StrIsAllOne(char* s, int from, int to) {
  if (!s) return 0;
  for (int i = from; i < to; ++i)
    if (s[i] != '1') return 0;
  return 1;
}
