// The window's curve cells, read through the curve table reader.
#include "route/curve_cells.h"

#include <algorithm>
#include <optional>

#include "output/text_table.h"
#include "route/delimited_text.h"
#include "route/text_decoding.h"

namespace {

// Gives a row's cells in route column order: each column's place is its index in the source row. A
// column whose place is negative or lies past the row's end stays an empty string, so the result
// always holds kRouteColumnCount cells, however short or long the row is.
std::vector<std::string> InTableOrder(const TableRow& row, const ColumnPlaces& places) {
  std::vector<std::string> cells(kRouteColumnCount);
  for (int c = 0; c < kRouteColumnCount; ++c) {
    const int place = places[static_cast<std::size_t>(c)];
    if (place >= 0 && static_cast<std::size_t>(place) < row.cells.size()) {
      cells[static_cast<std::size_t>(c)] = row.cells[static_cast<std::size_t>(place)];
    }
  }
  return cells;
}

// A row counts as blank when every cell is empty or holds only spaces and tabs; CurveCellsFile
// leaves such rows out of the file.
bool Blank(const CurveRow& row) {
  return std::all_of(row.begin(), row.end(), [](const std::string& cell) {
    return cell.find_first_not_of(" \t") == std::string::npos;
  });
}

}  // namespace

// A splitting problem is returned alone with no rows, and empty text gives no rows and no header.
// Only when the first row names some column is it taken as a header and every later row reordered
// by it; otherwise all rows, the first included, keep their pasted cell order.
PastedCells CellsOfText(std::string_view text) {
  PastedCells pasted;
  const DelimitedCells split = SplitDelimited(text);
  if (!split.problem.ok()) {
    pasted.problem = split.problem;
    return pasted;
  }
  if (split.rows.empty()) {
    return pasted;
  }
  const ColumnPlaces places = PlacesOfHeader(split.rows.front().cells);
  pasted.header = NamesAnyColumn(places);
  for (std::size_t i = pasted.header ? 1 : 0; i < split.rows.size(); ++i) {
    pasted.rows.push_back(pasted.header ? InTableOrder(split.rows[i], places)
                                        : split.rows[i].cells);
  }
  return pasted;
}

OpenedCells CellsOfFile(std::string_view bytes) {
  OpenedCells opened;
  const TableCells table = ReadTableCells(bytes);
  if (!table.ok()) {
    opened.problems = table.problems;
    return opened;
  }
  opened.cells.reserve(table.rows.size() - 1);
  // Row 0 is the header whose places ReadTableCells found, so the curves start at row 1.
  for (std::size_t i = 1; i < table.rows.size(); ++i) {
    const std::vector<std::string> row = InTableOrder(table.rows[i], table.places);
    CurveRow cells;
    // The vector is const, so std::move here copies each cell into the CurveRow, in column order.
    std::move(row.begin(), row.end(), cells.begin());
    std::string& name = cells[static_cast<std::size_t>(RouteColumn::Name)];
    // Only the name was written guarded (see CurveCellsFile), so only the name has its guard taken
    // off on reading.
    name = std::string(UnguardedText(name));
    opened.cells.push_back(std::move(cells));
  }
  return opened;
}

// The file always starts with one header line naming every column in column order, even when every
// row is blank and none follows it.
std::string CurveCellsFile(const CurveCells& cells) {
  TextTable table;
  table.reserve(cells.size() + 1);
  TextRow header;
  for (int c = 0; c < kRouteColumnCount; ++c) {
    header.emplace_back(ColumnName(static_cast<RouteColumn>(c)));
  }
  table.push_back(std::move(header));
  for (const CurveRow& row : cells) {
    if (Blank(row)) {
      continue;
    }
    // The name is the one text: guarded, as every table's names are, and read back without the
    // guard. The values go as typed, for a spreadsheet to read as numbers and this program to
    // read back cell for cell.
    TextRow written;
    for (int c = 0; c < kRouteColumnCount; ++c) {
      written.push_back(row[static_cast<std::size_t>(c)]);
      // Every column but Name is written verbatim.
      written.back().verbatim = c != static_cast<int>(RouteColumn::Name);
    }
    table.push_back(std::move(written));
  }
  return CsvBytes(table);
}
