// The print preview of the largest run (32,767 sections, 490 pages): the time until its first
// page is on screen, and resident memory before, while and after it is open.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QApplication>
#include <fstream>

#include "app/window/dialogs/report_preview.h"
#include "app/window/printing/report_layout.h"
#include "bench/largest_run.h"
#include "bench/resident_memory.h"
#include "output/print_report.h"

namespace {

// From the menu's click to the first page painted: the report built, laid out, and its first
// page painted at the preview's size.
void BM_LargestPreviewFirstPage(benchmark::State& state) {
  const CalcRecord record = LargestRun();
  const double before = ResidentMegabytes();
  double open = 0;
  for (auto _ : state) {
    ReportPreview preview(LayOutReport(BuildReport(record)), nullptr);
    preview.show();
    QApplication::processEvents();
    open = ResidentMegabytes();
    benchmark::DoNotOptimize(preview.page());
  }
  QApplication::processEvents();
  state.counters["rss_before_mb"] = before;
  state.counters["rss_open_mb"] = open;
  state.counters["rss_after_mb"] = ResidentMegabytes();
}
BENCHMARK(BM_LargestPreviewFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);

// Turning to another page of the open preview.
void BM_LargestPreviewNextPage(benchmark::State& state) {
  const CalcRecord record = LargestRun();
  ReportPreview preview(LayOutReport(BuildReport(record)), nullptr);
  preview.show();
  int page = 0;
  for (auto _ : state) {
    page = (page + 1) % 490;
    preview.showPage(page);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_LargestPreviewNextPage)->Unit(benchmark::kMillisecond);

}  // namespace
