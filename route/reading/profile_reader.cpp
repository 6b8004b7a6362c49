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
#include "route/reading/route_messages.h"

namespace {

constexpr const char* kStationColumn = "变坡点桩号";
constexpr const char* kElevationColumn = "高程";
constexpr const char* kRadiusColumn = "竖曲线半径";
constexpr const char* kTangentColumn = "切线长";
constexpr const char* kLengthColumn = "曲线长";
constexpr const char* kGradeColumn = "坡度";
constexpr const char* kGroundStationColumn = "桩号";
constexpr const char* kGroundColumn = "地面高程";

// Tolerance of places that meet: a curve's end at the next one's start, a tangent at its PVI.
constexpr double kMeetMetres = 1e-6;

bool Named(const std::string& normal, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(),
                     [&normal](const char* name) { return normal == name; });
}

// Each column's place in a header, -1 where it is absent; the first of a kind counts.
struct Places {
  std::vector<int> at;
  explicit Places(std::size_t columns) : at(columns, -1) {}
};

using ColumnOf = std::function<int(const std::string& normal)>;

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

enum ProfileColumn { kStation, kElevation, kRadius, kTangent, kLength, kGrade, kProfileColumns };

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

enum GroundColumn { kGroundStation, kGroundElevation, kGroundColumns };

int GroundColumnOf(const std::string& normal) {
  if (Named(normal, {"桩号", "地面线桩号", "里程"})) {
    return kGroundStation;
  }
  if (Named(normal, {"地面高程", "地面线高程", "地面标高", "地面高", "地面线标高"})) {
    return kGroundElevation;
  }
  return -1;
}

// A station cell as the station prompts take it, within the limit.
std::optional<double> StationCell(std::string_view cell, int line, const char* column,
                                  std::vector<ProfileProblem>& problems) {
  const Converted<double> read = ConvertStation(cell);
  if (!read.ok()) {
    problems.push_back({line, column,
                        TrimBlanks(cell).empty()
                            ? "缺少桩号：应写成以米计的数或 K12+345.678。"
                            : "“" + std::string(TrimBlanks(cell)) +
                                  "”不是桩号：应写成以米计的数或 K12+345.678。"});
    return std::nullopt;
  }
  if (!StationWithinLimit(read.value)) {
    problems.push_back({line, column, StationBeyondLimitText(std::string(TrimBlanks(cell)))});
    return std::nullopt;
  }
  return read.value;
}

std::optional<double> ElevationCell(std::string_view cell, int line, const char* column,
                                    std::vector<ProfileProblem>& problems) {
  const Converted<double> read = ConvertDouble(cell);
  if (!read.ok() || !(std::fabs(read.value) <= kMaxElevationMetres)) {
    problems.push_back({line, column,
                        "须为以米计的高程，在 ±" + WholeNumberText(kMaxElevationMetres) +
                            " m 之内，例如 427.68。"});
    return std::nullopt;
  }
  return read.value;
}

// Places a row's station after the one above (strictly), along the route's equations.
std::optional<double> Placed(const Route& route, double number, std::optional<double> after,
                             const std::string& after_text, int line, const char* column,
                             std::vector<ProfileProblem>& problems, std::vector<RouteNote>& notes) {
  const std::optional<PlacedStation> placed =
      PlaceStation(route.equations, route.origins, number, after, true);
  if (!placed) {
    problems.push_back({line, column,
                        after_text.empty() ? "没有一段桩号含有此桩号：它落在短链缺少的桩号之中。"
                                           : "须在上一行的桩号（" + after_text +
                                                 "）之后：各行按路线次序排列，桩号不重复；有断链时"
                                                 "，也可能落在短链缺少的桩号之中。"});
    return std::nullopt;
  }
  if (placed->repeated) {
    notes.push_back({line, column,
                     "桩号在长链重复的一段之中，取其第一次出现处（累距 " +
                         FormatFixed(placed->distance, 3) + " m），请核对"});
  }
  return placed->distance;
}

std::string StationText(double number) {
  return FormatStation(number, "K");
}

// What a curve cell of a PVI row gives.
struct CurveCell {
  std::optional<double> value;  // a length above 0; none: empty
  int column = kRadius;
};

