// The removals made during a scan (ListIdenticalQuick, ListRemoveDuplicElem,
// ListRemoveFreeDuplicElem): their callback calls, releases and results
// against the one-at-a-time removals written plainly, and the lists that the
// callbacks find.
#include <algorithm>
#include <set>

#include "listtest.h"

namespace {

// Elements are key * 100 + id: distinct cells, a match when the keys agree.
bool SameKey(long x, long y) { return x / 100 == y / 100; }

// The callback calls in order: "e(x,y)" an equality test of (x, y), "f(x@i)"
// the release of x from the list's slot i.
using Trace = std::string;
Trace EqCall(long x, long y) { return "e(" + std::to_string(x) + "," + std::to_string(y) + ") "; }
Trace FreeCall(long x, long slot) {
  return "f(" + std::to_string(x) + "@" + std::to_string(slot) + ") ";
}

// The reference: the removals one at a time, each shifting the tail down.
struct OneAtATime {
  Trace trace;
  bool equal(long x, long y) { return trace += EqCall(x, y), SameKey(x, y); }

  int identicalQuick(Vals& a, Vals& b, int allowDuplicates) {  // a and b may be one vector
    if (a.empty() || b.empty()) return a.size() == b.size();
    for (size_t i = 0; i < a.size(); ++i) {
      long x = a[i];
      bool removed = false;
      for (size_t j = 0; j < b.size();) {
        if (!equal(b[j], x)) {
          ++j;
          continue;
        }
        b.erase(b.begin() + static_cast<long>(j));
        removed = true;
        if (!allowDuplicates) break;
      }
      if (!removed) return 0;
      for (size_t k = i + 1; allowDuplicates && k < a.size();)
        equal(a[k], x) ? void(a.erase(a.begin() + static_cast<long>(k))) : void(++k);
    }
    return b.empty();
  }

  void removeDuplicates(Vals& v, bool release) {
    for (size_t i = 0; i < v.size(); ++i)
      for (size_t j = i + 1; j < v.size();) {
        if (!equal(v[i], v[j])) {
          ++j;
          continue;
        }
        if (release) trace += FreeCall(v[j], static_cast<long>(j));
        v.erase(v.begin() + static_cast<long>(j));
      }
  }
};

// Ours, recorded. Each callback also looks at the lists of the call (`watched`)
// and counts those that hold an element twice or a released one.
Trace trace;
std::vector<DomList*> watched;
std::set<long> released;
int inconsistent = 0;
std::vector<std::vector<Vals>> seen;  // the watched lists at each call

void Look() {
  seen.emplace_back();
  for (DomList* list : watched) {
    std::set<long> in;
    for (long v : Of(list)) inconsistent += !in.insert(v).second || released.count(v);
    seen.back().push_back(Of(list));
  }
}
int KeyEq(int* x, int* y) {
  Look();
  return trace += EqCall(V(x), V(y)), SameKey(V(x), V(y));
}
void Release(int** slot) {  // leaves the released cell in its slot
  Look();
  trace += FreeCall(V(*slot), static_cast<long>(slot - watched[0]->elements));
  released.insert(V(*slot));
}

enum Op { kQuick0, kQuick1, kDedup, kDedupFree };

struct Outcome {
  Trace trace;
  int result;
  Vals a, b;
  bool operator==(const Outcome& o) const {
    return trace == o.trace && result == o.result && a == o.a && b == o.b;
  }
};
std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "result " << o.result << ", calls " << o.trace << "a " << testing::PrintToString(o.a)
            << ", b " << testing::PrintToString(o.b);
}

// Runs `op` on lists made of a and b (b unused by the duplicate removals; with
// `alias`, ListIdenticalQuick gets the list of a twice).
Outcome Ours(Op op, const Vals& a, const Vals& b, bool alias = false) {
  Owned la = Make(a), lb = Make(b);
  DomList* second = alias ? la.get() : lb.get();
  trace.clear(), released.clear(), seen.clear(), inconsistent = 0;
  watched = {la.get()};
  if (!alias) watched.push_back(second);
  int result = 0;
  if (op == kQuick0 || op == kQuick1) result = ListIdenticalQuick(la.get(), second, KeyEq, op);
  if (op == kDedup) ListRemoveDuplicElem(la.get(), KeyEq);
  if (op == kDedupFree) ListRemoveFreeDuplicElem(la.get(), KeyEq, Release);
  EXPECT_EQ(inconsistent, 0);
  return {trace, result, Of(la.get()), Of(second)};
}

Outcome Reference(Op op, Vals a, Vals b, bool alias = false) {
  OneAtATime ref;
  Vals& second = alias ? a : b;
  int result = op <= kQuick1 ? ref.identicalQuick(a, second, op) : 0;
  if (op >= kDedup) ref.removeDuplicates(a, op == kDedupFree);
  return {ref.trace, result, a, second};
}

// Up to 12 elements, keys 1 to range, ids from firstId.
Vals Random(std::mt19937& rng, long range, long firstId) {
  Vals v(rng() % 13);
  for (size_t i = 0; i < v.size(); ++i)
    v[i] = static_cast<long>(1 + rng() % range) * 100 + firstId + static_cast<long>(i);
  return v;
}

}  // namespace

