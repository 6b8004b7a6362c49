// Cells of the route's superelevation table, independent of the locale.
#include "route/presenting/superelevation_table.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "route/computing/section_heights.h"
#include "route/model/main_points.h"
#include "route/presenting/route_messages.h"
#include "route/reading/equations_table.h"

namespace {

// The edge's height above the centre line, from the single-precision slope the table shows.
std::string EdgeHeight(double width, float slope) {
  // The slope is in percent, so a width of 3.5 and a slope of -2 give -0.070; the float slope is
  // widened first, so the height follows the slope exactly as the table shows it.
  return FormatFixed(width * static_cast<double>(slope) / 100, 3);
}

}  // namespace

// A width or height of the cross section in millimetres: the formulas' decimal value (to the
// nanometre, so that 0.0075 computed as 0.00749999… is 0.0075) rounded to three decimals, a
// half away from zero, as the designer's tables round (四舍五入).
std::string SectionMetres(double metres) {
  // Rounds the absolute value to the nanometre first, then to the millimetre with a half rounded
  // up; for example 0.0075 stored as 0.00749999… becomes 7 500 000 nm, with a rest of 500 000, so
  // 8 mm, written "0.008".
  const long long nanometres = std::llround(std::fabs(metres) * 1e9);
  long long millimetres = nanometres / 1'000'000;
  const long long rest = nanometres % 1'000'000;
  if (rest >= 500'000) {
    ++millimetres;
  }
  std::string fraction = WholeNumberText(millimetres % 1000);
  fraction.insert(0, 3 - fraction.size(), '0');
  // A value that rounds to zero gets no minus sign: -0.0004 is written "0.000".
  return std::string(metres < 0 && millimetres != 0 ? "-" : "") +
         WholeNumberText(millimetres / 1000) + "." + fraction;
}

// Any value other than these four gives an empty text.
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

// The fields are set in the order heights, equations, section; section is true when the method in
// the settings gives a cross section.
TableColumns ColumnsOfTable(const Route& route, const RouteSettings& settings) {
  return {HasWidth(route, settings), !route.equations.equations.empty(),
          settings.method.section.has_value()};
}

// This order must match the order in which SuperelevationCells pushes its cells, the fixed indices
// for 主点 in SubgradeCells and for 交点 in SuperelevationWidestTexts, and the route headings the
// subgrade report looks up.
std::vector<std::string> SuperelevationHeader(const TableColumns& columns) {
  std::vector<std::string> header = {"序号", "桩号", "桩号（米）"};
  if (columns.equations) {
    header.push_back("累距（米）");
  }
  header.insert(header.end(),
                {"左侧横坡 Ip(L)（%）", "右侧横坡 Ip(R)（%）", "交点", "主点", "段落"});
  if (columns.heights) {
    header.insert(header.end(), {"左侧边缘高差（m）", "右侧边缘高差（m）"});
  }
  if (columns.equations) {
    header.push_back("断链");
  }
  if (columns.section) {
    header.insert(header.end(),
                  {"左侧路基宽度（m）", "右侧路基宽度（m）", "左侧边缘与设计高之差（m）",
                   "中线与设计高之差（m）", "右侧边缘与设计高之差（m）"});
  }
  return header;
}

namespace {

// Gives the equation's text on the rows at an equation's back or ahead station, and an empty text
// on every other row.
std::string EquationCell(const Route& route, const RouteSection& section) {
  const std::vector<StationEquation>& equations = route.equations.equations;
  // Equation j parts segment j from segment j + 1: its back station ends the one, its ahead
  // station begins the other.
  const std::size_t j = section.numbering;
  // With equations e0 and e1, a section numbered 1 shows e1 at e1's back station and e0 at e0's
  // ahead station; the back station is checked first.
  if (j < equations.size() && section.station == equations[j].back) {
    return EquationText(equations[j]);
  }
  if (j > 0 && section.station == equations[j - 1].ahead) {
    return EquationText(equations[j - 1]);
  }
  return {};
}

}  // namespace

TextRow SuperelevationCells(const Route& route, const RouteSettings& settings,
                            const RouteSection& section, std::size_t number,
                            const TableColumns& columns) {
  // A negative curve index means the section has no curve, so its 交点 and 主点 cells stay empty.
  const RouteCurve* curve =
      section.curve < 0 ? nullptr : &route.curves[static_cast<std::size_t>(section.curve)];
  // The station is a figure cell; the number and the metres are number cells.
  TextRow cells = {NumberCell(WholeNumberText(static_cast<long long>(number))),
                   FigureCell(FormatStation(section.station, "K")),
                   NumberCell(FormatFixed(section.station, 3))};
  if (columns.equations) {
    cells.push_back(NumberCell(FormatFixed(section.distance, 3)));
  }
  cells.insert(cells.end(),
               {NumberCell(FormatThreeDecimals(section.left)),
                NumberCell(FormatThreeDecimals(section.right)), curve ? curve->name : std::string(),
                curve ? MainPointName(*curve, section.distance) : std::string(),
                SegmentText(section.segment)});
  if (columns.heights) {
    // A tangent's heights follow the curve whose formulas gave its slopes.
    const std::optional<double> width =
        CurveWidth(route.curves[CurveOfStation(route, section.distance)], settings);
    // A curve without a width gets empty height cells.
    cells.push_back(NumberCell(width ? EdgeHeight(*width, section.left) : ""));
    cells.push_back(NumberCell(width ? EdgeHeight(*width, section.right) : ""));
  }
  if (columns.equations) {
    cells.push_back(EquationCell(route, section));
  }
  // The widths and heights are rounded by SectionMetres, on their decimal values.
  if (columns.section) {
    const SectionGeometry geometry =
        SectionAt(route.curves[CurveOfStation(route, section.distance)], settings.method,
                  section.distance, section.left, section.right);
    for (const double value : {geometry.left_width, geometry.right_width, geometry.left_height,
                               geometry.centre_height, geometry.right_height}) {
      cells.push_back(NumberCell(SectionMetres(value)));
    }
  }
  return cells;
}

