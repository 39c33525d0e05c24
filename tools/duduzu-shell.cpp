// duduzu-shell: a small session tool on libduduzu. It reads command lines from
// a script file, standard input or the terminal, one command per line, and runs
// each one the way the tool chain's tools run theirs: parameters parsed and
// checked against the command's descriptor strings, output through the main
// output and the message stream, fatal conditions unwinding to the session loop.
// `duduzu-shell -h` lists the options; `help` lists the commands.
//
// Files: the tool never writes to the script, nor reads or writes over a file
// it is writing (the log, a redirection, the file behind standard output or
// standard error; terminals and other devices aside). A write past the file
// size limit (ulimit -f) fails rather than ending the process (SIGXFSZ is
// ignored).
//
// Exit status: 0 when every command succeeded, 1 when one or more failed (was
// refused, reported an error or ended by a fatal condition or Ctrl-C) or an
// output could not be written (the port reports it as an error), 2 for a bad
// command line, a script that cannot be opened or read to its end, or no usable
// temporary directory, 128 + the signal's number when SIGINT (outside the
// prompt), SIGTERM, SIGHUP or SIGPIPE ended the session.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "duduzu/duduzu.h"
#ifdef DUDUZU_SHELL_TESTING  // the tests' build of the tool, never installed
#include "duduzu_port/port_testing.h"
#endif
#include "line_editor.h"

namespace {

// ---- limits ----

const long kMaxLine = 65536;    // characters of one command line
const size_t kMaxWord = 999;    // characters of one word, as the parameter parser keeps them
const long kMaxNames = 100000;  // names one `range` may make
const int kMaxDepth = 64;       // nested redirections
const char kBlanks[] = " \t\n\v\f\r";

// ---- session state ----

// Where a file lives, to recognise it under another name.
struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  bool known = false;
};

// A character device (a terminal, /dev/null) is never recognised: writing to
// it spoils nothing that is read or written elsewhere.
FileId idOf(const struct stat& st) {
  return S_ISCHR(st.st_mode) ? FileId{} : FileId{st.st_dev, st.st_ino, true};
}

FileId idOf(const char* path) {
  struct stat st;
  return path && stat(path, &st) == 0 ? idOf(st) : FileId{};
}

bool same(FileId a, FileId b) { return a.known && b.known && a.dev == b.dev && a.ino == b.ino; }

// Everything the loop needs after a long jump lives here, not in a stack frame.
struct Session {
  FILE* script = nullptr;
  FileId input;               // the script, or standard input when it is a file
  FileId log;                 // the -log file
  FileId console[2];          // the files behind standard output and standard error
  FileId outputs[kMaxDepth];  // the redirection files, outermost first
  bool echo = false;          // echo each command line (not when typing at a terminal)
  bool interactive = false;
  char* line = nullptr;  // the line being run
  int lineNumber = 0;
  const char* command = "";       // name of the command being run
  DomList* params = nullptr;      // its parameter list, released after it ran or unwound
  DomList* descriptor = nullptr;  // the parsed descriptors, while a refusal is explained
  int depth = 0;                  // redirections not yet restored
  long failAlloc = 0;             // (tests) the allocation of each command that fails
  int errors = 0;                 // error and fatal reports so far
  int errorsBefore = 0;           // ... when the command began
  bool outOfMemory = false;       // one of them said memory ran out
  int failed = 0;                 // commands that failed
  bool quit = false;
  // The file FOPEN could not open, which ended the command (empty: none).
  char unopened[kMaxWord + 1] = "";
  int readError = 0;  // errno of a failed read of the script
};
Session session;

volatile sig_atomic_t pendingSignal = 0;  // a signal not yet acted on

void onSignal(int signal) { pendingSignal = signal; }

// SIGINT, SIGTERM, SIGHUP and SIGPIPE (a reader of the output went away)
// only set the flag; a blocked read returns at once (no restart), and the loop
// and the long-running commands look at the flag. SIGXFSZ is ignored: a write
// past the file-size limit (ulimit -f) then fails like any other failed write
// instead of ending the process on the spot.
void catchSignals() {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) sigaction(s, &action, nullptr);
  action.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &action, nullptr);
}

// The status line of a file that FOPEN cannot open, around the file's name.
const char kCannotOpen[] = "\nCan not Open File : ", kCannotOpenEnd[] = " !\n";

// Counts the error and fatal reports, whoever makes them: a command during
// which one is made has failed. Notes the file of a failed FOPEN, so that the
// command's end can name it in an error (its own report is a status line).
class ErrorCounter : public Port_MsgMan {
 public:
  void receive(const Port_Report& report) override {
    std::string_view t(report.text, report.length);
    size_t head = sizeof kCannotOpen - 1, tail = sizeof kCannotOpenEnd - 1;
    if (report.level == Port_Status && t.size() >= head + tail &&
        t.compare(0, head, kCannotOpen) == 0 &&
        t.compare(t.size() - tail, tail, kCannotOpenEnd) == 0)
      snprintf(session.unopened, sizeof session.unopened, "%.*s",
               static_cast<int>(t.size() - head - tail), t.data() + head);
    if (report.level != Port_Error && report.level != Port_Fatal) return;
    ++session.errors;
    if (strstr(report.text, "Memory Full")) session.outOfMemory = true;
  }
};
ErrorCounter errorCounter;

// ---- output and reports ----

void sayOutOfMemory();

// Main output: written to MainEVarOutFile, which the main-output rule turns
// into a status message, so that a redirection or the log captures it. Long
// text is formatted on the heap; when that fails, nothing is written (a cut
// line would pass for the whole) and the memory report fails the command.
__attribute__((format(printf, 1, 2))) void say(const char* fmt, ...) {
  char small[1024];
  va_list ap, copy;
  va_start(ap, fmt);
  va_copy(copy, ap);
  int n = vsnprintf(small, sizeof small, fmt, ap);
  bool fits = n >= 0 && static_cast<size_t>(n) < sizeof small;
  char* text = fits ? small : static_cast<char*>(vzl_malloc(static_cast<size_t>(n) + 1));
  if (!fits && text) vsnprintf(text, static_cast<size_t>(n) + 1, fmt, copy);
  va_end(copy);
  va_end(ap);
  if (text) StrPrint(MainEVarOutFile, text);
  if (!fits) vzl_free(text);
  if (!text) sayOutOfMemory();
}

