// The route window's outputs: the core builds each text and report; this writes them where the
// user chose, long work off the window's thread.
#include "app/window/route/route_outputs.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>

#include "app/messages.h"
#include "app/route_window_texts.h"
#include "app/window/dialogs/dialog_runner.h"
#include "app/window/dialogs/report_delivery.h"
#include "app/window/dialogs/report_preview.h"
#include "app/window/files/file_writing.h"
#include "app/window/printing/report_layout.h"
#include "app/window/printing/report_output.h"
#include "files/route_dxf.h"
#include "files/xlsx_table.h"
#include "output/report_texts.h"
#include "route/presenting/check_table.h"
#include "route/presenting/route_report.h"
#include "route/presenting/route_workbook.h"
#include "route/presenting/subgrade_report.h"
#include "route/presenting/superelevation_table.h"
#include "route/presenting/workbook_table.h"

namespace {

// Replaces the whole status line; the empty note passed after a cancelled wait or a declined
// delivery clears it.
void Tell(const RouteOutputPlace& place, const std::string& note) {
  place.status.setText(QString::fromStdString(note));
}

// Every output checks this first, so without a result the status line says nothing was computed,
// and no dialog opens and no work starts.
bool Ready(const RouteOutputSource& source, const RouteOutputPlace& place) {
  if (!source.result) {
    Tell(place, route_note::kNothingComputed);
    return false;
  }
  return true;
}

// Builds the route report from the result's route, settings, sections and checks; the source's
// file name and heading are passed on as they stand.
Report ReportOf(const RouteOutputSource& source) {
  const RouteResult& result = *source.result;
  RouteReportSource report{source.file_name, &result.route, result.settings, &result.sections};
  report.checks = &result.checks;
  report.heading = source.heading;
  // The table reads its rows from the result as it is laid out, on whatever thread.
  report.owner = source.result;
  return BuildRouteReport(report);
}

// Three outcomes: a delivered report gives the title's delivered note, a Failed one gives the
// `failed` prefix followed by its reason, and any other failure (a declined one among them) clears
// the status line.
void TellDelivery(const Delivery& delivery, const RouteOutputPlace& place, const char* failed) {
  if (delivery.ok()) {
    Tell(place, DeliveredNote(kRouteReportTitle, delivery));
  } else if (delivery.failure == DeliveryFailure::Failed) {
    Tell(place, failed + delivery.reason);
  } else {
    Tell(place, {});
  }
}

// A file the user saves: where it goes asked (the dialog's title, the suggested name, the file
// type), its bytes made off the window's thread behind `making` (nothing: `not_made` is said),
// written whole, and `written` said of its path.
struct MadeFile {
  QString title;
  QString name;
  QString type;
  // Status texts for the wait and for the save-failed message; both default to empty strings.
  const char* making = "";
  const char* not_made = "";
  // Called inside the runner's WaitFor job; returning std::nullopt makes the save fail with
  // `not_made` instead of writing a file.
  std::function<std::optional<std::string>()> make;
  // Given the written path in native separators, returns the status note.
  std::function<std::string(const std::string& path)> written;
};

// The path is asked for first, so a cancelled dialog costs no work; the bytes are then made behind
// the wait and only then written.
void SaveMadeFile(const MadeFile& file, const RouteOutputPlace& place) {
  const std::optional<QString> path =
      place.runner.AskForSaveFile(file.title, file.name, {file.type});
  if (!path) {
    return;
  }
  // The job holds its own copy of this shared pointer, so whatever it stores stays valid even if
  // the wait ends first and the job finishes after this call returns.
  auto bytes = std::make_shared<std::optional<std::string>>();
  // A wait that did not finish clears the status line and writes nothing.
  if (!place.runner.WaitFor(file.making, [bytes, make = file.make] { *bytes = make(); })) {
    Tell(place, {});
    return;
  }
  // The optional is filled by the job; an empty one is the maker's own failure, told with
  // `not_made` after the save-failed text.
  if (!*bytes) {
    Tell(place, message::kSaveFailed + std::string(file.not_made));
    return;
  }
  // Written whole only once the bytes exist, so a failed maker never leaves a file behind.
  const Delivery delivered = WriteWholeFile(*path, QByteArray::fromStdString(**bytes));
  Tell(place,
       delivered.ok() ? file.written(NativePath(*path)) : message::kSaveFailed + delivered.reason);
}

}  // namespace

// The full table is built and placed on the clipboard directly, with no wait shown; the note gets
// the table's size.
void CopyRouteTable(const RouteOutputSource& source, const RouteOutputPlace& place) {
  if (!Ready(source, place)) {
    return;
  }
  const TextTable table =
      SuperelevationTable(source.result->route, source.result->settings, source.result->sections);
  QGuiApplication::clipboard()->setText(QString::fromStdString(TabSeparatedText(table)));
  Tell(place, route_note::TableCopied(table.size()));
}

