// The context menu's actions: the core builds each text, image source and report; this writes
// them where the user chose.
#include "app/window/calculation/export_actions.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

#include "app/messages.h"
#include "app/window/calculation/qt_host.h"
#include "app/window/dialogs/dialog_runner.h"
#include "app/window/dialogs/report_preview.h"
#include "app/window/drawing/diagram_view.h"
#include "app/window/files/file_writing.h"
#include "app/window/printing/report_layout.h"
#include "app/window/printing/report_output.h"
#include "output/print_report.h"
#include "output/report_texts.h"
#include "output/section_table.h"

namespace {

// Carries out the context menu's export actions on a calculation record. Each action that writes a
// file first asks the host's dialog runner for a path, and returns with nothing shown if the
// dialog gives none. It then builds bytes from the core's table text, report or diagram model and
// writes them through Save or the report writer. Success shows a note on the host. Failure clears
// the note before showing the save-failed message with the reason.
void TellSaveFailed(QtHost& host, const std::string& reason) {
  host.ShowNote({});
  host.ShowMessage(message::kSaveFailed + reason);
}

// Writes the bytes, then says what was written, or why not.
void Save(QtHost& host, const QString& path, const QByteArray& bytes, const std::string& note) {
  // The note is shown only after a write that succeeded; on failure the Delivery's reason goes
  // into the message instead.
  if (const Delivery written = WriteWholeFile(path, bytes); !written.ok()) {
    TellSaveFailed(host, written.reason);
    return;
  }
  host.ShowNote(note);
}

// The diagram is painted through QSvgGenerator into an in-memory buffer. The view box matches the
// size, so one drawing unit is one logical pixel.
QByteArray SvgOf(const DiagramModel& model, QSize size) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(QStringLiteral("超高渐变段横坡示意图"));
  QPainter painter(&svg);
  PaintDiagram(painter, QRectF(QPointF(0, 0), size), model);
  painter.end();
  return buffer.data();
}

// The raster rendering at factor 2.0 is encoded as PNG into an in-memory buffer.
QByteArray PngOf(const DiagramModel& model, QSize size) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  RenderDiagramImage(model, size, 2.0).save(&buffer, "PNG");
  return buffer.data();
}

}  // namespace

void CopyTable(const CalcRecord& record, QtHost& host) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(ClipboardText(record)));
  // The note's count is the number of rows SectionTable makes from the record.
  host.ShowNote(TableCopiedNote(SectionTable(record).size()));
}

void ExportCsv(const CalcRecord& record, QtHost& host) {
  const std::optional<QString> path = host.runner().AskForSaveFile(
      QStringLiteral("导出计算表"), QString::fromStdString(ExportFileStem(record) + ".csv"),
      {QStringLiteral("CSV 文件 (*.csv)")});
  if (!path) {
    return;
  }
  // The CSV bytes are built only once a path was chosen.
  const std::string bytes = CsvFileBytes(record);
  Save(host, *path, QByteArray::fromStdString(bytes),
       TableExportedNote(NativePath(*path), SectionTable(record).size()));
}

void SaveReportAsPdf(CalcRecord& record, QtHost& host) {
  const std::optional<QString> path = host.runner().AskForSaveFile(
      QStringLiteral("保存计算书"), QString::fromStdString(ExportFileStem(record) + ".pdf"),
      {QString::fromUtf8(message::kPdfFileType)});
  if (!path) {
    return;
  }
  std::string noun;
  // The noun is captured inside the callback because the report exists only within
  // DeliverCalcReport; the note uses it after delivery.
  const Delivery saved = DeliverCalcReport(record, [&](const Report& report) {
    noun = report.noun;
    return SaveReportPdf(report, *path);
  });
  if (saved.ok()) {
    host.ShowNote(DeliveredNote(noun, saved));
  } else {
    TellSaveFailed(host, saved.reason);
  }
}

void PreviewReport(const CalcRecord& record, QtHost& host, const std::function<void()>& print) {
  // The preview's print button runs the caller's print function.
  ShowPreview(LayOutReport(BuildReport(record)), host.runner(), print);
}

void SaveDiagram(const CalcRecord& record, QSize logical_size, QtHost& host) {
  // A drawing to hand on: the calculation alone, without the section the window points at.
  const DiagramModel model = BuildDiagram(record, 0);
  const QString png = QStringLiteral("PNG 图片 (*.png)");
  const QString svg = QStringLiteral("SVG 图片 (*.svg)");
  const std::optional<QString> path = host.runner().AskForSaveFile(
      QStringLiteral("保存示意图"), QString::fromStdString(ExportFileStem(record) + ".png"),
      {png, svg});
  if (!path) {
    return;
  }
  // The format follows the chosen name's ending, ignoring case. "plan.SVG" gets SVG bytes, but
  // "plan.svgz" or a name with no ending gets PNG bytes.
  const bool as_svg = path->endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
  Save(host, *path, as_svg ? SvgOf(model, logical_size) : PngOf(model, logical_size),
       message::DiagramSavedNote(NativePath(*path)));
}
