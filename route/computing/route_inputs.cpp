// The route window's inputs asked for as a route request and its sections computed.
#include "route/computing/route_inputs.h"

RouteResult ComputeRouteInputs(const RouteInputs& inputs) {
  return ComputeRouteInputs(inputs, inputs.cells);
}

RouteResult ComputeRouteInputs(const RouteInputs& inputs, const CurveCells& cells) {
  RouteRequest request;
  request.cells = &cells;
  request.interval = inputs.interval;
  request.from = inputs.from;
  request.to = inputs.to;
  request.width = inputs.width;
  request.max_rate = inputs.max_rate;
  request.min_rate = inputs.min_rate;
  request.i1 = inputs.i1;
  request.crown = inputs.crown;
  request.criteria = inputs.criteria ? &*inputs.criteria : nullptr;
  request.equation_cells = &inputs.equations;
  request.section = inputs.section;
  RouteAnswer answer = AnswerRouteRequest(request);
  RouteResult result;
  result.problems = std::move(answer.problems);
  result.notes = std::move(answer.notes);
  result.field_problems = std::move(answer.field_problems);
  result.equation_problems = std::move(answer.equation_problems);
  result.settings = answer.settings;
  if (!result.ok()) {
    return result;
  }
  result.route = std::move(answer.route);
  result.checks = std::move(answer.checks);
  result.sign_notes = std::move(answer.sign_notes);
  result.sections = ComputeRouteSections(result.route, result.settings);
  if (!result.sections.problem.ok()) {
    result.problems.push_back(result.sections.problem);
  }
  return result;
}
