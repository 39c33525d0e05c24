// Sorting, unsorted set operations and sorted merges of DomLists, each beside
// the standard-library equivalent driven by the same callback pointer (the
// peers are built into a shared library, as ours are: see peers/peers.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <random>
#include <vector>

#include "duduzu/duduzu.h"
#include "peers/peers.h"

namespace {

long V(int* p) { return static_cast<long>(reinterpret_cast<intptr_t>(p)); }
int* P(long v) { return reinterpret_cast<int*>(static_cast<intptr_t>(v)); }

int CompareInts(int* a, int* b) { return (V(a) > V(b)) - (V(a) < V(b)); }
int EqualInts(int* a, int* b) { return V(a) == V(b); }
int* SameElt(int* e) { return e; }

// Read through volatile so that neither side can inline the callback.
ListCompareFn volatile compareFn = CompareInts;
ListEqualFn volatile equalFn = EqualInts;

// n distinct values in random order: `keep` of each group of `outOf`
// consecutive numbers, chosen at random (n a multiple of keep).
std::vector<int*> Distinct(int n, int keep, int outOf, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<long> group(static_cast<size_t>(outOf));
  std::vector<int*> out;
  for (long base = 0; static_cast<int>(out.size()) < n; base += outOf) {
    std::iota(group.begin(), group.end(), base);
    std::shuffle(group.begin(), group.end(), rng);
    for (int k = 0; k < keep; ++k) out.push_back(P(group[static_cast<size_t>(k)]));
  }
  std::shuffle(out.begin(), out.end(), rng);
  return out;
}

DomList* ToList(const std::vector<int*>& v) {
  DomList* list = ListCreateWithSize(static_cast<int>(v.size()));
  for (int* e : v) ListAddElt(list, e);
  return list;
}

constexpr int kSortSize = 1000000;

// ListSort of n distinct values in random order.
void SortList(benchmark::State& state, int n) {
  DomList* src = ToList(Distinct(n, 1, 4, 1));
  ListCompareFn compare = compareFn;
  for (auto _ : state) {
    DomList* sorted = ListSort(src, 1, compare, SameElt);
    benchmark::DoNotOptimize(sorted->elements);
    ListQuickDelete(&sorted);
  }
  ListQuickDelete(&src);
}

void BM_Sort1M_duduzu(benchmark::State& state) { SortList(state, kSortSize); }
BENCHMARK(BM_Sort1M_duduzu)->Unit(benchmark::kMillisecond);

void BM_Sort1M_peer(benchmark::State& state) {
  std::vector<int*> src = Distinct(kSortSize, 1, 4, 1);
  ListCompareFn compare = compareFn;
  for (auto _ : state) {
    std::vector<int*> sorted = peers::StableSorted(src, compare);
    benchmark::DoNotOptimize(sorted.data());
  }
}
BENCHMARK(BM_Sort1M_peer)->Unit(benchmark::kMillisecond);

// Two n-element lists sharing half of their values (10,000 for the pair).
constexpr int kSetSize = 10000;
std::vector<int*> SetA(int n = kSetSize) { return Distinct(n, 2, 3, 2); }
std::vector<int*> SetB(int n = kSetSize) {
  std::vector<int*> b = SetA(n);
  for (int i = 0; i < n / 2; ++i) b[static_cast<size_t>(i)] = P(2L * n + i);
  std::shuffle(b.begin(), b.end(), std::mt19937(3));
  return b;
}

void BM_Intersection10k_duduzu(benchmark::State& state) {
  DomList* a = ToList(SetA());
  DomList* b = ToList(SetB());
  ListEqualFn equal = equalFn;
  for (auto _ : state) {
    DomList* common = ListIntersectionNoEltCr(a, b, equal);
    benchmark::DoNotOptimize(common->count);
    ListQuickDelete(&common);
  }
  ListQuickDelete(&a);
  ListQuickDelete(&b);
}
BENCHMARK(BM_Intersection10k_duduzu)->Unit(benchmark::kMillisecond);

void BM_Intersection10k_peer(benchmark::State& state) {
  std::vector<int*> a = SetA(), b = SetB();
  ListEqualFn equal = equalFn;
  for (auto _ : state) {
    std::vector<int*> common = peers::Intersection(a, b, equal);
    benchmark::DoNotOptimize(common.data());
  }
}
BENCHMARK(BM_Intersection10k_peer)->Unit(benchmark::kMillisecond);

// Two ascending n-element lists of distinct values (500,000 for the pairs),
// overlapping by a third.
constexpr int kMergeSize = 500000;
std::vector<int*> Ascending(unsigned seed, int n = kMergeSize) {
  std::vector<int*> v = Distinct(n, 2, 3, seed);
  std::sort(v.begin(), v.end(), [](int* a, int* b) { return V(a) < V(b); });
  return v;
}

// Merges of two ascending lists: Arg 0 union, 1 intersection.
DomList* (*const kMerges[])(DomList*, DomList*, ListCompareFn) = {ListUnionOfSortedList,
                                                                  ListIntersectionOfSortedList};

void MergeLists(benchmark::State& state, int merge, int n) {
  DomList* a = ToList(Ascending(4, n));
  DomList* b = ToList(Ascending(5, n));
  ListCompareFn compare = compareFn;
  for (auto _ : state) {
    DomList* merged = kMerges[merge](a, b, compare);
    benchmark::DoNotOptimize(merged->elements);
    ListQuickDelete(&merged);
  }
  ListQuickDelete(&a);
  ListQuickDelete(&b);
}

void BM_Merge500k_duduzu(benchmark::State& state) {
  MergeLists(state, static_cast<int>(state.range(0)), kMergeSize);
}
BENCHMARK(BM_Merge500k_duduzu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Merge500k_peer(benchmark::State& state) {
  std::vector<int*> a = Ascending(4), b = Ascending(5);
  ListCompareFn compare = compareFn;
  for (auto _ : state) {
    std::vector<int*> merged = state.range(0) == 0 ? peers::SetUnion(a, b, compare)
                                                   : peers::SetIntersection(a, b, compare);
    benchmark::DoNotOptimize(merged.data());
  }
}
BENCHMARK(BM_Merge500k_peer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Cost curves (ours alone) over sizes spanning 1000x.
void BM_Curve_ListSort(benchmark::State& state) {
  SortList(state, static_cast<int>(state.range(0)));
  state.SetLabel("n log n");
}
BENCHMARK(BM_Curve_ListSort)->RangeMultiplier(10)->Range(1000, 1000000);

void BM_Curve_SortedUnion(benchmark::State& state) {
  MergeLists(state, 0, static_cast<int>(state.range(0)));
  state.SetLabel("n");
}
BENCHMARK(BM_Curve_SortedUnion)->RangeMultiplier(10)->Range(1000, 1000000);

void BM_Curve_SortedIntersection(benchmark::State& state) {
  MergeLists(state, 1, static_cast<int>(state.range(0)));
  state.SetLabel("n");
}
BENCHMARK(BM_Curve_SortedIntersection)->RangeMultiplier(10)->Range(1000, 1000000);

// Both lists of n elements: n * m grows as n squared.
void BM_Curve_UnsortedIntersection(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  DomList* a = ToList(SetA(n));
  DomList* b = ToList(SetB(n));
  ListEqualFn equal = equalFn;
  for (auto _ : state) {
    DomList* common = ListIntersectionNoEltCr(a, b, equal);
    benchmark::DoNotOptimize(common);
    ListQuickDelete(&common);
  }
  ListQuickDelete(&a);
  ListQuickDelete(&b);
  state.SetLabel("n*m");
}
BENCHMARK(BM_Curve_UnsortedIntersection)->RangeMultiplier(10)->Range(10, 10000);

}  // namespace
