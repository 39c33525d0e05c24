// Output benchmarks: the main output and reports through the tool's message
// manager against fprintf to the same kind of destination.
//
// The console cases send the process's standard output (and standard error)
// to scratch files for the measured loops only, so the benchmark's own report
// still reaches the terminal; each case starts on empty files and removes
// them afterwards.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "duduzu/intutil.h"
#include "duduzu/qelmsg.h"
#include "duduzu/redirect.h"
#include "duduzu/session.h"
#include "duduzu_port/port.h"

namespace {

std::string ScratchName(const char* what) {
  const char* dir = getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/duduzu-bench-" + std::to_string(getpid()) +
         "." + what;
}

// Points descriptor `fd` at a new scratch file while it lives.
class Sink {
 public:
  Sink(int fd, const char* what) : fd_(fd), name_(ScratchName(what)) {
    fflush(nullptr);
    saved_ = dup(fd);
    int file = open(name_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, fd);
    close(file);
  }
  ~Sink() {
    fflush(nullptr);
    dup2(saved_, fd_);
    close(saved_);
    remove(name_.c_str());
  }
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

 private:
  int fd_, saved_;
  std::string name_;
};

// The tool's message manager with the console and, when `log` is set, a log.
class Session {
 public:
  explicit Session(bool log) : log_(ScratchName("log")) {
    SetQelMsgMan(log ? &log_[0] : nullptr, false, false);
    MainEVarOutFile = stdout;
  }
  ~Session() {
    UnsetQelMsgMan();
    MainEVarOutFile = nullptr;
    remove(log_.c_str());
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  const char* log() const { return log_.c_str(); }

 private:
  std::string log_;
};

Port_MsgManData* Report() {
  return Port_MsgManData::createObject("BenchTool", "bench/output", __LINE__, "1.0");
}

// ---- main output to the console (standard output to a file) ----

void BM_MainOutConsole_duduzu(benchmark::State& state) {
  Sink out(STDOUT_FILENO, "out");
  Session session(false);
  int i = 0;
  for (auto _ : state) IntPrint(MainEVarOutFile, ++i);
}

void BM_MainOutConsole_peer(benchmark::State& state) {
  Sink out(STDOUT_FILENO, "out");
  int i = 0;
  for (auto _ : state) fprintf(stdout, "%d", ++i);
}

// ---- main output redirected to a file ----

void BM_MainOutRedirect_duduzu(benchmark::State& state) {
  Session session(false);
  std::string name = ScratchName("redirect");
  FileRedirectMainOutFile(&name[0]);
  int i = 0;
  for (auto _ : state) IntPrint(MainEVarOutFile, ++i);
  FileRestoreOldMainOutFile();
  remove(name.c_str());
}

void BM_MainOutRedirect_peer(benchmark::State& state) {
  std::string name = ScratchName("redirect");
  FILE* f = fopen(name.c_str(), "a");
  int i = 0;
  for (auto _ : state) fprintf(f, "%d", ++i);
  fclose(f);
  remove(name.c_str());
}

// ---- reports with the console and a log attached ----
// Ours: one report that reaches both outputs; the peer writes the same text to
// each with its own fprintf.

void BM_StatusWithLog_duduzu(benchmark::State& state) {
  Sink out(STDOUT_FILENO, "out");
  Session session(true);
  int i = 0;
  for (auto _ : state) Report()->issueStatus("net %d mapped\n", ++i);
}

void BM_StatusWithLog_peer(benchmark::State& state) {
  Sink out(STDOUT_FILENO, "out");
  std::string name = ScratchName("log");
  FILE* log = fopen(name.c_str(), "w");
  int i = 0;
  for (auto _ : state) {
    fprintf(stdout, "net %d mapped\n", ++i);
    fprintf(log, "net %d mapped\n", i);
  }
  fclose(log);
  remove(name.c_str());
}

void BM_QuietAndLogStatus_duduzu(benchmark::State& state) {
  Sink out(STDOUT_FILENO, "out");
  Session session(true);
  int i = 0;
  for (auto _ : state) Qel_Msg::QuietAndLogStatus("net %d mapped\n", ++i);
}

void BM_QuietAndLogStatus_peer(benchmark::State& state) { BM_StatusWithLog_peer(state); }

void BM_WarningWithLog_duduzu(benchmark::State& state) {
  Sink err(STDERR_FILENO, "err");
  Session session(true);
  int i = 0;
  for (auto _ : state) Report()->issueWarning("net %d left unmapped\n", ++i);
}

void BM_WarningWithLog_peer(benchmark::State& state) {
  Sink err(STDERR_FILENO, "err");
  std::string name = ScratchName("log");
  FILE* log = fopen(name.c_str(), "w");
  int i = 0;
  for (auto _ : state) {
    fprintf(stderr, "WARNING:BenchTool - net %d left unmapped\n", ++i);
    fprintf(log, "WARNING:BenchTool - net %d left unmapped\n", i);
  }
  fclose(log);
  remove(name.c_str());
}

}  // namespace

BENCHMARK(BM_MainOutConsole_duduzu);
BENCHMARK(BM_MainOutConsole_peer);
BENCHMARK(BM_MainOutRedirect_duduzu);
BENCHMARK(BM_MainOutRedirect_peer);
BENCHMARK(BM_StatusWithLog_duduzu);
BENCHMARK(BM_StatusWithLog_peer);
BENCHMARK(BM_QuietAndLogStatus_duduzu);
BENCHMARK(BM_QuietAndLogStatus_peer);
BENCHMARK(BM_WarningWithLog_duduzu);
BENCHMARK(BM_WarningWithLog_peer);