TEST(ListRemovals, AgreeWithOneAtATimeRemovalsOnRandomLists) {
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
    for (Op op : {kQuick0, kQuick1, kDedup, kDedupFree})
      EXPECT_EQ(Ours(op, a, b, alias), Reference(op, a, b, alias))
          << "op " << op << " a " << testing::PrintToString(a) << " b " << testing::PrintToString(b)
          << (alias ? " (one list)" : "");
  }
  EXPECT_EQ(Reports(cap, "../s/listutil"), "");
}

TEST(ListRemovals, CallSequencesOfManyDuplicatesBothEndsAllAndNoneEqual) {
  struct Case {
    Op op;
    Vals a, b;
    Outcome want;
  };
  const Case cases[] = {
      // Many duplicates, removed in one scan per earlier element.
      {kDedup,
       {101, 201, 102, 103, 202, 301},
       {},
       {"e(101,201) e(101,102) e(101,103) e(101,202) e(101,301) e(201,202) e(201,301) ",
        0,
        {101, 201, 301},
        {}}},
      // Released in order, each from the slot it has after the earlier removals.
      {kDedupFree,
       {101, 201, 102, 103, 202, 301},
       {},
       {"e(101,201) e(101,102) f(102@2) e(101,103) f(103@2) e(101,202) e(101,301) "
        "e(201,202) f(202@2) e(201,301) ",
        0,
        {101, 201, 301},
        {}}},
      // All equal: everything after the first goes, the last one included.
      {kDedupFree, {101, 102, 103}, {}, {"e(101,102) f(102@1) e(101,103) f(103@1) ", 0, {101}, {}}},
      // None equal: every pair, nothing removed.
      {kDedup, {101, 201, 301}, {}, {"e(101,201) e(101,301) e(201,301) ", 0, {101, 201, 301}, {}}},
      // Equal lists in the same order: each removal at the front of b.
      {kQuick0,
       {101, 201, 301},
       {151, 251, 351},
       {"e(151,101) e(251,201) e(351,301) ", 1, {101, 201, 301}, {}}},
      // Reversed: each removal at the end of what is left of b.
      {kQuick0,
       {101, 201, 301},
       {351, 251, 151},
       {"e(351,101) e(251,101) e(151,101) e(351,201) e(251,201) e(351,301) ",
        1,
        {101, 201, 301},
        {}}},
      // No match for 201: b stays as consumed so far.
      {kQuick0,
       {101, 201},
       {351, 151, 152},
       {"e(351,101) e(151,101) e(351,201) e(152,201) ", 0, {101, 201}, {351, 152}}},
      // Set equality: every match leaves b, and the repeats leave a.
      {kQuick1,
       {101, 102, 201, 103},
       {251, 151, 152},
       {"e(251,101) e(151,101) e(152,101) e(102,101) e(201,101) e(103,101) e(251,201) ",
        1,
        {101, 201},
        {}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ours(c.op, c.a, c.b), c.want)
        << "op " << c.op << " a " << testing::PrintToString(c.a);
    EXPECT_EQ(Reference(c.op, c.a, c.b), c.want);  // the reference agrees too
  }
  // A list compared with itself loses the matches while it is walked.
  EXPECT_EQ(Ours(kQuick0, {101, 201, 301}, {}, true),
            (Outcome{"e(101,101) e(201,301) e(301,301) ", 0, {201}, {201}}));
}

// The sizes of watched list `which` at each call, and its sorted elements.
std::vector<size_t> Sizes(size_t which) {
  std::vector<size_t> out;
  for (const auto& lists : seen) out.push_back(lists[which].size());
  return out;
}
Vals SortedAt(size_t call) {
  Vals v = seen[call][0];
  return std::sort(v.begin(), v.end()), v;
}

TEST(ListRemovals, CallbacksFindTheListsWhole) {
  // Without releases a list keeps every element while a scan's callbacks
  // run; the removed ones leave it at the end of the scan.
  const Vals dup = {101, 201, 102, 202, 103}, all = {101, 102, 103, 201, 202};
  Ours(kDedup, dup, {});
  EXPECT_EQ((std::vector<Vals>{SortedAt(0), SortedAt(3), SortedAt(4)}),
            (std::vector<Vals>{all, all, {101, 201, 202}}));
  Ours(kQuick0, {101, 201}, {251, 151});  // b keeps both until the end
  EXPECT_EQ(Sizes(1), (std::vector<size_t>{2, 2, 2}));
  Ours(kQuick1, {101, 102, 201}, {151, 251});
  EXPECT_EQ(Sizes(0), (std::vector<size_t>{3, 3, 3, 3, 2}));
  EXPECT_EQ(Sizes(1), (std::vector<size_t>{2, 2, 1, 1, 1}));
  // With releases the list ends at the element being tested, as the earlier
  // removals leave it; a released element is never in it.
  Ours(kDedupFree, dup, {});
  std::vector<Vals> lists;
  for (const auto& at : seen) lists.push_back(at[0]);
  EXPECT_EQ(lists, (std::vector<Vals>{{101, 201},
                                      {101, 201, 102},
                                      {101, 201, 102},  // the release of 102
                                      {101, 201, 202},
                                      {101, 201, 202, 103},
                                      {101, 201, 202, 103},  // the release of 103
                                      {101, 201, 202},
                                      {101, 201, 202}}));  // the release of 202
}
