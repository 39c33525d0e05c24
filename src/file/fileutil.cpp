// Tracked file handles and file helpers: the open-file list, existence tests,
// fall-back opening, copying and file-name splitting.
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "duduzu/file.h"
#include "duduzu/intutil.h"
#include "duduzu/list.h"
#include "duduzu/str.h"
#include "file/openfiles.h"
#include "frame/unit.h"
#include "list/keptlist.h"
#include "list/listgrow.h"

namespace {

constexpr const char* kUnit = "../s/fileutil";

dz::KeptList openFiles;  // handles of the tracked opens; made by the first one

// The stream's status-flag word: glibc's FILE::_flags, low 16 bits as signed.
int flagWord(FILE* stream) { return static_cast<int16_t>(stream->_flags); }

FILE* openAlternate(const char* name, const char* altDir, int report, const char* mode) {
  if (!name) return nullptr;
  FILE* f = fopen(name, mode);
  if (f || !altDir) return f;
  char* candidate = StrCopy(altDir);  // altDir brings its own separator
  StrSafeCatPX(&candidate, name);
  // A join lost for want of memory leaves the directory alone, never opened.
  bool joined = candidate && strlen(candidate) == strlen(altDir) + strlen(name);
  f = joined ? fopen(candidate, mode) : nullptr;
  if (!f && report) DZ_REPORT(Error, "File not found : %s\n", name);
  StrFree(&candidate);
  return f;
}

// One file for both stats: the same device and inode, whatever the names,
// links or streams that lead to it. A character device (a terminal, /dev/null)
// is read and written as separate channels and never counts.
bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && !S_ISCHR(a.st_mode);
}

// Copies from to to from their current positions to the end of from. False,
// with nothing written, when both are one file (the copy would feed on its own
// output); false too after a read or write error.
bool copyRest(FILE* from, FILE* to) {
  struct stat a, b;
  if (fstat(fileno(from), &a) == 0 && fstat(fileno(to), &b) == 0 && sameFile(a, b)) return false;
  // The reports made so far may be buffered for the same file (the main
  // output during a redirection): they go first.
  Port::File::flushAll();
  // Buffered: the same bytes as a character-by-character copy, in large blocks.
  char buf[65536];
  for (size_t n; (n = fread(buf, 1, sizeof buf, from)) > 0;)
    if (fwrite(buf, 1, n, to) != n) return false;
  return !ferror(from) && fflush(to) == 0;
}

// Lets the kernel copy between the descriptors of two streams that have
// nothing buffered yet. It stops at the end or at the first refusal (a pipe,
// another file system); the stdio copy then goes on from the same offsets.
void kernelCopy(FILE* from, FILE* to) {
  while (copy_file_range(fileno(from), nullptr, fileno(to), nullptr, size_t{1} << 30, 0) > 0) {
  }
}

// New copy of the first len characters of name.
char* prefixCopy(const char* name, size_t len) {
  char* r = StrCopy(name);
  if (r) r[len] = '\0';
  return r;
}

}  // namespace

DomList*& dz::trackedFiles() { return openFiles.get(); }

bool dz::takeRoom(dz::ListRoom* room) {
  room->created = 0;
  for (DomList** list : room->lists)
    if (list && *list) dz::makeRoom(*list, 1);
  for (unsigned i = 0; i < 3; ++i) {
    DomList** list = room->lists[i];
    if (!list || *list) continue;
    if (!(*list = ListCreate())) {
      dz::giveRoomBack(room);
      return false;
    }
    room->created |= 1u << i;
  }
  return true;
}

void dz::giveRoomBack(dz::ListRoom* room) {
  for (unsigned i = 0; i < 3; ++i)
    if (room->created & (1u << i)) ListQuickDelete(room->lists[i]);
  room->created = 0;
}

void dz::cannotOpen(const char* name) {
  DZ_REPORT(Status, "\nCan not Open File : %s !\n", name);
  MainEVarReturnStatus = 5;
  ExitToSession(5);
}

FILE* KERB_FOPEN(const char* name, const char* mode) {
  // The list has its room before the file is opened, so that a failed growth
  // leaves no descriptor behind. A list that cannot be created leaves the
  // handle untracked.
  dz::ListRoom room = {{&openFiles.get(), nullptr, nullptr}, 0};
  bool tracked = dz::takeRoom(&room);
  FILE* f = fopen(name, mode);
  if (f && tracked) ListAddElt(openFiles.get(), reinterpret_cast<int*>(f));
  if (!f) dz::giveRoomBack(&room);
  return f;
}

