// Test facilities for programs built on duduzu: report capture and allocation
// failure injection. They live in their own library (CMake target
// duduzu::port_testing, pkg-config name duduzu-port-testing), never in the
// runtime libraries.
//
// Failure injection and block counting work by replacing the vzl_* allocator:
// the test library defines the four functions too and hands each call on to the
// runtime's definition unless a failure is due. The replacement only takes effect when the
// test library comes ahead of duduzu_port in the program's link order (the CMake
// target and the pkg-config file arrange that); the injection functions abort
// with a message otherwise, so a test can never pass on a silent no-op.
#pragma once

#include <string>
#include <vector>

#include "duduzu_port/port.h"

namespace PortTest {

// A report kept by Capture: the fields of Port_Report, owned.
struct PORT_API Report {
  Port_MsgLevel level;
  std::string module, unit;
  int line;
  std::string revision, text;
  // The text an output shows for it (Port_FormatReport).
  std::string shown() const;
};

// Records every report made while it lives, whichever managers are installed
// (it watches as a dispatcher observer). Not thread-safe, like the reporting.
class PORT_API Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<Report>& reports() const { return reports_; }
  size_t size() const { return reports_.size(); }
  const Report& operator[](size_t i) const { return reports_[i]; }
  const Report& last() const { return reports_.back(); }
  // Concatenated text of every report of the level (all levels when level < 0).
  std::string text(int level = -1) const;
  void clear() { reports_.clear(); }

  void record(const Port_Report& report);

 private:
  std::vector<Report> reports_;
};

// Makes the nth vzl_malloc/vzl_calloc/vzl_realloc from now (1 = the next) return null.
PORT_API void FailNthAlloc(long n);
// Makes every allocation from now return null.
PORT_API void FailAllAllocs();
// Ends any injected failure.
PORT_API void ResetAllocFailures();
// Number of vzl allocations since the process started (successful or not).
PORT_API long AllocCount();
// Number of blocks from vzl_malloc/vzl_calloc/vzl_realloc not yet given back
// to vzl_free (a block that realloc moved counts once).
PORT_API long LiveBlocks();

// Scoped form: failures are reset when it goes out of scope.
struct AllocFailureGuard {
  AllocFailureGuard() = default;
  ~AllocFailureGuard() { ResetAllocFailures(); }
};

}  // namespace PortTest