TextRow SuperelevationRow(const Route& route, const RouteSettings& settings,
                          const RouteSections& sections, std::size_t index) {
  // Rows are written only by SuperelevationCells, so a single row reads the same as its row in the
  // full table.
  return SuperelevationCells(route, settings, sections.sections[index], index + 1,
                             ColumnsOfTable(route, settings));
}

TextTable SuperelevationTable(const Route& route, const RouteSettings& settings,
                              const RouteSections& sections) {
  TextTable table;
  // One extra row for the header.
  table.reserve(sections.sections.size() + 1);
  const TableColumns columns = ColumnsOfTable(route, settings);
  const std::vector<std::string> header = SuperelevationHeader(columns);
  table.emplace_back(header.begin(), header.end());
  for (std::size_t i = 0; i < sections.sections.size(); ++i) {
    table.push_back(SuperelevationCells(route, settings, sections.sections[i], i + 1, columns));
  }
  return table;
}

TextTable SuperelevationRows(const Route& route, const RouteSettings& settings,
                             const RouteSections& sections, const std::vector<std::size_t>& rows) {
  TextTable table;
  table.reserve(rows.size() + 1);
  const TableColumns columns = ColumnsOfTable(route, settings);
  const std::vector<std::string> header = SuperelevationHeader(columns);
  table.emplace_back(header.begin(), header.end());
  for (const std::size_t row : rows) {
    // Indices past the last section are skipped; every other row keeps its number, row + 1, so
    // that copied rows read as they do in the full table.
    if (row < sections.sections.size()) {
      table.push_back(
          SuperelevationCells(route, settings, sections.sections[row], row + 1, columns));
    }
  }
  return table;
}

// Gathers candidate texts for each column rather than writing every row; duplicates are removed at
// the end, so choosing a row twice changes nothing.
std::vector<std::vector<std::string>> SuperelevationWidestTexts(const Route& route,
                                                                const RouteSettings& settings,
                                                                const RouteSections& sections) {
  const TableColumns columns = ColumnsOfTable(route, settings);
  std::vector<std::vector<std::string>> texts(SuperelevationHeader(columns).size());
  const std::vector<RouteSection>& all = sections.sections;
  // With no sections, each column gets an empty list.
  if (all.empty()) {
    return texts;
  }
  // A number's text is widest at the number's least or greatest value: the most digits, the
  // sign.
  std::vector<std::size_t> rows = {0, all.size() - 1};
  // Adds the row with the least and the row with the greatest value of `value`; on a tie the
  // earliest row is kept.
  const auto extremes = [&](const std::function<double(const RouteSection&)>& value) {
    std::size_t low = 0;
    std::size_t high = 0;
    double least = value(all[0]);
    double greatest = least;
    for (std::size_t i = 1; i < all.size(); ++i) {
      const double v = value(all[i]);
      if (v < least) {
        least = v;
        low = i;
      }
      if (v > greatest) {
        greatest = v;
        high = i;
      }
    }
    rows.push_back(low);
    rows.push_back(high);
  };
  extremes([](const RouteSection& s) { return s.station; });
  extremes([](const RouteSection& s) { return s.distance; });
  extremes([](const RouteSection& s) { return static_cast<double>(s.left); });
  extremes([](const RouteSection& s) { return static_cast<double>(s.right); });
  if (columns.heights) {
    for (const bool left : {true, false}) {
      // Ranks rows by the edge height before the division by 100 and the rounding, width times
      // slope, using 0 where a curve has no width.
      extremes([&](const RouteSection& s) {
        const std::optional<double> width =
            CurveWidth(route.curves[CurveOfStation(route, s.distance)], settings);
        return width ? *width * static_cast<double>(left ? s.left : s.right) : 0.0;
      });
    }
  }
  // Each chosen row's cells go to their columns; the loop stops at the header's width.
  for (const std::size_t row : rows) {
    const TextRow cells = SuperelevationCells(route, settings, all[row], row + 1, columns);
    for (std::size_t c = 0; c < cells.size() && c < texts.size(); ++c) {
      texts[c].push_back(cells[c].text);
    }
  }
  // 交点, 主点 and 段落 follow the slopes; 断链 is last.
  const std::size_t name = columns.equations ? 6 : 5;
  // Adds the name of every curve and of every main point, including points that no row stands at.
  for (const RouteCurve& curve : route.curves) {
    texts[name].push_back(curve.name);
    for (const MainPoint& point : CurveMainPoints(curve)) {
      texts[name + 1].push_back(point.name);
    }
  }
  for (const RouteSegment segment :
       {RouteSegment::NormalCrown, RouteSegment::Transition, RouteSegment::FullSuperelevation,
        RouteSegment::NoSuperelevation}) {
    texts[name + 2].push_back(SegmentText(segment));
  }
  if (columns.equations) {
    for (const StationEquation& equation : route.equations.equations) {
      texts.back().push_back(EquationText(equation));
    }
  }
  // Sorting and then removing duplicates keeps each text once per column.
  for (std::vector<std::string>& column : texts) {
    std::sort(column.begin(), column.end());
    column.erase(std::unique(column.begin(), column.end()), column.end());
  }
  return texts;
}