FILE* FOPEN(const char* name, const char* mode) {
  FILE* f = KERB_FOPEN(name, mode);
  if (!f) dz::cannotOpen(name);
  return f;
}

int FCLOSE(FILE* stream) {
  int before = flagWord(stream);
  // glibc releases every stream but the standard three when closing it; the
  // word of a released stream reads 0.
  FILE* kept = stream == stdin    ? stdin
               : stream == stdout ? stdout
               : stream == stderr ? stderr
                                  : nullptr;
  // Handles are compared whole: an int would hold only part of a 64-bit one.
  int pos = ListMemberOfList(openFiles.get(), reinterpret_cast<int*>(stream), PtrIdentical);
  if (pos) ListDelInsert(openFiles.get(), pos);
  int result = fclose(stream);
  if (result != 0)
    DZ_REPORT(Status, "\nCan not Close File [%d/%d]!\n", before, kept ? flagWord(kept) : 0);
  return result;
}

void dz::closeAllTracked() {
  DomList* list = openFiles.get();
  openFiles.get() = nullptr;  // detached first, so FCLOSE leaves the walk alone
  for (int i = 0; list && i < list->count; ++i) FCLOSE(reinterpret_cast<FILE*>(list->elements[i]));
  ListQuickDelete(&list);
}

FILE* FileExistThenOpenRead(const char* name) { return name ? fopen(name, "r") : nullptr; }

FILE* FileOpenWrite(const char* name) { return name ? fopen(name, "w") : nullptr; }

FILE* FileOpenReadAlternate(const char* name, const char* altDir, int report) {
  return openAlternate(name, altDir, report, "r");
}

FILE* FileOpenWriteAlternate(const char* name, const char* altDir, int report) {
  return openAlternate(name, altDir, report, "w");
}

int FileExist(const char* name, const char* mode) {
  if (!name || !mode) return 0;
  bool read = !strcasecmp(mode, "r");
  if (!read && strcasecmp(mode, "w") != 0) return 0;
  // A FIFO is never opened: an open would wait for the other end, or wake a
  // writer that waits for a reader. Its permission answers instead.
  struct stat st;
  if (stat(name, &st) == 0 && S_ISFIFO(st.st_mode)) return access(name, read ? R_OK : W_OK) == 0;
  // The opens of fopen's "r" and "w", which must not wait on a device either.
  int fd =
      open(name, (read ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC) | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return 0;
  close(fd);
  return 1;
}

void FileCopyFileToFile(FILE* from, FILE* to) { copyRest(from, to); }

int FileCopyFileNameToFile(char* fromName, FILE* to) {
  FILE* from = FileExistThenOpenRead(fromName);
  if (!from) return 0;
  bool copied = copyRest(from, to);
  FCLOSE(from);
  return copied;
}

int FileCopyFileNameToFileName(char* fromName, char* toName) {
  FILE* from = FileExistThenOpenRead(fromName);
  if (!from) return 0;
  // Refused before the destination is truncated: a directory, which cannot be
  // read, and the source file itself under any name.
  struct stat src, dst;
  bool refused =
      fstat(fileno(from), &src) == 0 &&
      (S_ISDIR(src.st_mode) || (toName && stat(toName, &dst) == 0 && sameFile(src, dst)));
  FILE* to = refused ? nullptr : FileOpenWrite(toName);
  if (!to) {
    FCLOSE(from);
    return 0;
  }
  kernelCopy(from, to);
  bool copied = copyRest(from, to);
  FCLOSE(from);
  return FCLOSE(to) == 0 && copied;
}

void FileRemoveFile(const char* name) {
  if (FileExist(name, "r")) remove(name);
}

char* FileRemoveExtension(const char* name) {
  if (!name) return nullptr;
  const char* sep = StrChrSlash(name);
  const char* dot = strchr(sep ? sep + 1 : name, '.');
  return prefixCopy(name, dot ? static_cast<size_t>(dot - name) : strlen(name));
}

char* FileGetDirName(char* name) {
  if (!name) return nullptr;
  const char* sep = StrChrSlash(name);
  return prefixCopy(name, sep ? static_cast<size_t>(sep - name) + 1 : 0);
}

char* FileGetFileExtension(char* name) {
  if (!name) return nullptr;
  // From the last character down to the second; the first is never examined.
  for (size_t i = strlen(name); i-- > 1;) {
    if (name[i] == '.') return StrCopy(name + i + 1);
    if (name[i] == '/' || name[i] == '\\' || name[i] == ':') return nullptr;
  }
  return nullptr;
}
