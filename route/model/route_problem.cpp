// A route's problem made at its place.
#include "route/model/route_problem.h"

#include <utility>

RouteProblem ProblemAt(RouteFault fault, int line, std::string column) {
  RouteProblem problem;
  problem.fault = fault;
  problem.line = line;
  problem.column = std::move(column);
  return problem;
}
