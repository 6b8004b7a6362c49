// A report laid out, painted into a PDF, and written to its file or sent to the print service.
#include "app/window/report_output.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>

#include "app/messages.h"
#include "app/window/print_service.h"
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

Delivery SendReportToPrinter(const Report& report, const std::string& printer) {
  const LaidOutReport laid_out = LayOutReport(report);
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  if (!WriteReportPdf(laid_out, pdf)) {
    return Delivery::Failed(message::JobRefused(printer, pdf.errorString().toStdString()));
  }
  const SubmitResult submitted = SubmitPdf(
      printer, std::string_view(pdf.data().constData(), static_cast<size_t>(pdf.data().size())),
      report.title);
  if (!submitted.ok()) {
    return Delivery::Failed(message::JobRefused(printer, submitted.error));
  }
  Delivery sent;
  sent.printer = printer;
  sent.job = submitted.job;
  sent.pages = laid_out.pageCount();
  return sent;
}
