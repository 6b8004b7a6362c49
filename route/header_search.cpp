// The header search over a table's first lines.
#include "route/header_search.h"

#include <algorithm>

namespace {

// Each cell is the lower row's text, or the upper's where the lower cell is empty; the shorter row
// counts as empty past its end. For example, upper {"JD","超高",""} over lower {"","I1","I2"} gives
// {"JD","I1","I2"}.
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

// A candidate replaces the best only when it lacks strictly fewer columns, so the earliest of
// equals stays. Each replacement resets best, so notes from an earlier candidate never carry over.
// The search stops at the first candidate that lacks none.
FoundHeader FindHeader(const std::vector<TableRow>& rows, const HeaderTest& missing) {
  FoundHeader best;
  std::size_t best_missing = 0;
  bool any = false;
  const auto consider = [&](std::vector<std::string> cells, std::size_t first, std::size_t count) {
    const std::size_t lacks = missing(cells);
    if (any && lacks >= best_missing) {
      return false;
    }
    any = true;
    best = {};
    best.cells = std::move(cells);
    best.line = rows[first].line;
    best.body = first + count;
    best_missing = lacks;
    if (lacks > 0) {
      return false;
    }
    best.found = true;
    NoteLinesAbove(rows, first, best);
    if (count == 2) {
      best.notes.push_back({rows[first].line, "", "与下一行合为表头"});
    }
    return true;
  };
  // Every single row is tried before any merged pair, so a complete single row wins even over an
  // earlier pair that would also be complete.
  const std::size_t searched = std::min(rows.size(), kHeaderSearchRows);
  for (std::size_t i = 0; i < searched; ++i) {
    if (consider(rows[i].cells, i, 1)) {
      return best;
    }
  }
  for (std::size_t i = 0; i + 1 < searched; ++i) {
    if (consider(Merged(rows[i], rows[i + 1]), i, 2)) {
      return best;
    }
  }
  return best;
}
