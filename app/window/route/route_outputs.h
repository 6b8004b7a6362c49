// What the route window hands on: its table on the clipboard or in a CSV or .xlsx file, its
// report as a PDF file, in a preview or on the printer, its diagram as a DXF drawing. Each says in
// the window's status line what it did, or why it could not.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "route/computing/profile_request.h"
#include "route/computing/route_inputs.h"
#include "route/presenting/route_report.h"
#include "route/presenting/subgrade_table.h"

class DialogRunner;
class QLabel;

// The 路基设计表 shown: the route's result it was read along, the profile tables' answer, and the
// table's rows (the route's sections with the profile's key points merged in).
struct SubgradeShown {
  std::shared_ptr<const RouteResult> result;
  ProfileAnswer answer;
  std::vector<SubgradeStation> stations;
  std::vector<std::size_t> section_rows;  // the row of each of the result's sections
  std::string profile_file;               // the tables' file names; empty: typed or pasted
  std::string ground_file;
  SubgradeSource source() const;
  // The row nearest after or at the place, for a section or a marker.
  std::size_t rowOfSection(std::size_t section) const;
};

// The 路基设计表 of a valid result with a cross section and a valid answer; none otherwise.
std::shared_ptr<const SubgradeShown> ShowSubgrade(std::shared_ptr<const RouteResult> result,
                                                  ProfileAnswer answer);

// The result shown, the curve table's file name (empty: not saved yet) and the report's heading.
struct RouteOutputSource {
  std::shared_ptr<const RouteResult> result;
  std::string file_name;
  RouteReportHeading heading{};
  std::shared_ptr<const SubgradeShown> subgrade{};  // none without a valid profile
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

// The 路基设计表's outputs; each says why where no valid profile is given.
// The header and the given rows (from 0, in order), tab-separated, on the clipboard.
void CopySubgradeRows(const RouteOutputSource& source, const std::vector<std::size_t>& rows,
                      const RouteOutputPlace& place);
void ExportSubgradeCsv(const RouteOutputSource& source, const RouteOutputPlace& place);
// The 路基设计表 sheet (its grouped headings merged over its columns) and the check's, as the
// command line writes them.
void ExportSubgradeXlsx(const RouteOutputSource& source, const RouteOutputPlace& place);
void SaveSubgradeReportPdf(const RouteOutputSource& source, const RouteOutputPlace& place);
void PrintSubgradeReport(const RouteOutputSource& source, const RouteOutputPlace& place);
void PreviewSubgradeReport(const RouteOutputSource& source, const RouteOutputPlace& place);
