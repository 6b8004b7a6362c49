// Reading a route's curve table (直曲表) from the bytes of a CSV file or of copied cells.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "route/delimited_text.h"
#include "route/header_search.h"
#include "route/reading_notes.h"
#include "route/route.h"
#include "route/route_problem.h"
#include "route/superelevation_criteria.h"

struct RouteRead {
  Route route;                         // empty unless every line was read
  std::vector<RouteProblem> problems;  // all that were found, in line order
  std::vector<RouteNote> notes;        // lines skipped and values decided, in line order

  bool ok() const { return problems.empty(); }
};

// Values for what a curve table does not hold.
struct RouteDefaults {
  std::optional<float> i1;                         // for a curve whose I1 is missing
  std::optional<SuperelevationCriteria> criteria;  // for a curve whose I2 is missing, by its R
};

// The route of a curve table in any encoding DecodeTableText takes, cells as SplitDelimited
// reads them. The header is the first of the first lines that names every needed column (or two
// lines read as one); lines above it are noted, other columns are passed over. Every later line
// is a curve, but for start and end rows (交点 起点, QD, 终点, ZD) and rows without a curve's
// cells, which are noted. 转向 右, 右偏 or R for a right turn, 左, 左偏 or L for a left one
// (either case), or a non-zero number as the turn-direction prompt takes it; without 转向, the
// direction in 转角 (右23°45′12″, Z, a negative number for left) or which of 左偏角 and 右偏角 is
// filled. K1 to K4 as the station prompts take them; with Lc, K1 = HY − Lc and K4 = YH + Lc; a
// circular curve (ZY and YZ, or ZH = HY) needs Lc. I1 and I2 as the slope prompts take them, a
// trailing "%" too; an I1 missing takes the default; an I2 empty, 0, 不设 or 无 is a curve
// without superelevation, unless the criteria table gives one by R. A text that cannot be read
// gives one problem; a table, every problem it has.
RouteRead ReadRoute(std::string_view bytes, const RouteDefaults& defaults = {});

// The header of a curve table's rows (not empty) as ReadRoute finds it with these defaults.
FoundHeader FindRouteHeader(const std::vector<TableRow>& rows, const RouteDefaults& defaults);

// The direction a 转角 cell carries, as ReadRoute reads it: 1 right, -1 left; nothing for none.
std::optional<float> DirectionOfAngle(std::string_view cell);
