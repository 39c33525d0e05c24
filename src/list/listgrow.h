// Growth of a DomList's element array, shared by every list operation that adds.
#pragma once

#include "duduzu/list.h"

// Doubles the capacity until it holds `slots` elements (one reallocation).
// False when memory is short, and without asking the allocator when the
// capacity would pass INT_MAX (or its size in bytes what the allocator can be
// asked for): the list is unchanged and nothing is reported. `slots` is wide,
// so that a sum of counts reaches here without wrapping; ListTryGrowBy is the
// form for "room for n more".
bool ListTryGrowTo(DomList* list, long long slots);

// Room for `more` elements after the list's count, however large the count.
inline bool ListTryGrowBy(DomList* list, int more) {
  return ListTryGrowTo(list, static_cast<long long>(list->count) + more);
}

// The exit of a failed growth: the fatal Memory Full report of ListAddElt, then
// ExitToSession(3). Callers release what they made, and change nothing before
// they have the memory they need, so that the exit loses and half-does nothing.
[[noreturn]] void ListMemoryFull();

// ListTryGrowTo and ListTryGrowBy, taking the growth exit when they fail.
void ListGrowTo(DomList* list, long long slots);

inline void ListGrowBy(DomList* list, int more) {
  ListGrowTo(list, static_cast<long long>(list->count) + more);
}

// Releases `made`, a list the caller was making (not its elements), then
// takes the growth exit.
[[noreturn]] void ListReleaseAndExit(DomList* made);

// Room for one more element in a list that the caller is making and will
// return. When it cannot grow, the list is released and the growth exit taken.
inline void ListMakeRoomInNew(DomList* made) {
  if (__builtin_expect(made->count == made->capacity, 0) && !ListTryGrowBy(made, 1))
    ListReleaseAndExit(made);
}

inline void ListAddToNew(DomList* made, int* e) {
  ListMakeRoomInNew(made);
  made->elements[made->count++] = e;
}
