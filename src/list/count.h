// What the list units share besides growth.
#pragma once

#include "duduzu/list.h"

namespace dz {

// The number of elements of a list that may be null (null counts as empty).
inline int countOf(const DomList* list) { return list ? list->count : 0; }

}  // namespace dz
