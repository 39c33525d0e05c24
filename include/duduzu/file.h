/// \file
/// File services: tracked opening and closing of C streams, existence tests,
/// fall-back opening, copying, file-name splitting, temporary names and the
/// end-of-session clean-up.
///
/// Tracked handles (FOPEN, KERB_FOPEN) join a process-wide open-file list,
/// and FileRemoveAllFilesInTmp closes whatever is still on it. The other
/// opens give plain streams; FCLOSE closes both kinds. Temporary names are
/// made in #KERBTmpDir and registered for removal at the end of the session.
///
/// Ownership: strings returned here are new heap strings owned by the caller
/// (StrFree). Functions taking a name return their empty result (null or 0)
/// at once for a null name. None of these functions creates a temporary file:
/// they make, reserve and remember names.
///
/// \code
/// char* scratch = FileCreateNameInTmpWithExtension("v");  // removed at the end
/// FILE* f = FOPEN(scratch, "w");  // long jump with status 5 on failure
/// FCLOSE(f); StrFree(&scratch);
/// \endcode
#pragma once

#include <cstdio>

#include "duduzu/export.h"

/// Opens a file with `fopen` and tracks the handle; a failure ends the command.
/// \param name the file name.
/// \param mode the `fopen` mode.
/// \return the open handle; never null. Close it with FCLOSE (or leave it to
///   FileRemoveAllFilesInTmp).
/// \reports Status "\nCan not Open File : %s !\n" with the name, before the
///   long jump; fatal "Data corruption (ListAddElt) - Memory Full\n" (long
///   jump with status 3, nothing opened) when the open-file list cannot grow.
/// \longjump{5}
DUDUZU_API FILE* FOPEN(const char* name, const char* mode);
/// Opens a file with `fopen` and tracks the handle. A file that cannot be
/// opened gives null, without a report, instead of ending the command; the
/// open-file list that cannot grow still ends it (long jump, status 3).
/// \param name the file name.
/// \param mode the `fopen` mode.
/// \return the open handle (FCLOSE), or null when it cannot be opened. Room
///   in the open-file list is taken before the open, so a growth failure
///   leaves no handle behind; when the list cannot even be created (after its
///   creation report) the handle is returned untracked.
/// \reports Fatal "Data corruption (ListAddElt) - Memory Full\n" before the
///   long jump when the open-file list cannot grow; the creation report of
///   ListCreateWithSize.
/// \longjump{3}
DUDUZU_API FILE* KERB_FOPEN(const char* name, const char* mode);
/// Closes any stream, tracked or not, and takes it off the open-file list
/// (whether the close succeeds or not).
/// \param stream the stream; closed.
/// \return `fclose`'s result: 0 on success.
/// \reports Status "\nCan not Close File [%d/%d]!\n" with the stream's status
///   flags before and after the close, when the close fails.
/// \nolongjump
DUDUZU_API int FCLOSE(FILE* stream);

/// Opens a file for reading ("r"), untracked.
/// \param name the file name; null gives null.
/// \return the stream (FCLOSE or `fclose`), or null.
/// \noreports
/// \nolongjump
DUDUZU_API FILE* FileExistThenOpenRead(const char* name);
/// Opens a file for writing ("w": created or truncated), untracked.
/// \param name the file name; null gives null.
/// \return the stream (FCLOSE or `fclose`), or null.
/// \noreports
/// \nolongjump
DUDUZU_API FILE* FileOpenWrite(const char* name);
/// Opens `name` for reading, or else `altDir` followed directly by `name`, untracked.
/// \param name the file name; null gives null.
/// \param altDir the fall-back directory with its trailing separator; null: no fall-back.
/// \param report non-zero to report a double failure.
/// \return the stream (FCLOSE or `fclose`), or null.
/// \reports Error "File not found : %s\n" with `name` as given, when both
///   opens fail and `report` is non-zero.
/// \nolongjump
DUDUZU_API FILE* FileOpenReadAlternate(const char* name, const char* altDir, int report);
/// FileOpenReadAlternate with mode "w".
/// \param name the file name; null gives null.
/// \param altDir the fall-back directory with its trailing separator; null: no fall-back.
/// \param report non-zero to report a double failure.
/// \return the stream (FCLOSE or `fclose`), or null.
/// \reports As FileOpenReadAlternate.
/// \nolongjump
DUDUZU_API FILE* FileOpenWriteAlternate(const char* name, const char* altDir, int report);

/// Whether the file can be opened in the mode. Mode "w" creates the file or
/// truncates it to zero length. It never waits: a FIFO is not opened but
/// answered by its read or write permission, and a device is opened without
/// waiting.
/// \param name the file name; null gives 0.
/// \param mode "r" or "w" in either case; anything else (or null) gives 0
///   without touching the file.
/// \return 1 or 0.
/// \noreports
/// \nolongjump
DUDUZU_API int FileExist(const char* name, const char* mode);

