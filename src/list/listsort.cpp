// Sorted DomLists: merge sort, ordered insertion, binary search and the linear
// merges of two ascending lists. Callers may watch the comparison callback, so
// each algorithm makes exactly its documented sequence of calls, repeated
// comparisons of the same pair included.
#include <cstdint>
#include <cstring>
#include <utility>

#include "duduzu/listsort.h"
#include "frame/assert.h"
#include "frame/unit.h"
#include "list/count.h"
#include "list/listgrow.h"

namespace {

using dz::countOf;

void moveSlots(int** to, int** from, int n) {
  memmove(to, from, sizeof(int*) * static_cast<size_t>(n));
}

// True when a pair whose comparison gave r is out of the requested order.
bool outOfOrder(int r, bool ascending) { return ascending ? r > 0 : r < 0; }

// True when an element comparing r against the sought one lies on or after it
// in the search's sense: the half [lo, mid] still holds the answer.
bool searchLeft(int r, bool ascending) { return ascending ? r > 0 : r <= 0; }

// The temporary list that holds the left run of a merge: made at the first
// merge that needs one, with room for the longest left run of the sort, and
// used by every later merge. When it cannot be made (after the memory report)
// that merge goes without it and the next one tries again.
struct MergeRoom {
  DomList* list = nullptr;
  int room = 0;  // the longest left run: half the elements, rounded up

  int** get() {
    if (!list) list = ListCreateWithSize(room);
    return list ? list->elements : nullptr;
  }
};

// Merges the sorted runs [i, mid] and [mid + 1, hi]; after(x, y) tells that x
// must follow y, and equal elements keep the left one first.
template <class After>
void mergeRuns(int** e, int i, int mid, int hi, After after, MergeRoom& room) {
  int n = mid + 1 - i;
  int** left = room.get();
  if (!left) {
    // No memory for the copy of the left run: rotate each element taken from
    // the right run into place. Same comparisons, quadratic moves.
    for (int p = i, q = mid + 1; p < q && q <= hi; ++p) {
      if (!after(e[p], e[q])) continue;
      int* x = e[q];
      moveSlots(e + p + 1, e + p, q - p);
      e[p] = x;
      ++q;
    }
    return;
  }
  moveSlots(left, e + i, n);
  int **l = left, **lEnd = l + n, **r = e + mid + 1, **rEnd = e + hi + 1;
  // The next output slot lies just below r, by as many slots as the left run
  // has elements left: out = r - (lEnd - l), so it needs no register of its own.
  while (l < lEnd && r < rEnd) {
    // Branch-free choice by a mask, as the outcome is unpredictable on
    // unordered input; the two elements are read again after the call, so
    // that the cursors alone stay in registers across it.
    uintptr_t takeRight = after(*l, *r), mask = 0 - takeRight;
    r[l - lEnd] = reinterpret_cast<int*>((reinterpret_cast<uintptr_t>(*l) & ~mask) |
                                         (reinterpret_cast<uintptr_t>(*r) & mask));
    r += takeRight;
    l += takeRight ^ 1;
  }
  // The rest of the left run fills the gap; the rest of the right run is in place.
  moveSlots(r - (lEnd - l), l, static_cast<int>(lEnd - l));
}

// Sorts slots [lo, hi] (at least two); after(x, y) tells that x must follow
// y, and sortThree(slots, after) handles ranges of exactly three.
template <class After, class SortThree>
void sortRange(int** e, int lo, int hi, After after, SortThree& sortThree, MergeRoom& room) {
  if (hi == lo + 1) {
    if (after(e[lo], e[hi])) std::swap(e[lo], e[hi]);
    return;
  }
  if (hi == lo + 2) {
    sortThree(e + lo, after);
    return;
  }
  int mid = lo + (hi - lo) / 2;
  sortRange(e, lo, mid, after, sortThree, room);
  sortRange(e, mid + 1, hi, after, sortThree, room);
  int i = lo;  // the prefix of the left run already in place stays untouched
  while (i <= mid && !after(e[i], e[mid + 1])) ++i;
  if (i <= mid) mergeRuns(e, i, mid, hi, after, room);
}

// Sorts with compare(x, y), the raw three-way callback, in the order asked
// (each order its own instance, so the test of the result is a constant).
template <class Compare, class SortThree>
void sortList(DomList* list, int ascending, Compare compare, SortThree sortThree) {
  if (countOf(list) < 2) return;
  MergeRoom room;
  room.room = list->count - list->count / 2;
  int hi = list->count - 1;
  if (ascending)
    sortRange(
        list->elements, 0, hi, [compare](int* x, int* y) { return compare(x, y) > 0; }, sortThree,
        room);
  else
    sortRange(
        list->elements, 0, hi, [compare](int* x, int* y) { return compare(x, y) < 0; }, sortThree,
        room);
  ListQuickDelete(&room.list);
}

// Decision tree of ListSelfSort for three elements (not stable): the
// ascending order, reversed for descending.
void sortThreeByTree(int** s, bool ascending, ListCompareFn compare) {
  int *a = s[0], *b = s[1], *c = s[2];
  int* order[3];
  auto set = [&](int* x, int* y, int* z) { order[0] = x, order[1] = y, order[2] = z; };
  if (compare(a, b) > 0) {
    if (compare(a, c) <= 0)
      set(b, a, c);
    else if (compare(b, c) >= 0)
      set(c, b, a);
    else
      set(b, c, a);
  } else if (compare(a, c) >= 0) {
    set(c, a, b);
  } else if (compare(b, c) >= 0) {
    set(a, c, b);
  } else {
    set(a, b, c);
  }
  for (int k = 0; k < 3; ++k) s[k] = order[ascending ? k : 2 - k];
}

// Stable insertion of ListContextualSelfSort for three elements.
template <class After>
void sortThreeByInsertion(int** s, After& after) {
  if (after(s[0], s[1])) std::swap(s[0], s[1]);
  if (!after(s[1], s[2])) return;
  if (after(s[0], s[2])) {
    int* third = s[2];
    s[2] = s[1];
    s[1] = s[0];
    s[0] = third;
  } else {
    std::swap(s[1], s[2]);
  }
}

template <class Compare>
int searchWith(DomList* list, int* e, bool ascending, Compare compare) {
  if (countOf(list) == 0) return 0;
  int lo = 0, hi = list->count - 1;
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    if (compare(list->elements[mid], e) == 0) return mid + 1;
    if (searchLeft(compare(list->elements[mid], e), ascending))
      hi = mid;
    else
      lo = mid + 1;
  }
  return compare(list->elements[lo], e) == 0 ? lo + 1 : 0;
}

