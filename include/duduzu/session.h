/// \file
/// Session variables shared with the tools, reports, the main-output rule and
/// the exit to the session loop.
///
/// The variables below are process-wide and start with fixed values; the
/// library never resets them. String pointers among them belong to whoever
/// assigns them: the library neither copies nor frees them.
///
/// \code
/// if (setjmp(RestartSession) != 0) printf("status %d\n", MainEVarReturnStatus);
/// MainEVarOutFile = stdout;          // the tool's main output
/// KERBTmpDir = SystemGetTempPath();  // where temporary names go
/// \endcode
///
/// \section reports Reports and message levels
/// The library never prints a message itself. Each report asks the
/// Portability layer (duduzu_port/port.h) for its report object, giving the
/// module name "DuduzuRorez", the reporting unit (such as "../s/listutil"),
/// the source line and a revision text, then makes one issue call on it with
/// a printf format and its arguments. That object belongs to the Portability
/// layer and is reused for every report: nobody, neither the library nor a
/// tool, keeps or frees it.
///
/// The four levels travel as message types:
/// | Level   | Type | Used for                                    | Console prefix |
/// |---------|------|---------------------------------------------|----------------|
/// | fatal   | 0    | internal inconsistencies                    | "FATAL_ERROR:DuduzuRorez - " |
/// | warning | 1    | the operation goes on with a substitute     | "WARNING:DuduzuRorez - " |
/// | status  | 2    | information, and all main output            | none |
/// | error   | 4    | a requested operation failed                | "ERROR:DuduzuRorez - " |
///
/// Fatal texts read "Data corruption (<operation>) - <problem>\n". Status
/// carries the main output (\ref main_output).
///
/// Types 3, 5, 6, 7 and 8 exist for the output switches (qelmsg.h) but no
/// report of the library uses them. A fatal report does not stop anything by
/// itself: the reporting function returns its failure value (0 or null),
/// unless its documentation names a long jump.
///
/// Where reports go: until SetQelMsgMan (redirect.h) runs, the Portability
/// layer's default manager writes every report to the console. After
/// SetQelMsgMan they go to the library's message stream, which writes to the
/// console and to the log file, each output with its own switch per message
/// type (SetQelMsgMan, Qel_Msg); during a redirection they go to the
/// redirection file alone. The console is two streams: status reports (and so
/// the main output) go to standard output, warnings, errors and fatal reports
/// to standard error. A log or redirection file receives every level.
///
/// \section buffering Buffered outputs
/// Every message output writes into its C stream's buffer, as `fprintf`
/// would: status reports (and so the main output) reach their file when the
/// buffer fills (one system call per 4 KiB or more), when the library flushes
/// it, at a tool's `fflush(NULL)`, or at process exit. Warnings, errors and
/// fatal reports are written at once, on the console after the results before
/// them, so standard output and standard error keep their order when both lead
/// to one file or terminal. The library flushes every message output before a
/// long jump (ExitToSession), before a file copy (FileCopyFileToFile and the
/// other copies, which write to their destination directly: during a
/// redirection that may be the file the messages go to), at the clean-up
/// (FileRemoveAllFilesInTmp) and before SystemCmd runs its command; the
/// restore and UnsetQelMsgMan flush and close what they detach. A write that
/// fails when its buffer is flushed is reported once for that output as an
/// error (the Portability layer's "cannot write to %s: %s\n"), so a tool that
/// counts errors sees it; what the C library finds only at process exit can no
/// longer be reported. A tool that prints through its own `FILE*` as well
/// calls `fflush(NULL)` before it starts another program, as any stdio user
/// does; a signal handler must not flush (stdio is not async-signal-safe): it
/// sets a flag, and the tool flushes, restores and cleans up outside it.
///
/// \section main_output Main-output rule
/// Printing functions that take a `FILE*` (IntPrint, ListPrint,
/// ListContextualPrint, MintPrint, MintListPrint, PrintBitsEqualTo1,
/// MintPrintBitsEqualTo1, StrPrint, StrListPrint, SystemCd, SystemPwd,
/// SystemMemoryPrint) decide for every single write where it goes:
/// - when the stream is the very pointer held in #MainEVarOutFile, the write
///   becomes a status report with the same format and arguments, so it
///   follows the message outputs (console, log, redirection file);
/// - any other stream gets the text with `fprintf`.
///
/// Only pointers are compared, with no null test: while #MainEVarOutFile is
/// null, a null stream also goes to the status channel. A tool sets
/// #MainEVarOutFile (usually to `stdout`) and prints its results to it; a
/// redirection (FileRedirectMainOutFile) points it at the redirection file and
/// the restore puts it back.
///
/// \section long_jumps Long jumps to RestartSession
/// A few conditions end the current command instead of returning: a file
/// that FOPEN cannot open (status 5), a list that cannot grow (status 3, in
/// any function that adds to one, FOPEN and KERB_FOPEN included), a
/// redirection file that cannot be opened (status 1 for the messages, 5 for
/// the main output; 3 when its stacks cannot grow). ExitToSession stores the
/// status in #MainEVarReturnStatus and long-jumps (`longjmp`) to
/// #RestartSession, which the tool arms with `setjmp` before its first call
/// that can jump. Functions that can end this way say so under "Long jump".
///
/// Rules for the caller:
/// - No object with a destructor (`std::string`, `std::vector`, smart
///   pointers, containers) may be live in any frame between the `setjmp` and
///   the jumping call: the jump skips its destructor. Work with plain pointers
///   and the library's own release functions around such calls.
/// - Nothing is released on the way. Lists, strings and parameter lists that
///   only the abandoned frames knew stay allocated: keep what a command owns
///   where the session loop can find it (a static or a session record) and
///   release it after the jump.
/// - Files opened with FOPEN stay open and tracked; FileRemoveAllFilesInTmp
///   closes them at the end of the session.
/// - Local variables of the frame that called `setjmp` and were changed after
///   it must be `volatile` (or static) to be read after the jump.
///
/// \section exit_handler Exit handler: exceptions instead of the jump
/// An addition of this library to the classic exit: a tool may install a
/// handler (SetExitToSessionHandler; C++ tools use duduzu/exit.h, whose
/// guard installs one that throws duduzu::SessionExit). ExitToSession then
/// stores the status and flushes the outputs as always, and calls the handler
/// with the status instead of jumping. A handler that returns falls back to
/// the jump; with no handler installed nothing changes. The library itself
/// throws nothing and catches nothing: the exception is the handler's, and it
/// passes through the library's frames, which hold nothing to destroy.
///
/// A tool whose handler never returns need not arm #RestartSession, and the
/// rules above about objects with destructors and `volatile` locals no longer
/// bind it: the frames between unwind and their destructors run.
///
/// What an exit leaves is the same for the handler as for the jump:
/// - the library's own state as the jump leaves it: what an operation was
///   building for the caller (a result list, a record not yet added) was
///   released before the exit, the caller's inputs are unchanged (a list that
///   could not grow kept its elements), and the open-file, clean-up and
///   redirection lists are consistent (a redirection that could not open its
///   file left the outputs as they were; a file FOPEN could not open is not
///   tracked);
/// - abandoned, for the tool to own with RAII (a guard that releases them in
///   its destructor): every list, string, parameter list, Mint or pool the
///   tool made in the frames between; files it opened there with FOPEN (still
///   tracked: FCLOSE them, or FileRemoveAllFilesInTmp at the end closes
///   them); redirections it made there (still in force: restore them with
///   FileRestoreOldMainOutFile); objects its own callbacks were building when
///   the exit came from inside a callback (an element copy of ListCopy, a
///   user object's CopyUserObj: the copies made so far are attached to their
///   destination, which stays the caller's; a Qel_UserObjContainer being
///   copy-constructed is lost, so copy with CopyAllUserObjFrom into a
///   container the tool owns when the copies can exit).
///
/// Where an exit still jumps, or cannot happen:
/// - inside the library's destructors: a Qel_UserObjContainer that deletes its
///   objects runs their destructors, and an exit raised there takes the jump,
///   handler or not (no exception may leave a destructor). A tool's own
///   destructors must not call functions that can exit, as with any function
///   that throws.
/// - callbacks called from C code: the library calls none (its sorts and
///   searches are its own C++ code, and element callbacks are called from
///   C++ frames, through which the exception passes). duduzu-shell's line
///   editor (libedit) calls the completion callbacks of tools/line_editor.cpp
///   from C: they read only the shell's static command table and call nothing
///   that can exit. A tool that hands a callback to a C library (`qsort`, a
///   line editor) must not exit from it, or must catch SessionExit inside it.
/// - no library function that can exit is `noexcept`: the growth paths
///   (every list that grows) let the exception through.
#pragma once

