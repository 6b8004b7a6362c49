// The 路基设计表 (subgrade design table): the route's superelevation table with the design
// elevation from the longitudinal profile, the ground, the fill or cut, and the elevations of
// the subgrade edges and the centre line, station by station.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "output/text_table.h"
#include "route/computing/subgrade_stations.h"
#include "route/presenting/superelevation_table.h"

inline constexpr const char* kSubgradeTitle = "路基设计表";

// The columns added to the route's: 设计高程（m）, 地面高程（m）, 填挖高度（m）, 左侧边缘设计高程
// （m）, 中线设计高程（m）, 右侧边缘设计高程（m）.
const std::vector<std::string>& SubgradeElevationHeadings();

// The route's columns (SuperelevationHeader of ColumnsOfTable), then the elevations'.
std::vector<std::string> SubgradeHeader(const SubgradeSource& source);

// Millimetres as metres with three decimals: "-0.105".
std::string MillimetreText(long long millimetres);

// The six elevation cells of SubgradeCells: the design elevation, the ground, the fill, the left
// edge's, the centre line's and the right edge's elevations; all empty outside the profile.
TextRow SubgradeElevationCells(const SubgradeSource& source, const RouteSection& section);

// The row numbered `number` (from 1): the route's cells, the key points' names added to 主点
// after its own ("HZ、竖曲线起点"), then the design elevation, the ground (empty where there is
// none), the fill (+) or cut (−) at the design line, design elevation − ground, and the left
// edge's, the centre line's and the right edge's elevations, each the design elevation plus its
// height against the design line; every value rounded to the millimetre first, so that each
// elevation is the sum of the written design elevation and the written height.
TextRow SubgradeCells(const SubgradeSource& source, const SubgradeStation& station,
                      std::size_t number, const TableColumns& columns);
