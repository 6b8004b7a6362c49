// Reading the PVI table and the ground line with the curve table's rules.
#include "route/reading/profile_reader.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "notation/number_conversion.h"
#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "route/model/route_columns.h"
#include "route/model/route_limits.h"
#include "route/model/route_problem.h"
#include "route/reading/curve_headers.h"
#include "route/reading/delimited_text.h"
#include "route/reading/header_search.h"
#include "route/reading/value_texts.h"

namespace {

// Tolerance of places that meet: a curve's end at the next one's start, a tangent at its PVI.
constexpr double kMeetMetres = 1e-6;

// Exact equality against each listed name, so the heading must already be normalized as the lists
// write it; a near match names nothing.
bool Named(const std::string& normal, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(),
                     [&normal](const char* name) { return normal == name; });
}

// Each column's place in a header, -1 where it is absent; the first of a kind counts.
struct Places {
  // Indexed by column kind: the index of the header cell naming that kind, or -1.
  std::vector<int> at;
  explicit Places(std::size_t columns) : at(columns, -1) {}
};

using ColumnOf = std::function<int(const std::string& normal)>;

// Cells are walked left to right and a place is taken only while it is still -1, so a repeated
// heading keeps its leftmost cell; headings column_of maps below 0 are skipped. Example: {桩号, 高程,
// 桩号} with the profile columns gives at[kStation] = 0 and at[kElevation] = 1, the second 桩号
// ignored.
Places PlacesOf(const std::vector<std::string>& cells, std::size_t columns,
                const ColumnOf& column_of) {
  Places places(columns);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const int column = column_of(NormalizedHeader(cells[i]));
    if (column >= 0 && places.at[static_cast<std::size_t>(column)] < 0) {
      places.at[static_cast<std::size_t>(column)] = static_cast<int>(i);
    }
  }
  return places;
}

// kProfileColumns is the count of kinds and sizes Places; the order must stay that of
// kProfileNames, which these values index.
enum ProfileColumn { kStation, kElevation, kRadius, kTangent, kLength, kGrade, kProfileColumns };
// The columns as refusals and notes name them, in the order of ProfileColumn.
constexpr TableColumn kProfileNames[] = {TableColumn::PviStation,     TableColumn::PviElevation,
                                         TableColumn::VerticalRadius, TableColumn::Tangent,
                                         TableColumn::CurveLength,    TableColumn::Grade};

// The kinds are tried in order and the first list holding the name wins; 凸曲线半径 and 凹曲线半径 both map
// to kRadius, which lets AllPlacesOf find two radius columns.
int ProfileColumnOf(const std::string& normal) {
  if (Named(normal, {"变坡点桩号", "桩号", "变坡点", "变坡点里程", "里程"})) {
    return kStation;
  }
  if (Named(normal, {"高程", "变坡点高程", "设计高程", "标高", "变坡点标高"})) {
    return kElevation;
  }
  if (Named(normal,
            {"竖曲线半径", "半径", "R", "竖曲线半径R", "半径R", "凸曲线半径", "凹曲线半径"})) {
    return kRadius;
  }
  if (Named(normal, {"切线长", "T", "切线长T", "竖曲线切线长", "切线长度"})) {
    return kTangent;
  }
  if (Named(normal, {"曲线长", "L", "曲线长L", "竖曲线长", "竖曲线长度", "曲线长度"})) {
    return kLength;
  }
  if (Named(normal, {"坡度", "纵坡", "坡度I", "纵坡度", "I"})) {
    return kGrade;
  }
  return -1;
}

// kGroundColumns sizes Places for the ground table; kGroundNames is indexed by these values.
enum GroundColumn { kGroundStation, kGroundElevation, kGroundColumns };
constexpr TableColumn kGroundNames[] = {TableColumn::GroundStation, TableColumn::GroundElevation};

// 桩号 and 里程 are shared with the PVI table's station names, while every elevation name carries 地面,
// so a bare 高程 heading names no ground column.
int GroundColumnOf(const std::string& normal) {
  if (Named(normal, {"桩号", "地面线桩号", "里程"})) {
    return kGroundStation;
  }
  if (Named(normal, {"地面高程", "地面线高程", "地面标高", "地面高", "地面线标高"})) {
    return kGroundElevation;
  }
  return -1;
}

