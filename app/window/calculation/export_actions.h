// What the window's context menu does with the last calculation: its table on the clipboard or
// in a CSV file, its report as a PDF file or in a preview, its diagram as an image.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "base/calc_record.h"
#include "base/report.h"
#include "output/diagram_model.h"

class QtHost;

// Each of these tells the outcome as the window's note, or a failure in a message.
void CopyTable(const CalcRecord& record, QtHost& host);
void ExportCsv(const CalcRecord& record, QtHost& host);
void SaveReportAsPdf(CalcRecord& record, QtHost& host);
// The report as it will print, page by page; the preview's print button runs `print`.
void PreviewReport(const CalcRecord& record, QtHost& host, const std::function<void()>& print);
// The record's diagram without the shown section, as PNG at twice `logical_size` or as SVG, by the
// file type the user picks.
void SaveDiagram(const CalcRecord& record, QSize logical_size, QtHost& host);
