// Where a finished report goes: a PDF file, or the print service.
#pragma once

#include <QString>
#include <string>

#include "base/report.h"

// Writes the report as a PDF file through QSaveFile: a complete new file, or the old one left
// as it was and the reason.
Delivery SaveReportPdf(const Report& report, const QString& path);

// Sends the report as a PDF job to the print service's queue `printer`.
Delivery SendReportToPrinter(const Report& report, const std::string& printer);
