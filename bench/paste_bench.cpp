// Speed of the core's work on a large paste: a curve table of state.range(0) rows pasted into an
// empty table, computed, and made ready to be shown as the route window and the page do.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "route/computing/route_inputs.h"
#include "route/presenting/cells_history.h"
#include "route/presenting/check_table.h"
#include "route/presenting/superelevation_table.h"
#include "route/presenting/table_paste.h"
#include "route/reading/curve_cells.h"

namespace {

// `count` valid curves one after another, tab-separated as a spreadsheet copies them.
std::string CurveRowsText(long long count) {
  std::string text;
  for (long long i = 0; i < count; ++i) {
    const long long k1 = 100 + i * 90;
    text += "JD" + std::to_string(i + 1) + (i % 2 != 0 ? "\t右\t" : "\t左\t") + std::to_string(k1) +
            '\t' + std::to_string(k1 + 20) + '\t' + std::to_string(k1 + 40) + '\t' +
            std::to_string(k1 + 60) + "\t-2\t4\n";
  }
  return text;
}

// The paste alone: the text split and placed as the curve table's rows.
void BM_PasteCurveRows(benchmark::State& state) {
  const std::string text = CurveRowsText(state.range(0));
  std::size_t rows = 0;
  for (auto _ : state) {
    CurveCells cells;
    CellsPaste paste = PasteCells(cells, text, PastePlace{});
    if (paste.change) {
      ApplyChange(cells, std::move(*paste.change));
    }
    rows = cells.size();
    benchmark::DoNotOptimize(cells.data());
  }
  if (rows != static_cast<std::size_t>(state.range(0))) {
    state.SkipWithError("the paste did not give a row for each line");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PasteCurveRows)->Arg(16'000)->Arg(32'000)->Unit(benchmark::kMillisecond);

// The paste and the route's computation that follows it: the cells read and every section of the
// route computed, as the window and the page do after a paste.
void BM_PasteAndComputeCurveRows(benchmark::State& state) {
  const std::string text = CurveRowsText(state.range(0));
  std::size_t curves = 0;
  for (auto _ : state) {
    RouteInputs inputs;
    CellsPaste paste = PasteCells(inputs.cells, text, PastePlace{});
    if (paste.change) {
      ApplyChange(inputs.cells, std::move(*paste.change));
    }
    const RouteResult result = ComputeRouteInputs(inputs);
    curves = result.route.curves.size();
    benchmark::DoNotOptimize(result.sections.sections.data());
  }
  if (curves != static_cast<std::size_t>(state.range(0))) {
    state.SkipWithError("the pasted rows did not read as a curve each");
  }
}
BENCHMARK(BM_PasteAndComputeCurveRows)->Arg(16'000)->Arg(32'000)->Unit(benchmark::kMillisecond);

// What the route window makes of the computed route of state.range(0) pasted curves to show it:
// each curve's failures of the check for its mark, the check table and the widest texts of the
// stations table.
void BM_ShownResultOfPastedRows(benchmark::State& state) {
  RouteInputs inputs;
  CellsPaste paste = PasteCells(inputs.cells, CurveRowsText(state.range(0)), PastePlace{});
  if (paste.change) {
    ApplyChange(inputs.cells, std::move(*paste.change));
  }
  const RouteResult result = ComputeRouteInputs(inputs);
  if (result.route.curves.size() != static_cast<std::size_t>(state.range(0))) {
    state.SkipWithError("the pasted rows did not read as a curve each");
    return;
  }
  for (auto _ : state) {
    std::size_t failing = 0;
    for (std::size_t i = 0; i < result.route.curves.size(); ++i) {
      failing += CurveFailures(result.checks, i).empty() ? 0 : 1;
    }
    const TextTable checks = CheckTable(result.route, result.checks);
    const std::vector<std::vector<std::string>> widest =
        SuperelevationWidestTexts(result.route, result.settings, result.sections);
    benchmark::DoNotOptimize(failing);
    benchmark::DoNotOptimize(checks.data());
    benchmark::DoNotOptimize(widest.data());
  }
}
BENCHMARK(BM_ShownResultOfPastedRows)->Arg(16'000)->Arg(32'000)->Unit(benchmark::kMillisecond);

}  // namespace
