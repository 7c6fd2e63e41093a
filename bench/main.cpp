// Google Benchmark's own `main` succeeds whatever the benchmarks report. This one fails if one of
// them has not done its work, or if none has run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

/// Passes every report on to the reporter that the command line asks for.
class Referee : public benchmark::BenchmarkReporter {
 public:
  bool sawError() const { return sawError_; }

  bool ReportContext(Context const& context) override { return display_.ReportContext(context); }
  void ReportRuns(std::vector<Run> const& runs) override {
    sawError_ |= std::ranges::any_of(runs, &Run::error_occurred);
    display_.ReportRuns(runs);
  }
  void Finalize() override { display_.Finalize(); }

 private:
  BenchmarkReporter& display_ = *benchmark::CreateDefaultDisplayReporter();
  bool sawError_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
  Referee referee;
  bool const anyRan = benchmark::RunSpecifiedBenchmarks(&referee) != 0;
  return anyRan && !referee.sawError() ? EXIT_SUCCESS : EXIT_FAILURE;
}
