// Everything the route window holds as text, read and computed at once: the curve cells, DL and
// the range S..E.
#pragma once

#include <string>
#include <vector>

#include "route/curve_cells.h"
#include "route/route_sections.h"

struct RouteInputs {
  CurveCells cells;
  std::string interval = "20";  // DL
  std::string from;             // S; empty: the default
  std::string to;               // E; empty: the default
};

// A field above the results whose text was refused: "DL", "S" or "E", and why.
struct FieldProblem {
  std::string field;
  std::string message;
};

struct RouteResult {
  std::vector<RouteProblem> problems;  // of the cells, by row from 1, then of the computation
  std::vector<FieldProblem> field_problems;
  Route route;
  RouteSettings settings;
  RouteSections sections;

  bool ok() const { return problems.empty() && field_problems.empty(); }
};

// Reads the cells as a curve table, DL as a length above 0 and S and E as stations, and, when
// all are valid, computes the route's sections.
RouteResult ComputeRouteInputs(const RouteInputs& inputs);