// A refusal of the table's cell at a line and column.
ProfileProblem TableRefusal(RouteFault fault, TableKind table, int line, TableColumn column) {
  // The problem from ProblemAt is tagged with the table so a refusal can tell the PVI table from
  // the ground line.
  ProfileProblem problem = ProblemAt(fault, line, column);
  problem.table = table;
  return problem;
}

// A station cell as the station prompts take it, within the limit.
std::optional<double> StationCell(std::string_view cell, TableKind table, int line,
                                  TableColumn column, std::vector<ProfileProblem>& problems) {
  // A read over the limit is refused as StationBeyondLimit and any other failure as StationUnread;
  // both keep the trimmed cell text for the message to quote.
  const ValueRead<double> read = ReadStationText(cell);
  if (!read.ok()) {
    ProfileProblem problem =
        TableRefusal(read.fault == ValueFault::BeyondLimit ? RouteFault::StationBeyondLimit
                                                           : RouteFault::StationUnread,
                     table, line, column);
    problem.text = std::string(TrimBlanks(cell));
    problems.push_back(std::move(problem));
    return std::nullopt;
  }
  return read.value;
}

std::optional<double> ElevationCell(std::string_view cell, TableKind table, int line,
                                    TableColumn column, std::vector<ProfileProblem>& problems) {
  const Converted<double> read = ConvertDouble(cell);
  // Written as a negated <= so that a NaN value fails too; unlike a station, the refusal keeps no
  // cell text.
  if (!read.ok() || !(std::fabs(read.value) <= kMaxElevationMetres)) {
    problems.push_back(TableRefusal(RouteFault::BadElevation, table, line, column));
    return std::nullopt;
  }
  return read.value;
}

// Places a row's station after the one above (strictly), along the route's equations.
std::optional<double> Placed(const Route& route, double number, std::optional<double> after,
                             const std::string& after_text, TableKind table, int line,
                             TableColumn column, std::vector<ProfileProblem>& problems,
                             std::vector<RouteNote>& notes) {
  // PlaceStation turns the written station into a distance along the equations, given the previous
  // row's distance; when it cannot, the refusal quotes the previous row's station text. A station
  // it reports as repeated is accepted but noted, with its distance.
  const std::optional<PlacedStation> placed =
      PlaceStation(route.equations, route.origins, number, after, true);
  if (!placed) {
    ProfileProblem problem = TableRefusal(RouteFault::StationNotPlaced, table, line, column);
    problem.text = after_text;
    problems.push_back(std::move(problem));
    return std::nullopt;
  }
  if (placed->repeated) {
    RouteNote note = NoteAt(NoteKind::RepeatedStation, line, column);
    note.value = placed->distance;
    notes.push_back(std::move(note));
  }
  return placed->distance;
}

// Formatted with the K prefix; kept as after_text, the text later refusals quote for the row
// above.
std::string StationText(double number) {
  return FormatStation(number, "K");
}

// What a curve cell of a PVI row gives.
struct CurveCell {
  // Empty on a row with no filled curve cell; column tells whether the value is a radius, a
  // tangent or a length, which decides how the radius is derived.
  std::optional<double> value;  // a length above 0; none: empty
  int column = kRadius;
  std::string text;  // as written
};

// One accepted row, kept at the same index as its ProfilePoint so the two can be read side by
// side.
struct PviRow {
  double station = 0;
  double elevation = 0;
  CurveCell curve;
  std::optional<double> grade;  // percent, as written
  int line = 0;
};

// A table whose bytes do not read as a table, refused as a whole; `unreadable` whether the fault
// is the file's rather than the table's.
ProfileProblem RefusedText(RouteProblem problem, TableKind table, bool& unreadable) {
  problem.table = table;
  // The flag is returned through the reference so the caller learns whether the fault lies in the
  // file itself.
  unreadable = IsFileFault(problem.fault);
  return problem;
}

// The columns a table cannot be read without that its header lacks, each refused by name.
void RefuseMissing(const Places& places, std::initializer_list<std::pair<int, TableColumn>> needed,
                   TableKind table, std::vector<ProfileProblem>& problems) {
  for (const auto& [column, name] : needed) {
    if (places.at[static_cast<std::size_t>(column)] < 0) {
      problems.push_back(TableRefusal(RouteFault::MissingColumn, table, 0, name));
    }
  }
}

