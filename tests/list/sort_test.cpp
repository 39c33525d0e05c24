// Sorted lists: sorts against std::stable_sort, pinned comparison sequences,
// ordered insertion, binary search and merges against std algorithms. The
// comparison Cmp sees keys (value / 1000) only.
#include <algorithm>

#include "listtest.h"

bool KeyLess(long a, long b) { return a / 1000 < b / 1000; }
Vals StableSorted(Vals v, int ascending) {
  std::stable_sort(v.begin(), v.end(),
                   [=](long a, long b) { return ascending ? KeyLess(a, b) : KeyLess(b, a); });
  return v;
}
// Up to 120 values key * 1000 + id: keys from 1 to range, ids firstId, firstId + 1, ...
Vals Keyed(std::mt19937& rng, long range, long firstId) {
  Vals out(rng() % 121);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<long>(1 + rng() % range) * 1000 + firstId + static_cast<long>(i);
  return out;
}
Vals Sorted(Vals v) { return std::sort(v.begin(), v.end()), v; }
int* SameElt(int* e) { return e; }
int context;

TEST(ListSort, AgreesWithStdAlgorithmsOnRandomLists) {
  std::mt19937 rng(7);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    long range = 1 + rng() % (round < 30 ? 30 : 1000000);  // many or hardly any equal keys
    Vals v = Keyed(rng, range, 0);
    Owned list = Make(v);
    ListContextualSelfSort(list.get(), round % 2, CtxCmpRec, &context);  // stable
    EXPECT_EQ(Of(list.get()), StableSorted(v, round % 2));
    Owned tree = Make(v);  // not stable: in order, the same elements
    ListSelfSort(tree.get(), round % 2, Cmp);
    EXPECT_EQ(ListCheckIfSortedList(tree.get(), Cmp, round % 2), 1);
    EXPECT_EQ(Sorted(Of(tree.get())), Sorted(v));
    Vals a = StableSorted(v, 1), b = StableSorted(Keyed(rng, range, 500), 1), u, i, c;
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(u), KeyLess);
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(i), KeyLess);
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(c), KeyLess);
    Owned la = Make(a), lb = Make(b);
    EXPECT_EQ(Take(ListUnionOfSortedList(la.get(), lb.get(), Cmp)), u);
    EXPECT_EQ(Take(ListIntersectionOfSortedList(la.get(), lb.get(), Cmp)), i);
    EXPECT_EQ(Take(ListComplementOfSortedList(la.get(), lb.get(), Cmp)), c);
  }
}

// The tree (not stable) on three elements: equal ends swapped, the largest first moved last.
TEST(ListSort, TreeOfThree) {
  Owned tree = Make({1001, 2002, 1003});
  EXPECT_EQ(Recorded([&] { ListSelfSort(tree.get(), 1, CmpRec); }),
            (Calls{{1001, 2002}, {1001, 1003}}));
  EXPECT_EQ(Of(tree.get()), (Vals{1003, 1001, 2002}));
  Owned largestFirst = Make({3000, 1001, 2002});
  ListSelfSort(largestFirst.get(), 1, Cmp);
  EXPECT_EQ(Of(largestFirst.get()), (Vals{1001, 2002, 3000}));
}

TEST(ListSort, InsertionSearchAndChecks) {
  Lists L;
  DomList *list = L({1000, 3000, 7000}), *down = L({8000, 4001, 2002}), *grown = L({}),
          *ties = L({1000, 1001, 2000});
  EXPECT_EQ(ListInsertInSortedList(list, P(5000), Cmp, 1), 3);
  EXPECT_EQ(ListInsertInSortedList(list, P(9000), Cmp, 1), 5);  // at the end
  EXPECT_EQ(Recorded([&] {
              EXPECT_EQ(ListContextualMemberOfSortedList(list, P(7000), CtxCmpRec, 1, &context), 4);
            }),
            (Calls{{5000, 7000}, {5000, 7000}, {7000, 7000}}));
  ExpectRows(
      {{"before an equal key at the end", ListInsertInSortedList(list, P(9000), Cmp, 1), 5},
       {"after the last equal key", ListInsertInSortedList(L({1000, 2000, 3000}), P(2005), Cmp, 1),
        3},
       {"descending: before the equal key", ListInsertInSortedList(down, P(4009), Cmp, 0), 2},
       {"descending: at the end",
        ListContextualInsertInSortedList(down, P(1000), CtxCmpRec, 0, &context), 5},
       {"into an empty list", ListInsertInSortedList(grown, P(3000), Cmp, 1), 1},
       {"search: the first", ListMemberOfSortedList(list, P(1000), Cmp, 1), 1},
       {"search: missing", ListMemberOfSortedList(list, P(6000), Cmp, 1), 0},
       {"search: null", ListMemberOfSortedList(nullptr, P(1), Cmp, 1), 0},
       {"sorted ascending", ListCheckIfSortedList(ties, Cmp, 1), 1},
       {"not sorted", ListCheckIfSortedList(L({2000, 1000}), Cmp, 1), 0},
       {"not sorted descending", ListCheckIfSortedList(ties, Cmp, 0), 0},
       {"identical: one differs", ListIdenticalSortedList(ties, L({1000, 5, 2000}), Eq), 0},
       {"identical: one missing", ListIdenticalSortedList(ties, L({1000, 1001}), Eq), 0},
       {"identical: null and empty", ListIdenticalSortedList(nullptr, L({}), Eq), 1}});
  EXPECT_EQ(Of(down), (Vals{8000, 4009, 4001, 2002, 1000}));
  Owned source = Make({3000, 1000, 2000});  // a sorted copy, the source unchanged
  EXPECT_EQ(Take(ListSort(source.get(), 1, Cmp, SameElt)), (Vals{1000, 2000, 3000}));
  EXPECT_EQ(Of(source.get()), (Vals{3000, 1000, 2000}));
  EXPECT_EQ(ListSort(nullptr, 1, Cmp, SameElt), nullptr);
  ListAddEltInSLNoDupl(grown, P(1000), Cmp, 1);
  ListAddEltInSLNoDupl(grown, P(3001), Cmp, 1);  // an equal key is there: nothing
  EXPECT_EQ(Of(grown), (Vals{1000, 3000}));
}

TEST(ListSort, Merges) {
  Lists L;
  DomList *a = L({1000, 2000, 2001}), *one = L({1000}), *two = L({2000}), *none = L({}),
          *ab = L({1000, 3000}), *stale = L({2000, 3000});
  stale->count = 1;  // 3000 stays in the slot past the count, where no merge may read
  ExpectMade(
      {{"intersection of null", ListIntersectionOfSortedList(nullptr, two, Cmp), {}, -1},
       {"intersection with null", ListIntersectionOfSortedList(two, nullptr, Cmp), {}, -1},
       {"union of null", ListUnionOfSortedList(nullptr, two, Cmp), {2000}, 16},
       {"complement of null", ListComplementOfSortedList(nullptr, two, Cmp), {}, -1},
       {"complement: empty and null", ListComplementOfSortedList(none, nullptr, Cmp), {}, -1},
       {"union of empty lists", ListUnionOfSortedList(none, none, Cmp), {}, 16},
       {"union with null", ListUnionOfSortedList(one, nullptr, Cmp), {1000}, 16},
       {"union: b ends first", ListUnionOfSortedList(a, one, Cmp), {1000, 2000, 2001}, 16},
       {"complement: b ends first", ListComplementOfSortedList(ab, stale, Cmp), {1000, 3000}, 16},
       {"complement with null", ListComplementOfSortedList(one, nullptr, Cmp), {1000}, 16}});
}
