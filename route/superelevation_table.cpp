// Cells of the route's superelevation table, independent of the locale.
#include "route/superelevation_table.h"

#include "entry/number_text.h"
#include "entry/station_notation.h"

TextTable SuperelevationTable(const RouteSections& sections) {
  TextTable table;
  table.reserve(sections.sections.size() + 1);
  table.push_back(
      {"桩号", "桩号（米）", "交点", "加桩", "左侧横坡 Ip(L)（%）", "右侧横坡 Ip(R)（%）"});
  for (const RouteSection& section : sections.sections) {
    table.push_back({FormatStation(section.station, "K"), FormatFixed(section.station, 3),
                     section.curve, section.names, FormatThreeDecimals(section.left),
                     FormatThreeDecimals(section.right)});
  }
  return table;
}
