// Mint text forms: reading and writing in bases 2, 8, 10 and 16, the one-cell
// decimal steps, printing, and the search in a list of Mints.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "duduzu/list.h"
#include "duduzu/mint.h"
#include "duduzu/str.h"
#include "frame/assert.h"
#include "frame/unit.h"
#include "text/digits.h"

namespace {

constexpr const char* kUnit = "../s/multint";

// Octal, decimal and hexadecimal text is read as though widened into binary
// digits in a buffer of this many characters, so at most kBinLimit - 1 binary
// digits (leading zeros included).
constexpr int kBinLimit = 10000;
// Decimal text of more significant digits than this has a value of more than
// kBinLimit - 1 bits (10^3011 > 2^10002), so limbs for this many digits hold
// every value that can be read.
constexpr int kDecimalSignificantLimit = 3011;

using Limb = uint64_t;
using dz::kLimbDigits;
using dz::kTen19;
using dz::Wide;
// floor((2^128 - 1) / kTen19) - 2^64, to divide by kTen19 with two multiplications.
constexpr Limb kTen19Inverse = static_cast<Limb>(~Wide(0) / kTen19);

bool isLetter(char c, char upper) { return c == upper || c == upper + ('a' - 'A'); }

// Digits of base-2 or base-16 text: after "%" and the letter, after an
// optional decimal width, an apostrophe and the letter, or the whole text.
// Null when the prefix is malformed.
const char* sizedDigits(const char* text, char letter) {
  if (text[0] == '%') return isLetter(text[1], letter) ? text + 2 : nullptr;
  if (!strchr(text, '\'')) return text;
  while (isdigit(static_cast<unsigned char>(*text))) ++text;
  return text[0] == '\'' && isLetter(text[1], letter) ? text + 2 : nullptr;
}

// Digits after an optional "%" and the letter (bases 8 and 10).
const char* prefixedDigits(const char* text, char letter) {
  return text[0] == '%' && isLetter(text[1], letter) ? text + 2 : text;
}

// The digits of `text` read in `base` (0 selects it from the text), with the
// base they are in; null when the text does not fit the base. An apostrophe
// left in binary or hexadecimal digits is refused: it is not a digit (the
// checks of the other bases refuse it anyway).
const char* digitsOf(const char* text, int* base) {
  if (*base == 0) {
    if (isdigit(static_cast<unsigned char>(text[0]))) {
      *base = 10;
      return StrIsDecimal(text) ? text : nullptr;
    }
    if (text[0] != '%' || text[1] == '\0' || text[2] == '\0') return nullptr;
    switch (toupper(static_cast<unsigned char>(text[1]))) {
      case 'B': *base = 2; break;
      case 'O': *base = 8; break;
      case 'D': *base = 10; break;
      case 'H': *base = 16; break;
      default: return nullptr;
    }
  }
  const char* digits = nullptr;
  switch (*base) {
    case 2: digits = sizedDigits(text, 'B'); break;
    case 8: digits = prefixedDigits(text, 'O'); break;
    case 10: digits = prefixedDigits(text, 'D'); break;
    case 16: digits = sizedDigits(text, 'H'); break;
    default: return nullptr;
  }
  if (!digits || ((*base == 2 || *base == 16) && strchr(digits, '\''))) return nullptr;
  bool valid = *base == 2    ? StrIsBinary(digits)
               : *base == 8  ? StrIsOctal(digits)
               : *base == 10 ? StrIsDecimal(digits)
                             : StrIsHexa(digits);
  return valid ? digits : nullptr;
}

// A new Mint of `binLength` binary digits: cells for them, at least one.
unsigned int* mintFor(size_t binLength, int* cells) {
  *cells = binLength > 32 ? static_cast<int>((binLength + 31) / 32) : 1;
  return MintCreateNoInit(*cells);
}

// Digits of base 2, 8 or 16 (k = 1, 3 or 4 bits each) packed into the cells of
// m, the last digit lowest: eight digits at a time from the end, then the
// first few one by one.
template <int k>
void packDigits(const char* digits, size_t n, unsigned int* m) {
  uint64_t pending = 0;
  int bits = 0;
  auto add = [&](uint64_t value, int width) {
    pending |= value << bits;
    bits += width;
    if (bits >= 32) {
      *m++ = static_cast<unsigned int>(pending);
      pending >>= 32;
      bits -= 32;
    }
  };
  size_t i = n;
  for (; i >= 8; i -= 8) add(dz::packEight<1u << k>(digits + i - 8), 8 * k);
  while (i-- > 0) add(dz::digitValue<1u << k>(digits[i]), k);
  if (bits) *m = static_cast<unsigned int>(pending);
}

// Reads decimal digits straight into a new Mint whose size is that of their
// binary form: the bits of the value, but at least one per decimal character.
// 0 when that form would not fit the limit, or after the memory report (with
// *result null).
int readDecimal(const char* digits, unsigned int** result, int* cells) {
  size_t n = strlen(digits), zeros = 0;
  while (digits[zeros] == '0') ++zeros;
  size_t significant = n - zeros;
  if (n >= kBinLimit || significant > kDecimalSignificantLimit) return 0;
  Limb limbs[dz::limbsForDigits(kDecimalSignificantLimit)];
  int used = dz::decimalToLimbs(digits + zeros, static_cast<int>(significant), limbs);
  size_t bits =
      used ? 64 * static_cast<size_t>(used) - static_cast<size_t>(__builtin_clzll(limbs[used - 1]))
           : 0;
  size_t binLength = std::max(bits, n);
  if (binLength >= kBinLimit) return 0;
  int count = 0;
  unsigned int* m = *result = mintFor(binLength, &count);
  if (!m) return 0;
  for (int i = 0; i < used; ++i) {
    m[2 * i] = static_cast<unsigned int>(limbs[i]);
    if (2 * i + 1 < count) m[2 * i + 1] = static_cast<unsigned int>(limbs[i] >> 32);
  }
  *cells = count;
  return 1;
}

// Index (from 0) of the highest set bit, -1 for a zero Mint.
int highestBit(const unsigned int* m, int cells) {
  for (int i = cells - 1; i >= 0; --i)
    if (m[i]) return 32 * i + 31 - __builtin_clz(m[i]);
  return -1;
}

// The groups of `bits` bits (1, 3 or 4) from the most significant non-zero
// one down, one digit each; returns the number of digits. Binary digits are
// written cell by cell from the top; the others from the last one back.
int writePowerOfTwo(const unsigned int* m, int cells, int bits, char* out) {
  int highest = highestBit(m, cells);
  if (highest < 0) {
    out[0] = '0';
    return 1;
  }
  int groups = highest / bits + 1;
  if (bits == 1) {
    char* end = dz::putBits(out, m[highest / 32], highest % 32 + 1);
    for (int c = highest / 32 - 1; c >= 0; --c) end = dz::putBits(end, m[c], 32);
    return groups;
  }
  char* at = out + groups;
  uint64_t pending = 0;
  int held = 0;
  for (int c = 0; at > out; ++c) {
    if (c < cells) {
      pending |= static_cast<uint64_t>(m[c]) << held;
      held += 32;
    } else {
      held = bits;  // the top group, completed with zero bits
    }
    for (; held >= bits && at > out; held -= bits, pending >>= bits)
      *--at = dz::kHexDigits[pending & ((1u << bits) - 1)];
  }
  return groups;
}

// Two decimal digits of v < 100.
void putPair(unsigned v, char* out) {
  DZ_ASSERT(v < 100);
  memcpy(out, dz::kDigitPairs.text + 2 * v, 2);
}

// Exactly kLimbDigits (19) decimal digits of v < 10^19: 3, then 8 and 8.
void putLimbDigits(Limb v, char* out) {
  static_assert(kLimbDigits == 3 + 8 + 8, "the parts of a limb's digits");
  DZ_ASSERT(v < kTen19);
  Limb high = v / dz::kTen8;
  unsigned parts[3] = {static_cast<unsigned>(high / dz::kTen8),  // below 1000
                       static_cast<unsigned>(high % dz::kTen8),
                       static_cast<unsigned>(v % dz::kTen8)};
  out[0] = static_cast<char>('0' + parts[0] / 100);
  putPair(parts[0] % 100, out + 1);
  for (int k = 1; k < 3; ++k) {
    unsigned hi = parts[k] / 10000, lo = parts[k] % 10000;
    char* at = out + 3 + 8 * (k - 1);
    putPair(hi / 100, at);
    putPair(hi % 100, at + 2);
    putPair(lo / 100, at + 4);
    putPair(lo % 100, at + 6);
  }
}

// (high * 2^64 + low) / kTen19 for high < kTen19, by the multiplication with
// the pre-computed inverse and two corrections: the first, often needed, by a
// mask instead of a branch (a mispredicted branch there cost a third of the
// time on long numbers); the second is rare. The remainder goes to *rest.
Limb divideByTen19(Limb high, Limb low, Limb* rest) {
  DZ_ASSERT(high < kTen19);  // the quotient fits a limb
  Wide q = Wide(kTen19Inverse) * high + (Wide(high + 1) << 64 | low);
  Limb q1 = static_cast<Limb>(q >> 64), q0 = static_cast<Limb>(q);
  Limb r = low - q1 * kTen19;
  Limb over = 0 - static_cast<Limb>(r > q0);  // all ones when the quotient is one too high
  q1 += over;
  r += over & kTen19;
  if (__builtin_expect(r >= kTen19, 0)) {
    ++q1;
    r -= kTen19;
  }
  DZ_ASSERT(r < kTen19);  // two corrections are always enough
  *rest = r;
  return q1;
}

// Decimal digits by repeated long division of a working copy, in 64-bit limbs
// by 10^19, so that each pass over the limbs yields nineteen digits; -1 after
// the memory report when the copy cannot be made.
int writeDecimal(const unsigned int* m, int cells, char* out) {
  int limbs = cells > 0 ? (cells + 1) / 2 : 0;
  // The copy, then room for the chunks of kLimbDigits digits (fewer than 64 / 63
  // per limb, plus one).
  int room = limbs + limbs / 32 + 2;
  Limb* work = static_cast<Limb*>(vzl_malloc(sizeof(Limb) * static_cast<size_t>(limbs + room)));
  if (!work) {
    DZ_REPORT(Error, "Memory Full (%s)\n", "Function MintCopy");
    return -1;
  }
  for (int i = 0; i < limbs; ++i)
    work[i] = m[2 * i] | (2 * i + 1 < cells ? static_cast<Limb>(m[2 * i + 1]) << 32 : 0);
  Limb* chunk = work + limbs;
  int top = limbs - 1, chunks = 0;
  while (top >= 0 && work[top] == 0) --top;
  while (top >= 0) {
    Limb rest = 0;
    for (int i = top; i >= 0; --i) work[i] = divideByTen19(rest, work[i], &rest);
    while (top >= 0 && work[top] == 0) --top;
    chunk[chunks++] = rest;
  }
  // The top chunk without its leading zeros, then nineteen digits per chunk.
  char first[kLimbDigits];
  putLimbDigits(chunks ? chunk[chunks - 1] : 0, first);
  int skip = 0;
  while (skip < kLimbDigits - 1 && first[skip] == '0') ++skip;
  int n = kLimbDigits - skip;
  memcpy(out, first + skip, static_cast<size_t>(n));
  for (int k = chunks - 2; k >= 0; --k, n += kLimbDigits) putLimbDigits(chunk[k], out + n);
  vzl_free(work);
  return n;
}

}  // namespace

