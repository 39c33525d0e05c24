// Mint text conversions, logic operations and counts side by side with GMP;
// comparison and set-bit printing beside memcmp and a plain fprintf loop.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "duduzu/mint.h"
#include "duduzu_port/port.h"

namespace {

std::vector<unsigned int> randomCells(int cells, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<unsigned int> v(static_cast<size_t>(cells));
  for (auto& c : v) c = rng();
  v.back() |= 1u;
  return v;
}

struct Peer {
  mpz_t z;
  explicit Peer(const std::vector<unsigned int>& m) {
    mpz_init(z);
    mpz_import(z, m.size(), -1, sizeof(unsigned int), 0, 0, m.data());
  }
  ~Peer() { mpz_clear(z); }
};

std::string text(int cells, int base) {
  Peer p(randomCells(cells, 1));
  char* s = mpz_get_str(nullptr, -base, p.z);
  std::string t(s);
  free(s);
  return t;
}

// Args: base, cells. Both sides write into a buffer of their caller.
void BM_ToStr_duduzu(benchmark::State& state) {
  int base = static_cast<int>(state.range(0));
  auto m = randomCells(static_cast<int>(state.range(1)), 1);
  std::string out(m.size() * 32 + 4, '\0');
  for (auto _ : state) {
    MintToStr(m.data(), static_cast<int>(m.size()), 0, base, 0, &out[0]);
    benchmark::DoNotOptimize(out.data());
  }
}
void BM_ToStr_peer(benchmark::State& state) {
  int base = static_cast<int>(state.range(0));
  Peer p(randomCells(static_cast<int>(state.range(1)), 1));
  std::string out(static_cast<size_t>(state.range(1)) * 32 + 4, '\0');
  for (auto _ : state) {
    mpz_get_str(&out[0], -base, p.z);
    benchmark::DoNotOptimize(out.data());
  }
}

// Args: base, cells. Ours makes a new Mint each time, so the peer initialises
// and clears its number each time too.
void BM_FromStr_duduzu(benchmark::State& state) {
  int base = static_cast<int>(state.range(0));
  std::string t = text(static_cast<int>(state.range(1)), base);
  for (auto _ : state) {
    unsigned int* m = nullptr;
    int cells = 0;
    MintFromStr(t.c_str(), &m, &cells, base);
    benchmark::DoNotOptimize(m);
    vzl_free(m);
  }
}
void BM_FromStr_peer(benchmark::State& state) {
  int base = static_cast<int>(state.range(0));
  std::string t = text(static_cast<int>(state.range(1)), base);
  for (auto _ : state) {
    mpz_t z;
    mpz_init(z);
    mpz_set_str(z, t.c_str(), base);
    benchmark::DoNotOptimize(z);
    mpz_clear(z);
  }
}
void TextArgs(benchmark::internal::Benchmark* b) {
  for (int base : {2, 8, 10, 16})
    for (int cells : {4, 40}) b->Args({base, cells});
}
BENCHMARK(BM_ToStr_duduzu)->Apply(TextArgs);
BENCHMARK(BM_ToStr_peer)->Apply(TextArgs);
BENCHMARK(BM_FromStr_duduzu)->Apply(TextArgs);
BENCHMARK(BM_FromStr_peer)->Apply(TextArgs);

// Logic operations on 1000-cell Mints into a separate result and in place.
template <class Op>
void mintLogic(benchmark::State& state, Op op) {
  auto a = randomCells(1000, 1), b = randomCells(1000, 2), r = a;
  for (auto _ : state) {
    op(a.data(), b.data(), state.range(0) ? a.data() : r.data());
    benchmark::ClobberMemory();
  }
}
template <class Op>
void peerLogic(benchmark::State& state, Op op) {
  Peer a(randomCells(1000, 1)), b(randomCells(1000, 2)), r(randomCells(1000, 3));
  for (auto _ : state) {
    op(state.range(0) ? a.z : r.z, a.z, b.z);
    benchmark::ClobberMemory();
  }
}

void BM_And1000_duduzu(benchmark::State& state) {
  mintLogic(state, [](unsigned int* a, unsigned int* b, unsigned int* r) {
    MintANDNoCreate(a, b, r, 1000);
  });
}
void BM_And1000_peer(benchmark::State& state) { peerLogic(state, mpz_and); }
void BM_Or1000_duduzu(benchmark::State& state) {
  mintLogic(state, [](unsigned int* a, unsigned int* b, unsigned int* r) {
    MintORNoCreate(a, b, r, 1000);
  });
}
void BM_Or1000_peer(benchmark::State& state) { peerLogic(state, mpz_ior); }
void BM_Xor1000_duduzu(benchmark::State& state) {
  mintLogic(state, [](unsigned int* a, unsigned int* b, unsigned int* r) {
    MintXORNoCreate(a, b, r, 1000);
  });
}
void BM_Xor1000_peer(benchmark::State& state) { peerLogic(state, mpz_xor); }
// Arg 0: separate result; 1: result is the first operand.
BENCHMARK(BM_And1000_duduzu)->Arg(0)->Arg(1);
BENCHMARK(BM_And1000_peer)->Arg(0)->Arg(1);
BENCHMARK(BM_Or1000_duduzu)->Arg(0)->Arg(1);
BENCHMARK(BM_Or1000_peer)->Arg(0)->Arg(1);
BENCHMARK(BM_Xor1000_duduzu)->Arg(0)->Arg(1);
BENCHMARK(BM_Xor1000_peer)->Arg(0)->Arg(1);

// Set bits of a dense Mint (random cells); the peer counts the same bits as
// 64-bit limbs. Arg: cells.
void BM_CardinalDense_duduzu(benchmark::State& state) {
  auto m = randomCells(static_cast<int>(state.range(0)), 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(MintCardinalAllCells(m.data(), static_cast<int>(m.size())));
    benchmark::ClobberMemory();
  }
}
void BM_CardinalDense_peer(benchmark::State& state) {
  auto m = randomCells(static_cast<int>(state.range(0)), 1);
  std::vector<mp_limb_t> limbs(m.size() * sizeof(unsigned int) / sizeof(mp_limb_t));
  memcpy(limbs.data(), m.data(), limbs.size() * sizeof(mp_limb_t));
  for (auto _ : state) {
    benchmark::DoNotOptimize(mpn_popcount(limbs.data(), static_cast<mp_size_t>(limbs.size())));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CardinalDense_duduzu)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_CardinalDense_peer)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

// Two equal Mints in separate arrays, so every cell is compared. Arg: cells.
void BM_IdenticalEqual_duduzu(benchmark::State& state) {
  auto a = randomCells(static_cast<int>(state.range(0)), 1), b = a;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MintIdentical(a.data(), b.data(), static_cast<int>(a.size())));
    benchmark::ClobberMemory();
  }
}
void BM_IdenticalEqual_peer(benchmark::State& state) {
  auto a = randomCells(static_cast<int>(state.range(0)), 1), b = a;
  for (auto _ : state) {
    benchmark::DoNotOptimize(memcmp(a.data(), b.data(), a.size() * sizeof(unsigned int)) == 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_IdenticalEqual_duduzu)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_IdenticalEqual_peer)->Arg(1000)->Arg(10000)->Arg(100000);

// A Mint with one bit in a thousand set (at least one), the same bits on both
// sides, printed to /dev/null: ours as a plain stream (not the main output),
// the peer a count-trailing-zeros walk with fprintf of the same format.
std::vector<unsigned int> sparseCells(int cells) {
  std::vector<unsigned int> m(static_cast<size_t>(cells), 0);
  std::mt19937 rng(3);
  for (int k = std::max(1, 32 * cells / 1000); k > 0; --k) {
    unsigned int bit = rng() % (32u * static_cast<unsigned int>(cells));
    m[bit / 32] |= 1u << (bit % 32);
  }
  return m;
}
void BM_PrintBitsSparse_duduzu(benchmark::State& state) {
  auto m = sparseCells(static_cast<int>(state.range(0)));
  FILE* f = fopen("/dev/null", "w");
  for (auto _ : state) MintPrintBitsEqualTo1(f, m.data(), static_cast<int>(m.size()));
  fclose(f);
}
void BM_PrintBitsSparse_peer(benchmark::State& state) {
  auto m = sparseCells(static_cast<int>(state.range(0)));
  FILE* f = fopen("/dev/null", "w");
  for (auto _ : state)
    for (size_t i = 0; i < m.size(); ++i)
      for (unsigned int c = m[i]; c; c &= c - 1)
        fprintf(f, " %d", static_cast<int>(32 * i) + __builtin_ctz(c) + 1);
  fclose(f);
}
BENCHMARK(BM_PrintBitsSparse_duduzu)->Arg(100)->Arg(10000)->Arg(100000);
BENCHMARK(BM_PrintBitsSparse_peer)->Arg(100)->Arg(10000)->Arg(100000);

// Cost curve: decimal text of 4 to 4000 cells, quadratic by long division.
void BM_Curve_MintToStrDecimal(benchmark::State& state) {
  auto m = randomCells(static_cast<int>(state.range(0)), 1);
  std::string out(m.size() * 10 + 4, '\0');
  for (auto _ : state) {
    MintToStr(m.data(), static_cast<int>(m.size()), 0, 10, 0, &out[0]);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel("n^2");
}
BENCHMARK(BM_Curve_MintToStrDecimal)->Arg(4)->Arg(40)->Arg(400)->Arg(4000);

}  // namespace