struct PviRow {
  double station = 0;
  double elevation = 0;
  CurveCell curve;
  std::optional<double> grade;  // percent, as written
  int line = 0;
};

// A table whose bytes do not read as a table, refused as a whole: its message names the line
// where there is one; `unreadable` whether the fault is the file's rather than the table's.
ProfileProblem RefusedText(RouteProblem problem, TableKind table, bool& unreadable) {
  problem.table = table;
  unreadable = IsFileFault(problem.fault);
  return {0, "", RouteProblemMessage(problem)};
}

// The columns a table cannot be read without that its header lacks, each refused by name.
void RefuseMissing(const Places& places, std::initializer_list<std::pair<int, const char*>> needed,
                   const char* table, std::vector<ProfileProblem>& problems) {
  for (const auto& [column, name] : needed) {
    if (places.at[static_cast<std::size_t>(column)] < 0) {
      problems.push_back({0, "", std::string(table) + "缺少列 " + name});
    }
  }
}

}  // namespace

bool ProfileHeadingNames(const std::string& heading, const std::string& column) {
  static const char* const kNames[] = {kStationColumn, kElevationColumn, kRadiusColumn,
                                       kTangentColumn, kLengthColumn,    kGradeColumn};
  const int kind = ProfileColumnOf(NormalizedHeader(heading));
  return kind >= 0 && column == kNames[kind];
}

bool GroundHeadingNames(const std::string& heading, const std::string& column) {
  static const char* const kNames[] = {kGroundStationColumn, kGroundColumn};
  const int kind = GroundColumnOf(NormalizedHeader(heading));
  return kind >= 0 && column == kNames[kind];
}

FoundHeader FindProfileHeader(const std::vector<TableRow>& rows) {
  return FindHeader(rows, [](const std::vector<std::string>& row) {
    const Places places = PlacesOf(row, kProfileColumns, ProfileColumnOf);
    return static_cast<std::size_t>(places.at[kStation] < 0) +
           static_cast<std::size_t>(places.at[kElevation] < 0);
  });
}

FoundHeader FindGroundHeader(const std::vector<TableRow>& rows) {
  return FindHeader(rows, [](const std::vector<std::string>& row) {
    const Places places = PlacesOf(row, kGroundColumns, GroundColumnOf);
    return static_cast<std::size_t>(places.at[kGroundStation] < 0) +
           static_cast<std::size_t>(places.at[kGroundElevation] < 0);
  });
}

