// One placement of pasted rows for the route's tables.
#include "route/presenting/table_paste.h"

#include <algorithm>

#include "route/reading/curve_cells.h"
#include "route/reading/delimited_text.h"

namespace {

// Rows put into a table `width` columns wide from `place` on.
template <typename Row, typename MakeRow>
void PlaceRows(std::vector<Row>& table, std::size_t width,
               const std::vector<std::vector<std::string>>& rows, PastePlace place,
               const MakeRow& make_row) {
  // Writes the pasted rows one per table row, from place.row down; rows past the end, and any gap
  // before place.row, are added by make_row; cells past `width` are dropped, so with a width of 2
  // and place.column 1 only each row's first cell is placed, in column 1.
  std::size_t at = place.row;
  for (const std::vector<std::string>& row : rows) {
    if (at >= table.size()) {
      table.resize(at + 1, make_row());
    }
    for (std::size_t c = 0; c < row.size() && place.column + c < width; ++c) {
      table[at][place.column + c] = row[c];
    }
    ++at;
  }
}

}  // namespace

// A paste that is too large or that fails to parse returns early, with no change.
CellsPaste PasteCells(const CurveCells& cells, std::string_view text, PastePlace place) {
  CellsPaste paste;
  if (!PasteFits(cells, text)) {
    paste.too_large = true;
    return paste;
  }
  PastedCells pasted = CellsOfText(text);
  if (!pasted.problem.ok()) {
    paste.problem = pasted.problem;
    return paste;
  }
  // Only the rows the paste reaches make its step: the rest of a long table is not copied.
  const std::size_t top = std::min(place.row, cells.size());
  const std::size_t reached = std::min(pasted.rows.size(), cells.size() - top);
  CellsChange change;
  change.first = top;
  change.count = reached;
  change.rows.assign(cells.begin() + static_cast<std::ptrdiff_t>(top),
                     cells.begin() + static_cast<std::ptrdiff_t>(top + reached));
  PlaceRows(change.rows, kCurveCellColumnCount, pasted.rows,
            PastePlace{0, pasted.header ? 0 : place.column}, [] { return CurveRow{}; });
  paste.rows = pasted.rows.size();
  paste.header = pasted.header;
  paste.header_lines = pasted.header_lines;
  paste.columns = std::move(pasted.columns);
  paste.equations = std::move(pasted.equations);
  paste.change = std::move(change);
  return paste;
}

// Rows whose two cells are both blank after trimming are dropped, then the pasted rows are added
// after them.
EquationCells WithPastedEquations(const EquationCells& cells, const EquationCells& pasted) {
  EquationCells joined;
  joined.reserve(cells.size() + pasted.size());
  for (const EquationRow& row : cells) {
    if (!TrimBlanks(row[0]).empty() || !TrimBlanks(row[1]).empty()) {
      joined.push_back(row);
    }
  }
  joined.insert(joined.end(), pasted.begin(), pasted.end());
  return joined;
}

EquationCells PasteEquationCells(const EquationCells& cells, std::string_view text,
                                 PastePlace place, RouteProblem& problem) {
  const DelimitedCells split = SplitDelimited(text);
  // The problem is assigned on every call, so a good paste replaces an earlier problem.
  problem = split.problem;
  // When the text fails to split or holds nothing, the cells are returned unchanged.
  if (!split.problem.ok() || split.rows.empty()) {
    return cells;
  }
  std::vector<std::vector<std::string>> rows;
  // A first row that names the equations' columns is a header: the rows are read through it and
  // placed from column 0.
  if (NamesEquations(split.rows.front().cells)) {
    for (const EquationRow& row : EquationCellsOfRows(split.rows, 0)) {
      rows.push_back({row[0], row[1]});
    }
    place.column = 0;
  } else {
    for (const TableRow& row : split.rows) {
      rows.push_back(row.cells);
    }
  }
  EquationCells pasted = cells;
  PlaceRows(pasted, 2, rows, place, [] { return EquationRow{}; });
  return pasted;
}

std::optional<ElevationCells> PasteElevationCells(ElevationTable table, const ElevationCells& cells,
                                                  std::string_view text, PastePlace place) {
  const std::optional<ElevationCells> pasted = ElevationCellsOfText(table, text);
  if (!pasted) {
    return std::nullopt;
  }
  // A text with its own header replaces the whole table.
  if (ElevationTextHasHeader(table, text)) {
    return pasted;
  }
  ElevationCells placed = cells;
  // Every row is padded to the header's width first, so that placing a cell within that width
  // never indexes past the end of a short row.
  for (std::vector<std::string>& row : placed.rows) {
    row.resize(std::max(row.size(), placed.header.size()));
  }
  const std::size_t width = placed.header.size();
  PlaceRows(placed.rows, width, pasted->rows, place,
            [width] { return std::vector<std::string>(width); });
  return placed;
}
