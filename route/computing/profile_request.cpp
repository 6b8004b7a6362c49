// The profile and the ground tables held as cells, and both read against a route.
#include "route/computing/profile_request.h"

#include <algorithm>

#include "route/computing/subgrade_stations.h"
#include "route/model/route_columns.h"
#include "route/reading/delimited_text.h"

namespace {

// A row with no cells, or only blank ones, counts as blank; this decides whether a cells table was
// given at all.
bool Blank(const std::vector<std::string>& row) {
  return std::all_of(row.begin(), row.end(),
                     [](const std::string& cell) { return TrimBlanks(cell).empty(); });
}

// A cell as a tab-separated line carries it: a tab or a line break would split it.
std::string OneCell(std::string cell) {
  // Replacing rather than removing keeps the cell's length and keeps the words on either side
  // apart.
  std::replace_if(
      cell.begin(), cell.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return cell;
}

void AppendLine(std::string& text, const std::vector<std::string>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) {
      text += '\t';
    }
    text += OneCell(cells[i]);
  }
  // Every line ends with a break, the last one included, so a blank row still makes a line and row
  // n stays on line n + 1.
  text += '\n';
}

// Problems and notes of the cells' text name lines; the cells' rows are one less. A fault of the
// text as a whole keeps the line its message names.
void LinesToRows(std::vector<RouteNote>& notes) {
  for (RouteNote& note : notes) {
    note.line = std::max(0, note.line - 1);
  }
}
void LinesToRows(std::vector<RouteProblem>& problems) {
  for (RouteProblem& problem : problems) {
    if (!IsOfWholeText(problem.fault)) {
      problem.line = std::max(0, problem.line - 1);
    }
  }
}

template <typename Read>
void ReadTable(std::string_view bytes, const ElevationCells* cells, bool& given, Read& read,
               Read (*reader)(std::string_view, const Route&), const Route& route) {
  // Cells take precedence: when a cells table is present, the bytes are not looked at, and the
  // table counts as given only if some row has a non-blank cell, since a header alone does not
  // count.
  if (cells != nullptr) {
    given = std::any_of(cells->rows.begin(), cells->rows.end(),
                        [](const auto& row) { return !Blank(row); });
    if (given) {
      // The cells are rewritten as tab-separated text so that the same reader and its rules apply;
      // its line numbers are then turned into row numbers.
      read = reader(ElevationCellsText(*cells), route);
      LinesToRows(read.problems);
      LinesToRows(read.notes);
    }
    return;
  }
  // Bytes count as given when non-empty, and their problems keep line numbers unchanged.
  given = !bytes.empty();
  if (given) {
    read = reader(bytes, route);
  }
}

}  // namespace

std::vector<std::string> DefaultElevationHeader(ElevationTable table) {
  if (table == ElevationTable::Profile) {
    return {ColumnName(TableColumn::PviStation), ColumnName(TableColumn::PviElevation),
            ColumnName(TableColumn::VerticalRadius)};
  }
  return {ColumnName(TableColumn::GroundStation), ColumnName(TableColumn::GroundElevation)};
}

std::optional<ElevationCells> ElevationCellsOfText(ElevationTable table, std::string_view bytes) {
  const DelimitedCells split = RowsOfTableBytes(bytes);
  // A failed split gives nullopt, so the caller can tell bytes that are no table from an empty
  // table.
  if (!split.problem.ok()) {
    return std::nullopt;
  }
  const FoundHeader header = table == ElevationTable::Profile ? FindProfileHeader(split.rows)
                                                              : FindGroundHeader(split.rows);
  ElevationCells cells;
  std::size_t first = 0;
  // header.body is the first row under the found header, so any rows above it are dropped; without
  // a header, every row is kept under the default names.
  if (header.found) {
    cells.header = header.cells;
    first = header.body;
  } else {
    cells.header = DefaultElevationHeader(table);
  }
  for (std::size_t i = first; i < split.rows.size(); ++i) {
    cells.rows.push_back(split.rows[i].cells);
  }
  return cells;
}

// This splits and searches exactly as ElevationCellsOfText does and only reports whether a header
// was found; a failed split gives false.
bool ElevationTextHasHeader(ElevationTable table, std::string_view bytes) {
  const DelimitedCells split = RowsOfTableBytes(bytes);
  if (!split.problem.ok()) {
    return false;
  }
  return (table == ElevationTable::Profile ? FindProfileHeader(split.rows)
                                           : FindGroundHeader(split.rows))
      .found;
}

std::string ElevationCellsText(const ElevationCells& cells) {
  std::string text;
  AppendLine(text, cells.header);
  for (const std::vector<std::string>& row : cells.rows) {
    AppendLine(text, row);
  }
  return text;
}

int ElevationColumnOf(ElevationTable table, const std::vector<std::string>& header,
                      TableColumn column) {
  // None is never matched against a heading, so a refusal that names no column is of the whole
  // row.
  if (column == TableColumn::None) {
    return -1;
  }
  // The heading reader of the table's kind maps each header cell to a column, and the first cell
  // that matches wins.
  const auto column_of =
      table == ElevationTable::Profile ? &ProfileHeadingColumn : &GroundHeadingColumn;
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (column_of(header[i]) == column) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

ProfileAnswer AnswerProfileRequest(const ProfileRequest& request, const RouteAnswer& route) {
  // A refused route gives an answer with nothing given, so its ok() is false.
  if (!route.ok()) {
    return ProfileAnswer{};
  }
  return AnswerProfileRequest(request, route.route, route.settings);
}

ProfileAnswer AnswerProfileRequest(const ProfileRequest& request, const Route& route,
                                   const RouteSettings& settings) {
  ProfileAnswer answer;
  ReadTable(request.profile_bytes, request.profile_cells, answer.profile_given, answer.profile,
            &ReadProfile, route);
  ReadTable(request.ground_bytes, request.ground_cells, answer.ground_given, answer.ground,
            &ReadGround, route);
  // The range check runs only on a profile that was read; otherwise range_problem stays empty,
  // while ok() is already false through profile_given or profile.ok().
  if (answer.profile_given && answer.profile.ok()) {
    // The source points into the local answer and is used only here, before the answer is
    // returned.
    SubgradeSource source = SubgradeSourceOf(route, settings, answer);
    answer.range_problem = SubgradeRangeProblem(source);
  }
  return answer;
}

SubgradeSource SubgradeSourceOf(const RouteAnswer& route, const ProfileAnswer& profile) {
  return SubgradeSourceOf(route.route, route.settings, profile);
}

SubgradeSource SubgradeSourceOf(const Route& route, const RouteSettings& settings,
                                const ProfileAnswer& profile) {
  SubgradeSource source;
  source.route = &route;
  source.settings = settings;
  source.profile = &profile.profile.profile;
  // A ground table that was not given or was refused is left null rather than offered to the
  // source.
  source.ground = profile.ground_given && profile.ground.ok() ? &profile.ground.ground : nullptr;
  return source;
}
