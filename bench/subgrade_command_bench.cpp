// The whole subgrade command from the curve table, the PVI table and the ground line to the
// 路基设计表 as a CSV file: 100,000 stations of a 100 km route. Goal: under 0.5 s.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "app/route_command.h"
#include "bench/resident_memory.h"
#include "notation/number_text.h"
#include "tools/long_route.h"

namespace {

std::string Written(const std::string& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

// PVIs every 500 m, the grades alternating +2 % and −1.5 %, each with a vertical curve of
// R = 8000 m (T = 140 m); the first and last without.
std::string ProfileCsv() {
  std::string text = "变坡点桩号,高程,竖曲线半径\n";
  double elevation = 100;
  for (int i = 0; i <= 201; ++i) {
    const bool end = i == 0 || i == 201;
    text += WholeNumberText(i * 500) + "," + FormatFixed(elevation, 3) + "," + (end ? "" : "8000") +
            "\n";
    elevation += i % 2 == 0 ? 10 : -7.5;
  }
  return text;
}

// The ground every 20 m.
std::string GroundCsv() {
  std::string text = "桩号,地面高程\n";
  for (int i = 0; i <= 5025; ++i) {
    text += WholeNumberText(i * 20) + "," + FormatFixed(98 + (i % 37) * 0.25, 3) + "\n";
  }
  return text;
}

// A CSV file that keeps nothing: the command's own time is what is measured.
class CountedFile : public StreamedFile {
 public:
  explicit CountedFile(std::size_t& rows) : rows_(rows) {}
  bool Append(std::string_view bytes) override {
    for (const char c : bytes) {
      rows_ += c == '\n' ? 1 : 0;
    }
    return true;
  }
  Delivery Commit() override { return {}; }

 private:
  std::size_t& rows_;
};

// Every metre up to K100+100 with the section of a 7 m road: about 100,000 rows.
void BM_SubgradeCommandHundredThousandStations(benchmark::State& state) {
  static const std::string route =
      Written("/tmp/superelevation-subgrade-bench-route.csv", LongRouteCsv(200));
  static const std::string profile =
      Written("/tmp/superelevation-subgrade-bench-profile.csv", ProfileCsv());
  static const std::string ground =
      Written("/tmp/superelevation-subgrade-bench-ground.csv", GroundCsv());
  std::size_t rows = 0;
  int status = -1;
  FileWriters writers;
  writers.open = [&rows](const std::string&) { return std::make_unique<CountedFile>(rows); };
  std::string err;
  for (auto _ : state) {
    rows = 0;
    std::istringstream input;
    const CommandLineRun run = RunCommandLine(
        {"subgrade",   route,      "--profile",  profile,
         "--ground",   ground,     "--pavement", "7",
         "--shoulder", "0.75",     "--method",   "绕内边线",
         "--interval", "1",        "--from",     "0",
         "--to",       "K100+100", "--output",   "/tmp/superelevation-subgrade-bench.csv"},
        input, writers);
    status = run.status;
    err = run.err;
  }
  // Checked after timing, so that a refused or short table cannot pass as fast.
  if (status != 0 || rows < 100'000) {
    state.SkipWithError(("the command did not write 100,000 stations: " + err).c_str());
  }
  state.counters["rows"] = static_cast<double>(rows - 1);
  state.counters["peak_resident_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_SubgradeCommandHundredThousandStations)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
