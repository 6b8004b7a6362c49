// Fuzzes the station equations reader: any bytes are read or refused with messages, and equations
// that are read each jump, run in order of distance, and place every station they name; the same
// bytes as pasted text, taken as the 断链 table's rows, are read or refused likewise.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_properties.h"
#include "route/model/station_equations.h"
#include "route/presenting/route_messages.h"
#include "route/reading/equations_table.h"

namespace {

int CheckRead(const EquationsRead& read, std::string_view input) {
  if (!read.ok()) {
    CHECK_PROPERTY(read.equations.equations.empty(), input);
    for (const RouteProblem& problem : read.problems) {
      CHECK_PROPERTY(!RouteProblemMessage(problem).empty(), input);
    }
    return 0;
  }
  const StationEquations& equations = read.equations;
  CHECK_PROPERTY(!equations.equations.empty(), input);
  const std::vector<double> origins = SegmentOrigins(equations);
  for (std::size_t j = 0; j < equations.equations.size(); ++j) {
    const StationEquation& equation = equations.equations[j];
    CHECK_PROPERTY(equation.back != equation.ahead, input);
    CHECK_PROPERTY(j == 0 || origins[j + 1] > origins[j], input);
    // The back station ends its segment and the ahead station begins the next, at one distance.
    CHECK_PROPERTY(SegmentHolds(equations, j, equation.back), input);
    CHECK_PROPERTY(SegmentHolds(equations, j + 1, equation.ahead), input);
    CHECK_PROPERTY(DistanceInSegment(equations, origins, j + 1, equation.ahead) == origins[j + 1],
                   input);
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckRead(ReadStationEquations(input), input);
  // Pasted text has no lines above its rows to keep, and a table of only blank rows no equations.
  RouteProblem problem;
  const EquationCells cells = EquationCellsOfText(input, problem);
  CHECK_PROPERTY(problem.ok() || cells.empty(), input);
  const EquationsRead pasted = ReadEquationCells(cells);
  if (pasted.ok() && pasted.equations.equations.empty()) {
    return 0;
  }
  return CheckRead(pasted, input);
}