/// Copies from the current position of `from` to its end onto `to` at its
/// current position, then flushes `to`; neither stream is closed or rewound.
/// When both streams lead to one file (same device and inode; character
/// devices such as terminals aside) nothing is written, since the copy would
/// feed on its own output. The message outputs are flushed first, so that the
/// reports made before the copy come before it when `to` is the file they go
/// to (the main output during a redirection).
/// \param from the source stream.
/// \param to the destination stream.
/// \reports Error "cannot write to %s: %s\n" (module "DuduzuPort") for a
///   message output that fails when it is flushed, once per output
///   (\ref buffering).
/// \nolongjump
DUDUZU_API void FileCopyFileToFile(FILE* from, FILE* to);
/// Copies the file named `fromName` onto a stream; the source is closed, the
/// destination is not.
/// \param fromName the source file; null gives 0.
/// \param to the destination stream.
/// \return 1 copied; 0 when the source cannot be opened, is the file `to`
///   writes to, or a read or write fails.
/// \noreports
/// \nolongjump
DUDUZU_API int FileCopyFileNameToFile(char* fromName, FILE* to);
/// Copies one file onto another, which is created or truncated.
/// \param fromName the source file; null gives 0.
/// \param toName the destination file; null gives 0.
/// \return 1 copied; 0 failed (no handle is left open): the source missing or
///   a directory, `toName` naming the source file itself under any name (it
///   is then left untouched), `toName` not writable, or a read, write or
///   close error.
/// \noreports
/// \nolongjump
DUDUZU_API int FileCopyFileNameToFileName(char* fromName, char* toName);
/// Deletes a file when FileExist(name, "r") says it exists and is readable
/// (so it never waits on a FIFO or device).
/// \param name the file name; null does nothing.
/// \noreports
/// \nolongjump
DUDUZU_API void FileRemoveFile(const char* name);

/// The name cut at the first dot of its base name ("a.b/c.d.e" gives
/// "a.b/c", "d/.x" gives "d/"); dots of the directory part never count.
/// \param name the name; null gives null.
/// \return a new string (StrFree); null as said or when memory is out.
/// \noreports
/// \nolongjump
DUDUZU_API char* FileRemoveExtension(const char* name);
/// The directory part: up to and including the last backslash, or else the
/// last slash ("a/b/c.v" gives "a/b/"); empty when there is neither.
/// \param name the name; null gives null.
/// \return a new string (StrFree); null as said or when memory is out.
/// \noreports
/// \nolongjump
DUDUZU_API char* FileGetDirName(char* name);
/// The text after the last dot of the last component ("a.b.c" gives "c",
/// "x." gives ""). The first character is never taken for the dot, so ".v"
/// has none.
/// \param name the name; null gives null.
/// \return a new string (StrFree); null when there is no extension (a '/',
///   '\\' or ':' is met before a dot, or the name is shorter than 2), and
///   when memory is out.
/// \noreports
/// \nolongjump
DUDUZU_API char* FileGetFileExtension(char* name);

/// A short name without directory or extension: "p", four base-36 digits of
/// the process number (SystemGetPID) and three of a name counter, such as
/// "p00rr000". Names repeat after 46656 in one process.
/// \return the name (StrFree); null when memory is out.
/// \noreports
/// \nolongjump
DUDUZU_API char* FileRandomNameNoExtension();
/// A temporary name: #KERBTmpDir (the current directory while it is null),
/// a name from FileRandomNameNoExtension, then "." and the extension. The
/// name is reserved for the session, the file itself is not made: the caller
/// creates it as it likes (FOPEN, mkdir...). The reservation is an empty entry
/// ".<stem>.reserved" beside the name (".p00rr000.reserved" for
/// "p00rr000.v"), made with O_CREAT|O_EXCL so that only one session gets it;
/// FileRemoveAllFilesInTmp removes it after the file. The counter moves on
/// past every stem whose entry exists (another session's, one at work on the
/// same clock or one that ended without its clean-up and left its entry;
/// such a leftover keeps its stem taken until it is removed by hand) and past
/// every name whose file (or link) exists, so names never go to two sessions
/// at once and the clean-up never removes a file the session did not name.
/// In a directory that is missing or that the session may not write to, the
/// name is handed out without an entry, as such a directory holds no file of
/// the session's. The name is relative when #KERBTmpDir is; the clean-up removes
/// the file where the name pointed when it was made, wherever the session
/// has gone since. The clean-up list keeps a copy of its own, so the caller
/// may free the result whenever it likes.
/// \param extension the extension without its dot; null gives a name without a dot.
/// \return the full name (StrFree); null, with nothing registered or
///   reserved, when memory is out, when #KERBTmpDir is relative (or null) and
///   the working directory cannot be read, when an entry cannot be made for
///   another reason (no descriptor left, a full disk), or when every one of
///   the 46656 names is taken.
/// \noreports
/// \longjump{3}
DUDUZU_API char* FileCreateNameInTmpWithExtension(const char* extension);
/// FileCreateNameInTmpWithExtension("tmp").
/// \return the full name (StrFree); null as for FileCreateNameInTmpWithExtension.
/// \noreports
/// \longjump{3}
DUDUZU_API char* FileCreateRandomName();
/// Registers `name` for removal by FileRemoveAllFilesInTmp. A relative name
/// is kept together with the working directory of the call, so the clean-up
/// removes that file wherever the session has gone since.
/// \param name the file name, unchanged and not kept; null does nothing.
///   Nothing is registered when memory is out or when the name is relative
///   and the working directory cannot be read.
/// \noreports
/// \longjump{3}
DUDUZU_API void FileAddFileNameForCleanOnExit(char* name);
/// The end-of-session clean-up: closes every tracked handle still open (a
/// redirection's main output included, so no redirection may be restored
/// afterwards), removes every registered file that exists (where it was when
/// registered), then the reservation entries the session made for its
/// temporary names (after the files, so that no other session takes a name
/// whose file is still there), then "kerb<process number>.ren" in
/// #KERBTmpDir when present. That last name is not reserved: another session
/// with the same process number (started within the same ten seconds) may own
/// the file, and it is removed all the same. Registrations and tracked opens
/// made afterwards start anew. The message outputs are flushed before anything
/// is closed.
/// \reports Error "cannot write to %s: %s\n" (module "DuduzuPort") for a
///   message output that fails when it is flushed, once per output
///   (\ref buffering).
/// \nolongjump
DUDUZU_API void FileRemoveAllFilesInTmp();
