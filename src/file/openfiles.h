// What the file units share: the open-file list of the tracked opens, the
// report of a failed tracked open, and room set aside in lists before a change
// that must not stop half-way.
#pragma once

#include "duduzu/list.h"

namespace dz {

// Closes every tracked handle with FCLOSE, in list order, and deletes the
// list; the next tracked open starts a new one.
void closeAllTracked();

// The open-file list (null until the first tracked open).
DomList*& trackedFiles();

// FOPEN's failure: its status report with the name, then ExitToSession(5).
[[noreturn]] void cannotOpen(const char* name);

// Room for one more element in each of up to three lists (null entries are
// passed over). A plain record: it may be live across a long jump.
struct ListRoom {
  DomList** lists[3];
  unsigned created;  // the lists takeRoom created, one bit each
};

// Grows the existing lists first (a failed growth takes the list-growth exit
// while nothing else has changed), then creates the missing ones. False when
// one cannot be created; those it created are then deleted again.
bool takeRoom(ListRoom* room);
// Deletes the lists takeRoom created, which are still empty.
void giveRoomBack(ListRoom* room);

}  // namespace dz
