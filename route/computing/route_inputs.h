// Everything the route window holds as text, asked for as one route request and computed: the
// curve cells, DL, the range S..E, the width B′ and the gradient limits, and the values for what
// the cells lack: the default I1 and a criteria table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "route/computing/route_request.h"
#include "route/computing/route_sections.h"
#include "route/model/route_limits.h"
#include "route/model/station_equations.h"
#include "route/reading/curve_cells.h"
#include "route/reading/equations_table.h"
#include "route/reading/superelevation_criteria.h"

struct RouteInputs {
  CurveCells cells;
  SettingTexts texts;  // DL, S, E, B′, the gradients, I1 and its reading, the method
  std::optional<SuperelevationCriteria> criteria;  // for curves without I2, by their R
  EquationCells equations;  // the 断链 table: where the station numbers jump; empty: none
  // Why the text of the 断链 table could not be read as its cells (EquationCellsOfText): the
  // equations are then refused with it.
  RouteProblem equations_problem;
};

struct RouteResult {
  std::vector<RouteProblem> problems;  // of the cells, by row from 1, then of the computation
  std::vector<FieldProblem> field_problems;
  std::vector<RouteProblem> equation_problems;  // of the 断链 table, by row from 1
  std::vector<RouteNote> notes;                 // what the reader skipped or decided, by row from 1
  Route route;
  RouteSettings settings;
  RouteSections sections;
  std::vector<TransitionCheck> checks;  // every transition, in route order
  std::vector<SignWarning> sign_notes;  // curves whose I1 and I2 have the same sign
  std::vector<SpeedNote> speed_notes;   // the design speed's notes (SpeedNotes)

  bool ok() const {
    return problems.empty() && field_problems.empty() && equation_problems.empty();
  }
};

// The answer of the route request of the inputs (AnswerRouteRequest) and, when it has no
// refusal, the route's sections.
RouteResult ComputeRouteInputs(const RouteInputs& inputs);
// The same with the curve table's cells read in place of inputs.cells, which are not looked at: a
// long table is not copied for each computation.
RouteResult ComputeRouteInputs(const RouteInputs& inputs, const CurveCells& cells);
