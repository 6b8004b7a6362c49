// The whole route command from a curve table file to its table on standard output, at the limit
// of about a million rows: its time, and the resident memory it needs while the rows stream out.
// Goal: under 0.5 s and under 40 MB resident for 1,000,000 rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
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
    const std::string file = "/tmp/superelevation-route-command-bench.csv";
    std::ofstream(file, std::ios::binary) << LongRouteCsv(200);
    return file;
  }();
  return path;
}

// Every 0.1 m up to K99+900: with the curves' key stations, just under the limit of rows.
void BM_RouteCommandMillionRows(benchmark::State& state) {
  const std::string& path = TwoHundredCurvesFile();
  const double before = ResidentMegabytes();
  std::size_t bytes = 0;
  std::size_t rows = 0;
  int status = -1;
  FileWriters writers;
  // Standard output that keeps nothing: the command's own memory is what is measured.
  writers.out = [&](std::string_view piece) {
    bytes += piece.size();
    for (const char c : piece) {
      rows += c == '\n' ? 1 : 0;
    }
    return true;
  };
  for (auto _ : state) {
    bytes = 0;
    rows = 0;
    std::istringstream input;
    status = RunCommandLine({"route", path, "--interval", "0.1", "--to", "K99+900"}, input, writers)
                 .status;
  }
  // Checked after timing, so that a refused or short table cannot pass as fast.
  if (status != 0 || rows < 990'000) {
    state.SkipWithError("the command did not write the table of a million rows");
  }
  state.counters["rows"] = static_cast<double>(rows - 1);
  state.counters["MB_written"] = static_cast<double>(bytes) / (1024 * 1024);
  state.counters["resident_MB_before"] = before;
  state.counters["peak_resident_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_RouteCommandMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
