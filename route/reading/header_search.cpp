// The header search over a table's first lines.
#include "route/reading/header_search.h"

#include <algorithm>

#include "notation/number_conversion.h"

namespace {

std::string_view CellOf(const TableRow& row, std::size_t i) {
  return i < row.cells.size() ? std::string_view(row.cells[i]) : std::string_view();
}

bool Filled(std::string_view cell) {
  return cell.find_first_not_of(" \t") != std::string_view::npos;
}

void NoteLinesAbove(const std::vector<TableRow>& rows, std::size_t header, const HeaderWords& words,
                    FoundHeader& found) {
  for (std::size_t i = 0; i < header; ++i) {
    const TableRow& row = rows[i];
    std::string filled;
    std::size_t count = 0;
    bool names = false;
    for (const std::string& cell : row.cells) {
      if (Filled(cell)) {
        filled += (count++ > 0 ? "、" : "") + cell;
        names = names || (words.known && words.known(cell));
      }
    }
    // A line of several headings just above the header, none of them known: a header line the
    // designer may have meant to be read.
    if (i + 1 == header && words.known && count > 1 && !names) {
      RouteNote note = NoteAt(NoteKind::UnknownHeading, row.line);
      note.text = filled;
      found.notes.push_back(std::move(note));
    } else {
      found.notes.push_back(NoteAt(NoteKind::LineAboveHeader, row.line));
    }
  }
}

}  // namespace

std::vector<std::string> MergedHeader(const TableRow& upper, const TableRow& lower,
                                      const HeaderWords& words) {
  std::vector<std::string> cells(std::max(upper.cells.size(), lower.cells.size()));
  std::string_view group;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::string_view lower_cell = CellOf(lower, i);
    const std::string_view upper_cell = CellOf(upper, i);
    if (Filled(upper_cell)) {
      group = upper_cell;
    }
    if (lower_cell.empty()) {
      cells[i] = std::string(upper_cell);
    } else if (words.under_group && !group.empty()) {
      cells[i] = words.under_group(group, lower_cell);
    } else {
      cells[i] = std::string(lower_cell);
    }
  }
  return cells;
}

bool UpperAddsHeadings(const TableRow& upper, const TableRow& lower, const HeaderWords& words) {
  if (!words.known) {
    return false;
  }
  for (std::size_t i = 0; i < upper.cells.size(); ++i) {
    if (!Filled(CellOf(lower, i)) && Filled(upper.cells[i]) && words.known(upper.cells[i])) {
      return true;
    }
  }
  return false;
}

bool LowerAddsHeadings(const TableRow& upper, const TableRow& lower, const HeaderWords& words) {
  if (!words.known) {
    return false;
  }
  for (const std::string& cell : lower.cells) {
    if (ConvertStation(cell).ok()) {
      return false;  // a row of values
    }
  }
  const std::vector<std::string> merged = MergedHeader(upper, lower, words);
  for (std::size_t i = 0; i < merged.size(); ++i) {
    const std::string_view above = CellOf(upper, i);
    if (words.known(merged[i]) &&
        (!Filled(above) || !words.known(above) || merged[i] != CellOf(lower, i))) {
      return true;
    }
  }
  return false;
}

FoundHeader FindHeader(const std::vector<TableRow>& rows, const HeaderTest& missing,
                       const HeaderWords& words) {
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
    NoteLinesAbove(rows, first, words, best);
    if (count == 2) {
      best.notes.push_back(NoteAt(NoteKind::HeaderJoined, rows[first].line));
    }
    return true;
  };
  const std::size_t searched = std::min(rows.size(), kHeaderSearchRows);
  for (std::size_t i = 0; i < searched; ++i) {
    if (missing(rows[i].cells) > 0) {
      continue;
    }
    // The line above adds headings where this one is empty: one header of two lines, read as
    // such whichever columns a reader may do without.
    if (i > 0 && UpperAddsHeadings(rows[i - 1], rows[i], words) &&
        consider(MergedHeader(rows[i - 1], rows[i], words), i - 1, 2)) {
      return best;
    }
    if (i + 1 < rows.size() && LowerAddsHeadings(rows[i], rows[i + 1], words) &&
        consider(MergedHeader(rows[i], rows[i + 1], words), i, 2)) {
      return best;
    }
    if (consider(rows[i].cells, i, 1)) {
      return best;
    }
  }
  for (std::size_t i = 0; i < searched; ++i) {
    if (consider(rows[i].cells, i, 1)) {
      return best;
    }
  }
  for (std::size_t i = 0; i + 1 < searched; ++i) {
    if (consider(MergedHeader(rows[i], rows[i + 1], words), i, 2)) {
      return best;
    }
  }
  return best;
}
