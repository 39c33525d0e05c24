/// \file
/// DomList, the library's one container: a growable array of word-sized
/// elements (pointers, or integers stored in pointer-sized cells).
///
/// Positions count from 1; a position of 0 means "absent" and may be passed
/// straight to the removals, which then do nothing. Capacity only grows, by
/// doubling.
///
/// Ownership: a list belongs to whoever created it and is released with
/// ListDelete (with a callback that releases each element), ListQuickDelete
/// (elements left alone) or ListContextualDelete. A list never owns its
/// elements by itself; the families that build lists of heap strings or
/// records say so (strlist.h, param.h). List records come from one
/// process-wide pool that ListKill destroys at the end of the session.
///
/// \code
/// DomList* list = ListCreate();
/// ListAddElt(list, reinterpret_cast<int*>(StrCopy("x")));
/// ListDelete(&list, ListElemFree);  // frees "x", the list, and nulls list
/// \endcode
///
/// Any operation that adds to a list can end by a long jump with status 3
/// when memory runs out (\ref long_jumps), or when the list would pass
/// INT_MAX (2147483647) elements, the most its int count can hold: such a
/// growth is refused as memory running out, without asking the allocator.
/// Each makes its room before it changes anything, so the list it was adding
/// to is left as it was.
#pragma once

#include <cstdio>

#include "duduzu/export.h"

/// A growable array of word-sized elements. The record is plain: copying it
/// makes two records that share one element array.
class DomList {
 public:
  int capacity;    ///< Slots allocated, at least 1.
  int count;       ///< Slots in use (0 to #capacity); the elements are slots 0 to count - 1.
  int** elements;  ///< The slots; allocated and resized by the library.
};

/// Releases the element held in a slot and normally sets the slot to null.
/// Given to ListDelete, ListDelShiftFree and the like.
typedef void (*ListFreeFn)(int** slot);
/// ListFreeFn with the caller's context pointer passed through.
typedef void (*ListContextualFreeFn)(int** slot, int* context);
/// Equality: non-zero when the list element matches the value. A list element
/// is always passed first.
typedef int (*ListEqualFn)(int* listElt, int* value);
/// ListEqualFn with the caller's context pointer passed through.
typedef int (*ListContextualEqualFn)(int* listElt, int* value, int* context);
/// Makes a new element from an existing one (for the copying operations).
typedef int* (*ListCopyFn)(int* e);
/// ListCopyFn with the caller's context pointer passed through.
typedef int* (*ListContextualCopyFn)(int* e, int* context);
/// Prints one element to the stream (for ListPrint).
typedef void (*ListPrintFn)(FILE* stream, int* e);
/// ListPrintFn with the caller's context pointer passed through.
typedef void (*ListContextualPrintFn)(FILE* stream, int* e, int* context);
/// Three-way comparison: negative when a sorts before b, 0 when they are
/// equal, positive when a sorts after b. It may be called more than once on
/// the same pair and must answer the same each time.
typedef int (*ListCompareFn)(int* a, int* b);
/// ListCompareFn with the caller's context pointer passed through.
typedef int (*ListContextualCompareFn)(int* a, int* b, int* context);

