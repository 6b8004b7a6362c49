// Finding a table's header below a title, a unit line or a group header, as real sheets have.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "route/model/route_note.h"
#include "route/reading/delimited_text.h"

// The header is looked for among the table's first this many lines that hold more than blanks.
inline constexpr std::size_t kHeaderSearchRows = 20;

struct FoundHeader {
  std::vector<std::string> cells;  // the header's cells, two lines merged where it took two
  int line = 0;                    // the header's (first) line
  std::size_t body = 1;            // the index of the first row below the header
  bool found = false;  // false: the line that lacks the fewest columns, which are to be named
  std::vector<RouteNote> notes;  // the lines above the header, a two-line header, and the
                                 // headings the table cannot place (NoteKind::UnplacedHeading)
  std::vector<int> cell_lines;   // the line each cell's heading stands on
};

// How many of the columns a table needs a header's cells do not name; 0 for a complete header.
using HeaderTest = std::function<std::size_t(const std::vector<std::string>& cells)>;

// The headings a table knows, for the header's two lines: without them a header is one line
// unless it lacks a column.
struct HeaderWords {
  // Whether a cell names a column the table reads.
  std::function<bool(std::string_view cell)> known;
  // The lower line's cell read under its group heading (the upper line's nearest filled cell at
  // or left of it): "左" under 转角值 is a column of its own. Not given: the lower cell as it is.
  std::function<std::string(std::string_view group, std::string_view lower)> under_group;
  // Whether a cell names a column the table knows and does not read (交点桩号, 切线长度, 备注):
  // given, every other heading a found header holds that `known` does not name is noted as one
  // the table cannot place. Not given: none is noted.
  std::function<bool(std::string_view cell)> unused;
};

// Whether a cell holds a unit alone, bracketed or not: "（%）", "(m)", "m", "％", "‰", "个".
bool IsUnitCell(std::string_view cell);
// Whether a line holds units alone, at least one, its other cells blank: the units of the
// headings above them.
bool IsUnitLine(const TableRow& row);

// Two header lines read as one, cell by cell the lower line's text (read under its group, where
// the words say how) or the upper's where the lower cell is empty (merged group headers); a
// lower cell that holds a unit alone is the upper heading's unit: "超高横坡" over "（%）" is
// "超高横坡（%）".
std::vector<std::string> MergedHeader(const TableRow& upper, const TableRow& lower,
                                      const HeaderWords& words = {});

// Whether the upper line adds a known heading in a cell where the lower line is empty: then the
// two are one header whatever the lower line names alone.
bool UpperAddsHeadings(const TableRow& upper, const TableRow& lower, const HeaderWords& words);

// Whether the lower line, holding no number or station, adds a known heading to the upper read
// with it: in a cell where the upper line names none, or by its group (左 under 转角值).
bool LowerAddsHeadings(const TableRow& upper, const TableRow& lower, const HeaderWords& words);

// The first row among the first kHeaderSearchRows that lacks no column, read with the line above
// it (MergedHeader) when that line adds known headings (UpperAddsHeadings), or with the line
// below when that one does (LowerAddsHeadings); failing that, the
// first two consecutive rows that lack none read as one; failing both, not found, with the row
// (or failing a row, the two) that lacks the fewest, the earliest of equals, so that its missing
// columns can be named. A line of units alone below the header found (IsUnitLine) is read with it
// as its units. The line directly above the header that holds several cells and names no known
// column is named in its note. `rows` must not be empty.
FoundHeader FindHeader(const std::vector<TableRow>& rows, const HeaderTest& missing,
                       const HeaderWords& words = {});
