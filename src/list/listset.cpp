// Set operations on unsorted DomLists: identity, inclusion, duplicates, set
// algebra, sums and extremes. Every test is a linear membership scan.
//
// The shared helpers take a `member(list, v)` callable (position of the first
// element x of list with a match (x, v), or 0), so that each plain and
// Contextual pair of operations shares one body.
//
// Removals made during a scan (ListIdenticalQuick, the duplicate removals)
// make the callback calls of removing one element at a time and shifting the
// tail down, but at most two element moves per call: the removed elements are
// set aside as the scan passes them. While a callback runs, no element is
// twice in a list and no released element in one, so that a callback that
// ends the command by a long jump leaves lists that can still be used and
// released.
#include <cstring>

#include "duduzu/listset.h"
#include "frame/assert.h"
#include "frame/unit.h"
#include "list/count.h"
#include "list/listgrow.h"

namespace {

using dz::countOf;

auto memberBy(ListEqualFn equal) {
  return [=](DomList* list, int* v) { return ListMemberOfList(list, v, equal); };
}

auto memberBy(ListContextualEqualFn equal, int* context) {
  return [=](DomList* list, int* v) { return ListContextualMemberOfList(list, v, equal, context); };
}

int* sameElt(int* e) { return e; }

// Releases an empty list; null stays null.
DomList* nullIfEmpty(DomList* list) {
  if (list && list->count == 0) ListQuickDelete(&list);
  return list;
}

// Appends to `into`, a list being made, copy(x) for each element x of `src`
// that passes `keep`; room is made before each copy. A null `into` (creation
// failed) or `src` adds nothing.
template <class Keep, class Copy>
DomList* appendIf(DomList* into, DomList* src, Keep keep, Copy copy) {
  if (!into || !src) return into;
  for (int i = 0; i < src->count; ++i) {
    if (!keep(src->elements[i])) continue;
    dz::makeRoomInNew(into, 1);
    into->elements[into->count++] = copy(src->elements[i]);
  }
  return into;
}

template <class Member>
int identicalWith(DomList* a, DomList* b, Member member) {
  int na = countOf(a), nb = countOf(b);
  if (na == 0 || nb == 0) return na == nb;
  for (int i = 0; i < na; ++i)
    if (!member(b, a->elements[i])) return 0;
  for (int i = 0; i < nb; ++i)
    if (!member(a, b->elements[i])) return 0;
  return 1;
}

// Position of the first element with a later match, pairs tried as (earlier, later).
template <class Equal>
int firstDuplicate(DomList* list, Equal equal) {
  for (int i = 0; i < countOf(list); ++i)
    for (int j = i + 1; j < list->count; ++j)
      if (equal(list->elements[i], list->elements[j])) return i + 1;
  return 0;
}

// Removes from slots [from, count) each element x with drop(x), in one scan
// that keeps the order of the others. A removed element is swapped behind
// the kept ones, not overwritten, so that every call of drop finds all the
// elements in the list (in another order); the count drops at the end.
template <class Drop>
void removeIf(DomList* list, int from, Drop drop) {
  int** e = list->elements;
  int n = list->count, kept = from;
  for (int r = from; r < n; ++r) {
    int* x = e[r];
    if (drop(x)) continue;
    e[r] = e[kept];
    e[kept++] = x;
  }
  if (kept < n) list->count = kept;  // `from` may lie past the end
}

// removeIf for elements that are released as they are removed. A released
// element must leave the list at once, so the count ends at the element being
// tested, placed where one-by-one removals would have it: each call of
// `equal` and `freeElt` sees the list up to that element as they would, and
// `freeElt` gets the same slot. The elements after it come back into the
// count as the scan reaches them.
void removeAndRelease(DomList* list, int from, int* earlier, ListEqualFn equal,
                      ListFreeFn freeElt) {
  int** e = list->elements;
  int n = list->count;
  list->count = from;
  for (int r = from; r < n; ++r) {
    int at = list->count;
    e[at] = e[r];
    list->count = at + 1;
    if (!equal(earlier, e[at])) continue;
    freeElt(&e[at]);
    list->count = at;
  }
}

// ListIdenticalQuick without duplicates: each element x of a removes the
// first match (y, x) from b. The removed elements gather at the front of b
// until the end, so a removal moves only the elements that the scan passed;
// b keeps its count meanwhile. A list compared with itself is walked while it
// shrinks, so there each removal is made at once.
int removeFirstMatches(DomList* a, DomList* b, ListEqualFn equal) {
  int removed = 0, found = 1;
  for (int i = 0; i < a->count; ++i) {
    int* x = a->elements[i];
    int** e = b->elements;
    int j = removed;
    while (j < b->count && !equal(e[j], x)) ++j;
    found = j < b->count;
    if (!found) break;
    if (a == b) {
      ListDelShift(b, j + 1);
      continue;
    }
    int* y = e[j];
    memmove(e + removed + 1, e + removed, sizeof(int*) * static_cast<size_t>(j - removed));
    e[removed++] = y;
  }
  b->count -= removed;
  memmove(b->elements, b->elements + removed, sizeof(int*) * static_cast<size_t>(b->count));
  return found && b->count == 0;
}

template <class Member, class Copy>
DomList* intersectionWith(DomList* a, DomList* b, int capacity, Member member, Copy copy) {
  if (!a || !b) return nullptr;
  auto inB = [&](int* x) { return member(b, x) != 0; };
  return nullIfEmpty(appendIf(ListCreateWithSize(capacity), a, inB, copy));
}

// All of a (copied by copyList), then each element of b without a match in a.
template <class CopyList, class Member, class Copy>
DomList* unionWith(DomList* a, DomList* b, CopyList copyList, Member member, Copy copy) {
  DomList* result = copyList(a ? a : b);
  if (a && b)
    appendIf(
        result, b, [&](int* y) { return member(a, y) == 0; }, copy);
  return nullIfEmpty(result);
}

template <class Member>
DomList* complementWith(DomList* a, DomList* b, Member member) {
  auto notInB = [&](int* x) { return member(b, x) == 0; };
  return appendIf(ListCreateWithSize(16), a, notInB, sameElt);
}

template <class Value>
int sumWith(DomList* list, Value value) {
  unsigned sum = 0;  // wraps like 32-bit signed arithmetic, without overflow
  for (int i = 0; i < countOf(list); ++i) sum += static_cast<unsigned>(value(list->elements[i]));
  return static_cast<int>(sum);
}

}  // namespace

