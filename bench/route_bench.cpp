// Speed of the route command's work on a route of 200 curves over 100 km: reading its curve
// table, and the whole way from the table's bytes to the CSV file of a section every metre.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "output/text_table.h"
#include "route/computing/route_inputs.h"
#include "route/presenting/route_report.h"
#include "route/presenting/superelevation_table.h"
#include "route/reading/curve_cells.h"
#include "route/reading/route_reader.h"
#include "tools/long_route.h"

namespace {

const std::string& TwoHundredCurves() {
  static const std::string csv = LongRouteCsv(200);
  return csv;
}

void BM_ReadRoute200Curves(benchmark::State& state) {
  const std::string& csv = TwoHundredCurves();
  std::size_t curves = 0;
  for (auto _ : state) {
    const RouteRead read = ReadRoute(csv);
    curves = read.route.curves.size();
    benchmark::DoNotOptimize(curves);
  }
  if (curves != 200) {
    state.SkipWithError("the made-up table did not read as 200 curves");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * csv.size()));
}
BENCHMARK(BM_ReadRoute200Curves)->Unit(benchmark::kMillisecond);

// What RunCommandLine does between the file's bytes and a CSV file, at DL = 1.
// Goal: under 100 ms.
void BM_RouteCsvEveryMetre(benchmark::State& state) {
  const std::string& csv = TwoHundredCurves();
  std::string bytes;
  for (auto _ : state) {
    const RouteRead read = ReadRoute(csv);
    RouteSettings settings;
    settings.interval = 1;
    const RouteSections sections = ComputeRouteSections(read.route, settings);
    bytes = CsvBytes(SuperelevationTable(read.route, settings, sections));
    benchmark::DoNotOptimize(bytes.data());
  }
  // A section every metre over 100 km: about 100,000 rows. Checked after timing, so that a
  // table missing rows cannot pass as fast.
  const auto rows = std::count(bytes.begin(), bytes.end(), '\n') - 1;
  if (rows < 99'000) {
    state.SkipWithError("the table does not hold a section every metre");
  }
  state.counters["rows"] = static_cast<double>(rows);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_RouteCsvEveryMetre)->Unit(benchmark::kMillisecond);

// The inputs of the window holding the 100 km curve table, every metre.
RouteInputs TwoHundredCurvesEveryMetre() {
  RouteInputs inputs;
  inputs.cells = CellsOfFile(TwoHundredCurves()).cells;
  // Moved in: GCC 12 warns falsely (-Wrestrict) when a literal is assigned here.
  inputs.texts.interval = std::string("1");
  return inputs;
}

// The route window's recomputation after an edit: the 100 km curve table's cells read and every
// metre's section computed.
void BM_RecomputeAfterEditEveryMetre(benchmark::State& state) {
  RouteInputs inputs = TwoHundredCurvesEveryMetre();
  // I2 of the first curve typed again, each time as another text of the same value.
  const std::string i2_texts[2] = {"6.0", "6"};
  int next = 0;
  for (auto _ : state) {
    inputs.cells[0][7] = i2_texts[next];
    next = 1 - next;
    const RouteResult result = ComputeRouteInputs(inputs);
    benchmark::DoNotOptimize(result.sections.sections.data());
  }
}
BENCHMARK(BM_RecomputeAfterEditEveryMetre)->Unit(benchmark::kMillisecond);

// The route report of the same route every metre, built as a value.
void BM_RouteReportEveryMetre(benchmark::State& state) {
  RouteInputs inputs = TwoHundredCurvesEveryMetre();
  const RouteResult result = ComputeRouteInputs(inputs);
  for (auto _ : state) {
    const Report report =
        BuildRouteReport({"r.csv", &result.route, result.settings, &result.sections});
    benchmark::DoNotOptimize(report.items.data());
  }
}
BENCHMARK(BM_RouteReportEveryMetre)->Unit(benchmark::kMillisecond);

}  // namespace
