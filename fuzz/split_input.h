// Fuzzer inputs made of several strings: split at the first three NUL bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Fills parts[0..3] from the input cut at its first three NUL bytes (any later
// NUL byte becomes a blank) and returns how many cuts there were (0 to 3).
inline size_t SplitInput(const uint8_t* data, size_t size, std::string (&parts)[4]) {
  size_t k = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && k < 3)
      ++k;
    else
      parts[k] += static_cast<char>(data[i] ? data[i] : ' ');
  }
  return k;
}
