// The equations table (断链表) read, and its cells as the window edits them.
#include "route/reading/equations_table.h"

#include <string>

#include "notation/number_conversion.h"
#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "output/text_table.h"
#include "route/model/route_columns.h"
#include "route/model/route_limits.h"
#include "route/reading/curve_headers.h"
#include "route/reading/delimited_text.h"
#include "route/reading/header_search.h"
#include "route/reading/text_decoding.h"
#include "route/reading/value_texts.h"

namespace {

// Both is the one 断链 column whose cell holds both stations.
enum class EquationColumn { Back, Ahead, Both };

// Compares the normalized heading whole, so blanks, case and a bracketed unit do not matter, while
// any other added word does.
std::optional<EquationColumn> EquationColumnOf(const std::string& header) {
  const std::string normal = NormalizedHeader(header);
  for (const char* back : {"断链前桩号", "等号前桩号", "断前桩号"}) {
    if (normal == back) {
      return EquationColumn::Back;
    }
  }
  for (const char* ahead : {"断链后桩号", "等号后桩号", "断后桩号"}) {
    if (normal == ahead) {
      return EquationColumn::Ahead;
    }
  }
  if (normal == "断链") {
    return EquationColumn::Both;
  }
  return std::nullopt;
}

// Places stay -1 until found. The header is complete with both station columns or with the 断链
// column.
struct EquationPlaces {
  int back = -1;
  int ahead = -1;
  int both = -1;

  bool complete() const { return (back >= 0 && ahead >= 0) || both >= 0; }
};

EquationPlaces PlacesOf(const std::vector<std::string>& cells) {
  EquationPlaces places;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::optional<EquationColumn> column = EquationColumnOf(cells[i]);
    int* place = !column                            ? nullptr
                 : *column == EquationColumn::Back  ? &places.back
                 : *column == EquationColumn::Ahead ? &places.ahead
                                                    : &places.both;
    // Only the first cell of each kind is kept; a repeated heading further right is ignored.
    if (place != nullptr && *place < 0) {
      *place = static_cast<int>(i);
    }
  }
  return places;
}

EquationsRead Unreadable(RouteProblem problem) {
  EquationsRead read;
  read.problems.push_back(std::move(problem));
  return read;
}

// A station of an equation as read from `cell`, refused by the station prompt's rules.
std::optional<double> Judged(const ValueRead<double>& read, std::string_view cell, int line,
                             TableColumn column, std::vector<RouteProblem>& problems) {
  // An unreadable cell carries the reader's refusal and the start station prompt as its kind, so
  // it is explained by that prompt's rules. A station past the limit keeps the cell's text
  // instead.
  if (read.fault == ValueFault::NotRead) {
    RouteProblem problem = ProblemAt(RouteFault::BadCell, line, column);
    problem.refusal = read.refusal;
    problem.kind = &prompt::kStartStation;
    problems.push_back(std::move(problem));
    return std::nullopt;
  }
  if (read.fault == ValueFault::BeyondLimit) {
    RouteProblem problem = ProblemAt(RouteFault::StationBeyondLimit, line, column);
    problem.text = std::string(cell);
    problems.push_back(std::move(problem));
    return std::nullopt;
  }
  return read.value;
}

std::optional<double> Station(std::string_view cell, int line, TableColumn column,
                              std::vector<RouteProblem>& problems) {
  return Judged(ReadStationText(cell), cell, line, column, problems);
}

}  // namespace

