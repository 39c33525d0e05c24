// Unsorted lists against references on random lists: the removals made during
// a scan (ListIdenticalQuick, ListRemoveDuplicElem, ListRemoveFreeDuplicElem)
// against the same removals made one at a time, each shifting the tail down
// (callback calls, releases, results, lists, and the lists that the callbacks
// find), and the set operations against references by key.
#include <algorithm>
#include <set>

#include "listtest.h"

namespace {

// Elements are key * 100 + id: distinct cells, a match when the keys agree.
// The trace holds the callback calls in order: "e(x,y)" an equality test of
// (x, y), "f(x@i)" the release of x from the list's slot i.
std::string trace;
std::vector<Vals> lists;  // with releases: the list at each call
bool SameKey(long x, long y) {
  trace += "e(" + std::to_string(x) + "," + std::to_string(y) + ") ";
  return x / 100 == y / 100;
}
void Freed(long x, long slot) {
  trace += "f(" + std::to_string(x) + "@" + std::to_string(slot) + ") ";
}

enum Op { kQuick0, kQuick1, kDedup, kDedupFree };
struct Outcome {
  int result = 0;
  Vals a, b;
};

// The reference, on a and b (one vector when they alias).
int IdenticalQuick(Vals& a, Vals& b, int allowDuplicates) {
  if (a.empty() || b.empty()) return a.size() == b.size();
  for (size_t i = 0; i < a.size(); ++i) {
    long x = a[i];
    bool removed = false;
    for (size_t j = 0; j < b.size() && !(removed && !allowDuplicates);)
      SameKey(b[j], x) ? void((b.erase(b.begin() + static_cast<long>(j)), removed = true))
                       : void(++j);
    if (!removed) return 0;
    for (size_t k = i + 1; allowDuplicates && k < a.size();)
      SameKey(a[k], x) ? void(a.erase(a.begin() + static_cast<long>(k))) : void(++k);
  }
  return b.empty();
}
void RemoveDuplicates(Vals& v, bool release) {
  for (size_t i = 0; i < v.size(); ++i)
    for (size_t j = i + 1; j < v.size();) {
      if (release) lists.emplace_back(v.begin(), v.begin() + static_cast<long>(j) + 1);
      if (!SameKey(v[i], v[j])) {
        ++j;
        continue;
      }
      if (release) lists.push_back(lists.back()), Freed(v[j], static_cast<long>(j));
      v.erase(v.begin() + static_cast<long>(j));
    }
}
Outcome Reference(Op op, Vals a, Vals b, bool alias) {
  Vals& second = alias ? a : b;
  int result = op <= kQuick1 ? IdenticalQuick(a, second, op) : 0;
  if (op >= kDedup) RemoveDuplicates(a, op == kDedupFree);
  return {result, a, second};
}

// Ours. Each callback also looks at the lists of the call: none may hold an
// element twice or a released one.
std::vector<DomList*> watched;
std::set<long> released;
int inconsistent;
bool releasing;
void Look() {
  for (DomList* list : watched) {
    std::set<long> in;
    for (long v : Of(list)) inconsistent += !in.insert(v).second || released.count(v);
  }
  if (releasing) lists.push_back(Of(watched[0]));
}
int KeyEq(int* x, int* y) { return Look(), SameKey(V(x), V(y)); }
void Release(int** slot) {  // leaves the released cell in its slot
  Look();
  Freed(V(*slot), static_cast<long>(slot - watched[0]->elements));
  released.insert(V(*slot));
}
Outcome Ours(Op op, const Vals& a, const Vals& b, bool alias) {
  Owned la = Make(a), lb = Make(b);
  DomList* second = alias ? la.get() : lb.get();
  released.clear(), inconsistent = 0, releasing = op == kDedupFree;
  watched = {la.get()};
  if (!alias) watched.push_back(second);
  int result = 0;
  if (op <= kQuick1) result = ListIdenticalQuick(la.get(), second, KeyEq, op);
  if (op == kDedup) ListRemoveDuplicElem(la.get(), KeyEq);
  if (op == kDedupFree) ListRemoveFreeDuplicElem(la.get(), KeyEq, Release);
  EXPECT_EQ(inconsistent, 0);
  return {result, Of(la.get()), Of(second)};
}

// Up to 12 elements, keys 1 to range, ids from firstId.
Vals Random(std::mt19937& rng, long range, long firstId) {
  Vals v(rng() % 13);
  for (size_t i = 0; i < v.size(); ++i)
    v[i] = static_cast<long>(1 + rng() % range) * 100 + firstId + static_cast<long>(i);
  return v;
}

}  // namespace

