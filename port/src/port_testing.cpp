// The test library: report capture, and allocation failure injection by
// replacing the runtime's vzl_* allocator (ELF symbol interposition;
// each call goes on to the next definition, the runtime's, through RTLD_NEXT).
#include "duduzu_port/port_testing.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// ---- capture ----

namespace PortTest {

namespace {
void recordInto(const Port_Report& report, void* capture) {
  static_cast<Capture*>(capture)->record(report);
}
}  // namespace

Capture::Capture() { Port_MsgDispatcher::addObserver(recordInto, this); }

Capture::~Capture() { Port_MsgDispatcher::removeObserver(recordInto, this); }

void Capture::record(const Port_Report& r) {
  reports_.push_back(
      Report{r.level, r.module, r.unit, r.line, r.revision, std::string(r.text, r.length)});
}

QuietConsole::QuietConsole() : wasQuiet_(Port::File::setConsoleQuiet(true)) {}

QuietConsole::~QuietConsole() { Port::File::setConsoleQuiet(wasQuiet_); }

std::string Report::shown() const {
  return Port_FormatReport(Port_Report{level, module.c_str(), unit.c_str(), line, revision.c_str(),
                                       text.c_str(), text.size()});
}

std::string Capture::text(int level) const {
  std::string all;
  for (const Report& r : reports_)
    if (level < 0 || r.level == level) all += r.text;
  return all;
}

}  // namespace PortTest

// ---- allocation failure injection ----

namespace {

long g_allocs = 0;  // allocation calls so far
long g_live = 0;    // blocks handed out and not freed
long g_failAt = 0;  // allocation number that fails once (0: none)
bool g_failAll = false;

bool failNow() {
  ++g_allocs;
  if (g_failAll) return true;
  if (g_failAt != 0 && g_allocs == g_failAt) {
    g_failAt = 0;
    return true;
  }
  return false;
}

// Counts a new block (a null result is none).
void* counted(void* block) {
  g_live += block != nullptr;
  return block;
}

// The definition this library replaces, found once.
template <class F>
F next(const char* name) {
  void* f = dlsym(RTLD_NEXT, name);
  if (!f) {
    fprintf(stderr, "duduzu_port_testing: no %s after the test library\n", name);
    abort();
  }
  return reinterpret_cast<F>(f);
}

// Injection is meaningful only when the program's calls reach this library's
// definitions; a link order that puts duduzu_port first would make it a no-op.
// The check compares the objects that hold the program's vzl_malloc and this
// function (which, having internal linkage, cannot be interposed).
bool interposed() {
  Dl_info used, self;
  void* f = dlsym(RTLD_DEFAULT, "vzl_malloc");
  return f && dladdr(f, &used) && dladdr(reinterpret_cast<void*>(&interposed), &self) &&
         used.dli_fbase == self.dli_fbase;
}

void requireInterposed() {
  static const bool ok = interposed();
  if (!ok) {
    fprintf(stderr,
            "duduzu_port_testing: link the test library ahead of duduzu_port, "
            "or allocation failures cannot be injected\n");
    abort();
  }
}

}  // namespace

extern "C" {
void* vzl_malloc(size_t size) {
  static auto real = next<void* (*)(size_t)>("vzl_malloc");
  return failNow() ? nullptr : counted(real(size));
}
void* vzl_calloc(size_t count, size_t size) {
  static auto real = next<void* (*)(size_t, size_t)>("vzl_calloc");
  return failNow() ? nullptr : counted(real(count, size));
}
void* vzl_realloc(void* block, size_t size) {
  static auto real = next<void* (*)(void*, size_t)>("vzl_realloc");
  if (failNow()) return nullptr;
  void* grown = real(block, size);
  return block ? grown : counted(grown);
}
void vzl_free(void* block) {
  static auto real = next<void (*)(void*)>("vzl_free");
  g_live -= block != nullptr;
  real(block);
}
}

namespace PortTest {

void FailNthAlloc(long n) {
  requireInterposed();
  g_failAll = false;
  g_failAt = n > 0 ? g_allocs + n : 0;
}
void FailAllAllocs() {
  requireInterposed();
  g_failAll = true;
}
void ResetAllocFailures() {
  g_failAll = false;
  g_failAt = 0;
}
long AllocCount() { return g_allocs; }
long LiveBlocks() { return g_live; }

}  // namespace PortTest