/// Creates an empty list with room for `size` elements (1 when size is 0),
/// its slots zero-filled.
/// \param size initial capacity; must not be negative.
/// \return the new list, owned by the caller (ListDelete, ListQuickDelete);
///   null after a fatal report.
/// \reports Fatal "Data corruption (ListCreateWithSize) - Memory Full\n" when
///   no record or array can be had; fatal
///   "Data corruption (ListCreateWithSize) - Negative index\n" for a negative
///   size.
/// \nolongjump
DUDUZU_API DomList* ListCreateWithSize(int size);
/// Creates an empty list with room for 16 elements: ListCreateWithSize(16).
/// \return the new list, owned by the caller; null after the fatal Memory Full report.
/// \reports As ListCreateWithSize.
/// \nolongjump
DUDUZU_API DomList* ListCreate();
/// Releases a list but not its elements, and sets the caller's pointer to null.
/// Use it when the elements are shared or not pointers at all.
/// \param list address of the list pointer; `*list` may be null (nothing
///   happens). `list` itself must not be null.
/// \noreports
/// \nolongjump
DUDUZU_API void ListQuickDelete(DomList** list);
/// Releases a list and its elements: calls `freeElt` on each slot in order,
/// then releases the list as ListQuickDelete does and nulls the pointer.
/// ListDelete(&list, ListElemFree) releases a list of heap blocks (strings,
/// parameter records, Mints).
/// \param list address of the list pointer; `*list` may be null (nothing happens).
/// \param freeElt called with the address of each slot; must not be null.
/// \noreports
/// \nolongjump
DUDUZU_API void ListDelete(DomList** list, ListFreeFn freeElt);
/// ListDelete with a context pointer passed to every call of `freeElt`.
/// \param list address of the list pointer; `*list` may be null.
/// \param freeElt called with each slot's address and `context`; must not be null.
/// \param context passed through unchanged.
/// \noreports
/// \nolongjump
DUDUZU_API void ListContextualDelete(DomList** list, ListContextualFreeFn freeElt, int* context);
/// The standard element release: `vzl_free(*slot)`, then `*slot` = null. It
/// is a callback for ListDelete, ListDelShiftFree and the like, not a way to
/// release a list.
/// \param slot address of one slot; `*slot` may be null.
/// \noreports
/// \nolongjump
DUDUZU_API void ListElemFree(int** slot);
/// End-of-session teardown of the list-record pool. The library's own lists
/// (open files, clean-up names, parameter defaults, redirection stacks) are
/// released first, so ParamDefFree and FileRemoveAllFilesInTmp may still be
/// called afterwards (tracked handles still open then stay open, the
/// registered names are forgotten, and the reservation entries of the
/// temporary names are removed). Every other list record still in
/// existence becomes invalid at once, without its element array being freed:
/// release your own lists before. The next list creation makes a new pool.
/// \noreports
/// \nolongjump
DUDUZU_API void ListKill();

/// Appends an element, doubling the capacity first when the list is full.
/// \param list the list; must not be null.
/// \param e the element, stored as given.
/// \reports Fatal "Data corruption (ListAddElt) - Memory Full\n" when the
///   array cannot grow (memory short, or a count of INT_MAX already),
///   followed by the long jump.
/// \longjump{3}
/// \cost Amortised constant.
DUDUZU_API void ListAddElt(DomList* list, int* e);
/// Stores an element in a slot counted from 0, growing the list as needed.
/// When the index lies beyond the count, the count becomes index + 1 and the
/// skipped slots hold null.
/// \param list the list; must not be null.
/// \param e the element.
/// \param index slot index, counted from 0.
/// \reports Fatal "Data corruption (ListAddElt) - Negative index\n" for a
///   negative index (nothing changes); fatal
///   "Data corruption (ListAddElt) - Memory Full\n" when the array cannot
///   grow (memory short, or an index of INT_MAX, whose count would pass
///   INT_MAX), followed by the long jump.
/// \longjump{3}
DUDUZU_API void ListSetRealloc(DomList* list, int* e, int index);
/// Inserts an element so that it ends at position `pos`, moving the later
/// elements up by one.
/// \param list the list; null is refused with the report.
/// \param e the element.
/// \param pos 1 to count + 1 (count + 1 appends).
/// \return 1 when inserted, 0 after the report.
/// \reports Error "%s\n" with "in ListInsertInList !!\n" (the text ends in two
///   newlines) for a position out of range or a null list; the list is unchanged.
///   Fatal "Data corruption (ListAddElt) - Memory Full\n" when the array
///   cannot grow (memory short, or a count of INT_MAX already), followed by
///   the long jump; the list is unchanged.
/// \longjump{3}
DUDUZU_API int ListInsertInList(DomList* list, int* e, int pos);

