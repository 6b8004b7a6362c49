// Speed of the largest report: written as a PDF file through the printing layer, sent to the
// print service, and recorded by the scripted host; and the route report of a million rows as a
// PDF file, with the memory it needs (goal: under 150 MB peak resident).
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>

#include "app/window/calculation/main_window.h"
#include "app/window/printing/report_layout.h"
#include "app/window/printing/report_output.h"
#include "app/window/printing/report_painting.h"
#include "base/calc_record.h"
#include "bench/resident_memory.h"
#include "output/print_report.h"
#include "route/route_reader.h"
#include "route/route_report.h"
#include "tools/long_route.h"
#include "tools/script_host.h"

namespace {

// The most sections a run can have: SectionCount 32766 uses table slot_count up to 32767.
CalcRecord LargestRecord() {
  CalcRecord record;
  record.SectionCount = 32766;
  record.ComputedSections = 32767;
  record.K1 = 12345.678;
  record.DL = 0.01f;
  record.K2 = record.K1 + 32766 * 0.01;
  record.L = static_cast<float>(record.K2 - record.K1);
  record.I1 = 2;
  record.I2 = 6;
  record.TurnDirection = 1;
  record.CurvePosition = 1;
  const int slot_count = 32768;
  record.Stations.resize(slot_count);
  record.LeftSlopes.resize(slot_count);
  record.RightSlopes.resize(slot_count);
  record.Stations[0] = record.K1;
  // The outer edge turns from -I1 to +I2 and the inner edge from -I1 to -I2 along the
  // transition, so the rows hold every sign combination and pass through 0.
  for (int i = 1; i < slot_count; ++i) {
    const double t = (i - 1) / 32766.0;
    record.Stations[i] = record.K1 + (i - 1) * 0.01;
    record.LeftSlopes[i] = static_cast<float>(-record.I1 + (record.I1 + record.I2) * t);
    record.RightSlopes[i] = static_cast<float>(-record.I1 - (record.I2 - record.I1) * t);
  }
  return record;
}

void BM_LargestReportAsPdf(benchmark::State& state) {
  CalcRecord record = LargestRecord();
  QTemporaryDir dir;
  // REPORT_PDF keeps the file for a look with pdfinfo.
  const char* kept = std::getenv("REPORT_PDF");
  const QString path = kept ? QString::fromLocal8Bit(kept) : dir.filePath("report.pdf");
  // As the context menu's 保存计算书为 PDF 文件… writes it.
  for (auto _ : state) {
    const Delivery status = DeliverCalcReport(
        record, [&](const Report& report) { return SaveReportPdf(report, path); });
    if (!status.ok()) {
      state.SkipWithError(("printing failed: " + status.reason).c_str());
      return;
    }
  }
  state.counters["pdf_bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_LargestReportAsPdf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// From the Print click to the job accepted by the print service (CUPS_SERVER, with a default
// printer: for example the tests' own, tests/print_service/cupsd.sh): the printer's state
// checked, the report laid out, painted into a PDF and submitted.
void BM_LargestReportToPrintService(benchmark::State& state) {
  CalcRecord record = LargestRecord();
  MainWindow window;
  int pages = 0;
  for (auto _ : state) {
    const Delivery status = DeliverCalcReport(
        record, [&](const Report& report) { return window.host().DeliverReport(report); });
    if (!status.ok() || status.job == 0) {
      state.SkipWithError(("not printed: " + status.reason).c_str());
      return;
    }
    pages = status.pages;
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_LargestReportToPrintService)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LargestReportRecorded(benchmark::State& state) {
  CalcRecord record = LargestRecord();
  size_t lines = 0;
  for (auto _ : state) {
    ScriptHost host;
    if (!DeliverCalcReport(record, [&](const Report& report) {
           return host.DeliverReport(report);
         }).ok()) {
      state.SkipWithError("the recording host refused the report");
      return;
    }
    lines = host.log.size();
    benchmark::DoNotOptimize(host.log.data());
  }
  state.counters["log_lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_LargestReportRecorded)->Unit(benchmark::kMillisecond);

// The route of 200 curves every 0.1 m up to K99+900 (just under a million rows), as the command
// line's --output x.pdf writes it: the rows are read a page at a time as they are painted.
void BM_MillionRowRouteReportAsPdf(benchmark::State& state) {
  const RouteRead read = ReadRoute(LongRouteCsv(200));
  if (!read.ok()) {
    state.SkipWithError("the long route was not read");
    return;
  }
  RouteSettings settings;
  settings.interval = 0.1;
  settings.to = 99'900;
  const RouteSections sections = ComputeRouteSections(read.route, settings);
  QTemporaryDir dir;
  const QString path = dir.filePath("route.pdf");
  const double before = ResidentMegabytes();
  ResetPeakResident();
  int pages = 0;
  for (auto _ : state) {
    const Delivery saved =
        SaveReportPdf(BuildRouteReport({"route.csv", &read.route, settings, &sections}), path);
    if (!saved.ok()) {
      state.SkipWithError(("not written: " + saved.reason).c_str());
      return;
    }
    pages = saved.pages;
  }
  state.counters["rows"] = static_cast<double>(sections.sections.size());
  state.counters["pages"] = pages;
  state.counters["pdf_MB"] = static_cast<double>(QFileInfo(path).size()) / (1024 * 1024);
  state.counters["resident_MB_before"] = before;
  state.counters["peak_resident_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_MillionRowRouteReportAsPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same report as the preview lays it out (counted at once, each page laid out when shown):
// the time to count it, and to show its first and its last page.
void BM_MillionRowRouteReportPreview(benchmark::State& state) {
  const RouteRead read = ReadRoute(LongRouteCsv(200));
  RouteSettings settings;
  settings.interval = 0.1;
  settings.to = 99'900;
  const RouteSections sections = ComputeRouteSections(read.route, settings);
  const double before = ResidentMegabytes();
  ResetPeakResident();
  int pages = 0;
  for (auto _ : state) {
    const LaidOutReport laid_out =
        LayOutReportOnDemand(BuildRouteReport({"route.csv", &read.route, settings, &sections}));
    pages = laid_out.pageCount();
    for (const int page : {0, pages - 1}) {
      benchmark::DoNotOptimize(ReportPageImage(laid_out, page, 96).constBits());
    }
  }
  state.counters["pages"] = pages;
  state.counters["resident_MB_before"] = before;
  state.counters["peak_resident_MB"] = PeakResidentMegabytes();
}
BENCHMARK(BM_MillionRowRouteReportPreview)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
