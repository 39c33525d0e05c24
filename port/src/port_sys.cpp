// Streams, environment, memory statistics, allocator, initialiser classes.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "duduzu_port/port.h"

// ---- streams ----

namespace {

bool openNow(int fd) { return fcntl(fd, F_GETFD) != -1; }

// Which standard descriptors the process started with, recorded at load,
// before any file of the process can take a closed one's number.
const bool stdoutAtStart = openNow(STDOUT_FILENO);
const bool stderrAtStart = openNow(STDERR_FILENO);

// The console, built after the two records above (same unit, so in order).
Port::Stream console(stdoutAtStart ? stdout : nullptr, "standard output",
                     stderrAtStart ? stderr : nullptr, "standard error");

// Port::File::setConsoleQuiet: the console drops what it is given.
bool consoleQuiet = false;

// Writes that reached an output (its buffer): a failure report that adds none
// was shown nowhere.
long writesDone = 0;

// The streams opened by Port::File::open and not yet closed.
std::vector<Port::Stream*> openStreams;

const char* levelPrefix(Port_MsgLevel level) {
  switch (level) {
    case Port_Warning: return "WARNING:";
    case Port_Error: return "ERROR:";
    case Port_Fatal: return "FATAL_ERROR:";
    case Port_Status: break;
  }
  return "";
}

}  // namespace

Port::Stream::Stream(FILE* fp, std::string name)
    : out_{fp, std::move(name), false}, errors_{nullptr, "", false}, twoSided_(false) {}

Port::Stream::Stream(FILE* fp, std::string name, FILE* errors, std::string errorsName)
    : out_{fp, std::move(name), false},
      errors_{errors, std::move(errorsName), false},
      twoSided_(true) {}

void Port::Stream::write(const Port_Report& report) {
  if (consoleQuiet && this == &console) return;
  if (!twoSided_ || report.level == Port_Status) return put(out_, report);
  flushSide(out_);  // the results so far come first
  put(errors_, report);
}

void Port::Stream::put(Side& side, const Port_Report& report) {
  if (side.failed) return;
  if (!side.fp) return fail(side, "write to", EBADF);  // closed at process start
  errno = 0;
  if (report.level == Port_Status) {
    fwrite(report.text, 1, report.length, side.fp);
  } else {
    // In one piece where it fits: standard error writes every call at once.
    char shown[1024];
    int n = snprintf(shown, sizeof shown, "%s%s - %.*s", levelPrefix(report.level), report.module,
                     static_cast<int>(std::min<size_t>(report.length, INT_MAX)), report.text);
    if (n >= 0 && static_cast<size_t>(n) < sizeof shown) {
      fwrite(shown, 1, static_cast<size_t>(n), side.fp);
    } else {
      fprintf(side.fp, "%s%s - ", levelPrefix(report.level), report.module);
      fwrite(report.text, 1, report.length, side.fp);
    }
  }
  // fwrite may count text as written whose buffer flush failed: the stream's
  // error flag tells.
  settle(side, !ferror(side.fp) && (report.level == Port_Status || fflush(side.fp) == 0));
}

bool Port::Stream::flushSide(Side& side) {
  if (side.failed) return false;
  errno = 0;
  return !side.fp || settle(side, fflush(side.fp) == 0);
}

bool Port::Stream::settle(Side& side, bool ok) {
  if (ok) {
    ++writesDone;
  } else if (errno == EINTR) {
    clearerr(side.fp);  // cut by a signal: its catcher answers for the text, the output goes on
  } else {
    fail(side, "write to", errno ? errno : EIO);
  }
  return !side.failed;
}

bool Port::Stream::flush() {
  bool out = flushSide(out_);
  return flushSide(errors_) && out;
}

void Port::Stream::fail(Side& side, const char* action, int error) {
  if (side.failed) return;
  side.failed = true;  // first: the report may come back to this output
  std::string text =
      std::string("cannot ") + action + " " + side.name + ": " + strerror(error) + "\n";
  Port_Report report{Port_Error,         "DuduzuPort", "port/stream", __LINE__,
                     "$Revision: 1.1 $", text.c_str(), text.size()};
  long before = writesDone;
  Port_MsgDispatcher::dispatch(report);
  if (writesDone == before) File::getCout()->write(report);
}

Port::Stream* Port::File::open(const char* path, int access, bool binary) {
  if (!path) return nullptr;
  const char* mode = access == 6 ? (binary ? "ab" : "a") : (binary ? "wb" : "w");
  openStreams.reserve(openStreams.size() + 1);  // so that the push below cannot fail
  FILE* fp = fopen(path, mode);
  if (!fp) return nullptr;
  openStreams.push_back(new Port::Stream(fp, path));
  return openStreams.back();
}

bool Port::File::close(Port::Stream* stream) {
  if (!stream) return true;
  bool ok = stream->flush();
  if (stream == getCout()) return ok;
  if (fclose(stream->out_.fp) != 0) stream->fail(stream->out_, "close", errno);
  ok = ok && !stream->out_.failed;
  openStreams.erase(std::remove(openStreams.begin(), openStreams.end(), stream), openStreams.end());
  delete stream;
  return ok;
}

bool Port::File::flush(Port::Stream* stream) { return !stream || stream->flush(); }

bool Port::File::flushAll() {
  bool ok = getCout()->flush();
  for (Port::Stream* stream : openStreams) ok = stream->flush() && ok;
  return ok;
}

Port::Stream* Port::File::getCout() { return &console; }

bool Port::File::setConsoleQuiet(bool quiet) {
  bool was = consoleQuiet;
  consoleQuiet = quiet;
  return was;
}

// ---- environment and memory ----

const char* Port_Env::GetEnv(const char* name) { return name ? getenv(name) : nullptr; }

unsigned UT_MEMORY::getMemoryUsage() {
  unsigned long pages = 0, resident = 0;
  FILE* fp = fopen("/proc/self/statm", "r");
  if (!fp) return 0;
  if (fscanf(fp, "%lu %lu", &pages, &resident) != 2) resident = 0;
  fclose(fp);
  return static_cast<unsigned>(resident * static_cast<unsigned long>(sysconf(_SC_PAGESIZE)));
}

// ---- allocator ----
// The C heap, nothing more. Test programs replace these four by linking the test
// library, which injects allocation failures (see duduzu_port/port_testing.h).

extern "C" {
void* vzl_malloc(size_t size) { return malloc(size); }
void* vzl_calloc(size_t count, size_t size) { return calloc(count, size); }
void* vzl_realloc(void* block, size_t size) { return realloc(block, size); }
void vzl_free(void* block) { free(block); }
}

// ---- initialisers: nothing to set up in the stand-in ----

Port::FileInit::FileInit() {}
Port::FileInit::~FileInit() {}
Port::PathListInit::PathListInit() {}
Port::PathListInit::~PathListInit() {}
InstanceTableInit::InstanceTableInit() {}
InstanceTableInit::~InstanceTableInit() {}
FactoryInit::FactoryInit() {}
FactoryInit::~FactoryInit() {}
Port_MsgManInit::Port_MsgManInit() {}
Port_MsgManInit::~Port_MsgManInit() {}
