// The command line's PDF files: a report written through the printing layer without a window.
#pragma once

#include <string>

#include "base/report.h"

// Lays the report out and writes it as a PDF file at the path, on Qt's offscreen platform so that
// no display is needed; what was written or why not.
Delivery WriteReportPdfWithoutWindow(const Report& report, const std::string& path);
