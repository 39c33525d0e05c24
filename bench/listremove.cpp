// Removals made during a scan: ListIdenticalQuick on equal lists in the same
// order and the duplicate removals on 16 distinct values, each beside a
// standard-library peer that makes the same callback calls in the same order
// (built into a shared library, as ours are: see peers/peers.h). Both sides
// copy their input on every run, since the operations consume it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "duduzu/duduzu.h"
#include "peers/peers.h"

namespace {

long V(int* p) { return static_cast<long>(reinterpret_cast<intptr_t>(p)); }
int* P(long v) { return reinterpret_cast<int*>(static_cast<intptr_t>(v)); }

int EqualInts(int* a, int* b) { return V(a) == V(b); }
void ClearSlot(int** slot) { *slot = nullptr; }

// Read through volatile so that neither side can inline the callbacks.
ListEqualFn volatile equalFn = EqualInts;
ListFreeFn volatile releaseFn = ClearSlot;

// n distinct values in random order.
std::vector<int*> Distinct(int n) {
  std::vector<int*> v(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<size_t>(i)] = P(i);
  std::shuffle(v.begin(), v.end(), std::mt19937(7));
  return v;
}

// n values drawn at random from 16.
std::vector<int*> SixteenValues(int n) {
  std::mt19937 rng(16);
  std::vector<int*> v(static_cast<size_t>(n));
  for (int*& e : v) e = P(rng() % 16);
  return v;
}

DomList* ToList(const std::vector<int*>& v) {
  DomList* list = ListCreateWithSize(static_cast<int>(v.size()));
  for (int* e : v) ListAddElt(list, e);
  return list;
}

int Size(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// ListIdenticalQuick(a, copy of a, equal, 0): n calls, each matching the
// first element left in b.
void IdenticalQuick(benchmark::State& state) {
  DomList* a = ToList(Distinct(Size(state)));
  ListEqualFn equal = equalFn;
  for (auto _ : state) {
    DomList* b = ListCopyNoEltCr(a);
    benchmark::DoNotOptimize(ListIdenticalQuick(a, b, equal, 0));
    ListQuickDelete(&b);
  }
  ListQuickDelete(&a);
}

// ListRemoveDuplicElem, or ListRemoveFreeDuplicElem with a release that
// clears the slot, on a copy of n values from 16.
void RemoveDuplicates(benchmark::State& state, bool release) {
  DomList* src = ToList(SixteenValues(Size(state)));
  ListEqualFn equal = equalFn;
  ListFreeFn freeElt = releaseFn;
  for (auto _ : state) {
    DomList* list = ListCopyNoEltCr(src);
    if (release)
      ListRemoveFreeDuplicElem(list, equal, freeElt);
    else
      ListRemoveDuplicElem(list, equal);
    benchmark::DoNotOptimize(list->count);
    ListQuickDelete(&list);
  }
  ListQuickDelete(&src);
}

void RemoveDuplicatesPeer(benchmark::State& state, bool release) {
  std::vector<int*> src = SixteenValues(Size(state));
  ListEqualFn equal = equalFn;
  ListFreeFn freeElt = releaseFn;
  for (auto _ : state) {
    std::vector<int*> v = src;
    if (release)
      peers::RemoveReleaseDuplicates(v, equal, freeElt);
    else
      peers::RemoveDuplicates(v, equal);
    benchmark::DoNotOptimize(v.data());
  }
}

void BM_IdenticalQuick_duduzu(benchmark::State& state) { IdenticalQuick(state); }
void BM_IdenticalQuick_peer(benchmark::State& state) {
  std::vector<int*> a = Distinct(Size(state));
  ListEqualFn equal = equalFn;
  for (auto _ : state) benchmark::DoNotOptimize(peers::TakeMatches(a, a, equal));
}
void BM_RemoveDuplicElem_duduzu(benchmark::State& state) { RemoveDuplicates(state, false); }
void BM_RemoveDuplicElem_peer(benchmark::State& state) { RemoveDuplicatesPeer(state, false); }
void BM_RemoveFreeDuplicElem_duduzu(benchmark::State& state) { RemoveDuplicates(state, true); }
void BM_RemoveFreeDuplicElem_peer(benchmark::State& state) { RemoveDuplicatesPeer(state, true); }

BENCHMARK(BM_IdenticalQuick_duduzu)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(BM_IdenticalQuick_peer)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(BM_RemoveDuplicElem_duduzu)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(BM_RemoveDuplicElem_peer)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(BM_RemoveFreeDuplicElem_duduzu)->RangeMultiplier(10)->Range(1000, 100000);
BENCHMARK(BM_RemoveFreeDuplicElem_peer)->RangeMultiplier(10)->Range(1000, 100000);

// Cost curves (ours alone) over sizes spanning 1000x. The callbacks are
// linear in n: n for ListIdenticalQuick, about 8.5 n for the removals (each
// of the 16 values scans what its predecessors left).
void BM_Curve_IdenticalQuick(benchmark::State& state) {
  IdenticalQuick(state);
  state.SetLabel("n");
}
void BM_Curve_RemoveDuplicElem(benchmark::State& state) {
  RemoveDuplicates(state, false);
  state.SetLabel("n");
}
void BM_Curve_RemoveFreeDuplicElem(benchmark::State& state) {
  RemoveDuplicates(state, true);
  state.SetLabel("n");
}
BENCHMARK(BM_Curve_IdenticalQuick)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(BM_Curve_RemoveDuplicElem)->RangeMultiplier(10)->Range(1000, 1000000);
BENCHMARK(BM_Curve_RemoveFreeDuplicElem)->RangeMultiplier(10)->Range(1000, 1000000);

}  // namespace
