// Finding a table's header below a title, a unit line or a group header, as real sheets have.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "route/delimited_text.h"
#include "route/reading_notes.h"

// The header is looked for among the table's first this many lines that hold more than blanks.
inline constexpr std::size_t kHeaderSearchRows = 20;

struct FoundHeader {
  std::vector<std::string> cells;  // the header's cells, two lines merged where it took two
  int line = 0;                    // the header's (first) line
  std::size_t body = 1;            // the index of the first row below the header
  bool found = false;  // false: the line that lacks the fewest columns, which are to be named
  std::vector<RouteNote> notes;  // the lines above the header, and a two-line header
};

// How many of the columns a table needs a header's cells do not name; 0 for a complete header.
using HeaderTest = std::function<std::size_t(const std::vector<std::string>& cells)>;

// The first row among the first kHeaderSearchRows that lacks no column; failing that, the first
// two consecutive rows that lack none read as one, cell by cell the lower row's text or the
// upper's where the lower cell is empty (merged group headers); failing both, not found, with
// the row (or failing a row, the two) that lacks the fewest, the earliest of equals, so that its
// missing columns can be named. `rows` must not be empty.
FoundHeader FindHeader(const std::vector<TableRow>& rows, const HeaderTest& missing);
