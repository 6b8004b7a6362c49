// The 路基设计表's rows, independent of the locale.
#include "route/presenting/subgrade_table.h"

#include <algorithm>
#include <cmath>

#include "notation/number_text.h"
#include "route/computing/section_heights.h"
#include "route/computing/subgrade_stations.h"

// A function-local static built once; its order is the order in which SubgradeElevationCells
// writes its cells and the order behind the indices the printed report reads.
const std::vector<std::string>& SubgradeElevationHeadings() {
  static const std::vector<std::string> headings = {"设计高程（m）",     "地面高程（m）",
                                                    "填挖高度（m）",     "左侧边缘设计高程（m）",
                                                    "中线设计高程（m）", "右侧边缘设计高程（m）"};
  return headings;
}

std::vector<std::string> SubgradeHeader(const SubgradeSource& source) {
  std::vector<std::string> header =
      SuperelevationHeader(ColumnsOfTable(*source.route, source.settings));
  const std::vector<std::string>& added = SubgradeElevationHeadings();
  header.insert(header.end(), added.begin(), added.end());
  return header;
}

// Splits the absolute value into whole metres and a zero-padded three-digit fraction, then puts
// the sign back: -105 gives "-0.105", 5 gives "0.005" and 1234 gives "1.234".
std::string MillimetreText(long long millimetres) {
  const long long size = millimetres < 0 ? -millimetres : millimetres;
  std::string fraction = WholeNumberText(size % 1000);
  fraction.insert(0, 3 - fraction.size(), '0');
  return std::string(millimetres < 0 ? "-" : "") + WholeNumberText(size / 1000) + "." + fraction;
}

TextRow SubgradeCells(const SubgradeSource& source, const SubgradeStation& station,
                      std::size_t number, const TableColumns& columns) {
  const Route& route = *source.route;
  const RouteSection& section = station.section;
  TextRow cells = SuperelevationCells(route, source.settings, section, number, columns);
  // The profile's key points are added to the 主点 cell, joined by 、 when that cell already holds a
  // name.
  if (!station.vertical.empty()) {
    // 主点 is the fifth column after the number, the station and its metres (and 累距).
    const std::size_t main_point = columns.equations ? 7 : 6;
    std::string& text = cells[main_point].text;
    text += (text.empty() ? "" : "、") + station.vertical;
  }
  const TextRow elevations = SubgradeElevationCells(source, section);
  cells.insert(cells.end(), elevations.begin(), elevations.end());
  return cells;
}

TextRow SubgradeElevationCells(const SubgradeSource& source, const RouteSection& section) {
  const Route& route = *source.route;
  TextRow cells;
  const std::optional<double> design = DesignElevation(*source.profile, section.distance);
  // Outside the profile there is no design elevation, so all six cells are empty.
  if (!design) {
    cells.insert(cells.end(), SubgradeElevationHeadings().size(), NumberCell(""));
    return cells;
  }
  // The design elevation is rounded to the millimetre once, so that the fill and the edge
  // elevations are sums of values as they are written.
  const long long design_mm = Millimetres(*design);
  cells.push_back(NumberCell(MillimetreText(design_mm)));
  const std::optional<double> ground =
      source.ground ? GroundElevation(*source.ground, section.distance) : std::nullopt;
  if (ground) {
    const long long ground_mm = Millimetres(*ground);
    cells.push_back(NumberCell(MillimetreText(ground_mm)));
    // For example, a design elevation of 102.345 and a ground of 101.100 give 1.245; a negative
    // result is a cut.
    cells.push_back(NumberCell(MillimetreText(design_mm - ground_mm)));
  } else {
    cells.push_back(NumberCell(""));
    cells.push_back(NumberCell(""));
  }
  // The heights come from the curve that governs the station, as in the route's own cross-section
  // columns.
  const SectionGeometry geometry =
      SectionAt(route.curves[CurveOfStation(route, section.distance)], source.settings.method,
                section.distance, section.left, section.right);
  for (const double height :
       {geometry.left_height, geometry.centre_height, geometry.right_height}) {
    cells.push_back(NumberCell(MillimetreText(design_mm + Millimetres(height))));
  }
  return cells;
}
