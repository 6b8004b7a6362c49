// The columns of a curve table the program reads, known by the names offices give them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class RouteColumn { Name, Turn, K1, K2, K3, K4, I1, I2 };
inline constexpr int kRouteColumnCount = static_cast<int>(RouteColumn::I2) + 1;

// One curve's cells, in the order of RouteColumn, as the window edits them.
using CurveRow = std::array<std::string, kRouteColumnCount>;
using CurveCells = std::vector<CurveRow>;

// Where each column stands in a header row, -1 where it is absent; the first of a kind counts.
using ColumnPlaces = std::array<int, kRouteColumnCount>;

// The column a header names: 交点 (交点号, JD), 转向, K1 (ZH), K2 (HY), K3 (YH), K4 (HZ), I1, I2.
// Full-width letters, case, blanks, a unit in brackets and, after a station's name, 桩号 do not
// matter, and the main points may also be named in Chinese, alone or with their letters:
// "zh 桩号", "直缓点 ZH", "I2（%）". Nothing for other columns, 交点桩号 among them.
std::optional<RouteColumn> ColumnOfHeader(std::string_view header);

// The places of the columns that the header's cells name by ColumnOfHeader.
ColumnPlaces PlacesOfHeader(const std::vector<std::string>& header);

// Whether the places hold any column at all: a header rather than a row of values.
bool NamesAnyColumn(const ColumnPlaces& places);

// The column's own name, as messages give it: "K2", "转向".
const char* ColumnName(RouteColumn column);
