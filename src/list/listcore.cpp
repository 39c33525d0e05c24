// DomList core: creation, growth, removal, search by position, copy, print.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "duduzu/list.h"
#include "duduzu/pool.h"
#include "frame/assert.h"
#include "frame/unit.h"
#include "list/keptlist.h"
#include "list/listgrow.h"

namespace {

// The unit name that DZ_REPORT and DZ_OUT attach to every report and status line from this file.
constexpr const char* kUnit = "../s/listutil";

// The most slots an element array may have: its capacity is an int, and its
// size in bytes must fit the allocator's size_t argument.
constexpr long long kMaxSlots =
    std::min<long long>(INT_MAX, static_cast<long long>(SIZE_MAX / sizeof(int*)));

// Created on the first ListCreateWithSize call and ended by ListKill; ListQuickDelete returns
// records here, so every list record must have come from this pool.
DomPool* recordPool = nullptr;      // every DomList record, 8192 per block
// Head of a chain linked through next_; each KeptList constructor pushes itself on the front, so
// releaseAll visits them newest first.
dz::KeptList* keptLists = nullptr;  // every kept list, registered at load

// Frees every slot with freeSlot, then the array and the record, and leaves *list null; a null
// list is taken as already empty.
template <class Free>
void deleteWith(DomList** list, Free freeSlot) {
  DZ_ASSERT(list);
  if (!*list) return;
  for (int i = 0; i < (*list)->count; ++i) freeSlot(&(*list)->elements[i]);
  ListQuickDelete(list);
}

// Position of the first element that matches, or 0. The scan is unrolled by
// eight: with a callback as the test, the loop's own steps are a fair part of
// the work.
template <class Match>
int findWith(DomList* list, Match match) {
  // Positions are 1-based, so 0 can mean "absent". For 11 elements, the unrolled loop tests slots
  // 0-7 and the tail loop tests 8-10.
  if (!list) return 0;
  int **first = list->elements, **at = first, **end = first + list->count;
  auto found = [&](int** p) { return static_cast<int>(p - first) + 1; };
  for (; end - at >= 8; at += 8)
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k)
      if (match(at[k])) return found(at + k);
  for (; at < end; ++at)
    if (match(*at)) return found(at);
  return 0;
}

// Returns a new list of src's length whose slots are filled by the callback; null for a null src
// or when creation fails, which ListCreateWithSize has already reported.
template <class Copy>
DomList* copyWith(DomList* src, Copy copy) {
  if (!src) return nullptr;
  DomList* list = ListCreateWithSize(src->count);
  if (!list) return nullptr;
  for (int i = 0; i < src->count; ++i) list->elements[i] = copy(src->elements[i]);
  list->count = src->count;
  return list;
}

// Writes the separator between elements, never after the last. The separator goes through DZ_OUT,
// so it becomes a status report when stream is MainEVarOutFile, while elements go to whatever the
// callback writes.
template <class Print>
void printWith(FILE* stream, DomList* list, const char* separator, Print print) {
  if (!list || list->count == 0) return;
  print(list->elements[0]);
  for (int i = 1; i < list->count; ++i) {
    DZ_OUT(stream, "%s", separator);
    print(list->elements[i]);
  }
}

// Keeps the order: removing position 2 of 5 moves slots 2-4 down to 1-3, and the count becomes 4.
void shiftDown(DomList* list, int pos) {
  memmove(&list->elements[pos - 1], &list->elements[pos],
          sizeof(int*) * static_cast<size_t>(list->count - pos));
  --list->count;
}

// Does not keep the order: removing position 2 of 5 puts the last element in slot 1, and the count
// becomes 4. When pos is the last position, the slot is assigned to itself.
void fillFromLast(DomList* list, int pos) {
  list->elements[pos - 1] = list->elements[--list->count];
}

// The four removals: a position below 1 does nothing, one past the end gives
// the operation's Bad Index report (badIndex); otherwise the slot is freed
// (when asked) and removed.
int removeAt(DomList* list, int pos, void (*badIndex)(), ListFreeFn freeElt,
             void (*remove)(DomList*, int)) {
  // A position below 1 removes nothing and still counts as success (1). A null list, or a position
  // past count, reports and returns 0.
  if (pos < 1) return 1;
  if (!list || pos > list->count) {
    badIndex();
    return 0;
  }
  if (freeElt) freeElt(&list->elements[pos - 1]);
  remove(list, pos);
  return 1;
}

}  // namespace

// Doubles from the current capacity (at least 1) until slots fit: capacity 16 and 40 slots give
// 32, then 64. A size above kMaxSlots is treated like a failed realloc.
void dz::growTo(DomList* list, long long slots, Release release, void* context) {
  long long capacity = list->capacity > 0 ? list->capacity : 1;
  while (capacity < slots) capacity *= 2;
  void* grown = capacity <= kMaxSlots
                    ? vzl_realloc(list->elements, sizeof(int*) * static_cast<size_t>(capacity))
                    : nullptr;
  // listMemoryFull ends in ExitToSession's long jump, so the two assignments below run only after
  // a successful realloc.
  if (!grown) listMemoryFull(release, context);
  list->elements = static_cast<int**>(grown);
  list->capacity = static_cast<int>(capacity);
}

