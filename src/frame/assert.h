// DZ_ASSERT(condition): a precondition that callers must meet and whose
// violation has no defined outcome (a null that must not be null, a value out
// of its range, a call out of order), or an invariant of the library's own
// data. Never for an input that has a documented result or report.
//
// Checked in the builds made to find faults: Debug, the sanitizer builds and
// the fuzz build (RelWithDebInfo with sanitizers). Compiled out in Release and
// when DUDUZU_NO_ASSERT is defined (the coverage build, which measures the
// code users run); the condition is then neither evaluated nor compiled into
// a branch. A failed check writes "<file>:<line>: DZ_ASSERT(<condition>)
// failed" to standard error and aborts.
//
// DZ_ASSERTS_ON tells whether the checks are compiled in (tests that expect
// an abort skip themselves otherwise).
#pragma once

#include <cstdio>
#include <cstdlib>

#if defined(DUDUZU_NO_ASSERT)
#define DZ_ASSERTS_ON 0
#elif !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
#define DZ_ASSERTS_ON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)  // clang's spelling of __SANITIZE_ADDRESS__
#define DZ_ASSERTS_ON 1
#else
#define DZ_ASSERTS_ON 0
#endif
#else
#define DZ_ASSERTS_ON 0
#endif

#if DZ_ASSERTS_ON

namespace dz {

[[noreturn]] __attribute__((cold, noinline)) inline void assertFailed(const char* file, int line,
                                                                      const char* condition) {
  fprintf(stderr, "%s:%d: DZ_ASSERT(%s) failed\n", file, line, condition);
  abort();
}

}  // namespace dz

#define DZ_ASSERT(condition)                    \
  (__builtin_expect(!!(condition), 1) ? (void)0 \
                                      : ::dz::assertFailed(__FILE__, __LINE__, #condition))

#else

// Not evaluated: only checked to compile, so that a name used by checks alone
// still counts as used.
#define DZ_ASSERT(condition) ((void)sizeof(!(condition)))

#endif
