// The columns of a curve table the program reads, known by the names offices give them.
#pragma once

#include <optional>
#include <string_view>

enum class RouteColumn {
  Name,       // 交点号, JD
  JdStation,  // 交点桩号
  Turn,       // 转向, 转角值: 左 or 右 first
  LeftTurn,   // 左转角: filled for a curve that turns left
  RightTurn,  // 右转角
  FullSlope,  // 超高横坡, I2
  K1,
  K2,
  K3,
  K4,  // the transitions' ends, where they differ from the main points
  ZH,
  HY,
  QZ,
  YH,
  HZ,
  ZY,
  YZ,
};
inline constexpr int kRouteColumnCount = static_cast<int>(RouteColumn::YZ) + 1;

// The column a header names. Full-width letters, case, blanks, a unit in brackets and a
// trailing 桩号 do not matter, and a point may be named in Chinese, in letters, or both:
// "ZH", "zh 桩号", "直缓点", "直缓点 ZH", "超高横坡（%）". Nothing for other columns.
std::optional<RouteColumn> ColumnOfHeader(std::string_view header);

// The short name of a station column as the superelevation table lists it: "ZH", "K1".
const char* StationColumnName(RouteColumn column);
