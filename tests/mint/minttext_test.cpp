// Mint text forms: reading, writing, decimal steps, printing and list search.
#include <cstdint>

#include "duduzu/list.h"
#include "mint/mint_test_util.h"

namespace {

// What MintFromStr made: its cell count and hexadecimal value; 0 cells for a
// refusal, which must leave both outputs untouched.
struct Read {
  int cells;
  std::string hex;
};
Read read(const std::string& text, int base) {
  // The sentinel cell and the count of -7 are values a refusal must not change, so any write to
  // either output before a refusal shows in the checks below.
  unsigned int sentinel = 0, *m = &sentinel;
  int cells = -7;
  if (!MintFromStr(text.c_str(), &m, &cells, base)) {
    EXPECT_EQ(m, &sentinel);
    EXPECT_EQ(cells, -7);
    return {0, ""};
  }
  // Reading m[cells] requires the created Mint to hold one zeroed cell past its counted ones.
  EXPECT_EQ(m[cells], 0u);  // the spare cell
  // take copies only the counted cells and frees m; base -16 gives upper-case digits, as the rows
  // expect.
  return {cells, ::text(take(m, cells), -16)};
}

std::string write(Cells m, int width, int base, int prefix) {
  // Filling with '#' leaves room for 32 binary digits per cell, the padded width and a prefix; one
  // cell at width 4 gives 44 characters.
  std::string text(8 + 32 * m.size() + static_cast<size_t>(std::max(width, 0)), '#');
  MintToStr(m.data(), static_cast<int>(m.size()), width, base, prefix, &text[0]);
  // Only the text up to MintToStr's terminator is kept; with no terminator find returns npos and
  // every '#' comes back.
  return text.substr(0, text.find('\0'));
}

// Forms accepted, with the cells they take, and refused (0 cells): at least
// one cell per 32 binary digits the text widens to, leading zeros included, up
// to 9999 digits (binary text is not widened). 'h1'hF: a second apostrophe.
TEST(MintText, Read) {
  // A leading 7 (3 bits) and 2499 F digits (4 bits each) make 3 + 9996 = 9999 bits.
  const std::string f2499(2499, 'F'), max = "7" + f2499;  // 2^9999 - 1
  // top is kept as a number so that top + 1 yields the first decimal text too large to read.
  const mpz_class top(max, 16);
  struct Row {
    std::string text;
    int base, cells;
    std::string hex;
  };
  const std::vector<Row> forms = {
      {"8'hF", 16, 1, "F"},  {"'hf", 16, 1, "F"},       {"4'b1111", 2, 1, "F"},
      {"%o17", 8, 1, "F"},   {"%d15", 10, 1, "F"},      {"%hf", 0, 1, "F"},
      {"%b1111", 0, 1, "F"}, {"%o17", 0, 1, "F"},       {"15", 0, 1, "F"},
      {"%b", 2, 1, "0"},     {"000000001", 16, 2, "1"}, {"FFFFFFFF", 16, 1, "FFFFFFFF"},
      {"8'hFF", 0, 0, ""},   {"%b", 0, 0, ""},          {"%Z12", 0, 0, ""},
      {"%D1x", 0, 0, ""},    {"8'hG", 16, 0, ""},       {"8h'F", 16, 0, ""},
      {"x'hF", 16, 0, ""},   {"8'bF", 16, 0, ""},       {"'h1'hF", 16, 0, ""},
      {"102", 2, 0, ""},     {"18", 8, 0, ""},          {"%X12", 10, 0, ""},
      {"1", 9, 0, ""}};
  // 4294967296 is 2^32, one past a single cell; 3333 octal 7s are 9999 bits, 313 cells (9999 / 32
  // rounded up); 20000 binary ones fill 625 cells exactly; 3334 octal 7s reach 10002 bits.
  const std::vector<Row> sizes = {{"4294967296", 10, 2, "100000000"},
                                  {"18446744073709551616", 10, 3, "10000000000000000"},
                                  {std::string(32, '0') + "7", 10, 2, "7"},
                                  {std::string(3333, '7'), 8, 313, max},
                                  {std::string(20000, '1'), 2, 625, std::string(5000, 'F')},
                                  {std::string(3334, '7'), 8, 0, ""},
                                  {std::string(10000, '0'), 10, 0, ""},
                                  {"1" + std::string(3100, '0'), 10, 0, ""},
                                  {mpz_class(top + 1).get_str(10), 10, 0, ""}};
  for (const auto* rows : {&forms, &sizes})
    for (const Row& row : *rows) {
      // Only the first 20 characters go into the trace, since some rows run to 20000.
      SCOPED_TRACE(row.text.substr(0, 20) + " in base " + std::to_string(row.base));
      Read got = read(row.text, row.base);
      EXPECT_EQ(got.cells, row.cells);
      EXPECT_EQ(got.hex, row.hex);
    }
}

TEST(MintText, Written) {
  const struct {
    Cells m;
    int width, base, prefix;
    const char* text;
  } rows[] = {{{255}, 0, 0, 0, "255"},  {{255}, 4, 16, 1, "%H00FF"}, {{255}, 1, 10, 0, "2"},
              {{255}, 2, 2, 1, "%B11"}, {{255}, -3, 8, 1, "%O377"},  {{0, 0}, 0, 0, 1, "%D0"},
              {{}, 0, 16, 0, "0"},      {{}, 0, 10, 0, "0"},         {{0}, 3, 2, 0, "000"},
              {{255}, 4, 1, 1, ""}};
  for (const auto& row : rows)
    EXPECT_EQ(write(row.m, row.width, row.base, row.prefix), row.text) << "base " << row.base;
  const Cells rare = {0xFFFF1A19u, ~0u, 0x6D709025u, 0x877B80E4u};  // 2nd quotient correction
  EXPECT_EQ(write(rare, 0, 10, 0), "180087046190883693790479699750967777817");
}

// Chosen and random Mints of 1 to 70 cells written in each base as GMP writes them.
TEST(MintText, WrittenAsGmpWritesIt) {
  // A fixed seed makes the random Mints the same on every run.
  std::mt19937 rng(42);
  // 999999999 and 1000000000 sit on either side of 10^9.
  std::vector<Cells> values = {
      {999999999u}, {1000000000u}, {0xA7640000u, 0x0DE0B6B3u}, {0xA763FFFFu, 0x0DE0B6B3u},
      {~0u, ~0u},   {7, 0, 0}};
  for (size_t cells = 1; cells <= 70; ++cells) {
    values.push_back(randomCells(rng, cells));
    // Shifting the top cell right by 0 to 31 bits varies how much of it is used, so each cell
    // count meets values of many lengths.
    values.back().back() >>= rng() % 32;
  }
  for (const Cells& m : values)
    for (int base : {2, 8, 10, 16})
      EXPECT_EQ(write(m, 0, base, 0), text(m, -base)) << m.size() << " cells in base " << base;
}

TEST(MintText, DecimalStepsAgainstWideArithmetic) {
  for (unsigned int v : {0u, 1u, 9u, 10u, 0x7FFFFFFFu, 0x80000000u, ~0u, 0x19999999u, 0x9ABCDEF1u})
    for (unsigned int carry : {0u, 3u, 9u, ~0u}) {
      SCOPED_TRACE(std::to_string(v) + " " + std::to_string(carry));
      unsigned int product = v, quotient = v;
      // wide is v * 10 + carry exactly; for v = ~0u and carry 9 it is 42949672959, whose high word
      // 9 is returned and low word ~0u stays in the cell. The dividend's high word is kept below
      // 10 so its quotient fits one cell.
      uint64_t wide = uint64_t{v} * 10 + carry, dividend = uint64_t{carry % 10} << 32 | v;
      EXPECT_EQ(MintMultiplyOneCellBy10(&product, carry), wide >> 32);
      EXPECT_EQ(product, static_cast<unsigned int>(wide));
      EXPECT_EQ(MintDivideOneCellBy10(&quotient, carry % 10), dividend % 10);
      EXPECT_EQ(quotient, dividend / 10);
    }
}

TEST(MintText, PrintedCellsListsAndSearch) {
  unsigned int m[2] = {1, 2}, other[2] = {1, 3}, same[2] = {1, 2};
  // The two cells come out top cell first, each followed by a comma, one report per cell.
  EXPECT_EQ(printed([&](FILE* f) { MintPrint(f, m, 2); }, 2), "2,1,");
  Cells a(200, 0x9ABCDEF1u), zero(200, 0);  // 1600 hexadecimal digits
  DomList* list = ListCreate();
  for (Cells* e : {&a, &zero}) ListAddElt(list, reinterpret_cast<int*>(e->data()));
  // Each Mint is printed as upper-case hexadecimal on its own line, a zero Mint as a single 0.
  EXPECT_EQ(printed([&](FILE* f) { MintListPrint(f, list, 200); }, 2), text(a, -16) + "\n0\n");
  EXPECT_EQ(printed([](FILE* f) { MintListPrint(f, nullptr, 1); }, 0), "");
  // Setting count to 0 reuses the list for the search without deleting anything.
  list->count = 0;
  for (unsigned int* e : {other, static_cast<unsigned int*>(nullptr), same})
    ListAddElt(list, reinterpret_cast<int*>(e));
  EXPECT_EQ(MintExistsInHeap(m, 2, list, 3), 1);
  // The last argument limits how many elements are searched: 2 stops before same, 3 reaches it.
  EXPECT_EQ(MintExistsInHeap(m, 2, list, 2), 0);  // the null element skipped
  // Comparing one cell only, other matches m, since both begin with 1.
  EXPECT_EQ(MintExistsInHeap(m, 1, list, 1), 1);  // one cell compared
  ListQuickDelete(&list);
}

}  // namespace
