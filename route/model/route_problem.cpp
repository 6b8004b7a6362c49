// A route's problem made at its place.
#include "route/model/route_problem.h"

RouteProblem ProblemAt(RouteFault fault, int line, TableColumn column) {
  RouteProblem problem;
  problem.fault = fault;
  problem.line = line;
  problem.column = column;
  return problem;
}