// A report of the tool's own, made at source line `line`.
Port_MsgManData* reportAt(int line) {
  return Port_MsgManData::createObject("DuduzuShell", "tools/duduzu-shell", line,
                                       "$Revision: 1.1 $");
}

// Bytes as main output, NUL bytes included: what the main-output rule makes of
// a write to MainEVarOutFile (a status report), made here because the
// library's printers stop at a NUL byte. A NUL byte ends each piece.
void sayBytes(const char* bytes, size_t n) {
  for (const char* end = bytes + n; bytes < end;) {
    size_t run = strnlen(bytes, static_cast<size_t>(end - bytes));
    if (bytes + run == end) {
      reportAt(__LINE__)->issueStatus("%.*s", static_cast<int>(run), bytes);
      return;
    }
    reportAt(__LINE__)->issueStatus("%.*s%c", static_cast<int>(run), bytes, '\0');
    bytes += run + 1;
  }
}

// The tool's own error messages, reported like the library's and prefixed
// with the script line.
__attribute__((format(printf, 2, 3))) void complainAt(int line, const char* fmt, ...) {
  char text[4096];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(text, sizeof text, fmt, ap);
  va_end(ap);
  reportAt(line)->issueError("line %d: %s", session.lineNumber, text);
}
#define COMPLAIN(...) complainAt(__LINE__, __VA_ARGS__)

void sayOutOfMemory() { COMPLAIN("%s: out of memory for the output\n", session.command); }

// Text built piece by piece in a fixed buffer (cut, never overrun).
struct Text {
  char buf[4096] = "";
  size_t used = 0;
  __attribute__((format(printf, 2, 3))) void add(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int n = vsnprintf(buf + used, sizeof buf - used, fmt, ap);
    va_end(ap);
    if (n > 0) used = std::min(sizeof buf - 1, used + static_cast<size_t>(n));
  }
};

// ---- parameters ----

DomParam* record(DomList* p, int i) { return reinterpret_cast<DomParam*>(p->elements[i]); }
int recordCount(DomList* p) { return p ? p->count : 0; }
bool named(DomParam* r) { return r->CharParamQual[0] != '\0'; }

void freeParam(int** slot) { ParamFree(reinterpret_cast<DomParam**>(slot)); }

// Parsed values keep the double quotes of a quoted word; the commands want the text.
void unquoteValues(DomList* p) {
  for (int i = 0; i < recordCount(p); ++i) {
    char* v = record(p, i)->CharParam;
    size_t n = strlen(v);
    if (n == 0 || v[0] != '"') continue;
    n -= (n > 1 && v[n - 1] == '"') ? 2 : 1;
    memmove(v, v + 1, n);
    v[n] = '\0';
  }
}

// The i-th positional argument (from 0); the descriptors guarantee it exists.
char* arg(DomList* p, int i) {
  for (int k = 0; k < recordCount(p); ++k)
    if (!named(record(p, k)) && i-- == 0) return record(p, k)->CharParam;
  return nullptr;
}

DomParam* option(DomList* p, const char* name) {
  for (int k = 0; k < recordCount(p); ++k)
    if (strcasecmp(record(p, k)->CharParamQual, name) == 0) return record(p, k);
  return nullptr;
}

// An option's value, null when the option is absent or has no value.
char* text(DomList* p, const char* name) {
  DomParam* r = option(p, name);
  return r && r->CharParam[0] ? r->CharParam : nullptr;
}

// An option of type I (digits only) in *value, which keeps its default when
// the option is absent or empty; false after a message for a value beyond
// INT_MAX (the library takes int).
bool number(DomList* p, const char* name, long* value) {
  char* v = text(p, name);
  if (!v) return true;
  errno = 0;
  long n = strtol(v, nullptr, 10);
  if (errno == ERANGE || n > INT_MAX) {
    COMPLAIN("%s: -%s %s is more than %d\n", session.command, name, v, INT_MAX);
    return false;
  }
  *value = n;
  return true;
}

// ---- files ----

