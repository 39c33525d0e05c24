// Bit counts, comparison and set-bit printing, pinned on chosen Mints and
// cross-checked on random ones against the plain cell-by-cell forms below.
#include <string>
#include <utility>

#include "duduzu/mint.h"
#include "mint/mint_test_util.h"

namespace {

// The plain forms: clear the lowest set bit until none is left; compare from
// the top cell down; test all 32 positions of every cell.
int plainCardinal(const unsigned int* m, int cells) {
  int n = 0;
  for (int i = 0; i < cells; ++i)
    for (unsigned int c = m[i]; c; c &= c - 1) ++n;
  return n;
}
int plainIdentical(const unsigned int* a, const unsigned int* b, int cells) {
  for (int i = cells - 1; i >= 0; --i)
    if (a[i] != b[i]) return 0;
  return 1;
}
std::vector<std::string> plainBits(const unsigned int* m, int cells) {
  std::vector<std::string> writes;
  for (int i = 0; i < cells; ++i)
    for (int position = 0; position < 32; ++position)
      if (m[i] & (1u << position)) writes.push_back(" " + std::to_string(32 * i + position + 1));
  return writes;
}

std::string joined(const std::vector<std::string>& writes) {
  std::string text;
  for (const std::string& w : writes) text += w;
  return text;
}

// What MintPrintBitsEqualTo1 writes to a memory stream.
std::string bitsText(unsigned int* m, int cells) {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&buffer, &size);
  MintPrintBitsEqualTo1(f, m, cells);
  fclose(f);
  std::string text(buffer, size);
  free(buffer);
  return text;
}

// Its writes as the main output: one status report of the unit per number.
std::vector<std::string> bitsReports(unsigned int* m, int cells) {
  PortTest::Capture cap;
  FILE* saved = std::exchange(MainEVarOutFile, stderr);
  MintPrintBitsEqualTo1(MainEVarOutFile, m, cells);
  MainEVarOutFile = saved;
  std::vector<std::string> writes;
  for (const PortTest::Report& r : cap.reports()) {
    EXPECT_EQ(std::to_string(r.level) + r.unit, "2../s/multint");
    writes.push_back(r.text);
  }
  return writes;
}

// A random Mint whose density follows `kind`: 0 sparse, 1 half, 2 dense.
Cells randomMint(std::mt19937& rng, int cells, int kind) {
  Cells m = randomCells(rng, cells);
  for (auto& c : m) c = kind == 0 ? c & rng() & rng() & rng() : kind == 2 ? c | rng() : c;
  return m;
}

TEST(MintScan, PinnedCountsAndPrintedBits) {
  const struct {
    Cells m;
    int count;
    const char* text;
  } cases[] = {
      {{}, 0, ""},                                   // no cells
      {{0, 0, 0}, 0, ""},                            // zero Mint
      {{0x80000000u}, 1, " 32"},                     // top bit of the only cell
      {{0x80000000u, 1}, 2, " 32 33"},               // either side of a cell boundary
      {{0, 0, 0x80000000u}, 1, " 96"},               // top bit of the top cell
      {{5, 0, 0, 0, 0, 0, 0, 0, 1}, 3, " 1 3 257"},  // past a block of eight cells
      {{~0u, 1}, 33, nullptr},                       // dense: every position of cell 0
  };
  for (const auto& c : cases) {
    Cells m = c.m;
    int cells = static_cast<int>(m.size());
    EXPECT_EQ(MintCardinalAllCells(m.data(), cells), c.count);
    std::string want = c.text ? c.text : joined(plainBits(m.data(), cells));
    EXPECT_EQ(bitsText(m.data(), cells), want);
    std::vector<std::string> reports = bitsReports(m.data(), cells);
    EXPECT_EQ(joined(reports), want);
    EXPECT_EQ(reports.size(), static_cast<size_t>(c.count));
  }
  EXPECT_EQ(bitsText(Cells{~0u}.data(), 1).substr(0, 12), " 1 2 3 4 5 6");
  Cells dense(17, ~0u);  // two blocks of eight and one cell more
  EXPECT_EQ(MintCardinalAllCells(dense.data(), 17), 17 * 32);
  EXPECT_EQ(MintCardinalAllCells(dense.data(), -3), 0);  // no cells below 1
  EXPECT_EQ((std::vector<int>{MintCardinalOneCell(0), MintCardinalOneCell(0x80000000u),
                              MintCardinalOneCell(0x80000001u), MintCardinalOneCell(~0u)}),
            (std::vector<int>{0, 1, 2, 32}));
  EXPECT_EQ(bitsText(dense.data(), -1), "");
}

// Equal Mints, then one bit flipped at every cell in turn, on counts that span
// one block of the top-down comparison, several, and the largest blocks.
TEST(MintScan, IdenticalWithOneDifferenceAnywhere) {
  for (int cells : {1, 1023, 1024, 1025, 3100}) {
    Cells a(static_cast<size_t>(cells), 0x5A5A5A5Au), b = a;
    EXPECT_EQ(MintIdentical(a.data(), b.data(), cells), 1) << cells;
    for (int i = 0; i < cells; ++i) {
      b[i] ^= 0x80000000u >> (i % 32);
      EXPECT_EQ(MintIdentical(a.data(), b.data(), cells), 0) << cells << " " << i;
      EXPECT_EQ(MintIdentical(a.data(), b.data(), i), 1) << cells << " " << i;  // below it
      b[i] = a[i];
    }
  }
  // Past where the blocks stop growing, either side of some block boundaries.
  Cells big(300000, 7), other = big;
  for (int i : {0, 1, 38879, 38880, 169951, 169952, 298975, 298976, 299999}) {
    other[i] = 8;
    EXPECT_EQ(MintIdentical(big.data(), other.data(), 300000), 0) << i;
    other[i] = 7;
  }
  EXPECT_EQ(MintIdentical(big.data(), other.data(), 300000), 1);
  EXPECT_EQ(MintIdentical(big.data(), Cells{1}.data(), -2), 1);  // no cells: equal
}

TEST(MintScan, RandomAgainstThePlainForms) {
  std::mt19937 rng(11);
  for (int n = 0; n < 600; ++n) {
    int cells = n < 40 ? n : static_cast<int>(rng() % 600), kind = n % 3;
    Cells a = randomMint(rng, cells, kind), b = a;
    if (cells && n % 4) b[rng() % cells] ^= 1u << (rng() % 32);
    EXPECT_EQ(MintCardinalAllCells(a.data(), cells), plainCardinal(a.data(), cells)) << n;
    int byCell = 0;
    for (unsigned int c : a) byCell += MintCardinalOneCell(c);
    EXPECT_EQ(byCell, plainCardinal(a.data(), cells)) << n;
    EXPECT_EQ(MintIdentical(a.data(), b.data(), cells), plainIdentical(a.data(), b.data(), cells))
        << n;
    EXPECT_EQ(bitsText(a.data(), cells), joined(plainBits(a.data(), cells))) << n;
    if (n < 9) {  // the main output: the same writes, one report each
      EXPECT_EQ(bitsReports(a.data(), cells), plainBits(a.data(), cells)) << n;
    }
  }
}

}  // namespace
