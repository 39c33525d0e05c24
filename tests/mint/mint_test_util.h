// Shared helpers of the Mint tests: cell vectors, their GMP values, printed output.
#pragma once

#include <gmpxx.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "duduzu/mint.h"
#include "duduzu/session.h"
#include "support/reports.h"

using Cells = std::vector<unsigned int>;

// The first `cells` cells of a created Mint, which is then released.
inline Cells take(unsigned int* m, int cells) {
  Cells v(m, m + cells);
  return vzl_free(m), v;
}

inline Cells randomCells(std::mt19937& rng, size_t cells) {
  Cells v(cells);
  for (auto& c : v) c = rng();
  return v;
}

// The value of the cells (least significant first) as GMP holds it, and its
// text in `base` (a negative base for upper-case letters).
inline mpz_class value(const Cells& m) {
  mpz_class z;
  mpz_import(z.get_mpz_t(), m.size(), -1, sizeof(unsigned int), 0, 0, m.data());
  return z;
}
inline std::string text(const Cells& m, int base) { return value(m).get_str(base); }

// What print(f) writes to the main output: `reports` status reports of the unit.
template <class F>
std::string printed(F print, size_t reports) {
  PortTest::Capture cap;
  FILE* saved = std::exchange(MainEVarOutFile, stderr);
  print(MainEVarOutFile);
  MainEVarOutFile = saved;
  EXPECT_EQ(cap.size(), reports);
  for (const PortTest::Report& r : cap.reports()) EXPECT_EQ(r.unit, "../s/multint");
  return cap.text(Port_Status);
}
