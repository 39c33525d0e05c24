/// \file
/// The tool's message manager and the redirection of its output.
///
/// SetQelMsgMan installs the library's message stream in place of the
/// Portability layer's default manager, writing to the console and an
/// optional log file (see \ref reports). While it is installed, the messages
/// and the main output (#MainEVarOutFile) can be sent to another file for a
/// while and brought back, in nested redirect/restore pairs. UnsetQelMsgMan
/// undoes the set-up at the end.
///
/// \code
/// SetQelMsgMan(logName, false, false);
/// FileRedirectMainOutFile(reportName);  // messages and main output go there
/// FileRestoreOldMainOutFile();
/// UnsetQelMsgMan();
/// \endcode
#pragma once

#include "duduzu/export.h"
#include "duduzu/list.h"

/// Installs the library's message stream as the message manager, with the
/// console attached and, when a log file is named, that file (created or
/// truncated) as the log. It clears quiet mode and sets the dispatcher's line
/// width to 1024; it does not touch #MainEVarOutFile.
///
/// Integration style needs the log: with it, the console no longer shows
/// message types 3, 2, 7 and 1 (so status and warnings appear only in the
/// log) and, unless `noLatch`, quiet mode is on (Qel_Msg). Without a log it
/// is ignored with a warning.
///
/// The messages-on and quiet-screen flags of Qel_Msg outlive a session, and
/// the console and the log start with the switches they give (see Qel_Msg):
/// after a session that ended with messages off, both start with every type
/// off, and Qel_Msg::Enable brings them back; in quiet mode with the screen
/// left open by Qel_Msg::QuietEnableScreen, the console is not filtered.
/// \param logFileName the log file; null for none. Not kept.
/// \param intStyle integration style.
/// \param noLatch keep quiet mode off under integration style; with either
///   switch, a restored redirection filters the console again.
/// \reports Error "unable to open log file '%s'\n" with the name when the log
///   cannot be opened (the set-up goes on without it); warning
///   "No log file : `-intstyle\" ignored.\n" for integration style without a log.
/// \nolongjump
DUDUZU_API void SetQelMsgMan(char* logFileName, bool intStyle, bool noLatch);
/// Puts the default manager back, closes the log and destroys the message
/// stream. Call it once per SetQelMsgMan, at the end of the session, after
/// restoring every redirection; until the next SetQelMsgMan, message control
/// does nothing and the redirection functions must not be called. The console
/// is flushed and the log flushed and closed, each checked: a tool that counts
/// error reports learns here of a write that failed in the end.
/// \reports Error "cannot write to %s: %s\n" or "cannot close %s: %s\n" (module
///   "DuduzuPort") for the console or the log when it fails now, once per
///   output.
/// \nolongjump
DUDUZU_API void UnsetQelMsgMan();

/// Sends the messages (to this file alone: no console, no outer log) and the
/// main output to `logFileName`, appending to it. #MainEVarOutFile becomes a
/// tracked stream on that file, opened in mode "a". Redirections nest; each
/// is undone by FileRestoreOldMainOutFile. All or nothing: everything that
/// can fail (room in the stacks and the open-file list, both opens of the
/// file) comes first, and a failure leaves the depth, the outputs and
/// #MainEVarOutFile as they were before the long jump.
///
/// The file is the log that Qel_Msg::Disable and Qel_Msg::Enable switch
/// until it is restored, and it starts with every type off while messages
/// are off.
/// \param logFileName the file; not kept.
/// \reports Error "Something wrong when opening logfile : %s\n" with the name
///   when the file cannot be opened for the messages (status 1); status
///   "\nCan not Open File : %s !\n" when it cannot be opened for the main
///   output (status 5); fatal "Data corruption (ListAddElt) - Memory Full\n"
///   when memory runs out (status 3). Each is followed by the long jump.
/// \longjump{1}
///   Also status 5 and 3, as said.
/// \pre SetQelMsgMan is in place.
DUDUZU_API void FileRedirectMainOutFile(char* logFileName);
/// Undoes the latest unrestored redirection: closes its file and its main
/// output, re-attaches the previous log (or, at the outermost level, the
/// console and the set-up log) and puts the previous #MainEVarOutFile back.
/// Without an unrestored redirection it does nothing.
///
/// What it re-attaches starts with the switches the Qel_Msg flags give it:
/// every type off while messages are off (in quiet mode the console's types
/// 3, 2, 7 and 1 excepted, which follow the quiet screen). Back at the set-up's
/// log, integration style or the no-latch switch of SetQelMsgMan keeps types
/// 3, 2, 7 and 1 off the console again, unless quiet mode's screen is open.
/// \pre SetQelMsgMan is in place.
/// The redirection file's message output is flushed and closed, each checked.
/// \reports Status "\nCan not Close File [%d/%d]!\n" (from FCLOSE) in the
///   unlikely case that closing the redirected main output fails; error
///   "cannot write to %s: %s\n" or "cannot close %s: %s\n" (module
///   "DuduzuPort") when the redirection's message output fails now.
/// \nolongjump
DUDUZU_API void FileRestoreOldMainOutFile();

/// The file-copy command: copies the file named by parameter "ifn" to the
/// one named by "ofn" (names matched ignoring case).
/// \param params the command's parameter list, unchanged; may be null.
/// \return 1 copied, 0 otherwise.
/// \reports Status "Missing -ifn parameter\n" or "Missing -ofn parameter\n"
///   for a missing parameter; status "Copy (%s -> %s) operation failed\n"
///   with the two names when the copy fails.
/// \nolongjump
DUDUZU_API int FileCopyInterf(DomList* params);
