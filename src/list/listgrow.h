// Growth of a DomList's element array: the one way every operation that adds
// to a list makes its room, and the one exit when memory is short.
//
// The exit is the fatal report "Data corruption (ListAddElt) - Memory Full\n"
// and ExitToSession(3). Before it, the clean-up that the caller hands over
// releases what the caller was building (a new list, a record not yet added),
// so that nothing it made is lost. Callers make their room before they change
// anything, so the exit half-does nothing.
//
// The exit is a long jump to the tool's session loop, or an exception thrown
// by the tool's exit handler: no library frame on the way may own an object
// with a non-trivial destructor, and none is noexcept. A clean-up is therefore
// a plain callable (a lambda capturing pointers or references), which the
// template below checks at compile time; it runs before the report, and after
// it the frames left hold nothing to release.
#pragma once

#include <type_traits>

#include "duduzu/list.h"
#include "frame/assert.h"

namespace dz {

// Frees what a caller was building, with the context it handed over.
using Release = void (*)(void* context);

// The growth exit: release(context) when a clean-up is given, then the fatal
// Memory Full report of ListAddElt and ExitToSession(3).
[[noreturn]] void listMemoryFull(Release release = nullptr, void* context = nullptr);

// Doubles the capacity until it holds `slots` elements (one reallocation), or
// takes the growth exit (with the clean-up, when given) when memory is short
// or the capacity would pass INT_MAX (or its size in bytes what the allocator
// can be asked for; the allocator is then not asked). `slots` is wide, so that
// a sum of counts reaches here without wrapping. Out of line: the callers
// below test for room inline. Like the whole library it throws nothing, but
// none of these is noexcept: a tool's exit handler may throw from the exit,
// and the exception must pass through.
void growTo(DomList* list, long long slots, Release release = nullptr, void* context = nullptr);

// Room for `more` elements after the list's count, or the growth exit with
// nothing to release (the caller's own list stays as it was).
inline void makeRoom(DomList* list, long long more) {
  DZ_ASSERT(list->count >= 0 && list->count <= list->capacity);
  long long slots = list->count + more;
  if (__builtin_expect(slots > list->capacity, 0)) growTo(list, slots);
}

// Room for `more` elements after the list's count, or clean() (what the
// caller was building is released) and the growth exit.
template <class Clean>
inline void makeRoom(DomList* list, long long more, Clean& clean) {
  static_assert(std::is_trivially_destructible_v<Clean>,
                "a clean-up must hold nothing to destroy: the growth exit is a long jump");
  DZ_ASSERT(list->count >= 0 && list->count <= list->capacity);
  long long slots = list->count + more;
  if (__builtin_expect(slots > list->capacity, 0))
    growTo(
        list, slots, [](void* c) { (*static_cast<Clean*>(c))(); }, &clean);
}

// Room for `more` elements in `made`, a list the caller is making and will
// return; when there is none, the list (not its elements, which are others')
// is released before the growth exit.
inline void makeRoomInNew(DomList*& made, long long more) {
  auto release = [&made] { ListQuickDelete(&made); };
  makeRoom(made, more, release);
}

}  // namespace dz