ProfileRead ReadProfile(std::string_view bytes, const Route& route) {
  ProfileRead read;
  const DelimitedCells cells = RowsOfTableBytes(bytes);
  if (!cells.problem.ok()) {
    read.problems.push_back(RefusedText(cells.problem, TableKind::Profile, read.unreadable));
    return read;
  }
  const FoundHeader header = FindProfileHeader(cells.rows);
  const Places places = PlacesOf(header.cells, kProfileColumns, ProfileColumnOf);
  RefuseMissing(places, {{kStation, kStationColumn}, {kElevation, kElevationColumn}}, "变坡点表",
                read.problems);
  if (!read.ok()) {
    return read;
  }
  // The curve's column: R, else T, else L.
  int curve_column = -1;
  for (const int column : {kRadius, kTangent, kLength}) {
    if (places.at[static_cast<std::size_t>(column)] >= 0) {
      curve_column = column;
      break;
    }
  }
  const char* curve_name = curve_column == kTangent  ? kTangentColumn
                           : curve_column == kLength ? kLengthColumn
                                                     : kRadiusColumn;
  std::vector<PviRow> rows;
  std::vector<ProfilePoint> points;
  std::optional<double> after;
  std::string after_text;
  for (std::size_t i = header.body; i < cells.rows.size(); ++i) {
    const TableRow& row = cells.rows[i];
    PviRow pvi;
    pvi.line = row.line;
    const std::optional<double> station =
        StationCell(CellAt(row, places.at[kStation]), row.line, kStationColumn, read.problems);
    const std::optional<double> elevation = ElevationCell(
        CellAt(row, places.at[kElevation]), row.line, kElevationColumn, read.problems);
    bool curve_ok = true;
    if (curve_column >= 0) {
      const std::string_view cell =
          TrimBlanks(CellAt(row, places.at[static_cast<std::size_t>(curve_column)]));
      if (!cell.empty()) {
        const Converted<double> value = ConvertDouble(cell);
        if (!value.ok() || !(value.value > 0) || !(value.value <= kMaxStationMetres)) {
          read.problems.push_back(
              {row.line, curve_name,
               "须为大于零的长度，以米计，例如 2000；不设竖曲线的变坡点留空。"});
          curve_ok = false;
        } else {
          pvi.curve = {value.value, curve_column};
        }
      }
    }
    if (places.at[kGrade] >= 0) {
      const std::string grade = SlopeText(CellAt(row, places.at[kGrade]));
      if (!grade.empty()) {
        const Converted<double> value = ConvertDouble(grade);
        if (!value.ok() || !SlopeWithinLimit(value.value)) {
          read.problems.push_back(
              {row.line, kGradeColumn, "须为以百分数计的坡度，上坡为正，下坡为负，例如 -2.5。"});
          curve_ok = false;
        } else {
          pvi.grade = value.value;
        }
      }
    }
    if (!station || !elevation || !curve_ok) {
      continue;
    }
    const std::optional<double> distance = Placed(route, *station, after, after_text, row.line,
                                                  kStationColumn, read.problems, read.notes);
    if (!distance) {
      continue;
    }
    after = *distance;
    after_text = StationText(*station);
    pvi.station = *station;
    pvi.elevation = *elevation;
    rows.push_back(pvi);
    points.push_back({*station, *distance, *elevation, std::nullopt, row.line});
  }
  if (!read.ok()) {
    return read;
  }
  if (points.size() < 2) {
    read.problems.push_back({0, "", "变坡点表至少须有起点和终点两个变坡点。"});
    return read;
  }
  Profile profile;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    profile.grades.push_back((points[i + 1].elevation - points[i].elevation) /
                             (points[i + 1].distance - points[i].distance));
  }
  for (const std::size_t end : {std::size_t{0}, points.size() - 1}) {
    if (rows[end].curve.value) {
      read.problems.push_back(
          {rows[end].line, curve_name, "起点和终点的变坡点不设竖曲线，应留空。"});
    }
  }
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const CurveCell& cell = rows[i].curve;
    if (!cell.value) {
      continue;
    }
    const double omega = profile.grades[i] - profile.grades[i - 1];
    if (omega == 0) {
      if (cell.column != kRadius) {
        read.problems.push_back(
            {rows[i].line, curve_name, "两侧坡度相同，不成竖曲线：此变坡点的竖曲线应留空。"});
      } else {
        read.notes.push_back({rows[i].line, curve_name, "两侧坡度相同，不设竖曲线"});
      }
      continue;
    }
    VerticalCurve curve;
    curve.point = i;
    const double magnitude = std::fabs(omega);
    curve.radius = cell.column == kRadius    ? *cell.value
                   : cell.column == kTangent ? 2 * *cell.value / magnitude
                                             : *cell.value / magnitude;
    curve.tangent = cell.column == kTangent  ? *cell.value
                    : cell.column == kLength ? *cell.value / 2
                                             : curve.radius * magnitude / 2;
    curve.start = points[i].distance - curve.tangent;
    curve.end = points[i].distance + curve.tangent;
    curve.crest = omega < 0;
    points[i].radius = curve.radius;
    const std::string tangent_text = "竖曲线切线长 T = " + FormatFixed(curve.tangent, 3) + " m";
    if (curve.tangent > points[i].distance - points[i - 1].distance + kMeetMetres) {
      read.problems.push_back({rows[i].line, curve_name,
                               tangent_text + "，超过至上一变坡点（" +
                                   StationText(points[i - 1].station) + "）的距离 " +
                                   FormatFixed(points[i].distance - points[i - 1].distance, 3) +
                                   " m：竖曲线伸过了相邻的变坡点。"});
      continue;
    }
    if (curve.tangent > points[i + 1].distance - points[i].distance + kMeetMetres) {
      read.problems.push_back({rows[i].line, curve_name,
                               tangent_text + "，超过至下一变坡点（" +
                                   StationText(points[i + 1].station) + "）的距离 " +
                                   FormatFixed(points[i + 1].distance - points[i].distance, 3) +
                                   " m：竖曲线伸过了相邻的变坡点。"});
      continue;
    }
    if (!profile.curves.empty()) {
      const VerticalCurve& above = profile.curves.back();
      if (above.point == i - 1 && curve.start < above.end - kMeetMetres) {
        read.problems.push_back({rows[i].line, curve_name,
                                 tangent_text + "，竖曲线起点在上一竖曲线（第 " +
                                     WholeNumberText(rows[i - 1].line) + " 行）的终点之前 " +
                                     FormatFixed(above.end - curve.start, 3) +
                                     " m：两条竖曲线重叠。"});
        continue;
      }
    }
    // Curves that meet tangent to tangent within the tolerance share their place exactly.
    if (!profile.curves.empty() && profile.curves.back().point == i - 1 &&
        curve.start < profile.curves.back().end) {
      curve.start = profile.curves.back().end;
    }
    profile.curves.push_back(curve);
  }
  // The 坡度 column: leaving each row, or arriving where only the last row's cell is filled.
  if (places.at[kGrade] >= 0) {
    const bool arriving = !rows.front().grade && rows.back().grade;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (!rows[i].grade || (arriving ? i == 0 : i + 1 == rows.size())) {
        continue;
      }
      const double computed = 100 * profile.grades[arriving ? i - 1 : i];
      const double difference = *rows[i].grade - computed;
      if (std::fabs(difference) > kGradeNoteTolerance + 1e-9) {
        read.notes.push_back({rows[i].line, kGradeColumn,
                              "表中坡度 " + FormatFixed(*rows[i].grade, 4) +
                                  " %，由桩号和高程算得 " + FormatFixed(computed, 4) + " %，相差 " +
                                  FormatFixed(difference, 4) + " %；按算得的坡度计算"});
      }
    }
  }
  if (!read.ok()) {
    read.notes.clear();
    return read;
  }
  std::vector<RouteNote> notes = header.notes;
  notes.insert(notes.end(), read.notes.begin(), read.notes.end());
  read.notes = std::move(notes);
  profile.points = std::move(points);
  read.profile = std::move(profile);
  return read;
}

