// What the file units share: the open-file list of the tracked opens, the
// report of a failed tracked open, and room set aside in lists before a change
// that must not stop half-way.
#pragma once

#include "duduzu/list.h"

// Closes every tracked handle with FCLOSE, in list order, and deletes the
// list; the next tracked open starts a new one.
void FileCloseAllTracked();

// The open-file list (null until the first tracked open).
DomList*& FileTrackedList();

// FOPEN's failure: its status report with the name, then ExitToSession(5).
[[noreturn]] void FileCannotOpen(const char* name);

// Room for one more element in each of up to three lists (null entries are
// passed over). A plain record: it may be live across a long jump.
struct FileListRoom {
  DomList** lists[3];
  unsigned created;  // the lists FileTakeRoom created, one bit each
};

// Grows the existing lists first (a failed growth takes the list-growth exit
// while nothing else has changed), then creates the missing ones. False when
// one cannot be created; those it created are then deleted again.
bool FileTakeRoom(FileListRoom* room);
// Deletes the lists FileTakeRoom created, which are still empty.
void FileGiveRoomBack(FileListRoom* room);
