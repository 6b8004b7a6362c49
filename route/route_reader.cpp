// The curve table's header, its curve lines, and the checks a route must pass.
#include "route/route_reader.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>

#include "notation/number_conversion.h"
#include "output/text_table.h"
#include "route/delimited_text.h"
#include "route/route_columns.h"
#include "route/text_decoding.h"

namespace {

// The column is stored by its header name, so the message shows the column as the user knows it.
RouteProblem Problem(RouteFault fault, int line, RouteColumn column) {
  RouteProblem problem;
  problem.fault = fault;
  problem.line = line;
  problem.column = ColumnName(column);
  return problem;
}

bool StationWithinLimit(double station) {
  // The station's absolute value must be within kMaxStationMetres. A NaN fails the comparison and
  // is refused too.
  return std::fabs(station) <= static_cast<double>(kMaxStationMetres);
}

// One curve's cells in the order of RouteColumn, and its line.
struct LineCells {
  int line = 0;
  // Cells that the table lacks stay empty views. Each view points into text owned by the caller,
  // which must outlive the LineCells.
  std::array<std::string_view, kRouteColumnCount> cells;
};

// Reads one curve line, noting every cell that does not read.
class CurveLine {
 public:
  // Holds references to the row and the problem list. It is meant to live only for one Read() on a
  // row that outlives it.
  CurveLine(const LineCells& row, std::vector<RouteProblem>& problems)
      : row_(row), problems_(problems) {}

