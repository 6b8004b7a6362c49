// What the route window hands on: its table on the clipboard or in a CSV file, its report as a
// PDF file, in a preview or on the printer. Each says in the window's status line what it did,
// or why it could not.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "route/route_inputs.h"
#include "route/route_report.h"

class QtHost;
class QWidget;

// The result shown, the curve table's file name (empty: not saved yet) and the report's heading.
struct RouteOutputSource {
  std::shared_ptr<const RouteResult> result;
  std::string file_name;
  RouteReportHeading heading{};
};

void CopyRouteTable(const RouteOutputSource& source, QtHost& host);
// The header and the given rows of the table (from 0, in order), tab-separated.
void CopyRouteRows(const RouteOutputSource& source, const std::vector<std::size_t>& rows,
                   QtHost& host);
void ExportRouteCsv(const RouteOutputSource& source, QtHost& host);
void SaveRouteReportPdf(const RouteOutputSource& source, QtHost& host);
void PrintRouteReport(const RouteOutputSource& source, QtHost& host);
// The preview's print button prints the same report.
void PreviewRouteReport(const RouteOutputSource& source, QtHost& host, QWidget* parent);