// Whether `path` can be written without blocking: absent, a regular file or
// a device (such as /dev/null), but no directory, FIFO or socket.
bool plainOutput(const char* path) {
  struct stat st;
  return stat(path, &st) != 0 ||
         !(S_ISDIR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

// What the session writes the file `id` as: the -log file, standard output,
// standard error or a redirection file; null when it writes none of them.
const char* outputRole(FileId id) {
  if (same(id, session.log)) return "the -log file";
  if (same(id, session.console[0])) return "standard output";
  if (same(id, session.console[1])) return "standard error";
  for (int i = 0; i < session.depth; ++i)
    if (same(id, session.outputs[i])) return "a redirection file";
  return nullptr;
}

// Refuses (with a message) a file the command would write to while the
// session reads or writes it, or one that writing could block on.
bool writable(const char* path) {
  if (!path) return true;
  FileId id = idOf(path);
  if (same(id, session.input)) {
    COMPLAIN("%s: %s is the script being read; refused\n", session.command, path);
    return false;
  }
  if (const char* role = outputRole(id)) {
    COMPLAIN("%s: %s is %s of this session; refused\n", session.command, path, role);
    return false;
  }
  if (!plainOutput(path)) {
    COMPLAIN("%s: %s is a directory, FIFO or socket; refused\n", session.command, path);
    return false;
  }
  return true;
}

// Refuses a file the command would read while the session writes to it (see
// outputRole: the copy would feed on itself), or that is not a plain file. A
// file that does not exist is left to the library to report.
bool readable(const char* path) {
  struct stat st;
  if (!path || stat(path, &st) != 0) return true;
  if (outputRole(idOf(path))) {
    COMPLAIN("%s: %s is being written by this session; refused\n", session.command, path);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    COMPLAIN("%s: %s is not a regular file; refused\n", session.command, path);
    return false;
  }
  return true;
}

// ---- commands: each returns whether it succeeded ----

bool isBase(long base) { return base == 2 || base == 8 || base == 10 || base == 16; }

// The base a sized constant's letter gives (2 for 4'b1010, 16 for 8'hFF), or
// 0 for text of another form. The library reads the sized form only when told
// its base: in base 0 text that starts with a digit is decimal.
long sizedBase(const char* value) {
  const char* quote = value + strspn(value, "0123456789");
  if (*quote != '\'') return 0;
  int letter = tolower(static_cast<unsigned char>(quote[1]));
  return letter == 'b' ? 2 : letter == 'h' ? 16 : 0;
}

// Reads `value` as a Mint in the base of option -from (absent or 0: by its
// form, sized constants included); false after a message.
bool readMint(DomList* p, const char* value, unsigned int** m, int* cells) {
  long base = 0;
  if (!number(p, "from", &base)) return false;
  if (base == 0) base = sizedBase(value);
  if (base != 0 && !isBase(base)) {
    COMPLAIN("%s: base %ld is not 2, 8, 10 or 16\n", session.command, base);
    return false;
  }
  if (MintFromStr(value, m, cells, static_cast<int>(base))) return true;
  if (base)
    COMPLAIN("%s: '%s' is not a number in base %ld\n", session.command, value, base);
  else
    COMPLAIN("%s: '%s' is not a number (give -from for plain digits of another base)\n",
             session.command, value);
  return false;
}

// FileCopyInterf says why it failed in a status line, among the results; the
// error names the files.
bool cmdCopy(DomList* p) {
  char *from = text(p, "ifn"), *to = text(p, "ofn");
  if (!readable(from) || !writable(to)) return false;
  if (from && to && same(idOf(from), idOf(to))) {
    COMPLAIN("copy: %s and %s are the same file; refused\n", from, to);
    return false;
  }
  if (!FileCopyInterf(p)) {
    if (from && to)
      COMPLAIN("copy: cannot copy %s to %s\n", from, to);
    else
      COMPLAIN("copy: no file given to -%s\n", from ? "ofn" : "ifn");
    return false;
  }
  say("copied %s to %s\n", from, to);
  return true;
}

bool cmdCat(DomList* p) {
  if (!readable(arg(p, 0))) return false;
  FILE* f = FOPEN(arg(p, 0), "r");  // a missing file ends the command through ExitToSession
  // In blocks, so that Ctrl-C can stop a long one.
  char block[65536];
  for (size_t n; !pendingSignal && (n = fread(block, 1, sizeof block, f)) > 0;) sayBytes(block, n);
  int error = ferror(f) ? errno : 0;
  FCLOSE(f);
  if (error) COMPLAIN("cat: %s: %s\n", arg(p, 0), strerror(error));
  return error == 0;
}

bool cmdMint(DomList* p) {
  long to = 10, width = 0;
  if (!number(p, "to", &to) || !number(p, "width", &width)) return false;
  if (!isBase(to)) {
    COMPLAIN("mint: base %ld is not 2, 8, 10 or 16\n", to);
    return false;
  }
  if (width > 4096) {
    COMPLAIN("mint: width %ld is more than 4096\n", width);
    return false;
  }
  unsigned int* m;
  int cells;
  if (!readMint(p, arg(p, 0), &m, &cells)) return false;
  char* digits = static_cast<char*>(vzl_calloc(cells * 32 + width + 3, 1));
  if (digits) {
    // MintToStr cuts a number longer than the width: it gets a width only
    // when that pads.
    int prefix = option(p, "prefix") != nullptr;
    MintToStr(m, cells, 0, static_cast<int>(to), prefix, digits);
    if (digits[0] && width > static_cast<long>(strlen(digits)) - 2 * prefix)
      MintToStr(m, cells, static_cast<int>(width), static_cast<int>(to), prefix, digits);
    if (digits[0]) say("%s\n", digits);  // else memory ran out, and that was reported
  } else {
    COMPLAIN("mint: out of memory\n");
  }
  vzl_free(digits);
  vzl_free(m);
  return digits != nullptr;
}

bool cmdBits(DomList* p) {
  unsigned int* m;
  int cells;
  if (!readMint(p, arg(p, 0), &m, &cells)) return false;
  say("bits set in %s:", arg(p, 0));
  if (MintNotNull(m, cells))
    MintPrintBitsEqualTo1(MainEVarOutFile, m, cells);
  else
    say(" none");
  say("\n");
  vzl_free(m);
  return true;
}

// "N label: [a] [b] ..." and releases the string list; false for no list.
bool sayList(DomList* list, const char* label) {
  if (!list) {
    // The library reports a refused input; it is silent when memory ran out
    // for one of the elements, and then the command says so.
    if (session.errors == session.errorsBefore) session.outOfMemory = true;
    return false;
  }
  say("%d %s:", recordCount(list), label);
  for (int i = 0; i < recordCount(list) && !pendingSignal; ++i)
    say(" [%s]", reinterpret_cast<char*>(list->elements[i]));
  say("\n");
  ListDelete(&list, ListElemFree);
  return true;
}

bool cmdSplit(DomList* p) {
  char* sep = text(p, "sep");
  return sayList(StrStringToList(arg(p, 0), sep ? sep[0] : ',', nullptr), "fields");
}

bool cmdWords(DomList* p) { return sayList(StrToWordList(arg(p, 0), " \t,;"), "words"); }

bool cmdCompose(DomList* p) {
  long mode = 0;
  if (!number(p, "mode", &mode)) return false;
  char* name = StrComposeName(arg(p, 0), text(p, "dir"), text(p, "suffix"), text(p, "ext"),
                              static_cast<int>(mode));
  if (name)
    say("%s\n", name);
  else
    COMPLAIN("compose: no name for mode %ld\n", mode);
  bool made = name != nullptr;
  StrFree(&name);
  return made;
}

// Whether `s` holds a reference to a variable that is set: a '$' and the name
// after it, up to the next '/', '\' or the end (the next reference begins at
// the next '$' after that).
bool namesSetVariable(const char* s) {
  char name[sizeof(DomParam::CharParam)];
  for (const char* ref = strchr(s, '$'); ref; ref = strchr(ref, '$')) {
    size_t length = strcspn(++ref, "/\\");
    snprintf(name, sizeof name, "%.*s", static_cast<int>(length), ref);
    if (Port_Env::GetEnv(name)) return true;
    ref += length;
  }
  return false;
}

// StrReplaceEnvVariable answers null both for a text with nothing to replace
// and when memory runs out, without a report: a null answer for a text that
// names a set variable is the second.
bool cmdExpand(DomList* p) {
  char* expanded = StrReplaceEnvVariable(arg(p, 0));
  if (!expanded && namesSetVariable(arg(p, 0))) {
    session.outOfMemory = true;  // said when the command ends
    return false;
  }
  say("%s\n", expanded ? expanded : arg(p, 0));
  StrFree(&expanded);
  return true;
}

bool cmdRange(DomList* p) {
  long from = 0;
  if (!number(p, "from", &from)) return false;
  long to = from;
  if (!number(p, "to", &to)) return false;
  if (to - from >= kMaxNames) {
    COMPLAIN("range: %ld names are more than %ld\n", to - from + 1, kMaxNames);
    return false;
  }
  int f = static_cast<int>(from), t = static_cast<int>(to);
  return sayList(option(p, "hdl") ? StrCreateListHDLIndexStr(arg(p, 0), f, t)
                                  : StrCreateListIndexedStr(arg(p, 0), f, t),
                 "names");
}

bool cmdSetdef(DomList* p) {
  ParamDefSetStr(arg(p, 0), arg(p, 1));
  return true;
}

bool cmdGetdef(DomList* p) {
  char* value = ParamDefGetStr(arg(p, 0));
  if (value)
    say("%s = %s\n", arg(p, 0), value);
  else
    say("%s has no default\n", arg(p, 0));
  vzl_free(value);
  return true;
}

bool cmdDefs(DomList*) {
  ParamDefPrint();
  return true;
}

bool cmdRedirect(DomList* p) {
  if (session.depth == kMaxDepth) {
    COMPLAIN("redirect: more than %d redirections at once\n", kMaxDepth);
    return false;
  }
  if (!writable(arg(p, 0))) return false;
  FileRedirectMainOutFile(arg(p, 0));  // a file that cannot be opened ends the command
  session.outputs[session.depth++] = idOf(arg(p, 0));
  return true;
}

bool cmdRestore(DomList*) {
  if (session.depth == 0) {
    COMPLAIN("restore: no redirection to restore\n");
    return false;
  }
  FileRestoreOldMainOutFile();
  --session.depth;
  return true;
}

bool cmdTmpname(DomList* p) {
  char* name = FileCreateNameInTmpWithExtension(text(p, "ext"));
  if (name) say("%s\n", name);
  bool made = name != nullptr;
  StrFree(&name);
  return made;
}

// SystemCd reports the directory it is in afterwards, whether the change
// worked or not; the tool says when it did not.
bool changeDirectory(const char* dir) {
  struct stat st;
  errno = 0;
  if (!dir || stat(dir, &st) != 0 || !S_ISDIR(st.st_mode) || access(dir, X_OK) != 0) {
    COMPLAIN("cd: %s: %s\n", dir ? dir : "(none)", errno ? strerror(errno) : "not a directory");
    return false;
  }
  return SystemCd(MainEVarOutFile, dir);
}

bool cmdTmpdir(DomList*) { return changeDirectory(KERBTmpDir); }
// SystemPwd prints an empty line when the working directory cannot be read
// (removed, or a path too long for its buffer): the tool takes its answer
// aside and refuses an empty one.
bool cmdPwd(DomList*) {
  char* answer = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&answer, &size);
  if (f) SystemPwd(f);
  bool taken = f && fclose(f) == 0, known = taken && answer[0] != '\n';
  if (known)
    say("%s", answer);
  else if (taken)
    COMPLAIN("pwd: the working directory cannot be read (removed, or its path is too long)\n");
  else
    COMPLAIN("pwd: out of memory\n");
  free(answer);
  return known;
}
bool cmdCd(DomList* p) { return changeDirectory(arg(p, 0)); }

bool cmdMkdir(DomList* p) {
  if (mkdir(arg(p, 0), 0777) == 0) return true;
  COMPLAIN("mkdir: %s: %s\n", arg(p, 0), strerror(errno));
  return false;
}

bool cmdRmdir(DomList* p) {
  if (rmdir(arg(p, 0)) == 0) return true;
  COMPLAIN("rmdir: %s: %s\n", arg(p, 0), strerror(errno));
  return false;
}

// Removes a regular file, or a symbolic link itself (dangling or not; never
// the file it points to, which the session did not name). FileRemoveFile
// reports nothing and passes over a file it cannot open for reading; the tool
// looks whether the file is gone afterwards.
bool cmdRm(DomList* p) {
  const char* path = arg(p, 0);
  struct stat st;
  if (lstat(path, &st) != 0) {
    COMPLAIN("rm: no file %s\n", path);
    return false;
  }
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    COMPLAIN("rm: %s is not a regular file; refused\n", path);
    return false;
  }
  if (S_ISLNK(st.st_mode))
    unlink(path);  // FileRemoveFile would open what the link points to
  else
    FileRemoveFile(path);
  if (lstat(path, &st) == 0 || errno != ENOENT) {
    COMPLAIN("rm: cannot remove %s\n", path);
    return false;
  }
  return true;
}