// The headings of a profile table for the header search: its columns are known; a group caption
// over them (竖曲线 over 凸曲线半径 and 凹曲线半径) is read with the line below it; every other
// heading of the header found is noted.
HeaderWords TableWords(int (*column_of)(const std::string& normal)) {
  // unused is set, though it names nothing, so FindHeader notes every heading that known does not
  // name; under_group is left empty, so a lower header cell stands as written.
  HeaderWords words;
  words.known = [column_of](std::string_view cell) {
    return column_of(NormalizedHeader(cell)) >= 0;
  };
  words.unused = [](std::string_view) { return false; };
  return words;
}

// Every column of the header of a kind, in order: the vertical curve's radius may be given in
// two, 凸曲线半径 and 凹曲线半径.
std::vector<int> AllPlacesOf(const std::vector<std::string>& cells, int kind) {
  // Unlike PlacesOf, every matching cell is kept, left to right, and only the profile columns are
  // consulted.
  std::vector<int> places;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (ProfileColumnOf(NormalizedHeader(cells[i])) == kind) {
      places.push_back(static_cast<int>(i));
    }
  }
  return places;
}

// The ground's row at the ahead station of a 断链 whose back station is the row above: the one
// place listed both ways (K1+500, then K1+480 for K1+500 = K1+480).
bool AheadOfRowAbove(const Route& route, const GroundPoint& above, double station) {
  const std::vector<StationEquation>& equations = route.equations.equations;
  // j stops where route.origins has no entry past j. A match needs equation j's back station to be
  // the row above's, its ahead station this row's, and the row above's distance to equal exactly
  // what DistanceInSegment gives in segment j.
  for (std::size_t j = 0; j < equations.size() && j + 1 < route.origins.size(); ++j) {
    if (equations[j].back == above.station && equations[j].ahead == station &&
        DistanceInSegment(route.equations, route.origins, j, above.station) == above.distance) {
      return true;
    }
  }
  return false;
}

}  // namespace

TableColumn ProfileHeadingColumn(const std::string& heading) {
  // Headings that name no column give TableColumn::None.
  const int kind = ProfileColumnOf(NormalizedHeader(heading));
  return kind >= 0 ? kProfileNames[kind] : TableColumn::None;
}

TableColumn GroundHeadingColumn(const std::string& heading) {
  const int kind = GroundColumnOf(NormalizedHeader(heading));
  return kind >= 0 ? kGroundNames[kind] : TableColumn::None;
}

// Only the station and elevation columns count as needed, so the test gives 0, 1 or 2; the curve
// and grade columns are optional. Example: {桩号, 高程, R} gives 0, {桩号, R} gives 1.
FoundHeader FindProfileHeader(const std::vector<TableRow>& rows) {
  return FindHeader(
      rows,
      [](const std::vector<std::string>& row) {
        const Places places = PlacesOf(row, kProfileColumns, ProfileColumnOf);
        return static_cast<std::size_t>(places.at[kStation] < 0) +
               static_cast<std::size_t>(places.at[kElevation] < 0);
      },
      TableWords(ProfileColumnOf));
}

// Both ground columns are needed; the test counts how many are unnamed.
FoundHeader FindGroundHeader(const std::vector<TableRow>& rows) {
  return FindHeader(
      rows,
      [](const std::vector<std::string>& row) {
        const Places places = PlacesOf(row, kGroundColumns, GroundColumnOf);
        return static_cast<std::size_t>(places.at[kGroundStation] < 0) +
               static_cast<std::size_t>(places.at[kGroundElevation] < 0);
      },
      TableWords(GroundColumnOf));
}

