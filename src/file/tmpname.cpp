// Temporary names and the end-of-session clean-up.
//
// Sessions that read the clock within the same ten seconds share the process
// field of their names, so a name is reserved before it is handed out: the
// entry ".<stem>.reserved" beside it (the stem being the 8-character name
// without extension) is made with O_CREAT|O_EXCL, which only one session can
// do. An entry that is there already, made by a session still at work or left
// by one that ended without its clean-up, marks the stem as taken. The clean-up
// removes the session's files first and its own entries after them. Every
// name to remove is kept absolute, resolved against the working directory of
// the moment it was registered, so a later change of directory does not move it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "duduzu/file.h"
#include "duduzu/list.h"
#include "duduzu/str.h"
#include "duduzu/system.h"
#include "file/openfiles.h"
#include "frame/unit.h"
#include "list/keptlist.h"
#include "str/strbuild.h"

namespace {

constexpr unsigned kNames = 36 * 36 * 36;  // counter values before the names repeat
unsigned nameCounter = 0;                  // names made so far; never reset

// Removes a reservation entry the session made and frees its name: the
// release of the reservation list, by the clean-up or by ListKill, so that no
// entry outlives the session.
void dropReservation(int** slot) {
  unlink(reinterpret_cast<char*>(*slot));
  ListElemFree(slot);
}

dz::KeptList cleanNames(ListElemFree);       // absolute names of the files to remove at the end
dz::KeptList reservations(dropReservation);  // absolute names of the entries this session made

// The w least significant base-36 digits of v ("0"-"9", "a"-"z"), most
// significant first, zero-padded, in out (w + 1 bytes).
void base36Field(unsigned v, int w, char* out) {
  out[w] = '\0';
  for (int i = w - 1; i >= 0; --i, v /= 36) out[i] = "0123456789abcdefghijklmnopqrstuvwxyz"[v % 36];
}

// KERBTmpDir, or the current directory (an empty prefix) when it is not set.
const char* tmpDir() { return KERBTmpDir ? KERBTmpDir : ""; }

// `name` as it is found from the working directory now: the name itself when
// absolute, else the working directory, a slash and the name. Null when memory
// is out or the working directory cannot be read.
char* located(const char* name) {
  if (name[0] == '/') return StrCopy(name);
  char cwd[PATH_MAX];
  if (!getcwd(cwd, sizeof cwd)) return nullptr;
  return dz::heapPrintf("%s%s%s", cwd, strcmp(cwd, "/") != 0 ? "/" : "", name);
}

// What the attempt at a reservation entry gave.
enum class Entry { made, taken, needless, failed };

Entry reserve(const char* entry) {
  int fd = open(entry, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) {
    close(fd);
    return Entry::made;
  }
  if (errno == EEXIST) return Entry::taken;
  // A directory that is missing or that the session may not write to holds
  // no file of the session's: its names need no entry.
  bool closed = errno == ENOENT || errno == ENOTDIR || errno == EACCES || errno == EROFS;
  return closed ? Entry::needless : Entry::failed;
}

// The first free name from the counter on, as tmpDir() gives it; `where` is
// that directory made absolute. The name's absolute form joins the clean-up
// list and its reservation entry the reservation list, both of which have
// room. Null when memory is out, when an entry cannot be made (no descriptor
// left, a full disk) or when every name is taken.
char* takeFreeName(const char* where, const char* extension) {
  const char* dot = extension ? "." : "";
  const char* ext = extension ? extension : "";
  for (unsigned tries = 0; tries < kNames; ++tries) {
    char* stem = FileRandomNameNoExtension();
    char* path = stem ? dz::heapPrintf("%s%s%s%s", tmpDir(), stem, dot, ext) : nullptr;
    char* file = path ? dz::heapPrintf("%s%s%s%s", where, stem, dot, ext) : nullptr;
    char* entry = file ? dz::heapPrintf("%s.%s.reserved", where, stem) : nullptr;
    StrFree(&stem);
    Entry got = entry ? reserve(entry) : Entry::failed;
    struct stat st;
    bool vacant = (got == Entry::made || got == Entry::needless) && lstat(file, &st) != 0;
    if (vacant) {
      ListAddElt(cleanNames.get(), reinterpret_cast<int*>(file));
      if (got == Entry::made)
        ListAddElt(reservations.get(), reinterpret_cast<int*>(entry));
      else
        StrFree(&entry);
      return path;
    }
    if (got == Entry::made) unlink(entry);  // a file has the name already
    StrFree(&path);
    StrFree(&file);
    StrFree(&entry);
    if (got == Entry::failed) return nullptr;
  }
  return nullptr;
}

}  // namespace

char* FileRandomNameNoExtension() {
  char* name = static_cast<char*>(vzl_calloc(255, 1));
  if (!name) return nullptr;
  char process[5], counter[4];
  base36Field(static_cast<unsigned>(SystemGetPID()), 4, process);
  base36Field(nameCounter++, 3, counter);
  snprintf(name, 255, "p%s%s", process, counter);
  return name;
}

char* FileCreateNameInTmpWithExtension(const char* extension) {
  // Room in both lists before anything is made, so that a failed growth
  // leaves nothing behind.
  dz::ListRoom room = {{&cleanNames.get(), &reservations.get(), nullptr}, 0};
  if (!dz::takeRoom(&room)) return nullptr;
  char* where = located(tmpDir());
  char* path = where ? takeFreeName(where, extension) : nullptr;
  StrFree(&where);
  if (!path) dz::giveRoomBack(&room);
  return path;
}

char* FileCreateRandomName() { return FileCreateNameInTmpWithExtension("tmp"); }

void FileAddFileNameForCleanOnExit(char* name) {
  if (!name) return;
  dz::ListRoom room = {{&cleanNames.get(), nullptr, nullptr}, 0};
  if (!dz::takeRoom(&room)) return;
  char* where = located(name);
  if (where)
    ListAddElt(cleanNames.get(), reinterpret_cast<int*>(where));
  else
    dz::giveRoomBack(&room);
}

void FileRemoveAllFilesInTmp() {
  Port::File::flushAll();  // the session's last words reach their files
  dz::closeAllTracked();   // open files can be removed only once closed
  DomList*& files = cleanNames.get();
  for (int i = 0; files && i < files->count; ++i)
    FileRemoveFile(reinterpret_cast<char*>(files->elements[i]));
  ListDelete(&files, ListElemFree);
  // The entries go after their files, so no other session takes a name whose
  // file is still there.
  ListDelete(&reservations.get(), dropReservation);
  // Sized to fit whatever the directory's length.
  char* ren = dz::heapPrintf("%skerb%d.ren", tmpDir(), SystemGetPID());
  FileRemoveFile(ren);  // a null name is passed over
  vzl_free(ren);
}
