// The curve table's header, its curve lines, and the checks a route must pass.
#include "route/route_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "calc/single_precision.h"
#include "entry/number_conversion.h"
#include "route/delimited_text.h"
#include "route/route_columns.h"
#include "route/text_decoding.h"

namespace {

// Where each known column stands in the header, -1 where it is absent; the first column of a
// kind counts.
using ColumnPlaces = std::array<int, kRouteColumnCount>;

struct TransitionEnd {
  RouteColumn own;   // K1 .. K4
  RouteColumn main;  // the main point that stands for it: ZH, HY, YH, HZ
};
constexpr std::array<TransitionEnd, 4> kTransitionEnds = {{
    {RouteColumn::K1, RouteColumn::ZH},
    {RouteColumn::K2, RouteColumn::HY},
    {RouteColumn::K3, RouteColumn::YH},
    {RouteColumn::K4, RouteColumn::HZ},
}};

constexpr std::array<RouteColumn, 11> kListedStations = {
    RouteColumn::K1, RouteColumn::K2, RouteColumn::K3, RouteColumn::K4,
    RouteColumn::ZH, RouteColumn::HY, RouteColumn::QZ, RouteColumn::YH,
    RouteColumn::HZ, RouteColumn::ZY, RouteColumn::YZ};

int Place(const ColumnPlaces& places, RouteColumn column) {
  return places[static_cast<std::size_t>(column)];
}

ColumnPlaces PlacesOf(const TableRow& row) {
  ColumnPlaces places;
  places.fill(-1);
  for (std::size_t i = 0; i < row.cells.size(); ++i) {
    if (const std::optional<RouteColumn> column = ColumnOfHeader(row.cells[i])) {
      int& place = places[static_cast<std::size_t>(*column)];
      if (place < 0) {
        place = static_cast<int>(i);
      }
    }
  }
  return places;
}

RouteColumn ColumnNamed(std::string_view name) {
  for (const RouteColumn column : kListedStations) {
    if (name == StationColumnName(column)) {
      return column;
    }
  }
  return RouteColumn::ZH;
}

bool NamesTransitions(const ColumnPlaces& places) {
  return std::all_of(kTransitionEnds.begin(), kTransitionEnds.end(), [&](TransitionEnd end) {
    return Place(places, end.own) >= 0 || Place(places, end.main) >= 0;
  });
}

// Reads the lines below the header, one curve at a time, remembering the first problem.
class CurveLines {
 public:
  CurveLines(const TableRow& header, const ColumnPlaces& places)
      : header_(header), places_(places) {}

  // Adds the row's curve, if it is one, to the route; false on a problem.
  bool Read(const TableRow& row, Route& route);

  const RouteProblem& problem() const { return problem_; }
  // The smallest and the largest station read so far.
  std::optional<double> first() const { return first_; }
  std::optional<double> last() const { return last_; }

 private:
  std::string_view Cell(RouteColumn column) const {
    const int place = Place(places_, column);
    if (place < 0 || static_cast<std::size_t>(place) >= row_->cells.size()) {
      return {};
    }
    return row_->cells[static_cast<std::size_t>(place)];
  }
  std::string Header(RouteColumn column) const {
    const int place = Place(places_, column);
    return place < 0 ? std::string(StationColumnName(column))
                     : header_.cells[static_cast<std::size_t>(place)];
  }
  bool Fail(RouteFault fault, RouteColumn column) {
    problem_.fault = fault;
    problem_.line = row_->line;
    problem_.curve = std::string(Cell(RouteColumn::Name));
    problem_.column = Header(column);
    problem_.cell = std::string(Cell(column));
    return false;
  }
  bool Refuse(RouteColumn column, Refusal why, const EntryPrompts& kind) {
    problem_.refusal = why;
    problem_.kind = &kind;
    return Fail(RouteFault::BadCell, column);
  }
  std::optional<double> Station(RouteColumn column) {
    const Converted<double> read = ConvertStation(Cell(column));
    if (!read.ok()) {
      Refuse(column,
             read.outcome == NumberOutcome::OutOfRange ? Refusal::OutOfRange : Refusal::NotANumber,
             prompt::kStartStation);
      return std::nullopt;
    }
    Widen(read.value);
    return read.value;
  }
  void Widen(double station) {
    first_ = std::min(first_.value_or(station), station);
    last_ = std::max(last_.value_or(station), station);
  }
  bool ReadTurn(RouteCurve& curve);
  bool ReadFullSlope(RouteCurve& curve);
  bool CheckTransition(double from, double to, RouteColumn end_column);
  // The curve's named stations, in station order.
  bool ReadPoints(RouteCurve& curve);
  // A curve without transition stations: one that keeps the normal slope, listed by its points.
  bool ReadPlainCurve(RouteCurve& curve, Route& route);
  // The curve added after the one above it, which it must not overlap.
  bool Add(RouteCurve curve, RouteColumn start_column, Route& route);

