// Cells of a spreadsheet saved as CSV or copied as tab-separated text, within fixed limits.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "route/model/route_problem.h"

// Limits far above any curve table (a 100 km route has a few hundred curves), so that a wrong
// file is refused rather than read for long.
inline constexpr long long kMaxTableBytes = 8 * 1024 * 1024;
inline constexpr long long kMaxTableLines = 100'000;
inline constexpr long long kMaxCellsPerLine = 256;
inline constexpr long long kMaxCellBytes = 4096;

struct TableRow {
  int line = 0;                    // where the row begins, from 1
  std::vector<std::string> cells;  // blanks around each cell removed
};

struct DelimitedCells {
  std::vector<TableRow> rows;  // rows whose cells are all empty are left out; none on a problem
  RouteProblem problem;
};

// The separator of a table's text: a tab when the first line that holds more than blanks and a
// tab or a comma holds a tab (a title above the header, a cell alone on its line, decides
// nothing), a comma otherwise.
char ChooseSeparator(std::string_view text);

// The rows of UTF-8 text. Cells are separated by tabs when the first line that holds more than
// blanks and a tab or a comma (not a title alone on its line) holds a tab, by commas otherwise. A
// cell that begins with a double quote runs to the closing quote, over separators and line breaks,
// with "" standing for one quote; a quote inside an unquoted cell is kept as written (12°34'56").
// Lines end with LF, CR LF or CR.
DelimitedCells SplitDelimited(std::string_view text);

// The cell without the blanks and tabs around it, as SplitDelimited leaves every cell.
std::string_view TrimBlanks(std::string_view cell);

// The texts between the `separator`s (one more than there are separators): the page's lists, US
// (0x1F) between fields and RS (0x1E) between records, neither a character a cell's XML may hold.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);

// The rows of a table given as a file's bytes: within kMaxTableBytes, in an encoding
// DecodeTableText takes, split by SplitDelimited and not empty; otherwise no rows and the one
// problem that keeps the text from being read as a table.
DelimitedCells RowsOfTableBytes(std::string_view bytes);

// The row's cell at `place` (a column's place in its header), empty where the row has none or the
// header lacks the column (-1).
std::string_view CellAt(const TableRow& row, int place);
