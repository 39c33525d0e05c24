// Streams, environment, memory statistics, allocator, initialiser classes.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "duduzu_port/port.h"

// ---- streams ----

namespace {

// The file streams opened by Port::File::open and not yet closed.
std::vector<Port::Stream*>& openStreams() {
  static auto* streams = new std::vector<Port::Stream*>;  // lives until process exit
  return *streams;
}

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

Port::Stream::Stream(FILE* fp, FILE* errors, const char* name)
    : fp_(fp), errors_(errors), name_(name) {}

// Notes the outcome of an operation on `to`; the first failure of an output
// is reported, and the output is marked first, so that the report, which may
// come back to this output, writes nothing more to it.
bool Port::Stream::check(FILE* to, bool ok) {
  if (ok) return true;
  bool& failed = to == errors_ ? errorsFailed_ : failed_;
  if (failed) return false;
  failed = true;
  const char* why = strerror(errno);
  std::string name = to == errors_ ? "standard error" : name_;
  Port_MsgManData::createObject("Port", "port/stream", __LINE__, "")
      ->issueError("cannot write to %s: %s\n", name.c_str(), why);
  return false;
}

void Port::Stream::put(FILE* to, const Port_Report& report) {
  bool& failed = to == errors_ ? errorsFailed_ : failed_;
  if (failed) return;
  errno = 0;
  if (report.level != Port_Status) {
    fputs(levelPrefix(report.level), to);
    fputs(report.module, to);
    fputs(" - ", to);
  }
  fwrite(report.text, 1, report.length, to);
  // fwrite may count text as written although the flush that it started
  // failed: the stream's error flag is what tells.
  check(to, !ferror(to) && (report.level == Port_Status || fflush(to) == 0));
}

void Port::Stream::write(const Port_Report& report) {
  if (report.level == Port_Status || !errors_) return put(fp_, report);
  flush();  // the console's results so far come first
  put(errors_, report);
}

bool Port::Stream::flush() {
  errno = 0;
  return !failed_ && check(fp_, fflush(fp_) == 0);
}

Port::Stream* Port::File::open(const char* path, int access, bool binary) {
  if (!path) return nullptr;
  const char* mode = access == 6 ? (binary ? "ab" : "a") : (binary ? "wb" : "w");
  std::vector<Port::Stream*>& streams = openStreams();
  streams.reserve(streams.size() + 1);
  FILE* fp = fopen(path, mode);
  if (!fp) return nullptr;
  streams.push_back(new Port::Stream(fp, nullptr, path));
  return streams.back();
}

bool Port::File::close(Port::Stream* stream) {
  if (!stream) return true;
  if (stream == getCout()) return stream->flush();
  bool ok = stream->flush();
  errno = 0;
  ok = stream->check(stream->fp_, fclose(stream->fp_) == 0) && ok;
  std::vector<Port::Stream*>& streams = openStreams();
  streams.erase(std::remove(streams.begin(), streams.end(), stream), streams.end());
  delete stream;
  return ok;
}

bool Port::File::flush(Port::Stream* stream) { return !stream || stream->flush(); }

bool Port::File::flushAll() {
  bool ok = getCout()->flush();
  for (Port::Stream* stream : openStreams()) ok = stream->flush() && ok;
  return ok;
}

Port::Stream* Port::File::getCout() {
  static Port::Stream* console = new Port::Stream(stdout, stderr, "standard output");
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
