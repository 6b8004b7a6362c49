// Cells pasted into the route's small tables as the window edits them: the 断链 table, the
// profile's and the ground line's. One placement for all: under a header of the table's own the
// paste is the whole table in its columns; without one its rows are placed from the current
// cell on, cells beyond the table's columns left out, rows added where the table ends.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "route/computing/profile_request.h"
#include "route/model/route_problem.h"
#include "route/reading/equations_table.h"

// The place the paste begins: the current cell (row and column from 0).
struct PastePlace {
  std::size_t row = 0;
  std::size_t column = 0;
};

// The 断链 cells with the text pasted at `place`: a header naming the equations' columns
// (NamesEquations) takes them wherever they stand, from the current row on. `problem` says why
// text that cannot be split into cells is refused (the cells then as they were).
EquationCells PasteEquationCells(const EquationCells& cells, std::string_view text,
                                 PastePlace place, RouteProblem& problem);

// A profile's or ground line's cells with the text pasted at `place`; nothing when the text is
// no table at all.
std::optional<ElevationCells> PasteElevationCells(ElevationTable table, const ElevationCells& cells,
                                                  std::string_view text, PastePlace place);