int MintFromStr(char const* text, unsigned int** result, int* cells, int base) {
  const char* digits = digitsOf(text, &base);
  if (!digits) return 0;
  if (base == 10) return readDecimal(digits, result, cells);
  int bitsPerDigit = base == 2 ? 1 : base == 8 ? 3 : 4;
  size_t n = strlen(digits), binLength = n * static_cast<size_t>(bitsPerDigit);
  if (base != 2 && binLength >= kBinLimit) return 0;  // binary text is used as it is
  int count = 0;
  unsigned int* m = *result = mintFor(binLength, &count);
  if (!m) return 0;
  if (base == 2) packDigits<1>(digits, n, m);
  if (base == 8) packDigits<3>(digits, n, m);
  if (base == 16) packDigits<4>(digits, n, m);
  *cells = count;
  return 1;
}

void MintToStr(unsigned int* m, int cells, int width, int base, int prefix, char* text) {
  char letter;
  switch (base) {
    case 0:
    case 10: letter = 'D'; break;
    case 2: letter = 'B'; break;
    case 8: letter = 'O'; break;
    case 16: letter = 'H'; break;
    default: text[0] = '\0'; return;
  }
  char* digits = prefix ? text + 2 : text;
  int n = letter == 'D' ? writeDecimal(m, cells, digits)
                        : writePowerOfTwo(m, cells,
                                          base == 2   ? 1
                                          : base == 8 ? 3
                                                      : 4,
                                          digits);
  if (n < 0) {
    text[0] = '\0';
    return;
  }
  if (width > 0 && n < width) {
    memmove(digits + (width - n), digits, static_cast<size_t>(n));
    memset(digits, '0', static_cast<size_t>(width - n));
  }
  if (width > 0) n = width;
  digits[n] = '\0';
  if (prefix) {
    text[0] = '%';
    text[1] = letter;
  }
}

