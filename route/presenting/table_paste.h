// Cells pasted into the route's tables as the window and the page edit them: the curve table, the
// 断链 table, the profile's and the ground line's. One placement for all: without a header of the
// table's own the rows are placed from the current cell on, cells beyond the table's columns left
// out, rows added where the table ends; under one the columns are the header's.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "route/computing/profile_request.h"
#include "route/model/route_columns.h"
#include "route/model/route_problem.h"
#include "route/presenting/cells_history.h"
#include "route/reading/equations_table.h"

// The place the paste begins: the current cell (row and column from 0).
struct PastePlace {
  std::size_t row = 0;
  std::size_t column = 0;
};

// A paste into the curve table: the change it makes, or why it is refused. The front ends word it
// (the rows, the header's lines and columns, or the refusal) in their status lines.
struct CellsPaste {
  std::optional<CellsChange> change;  // none when refused
  bool too_large = false;             // refused: the table would pass a curve table's size
  RouteProblem problem;               // refused: the cells cannot be split
  std::size_t rows = 0;               // the rows pasted
  bool header = false;                // the paste's header named the columns
  std::size_t header_lines = 0;       // 1 or 2 with a header
  std::vector<std::string> columns;   // the columns it named, by their own names
  // 断链 written beside the pasted curves (in their 备注), for the 断链 table: the curve table has
  // no column of its own for them.
  EquationCells equations;
};

// Copied cells (UTF-8 text) pasted at `place` of `cells`: refused when the table would grow past a
// curve table's size or the cells cannot be split; under a header naming columns the rows go
// from the first column in the header's columns, otherwise from the current column on as they
// came; from the current row on (at most the table's end), changing only the rows the paste
// reaches.
CellsPaste PasteCells(const CurveCells& cells, std::string_view text, PastePlace place);

// The 断链 cells with those written beside pasted curves (CellsPaste::equations) after their
// filled rows.
EquationCells WithPastedEquations(const EquationCells& cells, const EquationCells& pasted);

// The 断链 cells with the text pasted at `place`: a header naming the equations' columns
// (NamesEquations) takes them wherever they stand, from the current row on. `problem` says why
// text that cannot be split into cells is refused (the cells then as they were).
EquationCells PasteEquationCells(const EquationCells& cells, std::string_view text,
                                 PastePlace place, RouteProblem& problem);

// A profile's or ground line's cells with the text pasted at `place`; nothing when the text is
// no table at all.
std::optional<ElevationCells> PasteElevationCells(ElevationTable table, const ElevationCells& cells,
                                                  std::string_view text, PastePlace place);
