/// \file
/// System services: the command processor, the working directory, the
/// environment, the temporary directory, a per-run process number, memory
/// use, rounding and byte-reversed binary items.
///
/// \code
/// KERBTmpDir = SystemGetTempPath();  // "/tmp/" or $TMPDIR with its slash
/// SystemPwd(MainEVarOutFile);
/// StrFree(&KERBTmpDir);              // at the end of the session
/// \endcode
///
/// No function here ends by a long jump.
#pragma once

#include <cstdio>

#include "duduzu/export.h"

/// Runs a command through the command processor (`system`); its result is
/// ignored. The message outputs and every C stream are flushed first, so that
/// what the session printed comes before what the command prints.
/// \param cmd the command line.
/// \reports Error "cannot write to %s: %s\n" (module "DuduzuPort") for a
///   message output that fails when it is flushed, once per output
///   (\ref buffering).
/// \nolongjump
DUDUZU_API void SystemCmd(const char* cmd);
/// Changes the working directory, then prints "Current Dir is : %s\n" with
/// the current one \mainout.
/// \param f the destination stream.
/// \param dir the directory; null or 1024 characters or more count as a failed change.
/// \return 1, also when the change failed (which shows only in its message).
/// \reports Error "Cannot change Dir, Dir not changed\n" for a failed change
///   when `f` is #MainEVarOutFile (another stream gets
///   "Error - Cannot change Dir, Dir not changed\n"); status
///   "Current Dir is : %s\n" when `f` is #MainEVarOutFile.
/// \nolongjump
DUDUZU_API int SystemCd(FILE* f, const char* dir);
/// Prints the working directory and a newline \mainout.
/// \param f the destination stream.
/// \return 1.
/// \reports Status "%s\n" when `f` is #MainEVarOutFile.
/// \nolongjump
DUDUZU_API int SystemPwd(FILE* f);
/// The process environment's value of `name`.
/// \param name the variable; null gives null.
/// \return the value, owned by the C runtime (not to be freed), or null when unset.
/// \noreports
/// \nolongjump
DUDUZU_API char* SystemGetEnv(const char* name);
/// The temporary directory: $TMPDIR, or "/tmp" when it is unset or empty,
/// always ending in '/'.
/// \return a new 1024-byte heap string (StrFree); empty when the directory
///   does not fit; null when memory is out.
/// \noreports
/// \nolongjump
DUDUZU_API char* SystemGetTempPath(void);
/// A small per-run number from 1 to 1000, taken from the clock (tens of
/// seconds) on the first call and kept for the rest of the process. It is not
/// the operating system's process id; it only makes temporary names differ
/// between runs.
/// \return the number.
/// \noreports
/// \nolongjump
DUDUZU_API int SystemGetPID(void);
/// The host identifier, which is always 1.
/// \return 1.
/// \noreports
/// \nolongjump
DUDUZU_API long SystemGetHostId(void);
/// Does nothing (kept for the tools that call it).
/// \param f ignored.
/// \param on ignored.
/// \noreports
/// \nolongjump
DUDUZU_API void SystemSetDebugMode(FILE* f, int on);
/// The memory-usage figure of the Portability layer.
/// \return the figure.
/// \noreports
/// \nolongjump
DUDUZU_API unsigned int SystemMemoryGet(void);
/// Prints "\n%s : %u\n" with the label and the memory-usage figure \mainout.
/// \param f the destination stream.
/// \param label the label.
/// \reports Status, as said, when `f` is #MainEVarOutFile.
/// \nolongjump
DUDUZU_API void SystemMemoryPrint(FILE* f, char* label);
/// Rounds to the nearest int, halves away from zero (2.5 gives 3, -0.5 gives -1).
/// \param x the value; must fit an int.
/// \return the rounded value.
/// \noreports
/// \nolongjump
DUDUZU_API int SystemIRint(float x);
/// Writes `n` items of `size` bytes, each with its bytes reversed in the file
/// (most significant byte first on this little-endian platform). Size 1
/// writes the bytes as they are. Write errors are not reported.
/// \param data the items, unchanged.
/// \param size bytes per item.
/// \param n number of items.
/// \param f the stream.
/// \noreports
/// \nolongjump
DUDUZU_API void SystemFWrite(char* data, unsigned size, unsigned n, FILE* f);
/// Reads `n` items written by SystemFWrite with the same `size`, reversing
/// each item's bytes back.
/// \param data destination of n * size bytes; items read before a short
///   read stay stored.
/// \param size bytes per item.
/// \param n number of items.
/// \param f the stream.
/// \return `n` when every item was read, 0 after a short read (or when the
///   item buffer cannot be had); for size 1, the byte count `fread` gives.
/// \noreports
/// \nolongjump
DUDUZU_API int SystemFRead(char* data, unsigned size, unsigned n, FILE* f);

/// A clock in seconds, for SystemSetClock.
typedef long long (*SystemClockFn)(void);
/// Replaces the clock that SystemGetPID reads on its first call, so that a
/// test or a reproducible run gets a known number.
/// \param clock the clock; null restores `time`.
/// \noreports
/// \nolongjump
DUDUZU_API void SystemSetClock(SystemClockFn clock);