/// Removes the element at `pos`, keeping the order of the others. The element
/// itself is not released.
/// \param list the list; null counts as empty.
/// \param pos position; below 1 nothing happens.
/// \return 1 on success or when pos < 1; 0 after the report.
/// \reports Fatal "Data corruption (ListDelShift) - Bad Index\n" when pos is
///   beyond the count; the list is unchanged.
/// \nolongjump
/// \cost Shifts the tail.
DUDUZU_API int ListDelShift(DomList* list, int pos);
/// ListDelShift that first releases the element with `freeElt`.
/// \param list the list; null counts as empty.
/// \param pos position; below 1 nothing happens.
/// \param freeElt called on the slot before removal; not called on failure.
/// \return 1 on success or when pos < 1; 0 after the report.
/// \reports Fatal "Data corruption (ListDelShiftFree) - Bad Index\n" when pos is beyond the count.
/// \nolongjump
DUDUZU_API int ListDelShiftFree(DomList* list, int pos, ListFreeFn freeElt);
/// Removes the element at `pos` in constant time by moving the last element
/// into its place (order not kept). The element itself is not released.
/// \param list the list; null counts as empty.
/// \param pos position; below 1 nothing happens.
/// \return 1 on success or when pos < 1; 0 after the report.
/// \reports Fatal "Data corruption (ListDelInsert) - Bad Index\n" when pos is
///   beyond the count (also for a null list).
/// \nolongjump
DUDUZU_API int ListDelInsert(DomList* list, int pos);
/// ListDelInsert that first releases the element with `freeElt`.
/// \param list the list; null counts as empty.
/// \param pos position; below 1 nothing happens.
/// \param freeElt called on the slot before removal; not called on failure.
/// \return 1 on success or when pos < 1; 0 after the report.
/// \reports Fatal "Data corruption (ListDelInsertFree) - Bad Index\n" when pos is beyond the count.
/// \nolongjump
DUDUZU_API int ListDelInsertFree(DomList* list, int pos, ListFreeFn freeElt);

/// Position of the first element x for which `equal(x, v)` is non-zero.
/// \param list the list; null gives 0.
/// \param v the sought value, passed second to the callback.
/// \param equal equality callback.
/// \return the position (from 1), or 0 when absent.
/// \noreports
/// \nolongjump
/// \cost Linear.
DUDUZU_API int ListMemberOfList(DomList* list, int* v, ListEqualFn equal);
/// Position of the first element that is the very pointer `v`.
/// \param list the list; null gives 0.
/// \param v the sought pointer.
/// \return the position (from 1), or 0 when absent.
/// \noreports
/// \nolongjump
DUDUZU_API int ListMemberOfList(DomList* list, int* v);
/// Position of the first element whose cell, read as an int, equals `v`.
/// \param list the list; null gives 0.
/// \param v the sought integer.
/// \return the position (from 1), or 0 when absent.
/// \noreports
/// \nolongjump
DUDUZU_API int ListMemberOfListInt(DomList* list, int v);
/// ListMemberOfList with a context pointer passed to every call of `equal`.
/// \param list the list; null gives 0.
/// \param v the sought value.
/// \param equal equality callback.
/// \param context passed through unchanged.
/// \return the position (from 1), or 0 when absent.
/// \noreports
/// \nolongjump
DUDUZU_API int ListContextualMemberOfList(DomList* list, int* v, ListContextualEqualFn equal,
                                          int* context);

/// Removes every null element, keeping the order of the others; the capacity stays.
/// \param list the list; null gives 0.
/// \return the new count.
/// \noreports
/// \nolongjump
DUDUZU_API int ListCompact(DomList* list);

