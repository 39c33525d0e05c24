// List core and element pool against their standard peers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "duduzu/list.h"
#include "duduzu/pool.h"

static void BM_ListAddElt1M_duduzu(benchmark::State& state) {
  for (auto _ : state) {
    DomList* list = ListCreate();
    // Every element is the list's own address, so no element objects are allocated and only the
    // list's growth is timed.
    for (int i = 0; i < 1000000; ++i) ListAddElt(list, reinterpret_cast<int*>(list));
    // Passing the element array to DoNotOptimize keeps the appends from being optimised away.
    benchmark::DoNotOptimize(list->elements);
    ListQuickDelete(&list);
  }
}
static void BM_ListAddElt1M_peer(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<int*> v;
    // No reserve, so the vector grows from empty just as the list grows from ListCreate.
    for (int i = 0; i < 1000000; ++i) v.push_back(reinterpret_cast<int*>(&v));
    benchmark::DoNotOptimize(v.data());
  }
}
BENCHMARK(BM_ListAddElt1M_duduzu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListAddElt1M_peer)->Unit(benchmark::kMillisecond);

static void BM_CreateDelete_duduzu(benchmark::State& state) {
  for (auto _ : state) {
    DomList* list = ListCreate();
    benchmark::DoNotOptimize(list);
    ListQuickDelete(&list);
  }
}
static void BM_CreateDelete_peer(benchmark::State& state) {
  for (auto _ : state) {
    // The peer creates its vector on the heap and reserves storage, so every iteration pays for
    // allocations, as a list create and delete does.
    auto* v = new std::vector<int*>;
    v->reserve(16);
    benchmark::DoNotOptimize(v->data());
    delete v;
  }
}
BENCHMARK(BM_CreateDelete_duduzu);
BENCHMARK(BM_CreateDelete_peer);

static void BM_PoolGetRelease24_duduzu(benchmark::State& state) {
  // The pool is built once outside the timed loop, so only get and release are measured; the
  // peer's malloc(24) matches the size given as the last argument.
  DomPool* pool = PoolInit(8192, 1, 24);
  for (auto _ : state) {
    char* e = PoolGetNewElt(pool);
    benchmark::DoNotOptimize(e);
    PoolReleaseElt(pool, e);
  }
  PoolKill(&pool);
}
static void BM_PoolGetRelease24_peer(benchmark::State& state) {
  for (auto _ : state) {
    void* e = malloc(24);
    benchmark::DoNotOptimize(e);
    free(e);
  }
}
BENCHMARK(BM_PoolGetRelease24_duduzu);
BENCHMARK(BM_PoolGetRelease24_peer);

// Cost curve: a list grown by appending n elements from ListCreate.
static void BM_Curve_ListGrowth(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    DomList* list = ListCreate();
    for (int i = 0; i < n; ++i) ListAddElt(list, reinterpret_cast<int*>(list));
    benchmark::DoNotOptimize(list->elements);
    ListQuickDelete(&list);
  }
  // The label names the expected growth and is written into each record's label field.
  state.SetLabel("n");
}
// The range steps by ten, giving n = 1000, 10000, 100000 and 1000000.
BENCHMARK(BM_Curve_ListGrowth)->RangeMultiplier(10)->Range(1000, 1000000);
