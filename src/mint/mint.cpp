// Mint storage: creation, single bits, logic operations, comparisons, counts,
// increments and the set-bit printers.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "duduzu/mint.h"
#include "frame/assert.h"
#include "frame/unit.h"

namespace {

constexpr const char* kUnit = "../s/multint";

// Zero-filled cells, or null after the error report naming `creator`.
unsigned int* allocCells(int cells, const char* creator) {
  void* m = vzl_calloc(static_cast<size_t>(cells), sizeof(unsigned int));
  if (!m) DZ_REPORT(Error, "Memory Full (%s)\n", creator);
  return static_cast<unsigned int*>(m);
}

// The logic operations, cell by cell: result[i] = op(a[i], b[i]) (one-operand
// ones read a only).
enum class Logic { Copy, Not, And, Or, Nor, Xor, Xnor };

template <Logic op, class W>
inline void combine(const W& x, const W& y, W& out) {
  if constexpr (op == Logic::Copy) out = x;
  if constexpr (op == Logic::Not) out = ~x;
  if constexpr (op == Logic::And) out = x & y;
  if constexpr (op == Logic::Or) out = x | y;
  if constexpr (op == Logic::Nor) out = ~(x | y);
  if constexpr (op == Logic::Xor) out = x ^ y;
  if constexpr (op == Logic::Xnor) out = ~(x ^ y);
}

// Whether result overlaps m without being the very same array.
bool partlyOverlaps(const unsigned int* result, const unsigned int* m, int cells) {
  auto r = reinterpret_cast<uintptr_t>(result), p = reinterpret_cast<uintptr_t>(m);
  size_t bytes = sizeof(unsigned int) * static_cast<size_t>(cells);
  return r != p && r < p + bytes && p < r + bytes;
}

// Whole blocks of 16 cells through 32-byte vectors, then single cells. A
// result that is one of the operands reads each block before writing it, as
// the cell-by-cell order does; one that only partly overlaps an operand goes
// cell by cell. Returns 1 if any result cell is non-zero.
template <Logic op>
[[gnu::always_inline]] inline int logicLoop(const unsigned int* a, const unsigned int* b,
                                            unsigned int* result, int cells) {
  typedef unsigned int Block __attribute__((vector_size(32)));
  int i = 0;
  Block any = {};
  if (!partlyOverlaps(result, a, cells) && !partlyOverlaps(result, b, cells)) {
    for (; i + 16 <= cells; i += 16) {
      Block x0, x1, y0, y1;
      memcpy(&x0, a + i, sizeof x0);
      memcpy(&x1, a + i + 8, sizeof x1);
      memcpy(&y0, b + i, sizeof y0);
      memcpy(&y1, b + i + 8, sizeof y1);
      Block v0, v1;
      combine<op>(x0, y0, v0);
      combine<op>(x1, y1, v1);
      memcpy(result + i, &v0, sizeof v0);
      memcpy(result + i + 8, &v1, sizeof v1);
      any |= v0 | v1;
    }
  }
  unsigned int rest = 0;
  for (; i < cells; ++i) {
    unsigned int v;
    combine<op>(a[i], b[i], v);
    result[i] = v;
    rest |= v;
  }
  for (int k = 0; k < 8; ++k) rest |= any[k];
  return rest != 0;
}

// One entry for every logic operation, built for AVX2 as well as the baseline
// (the loader picks the one the processor runs).
[[gnu::target_clones("avx2", "default")]] int logicCells(Logic op, const unsigned int* a,
                                                         const unsigned int* b,
                                                         unsigned int* result, int cells) {
  switch (op) {
    case Logic::Copy: return logicLoop<Logic::Copy>(a, b, result, cells);
    case Logic::Not: return logicLoop<Logic::Not>(a, b, result, cells);
    case Logic::And: return logicLoop<Logic::And>(a, b, result, cells);
    case Logic::Or: return logicLoop<Logic::Or>(a, b, result, cells);
    case Logic::Nor: return logicLoop<Logic::Nor>(a, b, result, cells);
    case Logic::Xor: return logicLoop<Logic::Xor>(a, b, result, cells);
    case Logic::Xnor: break;
  }
  return logicLoop<Logic::Xnor>(a, b, result, cells);
}

// The set bits of cells [0, cells), counted 64 bits at a time by the
// processor's population count where it has one (the loader picks the clone),
// in four independent sums so the counts overlap.
[[gnu::target_clones("popcnt", "default")]] int countBits(const unsigned int* m, int cells) {
  uint64_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  int i = 0;
  auto bitsOfPair = [m](int at) {  // cells at and at + 1 as one 64-bit word
    uint64_t w;
    memcpy(&w, m + at, sizeof w);
    return static_cast<uint64_t>(__builtin_popcountll(w));
  };
  for (; i + 8 <= cells; i += 8) {
    s0 += bitsOfPair(i);
    s1 += bitsOfPair(i + 2);
    s2 += bitsOfPair(i + 4);
    s3 += bitsOfPair(i + 6);
  }
  for (; i < cells; ++i) s0 += static_cast<uint64_t>(__builtin_popcount(m[i]));
  return static_cast<int>(s0 + s1 + s2 + s3);
}

// " %d" for each set bit of one cell, lowest first: the walk goes from one set
// bit to the next, so a cell costs its set bits, not its 32 positions.
inline void printSetBits(FILE* f, unsigned int cell, int offset) {
  for (; cell; cell &= cell - 1) DZ_OUT(f, " %d", offset + __builtin_ctz(cell) + 1);
}

// The creating form of a logic operation: a MintCreateNoInit result filled by op.
unsigned int* createWith(Logic op, const unsigned int* a, const unsigned int* b, int cells) {
  unsigned int* result = MintCreateNoInit(cells);
  if (result) logicCells(op, a, b, result, cells);
  return result;
}

constexpr unsigned int cellOf(int bit) { return static_cast<unsigned int>(bit - 1) >> 5; }
constexpr unsigned int maskOf(int bit) { return 1u << (static_cast<unsigned int>(bit - 1) & 31u); }

}  // namespace

