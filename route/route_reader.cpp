// The curve table's header, its curve lines, and the checks a route must pass.
#include "route/route_reader.h"

#include <array>
#include <optional>
#include <string>
#include <tuple>

#include "notation/number_conversion.h"
#include "route/delimited_text.h"
#include "route/route_columns.h"
#include "route/text_decoding.h"

namespace {

// Where each column stands in the header, -1 where it is absent; the first of a kind counts.
using ColumnPlaces = std::array<int, kRouteColumnCount>;

ColumnPlaces PlacesOf(const TableRow& header) {
  ColumnPlaces places;
  places.fill(-1);
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    if (const std::optional<RouteColumn> column = ColumnOfHeader(header.cells[i])) {
      int& place = places[static_cast<std::size_t>(*column)];
      if (place < 0) {
        place = static_cast<int>(i);
      }
    }
  }
  return places;
}

RouteProblem Problem(RouteFault fault, int line, RouteColumn column) {
  RouteProblem problem;
  problem.fault = fault;
  problem.line = line;
  problem.column = ColumnName(column);
  return problem;
}

Refusal RefusalOf(NumberFailure outcome) {
  return outcome == NumberFailure::OutOfRange ? Refusal::OutOfRange : Refusal::NotANumber;
}

// Reads one curve line, noting every cell that does not read.
class CurveLine {
 public:
  CurveLine(const TableRow& row, const ColumnPlaces& places, std::vector<RouteProblem>& problems)
      : row_(row), places_(places), problems_(problems) {}

  // The curve, or nothing when a cell of it was refused.
  std::optional<RouteCurve> Read() {
    RouteCurve curve;
    curve.name = std::string(Cell(RouteColumn::Name));
    curve.line = row_.line;
    const std::optional<float> turn = Turn();
    const std::optional<double> k1 = Station(RouteColumn::K1, prompt::kStartStation);
    const std::optional<double> k2 = Station(RouteColumn::K2, prompt::kEndStation);
    const std::optional<double> k3 = Station(RouteColumn::K3, prompt::kStartStation);
    const std::optional<double> k4 = Station(RouteColumn::K4, prompt::kEndStation);
    const std::optional<float> i1 = Slope(RouteColumn::I1, prompt::kStartSlope);
    const std::optional<float> i2 = Slope(RouteColumn::I2, prompt::kFullSlope);
    const bool width = Width(curve.width);
    if (!turn || !k1 || !k2 || !k3 || !k4 || !i1 || !i2 || !width) {
      return std::nullopt;
    }
    curve.turn_direction = *turn;
    curve.k1 = *k1;
    curve.k2 = *k2;
    curve.k3 = *k3;
    curve.k4 = *k4;
    curve.i1 = *i1;
    curve.i2 = *i2;
    return curve;
  }

 private:
  std::string_view Cell(RouteColumn column) const {
    const int place = places_[static_cast<std::size_t>(column)];
    if (place < 0 || static_cast<std::size_t>(place) >= row_.cells.size()) {
      return {};
    }
    return row_.cells[static_cast<std::size_t>(place)];
  }

  void Refuse(RouteColumn column, Refusal why, const EntryPrompts& kind) {
    RouteProblem problem = Problem(RouteFault::BadCell, row_.line, column);
    problem.refusal = why;
    problem.kind = &kind;
    problems_.push_back(std::move(problem));
  }

  std::optional<float> Turn() {
    const std::string turn = NormalizeWidth(Cell(RouteColumn::Turn));
    if (turn == "右" || turn == "右偏" || turn == "R" || turn == "r") {
      return 1.0f;
    }
    if (turn == "左" || turn == "左偏" || turn == "L" || turn == "l") {
      return -1.0f;
    }
    const Converted<float> read = ConvertSingle(turn);
    if (!read.ok() || read.value == 0) {
      Refuse(RouteColumn::Turn, read.ok() ? Refusal::ZeroTurnDirection : RefusalOf(read.failure),
             prompt::kTurnDirection);
      return std::nullopt;
    }
    return read.value;
  }

  std::optional<double> Station(RouteColumn column, const EntryPrompts& kind) {
    const Converted<double> read = ConvertStation(Cell(column));
    if (!read.ok()) {
      Refuse(column, RefusalOf(read.failure), kind);
      return std::nullopt;
    }
    return read.value;
  }

