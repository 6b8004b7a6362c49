// The window's curve cells, read through the curve table reader.
#include "route/curve_cells.h"

#include <algorithm>
#include <optional>

#include "output/text_table.h"
#include "route/delimited_text.h"
#include "route/text_decoding.h"

namespace {

std::array<int, kRouteColumnCount> HeaderPlaces(const TableRow& row, bool& any) {
  std::array<int, kRouteColumnCount> places;
  places.fill(-1);
  any = false;
  for (std::size_t i = 0; i < row.cells.size(); ++i) {
    if (const std::optional<RouteColumn> column = ColumnOfHeader(row.cells[i])) {
      int& place = places[static_cast<std::size_t>(*column)];
      if (place < 0) {
        place = static_cast<int>(i);
        any = true;
      }
    }
  }
  return places;
}

std::vector<std::string> InTableOrder(const TableRow& row,
                                      const std::array<int, kRouteColumnCount>& places) {
  std::vector<std::string> cells(kRouteColumnCount);
  for (int c = 0; c < kRouteColumnCount; ++c) {
    const int place = places[static_cast<std::size_t>(c)];
    if (place >= 0 && static_cast<std::size_t>(place) < row.cells.size()) {
      cells[static_cast<std::size_t>(c)] = row.cells[static_cast<std::size_t>(place)];
    }
  }
  return cells;
}

// A cell the reader splits back into the same text: quoted when it holds a separator or a
// quote. A line break becomes a blank, so that every row stays one line and keeps its number.
std::string Quoted(const std::string& cell) {
  if (cell.find_first_of("\t,\"\r\n") == std::string::npos) {
    return cell;
  }
  std::string quoted = "\"";
  for (const char c : cell) {
    quoted += (c == '\r' || c == '\n') ? ' ' : c;
    if (c == '"') {
      quoted += '"';
    }
  }
  return quoted + "\"";
}

bool Blank(const CurveRow& row) {
  return std::all_of(row.begin(), row.end(), [](const std::string& cell) {
    return cell.find_first_not_of(" \t") == std::string::npos;
  });
}

}  // namespace

bool PasteFits(const CurveCells& cells, std::string_view text) {
  // The table's cells as text, each followed by its separator.
  long long bytes = static_cast<long long>(text.size());
  for (const CurveRow& row : cells) {
    for (const std::string& cell : row) {
      bytes += static_cast<long long>(cell.size()) + 1;
    }
    if (bytes > kMaxTableBytes) {
      return false;
    }
  }
  return bytes <= kMaxTableBytes;
}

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
  std::array<int, kRouteColumnCount> places;
  places = HeaderPlaces(split.rows.front(), pasted.header);
  for (std::size_t i = pasted.header ? 1 : 0; i < split.rows.size(); ++i) {
    pasted.rows.push_back(pasted.header ? InTableOrder(split.rows[i], places)
                                        : split.rows[i].cells);
  }
  return pasted;
}

OpenedCells CellsOfFile(std::string_view bytes) {
  OpenedCells opened;
  // The reader names every fault a file has before it is shown cell by cell.
  const RouteRead read = ReadRoute(bytes);
  for (const RouteProblem& problem : read.problems) {
    if (IsUnreadable(problem.fault) || problem.fault == RouteFault::NoHeader ||
        problem.fault == RouteFault::UnclosedQuote || problem.fault == RouteFault::MissingColumn) {
      opened.problems.push_back(problem);
    }
  }
  if (!opened.problems.empty()) {
    return opened;
  }
  const std::optional<std::string> text = DecodeTableText(bytes);
  const PastedCells pasted = CellsOfText(*text);
  for (const std::vector<std::string>& row : pasted.rows) {
    CurveRow cells;
    std::copy_n(row.begin(), kRouteColumnCount, cells.begin());
    opened.cells.push_back(std::move(cells));
  }
  return opened;
}

RouteRead ReadCurveCells(const CurveCells& cells) {
  std::string text;
  for (int c = 0; c < kRouteColumnCount; ++c) {
    if (c > 0) {
      text += '\t';
    }
    text += ColumnName(static_cast<RouteColumn>(c));
  }
  // Blank rows are skipped by the reader; each written row keeps its number as a line.
  for (const CurveRow& row : cells) {
    text += '\n';
    if (Blank(row)) {
      // A line of blanks keeps the row's place; the reader skips it.
      text += ' ';
      continue;
    }
    for (int c = 0; c < kRouteColumnCount; ++c) {
      if (c > 0) {
        text += '\t';
      }
      text += Quoted(row[static_cast<std::size_t>(c)]);
    }
  }
  RouteRead read = ReadRoute(text);
  // The header is line 1 of the text; the window numbers curves from 1.
  for (RouteProblem& problem : read.problems) {
    problem.line = std::max(0, problem.line - 1);
  }
  for (RouteCurve& curve : read.route.curves) {
    curve.line -= 1;
  }
  return read;
}

std::string CurveCellsFile(const CurveCells& cells) {
  TextTable table;
  table.reserve(cells.size() + 1);
  std::vector<std::string> header;
  for (int c = 0; c < kRouteColumnCount; ++c) {
    header.emplace_back(ColumnName(static_cast<RouteColumn>(c)));
  }
  table.push_back(std::move(header));
  for (const CurveRow& row : cells) {
    if (!Blank(row)) {
      table.emplace_back(row.begin(), row.end());
    }
  }
  return CsvBytes(table);
}
