// Must not compile: a report and a main-output write whose argument does not
// match its format (the tests expect the compiler's format error for each).
#include "frame/unit.h"

namespace {
constexpr const char* kUnit = "../s/system";
}

void Mismatched() {
#if MISMATCH == 1
  DZ_REPORT(Status, "name %s\n", 42);
#else
  DZ_OUT(stdout, "count %d\n", "many");
#endif
}
