// Radix digit strings: checks (with sized constants such as 8'hFF), expansion
// of octal, hexadecimal and decimal text into bits, regrouping of bits into
// octal and hexadecimal digits, and unsigned decimal parsing.
#include <cctype>
#include <cstdint>
#include <cstring>

#include "duduzu/str.h"
#include "frame/unit.h"
#include "str/digits.h"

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

// Writes each digit's value as `width` bits, most significant first.
template <class Value>
void expandDigits(const char* digits, char* bin, int width, Value value) {
  for (; *digits; ++digits) {
    unsigned v = static_cast<unsigned>(value(*digits));
    for (int b = width - 1; b >= 0; --b) *bin++ = static_cast<char>('0' + ((v >> b) & 1));
  }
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
    *out++ = "0123456789ABCDEF"[v];
    take = width;
  }
  *out = '\0';
}

constexpr int kChunkDigits = 19;  // 10^19 is the largest power of ten in 64 bits
constexpr uint64_t kChunkScale = 10000000000000000000ull;

// The value of the 8 decimal digits at d, all eight at once.
uint64_t eightDigits(const char* d) {
  uint64_t v;
  memcpy(&v, d, sizeof v);
  v -= 0x3030303030303030ull;  // first digit in the low byte
  v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFull;
  v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFull;
  return (v * 10000 + (v >> 32)) & 0xFFFFFFFFull;
}

uint64_t chunkValue(const char* d, int len) {
  uint64_t v = 0;
  for (; len >= 8; d += 8, len -= 8) v = 100000000 * v + eightDigits(d);
  for (; len > 0; ++d, --len) v = 10 * v + static_cast<uint64_t>(*d - '0');
  return v;
}

// Writes the `count` low bits of v, most significant first.
char* putBits(char* out, uint64_t v, int count) {
  for (; count % 8; --count) *out++ = static_cast<char>('0' + ((v >> (count - 1)) & 1));
  for (; count; count -= 8, out += 8) memcpy(out, dz::kByteBits.text[(v >> (count - 8)) & 0xff], 8);
  return out;
}

}  // namespace

int CharIsBinary(char c) { return isDigit(c, binaryDigits); }

int CharIsOctal(char c) { return isDigit(c, octalDigits); }

int StrIsBinary(const char* s) { return checkSized(s, 'b', binaryDigits); }

int StrIsOctal(const char* s) { return allDigits(s, octalDigits); }

int StrIsDecimal(const char* s) { return allDigits(s, decimalDigits); }

int StrIsHexa(const char* s) { return checkSized(s, 'h', hexDigits); }

void StrOctalToBin(const char* oct, char* bin) {
  expandDigits(oct, bin, 3, [](char c) { return c - '0'; });
}

void StrHexaToBin(const char* hex, char* bin) {
  expandDigits(hex, bin, 4, [](char c) { return c <= '9' ? c - '0' : c <= 'Z' ? c - 55 : c - 87; });
}

int dz::DecimalToLimbs(const char* dec, int len, uint64_t* limbs) {
  int used = 0;
  for (int at = 0, take = len % kChunkDigits ? len % kChunkDigits : kChunkDigits; at < len;
       at += take, take = kChunkDigits) {
    uint64_t carry = chunkValue(dec + at, take);
    for (int i = 0; i < used; ++i) {
      Wide t = static_cast<Wide>(limbs[i]) * kChunkScale + carry;
      limbs[i] = static_cast<uint64_t>(t);
      carry = static_cast<uint64_t>(t >> 64);
    }
    if (carry) limbs[used++] = carry;
  }
  return used;
}

// The number is read into 64-bit limbs, then written out bit by bit; leading
// zeros pad the result to at least the number of decimal characters.
void StrDecimalToBin(const char* dec, char* bin) {
  int len = static_cast<int>(strlen(dec));
  uint64_t* limb = static_cast<uint64_t*>(
      vzl_malloc(sizeof(uint64_t) * static_cast<size_t>(len / kChunkDigits + 1)));
  if (!limb) {
    *bin = '\0';
    return;
  }
  int used = dz::DecimalToLimbs(dec, len, limb);
  int top = used ? 64 - __builtin_clzll(limb[used - 1]) : 0;
  int bits = used ? 64 * (used - 1) + top : 0;
  int pad = len > bits ? len - bits : 0;
  memset(bin, '0', static_cast<size_t>(pad));
  char* out = bin + pad;
  if (used) out = putBits(out, limb[used - 1], top);
  for (int i = used - 2; i >= 0; --i) out = putBits(out, limb[i], 64);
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