namespace {

// One equation of a row's cells: two stations, or one 断链 cell "K3+100.000=K3+080.000" (a
// full-width equals sign too, 长链 or 短链 and a length after it, ReadEquationText).
void ReadEquation(std::string_view back_cell, std::string_view ahead_cell,
                  std::optional<std::string_view> both_cell, int line, StationEquations& equations,
                  std::vector<RouteProblem>& problems) {
  // The ahead station is judged only when the back one has read, so one bad cell gives one
  // problem. Two readable stations whose 长链/短链 text disagrees refuse the row instead of adding it.
  if (both_cell) {
    const EquationRead read = ReadEquationText(*both_cell);
    const std::optional<double> back =
        Judged(read.back, read.parts.back, line, TableColumn::Equation, problems);
    const std::optional<double> ahead =
        back ? Judged(read.ahead, read.parts.ahead, line, TableColumn::Equation, problems)
             : std::nullopt;
    if (back && ahead && read.unlike) {
      problems.push_back(EquationUnlikeProblem(*both_cell, read, line));
    } else if (back && ahead) {
      equations.equations.push_back({*back, *ahead, line});
    }
    return;
  }
  // Both cells are judged even when the first fails, so each bad one is reported.
  const std::optional<double> back = Station(back_cell, line, TableColumn::BackStation, problems);
  const std::optional<double> ahead =
      Station(ahead_cell, line, TableColumn::AheadStation, problems);
  if (back && ahead) {
    equations.equations.push_back({*back, *ahead, line});
  }
}

// The equations read, checked in route order; refused whole at the first problem found.
EquationsRead Checked(StationEquations equations, std::vector<RouteProblem> problems,
                      std::vector<RouteNote> notes, bool rows_needed) {
  EquationsRead read;
  read.problems = std::move(problems);
  // Each equation must jump, and its back station must lie beyond the previous one's ahead
  // station. Example: K3+100=K3+080 followed by K3+050=K3+040 refuses the second, since 3050 does
  // not exceed 3080. An equation without a jump is reported for that alone.
  for (std::size_t j = 0; j < equations.equations.size(); ++j) {
    const StationEquation& equation = equations.equations[j];
    if (equation.back == equation.ahead) {
      read.problems.push_back(ProblemAt(RouteFault::EquationWithoutJump, equation.line));
    } else if (j > 0 && !(equation.back > equations.equations[j - 1].ahead)) {
      read.problems.push_back(ProblemAt(RouteFault::EquationOutOfOrder, equation.line));
    }
  }
  // An empty list counts only where rows are needed, as when reading a file, and only when nothing
  // else has failed.
  if (read.ok() && rows_needed && equations.equations.empty()) {
    read.problems.push_back(ProblemAt(RouteFault::NoEquations, 0));
  }
  // Equations and notes are kept only when there are no problems, so a refused read holds none of
  // them.
  if (read.ok()) {
    read.equations = std::move(equations);
    read.notes = std::move(notes);
  }
  return read;
}

EquationsRead ReadBelow(const std::vector<TableRow>& rows, std::size_t body,
                        const EquationPlaces& places, std::vector<RouteNote> notes) {
  StationEquations equations;
  std::vector<RouteProblem> problems;
  // The single 断链 column is read whenever a station column is missing. When both station columns
  // are present, it is not read.
  const bool both = places.back < 0 || places.ahead < 0;
  for (std::size_t i = body; i < rows.size(); ++i) {
    const TableRow& row = rows[i];
    ReadEquation(CellAt(row, places.back), CellAt(row, places.ahead),
                 both ? std::optional(CellAt(row, places.both)) : std::nullopt, row.line, equations,
                 problems);
  }
  return Checked(std::move(equations), std::move(problems), std::move(notes), true);
}

}  // namespace

EquationsRead ReadStationEquations(std::string_view bytes) {
  const DelimitedCells cells = RowsOfTableBytes(bytes);
  if (!cells.problem.ok()) {
    RouteProblem problem = cells.problem;
    problem.table = TableKind::Equations;
    return Unreadable(std::move(problem));
  }
  // A complete row lacks nothing; any other row lacks the count of its missing station columns. A
  // row with one of them therefore beats an unrelated row in FindHeader's choice.
  const FoundHeader header = FindHeader(cells.rows, [](const std::vector<std::string>& row) {
    const EquationPlaces places = PlacesOf(row);
    return places.complete() ? 0
                             : static_cast<std::size_t>(places.back < 0) +
                                   static_cast<std::size_t>(places.ahead < 0);
  });
  const EquationPlaces places = PlacesOf(header.cells);
  // A header that is not found is reported as both station columns missing, whichever one was
  // there.
  if (!places.complete()) {
    EquationsRead read;
    read.problems.push_back(ProblemAt(RouteFault::MissingColumn, 0, TableColumn::BackStation));
    read.problems.push_back(ProblemAt(RouteFault::MissingColumn, 0, TableColumn::AheadStation));
    return read;
  }
  // header.body is the first line below the header, and below its unit line if one follows it.
  return ReadBelow(cells.rows, header.body, places, header.notes);
}

