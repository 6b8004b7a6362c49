// A 断链 table file read into the window's 断链 table.
#pragma once

#include <string_view>

#include "route/model/route_problem.h"
#include "route/reading/equations_table.h"

struct EquationFileCells {
  EquationCells cells;
  RouteProblem problem;  // why the file is no table (its encoding, its size); none when read
};

// The file's bytes (any encoding a curve table may have, within its size) as the 断链 table's
// rows, as EquationCellsOfText takes the same text pasted.
EquationFileCells EquationCellsOfFile(std::string_view bytes);
