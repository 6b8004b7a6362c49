/*
 * Turns a route report source into workbook sheets that all share one heading: the report title,
 * then each heading line flattened to a single text. A sheet for the sections is added only when
 * the source holds sections, and a sheet for the checks only when it holds checks.
 */
#include "route/route_workbook.h"

#include "route/superelevation_table.h"
#include "route/transition_check.h"

std::vector<std::string> RouteWorkbookHeading(const RouteReportSource& source) {
  std::vector<std::string> lines{kRouteReportTitle};
  for (const std::vector<PrintText>& line : RouteReportHeadingLines(source)) {
    lines.push_back(PlainLine(line));
  }
  return lines;
}

std::vector<WorkbookTable> RouteWorkbookTables(const RouteReportSource& source) {
  std::vector<WorkbookTable> tables;
  const std::vector<std::string> heading = RouteWorkbookHeading(source);
  if (source.sections != nullptr) {
    tables.push_back({kRouteTableSheet, heading, {},
                      SuperelevationTable(*source.route, source.settings, *source.sections)});
  }
  if (source.checks != nullptr) {
    tables.push_back({kRouteCheckSheet, heading, {}, CheckTable(*source.route, *source.checks)});
  }
  return tables;
}
