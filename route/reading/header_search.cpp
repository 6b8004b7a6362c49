// The header search over a table's first lines.
#include "route/reading/header_search.h"

#include <algorithm>
#include <array>

#include "notation/number_conversion.h"

namespace {

std::string_view CellOf(const TableRow& row, std::size_t i) {
  return i < row.cells.size() ? std::string_view(row.cells[i]) : std::string_view();
}

bool Filled(std::string_view cell) {
  return cell.find_first_not_of(" \t") != std::string_view::npos;
}

// Where a lower cell adds nothing of its own to the heading above it: empty, or a unit alone.
bool AddsNothing(std::string_view lower) {
  return lower.empty() || IsUnitCell(lower);
}

// The heading of a lower cell that holds a unit alone, with the upper heading it belongs to.
std::string WithUnit(std::string_view upper, std::string_view unit) {
  // NormalizeWidth only serves to test the first character, and the unit is appended as written:
  // "超高" with "%" gives "超高（%）", and with "(m)" it gives "超高(m)".
  const std::string trimmed(TrimBlanks(unit));
  const std::string ascii = NormalizeWidth(trimmed);
  const bool bracketed = !ascii.empty() && (ascii.front() == '(' || ascii.front() == '[');
  return std::string(upper) + (bracketed ? trimmed : "（" + trimmed + "）");
}

// The line each cell of two header lines read as one (MergedHeader) stands on.
std::vector<int> MergedLines(const std::vector<int>& upper_lines, const TableRow& upper,
                             const TableRow& lower) {
  // Each merged cell stands on the lower line unless the lower cell adds nothing and the upper one
  // is filled. upper_lines carries the earlier lines of an already joined header through.
  std::vector<int> lines(std::max(upper.cells.size(), lower.cells.size()), lower.line);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (AddsNothing(CellOf(lower, i)) && Filled(CellOf(upper, i))) {
      lines[i] = i < upper_lines.size() ? upper_lines[i] : upper.line;
    }
  }
  return lines;
}

// The headings of a found header that the table cannot place, each noted on its line.
void NoteUnplacedHeadings(const HeaderWords& words, FoundHeader& found) {
  // Without both tests no heading can be judged, so none is noted.
  if (!words.known || !words.unused) {
    return;
  }
  for (std::size_t i = 0; i < found.cells.size(); ++i) {
    const std::string_view cell = TrimBlanks(found.cells[i]);
    if (cell.empty() || IsUnitCell(cell) || words.known(cell) || words.unused(cell)) {
      continue;
    }
    RouteNote note = NoteAt(NoteKind::UnplacedHeading,
                            i < found.cell_lines.size() ? found.cell_lines[i] : found.line);
    note.text = std::string(cell);
    found.notes.push_back(std::move(note));
  }
}

