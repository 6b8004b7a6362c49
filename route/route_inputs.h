// Everything the route window holds as text, asked for as one route request and computed: the
// curve cells, DL and the range S..E.
#pragma once

#include <string>
#include <vector>

#include "route/curve_cells.h"
#include "route/route_request.h"
#include "route/route_sections.h"

struct RouteInputs {
  CurveCells cells;
  std::string interval = "20";  // DL
  std::string from;             // S; empty: the default
  std::string to;               // E; empty: the default
};

struct RouteResult {
  std::vector<RouteProblem> problems;  // of the cells, by row from 1, then of the computation
  std::vector<FieldProblem> field_problems;
  Route route;
  RouteSettings settings;
  RouteSections sections;

  bool ok() const { return problems.empty() && field_problems.empty(); }
};

// The answer of the route request of the inputs (AnswerRouteRequest) and, when it has no
// refusal, the route's sections.
RouteResult ComputeRouteInputs(const RouteInputs& inputs);
