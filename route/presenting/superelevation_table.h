// The route's superelevation table (超高表) as rows of text, for the clipboard or a CSV file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "output/text_table.h"
#include "route/computing/route_sections.h"

// The columns a route's table has beyond those of every route, asked once for the whole table.
struct TableColumns {
  bool heights = false;    // the edges' heights: the route has a width (HasWidth)
  bool equations = false;  // 累距 and 断链: the route has station equations
  bool section = false;    // the widths and heights of the cross section: one is given
};
TableColumns ColumnsOfTable(const Route& route, const RouteSettings& settings);

// The table's column headings: 序号, 桩号, 桩号（米）, with equations 累距（米）, 左侧横坡 Ip(L)
// （%）, 右侧横坡 Ip(R)（%）, 交点, 主点, 段落, with heights 左侧边缘高差（m）, 右侧边缘高差（m）,
// with equations 断链, and last, with a cross section, 左侧路基宽度（m）, 右侧路基宽度（m）,
// 左侧边缘与设计高之差（m）, 中线与设计高之差（m）, 右侧边缘与设计高之差（m）.
std::vector<std::string> SuperelevationHeader(const TableColumns& columns);
// The columns that name a row, 序号 and 桩号, first in the 超高表 and the 路基设计表: a view keeps
// them in sight when it scrolls sideways.
inline constexpr int kRowNamingColumns = 2;

// The cells of one section of the route, numbered `number` (from 1), as SuperelevationRow.
TextRow SuperelevationCells(const Route& route, const RouteSettings& settings,
                            const RouteSection& section, std::size_t number,
                            const TableColumns& columns);

// The cells of section `index` (from 0), numbered index + 1: its station as the calculation
// table writes it (K12+345.678), the metres with three decimals, Ip(L) and Ip(R) in the "0.000"
// pattern, its curve's 交点, the name of the curve's point it stands at (MainPointName), and its
// segment; when the route has a width (HasWidth), each edge's height above the centre line,
// B′ · Ip / 100 with three decimals, empty for a curve without one; when the route has station
// equations, its true distance with three decimals after the metres, and last the equation
// (EquationText) on the rows of an equation's back and ahead stations; with a cross section, the
// widths and heights of SectionAt with three decimals, rounded on their decimal values. The number,
// the metres, the distance, the slopes, the widths and the heights are numbers.
TextRow SuperelevationRow(const Route& route, const RouteSettings& settings,
                          const RouteSections& sections, std::size_t index);

// For each column of the table (as SuperelevationHeader), texts among which its widest cell is
// whatever the font, so that a view sizes its columns without writing every row: the cells of
// the first and last rows and of the rows holding each number column's least and greatest value,
// every curve's 交点 and main point names, every segment's name and every equation's text; each
// column's texts once.
std::vector<std::vector<std::string>> SuperelevationWidestTexts(const Route& route,
                                                                const RouteSettings& settings,
                                                                const RouteSections& sections);

// The segment's name: 正常路拱, 超高渐变 or 全超高.
const char* SegmentText(RouteSegment segment);

// A width or height of the cross section as the tables write it: metres with three decimals,
// rounded a half away from zero.
std::string SectionMetres(double metres);

// The header, then one row per section.
TextTable SuperelevationTable(const Route& route, const RouteSettings& settings,
                              const RouteSections& sections);

// The header, then the given rows (indices from 0, in the order given), for copying a selection.
TextTable SuperelevationRows(const Route& route, const RouteSettings& settings,
                             const RouteSections& sections, const std::vector<std::size_t>& rows);
