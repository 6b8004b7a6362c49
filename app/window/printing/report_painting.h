// Paints laid-out report pages on a device: a printer, a PDF, a preview.
#pragma once

#include <QIODevice>
#include <QImage>
#include <QPagedPaintDevice>
#include <QRect>

#include "app/window/printing/report_layout.h"

// Paints every page of the report on the device, one page after another, scaled to its
// resolution, each with its footer "第 n 页  共 N 页". False when the device refuses.
bool PaintReport(const LaidOutReport& report, QPagedPaintDevice& device);

// Page `page` (from 0) of the report as a whole A4 sheet at the given resolution, for a preview:
// only the page shown is ever painted.
QImage ReportPageImage(const LaidOutReport& report, int page, int dots_per_inch);
// The part `part` (in the pixels of the whole sheet at `dots_per_inch`) of that sheet, for a
// preview zoomed in further than a whole page should be painted at once.
QImage ReportPagePart(const LaidOutReport& report, int page, qreal dots_per_inch, QRect part);

// The report as a PDF written to the device. False when it cannot be written.
bool WriteReportPdf(const LaidOutReport& report, QIODevice& device);

// The report laid out, painted and written to the device page by page, holding one page at a
// time; the number of pages, or 0 when it cannot be written.
int WriteReportPdfPageByPage(const Report& report, QIODevice& device);