  std::optional<float> Slope(RouteColumn column, const EntryPrompts& kind) {
    std::string slope = NormalizeWidth(Cell(column));
    // Sheets often write the unit into the cell: "6%".
    if (slope.ends_with('%')) {
      slope.pop_back();
    }
    const Converted<float> read = ConvertSingle(slope);
    if (!read.ok()) {
      Refuse(column, RefusalOf(read.failure), kind);
      return std::nullopt;
    }
    return read.value;
  }

  // A blank cell leaves the width to the route; anything else must be a length above 0.
  bool Width(std::optional<double>& width) {
    std::string text = NormalizeWidth(Cell(RouteColumn::Width));
    if (text.find_first_not_of(' ') == std::string::npos) {
      return true;
    }
    const Converted<double> read = ConvertDouble(text);
    if (!read.ok() || !(read.value > 0)) {
      problems_.push_back(Problem(RouteFault::BadWidth, row_.line, RouteColumn::Width));
      return false;
    }
    width = read.value;
    return true;
  }

  const TableRow& row_;
  const ColumnPlaces& places_;
  std::vector<RouteProblem>& problems_;
};

// A transition that single precision holds with a length of 0 cannot be divided by.
bool ZeroLength(double start, double end) {
  return static_cast<float>(end - start) == 0;
}

// The order of one curve's stations and its place after the curve above, every fault noted.
void CheckCurve(const RouteCurve& curve, const RouteCurve* above,
                std::vector<RouteProblem>& problems) {
  if (!(curve.k1 < curve.k2 && curve.k2 <= curve.k3 && curve.k3 < curve.k4)) {
    problems.push_back(Problem(RouteFault::StationsOutOfOrder, curve.line, RouteColumn::K1));
    return;
  }
  for (const auto& [start, end, column] : {std::tuple{curve.k1, curve.k2, RouteColumn::K2},
                                           std::tuple{curve.k3, curve.k4, RouteColumn::K4}}) {
    if (ZeroLength(start, end)) {
      RouteProblem problem = Problem(RouteFault::BadCell, curve.line, column);
      problem.refusal = Refusal::ZeroLength;
      problem.kind = &prompt::kEndStation;
      problems.push_back(std::move(problem));
    }
  }
  if (above != nullptr && curve.k1 < above->k4) {
    RouteProblem problem = Problem(RouteFault::CurvesOverlap, curve.line, RouteColumn::K1);
    problem.station = above->k4;
    problems.push_back(std::move(problem));
  }
}

RouteRead Unreadable(RouteProblem problem) {
  RouteRead read;
  read.problems.push_back(std::move(problem));
  return read;
}

}  // namespace

RouteRead ReadRoute(std::string_view bytes) {
  if (static_cast<long long>(bytes.size()) > kMaxTableBytes) {
    RouteProblem problem;
    problem.fault = RouteFault::TooLarge;
    problem.limit = kMaxTableBytes;
    return Unreadable(problem);
  }
  const std::optional<std::string> text = DecodeTableText(bytes);
  if (!text) {
    RouteProblem problem;
    problem.fault = RouteFault::UnknownEncoding;
    return Unreadable(problem);
  }
  const DelimitedCells cells = SplitDelimited(*text);
  if (!cells.problem.ok()) {
    return Unreadable(cells.problem);
  }
  if (cells.rows.empty()) {
    RouteProblem problem;
    problem.fault = RouteFault::NoHeader;
    return Unreadable(problem);
  }
  RouteRead read;
  const ColumnPlaces places = PlacesOf(cells.rows.front());
  for (int c = 0; c < kRouteColumnCount; ++c) {
    const auto column = static_cast<RouteColumn>(c);
    if (!IsOptionalColumn(column) && places[static_cast<std::size_t>(c)] < 0) {
      read.problems.push_back(Problem(RouteFault::MissingColumn, 0, column));
    }
  }
  if (!read.ok()) {
    return read;
  }
  Route route;
  for (std::size_t i = 1; i < cells.rows.size(); ++i) {
    std::optional<RouteCurve> curve = CurveLine(cells.rows[i], places, read.problems).Read();
    if (!curve) {
      continue;
    }
    // The curve above is the last one whose cells all read.
    CheckCurve(*curve, route.curves.empty() ? nullptr : &route.curves.back(), read.problems);
    route.curves.push_back(std::move(*curve));
  }
  if (read.ok() && route.curves.empty()) {
    read.problems.push_back(Problem(RouteFault::NoCurves, 0, RouteColumn::Name));
  }
  if (read.ok()) {
    read.route = std::move(route);
  }
  return read;
}