bool cmdHelp(DomList*);
bool cmdQuit(DomList*) {
  session.quit = true;
  return true;
}

// One word of a command's syntax and what it is for.
struct Note {
  const char* word;  // a positional argument's name, or an option with its value's name
  const char* text;
};

struct Command {
  const char* name;
  const char* positional;  // first descriptor string: the positional arguments' types
  const char* options;     // second descriptor string: the options and their types
  bool (*run)(DomList* params);
  const char* help;
  Note notes[6];                  // the positional arguments in order, then the options
  bool optionalArgument = false;  // the positional argument may be left out
};

const Command kCommands[] = {
    {"copy",
     "",
     "-ifn S -ofn S",
     cmdCopy,
     "copy file -ifn to file -ofn",
     {{"-ifn FILE", "the file to copy"}, {"-ofn FILE", "the copy (made or overwritten)"}}},
    {"cat", "S", "", cmdCat, "write a file to the main output", {{"FILE", "the file to show"}}},
    {"mint",
     "S",
     "-from I -to I -width I -prefix",
     cmdMint,
     "convert a number between bases 2, 8, 10, 16 (-from 0: by its form)",
     {{"NUMBER", "digits, a sized constant such as 8'hFF, or %B/%O/%D/%H and digits"},
      {"-from BASE", "base of NUMBER: 2, 8, 10 or 16 (absent or 0: read from its form)"},
      {"-to BASE", "base of the result: 2, 8, 10 or 16 (default 10)"},
      {"-width N", "at least N digits, zero-filled on the left (at most 4096)"},
      {"-prefix", "mark the result with its base: %B, %O, %D or %H"}}},
    {"bits",
     "S",
     "-from I",
     cmdBits,
     "numbers of the bits set in a number",
     {{"NUMBER", "as for mint"}, {"-from BASE", "base of NUMBER (absent or 0: from its form)"}}},
    {"split",
     "S",
     "-sep S",
     cmdSplit,
     "fields of a text between separators (default ,)",
     {{"TEXT", "the text (quote it to keep blanks)"},
      {"-sep CHAR", "the separator, its first character (default ,)"}}},
    {"words",
     "S",
     "",
     cmdWords,
     "words of a text (blanks, commas, semicolons; \"...\" groups)",
     {{"TEXT", "the text (quote it to keep blanks)"}}},
    {"compose",
     "S",
     "-dir S -suffix S -ext S -mode I",
     cmdCompose,
     "compose a file name from a name and pieces",
     {{"NAME", "the file name to start from"},
      {"-dir DIR", "directory put in front (as given, with its trailing /)"},
      {"-suffix TEXT", "text added to the stem of NAME"},
      {"-ext EXT", "extension (with or without its dot)"},
      {"-mode N",
       "0/3 dir+stem+suffix+ext; 1 keeps NAME's extension when no -ext; 2 puts NAME's "
       "directory first; 4 dir+NAME's directory+suffix+ext"}}},
    {"expand",
     "S",
     "",
     cmdExpand,
     "substitute $NAME environment references",
     {{"TEXT", "the text holding $NAME references"}}},
    {"range",
     "S",
     "-from I -to I -hdl",
     cmdRange,
     "indexed names base<from> .. base<to>",
     {{"BASE", "the name to index"},
      {"-from N", "first index (default 0; indices at most 2147483647)"},
      {"-to N", "last index (default -from); at most 100000 names"},
      {"-hdl", "bus names base<i> instead of basei"}}},
    {"setdef",
     "S S",
     "",
     cmdSetdef,
     "set a global default (an empty value removes it)",
     {{"NAME", "the default's name (case is ignored)"}, {"VALUE", "its value; \"\" removes it"}}},
    {"getdef", "S", "", cmdGetdef, "show a global default", {{"NAME", "the default's name"}}},
    {"defs", "", "", cmdDefs, "list the global defaults", {}},
    {"redirect",
     "S",
     "",
     cmdRedirect,
     "send output and messages to a file (nests)",
     {{"FILE", "the file appended to until restore"}}},
    {"restore", "", "", cmdRestore, "end the latest redirection", {}},
    {"tmpname",
     "",
     "-ext S",
     cmdTmpname,
     "a temporary file name, removed at the end",
     {{"-ext EXT", "extension of the name"}}},
    {"tmpdir", "", "", cmdTmpdir, "change to the temporary directory", {}},
    {"pwd", "", "", cmdPwd, "show the working directory", {}},
    {"cd", "S", "", cmdCd, "change the working directory", {{"DIR", "the new directory"}}},
    {"mkdir", "S", "", cmdMkdir, "make a directory", {{"DIR", "the directory to make"}}},
    {"rmdir", "S", "", cmdRmdir, "remove an empty directory", {{"DIR", "the directory"}}},
    {"rm",
     "S",
     "",
     cmdRm,
     "remove a file",
     {{"FILE", "a regular file, or a symbolic link (removed itself, not what it points to)"}}},
    {"help",
     "S",
     "",
     cmdHelp,
     "this list, or what one command takes",
     {{"COMMAND", "the command to explain (absent: list them all)"}},
     true},
    {"quit", "", "", cmdQuit, "stop reading commands", {}},
};