int ListIdentical(DomList* a, DomList* b, ListEqualFn equal) {
  return identicalWith(a, b, memberBy(equal));
}

int ListContextualIdentical(DomList* a, DomList* b, ListContextualEqualFn equal, int* context) {
  return identicalWith(a, b, memberBy(equal, context));
}

int ListIdenticalQuick(DomList* a, DomList* b, ListEqualFn equal, int allowDuplicates) {
  if (countOf(a) == 0 || countOf(b) == 0) return countOf(a) == countOf(b);
  if (!allowDuplicates) return removeFirstMatches(a, b, equal);
  for (int i = 0; i < a->count; ++i) {
    int* x = a->elements[i];
    auto matchesX = [=](int* y) { return equal(y, x) != 0; };
    int before = b->count;
    removeIf(b, 0, matchesX);
    if (b->count == before) return 0;
    removeIf(a, i + 1, matchesX);
  }
  return b->count == 0;
}

int ListIncludeInList(DomList* a, DomList* b, ListEqualFn equal) {
  for (int i = 0; i < countOf(b); ++i)
    if (!ListMemberOfList(a, b->elements[i], equal)) return 0;
  return 1;
}

int ListCheckNoDuplication(DomList* list, ListEqualFn equal) {
  return firstDuplicate(list, equal) == 0;
}

int ListContextualCheckNoDuplication(DomList* list, ListContextualEqualFn equal, int* context) {
  return firstDuplicate(list, [=](int* x, int* y) { return equal(x, y, context); }) == 0;
}

int ListSortedCheckNoDuplication(DomList* list, ListEqualFn equal) {
  for (int i = 0; i + 1 < countOf(list); ++i)
    if (equal(list->elements[i + 1], list->elements[i])) return 0;
  return 1;
}

int ListSearchDuplication(DomList* list, ListEqualFn equal) { return firstDuplicate(list, equal); }

