// Digit work shared by the radix strings and the Mint text forms: decimal text
// read into 64-bit limbs, and the bit characters of every byte value.
#pragma once

#include <cstdint>

namespace dz {

// Twice a limb's width, for the full product of two limbs. A GNU extension of
// g++ and clang, marked as one so that -Wpedantic accepts it.
__extension__ using Wide = unsigned __int128;

// Reads `len` decimal digits into 64-bit limbs, least significant first, and
// returns the number of limbs used (0 for the value 0). `limbs` must have room
// for len / 19 + 1 limbs. Cost: quadratic in len, one multiply per limb and
// per 19 digits.
int DecimalToLimbs(const char* dec, int len, uint64_t* limbs);

// The 8 characters '0'/'1' of each byte value, most significant bit first.
struct ByteBits {
  char text[256][8];
  constexpr ByteBits() : text() {
    for (int v = 0; v < 256; ++v)
      for (int b = 0; b < 8; ++b) text[v][b] = static_cast<char>('0' + ((v >> (7 - b)) & 1));
  }
};
inline constexpr ByteBits kByteBits;

}  // namespace dz
