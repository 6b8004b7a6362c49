// What the route window hands on: its table on the clipboard or in a CSV or .xlsx file, its
// report as a PDF file, in a preview or on the printer, its diagram as a DXF drawing. Each says in
// the window's status line what it did, or why it could not.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "route/route_inputs.h"
#include "route/route_report.h"

class DialogRunner;
class QLabel;

// The result shown, the curve table's file name (empty: not saved yet) and the report's heading.
struct RouteOutputSource {
  std::shared_ptr<const RouteResult> result;
  std::string file_name;
  RouteReportHeading heading{};
};

// Where an output runs: the route window's dialogs, and the status line that tells the outcome.
struct RouteOutputPlace {
  DialogRunner& runner;
  QLabel& status;
};

void CopyRouteTable(const RouteOutputSource& source, const RouteOutputPlace& place);
// The header and the given rows of the table (from 0, in order), tab-separated.
void CopyRouteRows(const RouteOutputSource& source, const std::vector<std::size_t>& rows,
                   const RouteOutputPlace& place);
void ExportRouteCsv(const RouteOutputSource& source, const RouteOutputPlace& place);
// The 超高表 and the check as the sheets of an .xlsx workbook (RouteWorkbookTables).
void ExportRouteXlsx(const RouteOutputSource& source, const RouteOutputPlace& place);
// The 超高方式图 as a DXF drawing (BuildRouteDrawing).
void ExportRouteDxf(const RouteOutputSource& source, const RouteOutputPlace& place);
void SaveRouteReportPdf(const RouteOutputSource& source, const RouteOutputPlace& place);
void PrintRouteReport(const RouteOutputSource& source, const RouteOutputPlace& place);
// The preview's print button prints the same report.
void PreviewRouteReport(const RouteOutputSource& source, const RouteOutputPlace& place);
