/// \file
/// C++ tools: the exit to the session as an exception instead of a long jump.
///
/// A tool that installs the guard below needs no `setjmp` and may keep objects
/// with destructors in every frame: when a command ends by ExitToSession (a
/// file FOPEN cannot open, a list that cannot grow, a redirection that cannot
/// be made), the exit throws duduzu::SessionExit from the tool's own handler,
/// and the frames between unwind as for any exception.
///
/// \code
/// duduzu::SessionExitGuard exits;  // for the whole session
/// for (;;) {
///   try {
///     std::vector<std::string> words = ...;  // RAII is fine here
///     runCommand(words);
///   } catch (const duduzu::SessionExit& e) {
///     fprintf(stderr, "ended with status %d\n", e.status());
///   }
/// }
/// \endcode
///
/// The library throws nothing itself: the throw is in this header's handler,
/// compiled into the tool. SessionExit's type information lives in libduduzu
/// (its destructor is defined there), so the tool, libduduzu and any other
/// library of the tool's see one type and a `catch` anywhere matches it.
/// What an exit leaves, and where it still jumps, is in \ref exit_handler
/// (session.h).
#pragma once

#include <exception>

#include "duduzu/export.h"
#include "duduzu/session.h"

namespace duduzu {

/// The exception of an exit to the session: thrown by the handler that
/// SessionExitGuard installs, caught by the tool's session loop.
class DUDUZU_API SessionExit : public std::exception {
 public:
  /// \param status the status ExitToSession stored in #MainEVarReturnStatus.
  explicit SessionExit(int status) noexcept : status_(status) {}
  /// Copies the status.
  SessionExit(const SessionExit&) noexcept = default;
  /// Copies the status.
  /// \return this exception.
  SessionExit& operator=(const SessionExit&) noexcept = default;
  /// Defined in libduduzu: the one home of the type's information.
  ~SessionExit() override;
  /// The exception's text.
  /// \return "ExitToSession", a static text (the status is status()).
  const char* what() const noexcept override;
  /// The session status.
  /// \return 1 the log of a redirection could not be opened, 3 a
  /// list could not grow, 5 FOPEN or a redirection could not open its file,
  /// 6 ExitToSession(0), or the code a tool passed to ExitToSession.
  int status() const noexcept { return status_; }

 private:
  int status_;
};

/// The handler SessionExitGuard installs: throws SessionExit(status).
/// \param status the status ExitToSession stored.
[[noreturn]] inline void throwSessionExit(int status) { throw SessionExit(status); }

/// Installs throwSessionExit as the session-exit handler for its scope, and
/// puts the previous handler back when it ends (guards nest). Create it in the
/// frame of the session loop, or above it; while it lives, an exit from a
/// command arrives there as SessionExit, and #RestartSession need not be
/// armed (the exits listed under \ref exit_handler that still jump are made
/// impossible by the library or by the tool's own rules).
class SessionExitGuard {
 public:
  SessionExitGuard() noexcept : previous_(SetExitToSessionHandler(throwSessionExit)) {}
  ~SessionExitGuard() { SetExitToSessionHandler(previous_); }
  SessionExitGuard(const SessionExitGuard&) = delete;
  SessionExitGuard& operator=(const SessionExitGuard&) = delete;

 private:
  ExitToSessionHandler previous_;
};

}  // namespace duduzu