  const TableRow& header_;
  const ColumnPlaces& places_;
  const TableRow* row_ = nullptr;
  RouteProblem problem_;
  std::optional<double> first_;
  std::optional<double> last_;
};

bool CurveLines::ReadTurn(RouteCurve& curve) {
  const std::string turn = NormalizeWidth(Cell(RouteColumn::Turn));
  if (!turn.empty()) {
    if (turn.starts_with("左")) {
      curve.turn_direction = -1;
      return true;
    }
    if (turn.starts_with("右")) {
      curve.turn_direction = 1;
      return true;
    }
    const Converted<float> number = ConvertSingle(turn);
    if (number.ok() && number.value != 0) {
      curve.turn_direction = number.value > 0 ? 1.0f : -1.0f;
      return true;
    }
    return Fail(RouteFault::BadTurn, RouteColumn::Turn);
  }
  const bool left = !Cell(RouteColumn::LeftTurn).empty();
  const bool right = !Cell(RouteColumn::RightTurn).empty();
  if (left == right) {
    const RouteColumn column = Place(places_, RouteColumn::Turn) >= 0 ? RouteColumn::Turn
                               : left                                 ? RouteColumn::LeftTurn
                                                                      : RouteColumn::RightTurn;
    return Fail(RouteFault::BadTurn, column);
  }
  curve.turn_direction = left ? -1.0f : 1.0f;
  return true;
}

bool CurveLines::ReadFullSlope(RouteCurve& curve) {
  std::string slope = NormalizeWidth(Cell(RouteColumn::FullSlope));
  if (slope.empty() || slope == "无" || slope == "不设" || slope == "不设超高" || slope == "-" ||
      slope == "—") {
    curve.superelevated = false;
    return true;
  }
  // Sheets often write the unit into the cell: "6%".
  if (slope.ends_with('%')) {
    slope.pop_back();
  }
  const Converted<float> read = ConvertSingle(slope);
  if (!read.ok()) {
    return Refuse(
        RouteColumn::FullSlope,
        read.outcome == NumberOutcome::OutOfRange ? Refusal::OutOfRange : Refusal::NotANumber,
        prompt::kFullSlope);
  }
  curve.full_slope = read.value;
  return true;
}

// A transition runs forward and has a length that single precision can hold and divide by.
bool CurveLines::CheckTransition(double from, double to, RouteColumn end_column) {
  if (to < from) {
    return Fail(RouteFault::StationsOutOfOrder, end_column);
  }
  const double length = to - from;
  if (!FitsSingle(length)) {
    return Refuse(end_column, Refusal::OutOfRange, prompt::kEndStation);
  }
  if (static_cast<float>(length) == 0) {
    return Refuse(end_column, Refusal::ZeroLength, prompt::kEndStation);
  }
  return true;
}

bool CurveLines::Read(const TableRow& row, Route& route) {
  row_ = &row;
  if (!Cell(RouteColumn::JdStation).empty() && !Station(RouteColumn::JdStation)) {
    return false;
  }
  std::array<RouteColumn, 4> sources{};
  int given = 0;
  for (std::size_t i = 0; i < kTransitionEnds.size(); ++i) {
    const TransitionEnd end = kTransitionEnds[i];
    sources[i] = !Cell(end.own).empty() ? end.own : end.main;
    given += Cell(sources[i]).empty() ? 0 : 1;
  }
  RouteCurve curve;
  curve.name = std::string(Cell(RouteColumn::Name));
  curve.line = row.line;
  if (given == 0) {
    return ReadPlainCurve(curve, route);
  }
  std::array<double, 4> ends{};
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (Cell(sources[i]).empty()) {
      const RouteColumn missing =
          Place(places_, kTransitionEnds[i].own) >= 0 ? kTransitionEnds[i].own : sources[i];
      return Fail(RouteFault::MissingStation, missing);
    }
    const std::optional<double> station = Station(sources[i]);
    if (!station) {
      return false;
    }
    ends[i] = *station;
  }
  if (!ReadPoints(curve) || !ReadTurn(curve) || !ReadFullSlope(curve)) {
    return false;
  }
  curve.k1 = ends[0];
  curve.k2 = ends[1];
  curve.k3 = ends[2];
  curve.k4 = ends[3];
  if (!CheckTransition(curve.k1, curve.k2, sources[1]) ||
      !CheckTransition(curve.k3, curve.k4, sources[3])) {
    return false;
  }
  if (curve.k3 < curve.k2) {
    return Fail(RouteFault::StationsOutOfOrder, sources[2]);
  }
  return Add(std::move(curve), sources[0], route);
}

