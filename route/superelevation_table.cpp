// Cells of the route's superelevation table, independent of the locale.
#include "route/superelevation_table.h"

#include "notation/number_text.h"
#include "notation/station_notation.h"

const char* SegmentText(RouteSegment segment) {
  switch (segment) {
    case RouteSegment::NormalCrown:
      return "正常路拱";
    case RouteSegment::Transition:
      return "超高渐变";
    case RouteSegment::FullSuperelevation:
      return "全超高";
    case RouteSegment::NoSuperelevation:
      return "不设超高";
  }
  return "";
}

std::vector<std::string> SuperelevationHeader() {
  return {"序号", "桩号", "桩号（米）", "左侧横坡 Ip(L)（%）", "右侧横坡 Ip(R)（%）",
          "交点", "段落"};
}

TextRow SuperelevationRow(const Route& route, const RouteSections& sections, std::size_t index) {
  return SuperelevationCells(route, sections.sections[index], index + 1);
}

TextRow SuperelevationCells(const Route& route, const RouteSection& section, std::size_t number) {
  const std::string name =
      section.curve < 0 ? "" : route.curves[static_cast<std::size_t>(section.curve)].name;
  return {NumberCell(WholeNumberText(static_cast<long long>(number))),
          FormatStation(section.station, "K"),
          NumberCell(FormatFixed(section.station, 3)),
          NumberCell(FormatThreeDecimals(section.left)),
          NumberCell(FormatThreeDecimals(section.right)),
          name,
          SegmentText(section.segment)};
}

TextTable SuperelevationTable(const Route& route, const RouteSections& sections) {
  TextTable table;
  table.reserve(sections.sections.size() + 1);
  const std::vector<std::string> header = SuperelevationHeader();
  table.emplace_back(header.begin(), header.end());
  for (std::size_t i = 0; i < sections.sections.size(); ++i) {
    table.push_back(SuperelevationRow(route, sections, i));
  }
  return table;
}
