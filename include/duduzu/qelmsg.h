/// \file
/// Message control: silencing all messages or the screen alone, the reduced
/// screen of quiet mode, status lines for particular output set-ups, and
/// warnings issued once per format.
///
/// Everything acts on the message stream that SetQelMsgMan installs (see
/// \ref reports): it has the console and, optionally, a log attached, and
/// each message type can be switched on or off per output. Types are handled
/// in two groups: the screen-filtered set 3, 2, 7, 1 (the types quiet mode
/// keeps off the console; status is 2 and warning 1) and the other types 6,
/// 5, 0, 4, 8 (fatal is 0, error 4). Quiet mode is integration style with a
/// log (SetQelMsgMan).
///
/// Outputs follow the flags. The messages-on flag (Disable, Enable) and the
/// quiet-screen flag (QuietEnableScreen, QuietDisableScreen) keep their
/// values from one SetQelMsgMan to the next. Every output attached later (the
/// console and log of a new set-up, a redirection file, the console and log
/// that a restore brings back) starts with the switches these operations
/// would have left on it: while messages are off, every type off (the
/// console's screen-filtered types excepted in quiet mode); in quiet mode the
/// console's screen-filtered types on exactly when the quiet screen is open.
/// So IsQuietEnableScreen and a second Disable or Enable always agree with
/// what the outputs show. DisableScreen and EnableScreen set no flag: a
/// console attached again does not remember them.
///
/// \code
/// Qel_Msg::Disable();   // nothing reaches the console or the log
/// runNoisyStep();
/// Qel_Msg::Enable();
/// \endcode
///
/// No operation here reports about itself or ends by a long jump.
#pragma once

#include "duduzu/export.h"

/// Message control through static operations only; never instantiated. All
/// operations but IsQuietEnableScreen do nothing before SetQelMsgMan or after
/// UnsetQelMsgMan.
class DUDUZU_API Qel_Msg {
 public:
  /// Not constructible: the class only groups static operations.
  Qel_Msg() = delete;

  /// Issues a status line straight to the message stream (not through the
  /// dispatcher) while messages are on and quiet mode is in force; otherwise
  /// nothing.
  /// \param fmt printf format, checked by the compiler.
  /// \param ... its arguments.
  static void QuietStatus(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  /// Issues a status line straight to the message stream while messages are
  /// on, whether quiet mode is in force or not.
  /// \param fmt printf format, checked by the compiler.
  /// \param ... its arguments.
  static void QuietAndLogStatus(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

  /// Turns messages off: every type off for the log and the console (in
  /// quiet mode the console's screen-filtered types are left as they are). A
  /// second Disable in a row does nothing; there is no nesting count. The log
  /// is the one attached now: during a redirection, its file. Messages stay
  /// off across later set-ups until Enable.
  static void Disable();
  /// Turns messages back on, mirroring Disable; does nothing when they are on
  /// (so after DisableScreen alone it does not bring the console back).
  static void Enable();
  /// Switches the console's types off (the screen-filtered ones only outside
  /// quiet mode), leaving the log and the messages-on flag alone.
  static void DisableScreen();
  /// Switches the console's types on again, mirroring DisableScreen.
  static void EnableScreen();

  /// In quiet mode only: shuts the console to types 3 and 2 again.
  static void QuietDisableScreen();
  /// In quiet mode only: opens the console to the screen-filtered types 3,
  /// 2, 7 and 1, so status and warnings show on the screen too.
  static void QuietEnableScreen();
  /// Whether quiet mode is in force and its screen has been opened by
  /// QuietEnableScreen (in this session or, the flag being kept, an earlier
  /// one: the console then shows the screen-filtered types). May be called
  /// at any time.
  /// \return true or false.
  static bool IsQuietEnableScreen();

  /// A warning the first time its format text is seen, followed by the status
  /// "Last warning will be issued only once.\n"; later calls with the same
  /// text (whatever the pointer or the arguments) issue nothing. The text is
  /// copied, so the format need not outlive the call. It is recorded even
  /// while messages are off (the output switches then decide what shows).
  /// The texts are kept until the library is unloaded at process exit, after
  /// the static objects of the programs and libraries that link it: a static
  /// destructor may still call WarnOnce during a session.
  /// \param fmt printf format, checked by the compiler.
  /// \param ... its arguments.
  static void WarnOnce(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
};
