// The window's curve cells, read through the curve table reader.
#include "route/reading/curve_cells.h"

#include <algorithm>
#include <optional>

#include "notation/number_conversion.h"
#include "notation/text_columns.h"
#include "output/text_table.h"
#include "route/model/route_columns.h"
#include "route/reading/curve_headers.h"
#include "route/reading/delimited_text.h"
#include "route/reading/equations_table.h"
#include "route/reading/header_search.h"
#include "route/reading/text_decoding.h"
#include "route/reading/value_texts.h"

namespace {

// The row's cells in the window's columns; without 转向, the direction of its angle columns.
std::vector<std::string> InTableOrder(const TableRow& row, const ColumnPlaces& places,
                                      bool signed_angles) {
  std::vector<std::string> cells(kCurveCellColumnCount);
  for (int c = 0; c < kCurveCellColumnCount; ++c) {
    const int place = places[static_cast<std::size_t>(c)];
    cells[static_cast<std::size_t>(c)] = CellAt(row, place);
  }
  const auto place_of = [&places](RouteColumn column) {
    return places[static_cast<std::size_t>(column)];
  };
  std::string& turn = cells[static_cast<std::size_t>(RouteColumn::Turn)];
  if (place_of(RouteColumn::Turn) < 0) {
    std::optional<float> direction;
    std::string angle;
    if (place_of(RouteColumn::Angle) >= 0) {
      angle = std::string(CellAt(row, place_of(RouteColumn::Angle)));
      direction = DirectionOfAngle(angle, signed_angles);
    } else {
      const std::string left(CellAt(row, place_of(RouteColumn::LeftAngle)));
      const std::string right(CellAt(row, place_of(RouteColumn::RightAngle)));
      if (left.empty() != right.empty()) {
        direction = left.empty() ? 1.0f : -1.0f;
      }
      angle = left.empty() ? right : left;
    }
    // A cell without a direction stays as written, for the reader to refuse.
    turn = direction ? (*direction > 0 ? "右" : "左") : angle;
  }
  return cells;
}

// A 断链 row among the curves keeps its equation's cell ("K1+500=K1+480") when the window's
// columns lack the column it stood in: in the first empty station cell, K1 if none is. A curve's
// row keeps its own cells: the 断链 beside it (in its 备注) goes to the 断链 table's cells, in the
// order of the rows.
void KeepEquationCell(const TableRow& row, const ColumnPlaces& places,
                      std::vector<std::string>& cells, EquationCells& beside) {
  const RowEquation equation = EquationOfRow(row, places);
  if (!equation.equation) {
    return;
  }
  if (!equation.row) {
    EquationParts parts = SplitEquationText(row.cells[static_cast<std::size_t>(equation.place)]);
    beside.push_back({std::move(parts.back), std::move(parts.ahead)});
    return;
  }
  if (std::any_of(cells.begin(), cells.end(),
                  [](const std::string& cell) { return HasEqualsSign(cell); })) {
    return;
  }
  const std::string& cell = row.cells[static_cast<std::size_t>(equation.place)];
  std::size_t at = static_cast<std::size_t>(RouteColumn::K1);
  for (std::size_t c = at; c <= static_cast<std::size_t>(RouteColumn::K4); ++c) {
    if (cells[c].empty()) {
      at = c;
      break;
    }
  }
  cells[at] = cell;
}

template <class Row>
bool Blank(const Row& row) {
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

namespace {

// The angle cells of the rows below a header, for HasNegativeAngle.
std::vector<std::string_view> AngleCells(const std::vector<TableRow>& rows, std::size_t first,
                                         std::size_t end, const ColumnPlaces& places) {
  std::vector<std::string_view> cells;
  for (std::size_t i = first; i < end; ++i) {
    cells.push_back(CellAt(rows[i], places[static_cast<std::size_t>(RouteColumn::Angle)]));
  }
  return cells;
}

}  // namespace

PastedCells CellsOfText(std::string_view text) {
  PastedCells pasted;
  DelimitedCells split = SplitDelimited(text);
  if (!split.problem.ok()) {
    pasted.problem = split.problem;
    return pasted;
  }
  if (split.rows.empty()) {
    return pasted;
  }
  // A header found as a file's is (lines above it, a title, left out), which names every column
  // a table needs when I1 and I2 may come from the route's defaults; failing one, the first line
  // that names any column, read with a second line under it as a file's two-line header is.
  const HeaderWords words = RouteHeaderWords();
  RouteDefaults defaults;
  defaults.i1 = 0;
  defaults.criteria = SuperelevationCriteria{};
  const FoundHeader found = FindHeader(
      split.rows,
      [&defaults](const std::vector<std::string>& row) {
        return MissingColumnCount(PlacesOfHeader(row), defaults);
      },
      words);
  std::size_t body = 0;
  std::vector<std::string> header;
  if (found.found) {
    header = found.cells;
    body = found.body;
    std::size_t first = 0;
    while (split.rows[first].line < found.line) {
      ++first;
    }
    pasted.header_lines = body - first;
  } else if (split.rows.size() > 1 && LowerAddsHeadings(split.rows[0], split.rows[1], words)) {
    header = MergedHeader(split.rows[0], split.rows[1], words);
    body = 2;
  } else if (NamesAnyColumn(PlacesOfHeader(split.rows.front().cells))) {
    header = split.rows.front().cells;
    body = 1;
  }
  pasted.header = body > 0;
  if (!found.found) {
    pasted.header_lines = body;
  }
  const ColumnPlaces places = PlacesOfHeader(header);
  for (int c = 0; c < kRouteColumnCount; ++c) {
    if (places[static_cast<std::size_t>(c)] >= 0) {
      pasted.columns.emplace_back(ColumnName(static_cast<RouteColumn>(c)));
    }
  }
  const bool signed_angles =
      HasNegativeAngle(AngleCells(split.rows, body, split.rows.size(), places));
  for (std::size_t i = body; i < split.rows.size(); ++i) {
    if (!pasted.header) {
      pasted.rows.push_back(std::move(split.rows[i].cells));
      continue;
    }
    pasted.rows.push_back(InTableOrder(split.rows[i], places, signed_angles));
    KeepEquationCell(split.rows[i], places, pasted.rows.back(), pasted.equations);
  }
  return pasted;
}

OpenedCells CellsOfFile(std::string_view bytes, const RouteDefaults& defaults) {
  OpenedCells opened;
  const TableCells table = ReadTableCells(bytes, defaults);
  for (const RouteProblem& problem : table.problems) {
    // The cells have an R column of their own, to be filled where a criteria table needs it.
    if (problem.column != ColumnOf(RouteColumn::Radius)) {
      opened.problems.push_back(problem);
    }
  }
  if (!opened.problems.empty()) {
    return opened;
  }
  opened.cells.reserve(table.equations - table.body);
  const bool signed_angles =
      HasNegativeAngle(AngleCells(table.rows, table.body, table.equations, table.places));
  for (std::size_t i = table.body; i < table.equations; ++i) {
    std::vector<std::string> row = InTableOrder(table.rows[i], table.places, signed_angles);
    KeepEquationCell(table.rows[i], table.places, row, opened.equations);
    CurveRow cells;
    std::move(row.begin(), row.begin() + kCurveCellColumnCount, cells.begin());
    std::string& name = cells[static_cast<std::size_t>(RouteColumn::Name)];
    name = std::string(UnguardedText(name));
    opened.cells.push_back(std::move(cells));
  }
  if (table.equations < table.rows.size()) {
    // The curves' rows' equations come first along the route, as the reader takes them.
    const EquationCells below = EquationCellsOfRows(table.rows, table.equations);
    opened.equations.insert(opened.equations.end(), below.begin(), below.end());
  }
  return opened;
}

SheetLoss LossOnSaving(std::string_view bytes, const RouteDefaults& defaults) {
  SheetLoss loss;
  const TableCells table = ReadTableCells(bytes, defaults);
  for (const TableRow& row : table.rows) {
    if (row.line >= table.header_line) {
      break;
    }
    loss.lines_above +=
        std::any_of(row.cells.begin(), row.cells.end(),
                    [](const std::string& cell) { return !TrimBlanks(cell).empty(); })
            ? 1
            : 0;
  }
  for (std::size_t c = 0; c < table.header.size(); ++c) {
    const std::string heading(TrimBlanks(table.header[c]));
    const bool kept =
        std::any_of(table.places.begin(), table.places.begin() + kCurveCellColumnCount,
                    [c](int place) { return place == static_cast<int>(c); });
    if (!heading.empty() && !kept) {
      loss.columns.push_back(heading);
    }
  }
  return loss;
}

namespace {

// The rows up to the last one with a filled cell: the window keeps empty rows at the table's end.
template <class Rows>
std::size_t FilledLength(const Rows& rows) {
  std::size_t length = rows.size();
  while (length > 0 && Blank(rows[length - 1])) {
    --length;
  }
  return length;
}

template <class Rows>
bool SameFilledRows(const Rows& a, const Rows& b) {
  const std::size_t length = FilledLength(a);
  return length == FilledLength(b) && std::equal(a.begin(), a.begin() + length, b.begin());
}

// A cell of the file as it goes back: a number or a station as written, any other text guarded.
TableCell FileCell(const std::string& text) {
  TableCell cell(text);
  cell.verbatim = text.empty() || ConvertDouble(text).ok() || ConvertStation(text).ok();
  return cell;
}

}  // namespace

std::optional<std::string> SheetWithCells(std::string_view bytes, const RouteDefaults& defaults,
                                          const CurveCells& cells, const EquationCells& equations) {
  const std::optional<std::string> text = DecodeTableText(bytes);
  const OpenedCells opened = CellsOfFile(bytes, defaults);
  // Rows taken away at the table's end leave the file's filled rows beyond the window's.
  const std::size_t length = FilledLength(cells);
  if (!text || !opened.problems.empty() || length > opened.cells.size() ||
      FilledLength(opened.cells) > length || !SameFilledRows(equations, opened.equations)) {
    return std::nullopt;
  }
  TableCells table = ReadTableCells(bytes, defaults);
  for (std::size_t i = 0; i < length; ++i) {
    // A row inserted or taken away above moves every row below: a row whose name and more than
    // two other cells changed is taken for another curve than the file's row beside it.
    const std::size_t changed = static_cast<std::size_t>(std::count_if(
        cells[i].begin(), cells[i].end(), [&, c = std::size_t{0}](const std::string& cell) mutable {
          return cell != opened.cells[i][c++];
        }));
    const bool renamed = cells[i][0] != opened.cells[i][0];
    if (renamed && changed > 2) {
      return std::nullopt;
    }
    TableRow& row = table.rows[table.body + i];
    for (std::size_t c = 0; c < cells[i].size(); ++c) {
      if (cells[i][c] == opened.cells[i][c]) {
        continue;
      }
      const int place = table.places[c];
      const bool angles_give_the_turn =
          c == static_cast<std::size_t>(RouteColumn::Turn) && place < 0;
      if (place < 0 || angles_give_the_turn) {
        return std::nullopt;
      }
      if (row.cells.size() <= static_cast<std::size_t>(place)) {
        row.cells.resize(static_cast<std::size_t>(place) + 1);
      }
      row.cells[static_cast<std::size_t>(place)] = cells[i][c];
    }
  }
  // The lines as the file has them, its blank lines among them.
  TextTable lines;
  int next_line = 1;
  for (const TableRow& row : table.rows) {
    for (; next_line < row.line; ++next_line) {
      lines.emplace_back();
    }
    TextRow written;
    for (const std::string& cell : row.cells) {
      written.push_back(FileCell(cell));
      next_line += static_cast<int>(std::count(cell.begin(), cell.end(), '\n'));
    }
    lines.push_back(std::move(written));
    ++next_line;
  }
  if (ChooseSeparator(*text) == ',') {
    return CsvBytes(lines);
  }
  std::string file = kCsvMark;
  for (const std::string& line : TabSeparatedLines(lines)) {
    file += line + "\r\n";
  }
  return file;
}

std::string CurveCellsFile(const CurveCells& cells, const EquationCells& equations) {
  // The columns beyond I2 are written only where a row uses them, so that a table of the
  // program's own eight columns stays as it was.
  std::vector<int> columns;
  for (int c = 0; c < kCurveCellColumnCount; ++c) {
    const bool used = c <= static_cast<int>(RouteColumn::I2) ||
                      std::any_of(cells.begin(), cells.end(), [c](const CurveRow& row) {
                        return !row[static_cast<std::size_t>(c)].empty();
                      });
    if (used) {
      columns.push_back(c);
    }
  }
  TextTable table;
  table.reserve(cells.size() + 1);
  TextRow header;
  for (const int c : columns) {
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
    for (const int c : columns) {
      written.push_back(row[static_cast<std::size_t>(c)]);
      written.back().verbatim = c != static_cast<int>(RouteColumn::Name);
    }
    table.push_back(std::move(written));
  }
  bool heading = false;
  for (const EquationRow& row : equations) {
    if (row[0].empty() && row[1].empty()) {
      continue;
    }
    if (!heading) {
      table.push_back(
          {ColumnName(TableColumn::BackStation), ColumnName(TableColumn::AheadStation)});
      heading = true;
    }
    // Stations as typed, as the curves' values are: never guarded.
    table.push_back({NumberCell(row[0]), NumberCell(row[1])});
  }
  return CsvBytes(table);
}

std::vector<std::vector<std::string>> WidestCellTexts(const CurveCells& cells) {
  std::vector<std::vector<std::string>> widest(kCurveCellColumnCount);
  for (std::size_t c = 0; c < widest.size(); ++c) {
    std::size_t most = 1;
    std::vector<std::string>& texts = widest[c];
    for (const CurveRow& row : cells) {
      const std::string& text = row[c];
      const std::size_t places = TextColumns(text);
      if (places < most) {
        continue;
      }
      if (places > most) {
        most = places;
        texts.clear();
      }
      if (texts.size() < kWidestKept &&
          std::find(texts.begin(), texts.end(), text) == texts.end()) {
        texts.push_back(text);
      }
    }
  }
  return widest;
}
