// Reading a route's curve table (直曲表) from the bytes of a CSV file or of copied cells.
#pragma once

#include <string_view>

#include "route/route.h"
#include "route/route_problem.h"

// The header is the first line, among the first kHeaderSearchLines, that names all four
// transition stations (K1 to K4, or the main points ZH, HY, YH, HZ that stand for them); the
// lines above it (titles) are passed over.
inline constexpr int kHeaderSearchLines = 30;

struct RouteRead {
  Route route;
  RouteProblem problem;
};

// The route of a curve table in any encoding DecodeTableText takes, cells as SplitDelimited
// reads them. Each line below the header that gives a transition station is a curve: all four
// transition stations, the turn (左 or 右 first, or a signed number), and the full superelevation
// slope (empty, "无" or "不设" for none). Other lines (起点, 终点, notes) only widen the range of
// stations by their 交点桩号. The first problem found ends the reading.
RouteRead ReadRoute(std::string_view bytes);
