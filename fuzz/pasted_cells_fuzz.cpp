// Fuzzes the reading of pasted cells in the route window: any text is split into rows within the
// reader's limits or refused with a message, and the rows, put into the table, read as a route
// or give their problems.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_properties.h"
#include "route/presenting/route_messages.h"
#include "route/reading/curve_cells.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const PastedCells pasted = CellsOfText(input);
  if (!pasted.problem.ok()) {
    CHECK_PROPERTY(pasted.rows.empty(), input);
    CHECK_PROPERTY(!RouteProblemMessage(pasted.problem).empty(), input);
    return 0;
  }
  CurveCells cells;
  for (const std::vector<std::string>& row : pasted.rows) {
    CurveRow curve;
    for (std::size_t c = 0; c < curve.size() && c < row.size(); ++c) {
      curve[c] = row[c];
    }
    cells.push_back(curve);
  }
  const RouteRead read = ReadCurveCells(cells);
  if (!read.ok()) {
    // A table with a refused cell gives no route at all, and every problem is told.
    CHECK_PROPERTY(read.route.curves.empty(), input);
    for (const RouteProblem& problem : read.problems) {
      CHECK_PROPERTY(!RouteProblemMessage(problem).empty(), input);
    }
    return 0;
  }
  // A curve without superelevation has no transitions: its span runs k1 = k2 to k3 = k4.
  for (const RouteCurve& curve : read.route.curves) {
    if (curve.superelevated) {
      CHECK_PROPERTY(curve.k1 < curve.k2 && curve.k2 <= curve.k3 && curve.k3 < curve.k4, input);
    } else {
      CHECK_PROPERTY(curve.k1 == curve.k2 && curve.k2 <= curve.k3 && curve.k3 == curve.k4, input);
    }
  }
  return 0;
}
