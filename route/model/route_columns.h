// The columns of a curve table the program reads, known by the names offices give them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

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

// Whether the places hold any column at all: a header rather than a row of values.
bool NamesAnyColumn(const ColumnPlaces& places);

// Every column a problem or a note of the route's tables can name: the curve table's, in the
// order of RouteColumn, then those of the criteria, equations, PVI and ground tables; None for a
// line or a table as a whole.
enum class TableColumn {
  None,
  // The curve table's, as RouteColumn.
  Name,
  Turn,
  K1,
  K2,
  K3,
  K4,
  I1,
  I2,
  Width,
  Lc,
  ZY,
  YZ,
  Radius,
  Widening,
  Angle,
  LeftAngle,
  RightAngle,
  // The criteria table's.
  CriteriaRadius,  // 半径
  CriteriaSlope,   // 超高
  // The equations table's.
  Equation,      // 断链: one cell "back=ahead"
  BackStation,   // 断链前桩号
  AheadStation,  // 断链后桩号
  // The PVI table's.
  PviStation,      // 变坡点桩号
  PviElevation,    // 高程
  VerticalRadius,  // 竖曲线半径
  Tangent,         // 切线长
  CurveLength,     // 曲线长
  Grade,           // 坡度
  // The ground table's.
  GroundStation,    // 桩号
  GroundElevation,  // 地面高程
};

// The curve table's column as a column of any table.
constexpr TableColumn ColumnOf(RouteColumn column) {
  return static_cast<TableColumn>(static_cast<int>(column) + 1);
}
static_assert(ColumnOf(RouteColumn::Widening) == TableColumn::Widening &&
              ColumnOf(RouteColumn::RightAngle) == TableColumn::RightAngle);
// The curve table's column a table's column is, if it is one.
std::optional<RouteColumn> CurveColumnOf(TableColumn column);

// The column's own name, as messages and headers give it: "K2", "转向", "B′", "断链前桩号";
// "" for None.
const char* ColumnName(TableColumn column);
const char* ColumnName(RouteColumn column);
