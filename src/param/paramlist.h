// Internal helpers shared by the parameter units.
#pragma once

#include <cstddef>

#include "duduzu/param.h"

namespace dz {

// Release callback for the slots of a parameter list.
void freeParamSlot(int** slot);

// Appends p to the list, which then owns it. When the list cannot grow, p is
// released before the growth exit of the list core.
void appendParam(DomList* list, DomParam* p);

// True when a name (the nameLen characters at name) and a value of length
// valueLen fit a record's fields; otherwise reports the one that does not
// and returns false.
bool paramFits(const char* name, size_t nameLen, size_t valueLen);

// ParamCreateParam for a name and a value (neither null, nor necessarily
// terminated) of the lengths given.
DomParam* makeParam(const char* name, size_t nameLen, const char* value, size_t valueLen);

// Position (from 1) of the first record whose name equals `name` ignoring
// case; 0 when absent or when there is no list.
int paramPosition(DomList* list, const char* name);

// A zero-filled block of `bytes` for a record; null after the error "Memory
// Full (%s)\n" with `function`.
void* newRecordBlock(size_t bytes, const char* function);

// The status line "%s\t%s\n" of ParamNicePrint for one parameter.
void reportNiceLine(const char* name, const char* value);

// FNV-1a hash of the name at s, which ends at its terminator or after *len
// characters, whichever comes first; *len receives its length. Letters are
// folded to lower case when `fold` (as strcasecmp compares them in the C
// locale, where only A-Z fold), so names it finds equal hash alike.
unsigned nameHash(const char* s, size_t* len, bool fold);

inline DomParam* paramAt(DomList* list, int pos) {
  return reinterpret_cast<DomParam*>(list->elements[pos - 1]);
}

}  // namespace dz
