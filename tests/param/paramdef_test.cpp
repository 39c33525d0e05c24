#include <dlfcn.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "param_test_util.h"
#include "support/session_test.h"

namespace {
long nameComparisons = 0;
}  // namespace

// Counts the name comparisons of the library: a definition in the program
// comes ahead of the C library's, which it calls.
extern "C" __attribute__((visibility("default"))) int strcasecmp(const char* a,
                                                                 const char* b) noexcept {
  using Compare = int (*)(const char*, const char*);
  static auto next = reinterpret_cast<Compare>(dlsym(RTLD_NEXT, "strcasecmp"));
  ++nameComparisons;
  return next(a, b);
}

namespace {

// The table as ParamDefPrintFormatted reports it: "name\tvalue\n" per default.
std::string Table() {
  PortTest::Capture cap;
  ParamDefPrintFormatted();
  return cap.text();
}

std::string Get(const char* name) { return Owned(ParamDefGetStr(name)); }

}  // namespace

// Finding a name, to read, replace or remove it, compares it with no other
// name than its own (the index separates them), however many defaults there are.
TEST(ParamDefIndex, ManyNamesEachFoundByOneComparison) {
  const int n = 5000;
  auto name = [](const char* stem, int i) { return stem + std::to_string(i); };
  long start = nameComparisons;
  for (int i = 0; i < n; ++i) ParamDefSetInt(name("Name", i).c_str(), i);
  EXPECT_EQ(nameComparisons - start, 0);  // new names
  start = nameComparisons;
  for (int i = 0; i < n; ++i) ASSERT_EQ(ParamDefGetInt(name("NAME", i).c_str()), i);
  for (int i = 1; i < n; i += 2) ParamDefSetInt(name("nAME", i).c_str(), -1);
  ParamDefSetStr("name0", "again");  // moves to the end
  EXPECT_EQ(Get("nAmE0"), "again");
  EXPECT_EQ(Get("absent"), "<null>");
  EXPECT_EQ(nameComparisons - start, n + n / 2 + 2);
  std::string want;
  for (int i = 2; i < n; i += 2) want += name("Name", i) + "\t" + std::to_string(i) + "\n";
  EXPECT_EQ(Table(), want + "name0\tagain\n");
}

TEST(ParamDefIndex, AGrowthThatFailsLeavesTheTableAsItWas) {
  // A new default needs a record, then room in the list (beyond 8 defaults)
  // or in the index (beyond 12).
  const std::pair<const char*, const char*> outcomes[] = {
      {"../s/paramutl", "4:Memory Full (ParamCreateParam)\n"},
      {"../s/listutil", "0:Data corruption (ListAddElt) - Memory Full\n"},
      {"", ""}};
  for (int have : {8, 12}) {
    ParamDefFree();
    for (int i = 0; i < have; ++i) ParamDefSetInt(("k" + std::to_string(i)).c_str(), i);
    const std::string before = Table(), name = "K" + std::to_string(have);
    for (long n = 1; n <= 3; ++n) {
      SCOPED_TRACE(std::to_string(have) + " defaults, allocation " + std::to_string(n) +
                   " failing");
      long live = PortTest::LiveBlocks();
      PortTest::Capture cap;
      PortTest::AllocFailureGuard guard;
      PortTest::FailNthAlloc(n);
      MainEVarReturnStatus = 0;
      bool exited = ExitsToSession([&] { ParamDefSetInt(name.c_str(), have); });
      PortTest::ResetAllocFailures();
      EXPECT_EQ(Reports(cap, outcomes[n - 1].first), outcomes[n - 1].second);
      EXPECT_EQ(exited, n == 2);
      EXPECT_EQ(MainEVarReturnStatus, exited ? 3 : 0);
      if (n == 3) break;
      EXPECT_EQ(PortTest::LiveBlocks(), live);
      EXPECT_EQ(Table(), before);
    }
    EXPECT_EQ(Table(), before + name + "\t" + std::to_string(have) + "\n");
    for (int i = 0; i <= have; ++i) EXPECT_EQ(ParamDefGetInt(("K" + std::to_string(i)).c_str()), i);
  }
}