// With no rows picked nothing happens, not even a note; Ready runs first, so a missing result is
// still told.
void CopyRouteRows(const RouteOutputSource& source, const std::vector<std::size_t>& rows,
                   const RouteOutputPlace& place) {
  if (!Ready(source, place) || rows.empty()) {
    return;
  }
  const TextTable table = SuperelevationRows(source.result->route, source.result->settings,
                                             source.result->sections, rows);
  QGuiApplication::clipboard()->setText(QString::fromStdString(TabSeparatedText(table)));
  Tell(place, route_note::TableCopied(table.size()));
}

// Unlike the .xlsx, DXF and PDF outputs, the CSV is built and written in this call after the path
// is chosen, with no WaitFor.
void ExportRouteCsv(const RouteOutputSource& source, const RouteOutputPlace& place) {
  if (!Ready(source, place)) {
    return;
  }
  const std::optional<QString> path = place.runner.AskForSaveFile(
      QStringLiteral("导出超高表"), QStringLiteral("路线超高横坡表.csv"),
      {QStringLiteral("CSV 文件 (*.csv)")});
  if (!path) {
    return;
  }
  const TextTable table =
      SuperelevationTable(source.result->route, source.result->settings, source.result->sections);
  const Delivery written = WriteWholeFile(*path, QByteArray::fromStdString(CsvBytes(table)));
  Tell(place, written.ok() ? route_note::TableExported(NativePath(*path), table.size())
                           : message::kSaveFailed + written.reason);
}

void ExportRouteXlsx(const RouteOutputSource& source, const RouteOutputPlace& place) {
  if (!Ready(source, place)) {
    return;
  }
  // A million rows take a while to be made into a workbook.
  auto rows = std::make_shared<std::size_t>(0);
  SaveMadeFile(
      {QStringLiteral("导出超高表"), QStringLiteral("路线超高横坡表.xlsx"),
       QString::fromUtf8(route_note::kWorkbookFileType), route_note::kMakingWorkbook,
       route_note::kWorkbookNotMade,
       [rows, source] {
         // The job holds a copy of `source`, whose shared pointer keeps the result alive for the
         // job's whole run.
         const RouteResult& result = *source.result;
         RouteReportSource tables{source.file_name, &result.route, result.settings,
                                  &result.sections};
         tables.checks = &result.checks;
         tables.heading = source.heading;
         const std::vector<WorkbookTable> sheets = RouteWorkbookTables(tables);
         *rows = sheets.front().table.size();
         return XlsxBytesOfTables(sheets);
       },
       [rows](const std::string& path) { return route_note::WorkbookExported(path, *rows); }},
      place);
}

void ExportRouteDxf(const RouteOutputSource& source, const RouteOutputPlace& place) {
  if (!Ready(source, place)) {
    return;
  }
  SaveMadeFile({QStringLiteral("导出超高方式图"), QStringLiteral("超高方式图.dxf"),
                QString::fromUtf8(route_note::kDrawingFileType), route_note::kMakingDrawing,
                route_note::kDrawingNotMade,
                [source] {
                  const RouteResult& result = *source.result;
                  // The drawing is built from the route and its sections; the heading and the
                  // curve file name are passed on.
                  return DxfBytes(BuildRouteDrawing(result.route, result.sections, source.heading,
                                                    source.file_name));
                },
                [](const std::string& path) { return route_note::DrawingExported(path); }},
               place);
}

void SaveRouteReportPdf(const RouteOutputSource& source, const RouteOutputPlace& place) {
  if (!Ready(source, place)) {
    return;
  }
  const std::optional<QString> path = place.runner.AskForSaveFile(
      QStringLiteral("保存路线超高横坡表"), QStringLiteral("路线超高横坡表.pdf"),
      {QString::fromUtf8(message::kPdfFileType)});
  if (!path) {
    return;
  }
  // The work owns what it uses: a cancelled wait leaves it to end on its own.
  auto saved = std::make_shared<Delivery>(Delivery::Declined());
  // The path is copied into the job, so the job does not refer to this frame's local.
  const bool done = place.runner.WaitFor(route_note::kMakingPdf, [saved, source, file = *path] {
    *saved = SaveReportPdf(ReportOf(source), file);
  });
  // A wait that did not finish is told as declined, which clears the status line, though the job
  // may still go on to save the file.
  TellDelivery(done ? *saved : Delivery::Declined(), place, message::kSaveFailed);
}

void PrintRouteReport(const RouteOutputSource& source, const RouteOutputPlace& place) {
  if (!Ready(source, place)) {
    return;
  }
  // DeliverReport runs the delivery through the runner; a failure is told with the print-failed
  // prefix.
  TellDelivery(DeliverReport(place.runner, ReportOf(source)), place, message::kPrintFailed);
}

