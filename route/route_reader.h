// Reading a route's curve table (直曲表) from the bytes of a CSV file or of copied cells.
#pragma once

#include <string_view>
#include <vector>

#include "route/route.h"
#include "route/route_problem.h"

struct RouteRead {
  Route route;                         // empty unless every line was read
  std::vector<RouteProblem> problems;  // all that were found, in line order

  bool ok() const { return problems.empty(); }
};

// The route of a curve table in any encoding DecodeTableText takes, cells as SplitDelimited
// reads them. The first line is the header; every column but 交点 and B′ must be there, other
// columns are passed over. Every later line is a curve: 转向 右, 右偏 or R for a right turn, 左,
// 左偏 or L for a left one (either case), or a non-zero number as the turn-direction prompt takes
// it; K1 to K4 as the station prompts take them; I1 and I2 as the slope prompts take them, a
// trailing "%" too; B′ blank or a length above 0. A text that cannot be read gives one problem; a
// table, every problem it has.
RouteRead ReadRoute(std::string_view bytes);
