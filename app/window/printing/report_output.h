// Where a finished report goes: a PDF file, or the print service.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

#include "app/window/files/file_writing.h"
#include "base/report.h"

// Writes the report as a PDF file through the file unit: a complete new file, or the old one left
// as it was and the reason; a device or FIFO as `special` says.
Delivery SaveReportPdf(const Report& report, const QString& path,
                       SpecialFiles special = SpecialFiles::Refused);

// The report laid out and painted into a PDF document, for the print service; its page count.
struct ReportPdf {
  QByteArray bytes;
  int pages = 0;
};
ReportPdf ReportPdfBytes(const Report& report);
