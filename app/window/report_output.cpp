// A report laid out, painted into a PDF, and written to its file or sent to the print service.
#include "app/window/report_output.h"

#include <QBuffer>

#include "app/window/file_writing.h"
#include "app/window/report_layout.h"
#include "app/window/report_painting.h"

Delivery SaveReportPdf(const Report& report, const QString& path, SpecialFiles special) {
  const ReportPdf pdf = ReportPdfBytes(report);
  Delivery saved = WriteWholeFile(path, pdf.bytes, special);
  saved.pages = pdf.pages;
  return saved;
}

ReportPdf ReportPdfBytes(const Report& report) {
  const LaidOutReport laid_out = LayOutReport(report);
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  WriteReportPdf(laid_out, pdf);
  return {pdf.data(), laid_out.pageCount()};
}
