// Streams, environment, memory statistics, allocator, initialiser classes.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "duduzu_port/port.h"

// ---- streams ----

namespace {

bool openNow(int fd) { return fcntl(fd, F_GETFD) != -1; }

// Which standard descriptors the process started with, recorded at load,
// before any file of the process can take a closed one's number.
const bool stdoutAtStart = openNow(STDOUT_FILENO);
const bool stderrAtStart = openNow(STDERR_FILENO);

// Writes that reached an output: a failure report that adds none was shown
// nowhere.
long writesDone = 0;

}  // namespace

Port::Stream::Stream(FILE* fp, std::string name)
    : out_{fp, std::move(name), false}, errors_{nullptr, "", false}, twoSided_(false) {}

Port::Stream::Stream(FILE* fp, std::string name, FILE* errors, std::string errorsName)
    : out_{fp, std::move(name), false},
      errors_{errors, std::move(errorsName), false},
      twoSided_(true) {}

void Port::Stream::write(const std::string& text, Port_MsgLevel level) {
  Side& side = twoSided_ && level != Port_Status ? errors_ : out_;
  if (side.failed) return;
  if (!side.fp) return fail(side, "write to", EBADF);  // closed at process start
  errno = 0;
  if (fwrite(text.data(), 1, text.size(), side.fp) == text.size() && fflush(side.fp) == 0) {
    ++writesDone;
  } else if (errno == EINTR) {
    clearerr(side.fp);  // cut by a signal: its catcher answers for the text, the output goes on
  } else {
    fail(side, "write to", errno ? errno : EIO);
  }
}

void Port::Stream::fail(Side& side, const char* action, int error) {
  if (side.failed) return;
  side.failed = true;  // first: the report may come back to this output
  Port_Report report{
      Port_Error,
      "DuduzuPort",
      "port/stream",
      __LINE__,
      "$Revision: 1.1 $",
      std::string("cannot ") + action + " " + side.name + ": " + strerror(error) + "\n"};
  long before = writesDone;
  Port_MsgDispatcher::dispatch(report);
  if (writesDone == before) File::getCout()->write(Port_FormatReport(report), Port_Error);
}

Port::Stream* Port::File::open(const char* path, int access, bool binary) {
  if (!path) return nullptr;
  const char* mode = access == 6 ? (binary ? "ab" : "a") : (binary ? "wb" : "w");
  FILE* fp = fopen(path, mode);
  return fp ? new Port::Stream(fp, path) : nullptr;
}

void Port::File::close(Port::Stream* stream) {
  if (!stream || stream == getCout()) return;
  if (fclose(stream->out_.fp) != 0) stream->fail(stream->out_, "close", errno);
  delete stream;
}

Port::Stream* Port::File::getCout() {
  static Port::Stream* console =
      new Port::Stream(stdoutAtStart ? stdout : nullptr, "standard output",
                       stderrAtStart ? stderr : nullptr, "standard error");
  return console;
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