void NoteLinesAbove(const std::vector<TableRow>& rows, std::size_t header, const HeaderWords& words,
                    FoundHeader& found) {
  // Every line above the header gives a note. Only the line just above it, holding several filled
  // cells with none of them known, is noted with its headings joined by 、.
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

// Removes one pair of round or square brackets and folds ASCII letters to lower case; the rest
// must then equal a listed unit exactly.
bool IsUnitCell(std::string_view cell) {
  std::string text = NormalizeWidth(TrimBlanks(cell));
  if (text.size() >= 2 && ((text.front() == '(' && text.back() == ')') ||
                           (text.front() == '[' && text.back() == ']'))) {
    text = std::string(TrimBlanks(std::string_view(text).substr(1, text.size() - 2)));
  }
  for (char& c : text) {
    c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  static constexpr std::array<std::string_view, 16> kUnits = {
      "%", "‰", "m", "km", "cm", "mm", "m2", "m²", "m3", "m³", "°", "个", "米", "度", "处", "秒"};
  return std::find(kUnits.begin(), kUnits.end(), text) != kUnits.end();
}

// Blank cells are passed over. A row counts only when it has at least one filled cell and all its
// filled cells are units, so an empty row is not a unit line.
bool IsUnitLine(const TableRow& row) {
  bool any = false;
  for (const std::string& cell : row.cells) {
    if (!Filled(cell)) {
      continue;
    }
    if (!IsUnitCell(cell)) {
      return false;
    }
    any = true;
  }
  return any;
}

std::vector<std::string> MergedHeader(const TableRow& upper, const TableRow& lower,
                                      const HeaderWords& words) {
  std::vector<std::string> cells(std::max(upper.cells.size(), lower.cells.size()));
  // group is the last filled upper cell at or left of i, so a heading written once over several
  // columns reaches each lower cell under it. For example, 转角 over 左 and 右 gives under_group(转角,
  // 左) and under_group(转角, 右).
  std::string_view group;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::string_view lower_cell = CellOf(lower, i);
    const std::string_view upper_cell = CellOf(upper, i);
    if (Filled(upper_cell)) {
      group = upper_cell;
    }
    if (lower_cell.empty()) {
      cells[i] = std::string(upper_cell);
    } else if (IsUnitCell(lower_cell) && Filled(upper_cell)) {
      // A unit below a filled heading joins that heading rather than replacing it.
      cells[i] = WithUnit(upper_cell, lower_cell);
    } else if (words.under_group && !group.empty()) {
      cells[i] = words.under_group(group, lower_cell);
    } else {
      cells[i] = std::string(lower_cell);
    }
  }
  return cells;
}

// True when the upper line holds a known heading over an empty lower cell, which is a column the
// lower line lacks.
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
    // A cell that reads as a station marks the lower line as values, not headings.
    if (ConvertStation(cell).ok()) {
      return false;  // a row of values
    }
  }
  const std::vector<std::string> merged = MergedHeader(upper, lower, words);
  for (std::size_t i = 0; i < merged.size(); ++i) {
    const std::string_view above = CellOf(upper, i);
    // The join adds something when it yields a known heading the upper cell did not already give:
    // the cell above is empty or unknown, or the join changed the lower cell.
    if (words.known(merged[i]) &&
        (!Filled(above) || !words.known(above) || merged[i] != CellOf(lower, i))) {
      return true;
    }
  }
  return false;
}

// consider takes a candidate only when it has fewer missing columns than the best so far, so ties
// keep the earlier one, and it ends the search at a candidate missing nothing. There are three
// passes. The first takes lines complete alone, trying a join with the line above or below before
// the line by itself. The second takes each line alone, to record the best partial one. The third
// takes adjacent pairs, for a header split over two lines. Without a complete candidate, best has
// found false and no notes.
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
    // Reset so that the notes and lines of an earlier partial candidate do not carry over.
    best = {};
    best.cells = std::move(cells);
    best.line = rows[first].line;
    best.body = first + count;
    best_missing = lacks;
    // A partial candidate keeps its cells, line and body for reporting missing columns, but it
    // gets no notes.
    if (lacks > 0) {
      return false;
    }
    best.found = true;
    best.cell_lines.assign(best.cells.size(), rows[first].line);
    if (count == 2) {
      best.cell_lines = MergedLines(best.cell_lines, rows[first], rows[first + 1]);
    }
    NoteLinesAbove(rows, first, words, best);
    if (count == 2) {
      best.notes.push_back(NoteAt(NoteKind::HeaderJoined, rows[first].line));
    }
    // The units of the headings on a line of their own below them.
    if (best.body < rows.size() && IsUnitLine(rows[best.body])) {
      TableRow header;
      // The header's line for the join is its last line, the one the unit line sits under. body
      // then moves past the unit line so that it is not read as values.
      header.line = rows[best.body - 1].line;
      header.cells = best.cells;
      best.cell_lines = MergedLines(best.cell_lines, header, rows[best.body]);
      best.cells = MergedHeader(header, rows[best.body], words);
      best.notes.push_back(NoteAt(NoteKind::HeaderJoined, header.line));
      ++best.body;
    }
    NoteUnplacedHeadings(words, best);
    return true;
  };
  // A header below the first kHeaderSearchRows rows is never found.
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
