/// \file
/// Sorted DomLists: sorting in place or into a copy, ordered insertion,
/// binary search, a sortedness check and the linear merges of two ascending
/// lists.
///
/// Order is given by a three-way comparison (ListCompareFn). `ascending`
/// non-zero keeps each element <= its successor, 0 keeps it >=. The merges
/// take no such argument: both lists must be ascending. Merged lists are new,
/// belong to the caller and share the elements of their inputs (release them
/// with ListQuickDelete).
///
/// \code
/// ListSelfSort(list, 1, compareInts);
/// int pos = ListMemberOfSortedList(list, key, compareInts, 1);  // 0 when absent
/// \endcode
///
/// Operations that insert or build a list can end by a long jump with status
/// 3 (\ref long_jumps); a merge result being built is released first.
#pragma once

#include "duduzu/list.h"

/// Sorts the list in place (merge sort, with fixed cases for two and three
/// elements). Not stable: three elements with equal keys may change order.
/// \param list the list, changed; null or fewer than 2 elements is left alone.
/// \param ascending non-zero ascending, 0 descending.
/// \param compare three-way comparison.
/// \reports Fatal "Data corruption (ListCreateWithSize) - Memory Full\n" when
///   the temporary list of the merges (half the elements, made at the first
///   merge that needs it) cannot be had; the sort still completes, moving
///   elements in place instead (same comparisons, more moves).
/// \nolongjump
/// \cost n log n comparisons; runs already in order cost one comparison per
///   element and no copy.
DUDUZU_API void ListSelfSort(DomList* list, int ascending, ListCompareFn compare);
/// ListSelfSort with a context pointer passed to every call of `compare`.
/// This one is stable: equal elements keep their order.
/// \param list the list, changed; null or fewer than 2 elements is left alone.
/// \param ascending non-zero ascending, 0 descending.
/// \param compare three-way comparison.
/// \param context passed through unchanged.
/// \reports As ListSelfSort.
/// \nolongjump
/// \cost n log n comparisons.
DUDUZU_API void ListContextualSelfSort(DomList* list, int ascending,
                                       ListContextualCompareFn compare, int* context);
/// A sorted copy: ListCopy with `copy`, then ListSelfSort of the copy.
/// \param list the source, unchanged; null gives null.
/// \param ascending non-zero ascending, 0 descending.
/// \param compare three-way comparison.
/// \param copy makes each new element.
/// \return the new list, owned by the caller; null for a null source or
///   after the creation report of ListCreateWithSize.
/// \reports As ListCreateWithSize and ListSelfSort.
/// \nolongjump
DUDUZU_API DomList* ListSort(DomList* list, int ascending, ListCompareFn compare, ListCopyFn copy);

/// Inserts `e` where it keeps the list in order. Ascending, it goes after
/// the elements equal to it, except when they end the list (then just before
/// the last of them); descending, before the first equal element.
/// \param list the sorted list, changed; must not be null.
/// \param e the element.
/// \param compare three-way comparison.
/// \param ascending the list's order.
/// \return the position of `e`.
/// \reports Fatal "Data corruption (ListAddElt) - Memory Full\n" before the long jump.
/// \longjump{3}
/// \cost Logarithmic comparisons plus a shift of the tail.
DUDUZU_API int ListInsertInSortedList(DomList* list, int* e, ListCompareFn compare, int ascending);
/// ListInsertInSortedList with a context pointer passed to every call of `compare`.
/// \param list the sorted list, changed; must not be null.
/// \param e the element.
/// \param compare three-way comparison.
/// \param ascending the list's order.
/// \param context passed through unchanged.
/// \return the position of `e`.
/// \reports As ListInsertInSortedList.
/// \longjump{3}
DUDUZU_API int ListContextualInsertInSortedList(DomList* list, int* e,
                                                ListContextualCompareFn compare, int ascending,
                                                int* context);
/// Inserts `e` in order unless an element comparing equal is already there.
/// \param list the sorted list, changed; must not be null.
/// \param e the element.
/// \param compare three-way comparison.
/// \param ascending the list's order.
/// \reports As ListInsertInSortedList.
/// \longjump{3}
DUDUZU_API void ListAddEltInSLNoDupl(DomList* list, int* e, ListCompareFn compare, int ascending);
/// Binary search. Among a run of equal elements it gives whichever the
/// search meets first, not necessarily the first of the run.
/// \param list the sorted list; null or empty gives 0.
/// \param e the sought value.
/// \param compare three-way comparison.
/// \param ascending the list's order.
/// \return the position of an element comparing equal to `e`, or 0.
/// \noreports
/// \nolongjump
/// \cost Logarithmic.
DUDUZU_API int ListMemberOfSortedList(DomList* list, int* e, ListCompareFn compare, int ascending);
/// ListMemberOfSortedList with a context pointer passed to every call of `compare`.
/// \param list the sorted list; null or empty gives 0.
/// \param e the sought value.
/// \param compare three-way comparison.
/// \param ascending the list's order.
/// \param context passed through unchanged.
/// \return the position of an equal element, or 0.
/// \noreports
/// \nolongjump
DUDUZU_API int ListContextualMemberOfSortedList(DomList* list, int* e,
                                                ListContextualCompareFn compare, int ascending,
                                                int* context);
/// 1 when every neighbour pair is in the given order (equal neighbours are).
/// \param list the list; null, empty or one element gives 1.
/// \param compare three-way comparison.
/// \param ascending the order to check.
/// \return 1 or 0.
/// \noreports
/// \nolongjump
DUDUZU_API int ListCheckIfSortedList(DomList* list, ListCompareFn compare, int ascending);
/// 1 when both lists have the same count (null counts 0) and `equal` holds
/// for each pair of elements at the same position.
/// \param a first list; may be null.
/// \param b second list; may be null.
/// \param equal equality callback.
/// \return 1 or 0.
/// \noreports
/// \nolongjump
DUDUZU_API int ListIdenticalSortedList(DomList* a, DomList* b, ListEqualFn equal);

/// Multiset intersection of two ascending lists: each match consumes one
/// element of each; the elements of `a` are kept.
/// \param a first ascending list; null gives null.
/// \param b second ascending list; null gives null.
/// \param compare three-way comparison.
/// \return a new list (empty, not null, when nothing matches).
/// \longjump{3}
/// \cost Linear.
DUDUZU_API DomList* ListIntersectionOfSortedList(DomList* a, DomList* b, ListCompareFn compare);
/// Multiset difference of two ascending lists: the elements of `a` not
/// consumed by an equal element of `b`.
/// \param a first ascending list; null gives null.
/// \param b second ascending list; null gives all of a (null when a is empty).
/// \param compare three-way comparison.
/// \return a new list (empty, not null, when nothing is left).
/// \longjump{3}
/// \cost Linear.
DUDUZU_API DomList* ListComplementOfSortedList(DomList* a, DomList* b, ListCompareFn compare);
/// Ascending merge of two ascending lists; each pair of equal elements (one
/// from each) contributes the element of `a` once.
/// \param a first ascending list; when null, all of b (null when b is null or empty).
/// \param b second ascending list; when null, all of a (null when a is empty).
/// \param compare three-way comparison.
/// \return a new list.
/// \longjump{3}
/// \cost Linear.
DUDUZU_API DomList* ListUnionOfSortedList(DomList* a, DomList* b, ListCompareFn compare);
