// Lists: removal, creation and growth, insertion, search, copies, joins,
// printing; set operations on unsorted lists; sorts, ordered insertion, binary
// search and merges of sorted ones. Elements are integers in pointer cells.
#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "support/all.h"

using Vals = std::vector<long>;
using Calls = std::vector<std::pair<long, long>>;

// Elements are integers held in the pointer cells themselves: P packs a value and V reads it back,
// so these elements need no allocation.
inline int* P(long v) { return reinterpret_cast<int*>(static_cast<intptr_t>(v)); }
inline long V(const int* p) { return static_cast<long>(reinterpret_cast<intptr_t>(p)); }

// Releases a list through ListQuickDelete, which takes the list's address, so lists held by
// unique_ptr are freed on every exit path.
struct ListDeleter {
  void operator()(DomList* list) const { ListQuickDelete(&list); }
};
using OwnedList = std::unique_ptr<DomList, ListDeleter>;

// A new list with the given capacity (16 by default) and the values appended in order.
inline OwnedList Make(const Vals& values, int size = 16) {
  DomList* list = ListCreateWithSize(size);
  for (long v : values) ListAddElt(list, P(v));
  return OwnedList(list);
}
// The values of the first count slots; a null list reads as empty.
inline Vals Of(const DomList* list) {
  Vals out;
  for (int i = 0; list && i < list->count; ++i) out.push_back(V(list->elements[i]));
  return out;
}
// Makes lists that live as long as it does.
struct Lists {
  std::vector<OwnedList> owned;
  // Stores the new list first, so the returned pointer stays valid until the Lists object is
  // destroyed.
  DomList* operator()(const Vals& v) { return owned.push_back(Make(v)), owned.back().get(); }
};
// The values of a new list (null: none), which is then released.
inline Vals Take(DomList* list) { return Of(OwnedList(list).get()); }

// The reports since the last call, of the list unit, as "level:text".
inline std::string ListReports(PortTest::Capture& cap) { return Reports(cap, "../s/listutil"); }

// Named results against their wanted values.
struct Row {
  const char* name;
  long got, want;
};
// The braced rows are built, and their calls run, from left to right before any check. A row that
// changes a list is therefore seen by the rows after it.
inline void ExpectRows(std::initializer_list<Row> rows) {
  for (const Row& row : rows) EXPECT_EQ(row.got, row.want) << row.name;
}
// Named new lists (released here) against their values and capacities (-1: null).
struct Made {
  const char* name;
  DomList* list;
  Vals want;
  int capacity;
};
// Each list is owned before it is checked, so it is released even when a check fails; a null
// result reads as capacity -1.
inline void ExpectMade(std::initializer_list<Made> rows) {
  for (const Made& row : rows) {
    OwnedList list(row.list);
    EXPECT_EQ(Of(list.get()), row.want) << row.name;
    EXPECT_EQ(list ? list->capacity : -1, row.capacity) << row.name;
  }
}

// The recording callbacks append (first argument, second argument) to `calls`.
inline Calls calls;
// The context given to the last contextual callback, checked after a call to show that the context
// was passed on.
inline int* lastContext = nullptr;
inline int Eq(int* x, int* v) { return V(x) == V(v); }
// Records (first, second) in calls, then compares the values exactly.
inline int EqRec(int* x, int* v) { return calls.push_back({V(x), V(v)}), Eq(x, v); }
inline int CtxEqRec(int* x, int* v, int* context) { return lastContext = context, EqRec(x, v); }
// The sort key of a value: value / 1000, so that elements of equal keys differ.
inline long Key(long v) { return v / 1000; }
// Three-way comparison of keys.
inline int Cmp(int* a, int* b) { return (Key(V(a)) > Key(V(b))) - (Key(V(a)) < Key(V(b))); }
// The copy callback of results that share their elements.
inline int* Same(int* e) { return e; }
// Records the compared pair, then compares keys. (2999, 2001) gives 0 because both keys are 2, and
// (3000, 2999) gives 1.
inline int CmpRec(int* a, int* b) { return calls.push_back({V(a), V(b)}), Cmp(a, b); }
inline int CtxCmpRec(int* a, int* b, int* context) { return lastContext = context, CmpRec(a, b); }

// Values released by RecordFree across the whole Removals test.
Vals freed;
void RecordFree(int** slot) { freed.push_back(V(*slot)), *slot = nullptr; }