void PreviewRouteReport(const RouteOutputSource& source, const RouteOutputPlace& place) {
  if (!Ready(source, place)) {
    return;
  }
  auto laid_out = std::make_shared<LaidOutReport>();
  // A layout that did not finish shows no preview and leaves the status line as it was.
  if (!place.runner.WaitFor(route_note::kLayingOut, [laid_out, source] {
        *laid_out = LayOutReportOnDemand(ReportOf(source));
      })) {
    return;
  }
  // The print button's callback refers to this call's `source` and `place` by reference.
  ShowPreview(std::move(*laid_out), place.runner, [&] { PrintRouteReport(source, place); });
}

SubgradeSource SubgradeShown::source() const {
  // Made anew on each call from the result and the profile answer; nothing of it is stored.
  return SubgradeSourceOf(result->route, result->settings, answer);
}

std::size_t SubgradeShown::rowOfSection(std::size_t section) const {
  // Sections past the matched ones map to stations.size(), one past the last row; e.g. with 3
  // sections matched and 10 stations, section 5 gives 10.
  return section < section_rows.size() ? section_rows[section] : stations.size();
}

std::shared_ptr<const SubgradeShown> ShowSubgrade(std::shared_ptr<const RouteResult> result,
                                                  ProfileAnswer answer) {
  // The edges' elevations need the cross section.
  if (!result || !result->ok() || !answer.ok() || !result->settings.method.section) {
    return nullptr;
  }
  auto shown = std::make_shared<SubgradeShown>();
  shown->result = std::move(result);
  shown->answer = std::move(answer);
  const std::vector<RouteSection>& sections = shown->result->sections.sections;
  shown->section_rows.reserve(sections.size());
  // Stations arrive in order and are matched against sections one at a time: a station starts the
  // next section's row only where both distance and station are equal. E.g. sections at 0 and 20
  // with stations 0, 10, 20 give section_rows {0, 2}. A section that never matches stops every
  // later one from matching.
  const RouteProblem problem =
      ForEachSubgradeStation(shown->source(), [&](const SubgradeStation& station) {
        // A key point where no section stands is a row of its own.
        const std::size_t next = shown->section_rows.size();
        if (next < sections.size() && sections[next].distance == station.section.distance &&
            sections[next].station == station.section.station) {
          shown->section_rows.push_back(shown->stations.size());
        }
        shown->stations.push_back(station);
      });
  // A problem anywhere in the walk discards the partial table.
  if (!problem.ok()) {
    return nullptr;
  }
  return shown;
}

namespace {

// Needs both a result and a shown subgrade table; without the latter the note says there is no
// profile.
bool SubgradeReady(const RouteOutputSource& source, const RouteOutputPlace& place) {
  if (!Ready(source, place)) {
    return false;
  }
  if (!source.subgrade) {
    Tell(place, route_note::kNoProfile);
    return false;
  }
  return true;
}

// The header and the rows (all where `rows` is none).
TextTable SubgradeTable(const SubgradeShown& shown, const std::vector<std::size_t>* rows) {
  const SubgradeSource table = shown.source();
  const TableColumns columns = ColumnsOfTable(shown.result->route, shown.result->settings);
  const std::vector<std::string> header = SubgradeHeader(table);
  TextTable text{TextRow(header.begin(), header.end())};
  const auto add = [&](std::size_t row) {
    // The number written in the cells counts from 1, while `row` counts from 0.
    text.push_back(SubgradeCells(table, shown.stations[row], row + 1, columns));
  };
  if (rows == nullptr) {
    for (std::size_t row = 0; row < shown.stations.size(); ++row) {
      add(row);
    }
  } else {
    // Rows out of range are skipped with no note; the given order is kept and duplicates are
    // written twice.
    for (const std::size_t row : *rows) {
      if (row < shown.stations.size()) {
        add(row);
      }
    }
  }
  return text;
}

// Dereferences source.subgrade, so every caller first passes SubgradeReady.
Report SubgradeReportOf(const RouteOutputSource& source) {
  SubgradeReportSource report;
  report.table = source.subgrade->source();
  report.curve_file = source.file_name;
  report.profile_file = source.subgrade->profile_file;
  report.ground_file = source.subgrade->ground_file;
  report.heading = source.heading;
  // The table reads its rows as it is laid out, on whatever thread.
  report.owner = source.subgrade;
  return BuildSubgradeReport(report);
}

// Told as for the route report, but under the subgrade report's title.
void TellSubgradeDelivery(const Delivery& delivery, const RouteOutputPlace& place,
                          const char* failed) {
  if (delivery.ok()) {
    Tell(place, DeliveredNote(kSubgradeTitle, delivery));
  } else if (delivery.failure == DeliveryFailure::Failed) {
    Tell(place, failed + delivery.reason);
  } else {
    Tell(place, {});
  }
}

}  // namespace

