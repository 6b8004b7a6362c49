// The columns of a curve table the program reads, known by the names offices give them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "route/header_search.h"

enum class RouteColumn {
  Name,
  Turn,
  K1,
  K2,
  K3,
  K4,
  I1,
  I2,
  Width,  // B′: the width from the centre line to the edge
  // Columns of real sheets that the table may hold beside those above:
  Lc,          // the transition's length where it is not the spiral's
  ZY,          // a circular curve's start (直圆)
  YZ,          // and end (圆直)
  Radius,      // R, to look I2 up in a criteria table
  Widening,    // 加宽: the full widening b on the inner side, metres
  Angle,       // 转角 with its direction: 右23°45′12″, Z 8.5, -12.3
  LeftAngle,   // 左偏角: filled for a left turn
  RightAngle,  // 右偏角: filled for a right turn
};
// Every column the reader knows.
inline constexpr int kRouteColumnCount = static_cast<int>(RouteColumn::RightAngle) + 1;
// The columns the window edits, in this order: the angles become 转向 when a file is opened.
inline constexpr int kCurveCellColumnCount = static_cast<int>(RouteColumn::Widening) + 1;

// One curve's cells, in the order of RouteColumn, as the window edits them.
using CurveRow = std::array<std::string, kCurveCellColumnCount>;
using CurveCells = std::vector<CurveRow>;

// Where each column stands in a header row, -1 where it is absent; the first of a kind counts.
using ColumnPlaces = std::array<int, kRouteColumnCount>;

// The column a header names: 交点 (交点号, JD), 转向, K1 (ZH), K2 (HY), K3 (YH), K4 (HZ), I1, I2,
// B′ (B, 半幅宽, 旋转轴至边缘宽度); // Lc (超高渐变段长度), ZY, YZ, R (半径), 转角 (转角值, 偏角),
// 左偏角, 右偏角; I2 also 超高. Full-width letters, case, blanks, a unit in brackets and, after a
// station's name, 桩号 do not matter, and the main points may also be named in Chinese, alone or
// with their letters: "zh 桩号", "直缓点 ZH", "I2（%）". Nothing for other columns, 交点桩号 and
// 缓和曲线长度 among them.
std::optional<RouteColumn> ColumnOfHeader(std::string_view header);

// A header as the columns are known by: ASCII letters upper case, no blanks, no bracketed part
// ("超高横坡 （％）" is "超高横坡", "Lc" is "LC").
std::string NormalizedHeader(std::string_view header);
// The places of the columns that the header's cells name by ColumnOfHeader.
ColumnPlaces PlacesOfHeader(const std::vector<std::string>& header);

// The curve table's headings for the header search: a known heading is one ColumnOfHeader
// names; under a 转角 group (转角值, 偏角) the turn columns 左/右, 左偏/右偏 and 左转/右转 are
// 左偏角 and 右偏角.
HeaderWords RouteHeaderWords();

// Whether the places hold any column at all: a header rather than a row of values.
bool NamesAnyColumn(const ColumnPlaces& places);

// The column's own name, as messages give it: "K2", "转向", "B′".
const char* ColumnName(RouteColumn column);