/// A new list holding `copy(e)` for each element, in order, with capacity
/// equal to the source's count (1 when empty).
/// \param list the source, unchanged; null gives null.
/// \param copy makes each new element.
/// \return the new list, owned by the caller with its new elements; null
///   for a null source or after the fatal Memory Full report of ListCreateWithSize.
/// \reports As ListCreateWithSize.
/// \nolongjump
DUDUZU_API DomList* ListCopy(DomList* list, ListCopyFn copy);
/// ListCopy with a context pointer passed to every call of `copy`.
/// \param list the source, unchanged; null gives null.
/// \param copy makes each new element.
/// \param context passed through unchanged.
/// \return the new list, owned by the caller; null as for ListCopy.
/// \reports As ListCreateWithSize.
/// \nolongjump
DUDUZU_API DomList* ListContextualCopy(DomList* list, ListContextualCopyFn copy, int* context);
/// A new list of the same elements, shared with the source (not copied).
/// \param list the source, unchanged; null gives null.
/// \return the new list, owned by the caller (release it with
///   ListQuickDelete, since the elements stay the source's); null as for ListCopy.
/// \reports As ListCreateWithSize.
/// \nolongjump
DUDUZU_API DomList* ListCopyNoEltCr(DomList* list);
/// Moves every element of `*src` to the end of `dest`, then releases `*src`
/// (as ListQuickDelete does) and nulls it. Room is made first: a long jump
/// leaves both lists as they were.
/// \param dest the destination; must not be null.
/// \param src address of the source list pointer; `*src` may be null (nothing happens).
/// \reports Fatal "Data corruption (ListAddElt) - Memory Full\n" before the
///   long jump, when memory is short or the sum of the two counts passes INT_MAX.
/// \longjump{3}
DUDUZU_API void ListAppend(DomList* dest, DomList** src);
/// Appends `copy(e)` for each element of `src`; `src` is unchanged. Room is
/// made before the first copy: a long jump leaves `dest` as it was and calls
/// no `copy`.
/// \param dest the destination; must not be null.
/// \param src the source; null adds nothing.
/// \param copy makes each new element.
/// \reports Fatal "Data corruption (ListAddElt) - Memory Full\n" before the
///   long jump, when memory is short or the sum of the two counts passes INT_MAX.
/// \longjump{3}
DUDUZU_API void ListAdd(DomList* dest, DomList* src, ListCopyFn copy);
/// Appends the elements of `src` themselves (shared); `src` is unchanged and
/// may be `dest` itself. Room is made first: a long jump leaves `dest` as it was.
/// \param dest the destination; must not be null.
/// \param src the source; null adds nothing.
/// \reports Fatal "Data corruption (ListAddElt) - Memory Full\n" before the
///   long jump, when memory is short or the sum of the two counts passes INT_MAX.
/// \longjump{3}
DUDUZU_API void ListAddNoEltCr(DomList* dest, DomList* src);

/// Prints the elements with `print`, the separator between them (none before
/// the first, none after the last, no newline). The separators are written
/// \mainout; `print` decides how the elements are written.
/// \param stream the destination stream.
/// \param list the list; null or empty prints nothing.
/// \param print prints one element to `stream`.
/// \param separator text written between two elements.
/// \reports One status report per separator when `stream` is #MainEVarOutFile.
/// \nolongjump
DUDUZU_API void ListPrint(FILE* stream, DomList* list, ListPrintFn print, const char* separator);
/// ListPrint with a context pointer passed to every call of `print`.
/// \param stream the destination stream.
/// \param list the list; null or empty prints nothing.
/// \param print prints one element.
/// \param separator text written between two elements.
/// \param context passed through unchanged.
/// \reports As ListPrint.
/// \nolongjump
DUDUZU_API void ListContextualPrint(FILE* stream, DomList* list, ListContextualPrintFn print,
                                    const char* separator, int* context);
/// Debugging dump to standard output (not by the main-output rule):
/// "Taille %d, Elt %d, Adresse %x\n" with capacity, count and the array's
/// address, then each element as "%8lx", then "\n".
/// \param list the list; must not be null.
/// \noreports
/// \nolongjump
DUDUZU_API void ListDisplay(DomList* list);
