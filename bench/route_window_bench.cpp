// Speed of the route window on the made-up route of 200 curves over 100 km: its diagram painted,
// its stations table scrolled to far rows and painted, and its report written as a PDF file.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

#include "app/window/printing/report_output.h"
#include "app/window/route/route_diagram_view.h"
#include "app/window/route/route_window.h"
#include "resident_memory.h"
#include "route/curve_cells.h"
#include "route/route_report.h"
#include "tools/long_route.h"

namespace {

// The route window holding the 100 km curve table with a section every `interval` metres, at
// the size it opens with on a 1366 × 768 screen.
std::unique_ptr<RouteWindow> LongRouteWindow(const char* interval) {
  auto window = std::make_unique<RouteWindow>();
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  window->resize(1280, 700);
  window->show();
  window->setCells(CellsOfFile(LongRouteCsv(200)).cells);
  window->intervalField()->setText(interval);
  window->recomputeNow();
  return window;
}

// Whether the window shows the whole 100 km route every metre.
bool EveryMetre(const RouteWindow& window) {
  return window.latest().ok() && window.shown() &&
         window.shown()->sections.sections.size() > 99'000;
}

// Goal: under 16 ms, one frame, at 2×. The diagram as the window lays it out, painted on an
// image of its size at 1× or 2× (the second argument), the whole route (first argument 0) or
// one curve's 600 m (1).
void BM_RouteDiagramPainted(benchmark::State& state) {
  const auto window = LongRouteWindow("1");
  if (!EveryMetre(*window)) {
    state.SkipWithError("the made-up route did not compute every metre");
    return;
  }
  RouteDiagramView* diagram = window->diagram();
  if (state.range(0) == 1) {
    const double k1 = window->shown()->route.curves[100].k1;
    diagram->showRange(k1 - 100, k1 + 500);
  }
  const int scale = static_cast<int>(state.range(1));
  QImage image(diagram->size() * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  for (auto _ : state) {
    QPainter painter(&image);
    diagram->paintOn(painter);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["width"] = diagram->width();
  state.counters["height"] = diagram->height();
}
BENCHMARK(BM_RouteDiagramPainted)
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

// Goal: under 16 ms. The stations table of 100,000 rows scrolled to a row far from the last and
// painted, header, rows and scroll bars, at 1× or 2× (the argument).
void BM_StationsTableScrolledAndPainted(benchmark::State& state) {
  const auto window = LongRouteWindow("1");
  if (!EveryMetre(*window)) {
    state.SkipWithError("the made-up route did not compute every metre");
    return;
  }
  QTableView* table = window->stationsTable();
  QAbstractItemModel* model = table->model();
  const int rows = model->rowCount();
  const int scale = static_cast<int>(state.range(0));
  QImage image(table->size() * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  // Rows spread over the whole table, each far from the one before.
  std::uint32_t next = 12345;
  for (auto _ : state) {
    next = next * 1664525u + 1013904223u;
    const int row = static_cast<int>(next % static_cast<std::uint32_t>(rows));
    table->scrollTo(model->index(row, 0), QAbstractItemView::PositionAtCenter);
    table->render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_StationsTableScrolledAndPainted)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The route report of the 100 km route as a PDF file, laid out and written as 保存 PDF… does,
// a section every metre (argument 1) or every 20 m (argument 20).
void BM_RouteReportAsPdf(benchmark::State& state) {
  const std::string interval = std::to_string(state.range(0));
  RouteInputs inputs;
  inputs.cells = CellsOfFile(LongRouteCsv(200)).cells;
  inputs.texts.interval = interval;
  const RouteResult result = ComputeRouteInputs(inputs);
  if (!result.ok()) {
    state.SkipWithError("the made-up route did not compute");
    return;
  }
  QTemporaryDir dir;
  const QString path = dir.filePath("route.pdf");
  int pages = 0;
  const double resident = ResidentMegabytes();
  ResetPeakResident();
  for (auto _ : state) {
    const Delivery saved = SaveReportPdf(
        BuildRouteReport({"route.csv", &result.route, result.settings, &result.sections}), path);
    if (!saved.ok()) {
      state.SkipWithError(("the PDF was not written: " + saved.reason).c_str());
      return;
    }
    pages = saved.pages;
  }
  state.counters["rows"] = static_cast<double>(result.sections.sections.size());
  state.counters["pages"] = pages;
  // What the report and its PDF took at their peak beyond the route already computed.
  state.counters["peak_added_MB"] = PeakResidentMegabytes() - resident;
}
BENCHMARK(BM_RouteReportAsPdf)->Arg(20)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
