// Unsorted lists against references on random lists: the removals made during
// a scan (ListIdenticalQuick, ListRemoveDuplicElem, ListRemoveFreeDuplicElem)
// against the same removals made one at a time, each shifting the tail down
// (callback calls in order, releases and their slots, results, lists).
#include <algorithm>

#include "listtest.h"

namespace {

// Elements are key * 100 + id: a match when the keys agree. The trace holds
// the callback calls: "e(x,y)" an equality test, "f(x@i)" the release of x
// from slot i.
std::string trace;
bool SameKey(long x, long y) {
  trace += "e(" + std::to_string(x) + "," + std::to_string(y) + ") ";
  return x / 100 == y / 100;
}
void Freed(long x, long slot) {
  trace += "f(" + std::to_string(x) + "@" + std::to_string(slot) + ") ";
}

// The references, on a and b (one vector when they alias).
int IdenticalQuick(Vals& a, Vals& b, int allowDuplicates) {
  if (a.empty() || b.empty()) return a.size() == b.size();
  for (size_t i = 0; i < a.size(); ++i) {
    long x = a[i];
    bool removed = false;
    for (size_t j = 0; j < b.size() && !(removed && !allowDuplicates);)
      SameKey(b[j], x) ? void((b.erase(b.begin() + long(j)), removed = true)) : void(++j);
    if (!removed) return 0;
    for (size_t k = i + 1; allowDuplicates && k < a.size();)
      SameKey(a[k], x) ? void(a.erase(a.begin() + long(k))) : void(++k);
  }
  return b.empty();
}
// With releases, each call also sees the list up to the element tested.
void RemoveDuplicates(Vals& v, bool release) {
  auto seen = [&](size_t j) {
    if (release) trace += testing::PrintToString(Vals(v.begin(), v.begin() + long(j) + 1));
  };
  for (size_t i = 0; i < v.size(); ++i)
    for (size_t j = i + 1; j < v.size();)
      if (seen(j), !SameKey(v[i], v[j]))
        ++j;
      else
        seen(j), release ? Freed(v[j], long(j)) : void(), v.erase(v.begin() + long(j));
}

DomList* released;  // with releases, the list whose elements Release frees
int KeyEq(int* x, int* y) {
  if (released) trace += testing::PrintToString(Of(released));
  return SameKey(V(x), V(y));
}
void Release(int** slot) {
  trace += testing::PrintToString(Of(released));
  Freed(V(*slot), static_cast<long>(slot - released->elements));
}
// Up to 12 elements, keys 1 to range, ids from firstId.
Vals Random(std::mt19937& rng, long range, long firstId) {
  Vals v(rng() % 13);
  for (size_t i = 0; i < v.size(); ++i) v[i] = long(1 + rng() % range) * 100 + firstId + long(i);
  return v;
}

}  // namespace

TEST(ListUnsorted, AgreeWithReferencesOnRandomLists) {
  std::mt19937 rng(23);
  for (int round = 0; round < 3000; ++round) {
    long range = 1 + rng() % 6;  // from all equal to mostly distinct
    Vals a = Random(rng, range, 0), b = Random(rng, range, 50);
    if (rng() % 2) {  // b: the keys of a (same order or shuffled), give or take one
      b = a;
      for (long& y : b) y += 50;
      if (rng() % 2) std::shuffle(b.begin(), b.end(), rng);
      if (rng() % 3 == 0 && !b.empty()) b.erase(b.begin() + long(rng() % b.size()));
      if (rng() % 3 == 0) b.push_back(long(1 + rng() % range) * 100 + 99);
    }
    bool alias = rng() % 8 == 0;
    SCOPED_TRACE("a " + testing::PrintToString(a) + " b " + testing::PrintToString(b) +
                 (alias ? " (one list)" : ""));
    for (int op : {0, 1, 2, 3}) {  // quick without and with duplicates, removal, with release
      SCOPED_TRACE(op);
      Owned la = Make(a), lb = Make(b);
      DomList* second = alias ? la.get() : lb.get();
      trace.clear(), released = op == 3 ? la.get() : nullptr;
      int got = op < 2 ? ListIdenticalQuick(la.get(), second, KeyEq, op) : 0;
      if (op == 2) ListRemoveDuplicElem(la.get(), KeyEq);
      if (op == 3) ListRemoveFreeDuplicElem(la.get(), KeyEq, Release);
      std::string ours = trace;
      Vals ra = a, rb = b, &rSecond = alias ? ra : rb;
      trace.clear();
      EXPECT_EQ(got, op < 2 ? IdenticalQuick(ra, rSecond, op) : 0);
      if (op >= 2) RemoveDuplicates(ra, op == 3);
      EXPECT_EQ(ours, trace);
      EXPECT_EQ(Of(la.get()), ra);
      EXPECT_EQ(Of(second), rSecond);
    }
  }
}
