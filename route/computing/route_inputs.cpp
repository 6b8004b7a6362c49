// The route window's inputs asked for as a route request and its sections computed.
#include "route/computing/route_inputs.h"

RouteResult ComputeRouteInputs(const RouteInputs& inputs) {
  // This forwards the inputs' own cells to the overload that does the work.
  return ComputeRouteInputs(inputs, inputs.cells);
}

RouteResult ComputeRouteInputs(const RouteInputs& inputs, const CurveCells& cells) {
  RouteRequest request;
  request.cells = &cells;
  request.texts = inputs.texts;
  // Criteria and equation cells are passed by pointer, so the inputs must outlive the
  // AnswerRouteRequest call.
  request.criteria = inputs.criteria ? &*inputs.criteria : nullptr;
  request.equation_cells = &inputs.equations;
  request.equation_text_problem = inputs.equations_problem;
  RouteAnswer answer = AnswerRouteRequest(request);
  RouteResult result;
  result.problems = std::move(answer.problems);
  result.notes = std::move(answer.notes);
  result.field_problems = std::move(answer.field_problems);
  result.equation_problems = std::move(answer.equation_problems);
  result.settings = answer.settings;
  // Problems, notes and settings are returned in every case; the route, checks and sections only
  // when nothing was refused.
  if (!result.ok()) {
    return result;
  }
  result.route = std::move(answer.route);
  result.checks = std::move(answer.checks);
  result.sign_notes = std::move(answer.sign_notes);
  result.speed_notes = std::move(answer.speed_notes);
  result.sections = ComputeRouteSections(result.route, result.settings);
  // A failed sections computation is appended to problems, which makes ok() false for the caller.
  if (!result.sections.problem.ok()) {
    result.problems.push_back(result.sections.problem);
  }
  return result;
}
