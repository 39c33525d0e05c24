// Mint storage, bits, logic operations, comparisons, counts, bit printers and
// text forms (reading, writing, decimal steps, printing and list search).
#include <gmpxx.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/all.h"

namespace {

using Cells = std::vector<unsigned int>;

// The first `cells` cells of a created Mint, which is then released.
Cells take(unsigned int* m, int cells) {
  Cells v(m, m + cells);
  return vzl_free(m), v;
}

// The value of the cells (least significant first) as GMP holds it.
mpz_class value(const Cells& m) {
  mpz_class z;
  mpz_import(z.get_mpz_t(), m.size(), -1, sizeof(unsigned int), 0, 0, m.data());
  return z;
}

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
  MintInitWithValue(dst, 1, 9);
  EXPECT_EQ(Cells(dst, dst + 2), (Cells{9, 7}));
}

// Each operation on 37 cells (two blocks of 16, then single cells) against its
// cell-by-cell form. The second operand is random, then ~a (AND, NOR and XNOR
// give zero); the return (-1 for none) tells whether a result cell is non-zero;
// the creating form adds a zero spare cell.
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
  Cells a(37), random(37), notA(37);
  for (int i = 0; i < 37; ++i) a[i] = rng(), random[i] = rng(), notA[i] = ~a[i];
  for (const auto& row : rows)
    for (Cells b : {random, notA}) {
      SCOPED_TRACE(row.name);
      Cells want(37), apart(37);
      for (int i = 0; i < 37; ++i) want[i] = row.cell(a[i], b[i]);
      int got = row.op(a.data(), b.data(), apart.data(), 37);
      EXPECT_EQ(apart, want);
      EXPECT_EQ(got, got < 0 ? got : want != Cells(37, 0));
      want.push_back(0);
      EXPECT_EQ(row.created ? take(row.created(a.data(), b.data(), 37), 38) : want, want);
    }
}

// Comparisons of two cells (top cell last), and of more than the 1024 cells
// that MintIdentical compares first, from the top.
TEST(Mint, Comparisons) {
  Cells many(1025, 5), topFlipped(1024, 5);
  topFlipped.push_back(4);
  const struct {
    const char* name;
    Cells x, y;
    int less, identical, included, notNull;
  } rows[] = {{"smaller top cell", {5, 1}, {0, 2}, 1, 0, 0, 1},
              {"equal", {3, 4}, {3, 4}, 0, 1, 1, 1},
              {"included", {1, 0}, {3, 0}, 1, 0, 1, 1},
              {"1025 equal cells", many, many, 0, 1, 1, 1},
              {"1025 cells, the top one differs", many, topFlipped, 0, 0, 0, 1}};
  for (auto row : rows) {
    SCOPED_TRACE(row.name);
    int cells = static_cast<int>(row.x.size());
    EXPECT_EQ(MintLess(row.x.data(), row.y.data(), cells), row.less);
    EXPECT_EQ(MintIdentical(row.x.data(), row.y.data(), cells), row.identical);
    EXPECT_EQ(MintIncluded(row.x.data(), row.y.data(), cells), row.included);
    EXPECT_EQ(MintNotNull(row.x.data(), cells), row.notNull);
  }
}

TEST(Mint, LocateFirst1AndIncrement) {          // the top non-zero cell and its lowest bit
  unsigned int v[4] = {8, 6, 0, 5}, mask = 77;  // the 4th cell left out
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
    EXPECT_EQ(Printed([&](FILE* f) { MintPrintBitsEqualTo1(f, m.data(), cells); }, count), bits);
  }
  EXPECT_EQ(MintCardinalOneCell(0x80000001u), 2);
  EXPECT_EQ(Printed([](FILE* f) { PrintBitsEqualTo1(f, 0x80000001u, 64); }, 2), " 65 96");
}