GroundRead ReadGround(std::string_view bytes, const Route& route) {
  GroundRead read;
  const DelimitedCells cells = RowsOfTableBytes(bytes);
  if (!cells.problem.ok()) {
    read.problems.push_back(RefusedText(cells.problem, TableKind::Ground, read.unreadable));
    return read;
  }
  const FoundHeader header = FindGroundHeader(cells.rows);
  const Places places = PlacesOf(header.cells, kGroundColumns, GroundColumnOf);
  RefuseMissing(places, {{kGroundStation, kGroundStationColumn}, {kGroundElevation, kGroundColumn}},
                "地面线表", read.problems);
  if (!read.ok()) {
    return read;
  }
  GroundLine ground;
  std::optional<double> after;
  std::string after_text;
  for (std::size_t i = header.body; i < cells.rows.size(); ++i) {
    const TableRow& row = cells.rows[i];
    const std::optional<double> station = StationCell(
        CellAt(row, places.at[kGroundStation]), row.line, kGroundStationColumn, read.problems);
    const std::optional<double> elevation = ElevationCell(CellAt(row, places.at[kGroundElevation]),
                                                          row.line, kGroundColumn, read.problems);
    if (!station || !elevation) {
      continue;
    }
    const std::optional<double> distance = Placed(route, *station, after, after_text, row.line,
                                                  kGroundStationColumn, read.problems, read.notes);
    if (!distance) {
      continue;
    }
    after = *distance;
    after_text = StationText(*station);
    ground.points.push_back({*station, *distance, *elevation, row.line});
  }
  if (read.ok() && ground.points.empty()) {
    read.problems.push_back({0, "", "地面线表只有表头，没有地面高程。"});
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
  if (points.empty() || !(distance >= points.front().distance) ||
      !(distance <= points.back().distance)) {
    return std::nullopt;
  }
  const auto after = std::lower_bound(
      points.begin(), points.end(), distance,
      [](const GroundPoint& point, double place) { return point.distance < place; });
  if (after->distance == distance) {
    return after->elevation;
  }
  const GroundPoint& b = *after;
  const GroundPoint& a = *(after - 1);
  return a.elevation +
         (b.elevation - a.elevation) * (distance - a.distance) / (b.distance - a.distance);
}
