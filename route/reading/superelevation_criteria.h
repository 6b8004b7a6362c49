// The criteria table (超高取值表): the full superelevation a curve takes by its radius, where the
// curve table gives none.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "route/model/route_note.h"
#include "route/model/route_problem.h"

struct CriteriaRow {
  double radius = 0;  // metres: curves of this radius or more …
  float i2 = 0;       // … take this full superelevation, percent; 0: none
  int line = 0;
};

struct SuperelevationCriteria {
  std::vector<CriteriaRow> rows;  // as the table gives them
};

struct CriteriaRead {
  SuperelevationCriteria criteria;     // empty unless every row was read
  std::vector<RouteProblem> problems;  // as the curve table's, in line order
  std::vector<RouteNote> notes;        // lines above the header

  bool ok() const { return problems.empty(); }
};

// The criteria table of a file read by the curve table's rules (encodings, separators, quoting,
// limits): a header among its first lines naming 半径 (R, 最小半径) and 超高 (I2, 超高横坡), then
// one row per radius, the radius a length above 0 and I2 as the slope prompt takes it.
CriteriaRead ReadCriteria(std::string_view bytes);

// The I2 of the row with the largest radius not above `radius` (the first such row where two
// give the same radius); nothing when the radius is below every row.
std::optional<float> CriteriaSuperelevation(const SuperelevationCriteria& criteria, double radius);

// The least radius the table holds; 0 for an empty one.
double LeastCriteriaRadius(const SuperelevationCriteria& criteria);
