// The route window's outputs: the core builds each text and report; this writes them where the
// user chose, long work off the window's thread.
#include "app/window/route_outputs.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

#include "app/messages.h"
#include "app/window/export_actions.h"
#include "app/window/file_writing.h"
#include "app/window/qt_host.h"
#include "app/window/report_layout.h"
#include "app/window/report_output.h"
#include "route/route_notes.h"
#include "route/route_report.h"
#include "route/superelevation_table.h"

namespace {

// Every output starts here. With no result it says that nothing has been computed, and the action
// stops.
bool Ready(const RouteOutputSource& source, QtHost& host) {
  if (!source.result) {
    host.ShowNote(route_note::kNothingComputed);
    return false;
  }
  return true;
}

// Builds the report from the result's route, settings and sections, with the source's file name
// and heading. It is also called inside the work handed to WaitFor, where it reads only the source
// copied into that work.
Report ReportOf(const RouteOutputSource& source) {
  const RouteResult& result = *source.result;
  return BuildRouteReport(
      {source.file_name, &result.route, result.settings, &result.sections, source.heading});
}

// Reports one of three outcomes. A delivered report says where it went. A failure puts the given
// failed message before the reason. Anything else, such as a declined dialog, clears the status
// line.
void TellDelivery(const Delivery& delivery, QtHost& host, const char* failed) {
  if (delivery.ok()) {
    host.ShowNote(route_note::ReportDelivered(delivery));
  } else if (delivery.failure == DeliveryFailure::Failed) {
    host.ShowNote(failed + delivery.reason);
  } else {
    host.ShowNote({});
  }
}

}  // namespace

// The note is given table.size(), the number of rows in the table as it was built.
void CopyRouteTable(const RouteOutputSource& source, QtHost& host) {
  if (!Ready(source, host)) {
    return;
  }
  const TextTable table = SuperelevationTable(source.result->route, source.result->sections);
  QGuiApplication::clipboard()->setText(QString::fromStdString(TabSeparatedText(table)));
  host.ShowNote(route_note::TableCopied(table.size()));
}

void CopyRouteRows(const RouteOutputSource& source, const std::vector<std::size_t>& rows,
                   QtHost& host) {
  // An empty selection copies nothing and leaves the status line as it was.
  if (!Ready(source, host) || rows.empty()) {
    return;
  }
  const TextTable table = SuperelevationRows(source.result->route, source.result->sections, rows);
  QGuiApplication::clipboard()->setText(QString::fromStdString(TabSeparatedText(table)));
  host.ShowNote(route_note::TableCopied(table.size()));
}

void ExportRouteCsv(const RouteOutputSource& source, QtHost& host) {
  if (!Ready(source, host)) {
    return;
  }
  const std::optional<QString> path =
      host.AskForSaveFile(QStringLiteral("导出超高表"), QStringLiteral("路线超高横坡表.csv"),
                          {QStringLiteral("CSV 文件 (*.csv)")});
  // A cancelled save dialog ends the export quietly, with no note.
  if (!path) {
    return;
  }
  const TextTable table = SuperelevationTable(source.result->route, source.result->sections);
  const Delivery written = WriteWholeFile(*path, QByteArray::fromStdString(CsvBytes(table)));
  // The note names the path in the platform's native form, or gives the save-failed message
  // followed by the reason.
  host.ShowNote(written.ok() ? route_note::TableExported(NativePath(*path), table.size())
                             : message::kSaveFailed + written.reason);
}

void SaveRouteReportPdf(const RouteOutputSource& source, QtHost& host) {
  if (!Ready(source, host)) {
    return;
  }
  const std::optional<QString> path = host.AskForSaveFile(QStringLiteral("保存路线超高横坡表"),
                                                          QStringLiteral("路线超高横坡表.pdf"),
                                                          {QStringLiteral("PDF 文件 (*.pdf)")});
  if (!path) {
    return;
  }
  // The work owns what it uses: a cancelled wait leaves it to end on its own.
  auto saved = std::make_shared<Delivery>(Delivery::Declined());
  // saved starts as Declined and is shared with the work. The lambda's copy of source also keeps
  // the result alive, so work that goes on after a cancelled wait still has what it reads.
  const bool done = host.WaitFor(route_note::kMakingPdf, [saved, source, file = *path] {
    *saved = SaveReportPdf(ReportOf(source), file);
  });
  // A cancelled wait is reported as declined, which clears the note, even if the work later
  // succeeds.
  TellDelivery(done ? *saved : Delivery::Declined(), host, message::kSaveFailed);
}

void PrintRouteReport(const RouteOutputSource& source, QtHost& host) {
  if (!Ready(source, host)) {
    return;
  }
  // The report is built here, before the call, and its outcome is reported the same way as the
  // PDF's, with the print-failure message.
  TellDelivery(host.DeliverReport(ReportOf(source)), host, message::kPrintFailed);
}

void PreviewRouteReport(const RouteOutputSource& source, QtHost& host, QWidget* parent) {
  if (!Ready(source, host)) {
    return;
  }
  auto laid_out = std::make_shared<LaidOutReport>();
  // The layout is made inside the waiting work. If the wait is cancelled, no preview is shown.
  if (!host.WaitFor(route_note::kLayingOut,
                    [laid_out, source] { *laid_out = LayOutReport(ReportOf(source)); })) {
    return;
  }
  // The print callback captures source and host by reference, so they stay valid for as long as
  // this call lasts.
  ShowPreview(std::move(*laid_out), host, parent, [&] { PrintRouteReport(source, host); });
}
