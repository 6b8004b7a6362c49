// The 路基设计表's rows, independent of the locale.
#include "route/subgrade_table.h"

#include <algorithm>
#include <cmath>

#include "notation/number_text.h"
#include "route/section_heights.h"

// Built once, on the first call. The six headings follow the order in which SubgradeElevationCells
// fills its cells, and that function also uses their count to blank a row that has no design
// elevation.
const std::vector<std::string>& SubgradeElevationHeadings() {
  static const std::vector<std::string> headings = {"设计高程（m）",     "地面高程（m）",
                                                    "填挖高度（m）",     "左侧边缘设计高程（m）",
                                                    "中线设计高程（m）", "右侧边缘设计高程（m）"};
  return headings;
}

// The superelevation columns chosen by the route and settings, followed by the six elevation
// headings.
std::vector<std::string> SubgradeHeader(const SubgradeSource& source) {
  std::vector<std::string> header =
      SuperelevationHeader(ColumnsOfTable(*source.route, source.settings));
  const std::vector<std::string>& added = SubgradeElevationHeadings();
  header.insert(header.end(), added.begin(), added.end());
  return header;
}

// Empty when each range end is unset or lies within the profile. Otherwise it returns the message
// for the first end outside the profile, checking the start before the end. It needs at least one
// profile point, because front and back are read unchecked. With points from 100 to 900 and a
// range start at 50, the start is the end named.
std::string SubgradeRangeProblem(const SubgradeSource& source) {
  const Route& route = *source.route;
  const std::vector<ProfilePoint>& points = source.profile->points;
  const std::string extent = "变坡点表自 " + StationOfPlace(route, points.front().distance) +
                             " 至 " + StationOfPlace(route, points.back().distance);
  const std::optional<RangePlace> start = RangeStartPlace(route, source.settings);
  const std::optional<RangePlace> end = RangeEndPlace(route, source.settings);
  for (const std::optional<RangePlace>& place : {start, end}) {
    if (place &&
        (place->distance < points.front().distance || place->distance > points.back().distance)) {
      return "桩号 " + StationOfPlace(route, place->distance) + " 在纵断面之外（" + extent +
             "），求不出设计高程：请缩小桩号范围，或补全变坡点表。";
    }
  }
  return "";
}

// Rows come from ForEachRouteSection, plus extra rows at profile key points that fall between two
// sections. The cursor next only moves forward, so keys must come in ascending distance. Keys
// before the first section are skipped, and keys past the last section are never reached.
RouteProblem ForEachSubgradeStation(const SubgradeSource& source,
                                    const std::function<void(const SubgradeStation&)>& sink) {
  const std::vector<ProfileKeyPoint> keys = ProfileKeyPoints(*source.profile);
  std::size_t next = 0;
  bool started = false;
  std::optional<double> last;
  // Key points that meet at one place (one curve's end, the next one's start) are one row.
  const auto names_at = [&keys, &next](double distance) {
    std::string names;
    while (next < keys.size() && keys[next].distance == distance) {
      names += (names.empty() ? "" : "、") + keys[next++].name;
    }
    return names;
  };
  // Each key point strictly before the coming section gets a row of its own from RouteSectionAt.
  // If no section is found there, its names are still consumed and dropped.
  const auto add_keys_before = [&](double distance) {
    while (next < keys.size() && keys[next].distance < distance) {
      const double place = keys[next].distance;
      const std::optional<RouteSection> section =
          RouteSectionAt(*source.route, place, source.settings.method);
      std::string names = names_at(place);
      if (section) {
        sink({*section, std::move(names)});
      }
    }
  };
  const RouteProblem problem =
      ForEachRouteSection(*source.route, source.settings, [&](const RouteSection& section) {
        // At the first section, keys lying before it are passed over without rows, so the table
        // starts at the first section.
        if (!started) {
          started = true;
          while (next < keys.size() && keys[next].distance < section.distance) {
            ++next;
          }
        } else {
          add_keys_before(section.distance);
        }
        // Two rows at one place (an equation's back and ahead stations): the first takes the names.
        std::string names =
            last && *last == section.distance ? std::string() : names_at(section.distance);
        last = section.distance;
        sink({section, std::move(names)});
      });
  return problem;
}

// Rounds half away from zero. The magnitude is first rounded to whole nanometres, so tiny binary
// error cannot tip a half, and the result is carried up at 500000. For -1.2345 m: 1234500000 nm
// gives 1234 mm with 500000 left over, so -1235.
long long Millimetres(double metres) {
  const long long nanometres = std::llround(std::fabs(metres) * 1e9);
  long long millimetres = nanometres / 1'000'000;
  if (nanometres % 1'000'000 >= 500'000) {
    ++millimetres;
  }
  return metres < 0 ? -millimetres : millimetres;
}

// Whole metres, a point, then three fraction digits padded with zeros. For -5: size is 5, fraction
// "5" is padded to "005", giving "-0.005".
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
  // Vertical key point names are added to the 主点 cell, after 、 when the cell already names a main
  // point.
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
  // Without a design elevation every elevation cell is empty, so the row stays as wide as the
  // header.
  if (!design) {
    cells.insert(cells.end(), SubgradeElevationHeadings().size(), NumberCell(""));
    return cells;
  }
  // Differences are taken in whole millimetres, so fill or cut always matches the two printed
  // values. Design 12.3456 becomes 12346 mm and ground 11.0001 becomes 11000 mm, giving a fill of
  // 1346, printed "1.346".
  const long long design_mm = Millimetres(*design);
  cells.push_back(NumberCell(MillimetreText(design_mm)));
  const std::optional<double> ground =
      source.ground ? GroundElevation(*source.ground, section.distance) : std::nullopt;
  if (ground) {
    const long long ground_mm = Millimetres(*ground);
    cells.push_back(NumberCell(MillimetreText(ground_mm)));
    cells.push_back(NumberCell(MillimetreText(design_mm - ground_mm)));
  } else {
    cells.push_back(NumberCell(""));
    cells.push_back(NumberCell(""));
  }
  const SectionGeometry geometry =
      SectionAt(route.curves[CurveOfStation(route, section.distance)], source.settings.method,
                section.distance, section.left, section.right);
  // For each edge and the centre: the design millimetres plus that height, rounded on its own.
  for (const double height :
       {geometry.left_height, geometry.centre_height, geometry.right_height}) {
    cells.push_back(NumberCell(MillimetreText(design_mm + Millimetres(height))));
  }
  return cells;
}