void dz::listMemoryFull(Release release, void* context) {
  // The caller's release runs before the jump, which skips every frame between here and the
  // session loop.
  if (release) release(context);
  DZ_REPORT(Fatal, "Data corruption (ListAddElt) - Memory Full\n");
  ExitToSession(3);
}

DomList* ListCreateWithSize(int size) {
  if (size < 0) {
    DZ_REPORT(Fatal, "Data corruption (ListCreateWithSize) - Negative index\n");
    return nullptr;
  }
  if (!recordPool) recordPool = PoolInit(8192, 1, sizeof(DomList));
  auto* list = recordPool ? reinterpret_cast<DomList*>(PoolGetNewElt(recordPool)) : nullptr;
  if (!list) {
    DZ_REPORT(Fatal, "Data corruption (ListCreateWithSize) - Memory Full\n");
    return nullptr;
  }
  // A size of 0 still gets one slot, so elements is never a zero-byte allocation.
  list->capacity = size > 0 ? size : 1;
  list->count = 0;
  // Zero-filled array; malloc + memset is markedly faster than calloc for the
  // small arrays most lists start with.
  list->elements =
      list->capacity <= kMaxSlots
          ? static_cast<int**>(vzl_malloc(sizeof(int*) * static_cast<size_t>(list->capacity)))
          : nullptr;
  if (list->elements) memset(list->elements, 0, sizeof(int*) * static_cast<size_t>(list->capacity));
  if (!list->elements) {
    DZ_REPORT(Fatal, "Data corruption (ListCreateWithSize) - Memory Full\n");
    // The record goes back to the pool, so a failed creation keeps nothing.
    PoolReleaseElt(recordPool, reinterpret_cast<char*>(list));
    return nullptr;
  }
  return list;
}

// Starts with room for 16 elements.
DomList* ListCreate() { return ListCreateWithSize(16); }

// Frees the array and the record but not what the slots point to; ownership of the elements stays
// with the caller.
void ListQuickDelete(DomList** list) {
  DZ_ASSERT(list);
  if (!*list) return;
  vzl_free((*list)->elements);
  PoolReleaseElt(recordPool, reinterpret_cast<char*>(*list));
  *list = nullptr;
}

void ListDelete(DomList** list, ListFreeFn freeElt) {
  DZ_ASSERT(freeElt);
  deleteWith(list, freeElt);
}

void ListContextualDelete(DomList** list, ListContextualFreeFn freeElt, int* context) {
  DZ_ASSERT(freeElt);
  deleteWith(list, [=](int** slot) { freeElt(slot, context); });
}

// Nulls the slot so a later free or search does not see the freed pointer.
void ListElemFree(int** slot) {
  vzl_free(*slot);
  *slot = nullptr;
}

// Registers the kept list so ListKill can release it.
dz::KeptList::KeptList(ListFreeFn freeElt) : freeElt_(freeElt), next_(keptLists) {
  keptLists = this;
}

void dz::KeptList::releaseAll() {
  for (dz::KeptList* kept = keptLists; kept; kept = kept->next_) {
    // Each branch leaves list_ null, so a second releaseAll finds nothing to free.
    if (kept->freeElt_)
      ListDelete(&kept->list_, kept->freeElt_);
    else
      ListQuickDelete(&kept->list_);
  }
}

void ListKill() {
  // Kept lists go first: releasing them returns their records to recordPool, which must still
  // exist.
  dz::KeptList::releaseAll();
  PoolKill(&recordPool);
}

void ListAddElt(DomList* list, int* e) {
  DZ_ASSERT(list);
  dz::makeRoom(list, 1);
  list->elements[list->count++] = e;
}

void ListSetRealloc(DomList* list, int* e, int index) {
  DZ_ASSERT(list);
  if (index < 0) {
    DZ_REPORT(Fatal, "Data corruption (ListAddElt) - Negative index\n");
    return;
  }
  // Grows the array so that index fits inside it.
  dz::makeRoom(list, index + 1LL - list->count);
  // With count 2 and index 5, slots 2-4 are zeroed and the count becomes 6. An index below the
  // count only replaces that slot.
  if (index >= list->count) {
    // Slots skipped over hold null, never stale memory.
    memset(&list->elements[list->count], 0,
           sizeof(int*) * static_cast<size_t>(index - list->count));
    list->count = index + 1;
  }
  list->elements[index] = e;
}