// Each removal refuses a position past the end or a null list with its own
// report; the shifting ones keep the order, the others move the last element
// into the gap.
TEST(ListCore, Removals) {
  // The rows run in order: the four refusals first, then the removals of position 1 and position 3
  // from each list. shift becomes {2, 3, 4}, then {2, 3}. fill takes 4 into the gap, giving {4, 2,
  // 3}, then drops the last element, giving {4, 2}. Each releasing call frees a 1.
  OwnedList shift = Make({1, 2, 3, 4}), fill = Make({1, 2, 3, 4});
  PortTest::Capture cap;
  ExpectRows({{"ListDelShift past the end", ListDelShift(shift.get(), 5), 0},
              {"ListDelShiftFree of null", ListDelShiftFree(nullptr, 1, RecordFree), 0},
              {"ListDelInsert past the end", ListDelInsert(fill.get(), 5), 0},
              {"ListDelInsertFree of null", ListDelInsertFree(nullptr, 1, RecordFree), 0},
              {"ListDelShiftFree: the first", ListDelShiftFree(shift.get(), 1, RecordFree), 1},
              {"ListDelShift: the last", ListDelShift(shift.get(), 3), 1},
              {"ListDelInsertFree: the first", ListDelInsertFree(fill.get(), 1, RecordFree), 1},
              {"ListDelInsert: the last", ListDelInsert(fill.get(), 3), 1}});
  // One report per refused call, in call order, each naming its function.
  EXPECT_EQ(ListReports(cap),
            "0:Data corruption (ListDelShift) - Bad Index\n"
            "0:Data corruption (ListDelShiftFree) - Bad Index\n"
            "0:Data corruption (ListDelInsert) - Bad Index\n"
            "0:Data corruption (ListDelInsertFree) - Bad Index\n");
  EXPECT_EQ(Of(shift.get()), (Vals{2, 3}));
  EXPECT_EQ(Of(fill.get()), (Vals{4, 2}));
  EXPECT_EQ(freed, (Vals{1, 1}));
}

TEST(ListCore, CreationAndGrowth) {
  PortTest::Capture cap;
  EXPECT_EQ(ListCreateWithSize(-1), nullptr);
  EXPECT_EQ(ListReports(cap), "0:Data corruption (ListCreateWithSize) - Negative index\n");
  // Size 0 still makes one slot; the 16 ones fill list to its capacity before the 2 is added at
  // index 16.
  OwnedList tiny(ListCreateWithSize(0)), list = Make(Vals(16, 1));
  EXPECT_EQ(tiny->capacity, 1);
  ListAddElt(list.get(), P(2));
  ListSetRealloc(list.get(), P(9), 32);  // slots 18 to 31 become null
  // Refused with ListAddElt's report, and the list is left unchanged.
  ListSetRealloc(list.get(), P(1), -1);
  EXPECT_EQ(ListReports(cap), "0:Data corruption (ListAddElt) - Negative index\n");
  ListSetRealloc(list.get(), P(5), 0);  // within the count: replaced
  Vals want(16, 1);
  // Expected 33 values: 5 replacing the first one, 2 at index 16, zeros for the null slots up to
  // index 31, and 9 at index 32.
  want.resize(33), want[0] = 5, want[16] = 2, want[32] = 9;
  EXPECT_EQ(Of(list.get()), want);
}

