/// \file
/// Set operations on unsorted DomLists under a caller's equality callback:
/// identity, inclusion, duplicates, intersection, union, complement,
/// reversal, sums and extremes.
///
/// The callback always receives a list element first. Returned lists are new
/// and belong to the caller. `NoEltCr` results share the very elements of
/// their inputs: release them with ListQuickDelete, never with a callback that
/// frees elements the inputs still hold. The other results hold elements made
/// by the caller's copy callback.
///
/// Cost: every membership test is a linear scan, so identity, inclusion,
/// intersection, union, complement and the duplicate checks are quadratic
/// (length of one list times the other, or of one list with itself);
/// ListSortedCheckNoDuplication is linear. For long lists, sort them and use
/// listsort.h. The removals made during a scan (ListIdenticalQuick,
/// ListRemoveDuplicElem, ListRemoveFreeDuplicElem) make the calls of removing
/// one element at a time, but at most two element moves per callback call
/// instead of a shift of the tail at every removal.
///
/// \code
/// DomList* common = ListIntersectionNoEltCr(a, b, sameName);  // null when none
/// if (common) ListQuickDelete(&common);                       // elements stay a's
/// \endcode
///
/// Operations that build or grow a list can end by a long jump with status 3
/// (\ref long_jumps). A result list being built is released first (not its
/// elements), and a copy callback is called only once there is room for its
/// element, so nothing the operation made is lost. List creation can give the fatal
/// "Data corruption (ListCreateWithSize) - Memory Full\n" report, after which
/// the operation returns null.
#pragma once

#include "duduzu/list.h"

/// A number derived from one element (for ListEltSum).
typedef int (*ListEltValueFn)(int* e);
/// ListEltValueFn with the caller's context pointer passed through.
typedef int (*ListContextualEltValueFn)(int* e, int* context);

/// Set equality: every element of `a` has a match in `b` and every element of
/// `b` one in `a`; multiplicity does not count ([x, x] and [x] are identical).
/// Two empty (or null) lists are identical; an empty and a non-empty one are not.
/// \param a first list, unchanged; may be null.
/// \param b second list, unchanged; may be null.
/// \param equal equality callback (element of the searched list first).
/// \return 1 or 0.
/// \noreports
/// \nolongjump
/// \cost Quadratic.
DUDUZU_API int ListIdentical(DomList* a, DomList* b, ListEqualFn equal);
/// ListIdentical with a context pointer passed to every call of `equal`.
/// \param a first list; may be null.
/// \param b second list; may be null.
/// \param equal equality callback.
/// \param context passed through unchanged.
/// \return 1 or 0.
/// \noreports
/// \nolongjump
/// \cost Quadratic.
DUDUZU_API int ListContextualIdentical(DomList* a, DomList* b, ListContextualEqualFn equal,
                                       int* context);
/// Destructive equality test that consumes `b`: each element x of `a`
/// removes its first match from `b` (every match, when allowDuplicates is
/// non-zero; later repeats of x are then also removed from `a`). The answer is
/// 1 when every element of `a` removed something and `b` ends empty. Without
/// duplicates allowed this is multiset equality and `a` is untouched; with
/// them it is set equality. Pass copies when the lists are needed afterwards.
///
/// While `equal` runs, no element is twice in a list, and the elements that
/// the current scan removes are still in their list, set aside: in front of
/// b's other elements until the end when allowDuplicates is 0, behind the
/// elements that the scan keeps until it ends otherwise. A callback that ends
/// the command by a long jump thus leaves two lists that can still be used and
/// released, their order aside.
/// \param a first list; changed when allowDuplicates is non-zero. May be null.
/// \param b second list; consumed. May be null.
/// \param equal equality callback, called as (element of b, element of a).
/// \param allowDuplicates non-zero for set equality.
/// \return 1 or 0 (two empty lists give 1, one empty one 0).
/// \noreports
/// \nolongjump
/// \cost Calls of `equal`: up to the product of the lengths; as many as the
///   elements when the lists are equal in the same order and allowDuplicates
///   is 0. At most two element moves per call, plus one pass over b (a list
///   passed as both a and b shifts its tail at each removal instead).
DUDUZU_API int ListIdenticalQuick(DomList* a, DomList* b, ListEqualFn equal, int allowDuplicates);
/// Inclusion: 1 when every element of `b` has a match in `a`.
/// \param a the including list; null with a non-empty b gives 0.
/// \param b the included list; null or empty gives 1.
/// \param equal equality callback (element of a first).
/// \return 1 or 0.
/// \noreports
/// \nolongjump
/// \cost Quadratic.
DUDUZU_API int ListIncludeInList(DomList* a, DomList* b, ListEqualFn equal);

