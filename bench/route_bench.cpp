// Speed of the route command's work on a 100 km route: reading its curve table, and the whole
// way from the table's bytes to the superelevation table's text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "output/text_table.h"
#include "route/route_reader.h"
#include "route/superelevation_table.h"
#include "tools/long_route.h"

namespace {

const std::string& HundredKilometres() {
  static const std::string csv = LongRouteCsv(100'000);
  return csv;
}

// What RunCommandLine does between the file's bytes and standard output.
std::string SuperelevationText(const std::string& bytes) {
  const RouteRead read = ReadRoute(bytes);
  if (!read.problem.ok()) {
    return "";
  }
  const RouteSections sections = ComputeRouteSections(read.route, DefaultRouteSettings(read.route));
  return TabSeparatedText(SuperelevationTable(sections));
}

void BM_ReadRoute100Km(benchmark::State& state) {
  const std::string& csv = HundredKilometres();
  std::size_t curves = 0;
  for (auto _ : state) {
    const RouteRead read = ReadRoute(csv);
    curves = read.route.curves.size();
    benchmark::DoNotOptimize(curves);
  }
  if (curves < 100) {
    state.SkipWithError("the made-up table did not read as a route");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * csv.size()));
  state.counters["curves"] = static_cast<double>(curves);
}
BENCHMARK(BM_ReadRoute100Km)->Unit(benchmark::kMillisecond);

// Goal: under 100 ms, so that the command answers at once.
void BM_RouteTable100Km(benchmark::State& state) {
  const std::string& csv = HundredKilometres();
  std::string text;
  for (auto _ : state) {
    text = SuperelevationText(csv);
    benchmark::DoNotOptimize(text.data());
  }
  // Every 20 m over 100 km, plus the main points: more than 5,000 lines.
  const auto lines = std::count(text.begin(), text.end(), '\n');
  if (lines < 5000) {
    state.SkipWithError("the table does not hold every whole station");
  }
  state.counters["lines"] = static_cast<double>(lines + 1);
}
BENCHMARK(BM_RouteTable100Km)->Unit(benchmark::kMillisecond);

}  // namespace