// "mint NUMBER [-from BASE] [-to BASE] [-width N] [-prefix]"
void addSyntax(Text& t, const Command& c) {
  t.add("%s", c.name);
  for (const Note& n : c.notes)
    if (n.word) t.add(n.word[0] == '-' || c.optionalArgument ? " [%s]" : " %s", n.word);
}

// The name of the i-th positional argument (from 0).
const char* argumentName(const Command& c, int i) {
  for (const Note& n : c.notes)
    if (n.word && n.word[0] != '-' && i-- == 0) return n.word;
  return "an argument";
}

const Command* find(const char* name) {
  for (const Command& c : kCommands)
    if (strcasecmp(c.name, name) == 0) return &c;
  return nullptr;
}

// Edit distance (adjacent transpositions count as one), ignoring case; 99 for
// words too different in length to matter, so the cost stays small.
int distance(const char* a, const char* b) {
  size_t la = strlen(a), lb = strlen(b);
  if (la > lb + 2 || lb > la + 2 || lb > 30) return 99;
  int d[33][33];
  for (size_t i = 0; i <= la; ++i) d[i][0] = static_cast<int>(i);
  for (size_t j = 0; j <= lb; ++j) d[0][j] = static_cast<int>(j);
  for (size_t i = 1; i <= la; ++i)
    for (size_t j = 1; j <= lb; ++j) {
      bool differ = tolower(a[i - 1]) != tolower(b[j - 1]);
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + differ});
      if (i > 1 && j > 1 && tolower(a[i - 1]) == tolower(b[j - 2]) &&
          tolower(a[i - 2]) == tolower(b[j - 1]))
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[la][lb];
}