/// 1 when no two elements match (every pair i < j is tried as (element i, element j)).
/// \param list the list; null gives 1.
/// \param equal equality callback.
/// \return 1 or 0.
/// \noreports
/// \nolongjump
/// \cost Quadratic.
DUDUZU_API int ListCheckNoDuplication(DomList* list, ListEqualFn equal);
/// ListCheckNoDuplication with a context pointer passed to every call of `equal`.
/// \param list the list; null gives 1.
/// \param equal equality callback.
/// \param context passed through unchanged.
/// \return 1 or 0.
/// \noreports
/// \nolongjump
/// \cost Quadratic.
DUDUZU_API int ListContextualCheckNoDuplication(DomList* list, ListContextualEqualFn equal,
                                                int* context);
/// Compares neighbours only, as (element i + 1, element i): on a sorted list,
/// where equal elements are neighbours, the answer of ListCheckNoDuplication.
/// \param list the list; null or fewer than 2 elements gives 1.
/// \param equal equality callback.
/// \return 1 or 0.
/// \noreports
/// \nolongjump
/// \cost Linear.
DUDUZU_API int ListSortedCheckNoDuplication(DomList* list, ListEqualFn equal);
/// Position of the first element (in list order) that has a later match.
/// \param list the list; null gives 0.
/// \param equal equality callback, called as (earlier, later).
/// \return the position, or 0 when there is no duplicate.
/// \noreports
/// \nolongjump
/// \cost Quadratic.
DUDUZU_API int ListSearchDuplication(DomList* list, ListEqualFn equal);
/// Keeps the first occurrence of each element and removes the later matches,
/// keeping the order. The removed elements are not released. Each kept
/// element in turn is compared with every later element left, in one scan:
/// while `equal` runs the list holds every element it held when that scan
/// began, none twice (the matches are set aside behind the kept elements and
/// leave the count at the end of the scan), so that a callback that ends the
/// command by a long jump leaves a list that can still be used and released.
/// \param list the list, changed; null is left alone.
/// \param equal equality callback, called as (earlier, later).
/// \noreports
/// \nolongjump
/// \cost Calls of `equal`: quadratic at worst, at most k n for n elements
///   of k distinct values. At most two element moves per call.
DUDUZU_API void ListRemoveDuplicElem(DomList* list, ListEqualFn equal);
/// ListRemoveDuplicElem that releases each removed element with `freeElt`,
/// as soon as `equal` has matched it. `freeElt` gets the slot that the
/// element would have if each earlier removal had shifted the tail down, and
/// the list then ends at that slot; while `equal` runs the list likewise ends
/// at the element being tested. A released element is never in the list, so
/// that a callback that ends the command by a long jump leaves a list that can
/// be released; the elements not yet tested are then past its count.
/// \param list the list, changed; null is left alone.
/// \param equal equality callback.
/// \param freeElt releases a removed element's slot.
/// \noreports
/// \nolongjump
/// \cost As ListRemoveDuplicElem; one call of `freeElt` per removed element.
DUDUZU_API void ListRemoveFreeDuplicElem(DomList* list, ListEqualFn equal, ListFreeFn freeElt);
/// Appends `e` unless the list already holds a match.
/// \param list the list; must not be null.
/// \param e the element.
/// \param equal equality callback.
/// \reports Fatal "Data corruption (ListAddElt) - Memory Full\n" before the long jump.
/// \longjump{3}
/// \cost Linear.
DUDUZU_API void ListAddEltNoDupl(DomList* list, int* e, ListEqualFn equal);
/// Removes the first match of `e` (not released), keeping the order.
/// \param list the list, changed; null gives 0.
/// \param e the value to remove.
/// \param equal equality callback.
/// \return the former position of the removed element, or 0 when there was none.
/// \noreports
/// \nolongjump
DUDUZU_API int ListRemoveElt(DomList* list, int* e, ListEqualFn equal);

/// The elements of `a` that have a match in `b`, in the order of `a` (repeats kept).
/// \param a first list; null gives null.
/// \param b second list; null gives null.
/// \param equal equality callback (element of b first).
/// \return a new list sharing the elements (release with ListQuickDelete),
///   or null when it would be empty.
/// \longjump{3}
/// \cost Quadratic.
DUDUZU_API DomList* ListIntersectionNoEltCr(DomList* a, DomList* b, ListEqualFn equal);
/// ListIntersectionNoEltCr with a context pointer passed to every call of `equal`.
/// \param a first list; null gives null.
/// \param b second list; null gives null.
/// \param equal equality callback.
/// \param context passed through unchanged.
/// \return a new list sharing the elements, or null when it would be empty.
/// \longjump{3}
/// \cost Quadratic.
DUDUZU_API DomList* ListContextualIntersectionNoEltCr(DomList* a, DomList* b,
                                                      ListContextualEqualFn equal, int* context);
/// A copy (made by `copy`) of each element of `a` that has a match in `b`.
/// \param a first list; null gives null.
/// \param b second list; null gives null.
/// \param equal equality callback.
/// \param copy makes each new element.
/// \param context passed through to both callbacks.
/// \return a new list owning the copies (as far as the caller's copies are
///   owned), or null when it would be empty.
/// \longjump{3}
/// \cost Quadratic.
DUDUZU_API DomList* ListContextualIntersectionWithEltCr(DomList* a, DomList* b,
                                                        ListContextualEqualFn equal,
                                                        ListContextualCopyFn copy, int* context);