// Forms accepted, with the cells they take and their value in hexadecimal, and
// refused (0 cells, both outputs untouched): at least one cell per 32 binary
// digits the text widens to, leading zeros included, up to 9999 digits.
// 'h1'hF: a second apostrophe.
TEST(MintText, Read) {
  const std::string max = "7" + std::string(2499, 'F');  // 2^9999 - 1
  struct Row {
    std::string text;
    int base, cells;
    std::string hex;
  };
  const std::vector<Row> forms = {
      {"8'hF", 16, 1, "F"},  {"%o17", 8, 1, "F"}, {"%hf", 0, 1, "F"},  {"%b101010101", 0, 1, "155"},
      {"%o17", 0, 1, "F"},   {"15", 0, 1, "F"},   {"%b", 2, 1, "0"},   {"%Z12", 0, 0, ""},
      {"'h1'hF", 16, 0, ""}, {"1", 9, 0, ""},     {"8'hG", 16, 0, ""}, {"000000001", 16, 2, "1"}};
  const std::vector<Row> sizes = {{std::string(3333, '7'), 8, 313, max},
                                  {std::string(3334, '7'), 8, 0, ""},
                                  {"1" + std::string(3100, '0'), 10, 0, ""},
                                  {mpz_class(mpz_class(max, 16) + 1).get_str(10), 10, 0, ""}};
  for (const auto* rows : {&forms, &sizes})
    for (const Row& row : *rows) {
      SCOPED_TRACE(row.text.substr(0, 20) + " in base " + std::to_string(row.base));
      unsigned int sentinel = 0, *m = &sentinel;
      int cells = -7;
      if (!MintFromStr(row.text.c_str(), &m, &cells, row.base)) {
        EXPECT_EQ(row.cells, 0);
        EXPECT_EQ(m, &sentinel);
        EXPECT_EQ(cells, -7);
        continue;
      }
      EXPECT_EQ(cells, row.cells);
      EXPECT_EQ(m[cells], 0u);  // the spare cell
      EXPECT_EQ(value(take(m, cells)).get_str(-16), row.hex);
    }
}

// Written forms: a width pads (a negative one is ignored), prefixes, a base
// refused, the top octal digit completed with zero bits, chunks of 19 decimal
// digits.
TEST(MintText, Written) {
  struct Row {
    Cells m;
    int width, base, prefix;
    std::string text;
  };
  const Cells rare = {0xFFFF1A19u, ~0u, 0x6D709025u, 0x877B80E4u};  // 2nd quotient correction
  const Row rows[] = {{{255}, 4, 16, 1, "%H00FF"},
                      {{255}, 4, 1, 1, ""},
                      {{0, 0}, 0, 16, 0, "0"},
                      {{0x80000000u}, 0, 8, 0, "20000000000"},
                      {{0x89E80000u, 0x8AC72304u}, 0, 10, 0, "10000000000000000000"},
                      {rare, 0, 10, 0, "180087046190883693790479699750967777817"}};
  for (Row row : rows) {
    std::string text(64, '#');
    MintToStr(row.m.data(), static_cast<int>(row.m.size()), row.width, row.base, row.prefix,
              &text[0]);
    EXPECT_EQ(text.substr(0, text.find('\0')), row.text) << row.m.size() << " in " << row.base;
  }
}

TEST(MintText, DecimalStepsAgainstWideArithmetic) {
  for (unsigned int v : {0u, 1u, 9u, 10u, 0x7FFFFFFFu, 0x80000000u, ~0u, 0x19999999u, 0x9ABCDEF1u})
    for (unsigned int carry : {0u, 3u, 9u, ~0u}) {
      SCOPED_TRACE(std::to_string(v) + " " + std::to_string(carry));
      unsigned int product = v, quotient = v;
      uint64_t wide = uint64_t{v} * 10 + carry, dividend = uint64_t{carry % 10} << 32 | v;
      EXPECT_EQ(MintMultiplyOneCellBy10(&product, carry), wide >> 32);
      EXPECT_EQ(product, static_cast<unsigned int>(wide));
      EXPECT_EQ(MintDivideOneCellBy10(&quotient, carry % 10), dividend % 10);
      EXPECT_EQ(quotient, dividend / 10);
    }
}

TEST(MintText, PrintedCellsListsAndSearch) {
  unsigned int m[2] = {1, 2}, other[2] = {1, 3}, same[2] = {1, 2};
  EXPECT_EQ(Printed([&](FILE* f) { MintPrint(f, m, 2); }, 2), "2,1,");
  DomList* list = ListCreate();
  for (unsigned int* e : {other, same}) ListAddElt(list, reinterpret_cast<int*>(e));
  ListInsertInList(list, nullptr, 2);
  EXPECT_EQ(MintExistsInHeap(m, 2, list, 3), 1);
  EXPECT_EQ(MintExistsInHeap(m, 2, list, 2), 0);  // the null element skipped
  EXPECT_EQ(MintExistsInHeap(m, 1, list, 1), 1);  // one cell compared
  ListQuickDelete(&list);
}

}  // namespace
