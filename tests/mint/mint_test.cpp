// Mint storage, bits, logic operations, comparisons, counts and bit printers.
#include "mint/mint_test_util.h"

namespace {

TEST(Mint, BitsCreationAndCopies) {  // ASan catches a short allocation
  unsigned int m[2] = {0, 0}, src[3] = {1, 2, 3}, dst[2] = {7, 7};
  for (int bit : {33, 1, 32}) MintSetBitValue(m, bit);  // numbered from 1
  MintResetBitValue(m, 1);
  MintInvBitValue(m, 64);
  EXPECT_EQ(Cells(m, m + 2), (Cells{0x80000000u, 0x80000001u}));
  EXPECT_EQ(MintBitValue(m, 32), 1);
  EXPECT_EQ(take(MintCreateNoInit(2), 3), Cells(3, 0));  // a spare cell more
  EXPECT_EQ(take(MintCreateInitValue(2, 7), 2), Cells(2, 7));
  EXPECT_EQ(take(MintCreateInit0(2), 2), Cells(2, 0));
  EXPECT_EQ(take(MintCopy(src, 3), 3), Cells(src, src + 3));
  EXPECT_EQ(take(MintCopy(src, 1), 1), Cells{1});
  vzl_free(MintCopy(src, 0));  // nothing to copy
  MintInitWithValue(dst, 1, 9);
  EXPECT_EQ(Cells(dst, dst + 2), (Cells{9, 7}));
}

// Each operation on 37 cells (two blocks of 16, then single cells) against its
// cell-by-cell form: the result apart or in place of the first operand. The second
// operand is random, then ~a (AND, NOR and XNOR give zero); the return (-1 for
// none) tells whether a result cell is non-zero; the creating form adds a zero
// spare cell.
TEST(Mint, LogicOperations) {
  using U = unsigned int;
  const struct {
    const char* name;
    int (*op)(U*, U*, U*, int);
    U* (*created)(U*, U*, int);
    U (*cell)(U, U);
  } rows[] = {{"AND", MintANDNoCreate, MintAND, [](U x, U y) { return x & y; }},
              {"OR", MintORNoCreate, MintOR, [](U x, U y) { return x | y; }},
              {"NOR", MintNORNoCreate, nullptr, [](U x, U y) { return ~(x | y); }},
              {"XOR", [](U* x, U* y, U* r, int n) { return MintXORNoCreate(x, y, r, n), -1; },
               nullptr, [](U x, U y) { return x ^ y; }},
              {"XNOR", [](U* x, U* y, U* r, int n) { return MintXNORNoCreate(x, y, r, n), -1; },
               MintXNOR, [](U x, U y) { return ~(x ^ y); }},
              {"NOT", [](U* x, U*, U* r, int n) { return MintNOTNoCreate(x, r, n); },
               [](U* x, U*, int n) { return MintNOT(x, n); }, [](U x, U) { return ~x; }},
              {"Copy", [](U* x, U*, U* r, int n) { return MintCopyNoCr(x, r, n); }, nullptr,
               [](U x, U) { return x; }}};
  std::mt19937 rng(5);
  Cells a = randomCells(rng, 37), notA(37);
  for (int i = 0; i < 37; ++i) notA[i] = ~a[i];
  for (const auto& row : rows)
    for (Cells b : {randomCells(rng, 37), notA}) {
      SCOPED_TRACE(row.name);
      Cells want(37), apart(37), first = a, above = a, stepped = a;
      for (int i = 0; i < 37; ++i) want[i] = row.cell(a[i], b[i]);
      int got = row.op(a.data(), b.data(), apart.data(), 37);
      EXPECT_EQ(apart, want);
      EXPECT_EQ(got, got < 0 ? got : want != Cells(37, 0));
      row.op(first.data(), b.data(), first.data(), 37);
      EXPECT_EQ(first, want);
      above.push_back(0);  // a result one cell above its operand: cell by cell
      stepped.push_back(0);
      for (int i = 0; i < 37; ++i) stepped[i + 1] = row.cell(stepped[i], b[i]);
      row.op(above.data(), b.data(), above.data() + 1, 37);
      EXPECT_EQ(above, stepped);
      want.push_back(0);
      EXPECT_EQ(row.created ? take(row.created(a.data(), b.data(), 37), 38) : want, want);
    }
}

TEST(Mint, Comparisons) {
  const struct {
    const char* name;
    Cells x, y;
    int less, identical, included;
  } rows[] = {{"smaller top cell", {5, 1}, {0, 2}, 1, 0, 0},
              {"larger low cell", {6, 2}, {5, 2}, 0, 0, 0},
              {"equal", {3, 4}, {3, 4}, 0, 1, 1},
              {"included", {1, 0}, {3, 0}, 1, 0, 1}};
  for (auto row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(MintLess(row.x.data(), row.y.data(), 2), row.less);
    EXPECT_EQ(MintIdentical(row.x.data(), row.y.data(), 2), row.identical);
    EXPECT_EQ(MintIncluded(row.x.data(), row.y.data(), 2), row.included);
    EXPECT_EQ(MintNotNull(row.x.data(), 2), 1);
  }
  Cells zeroes(2, 0);
  EXPECT_EQ(MintNotNull(zeroes.data(), 2), 0);
  unsigned int zero[1] = {0}, five[1] = {5};  // no cells
  EXPECT_EQ(MintIdentical(zero, five, 0), 1);
  EXPECT_EQ(MintIncluded(five, zero, 0), 1);
  EXPECT_EQ(MintNotNull(five, 0), 0);
  EXPECT_EQ(MintLess(zero, five, 0), 0);
  // One bit flipped at every cell in turn, on counts that span one block of
  // the top-down comparison and several.
  for (int cells : {1, 1025, 3100}) {
    Cells a(static_cast<size_t>(cells), 0x5A5A5A5Au), b = a;
    for (int i = 0; i < cells; ++i) {
      b[i] ^= 0x80000000u >> (i % 32);
      EXPECT_EQ(MintIdentical(a.data(), b.data(), cells), 0) << cells << " " << i;
      EXPECT_EQ(MintIdentical(a.data(), b.data(), i), 1) << cells << " " << i;  // below it
      b[i] = a[i];
    }
  }
}

TEST(Mint, LocateFirst1AndIncrement) {  // the top non-zero cell and its lowest bit
  unsigned int v[3] = {8, 6, 0}, mask = 77;
  int cell = -1;
  EXPECT_EQ(MintLocateFirst1(v, 0, &cell, &mask), 0);
  EXPECT_EQ(MintLocateFirst1(v, 3, &cell, &mask), 1);
  EXPECT_EQ(cell, 1);
  EXPECT_EQ(mask, 2u);
  Cells full(2, ~0u), chain = {~0u, ~0u, 41, ~0u};
  EXPECT_EQ(MintIncrement(full.data(), 2), 1u);
  EXPECT_EQ(MintIncrement(chain.data(), 4), 0u);
  EXPECT_EQ(chain, (Cells{0, 0, 42, ~0u}));
}

// Set bits counted and printed, on cell boundaries and past blocks of eight
// cells, against GMP.
TEST(Mint, CountsAndPrintedBitsAgainstGmp) {
  std::vector<Cells> values = {{}, {0x80000000u, 1}, Cells(17, ~0u), {5, 0, 0, 0, 0, 0, 0, 0, 1}};
  for (Cells& m : values) {
    int cells = static_cast<int>(m.size());
    mpz_class z = value(m);
    std::string bits;
    for (auto b = mpz_scan1(z.get_mpz_t(), 0); b != ~0ul; b = mpz_scan1(z.get_mpz_t(), b + 1))
      bits += " " + std::to_string(b + 1);
    size_t count = mpz_popcount(z.get_mpz_t());
    EXPECT_EQ(MintCardinalAllCells(m.data(), cells), static_cast<int>(count)) << cells;
    EXPECT_EQ(printed([&](FILE* f) { MintPrintBitsEqualTo1(f, m.data(), cells); }, count), bits);
  }
  EXPECT_EQ(MintCardinalOneCell(0x80000001u), 2);
  EXPECT_EQ(printed([](FILE* f) { PrintBitsEqualTo1(f, 0x80000001u, 64); }, 2), " 65 96");
}

}  // namespace