/// All of `a`, then each element of `b` without a match in `a` as it was
/// passed (so repeats within `b` are all appended).
/// \param a first list; null gives a copy of b.
/// \param b second list; null gives a copy of a.
/// \param equal equality callback (element of a first).
/// \return a new list sharing the elements, or null when it would be empty.
/// \longjump{3}
/// \cost Quadratic.
DUDUZU_API DomList* ListUnionNoEltCr(DomList* a, DomList* b, ListEqualFn equal);
/// ListUnionNoEltCr with a context pointer passed to every call of `equal`.
/// \param a first list; may be null.
/// \param b second list; may be null.
/// \param equal equality callback.
/// \param context passed through unchanged.
/// \return a new list sharing the elements, or null when it would be empty.
/// \longjump{3}
/// \cost Quadratic.
DUDUZU_API DomList* ListContextualUnionNoEltCr(DomList* a, DomList* b, ListContextualEqualFn equal,
                                               int* context);
/// ListUnionNoEltCr with every element copied by `copy`.
/// \param a first list; may be null.
/// \param b second list; may be null.
/// \param equal equality callback.
/// \param copy makes each new element.
/// \return a new list of copies, or null when it would be empty.
/// \longjump{3}
/// \cost Quadratic.
DUDUZU_API DomList* ListUnion(DomList* a, DomList* b, ListEqualFn equal, ListCopyFn copy);
/// Appends to `*a` each element of `b` without a match in `*a` as it grows
/// (so a repeat within `b` is appended once).
/// \param a address of the destination; a null `*a` becomes a new list
///   sharing the elements of b (null when b is null).
/// \param b the source, unchanged; may be `*a` itself; null adds nothing.
/// \param equal equality callback.
/// \longjump{3}
/// \cost Quadratic.
DUDUZU_API void ListUnionNoEltCrNoLCr(DomList** a, DomList* b, ListEqualFn equal);
/// The elements of `a` without a match in `b`, in the order of `a`.
/// \param a first list; null gives null when b is null or empty, else an empty list.
/// \param b second list; null or empty gives a copy of a (sharing its elements).
/// \param equal equality callback (element of b first).
/// \return a new list sharing the elements; empty (not null) when nothing is left.
/// \longjump{3}
/// \cost Quadratic.
DUDUZU_API DomList* ListComplement(DomList* a, DomList* b, ListEqualFn equal);
/// ListComplement with a context pointer passed to every call of `equal`. It
/// always builds a new list, empty when `a` is null or empty.
/// \param a first list; may be null.
/// \param b second list; may be null.
/// \param equal equality callback.
/// \param context passed through unchanged.
/// \return a new list sharing the elements (null only after the creation report).
/// \longjump{3}
/// \cost Quadratic.
DUDUZU_API DomList* ListContextualComplement(DomList* a, DomList* b, ListContextualEqualFn equal,
                                             int* context);
/// The elements from last to first, shared.
/// \param list the source, unchanged.
/// \return a new list, or null for a null or empty source.
/// \longjump{3}
DUDUZU_API DomList* ListInverseNoEltCr(DomList* list);

/// Sum of `value(e)` over the elements, wrapping as 32-bit signed arithmetic.
/// \param list the list; null or empty gives 0.
/// \param value gives the number of one element.
/// \return the sum.
/// \noreports
/// \nolongjump
DUDUZU_API int ListEltSum(DomList* list, ListEltValueFn value);
/// ListEltSum with a context pointer passed to every call of `value`.
/// \param list the list; null or empty gives 0.
/// \param value gives the number of one element.
/// \param context passed through unchanged.
/// \return the sum.
/// \noreports
/// \nolongjump
DUDUZU_API int ListContextualEltSum(DomList* list, ListContextualEltValueFn value, int* context);
/// The greatest (mode 0) or least (mode 1) element; ties keep the earlier one.
/// \param list the list; null or empty gives null.
/// \param mode 0 maximum, 1 minimum, anything else the first element.
/// \param compare three-way comparison, called as (candidate, best so far).
/// \return the element itself (not its position), still the list's.
/// \noreports
/// \nolongjump
DUDUZU_API int* ListMaxMinElt(DomList* list, int mode, ListCompareFn compare);
/// Searches a list of (key, value) pairs in consecutive slots: only the keys,
/// at positions 1, 3, 5, ..., are tested.
/// \param list the list; null or empty gives 0.
/// \param key the sought key.
/// \param equal equality callback (list element first).
/// \return the position of the first matching key (its value is at the next
///   position), or 0.
/// \noreports
/// \nolongjump
DUDUZU_API int ListMemberOfDoubleList(DomList* list, int* key, ListEqualFn equal);
