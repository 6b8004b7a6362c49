#include "route/presenting/route_workbook.h"

#include "route/presenting/superelevation_table.h"
#include "route/presenting/check_table.h"
#include "route/presenting/subgrade_table.h"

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

std::vector<WorkbookTable> SubgradeWorkbookTables(const Report& report,
                                                  const std::vector<std::string>& route_heading,
                                                  const Route& route,
                                                  const std::vector<TransitionCheck>& checks) {
  std::vector<WorkbookTable> tables;
  std::vector<std::string> heading_lines = route_heading;
  if (std::optional<WorkbookTable> table = WorkbookTableOfReport(report, kSubgradeTitle)) {
    heading_lines = table->heading_lines;
    tables.push_back(std::move(*table));
  }
  tables.push_back({kRouteCheckSheet, heading_lines, {}, CheckTable(route, checks)});
  return tables;
}
