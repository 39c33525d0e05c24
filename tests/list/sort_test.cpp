// Sorted lists: sorts, pinned comparison sequences, ordered insertion, binary
// search and merges. The comparison Cmp sees keys (value / 1000) only.
#include <algorithm>

#include "listtest.h"

// Orders by key as Cmp does, so the std algorithms below sort and merge on the same keys.
bool KeyLess(long a, long b) { return Key(a) < Key(b); }
int context;

// Three elements go through the tree (not stable) or the insertion (stable);
// sorted halves are not merged.
TEST(ListSort, SmallLists) {
  // When stable is set, ListContextualSelfSort is used; otherwise ListSelfSort is used. An
  // ascending value of 1 asks for rising keys and 0 for falling ones. In the equal-ends row the
  // keys 1, 2, 1 come out with 1003 ahead of 1001, an order only the unstable sort is expected to
  // give.
  const struct {
    const char* name;
    bool stable;
    int ascending;
    Vals in, want;
  } rows[] = {
      {"tree: b a c", false, 1, {2000, 1000, 3000}, {1000, 2000, 3000}},
      {"tree: c b a", false, 1, {3000, 2000, 1000}, {1000, 2000, 3000}},
      {"tree: b c a", false, 1, {3000, 1000, 2000}, {1000, 2000, 3000}},
      {"tree: equal ends swapped", false, 1, {1001, 2002, 1003}, {1003, 1001, 2002}},
      {"tree: a c b", false, 1, {1000, 3000, 2000}, {1000, 2000, 3000}},
      {"tree: sorted halves", false, 1, {1000, 2000, 3000, 4000}, {1000, 2000, 3000, 4000}},
      {"insertion: sorted halves", true, 1, {1000, 2000, 3000, 4000}, {1000, 2000, 3000, 4000}},
      {"tree: descending", false, 0, {1000, 2000, 3000}, {3000, 2000, 1000}},
      {"insertion: c moved between", true, 1, {1000, 3000, 2000}, {1000, 2000, 3000}},
      {"insertion: c moved first", true, 1, {2000, 3000, 1000}, {1000, 2000, 3000}},
      {"insertion: equal keys keep their order", true, 1, {2001, 1002, 2003}, {1002, 2001, 2003}}};
  for (const auto& row : rows) {
    Owned list = Make(row.in);
    if (row.stable) ListContextualSelfSort(list.get(), row.ascending, CtxCmpRec, &context);
    if (!row.stable) ListSelfSort(list.get(), row.ascending, Cmp);
    EXPECT_EQ(Of(list.get()), row.want) << row.name;
  }
}

// Longer lists against std::stable_sort and the std set algorithms.
TEST(ListSort, AgreesWithStdAlgorithms) {
  // Keys from 1 to 9 each appear two or three times, and the distinct last digits show where equal
  // keys end up.
  const Vals v = {5000, 3001, 9002, 1003, 3004, 7005, 2006, 8007, 5008, 4009, 6010,
                  1011, 9012, 2013, 3014, 8015, 6016, 1017, 7018, 4019, 5020, 2021};
  for (int ascending : {0, 1}) {
    Vals want = v;
    // Descending order swaps the arguments rather than reversing the result, so equal keys keep
    // their input order both ways, which the stable list sort must match.
    std::stable_sort(want.begin(), want.end(),
                     [=](long a, long b) { return ascending ? KeyLess(a, b) : KeyLess(b, a); });
    Owned list = Make(v), tree = Make(v);
    ListContextualSelfSort(list.get(), ascending, CtxCmpRec, &context);
    EXPECT_EQ(Of(list.get()), want);
    ListSelfSort(tree.get(), ascending, Cmp);  // not stable: only the order of keys is known
    EXPECT_EQ(ListCheckIfSortedList(tree.get(), Cmp, ascending), 1);
  }
  // b is already in key order and repeats keys 2, 6 and 9, so the merges meet equal keys on both
  // sides.
  Vals a = v, b = {100, 1100, 2101, 2102, 4103, 6104, 6105, 9106, 9107, 10108}, u, i, c;
  std::stable_sort(a.begin(), a.end(), KeyLess);
  // With repeated keys, std::set_union keeps as many of a key as the larger side has, taking a's
  // elements first, and the list merge must match it element for element.
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(u), KeyLess);
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(i), KeyLess);
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(c), KeyLess);
  Owned la = Make(a), lb = Make(b);
  EXPECT_EQ(Take(ListUnionOfSortedList(la.get(), lb.get(), Cmp)), u);
  EXPECT_EQ(Take(ListIntersectionOfSortedList(la.get(), lb.get(), Cmp)), i);
  EXPECT_EQ(Take(ListComplementOfSortedList(la.get(), lb.get(), Cmp)), c);
}

