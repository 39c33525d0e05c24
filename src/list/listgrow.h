// Growth of a DomList's element array, shared by every list operation that adds.
#pragma once

#include "duduzu/list.h"

// Doubles the capacity until it holds `slots` elements (one reallocation).
// False when memory is short: the list is unchanged and nothing is reported.
bool ListTryGrowTo(DomList* list, int slots);

// The exit of a failed growth: the fatal Memory Full report of ListAddElt, then
// ExitToSession(3). Callers release what they made, and change nothing before
// they have the memory they need, so that the exit loses and half-does nothing.
[[noreturn]] void ListMemoryFull();

// ListTryGrowTo, taking the growth exit when memory is short.
void ListGrowTo(DomList* list, int slots);

// Releases `made`, a list the caller was making (not its elements), then
// takes the growth exit.
[[noreturn]] void ListReleaseAndExit(DomList* made);

// Room for one more element in a list that the caller is making and will
// return. When it cannot grow, the list is released and the growth exit taken.
inline void ListMakeRoomInNew(DomList* made) {
  if (__builtin_expect(made->count == made->capacity, 0) && !ListTryGrowTo(made, made->count + 1))
    ListReleaseAndExit(made);
}

inline void ListAddToNew(DomList* made, int* e) {
  ListMakeRoomInNew(made);
  made->elements[made->count++] = e;
}
