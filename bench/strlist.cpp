// Splitting a long line into tokens against a plain strtok_r loop.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "duduzu/strlist.h"

namespace {

// About `bytes` of blank-separated words of 1 to 12 letters.
std::string Words(size_t bytes) {
  std::string s;
  unsigned seed = 1;
  while (s.size() < bytes) {
    // A fixed seed makes the same text on every run, so both benchmarks and every size split
    // identical input.
    seed = seed * 1103515245u + 12345u;
    // Each word is one letter repeated 1 to 12 times; the loop stops once the size reaches bytes,
    // so the text may overrun by up to 13 characters and always ends with a blank.
    s.append(1 + (seed >> 16) % 12, static_cast<char>('a' + (seed >> 8) % 26));
    s += ' ';
  }
  return s;
}

const std::string& Line() {
  // Built on the first call and then shared by both 1 MB benchmarks.
  static const std::string line = Words(1u << 20);
  return line;
}

}  // namespace

static void BM_TokenList1MB_duduzu(benchmark::State& state) {
  for (auto _ : state) {
    DomList* list = StrToTokenList(Line().c_str(), " ");
    benchmark::DoNotOptimize(list->elements);
    ListDelete(&list, ListElemFree);
  }
}
static void BM_TokenList1MB_peer(benchmark::State& state) {
  for (auto _ : state) {
    // strtok_r writes into its input, so the peer tokenises a copy and duplicates each token,
    // owning one string per token as the list does; freeing them stays inside the timed loop.
    char* work = strdup(Line().c_str());
    std::vector<char*> tokens;
    char* position = nullptr;
    for (char* t = strtok_r(work, " ", &position); t; t = strtok_r(nullptr, " ", &position))
      tokens.push_back(strdup(t));
    free(work);
    benchmark::DoNotOptimize(tokens.data());
    for (char* t : tokens) free(t);
  }
}
BENCHMARK(BM_TokenList1MB_duduzu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenList1MB_peer)->Unit(benchmark::kMillisecond);

// Cost curve: token lists of texts from 1 KB to 1 MB.
static void BM_Curve_StrToTokenList(benchmark::State& state) {
  // Built before the timed loop; sizes 1000, 10000, 100000 and 1000000. The label "n" becomes the
  // curve's model in the summary.
  std::string text = Words(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    DomList* list = StrToTokenList(text.c_str(), " ");
    benchmark::DoNotOptimize(list->elements);
    ListDelete(&list, ListElemFree);
  }
  state.SetLabel("n");
}
BENCHMARK(BM_Curve_StrToTokenList)->RangeMultiplier(10)->Range(1000, 1000000);
