// The equations table (断链表): read from a file, from rows of a curve table file or from the
// window's cells, checked in route order, and written back as text.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "route/model/route_note.h"
#include "route/model/route_problem.h"
#include "route/model/station_equations.h"
#include "route/reading/delimited_text.h"
#include "route/reading/value_texts.h"

struct EquationsRead {
  StationEquations equations;          // empty unless every line was read
  std::vector<RouteProblem> problems;  // in line order
  std::vector<RouteNote> notes;        // lines above the header

  bool ok() const { return problems.empty(); }
};

// The equations of a table read by the curve table's rules (encodings, separators, quoting,
// limits): a header among its first lines naming 断链前桩号 and 断链后桩号 (also 等号前桩号 and
// 等号后桩号, 断前桩号 and 断后桩号), or one column 断链 whose cells read "K3+100.000=K3+080.000";
// stations as the station prompts take them. Refused: a cell that does not read, B = A, and an
// equation whose place is not after the previous one's in distance.
EquationsRead ReadStationEquations(std::string_view bytes);

// The equations checked in route order as ReadStationEquations checks them (no two stations the
// same, each after the one before); a list without equations is no fault.
EquationsRead CheckEquations(StationEquations equations);

// The refusal of a 断链 cell whose 长链/短链 or length says otherwise than its stations
// (EquationRead::unlike), naming the cell and the stations it read.
RouteProblem EquationUnlikeProblem(std::string_view cell, const EquationRead& read, int line);

// Whether a row's cells are the equations table's header: 断链前桩号 and 断链后桩号 (or their other
// names), or 断链.
bool NamesEquations(const std::vector<std::string>& cells);

// The equations below the header at `rows[header]`, by the rules of ReadStationEquations: the
// second table of a curve table file, whose lines are the file's.
EquationsRead ReadEquationRows(const std::vector<TableRow>& rows, std::size_t header);

// The window's 断链 table: each row's 断链前桩号 and 断链后桩号, rows numbered from 1.
using EquationRow = std::array<std::string, 2>;
using EquationCells = std::vector<EquationRow>;

// The cells of the equations table whose header is `rows[header]`, as the window's rows: a 断链
// cell "K3+100=K3+080" split at its equals sign.
EquationCells EquationCellsOfRows(const std::vector<TableRow>& rows, std::size_t header);

// The equations of the window's rows, by the rules of ReadStationEquations; rows whose cells are
// blank are left out, and a table without rows has no equations.
EquationsRead ReadEquationCells(const EquationCells& cells);

// Copied cells or typed text (UTF-8) as the 断链 table's rows: those below a header that names
// the equations (NamesEquations, lines above it left out), as EquationCellsOfRows takes them;
// without such a header each line's first two cells, or its one cell split at its equals sign.
// Text that cannot be split within a table's limits (SplitDelimited: too large, too many lines,
// an unclosed quote) gives no rows and `problem`, of TableKind::Equations, says why.
EquationCells EquationCellsOfText(std::string_view text, RouteProblem& problem);

// The rows as the text of an equations table, tab-separated as copied cells are: the header
// 断链前桩号, 断链后桩号 and each row with a cell filled, its stations as typed; empty without such
// a row. ReadStationEquations reads it as ReadEquationCells reads the rows.
std::string EquationCellsText(const EquationCells& cells);
