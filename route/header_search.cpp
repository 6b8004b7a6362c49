// The header search over a table's first lines.
#include "route/header_search.h"

#include <algorithm>

namespace {

std::vector<std::string> Merged(const TableRow& upper, const TableRow& lower) {
  std::vector<std::string> cells(std::max(upper.cells.size(), lower.cells.size()));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::string lower_cell = i < lower.cells.size() ? lower.cells[i] : std::string();
    const std::string upper_cell = i < upper.cells.size() ? upper.cells[i] : std::string();
    cells[i] = lower_cell.empty() ? upper_cell : lower_cell;
  }
  return cells;
}

void NoteLinesAbove(const std::vector<TableRow>& rows, std::size_t header, FoundHeader& found) {
  for (std::size_t i = 0; i < header; ++i) {
    found.notes.push_back({rows[i].line, "", "表头之前的行，未读"});
  }
}

}  // namespace

FoundHeader FindHeader(const std::vector<TableRow>& rows, const HeaderTest& complete) {
  FoundHeader found;
  const std::size_t searched = std::min(rows.size(), kHeaderSearchRows);
  for (std::size_t i = 0; i < searched; ++i) {
    if (complete(rows[i].cells)) {
      found.cells = rows[i].cells;
      found.line = rows[i].line;
      found.body = i + 1;
      found.found = true;
      NoteLinesAbove(rows, i, found);
      return found;
    }
  }
  for (std::size_t i = 0; i + 1 < searched; ++i) {
    std::vector<std::string> cells = Merged(rows[i], rows[i + 1]);
    if (complete(cells)) {
      found.cells = std::move(cells);
      found.line = rows[i].line;
      found.body = i + 2;
      found.found = true;
      NoteLinesAbove(rows, i, found);
      found.notes.push_back({rows[i].line, "", "与下一行合为表头"});
      return found;
    }
  }
  found.cells = rows.front().cells;
  found.line = rows.front().line;
  return found;
}
