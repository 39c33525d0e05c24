// Benchmark main: runs every benchmark, shows the aggregates of each case, and
// when DUDUZU_BENCH_RECORDS names a file appends every single run to it, one
// line each: program, benchmark name, repetition, CPU time in ns, label. The
// summary program (bench/summary) turns the records of all programs into the
// ratio table, the cost curves and bench/results.json.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  explicit RecordingReporter(const char* program) : program_(program) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate) {
        if (run.aggregate_name == "median") shown.push_back(run);
        continue;
      }
      if (run.repetitions <= 1) shown.push_back(run);  // no aggregates to show instead
      if (run.error_occurred) continue;
      records_.push_back(program_ + "\t" + run.benchmark_name() + "\t" +
                         std::to_string(run.repetition_index) + "\t" +
                         std::to_string(run.GetAdjustedCPUTime() * 1e9 /
                                        benchmark::GetTimeUnitMultiplier(run.time_unit)) +
                         "\t" + run.report_label);
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const char* path = getenv("DUDUZU_BENCH_RECORDS");
    if (!path) return;
    FILE* f = fopen(path, "a");
    if (!f) {
      fprintf(stderr, "cannot append to %s\n", path);
      return;
    }
    for (const std::string& line : records_) fprintf(f, "%s\n", line.c_str());
    fclose(f);
  }

 private:
  std::string program_;
  std::vector<std::string> records_;
};

}  // namespace

int main(int argc, char** argv) {
  const char* slash = strrchr(argv[0], '/');
  RecordingReporter reporter(slash ? slash + 1 : argv[0]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