template <class Compare>
int insertWith(DomList* list, int* e, bool ascending, Compare compare) {
  DZ_ASSERT(list);
  int at = 0;
  if (list->count > 0) {
    int lo = 0, hi = list->count - 1;
    while (lo < hi) {
      int mid = lo + (hi - lo) / 2;
      if (searchLeft(compare(list->elements[mid], e), ascending))
        hi = mid;
      else
        lo = mid + 1;
    }
    int r = compare(list->elements[lo], e);
    at = (ascending ? r < 0 : r > 0) ? lo + 1 : lo;
  }
  ListAddElt(list, e);
  moveSlots(list->elements + at + 1, list->elements + at, list->count - 1 - at);
  list->elements[at] = e;
  return at + 1;
}

// A new list (capacity 16) of every element of src; null for a null or empty src.
DomList* allOf(DomList* src) {
  if (countOf(src) == 0) return nullptr;
  DomList* result = ListCreateWithSize(16);
  if (!result) return nullptr;
  dz::makeRoomInNew(result, src->count);
  ListAddNoEltCr(result, src);
  return result;
}

// Appends to a list being made through a cursor held in registers across the
// callback calls; the list's count is brought up to date on growth and by
// done(). Growth doubles as ListAddElt does, so capacities come out the same;
// when it fails the list is released before the growth exit.
class Appender {
 public:
  explicit Appender(DomList* list) : list_(list) { sync(); }
  void add(int* e) {
    if (__builtin_expect(at_ == end_, 0)) {
      done();
      dz::makeRoomInNew(list_, 1);
      sync();
    }
    *at_++ = e;
  }
  void done() { list_->count = static_cast<int>(at_ - list_->elements); }

 private:
  void sync() {
    at_ = list_->elements + list_->count;
    end_ = list_->elements + list_->capacity;
  }
  DomList* list_;
  int** at_;
  int** end_;
};

// Walks two ascending lists: an element of b smaller than that of a is
// skipped; otherwise a second comparison tells an element of a alone
// (onlyA(x)) from an equal pair (both(x), x from a). Stops when either list
// ends and returns the index reached in a.
template <class OnlyA, class Both>
int walkSorted(DomList* a, DomList* b, ListCompareFn compare, OnlyA onlyA, Both both) {
  int **x = a->elements, **xEnd = x + a->count, **y = b->elements, **yEnd = y + b->count;
  while (x < xEnd && y < yEnd) {
    if (compare(*x, *y) > 0) {
      ++y;
    } else if (compare(*x, *y) < 0) {
      onlyA(*x++);
    } else {
      both(*x++);
      ++y;
    }
  }
  return static_cast<int>(x - a->elements);
}

