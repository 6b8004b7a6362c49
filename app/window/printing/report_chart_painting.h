// Paints a report's chart of both edges' cross slopes in its box on the page.
#pragma once

#include <QFont>
#include <QRectF>

#include "base/report.h"

class QPainter;

// Paints the chart inside `box` (in the painter's coordinates, which are the report's device
// pixels): a frame, the legend and the curves' names above the plot, the spans shaded, the slope
// grid with the 0 % line, station ticks below, and both edges in their colours; names that
// would run into one another are left out.
void PaintReportChart(QPainter& painter, const ReportChart& chart, const QRectF& box,
                      const QFont& font);
