// The route's tables as the sheets of a workbook, each under the report's title and heading block.
#pragma once

#include <string>
#include <vector>

#include "route/presenting/workbook_table.h"
#include "route/presenting/route_report.h"

inline constexpr const char* kRouteTableSheet = "超高表";
inline constexpr const char* kRouteCheckSheet = "检查";

// The lines above each sheet of the route: the report's title, then its heading block
// (RouteReportHeadingLines), each line as one cell's text.
std::vector<std::string> RouteWorkbookHeading(const RouteReportSource& source);

// The route's workbook: the sheet 超高表 with every section's row (the source's sections; none
// without them), then the sheet 检查 with the check of every transition (the source's checks;
// none without them), each under RouteWorkbookHeading.
std::vector<WorkbookTable> RouteWorkbookTables(const RouteReportSource& source);

// The 路基设计表's workbook: the sheet 路基设计表 from its report (WorkbookTableOfReport: the
// report's heading lines above, its grouped headings merged), then the sheet 检查 with the check
// of every transition under the same lines (`route_heading` where the report has no table).
std::vector<WorkbookTable> SubgradeWorkbookTables(const Report& report,
                                                  const std::vector<std::string>& route_heading,
                                                  const Route& route,
                                                  const std::vector<TransitionCheck>& checks);
