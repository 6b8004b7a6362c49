// The curve table as the window edits it: rows of cell texts in the columns 交点, 转向, K1, K2,
// K3, K4, I1, I2, Lc, ZY, YZ, R, read by the same rules as a curve table file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "route/model/route_columns.h"
#include "route/model/route_problem.h"
#include "route/model/station_equations.h"
#include "route/reading/equations_table.h"
#include "route/reading/route_reader.h"

struct PastedCells {
  // With a header: every row in the table's order of columns, columns the header lacks left
  // empty. Without one: the rows as they came, to be placed from the current column on.
  std::vector<std::vector<std::string>> rows;
  bool header = false;
  std::size_t header_lines = 0;      // the header's lines (1 or 2, 3 with units) with a header
  std::vector<std::string> columns;  // the columns the header names, by their own names
  EquationCells equations;  // 断链 written beside the curves (in their 备注), in the rows' order
  RouteProblem problem;     // the text is too large, or its cells cannot be split
};

// Rows of copied cells or of a curve table's text (UTF-8): a header found among the first lines
// as a file's is (FindHeader, with the lines above it, a title, left out), naming a direction,
// the stations and I2 or R, decides the columns; failing one, when the first row names any
// column of the curve table by its header, it is the header; when the second row, free of
// values, adds columns to it read as a file's two-line header is (MergedHeader: a group line
// above the headings, or 左/右 under 转角值), the two are the header; otherwise the rows are cells
// in the table's order. A direction in 转角 or 左偏角/右偏角 becomes 右 or 左 in 转向. The reader's
// limits hold.
PastedCells CellsOfText(std::string_view text);

// Whether the table with `text` pasted into it stays within a curve table's size (kMaxTableBytes):
// a paste that does not is refused before it enters the table.
bool PasteFits(const CurveCells& cells, std::string_view text);

// The cells of a curve table file in any encoding the reader takes, by the header the reader
// finds (lines above it left out; ReadTableCells), which must name every column the reader needs;
// nothing and the problems otherwise. A direction given by 转角 or 左偏角/右偏角 becomes 右 or 左
// in 转向. A second table of station equations below the curves gives the 断链 cells.
struct OpenedCells {
  CurveCells cells;
  EquationCells equations;  // the file's second table, the station equations, if it has one
  std::vector<RouteProblem> problems;
};
OpenedCells CellsOfFile(std::string_view bytes, const RouteDefaults& defaults = {});

// What the window's cells leave out of the curve table file they were opened from (CellsOfFile),
// so that saving them over it would lose it: the filled lines above its header (a title) and the
// headings of its columns the cells have no place for (交点桩号, 半径 elements, 备注; a 转角 too,
// of which 转向 keeps only the direction).
struct SheetLoss {
  std::size_t lines_above = 0;
  std::vector<std::string> columns;

  bool any() const { return lines_above > 0 || !columns.empty(); }
};
SheetLoss LossOnSaving(std::string_view bytes, const RouteDefaults& defaults = {});

// The curve table file `bytes` (CellsOfFile with `defaults`) with the window's cells written into
// it: every line and column of the file kept, with its separator, and only the cells that differ
// from those it opened with replaced; UTF-8 with its mark and CR LF, a text cell that a
// spreadsheet would take for a formula after an apostrophe. Nothing where the cells cannot be
// written so: rows added or taken away, a cell changed in a column the file lacks (转向 where the
// file gives the turn by its angles among them), or the 断链 changed.
std::optional<std::string> SheetWithCells(std::string_view bytes, const RouteDefaults& defaults,
                                          const CurveCells& cells, const EquationCells& equations);

// The cells as a curve table file: the header 交点,转向,K1,K2,K3,K4,I1,I2 and those of Lc, ZY, YZ
// and R that a row fills, then one line per row; UTF-8 with its mark and CR LF, as the window's
// CSV export; a name that a spreadsheet would take for a formula after an apostrophe, which
// reading the file takes off again. Station equations, where there are any, follow as a second
// table under the header 断链前桩号,断链后桩号.
std::string CurveCellsFile(const CurveCells& cells, const EquationCells& equations = {});

// For each column of the cells, the texts among which its widest is whatever the font, so that a
// view sizes its columns without measuring every cell: those taking the most half-width places
// (an East Asian wide or full-width character two, any other one), at most kWidestKept of a
// column, each once.
inline constexpr std::size_t kWidestKept = 8;
std::vector<std::vector<std::string>> WidestCellTexts(const CurveCells& cells);