void ListRemoveDuplicElem(DomList* list, ListEqualFn equal) {
  for (int i = 0; i < countOf(list); ++i) {
    int* earlier = list->elements[i];
    removeIf(list, i + 1, [=](int* later) { return equal(earlier, later) != 0; });
  }
}

void ListRemoveFreeDuplicElem(DomList* list, ListEqualFn equal, ListFreeFn freeElt) {
  for (int i = 0; i < countOf(list); ++i)
    removeAndRelease(list, i + 1, list->elements[i], equal, freeElt);
}

void ListAddEltNoDupl(DomList* list, int* e, ListEqualFn equal) {
  DZ_ASSERT(list);
  if (!ListMemberOfList(list, e, equal)) ListAddElt(list, e);
}

int ListRemoveElt(DomList* list, int* e, ListEqualFn equal) {
  int pos = ListMemberOfList(list, e, equal);
  ListDelShift(list, pos);  // a position of 0 changes nothing
  return pos;
}

DomList* ListIntersectionNoEltCr(DomList* a, DomList* b, ListEqualFn equal) {
  return intersectionWith(a, b, 16, memberBy(equal), sameElt);
}

DomList* ListContextualIntersectionNoEltCr(DomList* a, DomList* b, ListContextualEqualFn equal,
                                           int* context) {
  return intersectionWith(a, b, 16, memberBy(equal, context), sameElt);
}

DomList* ListContextualIntersectionWithEltCr(DomList* a, DomList* b, ListContextualEqualFn equal,
                                             ListContextualCopyFn copy, int* context) {
  return intersectionWith(a, b, 2, memberBy(equal, context),
                          [=](int* x) { return copy(x, context); });
}

DomList* ListUnionNoEltCr(DomList* a, DomList* b, ListEqualFn equal) {
  return unionWith(a, b, ListCopyNoEltCr, memberBy(equal), sameElt);
}

DomList* ListContextualUnionNoEltCr(DomList* a, DomList* b, ListContextualEqualFn equal,
                                    int* context) {
  return unionWith(a, b, ListCopyNoEltCr, memberBy(equal, context), sameElt);
}

DomList* ListUnion(DomList* a, DomList* b, ListEqualFn equal, ListCopyFn copy) {
  return unionWith(
      a, b, [=](DomList* l) { return ListCopy(l, copy); }, memberBy(equal), copy);
}

void ListUnionNoEltCrNoLCr(DomList** a, DomList* b, ListEqualFn equal) {
  if (!*a) {
    *a = ListCopyNoEltCr(b);
    return;
  }
  int n = countOf(b);  // b may be *a itself
  for (int i = 0; i < n; ++i) ListAddEltNoDupl(*a, b->elements[i], equal);
}

DomList* ListComplement(DomList* a, DomList* b, ListEqualFn equal) {
  if (countOf(b) == 0) return ListCopyNoEltCr(a);
  return complementWith(a, b, memberBy(equal));
}

DomList* ListContextualComplement(DomList* a, DomList* b, ListContextualEqualFn equal,
                                  int* context) {
  return complementWith(a, b, memberBy(equal, context));
}

DomList* ListInverseNoEltCr(DomList* list) {
  if (countOf(list) == 0) return nullptr;
  DomList* result = ListCreateWithSize(16);
  if (!result) return nullptr;
  dz::makeRoomInNew(result, list->count);
  for (int i = list->count - 1; i >= 0; --i) result->elements[result->count++] = list->elements[i];
  return result;
}

int ListEltSum(DomList* list, ListEltValueFn value) { return sumWith(list, value); }

int ListContextualEltSum(DomList* list, ListContextualEltValueFn value, int* context) {
  return sumWith(list, [=](int* e) { return value(e, context); });
}

int* ListMaxMinElt(DomList* list, int mode, ListCompareFn compare) {
  if (countOf(list) == 0) return nullptr;
  int* best = list->elements[0];
  if (mode != 0 && mode != 1) return best;
  for (int i = 1; i < list->count; ++i) {
    int r = compare(list->elements[i], best);
    if (mode == 0 ? r > 0 : r < 0) best = list->elements[i];
  }
  return best;
}

int ListMemberOfDoubleList(DomList* list, int* key, ListEqualFn equal) {
  for (int i = 0; i < countOf(list); i += 2)
    if (equal(list->elements[i], key)) return i + 1;
  return 0;
}