TEST(ParamDefIndex, ListKillReleasesTheIndexWithTheTable) {
  for (bool emptied : {false, true}) {
    ListKill();  // no record pool: the count is the library's own
    long live = PortTest::LiveBlocks();
    for (int i = 0; i < 40; ++i) ParamDefSetInt(("k" + std::to_string(i)).c_str(), i);
    for (int i = 0; emptied && i < 40; ++i) ParamDefSetStr(("K" + std::to_string(i)).c_str(), "");
    ListKill();
    EXPECT_EQ(PortTest::LiveBlocks(), live) << emptied;
    EXPECT_EQ(Get("k1"), "<null>");
    EXPECT_EQ(Table(), "");
    ParamDefSetStr("k1", "x");  // a new table
    EXPECT_EQ(Get("K1"), "x");
    ParamDefFree();
  }
}

// Random settings, removals, readings and releases, with names that fold
// together (letters A-Z only: not characters 0x20 apart around them, not
// Latin-1 letters), the empty name (which a null name adds again and again)
// and text too long for a record, against a plain list in setting order scanned from
// the front with strcasecmp (a null name matches nothing).
TEST(ParamDefIndex, RandomOperationsMatchAPlainList) {
  std::mt19937 rng(20231);
  auto pick = [&](unsigned n) { return static_cast<unsigned>(rng() % n); };
  std::vector<std::string> pool = {"",  "a@",        "A`",        "[",
                                   "{", "\xC9t\xE9", "\xE9t\xE9", std::string(255, 'L')};
  for (int i = 0; i < 400; ++i) pool.push_back("opt" + std::to_string(i));
  std::vector<std::pair<std::string, std::string>> ref;
  auto find = [&](const char* n) {
    return std::find_if(ref.begin(), ref.end(),
                        [&](auto& d) { return n && !strcasecmp(d.first.c_str(), n); });
  };
  auto get = [&](const char* n) { return find(n) == ref.end() ? "<null>" : find(n)->second; };
  auto table = [&] {
    std::string s;
    for (const auto& [n, v] : ref) s += n + "\t" + v + "\n";
    return s;
  };
  auto set = [&](const char* name, const std::string& v) -> std::string {  // the reports
    std::string n = name ? name : "", size = std::to_string(n.size() > 254 ? n.size() : v.size());
    if (n.size() > 254)
      return "4:Parameter name too long (" + size + " characters, at most 254) : " + n + "\n";
    if (v.size() > 1019)
      return "4:Parameter value too long (" + size + " characters, at most 1019) for " + n + "\n";
    if (find(name) != ref.end()) ref.erase(find(name));
    if (!v.empty()) ref.emplace_back(n, v);
    return "";
  };
  for (int step = 0; step < 40000; ++step) {
    // A quarter of the names among the first ten: many replacements.
    std::string name = pool[pick(pick(4) ? static_cast<unsigned>(pool.size()) : 10u)];
    for (char& c : name)
      if (isalpha(static_cast<unsigned char>(c)) && pick(2)) c = static_cast<char>(c ^ 0x20);
    const char* n = pick(50) ? name.c_str() : nullptr;
    PortTest::Capture cap;
    std::string value = std::to_string(pick(100000)), want, got;
    unsigned op = pick(20);
    if (op < 8) {
      const char* v = op == 0 ? "" : op == 1 ? nullptr : value.c_str();
      if (op == 2 && !pick(10)) value.assign(1020, 'v'), v = value.c_str();
      want = set(n, v ? v : "");
      ParamDefSetStr(n, v);
      got = Reports(cap);
    } else if (op < 11) {
      int v = static_cast<int>(pick(100000)) - 10000;  // some negative: removals
      want = set(n, v < 0 ? "" : std::to_string(v));
      ParamDefSetInt(n, v);
      got = Reports(cap);
    } else if (op < 14) {
      want = get(n);
      got = Get(n);
    } else if (op < 17) {
      want = std::to_string(get(n) == "<null>" ? -1 : atoi(get(n).c_str()));
      got = std::to_string(ParamDefGetInt(n));
    } else if (op < 19) {
      want = std::to_string(get(n) == "<null>" ? -1.0f : static_cast<float>(atof(get(n).c_str())));
      got = std::to_string(ParamDefGetFloat(n));
    } else if (pick(100) == 0) {
      ref.clear();
      ParamDefFree();
    }
    if (step % 1000 == 999) want += table(), got += Table();
    ASSERT_EQ(got, want) << "step " << step << ", name " << (n ? n : "(null)");
  }
  EXPECT_EQ(Table(), table());
}