void CopySubgradeRows(const RouteOutputSource& source, const std::vector<std::size_t>& rows,
                      const RouteOutputPlace& place) {
  // As for the route rows: an empty choice is ignored with no note.
  if (!SubgradeReady(source, place) || rows.empty()) {
    return;
  }
  const TextTable table = SubgradeTable(*source.subgrade, &rows);
  QGuiApplication::clipboard()->setText(QString::fromStdString(TabSeparatedText(table)));
  Tell(place, route_note::TableCopied(table.size()));
}

void ExportSubgradeCsv(const RouteOutputSource& source, const RouteOutputPlace& place) {
  if (!SubgradeReady(source, place)) {
    return;
  }
  // A long route's rows take a while to be written.
  auto rows = std::make_shared<std::size_t>(0);
  SaveMadeFile(
      {QStringLiteral("导出路基设计表"), QStringLiteral("路基设计表.csv"),
       QStringLiteral("CSV 文件 (*.csv)"), route_note::kMakingSubgrade, "",
       [rows, source]() -> std::optional<std::string> {
         const TextTable table = SubgradeTable(*source.subgrade, nullptr);
         *rows = table.size() - 1;
         return CsvBytes(table);
       },
       [rows](const std::string& path) { return route_note::SubgradeExported(path, *rows); }},
      place);
}

void SaveSubgradeReportPdf(const RouteOutputSource& source, const RouteOutputPlace& place) {
  if (!SubgradeReady(source, place)) {
    return;
  }
  const std::optional<QString> path = place.runner.AskForSaveFile(
      QStringLiteral("保存路基设计表"), QStringLiteral("路基设计表.pdf"),
      {QString::fromUtf8(message::kPdfFileType)});
  if (!path) {
    return;
  }
  auto saved = std::make_shared<Delivery>(Delivery::Declined());
  // The job holds copies of the source and the path, as the route PDF's job does.
  const bool done = place.runner.WaitFor(
      route_note::kMakingSubgrade,
      [saved, source, file = *path] { *saved = SaveReportPdf(SubgradeReportOf(source), file); });
  // A wait that did not finish is told as declined and clears the status line.
  TellSubgradeDelivery(done ? *saved : Delivery::Declined(), place, message::kSaveFailed);
}

void PrintSubgradeReport(const RouteOutputSource& source, const RouteOutputPlace& place) {
  if (!SubgradeReady(source, place)) {
    return;
  }
  TellSubgradeDelivery(DeliverReport(place.runner, SubgradeReportOf(source)), place,
                       message::kPrintFailed);
}

void PreviewSubgradeReport(const RouteOutputSource& source, const RouteOutputPlace& place) {
  if (!SubgradeReady(source, place)) {
    return;
  }
  auto laid_out = std::make_shared<LaidOutReport>();
  // A layout that did not finish shows no preview and changes no note.
  if (!place.runner.WaitFor(route_note::kLayingOutSubgrade, [laid_out, source] {
        *laid_out = LayOutReportOnDemand(SubgradeReportOf(source));
      })) {
    return;
  }
  // The preview's print button prints this same subgrade report.
  ShowPreview(std::move(*laid_out), place.runner, [&] { PrintSubgradeReport(source, place); });
}

void ExportSubgradeXlsx(const RouteOutputSource& source, const RouteOutputPlace& place) {
  if (!SubgradeReady(source, place)) {
    return;
  }
  auto rows = std::make_shared<std::size_t>(0);
  SaveMadeFile(
      {QStringLiteral("导出路基设计表"), QStringLiteral("路基设计表.xlsx"),
       QString::fromUtf8(route_note::kWorkbookFileType), route_note::kMakingSubgrade,
       route_note::kWorkbookNotMade,
       [rows, source]() -> std::optional<std::string> {
         // The 路基设计表 from its report, its grouped headings merged, then the check.
         const RouteResult& result = *source.result;
         // The report is built inside the job, from its copy of the source.
         const std::vector<WorkbookTable> sheets =
             SubgradeWorkbookTables(SubgradeReportOf(source), {}, result.route, result.checks);
         // The 路基设计表 sheet and the check make two sheets; fewer means the table was not made, and
         // the save reports kWorkbookNotMade.
         if (sheets.size() < 2) {
           return std::nullopt;  // no 路基设计表 to write
         }
         *rows = sheets.front().table.size() - 1;
         return XlsxBytesOfTables(sheets);
       },
       [rows](const std::string& path) { return route_note::SubgradeExported(path, *rows); }},
      place);
}