#include <csetjmp>
#include <cstdio>

#include "duduzu/export.h"

/// Time limit for the tools, in seconds; 3600 at load. Not used by the library.
DUDUZU_API extern int MainEVarMaxTime;
/// Loop limit for the tools; 7 at load. Not used by the library.
DUDUZU_API extern int MainEvarVzlMaxLoop;
/// Technology switch of the tools; 0 at load. Not used by the library.
DUDUZU_API extern int MainEVarMorvelFF;
/// Technology switch of the tools; 0 at load. Not used by the library.
DUDUZU_API extern int MainEVarSameTechno;
/// The tools' main input stream; null at load. Not used by the library.
DUDUZU_API extern FILE* MainEVarInFile;
/// A path for the tools (not copied, not freed); null at load. Not used by the library.
DUDUZU_API extern char* QelHdpIni;
/// Verbosity of the tools; 0 at load. Not used by the library.
DUDUZU_API extern int MainEVarVerbose;
/// Return status of the session: set by ExitToSession (the status of the long
/// jump) and by a failed FOPEN (5); 0 at load. The tool reads it after a jump
/// and may reset it.
DUDUZU_API extern int MainEVarReturnStatus;
/// Depth limit for the tools; 0 at load. Not used by the library.
DUDUZU_API extern int MainEVarMorvelDepth;
/// Mapping switch for the tools; 0 at load. Not used by the library.
DUDUZU_API extern int MainEVarMorvelHMaps;
/// Mapping switch for the tools; 0 at load. Not used by the library.
DUDUZU_API extern int MainEVarMorvelFMaps;
/// The tool's main output: null at load and set by the tool (usually to
/// `stdout`). Printing to this very stream follows the \ref main_output.
/// FileRedirectMainOutFile replaces it with the redirection file and
/// FileRestoreOldMainOutFile puts the previous value back; SetQelMsgMan does
/// not touch it.
DUDUZU_API extern FILE* MainEVarOutFile;
/// Generator text for the tools' output files (not copied, not freed); null
/// at load. Not used by the library.
DUDUZU_API extern char* MainEVarEdifGeneratedBy;
/// A directory for the tools (not copied, not freed); null at load. Not used by the library.
DUDUZU_API extern char* QelHdpDir;
/// The temporary directory, ending with its separator ("/tmp/"): null at load
/// and set by the tool, for instance to the result of SystemGetTempPath.
/// Temporary names (FileCreateNameInTmpWithExtension) and the end-of-session
/// clean-up read it; while it is null they use the current directory. The
/// library never frees it: a tool that assigned a heap string releases it at
/// the end (StrFree(&KERBTmpDir)).
DUDUZU_API extern char* KERBTmpDir;
/// Count for the tools; 0 at load. Not used by the library.
DUDUZU_API extern int MainEVarMorvelCLBNumber;
/// Graphic-mode switch of the tools; 0 at load. Not used by the library.
DUDUZU_API extern int MainEvarGraphicMode;
/// Switch of the tools; 0 at load. Not used by the library.
DUDUZU_API extern int MainEVarGkerb;
/// Counter for the tools; 0 at load. The list operations do not maintain it.
DUDUZU_API extern int NumberOfCallToListCreate;
/// Counter for the tools; 0 at load. The list operations do not maintain it.
DUDUZU_API extern int NumberOfCallToListDel;
/// Counter for the tools; 0 at load. The list operations do not maintain it.
DUDUZU_API extern int NumberOfCallToRealloc;
/// Memory limit for the tools; 0 at load. Not used by the library.
DUDUZU_API extern int EVarMaxMem;

