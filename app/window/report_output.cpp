// A report laid out, painted into a PDF, and written to its file or sent to the print service.
#include "app/window/report_output.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>

#include "app/messages.h"
#include "app/window/report_layout.h"
#include "app/window/report_painting.h"

namespace {

Delivery NotWritten(const QString& path, const QString& why) {
  return Delivery::Failed(
      message::FileNotWritten(QDir::toNativeSeparators(path).toStdString(), why.toStdString()));
}

}  // namespace

Delivery SaveReportPdf(const Report& report, const QString& path) {
  // Opened first, so that a file that cannot be written is told before any layout.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return NotWritten(path, file.errorString());
  }
  const LaidOutReport laid_out = LayOutReport(report);
  if (!WriteReportPdf(laid_out, file) || !file.commit()) {
    const QString why = file.errorString();
    file.cancelWriting();
    return NotWritten(path, why);
  }
  Delivery saved;
  saved.file = QDir::toNativeSeparators(path).toStdString();
  saved.pages = laid_out.pageCount();
  return saved;
}

ReportPdf ReportPdfBytes(const Report& report) {
  const LaidOutReport laid_out = LayOutReport(report);
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  WriteReportPdf(laid_out, pdf);
  return {pdf.data(), laid_out.pageCount()};
}