// The command probably meant: one edit away (two for names of five or more
// characters), or null.
const Command* nearest(const char* name) {
  const Command* best = nullptr;
  int bestDistance = strlen(name) >= 5 ? 2 : 1;
  for (const Command& c : kCommands) {
    int d = distance(name, c.name);
    if (d <= bestDistance) best = &c, bestDistance = d - 1;
  }
  return best;
}

void complainUnknown(const char* name) {
  const Command* guess = nearest(name);
  if (guess)
    COMPLAIN("unknown command '%s' (did you mean '%s'? 'help' lists the commands)\n", name,
             guess->name);
  else
    COMPLAIN("unknown command '%s' ('help' lists the commands)\n", name);
}

bool cmdHelp(DomList* p) {
  if (arg(p, 0)) {
    const Command* c = find(arg(p, 0));
    if (!c) {
      complainUnknown(arg(p, 0));
      return false;
    }
    Text t;
    addSyntax(t, *c);
    say("%s\n  %s\n", t.buf, c->help);
    for (const Note& n : c->notes)
      if (n.word) say("  %-12s %s\n", n.word, n.text);
    return true;
  }
  say("commands (positional types, then options; S text, I digits, no type: a flag):\n");
  for (const Command& c : kCommands)
    say("  %-8s %-3s %-32s %s\n", c.name, c.positional, c.options, c.help);
  say("'help COMMAND' explains one of them.\n");
  return true;
}

// ---- explaining a refusal ----

const char* typeName(const char* code) {
  return strcmp(code, "S") == 0 ? "text" : strcmp(code, "I") == 0 ? "digits" : "nothing";
}

bool typeFits(const char* value, const char* code) {
  if (strcmp(code, "S") == 0) return true;
  if (strcmp(code, "I") == 0) return value[strspn(value, "0123456789")] == '\0';
  return code[0] == '\0' && value[0] == '\0';
}

// The word the parser could not place: a second word after an option's
// value, or an option whose name is too long for a parameter record.
void explainSyntax(Text& t, char* params) {
  const size_t kMaxName = sizeof(DomParam::CharParamQual) - 1;
  char* cursor = params;
  char option[kMaxWord + 3] = "", value[kMaxWord + 3] = "";
  bool valued = false;  // the last option has its value
  for (char* word; (word = ParamExtractWordFromStrWithQuote(&cursor)) != nullptr; StrFree(&word)) {
    if (word[0] == '-' && strlen(word + 1) > kMaxName) {
      t.add("the option name '%.20s...' has %zu characters, more than %zu", word + 1,
            strlen(word + 1), kMaxName);
      StrFree(&word);
      return;
    } else if (word[0] == '-') {
      snprintf(option, sizeof option, "%s", word);
      valued = false;
    } else if (valued) {
      t.add("'%s' after '%s %s': only an option can follow an option's value", word, option, value);
      StrFree(&word);
      return;
    } else if (option[0]) {
      snprintf(value, sizeof value, "%s", word);
      valued = true;
    }
  }
  t.add("the parameters do not parse");
}

// Says what is wrong with the parsed parameters `u` against the descriptors
// `d`, in the order the checker looks at them.
void explainList(Text& t, const Command& c, DomList* u, DomList* d) {
  int nd = recordCount(d), nu = recordCount(u), i = 0, k = 0;
  for (; i < nd && !named(record(d, i)); ++i, ++k) {
    if (k == nu || named(record(u, k))) return t.add("missing %s", argumentName(c, i));
    const char* value = record(u, k)->CharParam;
    if (!typeFits(value, record(d, i)->CharParam))
      return t.add("%s must be %s, not '%s'", argumentName(c, i), typeName(record(d, i)->CharParam),
                   value);
  }
  if (k < nu && !named(record(u, k))) return t.add("extra word '%s'", record(u, k)->CharParam);
  if (k < nu && i == nd)
    return t.add("%s takes no options, not -%s", c.name, record(u, k)->CharParamQual);
  for (int j = k; j < nu; ++j) {
    DomParam* r = record(u, j);
    for (int m = 0; m < nd; ++m) {
      DomParam* declared = record(d, m);
      if (!named(declared) || strcasecmp(declared->CharParamQual, r->CharParamQual) != 0) continue;
      if (typeFits(r->CharParam, declared->CharParam)) break;
      if (declared->CharParam[0] == '\0')
        return t.add("-%s takes no value, not '%s'", r->CharParamQual, r->CharParam);
      return t.add("-%s needs %s, not '%s'", r->CharParamQual, typeName(declared->CharParam),
                   r->CharParam);
    }
  }
  for (int j = k; j < nu; ++j)
    for (int m = k; m < j; ++m)
      if (strcmp(record(u, m)->CharParamQual, record(u, j)->CharParamQual) == 0)
        return t.add("-%s is given twice", record(u, j)->CharParamQual);
  t.add("the parameters are refused");
}

// The command's descriptors as one parsed list in session.descriptor (the
// parse can end the command through ExitToSession; the loop then releases it).
void parseDescriptors(const Command& c) {
  char both[256];
  snprintf(both, sizeof both, "%s %s", c.positional, c.options);
  ParamCheckParamList(const_cast<char*>("run"), both, const_cast<char*>(""), const_cast<char*>(""),
                      &session.descriptor);
}

void complainRefused(const Command& c, char* params) {
  Text t;
  t.add("%s: ", c.name);
  if (!session.params && params[strspn(params, kBlanks)] != '\0') {
    explainSyntax(t, params);
  } else {
    parseDescriptors(c);
    explainList(t, c, session.params, session.descriptor);
  }
  t.add("; usage: ");
  addSyntax(t, c);
  COMPLAIN("%s\n", t.buf);
}

// ---- reading and running lines ----

