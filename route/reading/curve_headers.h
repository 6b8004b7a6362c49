// The curve table's columns found by their headings, as different offices write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "route/model/route_columns.h"
#include "route/reading/header_search.h"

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

// Whether a header names a column of curve tables the program knows and does not read: 交点桩号,
// 缓和曲线长度 (Ls), 切线长度 (T), 曲线长度 (L), 外距 (E), QZ, 备注 and the like, with letters,
// units or 桩号 as ColumnOfHeader takes them.
bool IsUnusedHeading(std::string_view header);
// Whether a header that names no column (neither ColumnOfHeader nor IsUnusedHeading) may hold a
// value the computation uses: it speaks of 超高, 加宽, 半径 or a width (宽).
bool MayHoldComputedValue(std::string_view header);

// The curve table's headings for the header search: a known heading is one ColumnOfHeader
// names; under a 转角 group (转角值, 偏角) the turn columns 左/右, 左偏/右偏 and 左转/右转 are
// 左偏角 and 右偏角; the headings IsUnusedHeading names are known and not read, every other one
// of the header found is noted.
HeaderWords RouteHeaderWords();