bool CurveLines::ReadPoints(RouteCurve& curve) {
  for (const RouteColumn column : kListedStations) {
    if (Cell(column).empty()) {
      continue;
    }
    const std::optional<double> station = Station(column);
    if (!station) {
      return false;
    }
    curve.points.push_back({*station, StationColumnName(column)});
  }
  std::stable_sort(
      curve.points.begin(), curve.points.end(),
      [](const NamedStation& a, const NamedStation& b) { return a.station < b.station; });
  return true;
}

bool CurveLines::ReadPlainCurve(RouteCurve& curve, Route& route) {
  if (!ReadPoints(curve)) {
    return false;
  }
  if (curve.points.empty()) {
    // Not a curve: a start or end line keeps its station, a note line is passed over.
    if (!Cell(RouteColumn::JdStation).empty()) {
      route.marks.push_back({*Station(RouteColumn::JdStation), curve.name});
    }
    return true;
  }
  if (!ReadFullSlope(curve)) {
    return false;
  }
  if (curve.superelevated) {
    const RouteColumn k1 = Place(places_, RouteColumn::K1) >= 0 ? RouteColumn::K1 : RouteColumn::ZH;
    return Fail(RouteFault::MissingStation, k1);
  }
  curve.k1 = curve.k2 = curve.points.front().station;
  curve.k3 = curve.k4 = curve.points.back().station;
  const std::string first_name = curve.points.front().name;
  return Add(std::move(curve), ColumnNamed(first_name), route);
}

bool CurveLines::Add(RouteCurve curve, RouteColumn start_column, Route& route) {
  if (!route.curves.empty() && curve.k1 < route.curves.back().k4) {
    Fail(RouteFault::CurvesOverlap, start_column);
    problem_.earlier_curve = route.curves.back().name;
    problem_.earlier_line = route.curves.back().line;
    return false;
  }
  route.curves.push_back(std::move(curve));
  return true;
}

}  // namespace

RouteRead ReadRoute(std::string_view bytes) {
  RouteRead read;
  if (static_cast<long long>(bytes.size()) > kMaxTableBytes) {
    read.problem.fault = RouteFault::TooLarge;
    read.problem.limit = kMaxTableBytes;
    return read;
  }
  const std::optional<std::string> text = DecodeTableText(bytes);
  if (!text) {
    read.problem.fault = RouteFault::UnknownEncoding;
    return read;
  }
  DelimitedCells cells = SplitDelimited(*text);
  if (!cells.problem.ok()) {
    read.problem = cells.problem;
    return read;
  }
  std::size_t header_index = 0;
  ColumnPlaces places{};
  for (; header_index < cells.rows.size(); ++header_index) {
    if (cells.rows[header_index].line > kHeaderSearchLines) {
      header_index = cells.rows.size();
      break;
    }
    places = PlacesOf(cells.rows[header_index]);
    if (NamesTransitions(places)) {
      break;
    }
  }
  if (header_index == cells.rows.size()) {
    read.problem.fault = RouteFault::NoHeader;
    read.problem.limit = kHeaderSearchLines;
    return read;
  }
  const TableRow& header = cells.rows[header_index];
  if (Place(places, RouteColumn::Turn) < 0 && Place(places, RouteColumn::LeftTurn) < 0 &&
      Place(places, RouteColumn::RightTurn) < 0) {
    read.problem.fault = RouteFault::MissingTurnColumn;
    read.problem.line = header.line;
    return read;
  }
  if (Place(places, RouteColumn::FullSlope) < 0) {
    read.problem.fault = RouteFault::MissingSlopeColumn;
    read.problem.line = header.line;
    return read;
  }
  CurveLines lines(header, places);
  for (std::size_t i = header_index + 1; i < cells.rows.size(); ++i) {
    if (!lines.Read(cells.rows[i], read.route)) {
      read.problem = lines.problem();
      return read;
    }
  }
  if (read.route.curves.empty()) {
    read.problem.fault = RouteFault::NoCurves;
    read.problem.line = header.line;
    return read;
  }
  read.route.first = lines.first().value_or(0);
  read.route.last = lines.last().value_or(0);
  return read;
}
