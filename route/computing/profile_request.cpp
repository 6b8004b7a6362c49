// The profile and the ground tables held as cells, and both read against a route.
#include "route/computing/profile_request.h"

#include <algorithm>

#include "route/computing/subgrade_stations.h"
#include "route/reading/delimited_text.h"

namespace {

bool Blank(const std::vector<std::string>& row) {
  return std::all_of(row.begin(), row.end(),
                     [](const std::string& cell) { return TrimBlanks(cell).empty(); });
}

// A cell as a tab-separated line carries it: a tab or a line break would split it.
std::string OneCell(std::string cell) {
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
  text += '\n';
}

// Problems and notes of the cells' text name lines; the cells' rows are one less.
void LinesToRows(std::vector<RouteNote>& notes) {
  for (RouteNote& note : notes) {
    note.line = std::max(0, note.line - 1);
  }
}

template <typename Read>
void ReadTable(std::string_view bytes, const ElevationCells* cells, bool& given, Read& read,
               Read (*reader)(std::string_view, const Route&), const Route& route) {
  if (cells != nullptr) {
    given = std::any_of(cells->rows.begin(), cells->rows.end(),
                        [](const auto& row) { return !Blank(row); });
    if (given) {
      read = reader(ElevationCellsText(*cells), route);
      LinesToRows(read.problems);
      LinesToRows(read.notes);
    }
    return;
  }
  given = !bytes.empty();
  if (given) {
    read = reader(bytes, route);
  }
}

}  // namespace

std::vector<std::string> DefaultElevationHeader(ElevationTable table) {
  if (table == ElevationTable::Profile) {
    return {"变坡点桩号", "高程", "竖曲线半径"};
  }
  return {"桩号", "地面高程"};
}

std::optional<ElevationCells> ElevationCellsOfText(ElevationTable table, std::string_view bytes) {
  const DelimitedCells split = RowsOfTableBytes(bytes);
  if (!split.problem.ok()) {
    return std::nullopt;
  }
  const FoundHeader header = table == ElevationTable::Profile ? FindProfileHeader(split.rows)
                                                              : FindGroundHeader(split.rows);
  ElevationCells cells;
  std::size_t first = 0;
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

std::string ElevationCellsText(const ElevationCells& cells) {
  std::string text;
  AppendLine(text, cells.header);
  for (const std::vector<std::string>& row : cells.rows) {
    AppendLine(text, row);
  }
  return text;
}

ProfileAnswer AnswerProfileRequest(const ProfileRequest& request, const RouteAnswer& route) {
  ProfileAnswer answer;
  if (!route.ok()) {
    return answer;
  }
  ReadTable(request.profile_bytes, request.profile_cells, answer.profile_given, answer.profile,
            &ReadProfile, route.route);
  ReadTable(request.ground_bytes, request.ground_cells, answer.ground_given, answer.ground,
            &ReadGround, route.route);
  if (answer.profile_given && answer.profile.ok()) {
    SubgradeSource source = SubgradeSourceOf(route, answer);
    answer.range_problem = SubgradeRangeProblem(source);
  }
  return answer;
}

SubgradeSource SubgradeSourceOf(const RouteAnswer& route, const ProfileAnswer& profile) {
  SubgradeSource source;
  source.route = &route.route;
  source.settings = route.settings;
  source.profile = &profile.profile.profile;
  source.ground = profile.ground_given && profile.ground.ok() ? &profile.ground.ground : nullptr;
  return source;
}
