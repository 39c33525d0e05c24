// Checking a command's parameter string against its descriptors, against
// tokenising the same string into words with the standard library; the
// global defaults against a std::unordered_map keyed on the names folded to
// lower case (they are matched ignoring case).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "duduzu/list.h"
#include "duduzu/param.h"

namespace {

void FreeSlot(int** slot) { ParamFree(reinterpret_cast<DomParam**>(slot)); }

// 30 declarations: two positional arguments, 18 typed options, 10 flags.
std::string Descriptor() {
  std::string d = "S S";
  for (int i = 0; i < 18; ++i) d += " -opt" + std::to_string(i) + (i % 2 ? " I" : " S");
  for (int i = 0; i < 10; ++i) d += " -flag" + std::to_string(i);
  return d;
}

// Two positional words and 20 options: 12 with values, 8 flags.
std::string Parameters() {
  std::string p = "design.edf top";
  for (int i = 0; i < 12; ++i) p += " -opt" + std::to_string(i) + (i % 2 ? " 42" : " \"a b\"");
  for (int i = 0; i < 8; ++i) p += " -flag" + std::to_string(i);
  return p;
}

void BM_CheckParamList_duduzu(benchmark::State& state) {
  std::string d = Descriptor(), p = Parameters();
  char command[] = "map";
  for (auto _ : state) {
    DomList* list = nullptr;
    int ok = ParamCheckParamList(command, &p[0], &d[0], const_cast<char*>(""), &list);
    benchmark::DoNotOptimize(ok);
    ListDelete(&list, FreeSlot);
  }
}

void BM_CheckParamList_peer(benchmark::State& state) {
  std::string p = Parameters();
  for (auto _ : state) {
    std::istringstream in(p);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    benchmark::DoNotOptimize(words.data());
  }
}

BENCHMARK(BM_CheckParamList_duduzu);
BENCHMARK(BM_CheckParamList_peer);

// n names in mixed case, in a shuffled order, and the same names in capitals
// in another order for the lookups.
struct Names {
  std::vector<std::string> set, get;
  explicit Names(int n) {
    for (int i = 0; i < n; ++i) set.push_back("Opt_" + std::to_string(i * 7919 % 1000003));
    std::mt19937 rng(static_cast<unsigned>(n));
    std::shuffle(set.begin(), set.end(), rng);
    get = set;
    for (std::string& g : get) std::transform(g.begin(), g.end(), g.begin(), ::toupper);
    std::shuffle(get.begin(), get.end(), rng);
  }
};

// The peer's key: the name with A-Z folded, as the defaults compare names.
std::string Folded(const std::string& name) {
  std::string key(name);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

using PeerDefaults = std::unordered_map<std::string, int>;

// n lookups with n defaults.
void DefGetInt(benchmark::State& state) {
  Names names(static_cast<int>(state.range(0)));
  for (size_t i = 0; i < names.set.size(); ++i)
    ParamDefSetInt(names.set[i].c_str(), static_cast<int>(i));
  for (auto _ : state) {
    long sum = 0;
    for (const std::string& name : names.get) sum += ParamDefGetInt(name.c_str());
    benchmark::DoNotOptimize(sum);
  }
  ParamDefFree();
}

void BM_ParamDefGetInt_duduzu(benchmark::State& state) { DefGetInt(state); }

void BM_ParamDefGetInt_peer(benchmark::State& state) {
  Names names(static_cast<int>(state.range(0)));
  PeerDefaults defaults;
  for (size_t i = 0; i < names.set.size(); ++i)
    defaults[Folded(names.set[i])] = static_cast<int>(i);
  for (auto _ : state) {
    long sum = 0;
    for (const std::string& name : names.get) {
      auto found = defaults.find(Folded(name));
      sum += found == defaults.end() ? -1 : found->second;
    }
    benchmark::DoNotOptimize(sum);
  }
}

// n new defaults from none, then the table released.
void DefSetInt(benchmark::State& state) {
  Names names(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (size_t i = 0; i < names.set.size(); ++i)
      ParamDefSetInt(names.set[i].c_str(), static_cast<int>(i));
    ParamDefFree();
  }
}

void BM_ParamDefSetInt_duduzu(benchmark::State& state) { DefSetInt(state); }

void BM_ParamDefSetInt_peer(benchmark::State& state) {
  Names names(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    PeerDefaults defaults;
    for (size_t i = 0; i < names.set.size(); ++i)
      defaults[Folded(names.set[i])] = static_cast<int>(i);
    benchmark::DoNotOptimize(defaults.size());
  }
}

BENCHMARK(BM_ParamDefGetInt_duduzu)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_ParamDefGetInt_peer)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_ParamDefSetInt_duduzu)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_ParamDefSetInt_peer)->Arg(100)->Arg(1000)->Arg(10000);

// Cost curves (ours alone) over sizes spanning 1000x: n operations each.
void BM_Curve_ParamDefGetInt(benchmark::State& state) {
  DefGetInt(state);
  state.SetLabel("n");
}
BENCHMARK(BM_Curve_ParamDefGetInt)->RangeMultiplier(10)->Range(100, 100000);

void BM_Curve_ParamDefSetInt(benchmark::State& state) {
  DefSetInt(state);
  state.SetLabel("n");
}
BENCHMARK(BM_Curve_ParamDefSetInt)->RangeMultiplier(10)->Range(100, 100000);

}  // namespace
