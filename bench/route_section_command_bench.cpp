// The whole route command with a cross section and widening, from a curve table file to its CSV
// file, at the limit of about a million rows: its time, and the resident memory it needs while
// the rows stream out with the subgrade edges' heights. Goal: under 40 MB resident; aim under
// 0.3 s for 1,000,000 rows.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "app/route_command.h"
#include "bench/resident_memory.h"
#include "tools/long_route.h"

namespace {

// The 100 km route of 200 curves as a file, once.
const std::string& TwoHundredCurvesFile() {
  static const std::string path = [] {
    const std::string file = "/tmp/superelevation-route-section-bench.csv";
    std::ofstream(file, std::ios::binary) << LongRouteCsv(200);
    return file;
  }();
  return path;
}

// A CSV file that keeps nothing: the command's own memory and time are what is measured.
class CountedFile : public StreamedFile {
 public:
  CountedFile(std::size_t& rows, std::size_t& bytes) : rows_(rows), bytes_(bytes) {}
  bool Append(std::string_view piece) override {
    bytes_ += piece.size();
    for (const char c : piece) {
      rows_ += c == '\n' ? 1 : 0;
    }
    return true;
  }
  Delivery Commit() override { return {}; }

 private:
  std::size_t& rows_;
  std::size_t& bytes_;
};

// Every 0.1 m up to K99+900 with a 7 m pavement, 0.75 m shoulders at −3 % and 0.6 m of widening,
// rotated about the inner edge: with the curves' key stations, just under the limit of rows.
void BM_RouteSectionCommandMillionRows(benchmark::State& state) {
  const std::string& path = TwoHundredCurvesFile();
  const double before = ResidentMegabytes();
  std::size_t rows = 0;
  std::size_t bytes = 0;
  int status = -1;
  std::string err;
  FileWriters writers;
  writers.open = [&](const std::string&) { return std::make_unique<CountedFile>(rows, bytes); };
  for (auto _ : state) {
    rows = 0;
    bytes = 0;
    std::istringstream input;
    const CommandLineRun run = RunCommandLine(
        {"route", path, "--interval", "0.1", "--to", "K99+900", "--method", "绕内边线",
         "--pavement", "7", "--shoulder", "0.75", "--shoulder-slope", "-3", "--widening", "0.6",
         "--output", "/tmp/superelevation-route-section-bench-out.csv"},
        input, writers);
    status = run.status;
    err = run.err;
  }
  // Checked after timing, so that a refused or short table cannot pass as fast.
  if (status != 0 || rows < 990'000) {
    state.SkipWithError(("the command did not write the table of a million rows: " + err).c_str());
  }
  state.counters["rows"] = static_cast<double>(rows - 1);
  state.counters["MB_written"] = static_cast<double>(bytes) / (1024 * 1024);
  state.counters["resident_MB_before"] = before;
  state.counters["peak_resident_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_RouteSectionCommandMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