int ListInsertInList(DomList* list, int* e, int pos) {
  // Valid positions run from 1 to count+1; count+1 appends, with a memmove of zero slots.
  if (!list || pos < 1 || pos - 1 > list->count) {
    DZ_REPORT(Error, "%s\n", "in ListInsertInList !!\n");
    return 0;
  }
  dz::makeRoom(list, 1);
  // Inserting at position 2 of 3 moves slots 1-2 up to 2-3, then stores e in slot 1.
  memmove(&list->elements[pos], &list->elements[pos - 1],
          sizeof(int*) * static_cast<size_t>(list->count - pos + 1));
  list->elements[pos - 1] = e;
  ++list->count;
  return 1;
}

int ListDelShift(DomList* list, int pos) {
  return removeAt(
      list, pos, [] { DZ_REPORT(Fatal, "Data corruption (ListDelShift) - Bad Index\n"); }, nullptr,
      shiftDown);
}

int ListDelShiftFree(DomList* list, int pos, ListFreeFn freeElt) {
  return removeAt(
      list, pos, [] { DZ_REPORT(Fatal, "Data corruption (ListDelShiftFree) - Bad Index\n"); },
      freeElt, shiftDown);
}

int ListDelInsert(DomList* list, int pos) {
  return removeAt(
      list, pos, [] { DZ_REPORT(Fatal, "Data corruption (ListDelInsert) - Bad Index\n"); }, nullptr,
      fillFromLast);
}

int ListDelInsertFree(DomList* list, int pos, ListFreeFn freeElt) {
  return removeAt(
      list, pos, [] { DZ_REPORT(Fatal, "Data corruption (ListDelInsertFree) - Bad Index\n"); },
      freeElt, fillFromLast);
}

int ListMemberOfList(DomList* list, int* v, ListEqualFn equal) {
  return findWith(list, [=](int* x) { return equal(x, v) != 0; });
}

int ListMemberOfList(DomList* list, int* v) {
  return findWith(list, [=](int* x) { return x == v; });
}

// Compares each slot's pointer value, cast to int, with v, for lists that store integers in their
// slots.
int ListMemberOfListInt(DomList* list, int v) {
  return findWith(list,
                  [=](int* x) { return static_cast<int>(reinterpret_cast<intptr_t>(x)) == v; });
}

int ListContextualMemberOfList(DomList* list, int* v, ListContextualEqualFn equal, int* context) {
  return findWith(list, [=](int* x) { return equal(x, v, context) != 0; });
}

// Drops null slots, keeps the order of the others, and returns the new count; the capacity is
// unchanged.
int ListCompact(DomList* list) {
  if (!list) return 0;
  int kept = 0;
  for (int i = 0; i < list->count; ++i)
    if (list->elements[i]) list->elements[kept++] = list->elements[i];
  list->count = kept;
  return kept;
}

DomList* ListCopy(DomList* list, ListCopyFn copy) { return copyWith(list, copy); }

DomList* ListContextualCopy(DomList* list, ListContextualCopyFn copy, int* context) {
  return copyWith(list, [=](int* e) { return copy(e, context); });
}

DomList* ListCopyNoEltCr(DomList* list) {
  return copyWith(list, [](int* e) { return e; });
}

void ListAddNoEltCr(DomList* dest, DomList* src) {
  DZ_ASSERT(dest);
  if (!src) return;
  int n = src->count;  // src may be dest itself
  dz::makeRoom(dest, n);
  // src->elements is read after makeRoom, so when src is dest it sees the grown array.
  memcpy(&dest->elements[dest->count], src->elements, sizeof(int*) * static_cast<size_t>(n));
  dest->count += n;
}

// Moves the pointers into dest and frees only src's record and array; dest now owns the elements,
// and *src becomes null.
void ListAppend(DomList* dest, DomList** src) {
  DZ_ASSERT(dest && src);
  if (!*src) return;
  ListAddNoEltCr(dest, *src);
  ListQuickDelete(src);
}

void ListAdd(DomList* dest, DomList* src, ListCopyFn copy) {
  DZ_ASSERT(dest);
  if (!src) return;
  int n = src->count;
  dz::makeRoom(dest, n);
  // Each copy goes straight into dest, so dest owns the copies while src keeps its own elements.
  for (int i = 0; i < n; ++i) dest->elements[dest->count++] = copy(src->elements[i]);
}

void ListPrint(FILE* stream, DomList* list, ListPrintFn print, const char* separator) {
  printWith(stream, list, separator, [=](int* e) { print(stream, e); });
}

void ListContextualPrint(FILE* stream, DomList* list, ListContextualPrintFn print,
                         const char* separator, int* context) {
  printWith(stream, list, separator, [=](int* e) { print(stream, e, context); });
}

void ListDisplay(DomList* list) {
  DZ_ASSERT(list);
  // Writes to standard output whatever stream is in use; the array address and the element values
  // are printed truncated to unsigned widths.
  printf("Taille %d, Elt %d, Adresse %x\n", list->capacity, list->count,
         static_cast<unsigned>(reinterpret_cast<uintptr_t>(list->elements)));
  for (int i = 0; i < list->count; ++i)
    printf("%8lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(list->elements[i])));
  printf("\n");
}
