// Must not compile: a growth clean-up that owns a string. The growth exit
// long-jumps, so a clean-up must hold nothing whose destructor would be
// skipped (the test expects the library's own diagnostic).
#include <string>

#include "list/listgrow.h"

void GrowWithOwningCleanup(DomList* list) {
  std::string name = "made";
  auto clean = [name] { (void)name.size(); };
  dz::makeRoom(list, 1, clean);
}