// Appends the elements of src from index `from` on to `made`, a list being
// made (released before the growth exit when it cannot grow).
void appendFrom(DomList* made, DomList* src, int from) {
  int n = src->count - from;
  dz::makeRoomInNew(made, n);
  moveSlots(made->elements + made->count, src->elements + from, n);
  made->count += n;
}

}  // namespace

void ListSelfSort(DomList* list, int ascending, ListCompareFn compare) {
  sortList(list, ascending, compare,
           [=](int** s, auto&) { sortThreeByTree(s, ascending != 0, compare); });
}

void ListContextualSelfSort(DomList* list, int ascending, ListContextualCompareFn compare,
                            int* context) {
  sortList(
      list, ascending, [=](int* x, int* y) { return compare(x, y, context); },
      [](int** s, auto& after) { sortThreeByInsertion(s, after); });
}

DomList* ListSort(DomList* list, int ascending, ListCompareFn compare, ListCopyFn copy) {
  DomList* sorted = ListCopy(list, copy);
  ListSelfSort(sorted, ascending, compare);
  return sorted;
}

int ListInsertInSortedList(DomList* list, int* e, ListCompareFn compare, int ascending) {
  return insertWith(list, e, ascending != 0, compare);
}

int ListContextualInsertInSortedList(DomList* list, int* e, ListContextualCompareFn compare,
                                     int ascending, int* context) {
  return insertWith(list, e, ascending != 0,
                    [=](int* x, int* y) { return compare(x, y, context); });
}

void ListAddEltInSLNoDupl(DomList* list, int* e, ListCompareFn compare, int ascending) {
  DZ_ASSERT(list);
  if (!ListMemberOfSortedList(list, e, compare, ascending))
    ListInsertInSortedList(list, e, compare, ascending);
}

int ListMemberOfSortedList(DomList* list, int* e, ListCompareFn compare, int ascending) {
  return searchWith(list, e, ascending != 0, compare);
}

int ListContextualMemberOfSortedList(DomList* list, int* e, ListContextualCompareFn compare,
                                     int ascending, int* context) {
  return searchWith(list, e, ascending != 0,
                    [=](int* x, int* y) { return compare(x, y, context); });
}

int ListCheckIfSortedList(DomList* list, ListCompareFn compare, int ascending) {
  for (int i = 0; i + 1 < countOf(list); ++i) {
    if (outOfOrder(compare(list->elements[i], list->elements[i + 1]), ascending != 0)) return 0;
  }
  return 1;
}

int ListIdenticalSortedList(DomList* a, DomList* b, ListEqualFn equal) {
  if (countOf(a) != countOf(b)) return 0;
  for (int i = 0; i < countOf(a); ++i)
    if (!equal(a->elements[i], b->elements[i])) return 0;
  return 1;
}

DomList* ListIntersectionOfSortedList(DomList* a, DomList* b, ListCompareFn compare) {
  if (!a || !b) return nullptr;
  DomList* result = ListCreateWithSize(16);
  if (!result) return nullptr;
  Appender out(result);
  walkSorted(
      a, b, compare, [](int*) {}, [&](int* x) { out.add(x); });
  out.done();
  return result;
}

DomList* ListComplementOfSortedList(DomList* a, DomList* b, ListCompareFn compare) {
  if (!b) return allOf(a);
  if (!a) return nullptr;
  DomList* result = ListCreateWithSize(16);
  if (!result) return nullptr;
  Appender out(result);
  int i = walkSorted(
      a, b, compare, [&](int* x) { out.add(x); }, [](int*) {});
  out.done();
  appendFrom(result, a, i);
  return result;
}

DomList* ListUnionOfSortedList(DomList* a, DomList* b, ListCompareFn compare) {
  if (!a || !b) return allOf(a ? a : b);
  DomList* result = ListCreateWithSize(16);
  if (!result) return nullptr;
  Appender out(result);
  int **x = a->elements, **xEnd = x + a->count, **y = b->elements, **yEnd = y + b->count;
  while (x < xEnd && y < yEnd) {
    if (compare(*x, *y) < 0) {
      out.add(*x++);
    } else if (compare(*x, *y) > 0) {
      out.add(*y++);
    } else {
      out.add(*x++);
      ++y;
    }
  }
  out.done();
  appendFrom(result, a, static_cast<int>(x - a->elements));
  appendFrom(result, b, static_cast<int>(y - b->elements));
  return result;
}
