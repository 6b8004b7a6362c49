// Everything the route window holds as text, asked for as one route request and computed: the
// curve cells, DL, the range S..E, the width B′ and the gradient limits.
#pragma once

#include <string>
#include <vector>

#include "route/curve_cells.h"
#include "route/route_request.h"
#include "route/route_sections.h"

struct RouteInputs {
  CurveCells cells;
  std::string interval = "20";     // DL
  std::string from;                // S; empty: the default
  std::string to;                  // E; empty: the default
  std::string width;               // B′; empty: none
  std::string max_rate;            // 最大渐变率; empty: not judged
  std::string min_rate = "1/330";  // 最小渐变率
};

struct RouteResult {
  std::vector<RouteProblem> problems;  // of the cells, by row from 1, then of the computation
  std::vector<FieldProblem> field_problems;
  Route route;
  RouteSettings settings;
  RouteSections sections;
  std::vector<TransitionCheck> checks;  // every transition, in route order
  std::vector<std::string> notes;       // curves whose I1 and I2 have the same sign

  bool ok() const { return problems.empty() && field_problems.empty(); }
};

// The answer of the route request of the inputs (AnswerRouteRequest) and, when it has no
// refusal, the route's sections.
RouteResult ComputeRouteInputs(const RouteInputs& inputs);