// Runs in stages and returns at the first stage that leaves a refusal: bytes to rows, the header
// with its two needed columns, each row's cells, at least two points, the grades between them,
// then the vertical curves with the 坡度 check; notes survive only with a profile.
ProfileRead ReadProfile(std::string_view bytes, const Route& route) {
  ProfileRead read;
  const DelimitedCells cells = RowsOfTableBytes(bytes);
  if (!cells.problem.ok()) {
    read.problems.push_back(RefusedText(cells.problem, TableKind::Profile, read.unreadable));
    return read;
  }
  const FoundHeader header = FindProfileHeader(cells.rows);
  const Places places = PlacesOf(header.cells, kProfileColumns, ProfileColumnOf);
  constexpr TableKind kTable = TableKind::Profile;
  RefuseMissing(places,
                {{kStation, TableColumn::PviStation}, {kElevation, TableColumn::PviElevation}},
                kTable, read.problems);
  // A missing station or elevation column ends the read before any row is looked at.
  if (!read.ok()) {
    return read;
  }
  // The curve's column: R, else T, else L; R may stand in two columns, 凸曲线半径 and 凹曲线半径,
  // one of them filled on a row. The columns of the others are not read.
  int curve_column = -1;
  std::vector<int> curve_places;
  // The kinds are tried as R, T, L; the first with any column is read, and each column of a later
  // kind is noted at its heading's line (the header's line where cell_lines is shorter), naming
  // the heading of the first column read. Example: headers R and T read R and note T.
  for (const int column : {kRadius, kTangent, kLength}) {
    std::vector<int> at = AllPlacesOf(header.cells, column);
    if (at.empty()) {
      continue;
    }
    if (curve_column < 0) {
      curve_column = column;
      curve_places = std::move(at);
      continue;
    }
    for (const int place : at) {
      RouteNote note = NoteAt(NoteKind::CurveColumnUnused,
                              static_cast<std::size_t>(place) < header.cell_lines.size()
                                  ? header.cell_lines[static_cast<std::size_t>(place)]
                                  : header.line,
                              kProfileNames[column]);
      note.text =
          std::string(TrimBlanks(header.cells[static_cast<std::size_t>(curve_places.front())]));
      read.notes.push_back(std::move(note));
    }
  }
  // Without any curve column the refusals still need a column to name, so the radius stands in.
  const TableColumn curve_name =
      curve_column >= 0 ? kProfileNames[curve_column] : TableColumn::VerticalRadius;
  std::vector<PviRow> rows;
  std::vector<ProfilePoint> points;
  // The distance and station text of the last accepted row; placing and the interval check measure
  // from it.
  std::optional<double> after;
  std::string after_text;
  for (std::size_t i = header.body; i < cells.rows.size(); ++i) {
    const TableRow& row = cells.rows[i];
    PviRow pvi;
    pvi.line = row.line;
    // Station and elevation are both read even when one fails, so every bad cell of a row is
    // refused in the same pass.
    const std::optional<double> station = StationCell(
        CellAt(row, places.at[kStation]), kTable, row.line, TableColumn::PviStation, read.problems);
    const std::optional<double> elevation =
        ElevationCell(CellAt(row, places.at[kElevation]), kTable, row.line,
                      TableColumn::PviElevation, read.problems);
    bool curve_ok = true;
    std::string_view cell;
    // At most one curve column may be filled on a row; each further filled cell adds a
    // TwoVerticalRadii refusal, and the row's curve is not read.
    for (const int place : curve_places) {
      const std::string_view filled = TrimBlanks(CellAt(row, place));
      if (filled.empty()) {
        continue;
      }
      if (!cell.empty()) {
        read.problems.push_back(
            TableRefusal(RouteFault::TwoVerticalRadii, kTable, row.line, curve_name));
        curve_ok = false;
      }
      cell = filled;
    }
    if (curve_ok) {
      if (!cell.empty()) {
        const Converted<double> value = ConvertDouble(cell);
        // The negated comparisons also refuse NaN; the value must lie above 0 and at most
        // kMaxStationMetres.
        if (!value.ok() || !(value.value > 0) || !(value.value <= kMaxStationMetres)) {
          read.problems.push_back(
              TableRefusal(RouteFault::BadVerticalCurve, kTable, row.line, curve_name));
          curve_ok = false;
        } else if (curve_column == kRadius && value.value < kMinVerticalRadiusMetres) {
          ProfileProblem problem =
              TableRefusal(RouteFault::VerticalRadiusTooSmall, kTable, row.line, curve_name);
          problem.text = std::string(cell);
          read.problems.push_back(std::move(problem));
          curve_ok = false;
        } else {
          pvi.curve = {value.value, curve_column, std::string(cell)};
        }
      }
    }
    if (places.at[kGrade] >= 0) {
      // SlopeText's empty result means no grade was written; a bad grade clears curve_ok, which
      // drops the whole row below.
      const std::string grade = SlopeText(CellAt(row, places.at[kGrade]));
      if (!grade.empty()) {
        const Converted<double> value = ConvertDouble(grade);
        if (!value.ok() || !SlopeWithinLimit(value.value)) {
          read.problems.push_back(
              TableRefusal(RouteFault::BadGrade, kTable, row.line, TableColumn::Grade));
          curve_ok = false;
        } else {
          pvi.grade = value.value;
        }
      }
    }
    // A row with any refused cell is not placed, so after still holds the last accepted row.
    if (!station || !elevation || !curve_ok) {
      continue;
    }
    const std::optional<double> distance =
        Placed(route, *station, after, after_text, kTable, row.line, TableColumn::PviStation,
               read.problems, read.notes);
    if (!distance) {
      continue;
    }
    // Two PVIs closer than kMinIntervalMetres, less the meeting tolerance, are refused; the
    // tolerance lets a gap of exactly that interval pass despite rounding.
    if (after && *distance - *after < kMinIntervalMetres - kMeetMetres) {
      ProfileProblem problem =
          TableRefusal(RouteFault::PviAtSameStation, kTable, row.line, TableColumn::PviStation);
      problem.text = after_text;
      read.problems.push_back(std::move(problem));
      continue;
    }
    after = *distance;
    after_text = StationText(*station);
    pvi.station = *station;
    pvi.elevation = *elevation;
    rows.push_back(pvi);
    // The radius is left empty here and set only for a PVI that gets a curve.
    points.push_back({*station, *distance, *elevation, std::nullopt, row.line});
  }
  if (!read.ok()) {
    return read;
  }
  // A grade needs two points; with one or none the table is refused as a whole.
  if (points.size() < 2) {
    read.problems.push_back(TableRefusal(RouteFault::TooFewPoints, kTable, 0, TableColumn::None));
    return read;
  }
  Profile profile;
  // Grade i is the rise over the distance from point i to point i+1, as a fraction. Example:
  // elevations 100 and 103 over 300 m give 0.01; a grade beyond the limit is refused at the upper
  // row's line, reported in percent.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    profile.grades.push_back((points[i + 1].elevation - points[i].elevation) /
                             (points[i + 1].distance - points[i].distance));
    if (!GradeWithinLimit(profile.grades.back())) {
      ProfileProblem problem = TableRefusal(RouteFault::GradeBeyondLimit, kTable, rows[i + 1].line,
                                            TableColumn::PviElevation);
      problem.value = 100 * profile.grades.back();
      read.problems.push_back(std::move(problem));
    }
  }
  if (!read.ok()) {
    return read;
  }
  // Both the first and the last PVI are checked; with two points these are the only ones, and a
  // curve on either is refused.
  for (const std::size_t end : {std::size_t{0}, points.size() - 1}) {
    if (rows[end].curve.value) {
      read.problems.push_back(
          TableRefusal(RouteFault::CurveAtEnd, kTable, rows[end].line, curve_name));
    }
  }
  // Only interior PVIs have a grade on each side, which a curve needs.
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const CurveCell& cell = rows[i].curve;
    if (!cell.value) {
      continue;
    }
    // The change of grade: negative turns downward, so the curve is a crest.
    const double omega = profile.grades[i] - profile.grades[i - 1];
    // With no change a T or L gives no radius and is refused; a written radius is only noted, and
    // no curve is made either way.
    if (omega == 0) {
      if (cell.column != kRadius) {
        read.problems.push_back(
            TableRefusal(RouteFault::CurveOnEqualGrades, kTable, rows[i].line, curve_name));
      } else {
        read.notes.push_back(NoteAt(NoteKind::EqualGrades, rows[i].line, curve_name));
      }
      continue;
    }
    VerticalCurve curve;
    curve.point = i;
    const double magnitude = std::fabs(omega);
    // R comes from T as 2T/|ω| and from L as L/|ω|; T is L/2 or R|ω|/2. Example: grades 0.02 then
    // -0.01 give ω = -0.03; T = 60 gives R = 4000, L = 120 gives R = 4000 and T = 60, a crest.
    curve.radius = cell.column == kRadius    ? *cell.value
                   : cell.column == kTangent ? 2 * *cell.value / magnitude
                                             : *cell.value / magnitude;
    curve.tangent = cell.column == kTangent  ? *cell.value
                    : cell.column == kLength ? *cell.value / 2
                                             : curve.radius * magnitude / 2;
    // Checks derived radii too; the negated comparison also refuses a NaN radius.
    if (!(curve.radius >= kMinVerticalRadiusMetres)) {
      ProfileProblem problem =
          TableRefusal(RouteFault::VerticalRadiusTooSmall, kTable, rows[i].line, curve_name);
      problem.text = cell.text;
      read.problems.push_back(std::move(problem));
      continue;
    }
    // The curve reaches a tangent length to either side of the PVI's distance.
    curve.start = points[i].distance - curve.tangent;
    curve.end = points[i].distance + curve.tangent;
    curve.crest = omega < 0;
    points[i].radius = curve.radius;
    // Built with no fault and the tangent length; each check below sets its own fault before it is
    // pushed.
    ProfileProblem past = TableRefusal(RouteFault::None, kTable, rows[i].line, curve_name);
    past.length = curve.tangent;
    // A tangent longer than the leg back to the previous PVI, beyond the tolerance, is refused
    // with that leg's length and the previous station.
    if (curve.tangent > points[i].distance - points[i - 1].distance + kMeetMetres) {
      past.fault = RouteFault::TangentPastPrevious;
      past.station = points[i - 1].station;
      past.distance = points[i].distance - points[i - 1].distance;
      read.problems.push_back(std::move(past));
      continue;
    }
    // The same for the leg ahead to the next PVI.
    if (curve.tangent > points[i + 1].distance - points[i].distance + kMeetMetres) {
      past.fault = RouteFault::TangentPastNext;
      past.station = points[i + 1].station;
      past.distance = points[i + 1].distance - points[i].distance;
      read.problems.push_back(std::move(past));
      continue;
    }
    // Only the curve at the PVI just before can overlap: by the check on the leg ahead, a curve
    // two PVIs back ends no later than point i-1, and by the check on the leg back this one starts
    // no earlier, both within the tolerance.
    if (!profile.curves.empty()) {
      const VerticalCurve& above = profile.curves.back();
      if (above.point == i - 1 && curve.start < above.end - kMeetMetres) {
        past.fault = RouteFault::VerticalCurvesOverlap;
        past.other_line = rows[i - 1].line;
        past.distance = above.end - curve.start;
        read.problems.push_back(std::move(past));
        continue;
      }
    }
    // Curves that meet tangent to tangent within the tolerance share their place exactly.
    if (!profile.curves.empty() && profile.curves.back().point == i - 1 &&
        curve.start < profile.curves.back().end) {
      // Overlap smaller than the tolerance got past the check above; the start is moved to the
      // previous end so the two curves meet exactly.
      curve.start = profile.curves.back().end;
    }
    profile.curves.push_back(curve);
  }
  // The 坡度 column: leaving each row, or arriving where only the last row's cell is filled.
  if (places.at[kGrade] >= 0) {
    // Grades are read as arriving at each row when the first row's cell is empty and the last
    // row's filled, otherwise as leaving it; the cell that has no grade on that side, the first or
    // the last, is skipped. Example: three rows arriving compare row 1 with grades[0] and row 2
    // with grades[1].
    const bool arriving = !rows.front().grade && rows.back().grade;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (!rows[i].grade || (arriving ? i == 0 : i + 1 == rows.size())) {
        continue;
      }
      const double computed = 100 * profile.grades[arriving ? i - 1 : i];
      const double difference = *rows[i].grade - computed;
      // The added 1e-9 keeps a difference of exactly the tolerance, after rounding, from being
      // noted.
      if (std::fabs(difference) > kGradeNoteTolerance + 1e-9) {
        RouteNote note = NoteAt(NoteKind::GradeUnlikeComputed, rows[i].line, TableColumn::Grade);
        note.value = *rows[i].grade;
        note.other = computed;
        read.notes.push_back(std::move(note));
      }
    }
  }
  if (!read.ok()) {
    // Notes are dropped once anything is refused: they only accompany a profile that is returned.
    read.notes.clear();
    return read;
  }
  // The header's notes come first, then those of reading the rows, in row order.
  std::vector<RouteNote> notes = header.notes;
  notes.insert(notes.end(), read.notes.begin(), read.notes.end());
  read.notes = std::move(notes);
  profile.points = std::move(points);
  read.profile = std::move(profile);
  return read;
}