int KeyIs(int* x, int* y) { return V(x) / 100 == V(y) / 100; }
bool HasKey(const Vals& v, long x) {
  return std::any_of(v.begin(), v.end(), [&](long y) { return y / 100 == x / 100; });
}

TEST(ListUnsorted, AgreeWithReferencesOnRandomLists) {
  PortTest::Capture cap;
  std::mt19937 rng(23);
  for (int round = 0; round < 3000; ++round) {
    long range = 1 + rng() % 6;  // from all equal to mostly distinct
    Vals a = Random(rng, range, 0), b = Random(rng, range, 50);
    if (rng() % 2) {  // b: the keys of a (same order or shuffled), give or take one
      b = a;
      for (long& y : b) y += 50;
      if (rng() % 2) std::shuffle(b.begin(), b.end(), rng);
      if (rng() % 3 == 0 && !b.empty()) b.erase(b.begin() + static_cast<long>(rng() % b.size()));
      if (rng() % 3 == 0) b.push_back(static_cast<long>(1 + rng() % range) * 100 + 99);
    }
    bool alias = rng() % 8 == 0;
    SCOPED_TRACE("a " + testing::PrintToString(a) + " b " + testing::PrintToString(b) +
                 (alias ? " (one list)" : ""));
    for (Op op : {kQuick0, kQuick1, kDedup, kDedupFree}) {
      SCOPED_TRACE(op);
      trace.clear(), lists.clear();
      Outcome ours = Ours(op, a, b, alias);
      std::string ourTrace = trace;
      std::vector<Vals> ourLists = lists;
      trace.clear(), lists.clear();
      Outcome want = Reference(op, a, b, alias);
      EXPECT_EQ(ourTrace, trace);
      EXPECT_EQ(ourLists, lists);
      EXPECT_EQ(ours.result, want.result);
      EXPECT_EQ(ours.a, want.a);
      EXPECT_EQ(ours.b, want.b);
    }
    Vals inter, comp, uni = a, distinct;  // the set operations, by key
    for (long x : a)
      (HasKey(b, x) ? inter : comp).push_back(x),
          HasKey(distinct, x) ? void() : distinct.push_back(x);
    std::copy_if(b.begin(), b.end(), std::back_inserter(uni),
                 [&](long y) { return !HasKey(a, y); });
    std::set<long> ka, kb;
    for (long x : a) ka.insert(x / 100);
    for (long y : b) kb.insert(y / 100);
    Owned la = Make(a), lb = Make(b);
    EXPECT_EQ(Take(ListIntersectionNoEltCr(la.get(), lb.get(), KeyIs)), inter);
    EXPECT_EQ(Take(ListUnionNoEltCr(la.get(), lb.get(), KeyIs)), uni);
    EXPECT_EQ(Take(ListComplement(la.get(), lb.get(), KeyIs)), comp);
    EXPECT_EQ(ListIdentical(la.get(), lb.get(), KeyIs), ka == kb);
    EXPECT_EQ(ListIncludeInList(la.get(), lb.get(), KeyIs),
              std::includes(ka.begin(), ka.end(), kb.begin(), kb.end()));
    EXPECT_EQ(ListCheckNoDuplication(la.get(), KeyIs), distinct.size() == a.size());
  }
  EXPECT_EQ(Reports(cap, "../s/listutil"), "");
}