unsigned int* MintCreateNoInit(int cells) {
  return allocCells(cells + 1, "Function MintCreateNoInit");
}

unsigned int* MintCreateInitValue(int cells, unsigned int value) {
  unsigned int* m = allocCells(cells, "Function MintCreateInitValue");
  if (m) MintInitWithValue(m, cells, value);
  return m;
}

unsigned int* MintCreateInit0(int cells) { return MintCreateInitValue(cells, 0); }

unsigned int* MintCopy(unsigned int* m, int cells) {
  unsigned int* copy = allocCells(cells, "Function MintCopy");
  if (copy && cells > 0) memcpy(copy, m, sizeof(unsigned int) * static_cast<size_t>(cells));
  return copy;
}

int MintCopyNoCr(unsigned int* m, unsigned int* result, int cells) {
  return logicCells(Logic::Copy, m, m, result, cells);
}

void MintInitWithValue(unsigned int* m, int cells, unsigned int value) {
  for (int i = 0; i < cells; ++i) m[i] = value;
}

int MintBitValue(unsigned int* m, int bit) { return (m[cellOf(bit)] & maskOf(bit)) != 0; }
void MintSetBitValue(unsigned int* m, int bit) { m[cellOf(bit)] |= maskOf(bit); }
void MintResetBitValue(unsigned int* m, int bit) { m[cellOf(bit)] &= ~maskOf(bit); }
void MintInvBitValue(unsigned int* m, int bit) { m[cellOf(bit)] ^= maskOf(bit); }

int MintNotNull(unsigned int* m, int cells) {
  for (int i = 0; i < cells; ++i)
    if (m[i]) return 1;
  return 0;
}

// Blocks from the top cell down, each twice as long as the one above it (up to
// a bound): a difference near the top is found after little work, and long
// equal runs are compared at memcmp's pace.
int MintIdentical(unsigned int* a, unsigned int* b, int cells) {
  constexpr int kFirstBlock = 1 << 10, kLastBlock = 1 << 16;
  for (int top = cells, block = kFirstBlock; top > 0; block = std::min(2 * block, kLastBlock)) {
    int low = top > block ? top - block : 0;
    if (memcmp(a + low, b + low, sizeof(unsigned int) * static_cast<size_t>(top - low)) != 0)
      return 0;
    top = low;
  }
  return 1;
}

int MintLess(unsigned int* a, unsigned int* b, int cells) {
  for (int i = cells - 1; i >= 0; --i)
    if (a[i] != b[i]) return a[i] < b[i];
  return 0;
}

int MintIncluded(unsigned int* a, unsigned int* b, int cells) {
  for (int i = 0; i < cells; ++i)
    if (a[i] & ~b[i]) return 0;
  return 1;
}

int MintCardinalOneCell(unsigned int cell) { return countBits(&cell, 1); }

int MintCardinalAllCells(unsigned int* m, int cells) { return countBits(m, cells); }

int MintLocateFirst1(unsigned int* m, int cells, int* cellIndex, unsigned int* bitMask) {
  for (int i = cells - 1; i >= 0; --i) {
    if (!m[i]) continue;
    *cellIndex = i;
    *bitMask = m[i] & ~(m[i] - 1);
    return 1;
  }
  return 0;
}

unsigned int* MintNOT(unsigned int* a, int cells) { return createWith(Logic::Not, a, a, cells); }
unsigned int* MintAND(unsigned int* a, unsigned int* b, int cells) {
  return createWith(Logic::And, a, b, cells);
}
unsigned int* MintOR(unsigned int* a, unsigned int* b, int cells) {
  return createWith(Logic::Or, a, b, cells);
}
unsigned int* MintXNOR(unsigned int* a, unsigned int* b, int cells) {
  return createWith(Logic::Xnor, a, b, cells);
}

int MintNOTNoCreate(unsigned int* a, unsigned int* result, int cells) {
  return logicCells(Logic::Not, a, a, result, cells);
}
int MintANDNoCreate(unsigned int* a, unsigned int* b, unsigned int* result, int cells) {
  return logicCells(Logic::And, a, b, result, cells);
}
int MintORNoCreate(unsigned int* a, unsigned int* b, unsigned int* result, int cells) {
  return logicCells(Logic::Or, a, b, result, cells);
}
int MintNORNoCreate(unsigned int* a, unsigned int* b, unsigned int* result, int cells) {
  return logicCells(Logic::Nor, a, b, result, cells);
}
void MintXORNoCreate(unsigned int* a, unsigned int* b, unsigned int* result, int cells) {
  logicCells(Logic::Xor, a, b, result, cells);
}
void MintXNORNoCreate(unsigned int* a, unsigned int* b, unsigned int* result, int cells) {
  logicCells(Logic::Xnor, a, b, result, cells);
}

unsigned int MintAddOneCell(unsigned int* cell, unsigned int value) {
  unsigned int carry = *cell > ~0u - value;
  *cell += value;
  return carry;
}

unsigned int MintIncrement(unsigned int* m, int cells) {
  DZ_ASSERT(cells >= 1);
  for (int i = 0; i < cells; ++i)
    if (++m[i] != 0) return 0;
  return 1;
}

void PrintBitsEqualTo1(FILE* f, unsigned int cell, int offset) { printSetBits(f, cell, offset); }

void MintPrintBitsEqualTo1(FILE* f, unsigned int* m, int cells) {
  for (int i = 0; i < cells; ++i) printSetBits(f, m[i], 32 * i);
}