// Same stages as ReadProfile without curves or grades; one point is enough, and rows need only be
// placed in order, with no minimum interval between them.
GroundRead ReadGround(std::string_view bytes, const Route& route) {
  GroundRead read;
  const DelimitedCells cells = RowsOfTableBytes(bytes);
  if (!cells.problem.ok()) {
    read.problems.push_back(RefusedText(cells.problem, TableKind::Ground, read.unreadable));
    return read;
  }
  const FoundHeader header = FindGroundHeader(cells.rows);
  const Places places = PlacesOf(header.cells, kGroundColumns, GroundColumnOf);
  constexpr TableKind kTable = TableKind::Ground;
  RefuseMissing(places,
                {{kGroundStation, TableColumn::GroundStation},
                 {kGroundElevation, TableColumn::GroundElevation}},
                kTable, read.problems);
  if (!read.ok()) {
    return read;
  }
  GroundLine ground;
  std::optional<double> after;
  std::string after_text;
  for (std::size_t i = header.body; i < cells.rows.size(); ++i) {
    const TableRow& row = cells.rows[i];
    const std::optional<double> station =
        StationCell(CellAt(row, places.at[kGroundStation]), kTable, row.line,
                    TableColumn::GroundStation, read.problems);
    const std::optional<double> elevation =
        ElevationCell(CellAt(row, places.at[kGroundElevation]), kTable, row.line,
                      TableColumn::GroundElevation, read.problems);
    if (!station || !elevation) {
      continue;
    }
    // The ahead station of a 断链 listed right after its back station is not placed again: the
    // RepeatedStation note placing may have made for the row above is removed, and the two
    // elevations must be exactly equal.
    if (!ground.points.empty() && AheadOfRowAbove(route, ground.points.back(), *station)) {
      // The row above is the back station of the 断链, not a station its long chain repeats.
      const int above = ground.points.back().line;
      std::erase_if(read.notes, [above](const RouteNote& note) {
        return note.kind == NoteKind::RepeatedStation && note.line == above;
      });
      if (*elevation != ground.points.back().elevation) {
        ProfileProblem problem = TableRefusal(RouteFault::GroundUnlikeAtEquation, kTable, row.line,
                                              TableColumn::GroundElevation);
        problem.other_line = above;
        read.problems.push_back(std::move(problem));
      }
      continue;
    }
    const std::optional<double> distance =
        Placed(route, *station, after, after_text, kTable, row.line, TableColumn::GroundStation,
               read.problems, read.notes);
    if (!distance) {
      continue;
    }
    after = *distance;
    after_text = StationText(*station);
    ground.points.push_back({*station, *distance, *elevation, row.line});
  }
  // NoGround is added only when nothing else is refused, so a table whose rows were all refused
  // reports those refusals alone.
  if (read.ok() && ground.points.empty()) {
    read.problems.push_back(TableRefusal(RouteFault::NoGround, kTable, 0, TableColumn::None));
  }
  if (!read.ok()) {
    read.notes.clear();
    return read;
  }
  std::vector<RouteNote> notes = header.notes;
  notes.insert(notes.end(), read.notes.begin(), read.notes.end());
  read.notes = std::move(notes);
  read.ground = std::move(ground);
  return read;
}

std::optional<double> GroundElevation(const GroundLine& ground, double distance) {
  const std::vector<GroundPoint>& points = ground.points;
  // Outside the first and last distances, or for NaN, there is no elevation; the negated
  // comparisons catch NaN. lower_bound relies on the points ascending by distance.
  if (points.empty() || !(distance >= points.front().distance) ||
      !(distance <= points.back().distance)) {
    return std::nullopt;
  }
  const auto after = std::lower_bound(
      points.begin(), points.end(), distance,
      [](const GroundPoint& point, double place) { return point.distance < place; });
  // An exact hit returns its elevation; otherwise after lies past the first point, so after - 1 is
  // valid, and the elevation is interpolated linearly. Example: points at 0 m (100) and 20 m (104)
  // give 101 at 5 m.
  if (after->distance == distance) {
    return after->elevation;
  }
  const GroundPoint& b = *after;
  const GroundPoint& a = *(after - 1);
  return a.elevation +
         (b.elevation - a.elevation) * (distance - a.distance) / (b.distance - a.distance);
}
