// Cells of the route's superelevation table, independent of the locale.
#include "route/superelevation_table.h"

#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "route/main_points.h"

// The label for each segment kind; a value outside the three named kinds gives an empty text.
const char* SegmentText(RouteSegment segment) {
  switch (segment) {
    case RouteSegment::NormalCrown:
      return "正常路拱";
    case RouteSegment::Transition:
      return "超高渐变";
    case RouteSegment::FullSuperelevation:
      return "全超高";
  }
  return "";
}

// Eight headings, in the order in which SuperelevationCells returns its cells.
std::vector<std::string> SuperelevationHeader() {
  return {"序号", "桩号", "桩号（米）", "左侧横坡 Ip(L)（%）", "右侧横坡 Ip(R)（%）",
          "交点", "主点", "段落"};
}

// Rows are numbered from 1, so index 0 becomes row 1.
TextRow SuperelevationRow(const Route& route, const RouteSections& sections, std::size_t index) {
  return SuperelevationCells(route, sections.sections[index], index + 1);
}

TextRow SuperelevationCells(const Route& route, const RouteSection& section, std::size_t number) {
  // A negative curve index means the section lies on no curve, which leaves 交点 and 主点 empty.
  const RouteCurve* curve =
      section.curve < 0 ? nullptr : &route.curves[static_cast<std::size_t>(section.curve)];
  // The station appears twice: in K notation and as metres with three decimals.
  return {NumberCell(WholeNumberText(static_cast<long long>(number))),
          FormatStation(section.station, "K"),
          NumberCell(FormatFixed(section.station, 3)),
          NumberCell(FormatThreeDecimals(section.left)),
          NumberCell(FormatThreeDecimals(section.right)),
          curve ? curve->name : std::string(),
          curve ? MainPointName(*curve, section.station) : std::string(),
          SegmentText(section.segment)};
}

TextTable SuperelevationTable(const Route& route, const RouteSections& sections) {
  TextTable table;
  // Room for one row per section plus the header.
  table.reserve(sections.sections.size() + 1);
  const std::vector<std::string> header = SuperelevationHeader();
  table.emplace_back(header.begin(), header.end());
  for (std::size_t i = 0; i < sections.sections.size(); ++i) {
    table.push_back(SuperelevationRow(route, sections, i));
  }
  return table;
}

TextTable SuperelevationRows(const Route& route, const RouteSections& sections,
                             const std::vector<std::size_t>& rows) {
  TextTable table;
  table.reserve(rows.size() + 1);
  const std::vector<std::string> header = SuperelevationHeader();
  table.emplace_back(header.begin(), header.end());
  // Indices at or past the section count are dropped, so the table can be shorter than rows. Each
  // kept row is numbered by its section index, not by its place in rows, and repeated indices
  // stay.
  for (const std::size_t row : rows) {
    if (row < sections.sections.size()) {
      table.push_back(SuperelevationRow(route, sections, row));
    }
  }
  return table;
}
