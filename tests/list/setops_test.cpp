// Set operations on unsorted lists: identity, inclusion, null and empty cases,
// capacities, sums, extremes, removals during a scan and the order of callback
// arguments.
#include "listtest.h"

// Turns an element into the int that ListEltSum adds; INT_MAX + 1 + 2 is expected to wrap to
// INT_MIN + 2.
int Value(int* e) { return static_cast<int>(V(e)); }
// Scales an element by the int its context points to: with b = {2, 4} and a context of 3,
// ListContextualEltSum gives 2*3 + 4*3 = 18.
int Tripled(int* e, int* c) { return Value(e) * *c; }
// Copies an element for ListContextualIntersectionWithEltCr as its value plus 100, so 1 gives 101,
// and stores the context in lastContext so the test can check it was passed on.
int* Plus100(int* e, int* c) { return lastContext = c, P(V(e) + 100); }

TEST(ListSetOps, EdgeCasesAndSmallResults) {
  Lists L;
  DomList *none = L({}), *x = L({7}), *a = L({1, 2, 3}), *b = L({2, 4}), *d = L({5, 5}),
          *removal = L({1, 2, 1}), *dupl = L({1, 2, 1, 3, 2, 3}), *self = L({1, 2}),
          *minMax = L({3000, 7000, 7001, 1000, 1001});
  int c, three = 3;
  // Each row is a name, a result and the value expected. Null and empty compare identical, and
  // repeats do not count for ListIdentical. ListSearchDuplication and ListMemberOfDoubleList give
  // positions from 1, or 0 when absent. The second argument of ListMaxMinElt picks the max (0),
  // the min (1) or the first element (2). ListIdenticalQuick gives 0 when one list is passed as
  // both arguments.
  ExpectRows({{"identical: null and empty", ListIdentical(nullptr, none, Eq), 1},
              {"identical: a and empty", ListIdentical(a, none, Eq), 0},
              {"identical: the same in another order", ListIdentical(a, L({3, 1, 2, 1}), Eq), 1},
              {"identical: one more", ListIdentical(a, L({3, 1, 2, 4}), Eq), 0},
              {"included", ListIncludeInList(a, L({3, 1, 3}), Eq), 1},
              {"not included", ListIncludeInList(a, b, Eq), 0},
              {"no duplicate in 1 2 3", ListCheckNoDuplication(a, Eq), 1},
              {"identical: one and another", ListContextualIdentical(x, L({8}), CtxEqRec, &c), 0},
              {"no duplicate in 5 5, sorted", ListSortedCheckNoDuplication(d, Eq), 0},
              {"no duplicate in null, sorted", ListSortedCheckNoDuplication(nullptr, Eq), 1},
              {"no duplicate in 5 5", ListContextualCheckNoDuplication(d, CtxEqRec, &c), 0},
              {"first with a later match", ListSearchDuplication(L({1, 2, 3, 2}), Eq), 2},
              {"remove the first 1", ListRemoveElt(removal, P(1), Eq), 1},
              {"remove a missing one", ListRemoveElt(removal, P(5), Eq), 0},
              {"sum wraps like 32 bits", ListEltSum(L({INT_MAX, 1, 2}), Value), INT_MIN + 2},
              {"sum with context", ListContextualEltSum(b, Tripled, &three), 18},
              {"max: ties give the earlier", V(ListMaxMinElt(minMax, 0, Cmp)), 7000},
              {"max of null", V(ListMaxMinElt(nullptr, 0, Cmp)), 0},
              {"min: ties give the earlier", V(ListMaxMinElt(minMax, 1, Cmp)), 1000},
              {"neither: the first", V(ListMaxMinElt(minMax, 2, Cmp)), 3000},
              {"double list: odd slots", ListMemberOfDoubleList(L({10, 11}), P(11), Eq), 0},
              {"double list: even slots", ListMemberOfDoubleList(L({10, 11, 20}), P(20), Eq), 3},
              {"quick: another order", ListIdenticalQuick(a, L({3, 1, 2}), Eq, 0), 1},
              {"quick: itself", ListIdenticalQuick(self, self, Eq, 0), 0},
              {"quick: null and empty", ListIdenticalQuick(nullptr, none, Eq, 0), 1},
              {"quick: a and empty", ListIdenticalQuick(a, none, Eq, 0), 0},
              {"quick with duplicates", ListIdenticalQuick(L({1, 2, 1}), L({2, 1, 1}), Eq, 1), 1},
              {"quick with duplicates: one missing", ListIdenticalQuick(L({1, 3}), b, Eq, 1), 0}});
  // Only the first 1 of {1, 2, 1} went, and the failed removal of 5 left the list as it was.
  EXPECT_EQ(Of(removal), (Vals{2, 1}));
  // Later repeats go and the first of each stays in place, so {1, 2, 1, 3, 2, 3} keeps 1, 2, 3.
  ListRemoveDuplicElem(dupl, Eq);
  EXPECT_EQ(Of(dupl), (Vals{1, 2, 3}));
  // Rows are a name, the made list, its values and a capacity; -1 comes only with empty results,
  // while the complement of null still expects an empty list of capacity 16.
  ExpectMade(
      {{"intersection: none common", ListIntersectionNoEltCr(x, b, Eq), {}, -1},
       {"intersection of null", ListIntersectionNoEltCr(nullptr, x, Eq), {}, -1},
       {"intersection with null", ListIntersectionNoEltCr(x, nullptr, Eq), {}, -1},
       {"union of a and null", ListUnionNoEltCr(b, nullptr, Eq), {2, 4}, 2},
       {"union: empty lists", ListUnion(none, none, Eq, Same), {}, -1},
       {"union of null and b", ListUnionNoEltCr(nullptr, b, Eq), {2, 4}, 2},
       {"inverse of empty", ListInverseNoEltCr(none), {}, -1},
       {"complement: null", ListComplement(nullptr, b, Eq), {}, 16},
       {"complement of empty b", ListComplement(a, none, Eq), {1, 2, 3}, 3},
       {"complement, context", ListContextualComplement(a, b, CtxEqRec, &c), {1, 3}, 16},
       {"union, context", ListContextualUnionNoEltCr(a, b, CtxEqRec, &c), {1, 2, 3, 4}, 6},
       {"intersection, context", ListContextualIntersectionNoEltCr(a, b, CtxEqRec, &c), {2}, 16},
       {"inverse", ListInverseNoEltCr(a), {3, 2, 1}, 16}});
  EXPECT_EQ(lastContext, &c);
  DomList* grown = nullptr;  // a null *a becomes a copy of b, then gains what it lacks
  ListUnionNoEltCrNoLCr(&grown, d, Eq);
  // This union adds 4 and 3 once each and no 5, while the two 5s copied from d stay.
  ListUnionNoEltCrNoLCr(&grown, L({4, 3, 5, 3}), Eq);
  EXPECT_EQ(Take(grown), (Vals{5, 5, 4, 3}));

  DomList* heap = ListCreate();  // ASan reports a leaked or twice-freed element
  for (int v : {4, 5, 4, 4, 5, 6}) ListAddElt(heap, new (vzl_malloc(sizeof(int))) int(v));
  // These are pointers, not values: the first 4, the first 5 and the 6 must be the very objects
  // kept, and the other three are freed through ListElemFree.
  std::vector<int*> kept = {heap->elements[0], heap->elements[1], heap->elements[5]};
  ListRemoveFreeDuplicElem(
      heap, [](int* p, int* q) { return int(*p == *q); }, ListElemFree);
  EXPECT_EQ(std::vector<int*>(heap->elements, heap->elements + heap->count), kept);
  ListDelete(&heap, ListElemFree);
  ListDelete(&heap, ListElemFree);  // null: nothing
}

TEST(ListSetOps, CallbackArguments) {
  Lists L;
  DomList *a = L({1, 2, 3}), *b = L({3, 1}), *made;
  int c;
  // Calls are recorded as (element of b, element of a). For each element of a in order, b is
  // scanned from its start until a match: 1 matches on the second try, 2 fails on both, and 3
  // matches at once.
  EXPECT_EQ(
      Recorded([&] { made = ListContextualIntersectionWithEltCr(a, b, CtxEqRec, Plus100, &c); }),
      (Calls{{3, 1}, {1, 1}, {3, 2}, {1, 2}, {3, 3}}));
  EXPECT_EQ(lastContext, &c);
  // Only the matched 1 and 3 are copied through Plus100, in the order of a.
  ExpectMade({{"intersection with copies", made, {101, 103}, 2}});
  // After 1 matches 1, the 2 is tried only against the 3 still in the second list, so a matched
  // element is taken out of that list.
  EXPECT_EQ(Recorded([&] {
              EXPECT_EQ(ListIdenticalQuick(L({1, 2}), L({1, 3}), EqRec, 0), 0);
            }),
            (Calls{{1, 1}, {3, 2}}));
}