// Checks a line read from the input (`length` bytes) and cuts its comment off:
// a '#' at the start of a word that follows white space (or starts the line).
// False after a message when the line is refused.
bool cleanLine(char* line, long length) {
  if (length > kMaxLine) {
    COMPLAIN("the line is longer than %ld characters; refused\n", kMaxLine);
    return false;
  }
  if (memchr(line, '\0', static_cast<size_t>(length))) {
    COMPLAIN("the line holds a NUL character; refused\n");
    return false;
  }
  for (char* p = line;;) {
    p += strspn(p, kBlanks);
    if (*p == '\0') return true;
    if (*p == '#' && (p == line || strchr(kBlanks, p[-1]))) {
      *p = '\0';
      return true;
    }
    char* start = p;
    size_t size;
    if (*p == '"') {
      char* close = strchr(p + 1, '"');
      size = close ? static_cast<size_t>(close - p - 1) : strlen(p + 1);
      p = close ? close + 1 : p + 1 + size;
    } else {
      size = strcspn(p, kBlanks);
      p += size;
    }
    if (size > kMaxWord) {
      COMPLAIN("a word of %zu characters ('%.20s...') is longer than %zu; refused\n", size, start,
               kMaxWord);
      return false;
    }
  }
}

// Reads the next script line into session.line: "\n", "\r\n" and a lone "\r"
// all end a line. The line's length (more than kMaxLine when it did not fit,
// the rest being skipped), or -1 at the end of the input or when reading
// failed (session.readError then says why).
long readScriptLine() {
  long n = 0;
  int c;
  bool any = false;
  while ((c = getc(session.script)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (c == '\r') {
      int next = getc(session.script);
      if (next != '\n' && next != EOF) ungetc(next, session.script);
      break;
    }
    if (n < kMaxLine) session.line[n] = static_cast<char>(c);
    ++n;
  }
  if (pendingSignal) return -1;  // never run half a line
  if (ferror(session.script)) {
    session.readError = errno;
    return -1;
  }
  session.line[std::min(n, kMaxLine)] = '\0';
  return any ? n : -1;
}

long readLine() {
  // Before a read that may wait (a terminal, a pipe), whoever waits for the
  // results so far gets them: the prompt comes after them, and a program that
  // feeds a pipe may wait for an answer before it writes the next line.
  if (!session.input.known) Port::File::flushAll();
  return session.interactive ? EditorReadLine(session.line, kMaxLine + 1) : readScriptLine();
}

// Runs one command line: the command name, then the parameter string checked
// against the command's two descriptor strings. No object with a destructor
// lives here: the commands may leave through ExitToSession.
bool runLine(char* line) {
  char* name = line + strspn(line, kBlanks);
  if (*name == '\0') return true;
  if (session.echo) say("> %s\n", name);
  char* params = name + strcspn(name, kBlanks);
  if (*params) *params++ = '\0';
  const Command* c = find(name);
  if (!c) {
    complainUnknown(name);
    return false;
  }
  session.command = c->name;
  bool noArgument = c->optionalArgument && params[strspn(params, kBlanks)] == '\0';
  // The checker only reads the descriptor strings.
  if (!ParamCheckParamList(name, params, const_cast<char*>(noArgument ? "" : c->positional),
                           const_cast<char*>(c->options), &session.params)) {
    if (!session.outOfMemory) complainRefused(*c, params);
    return false;
  }
  unquoteValues(session.params);
  try {
    return c->run(session.params);
  } catch (const std::bad_alloc&) {
    COMPLAIN("%s: out of memory\n", c->name);
    return false;
  }
}

void startCommand() {
  ++session.lineNumber;
  session.command = "";
  session.errorsBefore = session.errors;
  session.outOfMemory = false;
  session.unopened[0] = '\0';
#ifdef DUDUZU_SHELL_TESTING
  if (session.failAlloc > 0) PortTest::FailNthAlloc(session.failAlloc);
#endif
}

// Counts a failed command, says what ended it, and releases what it left,
// whether it returned or was unwound.
void endCommand(bool ok) {
#ifdef DUDUZU_SHELL_TESTING
  PortTest::ResetAllocFailures();
#endif
  if (session.outOfMemory) COMPLAIN("%s: out of memory; not done\n", session.command);
  if (session.unopened[0]) COMPLAIN("%s: cannot open %s\n", session.command, session.unopened);
  if (pendingSignal == SIGINT) COMPLAIN("%s: interrupted\n", session.command);
  if (!ok || session.errors != session.errorsBefore) ++session.failed;
  ListDelete(&session.params, freeParam);
  ListDelete(&session.descriptor, freeParam);
}

long long fixedClock = 0;
long long readFixedClock() { return fixedClock; }

void endSession() {
  for (; session.depth > 0; --session.depth) FileRestoreOldMainOutFile();
  FileRemoveAllFilesInTmp();
  ParamDefFree();  // before ListKill: the defaults are a list, invalid once the pool is gone
  ListKill();
  UnsetQelMsgMan();  // a log that fails to close is still counted
  Port_MsgDispatcher::removeMsgMan(&errorCounter);
  StrFree(&KERBTmpDir);
  free(session.line);
  if (session.interactive) EditorStop();
  if (session.script != stdin) fclose(session.script);
}

#ifdef DUDUZU_SHELL_TESTING
#define FAILALLOC_USAGE " [-failalloc N]"
#define FAILALLOC_HELP "  -failalloc N  (tests) make the Nth allocation of every command fail\n"
#else
#define FAILALLOC_USAGE ""
#define FAILALLOC_HELP ""
#endif
const char kUsage[] =
    "usage: duduzu-shell [-log FILE] [-intstyle] [-noecho] [-clock N]" FAILALLOC_USAGE
    " [SCRIPT | -]\n"
    "  SCRIPT        read the commands from this file; '-' or none: standard input\n"
    "                (a terminal gets a prompt, line editing and history)\n"
    "  -log FILE     also write every message to FILE (not the script, nor the\n"
    "                file standard output or standard error writes to)\n"
    "  -intstyle     integration style: status messages go to the log only\n"
    "  -noecho       do not repeat each command line before its output\n"
    "  -clock N      (tests) take the temporary names from the clock value N\n" FAILALLOC_HELP
    "  -h, --help    show this text\n"
    "Results go to standard output, warnings and errors to standard error.\n"
    "Exit status: 0 every command succeeded, 1 one or more failed or an output\n"
    "could not be written, 2 bad command line, unreadable script or no usable\n"
    "temporary directory, 128+N ended by signal N (SIGINT, SIGTERM, SIGHUP,\n"
    "SIGPIPE); the temporary files are removed all the same.\n";

// The stream for the prompt and the typed keys: the terminal among the outputs.
FILE* terminalOutput() {
  return isatty(STDOUT_FILENO) ? stdout : isatty(STDERR_FILENO) ? stderr : nullptr;
}

const char* commandName(int i) {
  return i < static_cast<int>(sizeof kCommands / sizeof kCommands[0]) ? kCommands[i].name : nullptr;
}
const char* commandOptions(const char* name) {
  const Command* c = find(name);
  return c ? c->options : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  catchSignals();
  char* log = nullptr;
  char* scriptName = nullptr;
  bool intStyle = false, noEcho = false;
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "-h") == 0 || strcmp(argv[i], "--help") == 0) {
      fputs(kUsage, stdout);
      return 0;
    } else if (strcmp(argv[i], "-log") == 0 && i + 1 < argc) {
      log = argv[++i];
    } else if (strcmp(argv[i], "-intstyle") == 0) {
      intStyle = true;
    } else if (strcmp(argv[i], "-noecho") == 0) {
      noEcho = true;
    } else if (strcmp(argv[i], "-clock") == 0 && i + 1 < argc) {
      fixedClock = atoll(argv[++i]);
      SystemSetClock(readFixedClock);
#ifdef DUDUZU_SHELL_TESTING
    } else if (strcmp(argv[i], "-failalloc") == 0 && i + 1 < argc) {
      session.failAlloc = atol(argv[++i]);
#endif
    } else if ((argv[i][0] != '-' || strcmp(argv[i], "-") == 0) && !scriptName) {
      scriptName = argv[i];
    } else {
      fputs(kUsage, stderr);
      return 2;
    }
  }
  bool fromStdin = !scriptName || strcmp(scriptName, "-") == 0;
  struct stat st;
  errno = 0;
  if (!fromStdin && (stat(scriptName, &st) != 0 || S_ISDIR(st.st_mode))) {
    fprintf(stderr, "duduzu-shell: cannot read %s: %s\n", scriptName,
            errno ? strerror(errno) : "a directory");
    return 2;
  }
  session.script = fromStdin ? stdin : fopen(scriptName, "r");
  if (!session.script) {
    fprintf(stderr, "duduzu-shell: cannot read %s: %s\n", scriptName, strerror(errno));
    return 2;
  }
  if (fstat(fileno(session.script), &st) == 0 && S_ISREG(st.st_mode)) session.input = idOf(st);
  const int consoleFds[2] = {STDOUT_FILENO, STDERR_FILENO};
  for (int i = 0; i < 2; ++i)
    if (fstat(consoleFds[i], &st) == 0) session.console[i] = idOf(st);
  const char* logRole = nullptr;  // what the session already does with the -log file
  if (log)
    logRole = same(idOf(log), session.input) ? "the script being read" : outputRole(idOf(log));
  if (logRole || (log && !plainOutput(log))) {
    if (logRole)
      fprintf(stderr, "duduzu-shell: -log %s: it is %s; refused\n", log, logRole);
    else
      fprintf(stderr, "duduzu-shell: -log %s: a directory, FIFO or socket; refused\n", log);
    if (session.script != stdin) fclose(session.script);
    return 2;
  }
  FILE* terminal = terminalOutput();
  session.interactive = fromStdin && isatty(STDIN_FILENO) && terminal;
  session.echo = !session.interactive && !noEcho;
  session.line = static_cast<char*>(malloc(kMaxLine + 1));
  if (!session.line) {
    fputs("duduzu-shell: out of memory\n", stderr);
    return 2;
  }
  // An empty answer (a $TMPDIR too long for it) would put the temporary names,
  // and the clean-up's removals, in whatever the current directory is.
  KERBTmpDir = SystemGetTempPath();
  if (!KERBTmpDir || !*KERBTmpDir) {
    fprintf(stderr, "duduzu-shell: no usable temporary directory (%s); refused\n",
            KERBTmpDir ? "$TMPDIR is too long" : "out of memory");
    StrFree(&KERBTmpDir);
    free(session.line);
    if (session.script != stdin) fclose(session.script);
    return 2;
  }

  SetQelMsgMan(log, intStyle, false);
  Port_MsgDispatcher::addMsgMan(&errorCounter);
  session.log = idOf(log);
  if (session.interactive)
    EditorStart(terminal, "duduzu> ", EditorNames{commandName, commandOptions});
  if (session.errors) ++session.failed;  // the log file could not be opened
  MainEVarOutFile = stdout;
  if (setjmp(RestartSession) != 0) {
    // A fatal condition ended the command: report its status, drop what it held.
    COMPLAIN("%s: ended with return status %d\n", session.command, MainEVarReturnStatus);
    endCommand(false);
  }
  while (!session.quit) {
    if (pendingSignal && (pendingSignal != SIGINT || !session.interactive)) break;
    pendingSignal = 0;
    long length = readLine();
    if (length < 0) {
      if (pendingSignal == SIGINT && session.interactive) {
        fputs("\n", terminal);  // Ctrl-C at the prompt: the line is dropped
        continue;
      }
      if (session.interactive && !pendingSignal) fputs("\n", terminal);
      break;
    }
    startCommand();
    endCommand(cleanLine(session.line, length) && runLine(session.line));
  }
  int signal = pendingSignal;
  endSession();
  if (signal) return 128 + signal;  // a write cut by SIGPIPE failed too: the signal wins
  if (session.readError) {
    fprintf(stderr, "duduzu-shell: cannot read %s: %s\n", fromStdin ? "standard input" : scriptName,
            strerror(session.readError));
    return 2;
  }
  return session.failed || session.errors ? 1 : 0;  // errors of the end count as well
}