TEST(ListCore, InsertionSearchAndCompaction) {
  OwnedList list = Make({1, 2}), full = Make({1}, 1), compact = Make({1, 0, 2, 0, 9});
  ListDelShift(compact.get(), 5);  // 9 stays in the slot past the count
  PortTest::Capture cap;
  // With 1-based positions, 7 at 2 goes between 1 and 2, and the one-slot full list grows so that
  // 2 sits before 1. Position 7 of a three-element list is refused with one report. ListCompact
  // keeps 1 and 2 and returns how many are left.
  ExpectRows({{"at 2", ListInsertInList(list.get(), P(7), 2), 1},
              {"a full array grows", ListInsertInList(full.get(), P(2), 1), 1},
              {"past the end", ListInsertInList(list.get(), P(5), 7), 0},
              {"compact", ListCompact(compact.get()), 2}});
  EXPECT_EQ(ListReports(cap), "4:in ListInsertInList !!\n\n");
  EXPECT_EQ(Of(list.get()), (Vals{1, 7, 2}));
  EXPECT_EQ(Of(full.get()), (Vals{2, 1}));
  EXPECT_EQ(Of(compact.get()), (Vals{1, 2}));

  // Nineteen values make the list grow past 16, and the search results are 1-based positions.
  list = Make({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  int context;  // positions in the unrolled blocks of eight and after them
  ExpectRows(
      {{"first", ListMemberOfList(list.get(), P(1)), 1},
       {"second block", ListMemberOfList(list.get(), P(12)), 12},
       {"after the blocks", ListMemberOfListInt(list.get(), 19), 19},
       {"with context", ListContextualMemberOfList(list.get(), P(16), CtxEqRec, &context), 16}});
  // The context reaches the equality callback unchanged.
  EXPECT_EQ(lastContext, &context);
}

int* Double(int* e) { return P(V(e) * 2); }
int* Counted(int* e, int* count) { return ++*count, e; }
// Deletion callback that only counts the slots it is given.
void CountSlot(int**, int* count) { ++*count; }
// Print callback that counts elements and writes nothing, so only the separators appear.
void CountPrint(FILE*, int*, int* count) { ++*count; }

// count runs through the whole test: 3 copy calls, then 2 deletion calls make 5, then 3 print
// calls make 8.
TEST(ListCore, CopiesJoinsDeletionAndPrinting) {
  OwnedList src = Make({1, 2, 3}), copy(ListCopy(src.get(), Double));
  int count = 0;
  DomList* shared = ListCopyNoEltCr(src.get());
  ExpectMade({{"with context", ListContextualCopy(src.get(), Counted, &count), {1, 2, 3}, 3}});
  EXPECT_EQ(count, 3);
  ListAdd(copy.get(), src.get(), Double);
  ListAppend(copy.get(), &shared);  // LeakSanitizer checks that the source is released
  EXPECT_EQ(shared, nullptr);
  EXPECT_EQ(Of(copy.get()), (Vals{2, 4, 6, 2, 4, 6, 1, 2, 3}));

  DomList* gone = Make({4, 5}).release();  // deletion visits every slot: count goes on
  ListContextualDelete(&gone, CountSlot, &count);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(gone, nullptr);

  // Separators go out by the main-output rule.
  auto print = [&](FILE* f) { ListContextualPrint(f, src.get(), CountPrint, "/", &count); };
  // Three elements give two separators and no element text.
  EXPECT_EQ(Printed(print, 2), "//");
  EXPECT_EQ(count, 8);

  OwnedList shown = Make({1, 0x1f});
  testing::internal::CaptureStdout();
  // A header with the capacity, the count and the address, then each value in hexadecimal,
  // right-aligned in eight columns.
  ListDisplay(shown.get());
  EXPECT_THAT(testing::internal::GetCapturedStdout(),  // the array's address in hexadecimal
              testing::MatchesRegex("Taille 16, Elt 2, Adresse [0-9a-f]+\n       1      1f\n"));
}

// An element's packed value as an int, the form in which ListEltSum adds it up.
int Value(int* e) { return static_cast<int>(V(e)); }
// The element's value times the context: for b = {2, 4} and 3, the sum is 6 + 12 = 18.
int Tripled(int* e, int* c) { return Value(e) * *c; }
// Copy callback that records its context and makes a new element 100 larger.
int* Plus100(int* e, int* c) { return lastContext = c, P(V(e) + 100); }

TEST(ListSetOps, EdgeCasesAndSmallResults) {
  Lists L;
  DomList *none = L({}), *x = L({7}), *a = L({1, 2, 3}), *b = L({2, 4}), *d = L({5, 5}),
          *removal = L({1, 2, 1}), *dupl = L({1, 2, 1, 3, 2, 3}), *self = L({1, 2}),
          *minMax = L({3000, 7000, 7001, 1000, 1001});
  int c, three = 3;
  // {3, 1, 2, 1} is identical to {1, 2, 3} whatever the order and the repeats. Inclusion asks
  // whether every element of the second list is in the first. The sum INT_MAX + 1 wraps to
  // INT_MIN, and then 2 is added. ListMaxMinElt keeps the earlier of equal keys, so 7000 wins over
  // 7001. ListMemberOfDoubleList compares only positions 1, 3 and so on, so 11 at position 2 is
  // never found. A list compared quickly with itself gives 0.
  ExpectRows({{"identical: the same in another order", ListIdentical(a, L({3, 1, 2, 1}), Eq), 1},
              {"identical: one more", ListIdentical(a, L({3, 1, 2, 4}), Eq), 0},
              {"included", ListIncludeInList(a, L({3, 1, 3}), Eq), 1},
              {"not included", ListIncludeInList(a, b, Eq), 0},
              {"no duplicate in 1 2 3", ListCheckNoDuplication(a, Eq), 1},
              {"identical: one and another", ListContextualIdentical(x, L({8}), CtxEqRec, &c), 0},
              {"no duplicate in 5 5, sorted", ListSortedCheckNoDuplication(d, Eq), 0},
              {"no duplicate in 1 2 3, sorted", ListSortedCheckNoDuplication(a, Eq), 1},
              {"no duplicate in 5 5", ListContextualCheckNoDuplication(d, CtxEqRec, &c), 0},
              {"first with a later match", ListSearchDuplication(L({1, 2, 3, 2}), Eq), 2},
              {"remove the first 1", ListRemoveElt(removal, P(1), Eq), 1},
              {"sum wraps like 32 bits", ListEltSum(L({INT_MAX, 1, 2}), Value), INT_MIN + 2},
              {"sum with context", ListContextualEltSum(b, Tripled, &three), 18},
              {"max: ties give the earlier", V(ListMaxMinElt(minMax, 0, Cmp)), 7000},
              {"min: ties give the earlier", V(ListMaxMinElt(minMax, 1, Cmp)), 1000},
              {"double list: odd slots", ListMemberOfDoubleList(L({10, 11}), P(11), Eq), 0},
              {"double list: even slots", ListMemberOfDoubleList(L({10, 11, 20}), P(20), Eq), 3},
              {"quick: another order", ListIdenticalQuick(a, L({3, 1, 2}), Eq, 0), 1},
              {"quick: itself", ListIdenticalQuick(self, self, Eq, 0), 0},
              {"quick with duplicates", ListIdenticalQuick(L({1, 2, 1}), L({2, 1, 1}), Eq, 1), 1},
              {"quick with duplicates: one missing", ListIdenticalQuick(L({1, 3}), b, Eq, 1), 0}});
  // ListRemoveElt removed only the first 1 and kept the rest in order.
  EXPECT_EQ(Of(removal), (Vals{2, 1}));
  // Keeps the first of each value, in order, so {1, 2, 1, 3, 2, 3} becomes {1, 2, 3}.
  ListRemoveDuplicElem(dupl, Eq);
  EXPECT_EQ(Of(dupl), (Vals{1, 2, 3}));
  // Capacities differ by operation: 3 for the complement with an empty list, 6 for the union, and
  // 16 for the rest.
  ExpectMade(
      {{"union: empty lists", ListUnion(none, none, Eq, Same), {}, -1},
       {"complement of empty b", ListComplement(a, none, Eq), {1, 2, 3}, 3},
       {"complement, context", ListContextualComplement(a, b, CtxEqRec, &c), {1, 3}, 16},
       {"union, context", ListContextualUnionNoEltCr(a, b, CtxEqRec, &c), {1, 2, 3, 4}, 6},
       {"intersection, context", ListContextualIntersectionNoEltCr(a, b, CtxEqRec, &c), {2}, 16},
       {"inverse", ListInverseNoEltCr(a), {3, 2, 1}, 16}});
  EXPECT_EQ(lastContext, &c);
  calls.clear();  // callbacks see (an element of b, one of a)
  // For each element of a in turn, the callback runs over the second list until its first match. 1
  // is matched after 3 is tried, 2 matches nothing, and 3 matches at once. Plus100 copies the two
  // matches into a list of two slots.
  DomList* made = ListContextualIntersectionWithEltCr(a, L({3, 1}), CtxEqRec, Plus100, &c);
  EXPECT_EQ(calls, (Calls{{3, 1}, {1, 1}, {3, 2}, {1, 2}, {3, 3}}));
  ExpectMade({{"intersection with copies", made, {101, 103}, 2}});
  calls.clear();
  // After 1 matches, 3 is tested against 2 and fails, so the call returns 0 after only two
  // callback calls.
  ListIdenticalQuick(L({1, 2}), L({1, 3}), EqRec, 0);
  EXPECT_EQ(calls, (Calls{{1, 1}, {3, 2}}));
  DomList* grown = nullptr;  // a null *a becomes a copy of b, then gains what it lacks
  // From null, *a becomes a copy of {5, 5}, repeat included. The second union adds 4 and 3, but
  // neither 5 nor the second 3, because 3 is present by then.
  ListUnionNoEltCrNoLCr(&grown, d, Eq);
  ListUnionNoEltCrNoLCr(&grown, L({4, 3, 5, 3}), Eq);
  EXPECT_EQ(Take(grown), (Vals{5, 5, 4, 3}));

  DomList* heap = ListCreate();  // ASan reports a leaked or twice-freed element
  // Each element is its own vzl_malloc cell holding an int, so the comparison reads the pointed-to
  // values and the release frees real cells.
  for (int v : {4, 5, 4, 4, 5, 6}) ListAddElt(heap, new (vzl_malloc(sizeof(int))) int(v));
  // The survivors must be the very cells at indices 0, 1 and 5: the first 4, the first 5 and the
  // 6.
  std::vector<int*> kept = {heap->elements[0], heap->elements[1], heap->elements[5]};
  ListRemoveFreeDuplicElem(
      heap, [](int* p, int* q) { return int(*p == *q); }, ListElemFree);
  EXPECT_EQ(std::vector<int*>(heap->elements, heap->elements + heap->count), kept);
  // ListDelete releases each element with ListElemFree and nulls heap, so the second call gets a
  // null list.
  ListDelete(&heap, ListElemFree);
  ListDelete(&heap, ListElemFree);  // null: nothing
}

// Strict key order for the std algorithms, matching Cmp.
bool KeyLess(long a, long b) { return Key(a) < Key(b); }
// Only its address is used, as the context of the contextual calls.
int context;

// Three elements go through the tree (not stable) or the insertion (stable).
TEST(ListSort, SmallLists) {
  const struct {
    const char* name;
    bool stable;
    Vals in, want;
  } rows[] = {
      {"tree: b a c", false, {2000, 1000, 3000}, {1000, 2000, 3000}},
      {"tree: c b a", false, {3000, 2000, 1000}, {1000, 2000, 3000}},
      {"tree: b c a", false, {3000, 1000, 2000}, {1000, 2000, 3000}},
      {"tree: equal ends swapped", false, {1001, 2002, 1003}, {1003, 1001, 2002}},
      {"tree: a c b", false, {1000, 3000, 2000}, {1000, 2000, 3000}},
      {"insertion: c moved between", true, {1000, 3000, 2000}, {1000, 2000, 3000}},
      {"insertion: c moved first", true, {2000, 3000, 1000}, {1000, 2000, 3000}},
      {"insertion: equal keys keep their order", true, {2001, 1002, 2003}, {1002, 2001, 2003}}};
  // Stable rows go through the contextual sort and the others through ListSelfSort. In the row
  // {1001, 2002, 1003}, the two elements with key 1 end up swapped, 1003 before 1001.
  for (const auto& row : rows) {
    OwnedList list = Make(row.in);
    if (row.stable) ListContextualSelfSort(list.get(), 1, CtxCmpRec, &context);
    if (!row.stable) ListSelfSort(list.get(), 1, Cmp);
    EXPECT_EQ(Of(list.get()), row.want) << row.name;
  }
}

// Longer lists against std::stable_sort and std::set_union.
TEST(ListSort, AgreesWithStdAlgorithms) {
  // Twenty-two values with keys 1 to 9, most of them repeated. The distinct last digits show which
  // order equal keys end up in.
  const Vals v = {5000, 3001, 9002, 1003, 3004, 7005, 2006, 8007, 5008, 4009, 6010,
                  1011, 9012, 2013, 3014, 8015, 6016, 1017, 7018, 4019, 5020, 2021};
  for (int ascending : {0, 1}) {
    Vals want = v;
    // Descending order compares the other way round, so stable_sort still keeps equal keys in
    // input order, as the contextual sort must too.
    std::stable_sort(want.begin(), want.end(),
                     [=](long a, long b) { return ascending ? KeyLess(a, b) : KeyLess(b, a); });
    OwnedList list = Make(v), tree = Make(v);
    ListContextualSelfSort(list.get(), ascending, CtxCmpRec, &context);
    EXPECT_EQ(Of(list.get()), want);
    ListSelfSort(tree.get(), ascending, Cmp);  // not stable: only the order of keys is known
    EXPECT_EQ(ListCheckIfSortedList(tree.get(), Cmp, ascending), 1);
  }
  Vals a = v, b = {100, 1100, 2101, 2102, 4103, 6104, 6105, 9106, 9107, 10108}, u;
  std::stable_sort(a.begin(), a.end(), KeyLess);
  // For each key, set_union keeps the elements of a, then only as many from b as exceed a's count.
  // For key 2, a holds 2006, 2013 and 2021 against 2101 and 2102 in b, so only a's three stay. 100
  // and 10108 come from b alone.
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(u), KeyLess);
  OwnedList la = Make(a), lb = Make(b);
  EXPECT_EQ(Take(ListUnionOfSortedList(la.get(), lb.get(), Cmp)), u);
}

TEST(ListSort, InsertionSearchAndChecks) {
  Lists L;
  DomList *list = L({1000, 3000, 7000}), *down = L({8000, 4001, 2002}), *grown = L({}),
          *ties = L({1000, 1001, 2000}), *abc = L({1000, 2000, 3000});
  // Ascending insertion returns the new 1-based position: 5000 goes third, giving {1000, 3000,
  // 5000, 7000}, and 9000 then goes fifth.
  EXPECT_EQ(ListInsertInSortedList(list, P(5000), Cmp, 1), 3);
  EXPECT_EQ(ListInsertInSortedList(list, P(9000), Cmp, 1), 5);  // at the end
  calls.clear();
  // The recorded calls show the middle element 5000 of five tested twice, then 7000 found at
  // position 4.
  EXPECT_EQ(ListContextualMemberOfSortedList(list, P(7000), CtxCmpRec, 1, &context), 4);
  EXPECT_EQ(calls, (Calls{{5000, 7000}, {5000, 7000}, {7000, 7000}}));
  // The rows run against the lists as changed so far. The second 9000 goes in at 5, before the
  // first one, and 2005 goes in after 2000, at 3. In the descending list down, 4009 goes before
  // 4001, and 1000 goes last, at 5.
  ExpectRows(
      {{"before an equal key at the end", ListInsertInSortedList(list, P(9000), Cmp, 1), 5},
       {"after the last equal key", ListInsertInSortedList(abc, P(2005), Cmp, 1), 3},
       {"down: before the equal key", ListInsertInSortedList(down, P(4009), Cmp, 0), 2},
       {"down: last", ListContextualInsertInSortedList(down, P(1000), CtxCmpRec, 0, &context), 5},
       {"into an empty list", ListInsertInSortedList(grown, P(3000), Cmp, 1), 1},
       {"search: the first", ListMemberOfSortedList(list, P(1000), Cmp, 1), 1},
       {"search: missing", ListMemberOfSortedList(list, P(6000), Cmp, 1), 0},
       {"sorted ascending", ListCheckIfSortedList(ties, Cmp, 1), 1},
       {"not sorted", ListCheckIfSortedList(L({2000, 1000}), Cmp, 1), 0},
       {"identical", ListIdenticalSortedList(ties, L({1000, 1001, 2000}), Eq), 1},
       {"identical: one differs", ListIdenticalSortedList(ties, L({1000, 5, 2000}), Eq), 0}});
  // Key 2 is the only key the two lists share.
  EXPECT_EQ(Take(ListIntersectionOfSortedList(abc, L({500, 2000}), Cmp)), (Vals{2000}));
  EXPECT_EQ(Of(down), (Vals{8000, 4009, 4001, 2002, 1000}));
  OwnedList source = Make({3000, 1000, 2000});  // a sorted copy
  // ListSort returns a new list sorted by key, with its elements given by Same.
  EXPECT_EQ(Take(ListSort(source.get(), 1, Cmp, Same)), (Vals{1000, 2000, 3000}));
  // grown holds 3000 from the rows above, so 1000 goes in before it.
  ListAddEltInSLNoDupl(grown, P(1000), Cmp, 1);
  ListAddEltInSLNoDupl(grown, P(3001), Cmp, 1);  // an equal key is there: nothing
  EXPECT_EQ(Of(grown), (Vals{1000, 3000}));
}