RouteProblem EquationUnlikeProblem(std::string_view cell, const EquationRead& read, int line) {
  // The back station goes in station and the ahead station in length.
  RouteProblem problem = ProblemAt(RouteFault::EquationUnlike, line, TableColumn::Equation);
  problem.text = std::string(TrimBlanks(cell));
  problem.station = read.back.value;
  problem.length = read.ahead.value;
  return problem;
}

EquationsRead CheckEquations(StationEquations equations) {
  return Checked(std::move(equations), {}, {}, false);
}

bool NamesEquations(const std::vector<std::string>& cells) {
  return PlacesOf(cells).complete();
}

// rows[header] must exist. The next row starts the body, with no unit line joined and no notes.
EquationsRead ReadEquationRows(const std::vector<TableRow>& rows, std::size_t header) {
  return ReadBelow(rows, header + 1, PlacesOf(rows[header].cells), {});
}

namespace {

// A 断链 cell "K3+100=K3+080 长链20m" (a full-width equals sign too) as its back and ahead
// stations.
EquationRow SplitAtEquals(std::string_view cell) {
  EquationParts parts = SplitEquationText(cell);
  return {std::move(parts.back), std::move(parts.ahead)};
}

}  // namespace

// rows[header] must exist and name the equations (NamesEquations). Every row below it gives one
// window row, read by the two station columns when both are there.
EquationCells EquationCellsOfRows(const std::vector<TableRow>& rows, std::size_t header) {
  const EquationPlaces places = PlacesOf(rows[header].cells);
  EquationCells cells;
  for (std::size_t i = header + 1; i < rows.size(); ++i) {
    const TableRow& row = rows[i];
    if (places.back >= 0 && places.ahead >= 0) {
      cells.push_back(
          {std::string(CellAt(row, places.back)), std::string(CellAt(row, places.ahead))});
      continue;
    }
    cells.push_back(SplitAtEquals(CellAt(row, places.both)));
  }
  return cells;
}

EquationCells EquationCellsOfText(std::string_view text, RouteProblem& problem) {
  const DelimitedCells split = SplitDelimited(text);
  problem = split.problem;
  problem.table = TableKind::Equations;
  // Unlike FindHeader, this searches every row, not only the first ones. The problem is taken from
  // the split even when it is ok.
  for (std::size_t header = 0; header < split.rows.size(); ++header) {
    if (NamesEquations(split.rows[header].cells)) {
      return EquationCellsOfRows(split.rows, header);
    }
  }
  EquationCells cells;
  for (const TableRow& row : split.rows) {
    // Cells past the second are dropped.
    cells.push_back(row.cells.size() >= 2 ? EquationRow{row.cells[0], row.cells[1]}
                                          : SplitAtEquals(CellAt(row, 0)));
  }
  return cells;
}

EquationsRead ReadEquationCells(const EquationCells& cells) {
  StationEquations equations;
  std::vector<RouteProblem> problems;
  // Rows are numbered by their place in the window, blank ones counted, so a problem names the row
  // the user sees. A row with only one station filled is still read.
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::string back(TrimBlanks(cells[i][0]));
    const std::string ahead(TrimBlanks(cells[i][1]));
    if (back.empty() && ahead.empty()) {
      continue;
    }
    ReadEquation(back, ahead, std::nullopt, static_cast<int>(i + 1), equations, problems);
  }
  return Checked(std::move(equations), std::move(problems), {}, false);
}

std::string EquationCellsText(const EquationCells& cells) {
  TextTable table;
  for (const EquationRow& row : cells) {
    if (TrimBlanks(row[0]).empty() && TrimBlanks(row[1]).empty()) {
      continue;
    }
    // The header is added only before the first filled row, so blank rows alone give an empty text
    // rather than a header by itself.
    if (table.empty()) {
      table.push_back({TableCell{ColumnName(TableColumn::BackStation)},
                       TableCell{ColumnName(TableColumn::AheadStation)}});
    }
    table.push_back({NumberCell(row[0]), NumberCell(row[1])});
  }
  return table.empty() ? std::string() : TabSeparatedText(table);
}
