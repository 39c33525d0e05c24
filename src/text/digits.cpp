// The decimal limb reader: decimal text into 64-bit limbs, nineteen digits
// per step, eight of them at a time.
#include "text/digits.h"

namespace {

// The value of `len` (at most 19) decimal digits at d.
uint64_t chunkValue(const char* d, int len) {
  uint64_t v = 0;
  for (; len >= 8; d += 8, len -= 8) v = dz::kTen8 * v + dz::packEight<10>(d);
  for (; len > 0; ++d, --len) v = 10 * v + dz::digitValue<10>(*d);
  return v;
}

}  // namespace

// The first chunk takes len mod 19 digits (19 when that is 0), so that every
// later one is a whole 10^19 step: limbs = limbs * 10^19 + chunk.
int dz::decimalToLimbs(const char* dec, int len, uint64_t* limbs) {
  int used = 0;
  for (int at = 0, take = len % kLimbDigits ? len % kLimbDigits : kLimbDigits; at < len;
       at += take, take = kLimbDigits) {
    uint64_t carry = chunkValue(dec + at, take);
    for (int i = 0; i < used; ++i) {
      Wide t = static_cast<Wide>(limbs[i]) * kTen19 + carry;
      limbs[i] = static_cast<uint64_t>(t);
      carry = static_cast<uint64_t>(t >> 64);
    }
    if (carry) limbs[used++] = carry;
  }
  return used;
}
