// Shared test support: the library, the other support headers, and running
// code that may leave through ExitToSession.
#pragma once

#include <gtest/gtest.h>

#include <csetjmp>
#include <memory>

#include "duduzu/duduzu.h"
#include "duduzu/exit.h"
#include "support/msg_outputs.h"
#include "support/owned.h"
#include "support/reports.h"
#include "support/temp_dir.h"

// Runs f with RestartSession armed; true when f left through ExitToSession.
// f must not hold objects with destructors across the exit.
template <class F>
bool ExitsToSession(F f) {
  if (setjmp(RestartSession) != 0) return true;
  f();
  return false;
}

// Runs f with the throwing exit handler installed (duduzu/exit.h) and, to
// catch a wrong design, RestartSession armed as well: the status of the
// SessionExit that arrived, 0 when f returned, -1 when it jumped instead.
// `destroyed` counts the destructors of the object that f's frame holds across
// the exit, as a tool's RAII object would be held.
template <class F>
int ExitStatusThrown(F f, int* destroyed = nullptr) {
  duduzu::SessionExitGuard guard;
  try {
    bool jumped = ExitsToSession([&] {
      std::unique_ptr<int, void (*)(int*)> held(destroyed, [](int* count) { ++*count; });
      f();
    });
    return jumped ? -1 : 0;
  } catch (const duduzu::SessionExit& e) {
    return e.status();
  }
}