TEST(ListSort, InsertionSearchAndChecks) {
  Lists L;
  DomList *list = L({1000, 3000, 7000}), *down = L({8000, 4001, 2002}), *grown = L({}),
          *ties = L({1000, 1001, 2000});
  // Positions count from 1: 5000 lands third, between 3000 and 7000, and 9000 lands fifth, past
  // the end.
  EXPECT_EQ(ListInsertInSortedList(list, P(5000), Cmp, 1), 3);
  EXPECT_EQ(ListInsertInSortedList(list, P(9000), Cmp, 1), 5);  // at the end
  // The list now holds five elements from 1000 to 9000. The middle 5000 is compared twice before
  // 7000 is found at position 4, and each call gets the list element first.
  EXPECT_EQ(Recorded([&] {
              EXPECT_EQ(ListContextualMemberOfSortedList(list, P(7000), CtxCmpRec, 1, &context), 4);
            }),
            (Calls{{5000, 7000}, {5000, 7000}, {7000, 7000}}));
  // Equal keys do not always go on the same side. The second 9000 goes to position 5, ahead of the
  // 9000 already there, while 2005 goes after 2000. Descending, 4009 goes ahead of 4001, giving
  // the order checked below.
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
  EXPECT_EQ(Take(ListSort(source.get(), 1, Cmp, Same)), (Vals{1000, 2000, 3000}));
  EXPECT_EQ(Of(source.get()), (Vals{3000, 1000, 2000}));
  // A null source gives no list at all.
  EXPECT_EQ(ListSort(nullptr, 1, Cmp, Same), nullptr);
  // grown holds 3000 from the row above, and 1000 goes in front of it.
  ListAddEltInSLNoDupl(grown, P(1000), Cmp, 1);
  ListAddEltInSLNoDupl(grown, P(3001), Cmp, 1);  // an equal key is there: nothing
  EXPECT_EQ(Of(grown), (Vals{1000, 3000}));
}

TEST(ListSort, Merges) {
  Lists L;
  DomList *a = L({1000, 2000, 2001}), *one = L({1000}), *two = L({2000}), *none = L({}),
          *ab = L({1000, 3000}), *stale = L({2000, 3000});
  stale->count = 1;  // 3000 stays in the slot past the count, where no merge may read
  // A union with a null side copies the other side into a list of capacity 16. When b runs out
  // first, the shared 1000 appears once and 2000 and 2001 follow. In the complement row only 2000
  // counts in stale, so 3000 stays.
  ExpectMade(
      {{"intersection of null", ListIntersectionOfSortedList(nullptr, two, Cmp), {}, -1},
       {"intersection with null", ListIntersectionOfSortedList(two, nullptr, Cmp), {}, -1},
       {"union of null", ListUnionOfSortedList(nullptr, two, Cmp), {2000}, 16},
       {"complement of null", ListComplementOfSortedList(nullptr, two, Cmp), {}, -1},
       {"complement: empty and null", ListComplementOfSortedList(none, nullptr, Cmp), {}, -1},
       {"union with null", ListUnionOfSortedList(one, nullptr, Cmp), {1000}, 16},
       {"union: b ends first", ListUnionOfSortedList(a, one, Cmp), {1000, 2000, 2001}, 16},
       {"complement: b ends first", ListComplementOfSortedList(ab, stale, Cmp), {1000, 3000}, 16}});
}