// cell * 10 + carry from the low 4 and high 28 bits of the cell, each
// product within 32 bits; the returned high part is the carry out.
unsigned int MintMultiplyOneCellBy10(unsigned int* cell, unsigned int carry) {
  unsigned int high = (*cell >> 4) * 10u;  // below 2^32
  unsigned int low = (high & 0x0FFFFFFFu) << 4;
  unsigned int out = high >> 28;
  out += MintAddOneCell(&low, (*cell & 15u) * 10u);
  out += MintAddOneCell(&low, carry);
  *cell = low;
  return out;
}

// (remainder * 2^32 + cell) / 10 with 2^31 = 10 * 214748364 + 8: the dividend
// is h * 2^31 + x, h = remainder * 2 + top bit (below 20), x the low 31 bits.
unsigned int MintDivideOneCellBy10(unsigned int* cell, unsigned int remainder) {
  unsigned int h = (remainder << 1) | (*cell >> 31);
  unsigned int x = *cell & 0x7FFFFFFFu;
  unsigned int rest = 8u * h + x % 10u;
  *cell = h * 214748364u + x / 10u + rest / 10u;
  return rest % 10u;
}

void MintPrint(FILE* f, unsigned int* m, int cells) {
  for (int i = cells - 1; i >= 0; --i) DZ_OUT(f, "%u,", m[i]);
}

void MintListPrint(FILE* f, DomList* list, int cells) {
  if (!list || list->count == 0) return;
  // Room for every hexadecimal digit of `cells` cells and the terminator.
  char* text = static_cast<char*>(vzl_malloc(8 * static_cast<size_t>(cells > 0 ? cells : 0) + 4));
  if (!text) {
    DZ_REPORT(Error, "Memory Full (%s)\n", "Function MintListPrint");
    return;
  }
  for (int i = 0; i < list->count; ++i) {
    MintToStr(reinterpret_cast<unsigned int*>(list->elements[i]), cells, 0, 16, 0, text);
    DZ_OUT(f, "%s\n", text);
  }
  vzl_free(text);
}

int MintExistsInHeap(unsigned int* m, int cells, DomList* list, int count) {
  for (int pos = count; pos >= 1; --pos) {
    unsigned int* e = reinterpret_cast<unsigned int*>(list->elements[pos - 1]);
    if (e && MintIdentical(e, m, cells)) return 1;
  }
  return 0;
}
