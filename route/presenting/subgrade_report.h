// The printed 路基设计表, built as a value like the route report.
#pragma once

#include <memory>
#include <string>

#include "base/report.h"
#include "route/computing/subgrade_stations.h"
#include "route/presenting/route_report.h"
#include "route/presenting/subgrade_table.h"

// What the report is of: the table's route, settings, profile and ground, the files they were
// read from (empty: not saved, or none given) and the heading. The route, profile and ground
// must outlive the report, or be kept by `owner`.
struct SubgradeReportSource {
  SubgradeSource table;
  std::string curve_file;
  std::string profile_file;
  std::string ground_file;
  RouteReportHeading heading{};
  std::shared_ptr<const void> owner{};
};

// The grouped captions of the printed table, left to right: 平曲线, 纵坡及竖曲线, 桩号, 高程,
// 填挖, 路基宽度, 超高, 与设计高之差.
std::vector<std::string> SubgradeReportGroups();

// A4 laid across: the title "路基设计表" centred, the heading block (项目名称, 路段, the curve
// table, the PVI table with its number of PVIs and vertical curves, the ground line, DL, the range,
// the 断链, the sign of a slope, the method in words, then 设计, 复核, 审核 and 图号, 日期), then
// from a new page the stations as one ruled table under two lines of headings, the captions over
// their columns (平曲线: 交点, 主点; 纵坡及竖曲线: 坡度, 竖曲线; 桩号; 高程: 地面, 设计, both
// edges and the centre line; 填挖: 填, 挖; 路基宽度: 左, 右; 超高: both slopes; 与设计高之差: both
// edges and the centre line), the heading repeated on every page.
Report BuildSubgradeReport(const SubgradeReportSource& source);
