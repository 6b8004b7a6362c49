// Paints laid-out report pages on a device: a printer, a PDF, a preview.
#pragma once

#include <QIODevice>
#include <QPagedPaintDevice>

#include "app/window/report_layout.h"

// Paints every page of the report on the device, one page after another, scaled to its
// resolution, each with its footer "第 n 页  共 N 页". False when the device refuses.
bool PaintReport(const LaidOutReport& report, QPagedPaintDevice& device);

// The report as a PDF written to the device. False when it cannot be written.
bool WriteReportPdf(const LaidOutReport& report, QIODevice& device);
