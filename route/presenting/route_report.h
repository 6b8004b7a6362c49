// The printed superelevation table of a whole route, built as a value like the calculation's
// report.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/report.h"
#include "route/computing/route_sections.h"

struct TransitionCheck;

inline constexpr const char* kRouteReportTitle = "路线超高横坡表";

// Who and what the report is for, as the designer enters them; any may be empty (a blank to be
// filled in by hand).
struct RouteReportHeading {
  std::string project;   // 项目名称
  std::string section;   // 路段
  std::string designer;  // 设计
  std::string checker;   // 复核
  std::string date;      // 日期
  std::string reviewer;  // 审核
  std::string drawing;   // 图号

  bool operator==(const RouteReportHeading&) const = default;
};

// What the report is of: the curve table's file name (empty: none), its route, the settings and
// the sections computed from them (none: the report of the check alone), the check of its
// transitions (none: not checked), and its heading. The report's table reads its rows from the
// route and the sections as it is laid out: they must outlive the report, or be kept by `owner`,
// which the table holds.
struct RouteReportSource {
  std::string file_name;
  const Route* route = nullptr;
  RouteSettings settings;
  const RouteSections* sections = nullptr;
  const std::vector<TransitionCheck>* checks = nullptr;
  RouteReportHeading heading{};
  std::shared_ptr<const void> owner{};
};

// Title "路线超高横坡表" centred, the heading block (项目名称, 路段, file, number of curves, DL,
// range, the sign of a slope, the method in words (MethodDescription) under one of the standard's
// methods or with a cross section, B′ and the gradient limits, the design speed and where the
// largest gradient came from (DesignSpeedStatement) when a speed is given, then the title block:
// 设计, 复核, 审核 on one line, 图号 and 日期 on the next), the route diagram, the curves as read
// in a ruled table, the check of every transition as a ruled table with the notes on slopes of the
// same sign and on radii below the design speed's (SpeedNotes), then the stations as a ruled table
// of the superelevation table's columns, its heading repeated on every page, each curve's rows
// under a caption with its name and main points; laid across the page when the stations' columns'
// widest texts, two character columns apart, take more than 110.
Report BuildRouteReport(const RouteReportSource& source);

// The report's heading block below its title, line by line as the report prints it: a blank line,
// 项目名称 down to the gradient limits, the title block's two lines, a blank line.
std::vector<std::vector<PrintText>> RouteReportHeadingLines(const RouteReportSource& source);

// The title block as two printed lines: 设计, 复核 and 审核, then 图号 and 日期, each name or a
// blank to sign by hand. The route report's and the 路基设计表's.
std::vector<std::vector<PrintText>> TitleBlockLines(const RouteReportHeading& heading);

// The method in words, as a checking engineer reads it: "绕内边线旋转，线性渐变", or for the
// program's own "绕中线旋转，两侧边缘同步三次渐变"; with a cross section, its widths and the
// shoulder's slope after "；": "路面宽 7.00 m，路肩 0.75 m，路肩横坡 −3 %" (a divided road's
// "单侧行车道宽 b1 …"); widening and the design line when they are not the defaults.
std::string MethodDescription(const SectionMethod& method);

// The rotation axis in words: "中线", "内边线", "外边线", "中央分隔带边缘".
const char* AxisName(SuperelevationMethod method);
