// A report laid out, painted into a PDF, and written to its file or sent to the print service.
#include "app/window/printing/report_output.h"

#include <QBuffer>

#include "app/window/files/file_writing.h"
#include "app/window/printing/report_layout.h"
#include "app/window/printing/report_painting.h"

Delivery SaveReportPdf(const Report& report, const QString& path, SpecialFiles special) {
  // Written as it is painted, a page at a time: a long route's report is never held whole.
  int pages = 0;
  Delivery saved = WriteFileThrough(
      path,
      [&](QIODevice& device, QString& why) {
        pages = WriteReportPdfPageByPage(report, device);
        if (pages == 0) {
          why = device.errorString();
        }
        return pages > 0;
      },
      special);
  saved.pages = pages;
  return saved;
}

ReportPdf ReportPdfBytes(const Report& report) {
  // Laid out and painted a page at a time, as a file is: only the PDF's bytes are held.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  const int pages = WriteReportPdfPageByPage(report, pdf);
  return {pdf.data(), pages};
}
