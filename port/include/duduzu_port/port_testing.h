/// \file
/// The test library: report capture, a quiet console and allocation-failure
/// injection, for the tests of programs built on duduzu. It is a library of
/// its own (CMake target `duduzu::port_testing`, pkg-config name
/// `duduzu-port-testing`), never part of the runtime libraries, and a tool
/// links it into its test programs only.
///
/// \section link_order Link order
/// Failure injection and block counting work by replacing the runtime's
/// allocator: the test library defines `vzl_malloc`, `vzl_calloc`,
/// `vzl_realloc` and `vzl_free` too, and hands each call on to the runtime's
/// definition unless a failure is due. The replacement takes effect only when
/// the test library comes ahead of `duduzu_port` (and of `duduzu`) in the
/// program's link order:
///
///     target_link_libraries(my_tests PRIVATE duduzu::port_testing duduzu::duduzu)
///     c++ my_tests.cpp $(pkg-config --cflags --libs duduzu-port-testing) -lgtest
///
/// (the pkg-config file puts the test library ahead of the ones it requires,
/// `duduzu` and `duduzu_port`). With the
/// wrong order FailNthAlloc and FailAllAllocs abort the program with the
/// message "duduzu_port_testing: link the test library ahead of duduzu_port,
/// or allocation failures cannot be injected", so a test can never pass on an
/// injection that did nothing. Capture and QuietConsole work in either order.
///
/// Only the `vzl_*` allocator is counted and failed: that is every allocation
/// of the library (lists, strings, parameter records, Mints, names) and none
/// of the Portability layer's own objects or of the C++ runtime.
///
/// \code
/// TEST(MyTool, ACopyWithoutMemoryFailsAndSaysSo) {
///   PortTest::QuietConsole quiet;   // nothing on the terminal
///   PortTest::Capture cap;          // but every report is kept
///   PortTest::AllocFailureGuard guard;
///   PortTest::FailNthAlloc(1);
///   EXPECT_EQ(StrCopy("x"), nullptr);
///   EXPECT_EQ(cap.size(), 0u);      // StrCopy fails without a report
/// }
/// \endcode
///
/// None of these facilities is thread-safe, like the reporting itself.
#pragma once

#include <string>
#include <vector>

#include "duduzu_port/port.h"

/// The test library's facilities.
namespace PortTest {

/// A report kept by Capture: the fields of Port_Report, owned.
struct PORT_API Report {
  Port_MsgLevel level;   ///< The report's level.
  std::string module;    ///< The module name given to Port_MsgManData::createObject.
  std::string unit;      ///< The unit (source path) given with it.
  int line;              ///< The source line given with it.
  std::string revision;  ///< The revision text given with it.
  std::string text;      ///< The formatted text, without level prefix or module.
  /// The text an output shows for the report (Port_FormatReport): the status
  /// text as it is, other levels behind their prefix, such as
  /// "ERROR:DuduzuRorez - Memory Full (ParamCopy)\n".
  /// \return the shown text.
  std::string shown() const;
};

/// Records every report made while it lives, whichever managers are installed
/// and whether or not any output shows it: it watches as a dispatcher
/// observer (Port_MsgDispatcher::addObserver), so it sees reports issued
/// through the dispatcher and straight from a message stream alike, before
/// any manager receives them. Captures may nest; each records what is made
/// while it lives. It does not silence the console: add a QuietConsole for
/// that.
class PORT_API Capture {
 public:
  /// Starts recording.
  Capture();
  /// Stops recording.
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  /// The reports recorded so far, oldest first.
  /// \return the reports.
  const std::vector<Report>& reports() const { return reports_; }
  /// The number of reports recorded so far.
  /// \return the count.
  size_t size() const { return reports_.size(); }
  /// One recorded report.
  /// \param i its index, from 0; below size().
  /// \return the report.
  const Report& operator[](size_t i) const { return reports_[i]; }
  /// The latest recorded report; there must be one.
  /// \return the report.
  const Report& last() const { return reports_.back(); }
  /// The texts of the recorded reports of one level, concatenated in order
  /// (without prefixes).
  /// \param level a Port_MsgLevel value, or below 0 for every level.
  /// \return the text.
  std::string text(int level = -1) const;
  /// Forgets the reports recorded so far; recording goes on.
  void clear() { reports_.clear(); }

  /// Records one report (called by the observer; a test may feed one too).
  /// \param report the report, copied.
  void record(const Port_Report& report);

 private:
  std::vector<Report> reports_;
};

/// Keeps the console quiet while it lives: neither standard output nor
/// standard error receives anything through the Portability layer (reports,
/// the main output by the main-output rule, the port's own failure reports),
/// whichever manager holds the console (the default manager or the library's
/// message stream). Every report is still made and handed to the observers
/// (so a Capture records it) and to every manager: a log, a redirection file
/// and a tool's own managers get everything as usual. Text written to the
/// console before the guard is kept and shows at the next flush; what the
/// program prints with `printf` is not concerned. Guards nest: each one puts
/// back the setting it found (Port::File::setConsoleQuiet).
class PORT_API QuietConsole {
 public:
  /// Silences the console.
  QuietConsole();
  /// Puts the console back as the guard found it.
  ~QuietConsole();
  QuietConsole(const QuietConsole&) = delete;
  QuietConsole& operator=(const QuietConsole&) = delete;

 private:
  bool wasQuiet_;
};

/// Makes the nth allocation from now (1: the next) of `vzl_malloc`,
/// `vzl_calloc` or `vzl_realloc` return null, once; the others succeed.
/// Replaces an earlier FailNthAlloc or FailAllAllocs. Aborts the program
/// when the link order is wrong (\ref link_order).
/// \param n the allocation that fails; 0 or less ends any injected failure.
PORT_API void FailNthAlloc(long n);
/// Makes every allocation from now return null, until ResetAllocFailures or
/// FailNthAlloc. Aborts the program when the link order is wrong.
PORT_API void FailAllAllocs();
/// Ends any injected failure: every allocation goes through again.
PORT_API void ResetAllocFailures();
/// The number of allocation calls (`vzl_malloc`, `vzl_calloc`, `vzl_realloc`)
/// since the process started, successful or not. Comparing it before and
/// after an operation tells how many allocations the operation makes, so a
/// test can fail each in turn with FailNthAlloc.
/// \return the count.
PORT_API long AllocCount();
/// The number of blocks from `vzl_malloc`, `vzl_calloc` or `vzl_realloc`
/// not yet given back to `vzl_free` (a block that realloc moved counts
/// once). Comparing it before and after an operation tells whether the
/// operation left a block behind.
/// \return the count.
PORT_API long LiveBlocks();

/// Ends any injected failure when it goes out of scope, so that an assertion
/// that leaves the test early does not leave allocations failing.
struct AllocFailureGuard {
  /// Changes nothing.
  AllocFailureGuard() = default;
  /// Calls ResetAllocFailures.
  ~AllocFailureGuard() { ResetAllocFailures(); }
};

}  // namespace PortTest