  // The curve, or nothing when a cell of it was refused.
  std::optional<RouteCurve> Read() {
    RouteCurve curve;
    // A name this program wrote as text (CurveCellsFile) comes back as it was typed.
    curve.name = std::string(UnguardedText(Cell(RouteColumn::Name)));
    curve.line = row_.line;
    // Every cell is read before any result is tested, so each bad cell in the line is reported,
    // not only the first.
    const std::optional<float> turn = Turn();
    const std::optional<double> k1 = Station(RouteColumn::K1, prompt::kStartStation);
    const std::optional<double> k2 = Station(RouteColumn::K2, prompt::kEndStation);
    const std::optional<double> k3 = Station(RouteColumn::K3, prompt::kStartStation);
    const std::optional<double> k4 = Station(RouteColumn::K4, prompt::kEndStation);
    const std::optional<float> i1 = Slope(RouteColumn::I1, prompt::kStartSlope);
    const std::optional<float> i2 = Slope(RouteColumn::I2, prompt::kFullSlope);
    // If any one cell was refused, the whole curve is dropped. Its problems are already in
    // `problems_`.
    if (!turn || !k1 || !k2 || !k3 || !k4 || !i1 || !i2) {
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
    return row_.cells[static_cast<std::size_t>(column)];
  }

  void Refuse(RouteColumn column, Refusal why, const EntryPrompts& kind) {
    RouteProblem problem = Problem(RouteFault::BadCell, row_.line, column);
    problem.refusal = why;
    problem.kind = &kind;
    problems_.push_back(std::move(problem));
  }

  void Beyond(RouteColumn column, RouteFault fault) {
    RouteProblem problem = Problem(fault, row_.line, column);
    problem.text = std::string(Cell(column));
    problems_.push_back(std::move(problem));
  }

  std::optional<float> Turn() {
    // Full-width letters are normalised first, so "Ｒ" matches like "R". The words give ±1, and
    // otherwise a signed number is taken with its sign as the direction, such as −23.5 for a left
    // turn.
    const std::string turn = NormalizeWidth(Cell(RouteColumn::Turn));
    if (turn == "右" || turn == "右偏" || turn == "R" || turn == "r") {
      return 1.0f;
    }
    if (turn == "左" || turn == "左偏" || turn == "L" || turn == "l") {
      return -1.0f;
    }
    const Converted<float> read = ConvertSingle(turn);
    // A number that reads as 0 has no direction. It is refused with its own reason, not as a bad
    // number.
    if (!read.ok() || read.value == 0) {
      Refuse(RouteColumn::Turn,
             read.ok() ? Refusal::ZeroTurnDirection : RefusalOfNumber(read.failure),
             prompt::kTurnDirection);
      return std::nullopt;
    }
    return read.value;
  }

  std::optional<double> Station(RouteColumn column, const EntryPrompts& kind) {
    const Converted<double> read = ConvertStation(Cell(column));
    if (!read.ok()) {
      Refuse(column, RefusalOfNumber(read.failure), kind);
      return std::nullopt;
    }
    if (!StationWithinLimit(read.value)) {
      Beyond(column, RouteFault::StationBeyondLimit);
      return std::nullopt;
    }
    return read.value;
  }

  std::optional<float> Slope(RouteColumn column, const EntryPrompts& kind) {
    std::string slope = NormalizeWidth(Cell(column));
    // Sheets often write the unit into the cell: "6%".
    if (slope.ends_with('%')) {
      // Only one trailing percent sign is removed, so "6%" reads as 6 while "6%%" still fails as a
      // number.
      slope.pop_back();
    }
    const Converted<float> read = ConvertSingle(slope);
    if (!read.ok()) {
      Refuse(column, RefusalOfNumber(read.failure), kind);
      return std::nullopt;
    }
    // The negated test also refuses a NaN, which would pass a plain "> limit" check.
    if (!(std::fabs(read.value) <= static_cast<float>(kMaxSlopePercent))) {
      Beyond(column, RouteFault::SlopeBeyondLimit);
      return std::nullopt;
    }
    return read.value;
  }

  const LineCells& row_;
  std::vector<RouteProblem>& problems_;
};

// A transition that single precision holds with a length of 0 cannot be divided by.
bool ZeroLength(double start, double end) {
  // The difference is taken in double and counts as zero only if it rounds to 0 as a float. The
  // later single precision division would then have nothing to divide by.
  return static_cast<float>(end - start) == 0;
}

// The order of one curve's stations and its place after the curve above, every fault noted.
void CheckCurve(const RouteCurve& curve, const RouteCurve* above,
                std::vector<RouteProblem>& problems) {
  // K2 may equal K3, which is a curve without full superelevation between its transitions. The
  // transitions themselves must be strictly positive. After a disorder the curve returns at once,
  // so no length or overlap faults are reported on stations that are out of order.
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
  // A curve may begin exactly where the one above ends. Only a K1 strictly before the earlier K4
  // counts as an overlap.
  if (above != nullptr && curve.k1 < above->k4) {
    RouteProblem problem = Problem(RouteFault::CurvesOverlap, curve.line, RouteColumn::K1);
    problem.station = above->k4;
    problems.push_back(std::move(problem));
  }
}

// Reads every line that `next` gives until it gives nothing, checking each curve against the last
// curve above whose cells all read.
template <class NextLine>
RouteRead ReadCurves(NextLine next) {
  RouteRead read;
  Route route;
  while (const std::optional<LineCells> line = next()) {
    // A curve whose cells were refused is skipped, so the next curve is checked against the last
    // curve that read. A curve that fails CheckCurve is still kept, so later curves are checked
    // against it.
    std::optional<RouteCurve> curve = CurveLine(*line, read.problems).Read();
    if (!curve) {
      continue;
    }
    CheckCurve(*curve, route.curves.empty() ? nullptr : &route.curves.back(), read.problems);
    route.curves.push_back(std::move(*curve));
  }
  // NoCurves is reported only when nothing else went wrong, so a table whose every line was
  // refused shows those refusals instead.
  if (read.ok() && route.curves.empty()) {
    read.problems.push_back(Problem(RouteFault::NoCurves, 0, RouteColumn::Name));
  }
  // The route is handed back only when there are no problems at all. Otherwise `read.route` stays
  // empty.
  if (read.ok()) {
    read.route = std::move(route);
  }
  return read;
}

TableCells UnreadableTable(RouteProblem problem) {
  TableCells table;
  // Every column place is −1, so no column maps to a cell of an unreadable table.
  table.places.fill(-1);
  table.problems.push_back(std::move(problem));
  return table;
}

}  // namespace

TableCells ReadTableCells(std::string_view bytes) {
  // The size is checked before any decoding, so an oversized file is never decoded.
  if (static_cast<long long>(bytes.size()) > kMaxTableBytes) {
    RouteProblem problem;
    problem.fault = RouteFault::TooLarge;
    problem.limit = kMaxTableBytes;
    return UnreadableTable(problem);
  }
  const std::optional<std::string> text = DecodeTableText(bytes);
  if (!text) {
    RouteProblem problem;
    problem.fault = RouteFault::UnknownEncoding;
    const TextPlace place = UndecodablePlace(bytes);
    problem.line = place.line;
    problem.byte = place.byte;
    return UnreadableTable(problem);
  }
  DelimitedCells cells = SplitDelimited(*text);
  if (!cells.problem.ok()) {
    return UnreadableTable(cells.problem);
  }
  // Text with no rows at all has no first row to take as a header.
  if (cells.rows.empty()) {
    RouteProblem problem;
    problem.fault = RouteFault::NoHeader;
    return UnreadableTable(problem);
  }
  TableCells table;
  // The first row is taken as the header. The name column is optional, while every other column
  // must be placed.
  table.places = PlacesOfHeader(cells.rows.front().cells);
  for (int c = 0; c < kRouteColumnCount; ++c) {
    const auto column = static_cast<RouteColumn>(c);
    if (column != RouteColumn::Name && table.places[static_cast<std::size_t>(c)] < 0) {
      table.problems.push_back(Problem(RouteFault::MissingColumn, 0, column));
    }
  }
  table.rows = std::move(cells.rows);
  return table;
}

RouteRead ReadRoute(std::string_view bytes) {
  const TableCells table = ReadTableCells(bytes);
  // The table's problems are returned as they are, with no curve reading.
  if (!table.ok()) {
    RouteRead refused;
    refused.problems = table.problems;
    return refused;
  }
  // Row 0 is the header, so the curve lines start at index 1. `table` outlives ReadCurves, which
  // keeps the cell views valid.
  std::size_t next = 1;
  return ReadCurves([&]() -> std::optional<LineCells> {
    if (next >= table.rows.size()) {
      return std::nullopt;
    }
    const TableRow& row = table.rows[next++];
    LineCells line;
    line.line = row.line;
    for (std::size_t c = 0; c < line.cells.size(); ++c) {
      const int place = table.places[c];
      // A column missing from the header, or a row shorter than its place, leaves that cell as an
      // empty view.
      if (place >= 0 && static_cast<std::size_t>(place) < row.cells.size()) {
        line.cells[c] = row.cells[static_cast<std::size_t>(place)];
      }
    }
    return line;
  });
}

RouteRead ReadCurveCells(const CurveCells& cells) {
  std::size_t next = 0;
  return ReadCurves([&]() -> std::optional<LineCells> {
    while (next < cells.size()) {
      const CurveRow& row = cells[next++];
      LineCells line;
      // The line number is the row's position from 1 (`next` is already advanced). Blank rows are
      // skipped but still counted, so numbers match the rows the user sees.
      line.line = static_cast<int>(next);
      bool blank = true;
      for (std::size_t c = 0; c < line.cells.size(); ++c) {
        // As a file's cells are split: without the blanks around them.
        line.cells[c] = TrimBlanks(row[c]);
        blank = blank && line.cells[c].empty();
      }
      // A row counts as blank only if all its cells are empty after trimming. Such a row gives no
      // curve and no problem.
      if (!blank) {
        return line;
      }
    }
    return std::nullopt;
  });
}
