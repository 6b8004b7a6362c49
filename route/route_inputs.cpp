// The route window's inputs asked for as a route request and its sections computed.
#include "route/route_inputs.h"

RouteResult ComputeRouteInputs(const RouteInputs& inputs) {
  RouteRequest request;
  request.cells = &inputs.cells;
  request.interval = inputs.interval;
  request.from = inputs.from;
  request.to = inputs.to;
  RouteAnswer answer = AnswerRouteRequest(request);
  RouteResult result;
  result.problems = std::move(answer.problems);
  result.field_problems = std::move(answer.field_problems);
  result.settings = answer.settings;
  // A refused request returns at once, so route and sections stay default. A problem from the
  // section computation is appended after the cell problems, which also makes ok() false.
  if (!result.ok()) {
    return result;
  }
  result.route = std::move(answer.route);
  result.sections = ComputeRouteSections(result.route, result.settings);
  if (!result.sections.problem.ok()) {
    result.problems.push_back(result.sections.problem);
  }
  return result;
}