/// The jump buffer of the session loop. The tool arms it with `setjmp` before
/// its first call that can end by a long jump; ExitToSession jumps to it, and
/// `setjmp` then returns 1 (never 0). See \ref long_jumps.
DUDUZU_API extern jmp_buf RestartSession;

/// Ends the current command: stores the status in #MainEVarReturnStatus,
/// flushes the message outputs (\ref buffering) and long-jumps to
/// #RestartSession. Nothing is printed or released on the way; report first if
/// there is something to say.
/// \param code the return status; 0 is stored as 6.
/// \reports An output that fails at the flush: its one error report
/// (\ref buffering).
/// When a handler is installed (SetExitToSessionHandler), it is called with
/// the stored status after the flush, in place of the jump (\ref exit_handler).
/// \par Long jump
/// Always, unless an installed handler leaves otherwise (by an exception);
/// never returns. #RestartSession must be armed unless the handler never
/// returns.
[[noreturn]] DUDUZU_API void ExitToSession(int code);

extern "C" {
/// A session-exit handler: called by ExitToSession with the stored status
/// (never 0) instead of the long jump. It should not return (throw, or end the
/// process); when it returns, the jump is taken as without a handler.
typedef void (*ExitToSessionHandler)(int status);

/// Installs the session-exit handler (an addition of this library, \ref
/// exit_handler) and returns the previous one, to be put back later. Null
/// removes the handler: exits jump again. Nothing is allocated or reported.
/// \param handler the new handler, or null.
/// \return the handler installed before (null at load).
/// \par Long jump
/// Never.
DUDUZU_API ExitToSessionHandler SetExitToSessionHandler(ExitToSessionHandler handler);
}
