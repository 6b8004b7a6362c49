// The curve table's header, its curve lines, and the checks a route must pass.
#include "route/reading/route_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>

#include "notation/number_conversion.h"
#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "output/text_table.h"
#include "route/model/route_columns.h"
#include "route/reading/curve_headers.h"
#include "route/reading/delimited_text.h"
#include "route/reading/equations_table.h"
#include "route/reading/header_search.h"
#include "route/reading/section_settings.h"
#include "route/reading/text_decoding.h"
#include "route/reading/value_texts.h"

namespace {

bool Has(const ColumnPlaces& places, RouteColumn column) {
  return places[static_cast<std::size_t>(column)] >= 0;
}

bool HasDirection(const ColumnPlaces& places) {
  return Has(places, RouteColumn::Turn) || Has(places, RouteColumn::Angle) ||
         (Has(places, RouteColumn::LeftAngle) && Has(places, RouteColumn::RightAngle));
}

// ZH..HZ; or HY, YH and Lc; or a circular curve's ZY and YZ.
bool HasStations(const ColumnPlaces& places) {
  const bool spirals = Has(places, RouteColumn::K1) && Has(places, RouteColumn::K2) &&
                       Has(places, RouteColumn::K3) && Has(places, RouteColumn::K4);
  const bool inner =
      Has(places, RouteColumn::K2) && Has(places, RouteColumn::K3) && Has(places, RouteColumn::Lc);
  const bool circular = Has(places, RouteColumn::ZY) && Has(places, RouteColumn::YZ);
  return spirals || inner || circular;
}

// The columns a header lacks, in the order messages name them; none for a complete header.
std::vector<RouteColumn> MissingColumns(const ColumnPlaces& places, const RouteDefaults& defaults) {
  std::vector<RouteColumn> missing;
  if (!HasDirection(places)) {
    missing.push_back(RouteColumn::Turn);
  }
  if (!HasStations(places)) {
    for (const RouteColumn column :
         {RouteColumn::K1, RouteColumn::K2, RouteColumn::K3, RouteColumn::K4}) {
      if (!Has(places, column)) {
        missing.push_back(column);
      }
    }
  }
  if (!Has(places, RouteColumn::I1) && !defaults.i1) {
    missing.push_back(RouteColumn::I1);
  }
  if (!Has(places, RouteColumn::I2)) {
    if (!defaults.criteria) {
      missing.push_back(RouteColumn::I2);
    } else if (!Has(places, RouteColumn::Radius)) {
      missing.push_back(RouteColumn::Radius);
    }
  }
  return missing;
}

RouteProblem Problem(RouteFault fault, int line, RouteColumn column) {
  return ProblemAt(fault, line, ColumnOf(column));
}

// One curve's cells in the order of RouteColumn, and its line.
struct LineCells {
  int line = 0;
  std::array<std::string_view, kRouteColumnCount> cells;
  // The 断链 the row holds, as a row of its own or beside a curve.
  RowEquation equation;
};

// What the lines of a table have in common for their reading.
struct TableTraits {
  bool signed_angles = false;  // one of the 转角 cells is negative: the sign gives the turn
};

bool IsBlank(std::string_view cell) {
  return cell.find_first_not_of(" \t") == std::string_view::npos;
}

// A name as every output may write it: a line break (Alt+Enter in a sheet's cell), a tab or any
// other control character (ESC, BEL; U+0080..U+009F too) becomes a blank, so that no terminal,
// drawing or table takes it for a command or a new line.
std::string PrintableName(std::string_view cell) {
  std::string name;
  name.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cell[i]);
    const bool c1 = byte == 0xC2 && i + 1 < cell.size() &&
                    static_cast<unsigned char>(cell[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(cell[i + 1]) <= 0x9F;
    if (byte < 0x20 || byte == 0x7F || c1) {
      name += ' ';
      i += c1 ? 1 : 0;
    } else {
      name += cell[i];
    }
  }
  return std::string(TrimBlanks(name));
}

}  // namespace

// 右23°45′12″, 23°45′12″ Z, r 12.5, -12.5 (left), +12.5 and, signed, 12.5 (right).
std::optional<float> DirectionOfAngle(std::string_view cell, bool signed_angles) {
  std::string text = NormalizeWidth(cell);
  // "8°20′00″(L)": the brackets around a direction say nothing.
  std::erase_if(text, [](char c) { return c == '(' || c == ')'; });
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  if (text.empty()) {
    return std::nullopt;
  }
  for (const auto& [word, direction] : {std::pair{"右", 1.0f}, std::pair{"左", -1.0f}}) {
    if (text.starts_with(word) || text.ends_with(word)) {
      return direction;
    }
  }
  for (const char end : {text.front(), text.back()}) {
    switch (end) {
      case 'Y':
      case 'y':
      case 'R':
      case 'r':
        return 1.0f;
      case 'Z':
      case 'z':
      case 'L':
      case 'l':
        return -1.0f;
      default:
        break;
    }
  }
  if (text.front() == '-') {
    return -1.0f;
  }
  if (text.front() == '+') {
    return 1.0f;
  }
  // A signed angle's positive values are often written without their sign: right, where the
  // table's negative angles show that it writes the turn by the sign.
  if (signed_angles && text.front() >= '0' && text.front() <= '9') {
    return 1.0f;
  }
  return std::nullopt;
}

bool HasNegativeAngle(const std::vector<std::string_view>& cells) {
  for (const std::string_view cell : cells) {
    const std::string text = NormalizeWidth(cell);
    const std::size_t first = text.find_first_not_of(" (");
    if (first != std::string::npos && text[first] == '-' && first + 1 < text.size() &&
        text[first + 1] >= '0' && text[first + 1] <= '9') {
      return true;
    }
  }
  return false;
}

namespace {

// The cells that make a row a curve: its turn, its stations and its superelevation.
constexpr std::array kCurveCells = {
    RouteColumn::Turn, RouteColumn::Angle, RouteColumn::LeftAngle, RouteColumn::RightAngle,
    RouteColumn::K1,   RouteColumn::K2,    RouteColumn::K3,        RouteColumn::K4,
    RouteColumn::ZY,   RouteColumn::YZ,    RouteColumn::I2};

bool IsCurvePlace(const ColumnPlaces& places, int place) {
  return std::any_of(kCurveCells.begin(), kCurveCells.end(), [&](RouteColumn column) {
    return places[static_cast<std::size_t>(column)] == place;
  });
}

// Whether a cell of the curve's own, other than the one at `besides`, is filled.
bool HoldsCurveCells(const TableRow& row, const ColumnPlaces& places, int besides) {
  return std::any_of(kCurveCells.begin(), kCurveCells.end(), [&](RouteColumn column) {
    const int place = places[static_cast<std::size_t>(column)];
    return place >= 0 && place != besides &&
           CellAt(row, place).find_first_not_of(" \t") != std::string_view::npos;
  });
}

// The problem of a 断链 cell that reads as one but cannot be taken: a station beyond the road's
// limits, or a word or length unlike its stations.
RouteProblem EquationCellProblem(const EquationRead& read, std::string_view cell, int line) {
  RouteProblem problem;
  if (read.back.fault == ValueFault::BeyondLimit || read.ahead.fault == ValueFault::BeyondLimit) {
    problem = ProblemAt(RouteFault::StationBeyondLimit, line, TableColumn::Equation);
    problem.text = read.back.ok() ? read.parts.ahead : read.parts.back;
  } else if (read.unlike) {
    problem = EquationUnlikeProblem(cell, read, line);
  }
  return problem;
}

}  // namespace

RowEquation EquationOfRow(const TableRow& row, const ColumnPlaces& places) {
  const std::string name =
      NormalizedHeader(CellAt(row, places[static_cast<std::size_t>(RouteColumn::Name)]));
  RowEquation found;
  found.row = name == "断链" || name == "DL";
  for (std::size_t c = 0; c < row.cells.size(); ++c) {
    const std::string& cell = row.cells[c];
    // Most cells hold no equals sign: they are passed over without being read.
    if (!HasEqualsSign(cell)) {
      continue;
    }
    const int place = static_cast<int>(c);
    const EquationRead read = ReadEquationText(cell);
    const bool stations = read.parts.equals && read.back.fault != ValueFault::NotRead &&
                          read.ahead.fault != ValueFault::NotRead;
    if (!stations) {
      continue;
    }
    if (!found.row) {
      // A curve's row keeps its own cells; its 断链 stands beside them.
      const bool curve = HoldsCurveCells(row, places, place);
      if (curve && IsCurvePlace(places, place)) {
        continue;
      }
      found.row = !curve;
    }
    found.place = place;
    if (read.ok()) {
      found.equation = read.equation(row.line);
    } else {
      found.problem = EquationCellProblem(read, cell, row.line);
    }
    return found;
  }
  return found;
}

namespace {

bool IsEndPoint(std::string_view name) {
  std::string text = NormalizeWidth(name);
  for (char& c : text) {
    c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return text == "起点" || text == "QD" || text == "终点" || text == "ZD";
}

bool SaysNoSuperelevation(std::string_view cell) {
  const std::string text = NormalizeWidth(cell);
  return text == "不设" || text == "无" || text == "不设超高";
}

// Reads one curve line, noting every cell that does not read and every value it decided.
class CurveLine {
 public:
  CurveLine(const LineCells& row, const ColumnPlaces& places, const RouteDefaults& defaults,
            const TableTraits& traits, RouteRead& read)
      : row_(row), places_(places), defaults_(defaults), traits_(traits), read_(read) {}

  // The I1 cell as written and read, when the curve's I1 came from its cell.
  const std::optional<std::pair<std::string, float>>& WrittenI1() const { return written_i1_; }

  // Whether the line is a curve at all: start and end rows and rows without a curve's cells are
  // noted and passed over.
  bool IsCurve() {
    const std::string_view name = Cell(RouteColumn::Name);
    const RowEquation& equation = row_.equation;
    if (!equation.problem.ok()) {
      read_.problems.push_back(equation.problem);
    }
    if (equation.row) {
      if (!equation.equation && equation.problem.ok()) {
        read_.problems.push_back(
            Problem(RouteFault::EquationRowUnread, row_.line, RouteColumn::Name));
      } else if (equation.equation) {
        RouteNote note = NoteAt(NoteKind::EquationRow, row_.line);
        note.value = equation.equation->back;
        note.other = equation.equation->ahead;
        read_.notes.push_back(std::move(note));
      }
      return false;
    }
    if (equation.equation) {
      RouteNote note = NoteAt(NoteKind::EquationBesideCurve, row_.line);
      note.value = equation.equation->back;
      note.other = equation.equation->ahead;
      read_.notes.push_back(std::move(note));
    }
    if (IsEndPoint(name)) {
      RouteNote note = NoteAt(NoteKind::EndPointRow, row_.line);
      note.text = std::string(name);
      read_.notes.push_back(std::move(note));
      return false;
    }
    for (const RouteColumn column : kCurveCells) {
      if (!IsBlank(Cell(column))) {
        return true;
      }
    }
    read_.notes.push_back(NoteAt(NoteKind::NoCurveCells, row_.line));
    return false;
  }

  // The curve, or nothing when a cell of it was refused or it has no stations to carry. The
  // line's problems are given in the order of the columns.
  std::optional<RouteCurve> Read() {
    const std::size_t problems = read_.problems.size();
    std::optional<RouteCurve> curve = ReadCells(problems);
    std::stable_sort(read_.problems.begin() + static_cast<std::ptrdiff_t>(problems),
                     read_.problems.end(), [](const RouteProblem& a, const RouteProblem& b) {
                       return ColumnRank(a.column) < ColumnRank(b.column);
                     });
    return curve;
  }

 private:
  static int ColumnRank(TableColumn column) {
    const std::optional<RouteColumn> curve = CurveColumnOf(column);
    return curve ? static_cast<int>(*curve) : -1;
  }

  std::optional<RouteCurve> ReadCells(std::size_t problems) {
    RouteCurve curve;
    // A name this program wrote as text (CurveCellsFile) comes back as it was typed.
    curve.name = PrintableName(UnguardedText(Cell(RouteColumn::Name)));
    curve.line = row_.line;
    const std::optional<float> i2 = FullSuperelevation();
    curve.radius = GivenRadius();
    Width(curve.width);
    Widening(curve.widening);
    // A refused I2 is read as a curve with superelevation, so that every other cell is checked.
    curve.superelevated = !i2.has_value() || *i2 != 0;
    if (curve.superelevated) {
      const std::optional<float> turn = Direction();
      const bool stations = TransitionStations(curve);
      const std::optional<float> i1 = NormalCrown();
      if (!i2 || !turn || !stations || !i1 || read_.problems.size() != problems) {
        return std::nullopt;
      }
      curve.turn_direction = *turn;
      curve.i1 = *i1;
      curve.i2 = *i2;
      return curve;
    }
    // The direction means nothing on the normal crown; it is read where given.
    const bool any_direction =
        !IsBlank(Cell(RouteColumn::Turn)) || !IsBlank(Cell(RouteColumn::Angle)) ||
        !IsBlank(Cell(RouteColumn::LeftAngle)) || !IsBlank(Cell(RouteColumn::RightAngle));
    const std::optional<float> turn = any_direction ? Direction() : 0.0f;
    const bool span = Span(curve);
    const std::optional<float> i1 = NormalCrown();
    if (!turn || !i1 || read_.problems.size() != problems) {
      return std::nullopt;
    }
    if (!span) {
      Note(NoteKind::NoSuperelevationSpan, RouteColumn::I2);
      return std::nullopt;
    }
    if (!by_criteria_) {
      Note(NoteKind::NoSuperelevation, RouteColumn::I2);
    }
    curve.turn_direction = *turn;
    curve.i1 = *i1;
    return curve;
  }

  std::string_view Cell(RouteColumn column) const {
    return row_.cells[static_cast<std::size_t>(column)];
  }

  RouteNote& Note(NoteKind kind, RouteColumn column) {
    read_.notes.push_back(NoteAt(kind, row_.line, ColumnOf(column)));
    return read_.notes.back();
  }

  void Refuse(RouteColumn column, Refusal why, const EntryPrompts& kind) {
    RouteProblem problem = Problem(RouteFault::BadCell, row_.line, column);
    problem.refusal = why;
    problem.kind = &kind;
    read_.problems.push_back(std::move(problem));
  }

  void Refuse(RouteFault fault, RouteColumn column) {
    read_.problems.push_back(Problem(fault, row_.line, column));
  }

  void Beyond(RouteColumn column, RouteFault fault) {
    RouteProblem problem = Problem(fault, row_.line, column);
    problem.text = std::string(Cell(column));
    read_.problems.push_back(std::move(problem));
  }

  std::optional<float> Direction() {
    if (Has(places_, RouteColumn::Turn)) {
      return Turn();
    }
    if (Has(places_, RouteColumn::Angle)) {
      const std::optional<float> direction =
          DirectionOfAngle(Cell(RouteColumn::Angle), traits_.signed_angles);
      if (!direction) {
        Refuse(RouteFault::NoDirection, RouteColumn::Angle);
      }
      return direction;
    }
    const bool left = !IsBlank(Cell(RouteColumn::LeftAngle));
    const bool right = !IsBlank(Cell(RouteColumn::RightAngle));
    if (left == right) {
      Refuse(RouteFault::TwoAngles, RouteColumn::LeftAngle);
      return std::nullopt;
    }
    return left ? -1.0f : 1.0f;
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
      Refuse(RouteColumn::Turn,
             read.ok() ? Refusal::ZeroTurnDirection : RefusalOfNumber(read.failure),
             prompt::kTurnDirection);
      return std::nullopt;
    }
    return read.value;
  }

  std::optional<double> Station(RouteColumn column, const EntryPrompts& kind) {
    return Judged(ReadStationText(Cell(column)), column, kind, RouteFault::StationBeyondLimit);
  }

  std::optional<double> Length(RouteColumn column) {
    const Converted<double> read = ConvertDouble(Cell(column));
    const bool radius = column == RouteColumn::Radius;
    if (!read.ok() || !(read.value > 0) || (!radius && !StationWithinLimit(read.value))) {
      Refuse(RouteFault::BadLength, column);
      return std::nullopt;
    }
    if (radius && !RadiusWithinLimit(read.value)) {
      Beyond(column, RouteFault::RadiusBeyondLimit);
      return std::nullopt;
    }
    return read.value;
  }

  std::optional<float> Slope(RouteColumn column, const EntryPrompts& kind) {
    return Judged(ReadSlopeText(Cell(column)), column, kind, RouteFault::SlopeBeyondLimit);
  }

  // The value read, or its refusal under the column: as the dialogue's step `kind` would refuse
  // it, or as `beyond`.
  template <class T>
  std::optional<T> Judged(const ValueRead<T>& read, RouteColumn column, const EntryPrompts& kind,
                          RouteFault beyond) {
    switch (read.fault) {
      case ValueFault::None:
        return read.value;
      case ValueFault::NotRead:
        Refuse(column, read.refusal, kind);
        break;
      case ValueFault::BeyondLimit:
        Beyond(column, beyond);
        break;
    }
    return std::nullopt;
  }

  // A blank cell leaves the width to the route; anything else must be a length above 0.
  bool Width(std::optional<double>& width) {
    const std::string text = NormalizeWidth(Cell(RouteColumn::Width));
    if (text.find_first_not_of(' ') == std::string::npos) {
      return true;
    }
    const Converted<double> read = ConvertDouble(text);
    if (!read.ok() || !(read.value > 0)) {
      read_.problems.push_back(Problem(RouteFault::BadWidth, row_.line, RouteColumn::Width));
      return false;
    }
    if (!WidthWithinLimits(read.value)) {
      Beyond(RouteColumn::Width, RouteFault::WidthBeyondLimit);
      return false;
    }
    width = read.value;
    return true;
  }

  // A blank cell leaves the widening to the route; anything else must be a length within
  // ReadWidening's bounds.
  void Widening(std::optional<double>& widening) {
    const std::string text = NormalizeWidth(Cell(RouteColumn::Widening));
    if (text.find_first_not_of(' ') == std::string::npos) {
      return;
    }
    widening = ReadWidening(text);
    if (!widening) {
      read_.problems.push_back(Problem(RouteFault::BadWidening, row_.line, RouteColumn::Widening));
    }
  }

  // I2 as the table or the criteria table gives it; 0 for a curve without superelevation,
  // nothing when refused.
  std::optional<float> FullSuperelevation() {
    const std::string_view cell = Cell(RouteColumn::I2);
    if (SaysNoSuperelevation(cell)) {
      return 0.0f;
    }
    if (!IsBlank(cell)) {
      return Slope(RouteColumn::I2, prompt::kFullSlope);
    }
    if (!defaults_.criteria) {
      // A blank cell is a value not decided yet, never a curve without superelevation.
      Refuse(RouteFault::MissingI2, RouteColumn::I2);
      return std::nullopt;
    }
    by_criteria_ = true;
    if (IsBlank(Cell(RouteColumn::Radius))) {
      Refuse(RouteFault::MissingRadius, RouteColumn::Radius);
      return std::nullopt;
    }
    const std::optional<double> radius = Length(RouteColumn::Radius);
    if (!radius) {
      return std::nullopt;
    }
    const std::optional<float> i2 = CriteriaSuperelevation(*defaults_.criteria, *radius);
    if (!i2) {
      RouteProblem problem =
          Problem(RouteFault::RadiusBelowCriteria, row_.line, RouteColumn::Radius);
      problem.station = LeastCriteriaRadius(*defaults_.criteria);
      read_.problems.push_back(std::move(problem));
      return std::nullopt;
    }
    RouteNote& note = Note(NoteKind::SlopeFromCriteria, RouteColumn::I2);
    note.value = *radius;
    note.other = *i2;
    return i2;
  }

  // The R cell as a length, where it reads as one; nothing otherwise, and no refusal: the radius
  // is needed only by the criteria table, which refuses a bad one itself.
  std::optional<double> GivenRadius() const {
    const Converted<double> read = ConvertDouble(Cell(RouteColumn::Radius));
    if (!read.ok() || !(read.value > 0) || !StationWithinLimit(read.value)) {
      return std::nullopt;
    }
    return read.value;
  }

  std::optional<float> NormalCrown() {
    if (!IsBlank(Cell(RouteColumn::I1))) {
      const std::optional<float> i1 = Slope(RouteColumn::I1, prompt::kStartSlope);
      if (i1) {
        written_i1_.emplace(TrimBlanks(Cell(RouteColumn::I1)), *i1);
      }
      return i1;
    }
    if (!defaults_.i1) {
      Refuse(RouteFault::MissingI1, RouteColumn::I1);
      return std::nullopt;
    }
    Note(NoteKind::CrownGiven, RouteColumn::I1).value = *defaults_.i1;
    return defaults_.i1;
  }

  // K1 to K4 of a curve with superelevation: ZH → HY and YH → HZ; with Lc, ending at HY and
  // starting at YH; on a circular curve, ending at ZY and starting at YZ.
  bool TransitionStations(RouteCurve& curve) {
    std::optional<double> lc;
    if (!IsBlank(Cell(RouteColumn::Lc))) {
      lc = Length(RouteColumn::Lc);
      if (!lc) {
        return false;
      }
    }
    const bool spiral_cells = !IsBlank(Cell(RouteColumn::K1)) || !IsBlank(Cell(RouteColumn::K2)) ||
                              !IsBlank(Cell(RouteColumn::K3)) || !IsBlank(Cell(RouteColumn::K4));
    const bool circular_cells = !IsBlank(Cell(RouteColumn::ZY)) || !IsBlank(Cell(RouteColumn::YZ));
    const bool by_arc = circular_cells && !spiral_cells;
    const RouteColumn start = by_arc ? RouteColumn::ZY : RouteColumn::K2;
    const RouteColumn end = by_arc ? RouteColumn::YZ : RouteColumn::K3;
    const std::optional<double> k2 = Station(start, prompt::kEndStation);
    const std::optional<double> k3 = Station(end, prompt::kStartStation);
    if (lc || by_arc) {
      if (!k2 || !k3) {
        return false;
      }
      if (!lc) {
        Refuse(RouteFault::CircularWithoutLc, RouteColumn::Lc);
        return false;
      }
      curve.k1 = *k2 - *lc;
      curve.k2 = *k2;
      curve.k3 = *k3;
      curve.k4 = *k3 + *lc;
      if (!StationWithinLimit(curve.k1) || !StationWithinLimit(curve.k4)) {
        Beyond(RouteColumn::Lc, RouteFault::StationBeyondLimit);
        return false;
      }
      curve.lc = *lc;
      curve.points = {RouteColumn::Lc, start, end, RouteColumn::Lc};
      return true;
    }
    const std::optional<double> k1 = Station(RouteColumn::K1, prompt::kStartStation);
    const std::optional<double> k4 = Station(RouteColumn::K4, prompt::kEndStation);
    if (!k1 || !k2 || !k3 || !k4) {
      return false;
    }
    // ZH = HY: no spiral, so the table cannot say where the transitions lie.
    if (*k1 == *k2) {
      Refuse(RouteFault::CircularWithoutLc, RouteColumn::Lc);
      return false;
    }
    curve.k1 = *k1;
    curve.k2 = *k2;
    curve.k3 = *k3;
    curve.k4 = *k4;
    return true;
  }

  // The span of a curve without superelevation: from the first to the last of the stations it
  // gives; false when it gives none.
  bool Span(RouteCurve& curve) {
    std::optional<double> first;
    std::optional<double> last;
    for (const RouteColumn column : {RouteColumn::K1, RouteColumn::K2, RouteColumn::K3,
                                     RouteColumn::K4, RouteColumn::ZY, RouteColumn::YZ}) {
      if (IsBlank(Cell(column))) {
        continue;
      }
      const bool start =
          column == RouteColumn::K1 || column == RouteColumn::K3 || column == RouteColumn::ZY;
      const std::optional<double> station =
          Station(column, start ? prompt::kStartStation : prompt::kEndStation);
      if (!station) {
        continue;
      }
      first = first ? std::min(*first, *station) : *station;
      last = last ? std::max(*last, *station) : *station;
    }
    if (!first) {
      return false;
    }
    curve.k1 = curve.k2 = *first;
    curve.k3 = curve.k4 = *last;
    return true;
  }

  const LineCells& row_;
  const ColumnPlaces& places_;
  const RouteDefaults& defaults_;
  const TableTraits& traits_;
  RouteRead& read_;
  bool by_criteria_ = false;  // I2 was looked up, and the look-up noted
  std::optional<std::pair<std::string, float>> written_i1_;
};

// The crown's sign where every curve's I1 cell is positive, as the defaults say to read it:
// as written, refused, the default I1 in the cells' place, or the cells' magnitudes made negative.
void ReadCrownSign(const std::vector<std::optional<std::pair<std::string, float>>>& written,
                   Route& route, const RouteDefaults& defaults, RouteRead& read) {
  if (defaults.crown == CrownReading::AsWritten) {
    return;
  }
  const std::pair<std::string, float>* first = nullptr;
  std::size_t first_curve = 0;
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (!written[i]) {
      continue;
    }
    if (!(written[i]->second > 0)) {
      return;  // a table of mixed signs: each curve's slopes as written, noted where alike
    }
    if (first == nullptr) {
      first = &*written[i];
      first_curve = i;
    }
  }
  if (first == nullptr) {
    return;
  }
  if (defaults.crown == CrownReading::Magnitude) {
    read.notes.push_back(NoteAt(NoteKind::CrownAsMagnitude, 0));
    for (std::size_t i = 0; i < written.size(); ++i) {
      if (written[i]) {
        route.curves[i].i1 = -written[i]->second;
      }
    }
    return;
  }
  if (defaults.i1) {
    for (std::size_t i = 0; i < written.size(); ++i) {
      if (written[i]) {
        route.curves[i].i1 = *defaults.i1;
        RouteNote note =
            NoteAt(NoteKind::CrownGivenInstead, route.curves[i].line, ColumnOf(RouteColumn::I1));
        note.value = *defaults.i1;
        note.text = written[i]->first;
        read.notes.push_back(std::move(note));
      }
    }
    return;
  }
  RouteProblem problem =
      Problem(RouteFault::CrownSignUnknown, route.curves[first_curve].line, RouteColumn::I1);
  problem.text = first->first;
  read.problems.push_back(std::move(problem));
}

// A transition that single precision holds with a length of 0 cannot be divided by.
bool ZeroLength(double start, double end) {
  return static_cast<float>(end - start) == 0;
}

// Transitions that single precision holds with a length of 0, or shorter than a millimetre,
// refused at their end stations.
void CheckTransitionLengths(const RouteCurve& curve, std::vector<RouteProblem>& problems) {
  for (const auto& [start, end, column] : {std::tuple{curve.k1, curve.k2, RouteColumn::K2},
                                           std::tuple{curve.k3, curve.k4, RouteColumn::K4}}) {
    if (ZeroLength(start, end)) {
      RouteProblem problem = Problem(RouteFault::BadCell, curve.line, column);
      problem.refusal = Refusal::ZeroLength;
      problem.kind = &prompt::kEndStation;
      problems.push_back(std::move(problem));
    } else if (!(end - start >= kMinTransitionMetres)) {
      // The stations are written to the millimetre: a shorter transition lists one station twice
      // with two slopes.
      RouteProblem problem = Problem(RouteFault::TransitionTooShort, curve.line, column);
      problem.station = end - start;
      problems.push_back(std::move(problem));
    }
  }
}

// The order of one curve's stations and its place after the curve above, every fault noted.
void CheckCurve(const RouteCurve& curve, const RouteCurve* above,
                std::vector<RouteProblem>& problems) {
  if (curve.superelevated) {
    if (!(curve.k1 < curve.k2 && curve.k2 <= curve.k3 && curve.k3 < curve.k4)) {
      problems.push_back(Problem(RouteFault::StationsOutOfOrder, curve.line, RouteColumn::K1));
      return;
    }
    CheckTransitionLengths(curve, problems);
  }
  if (above != nullptr && curve.k1 < above->k4) {
    RouteProblem problem = Problem(RouteFault::CurvesOverlap, curve.line, RouteColumn::K1);
    problem.station = above->k4;
    problems.push_back(std::move(problem));
  }
}

// K1 to K4 of a curve placed along a route with station equations, each in the first segment of
// numbering that holds it after the station before it (the previous curve's K4 for K1; K2 and K4
// strictly after, as K1 < K2 and K3 < K4 ask), their distances then checked as on a route
// without equations; a number a long chain repeats is noted, one no segment holds is refused.
void PlaceCurve(RouteCurve& curve, const RouteCurve* above, const Route& route, RouteRead& read) {
  const std::array<double, 4> numbers = {curve.k1, curve.k2, curve.k3, curve.k4};
  curve.numbers = numbers;
  std::optional<double> after;
  std::string after_text;
  if (above != nullptr) {
    after = above->k4;
    after_text = FormatStation(StationNumber(*above, 3), "K");
  }
  std::array<double, 4> distances{};
  for (std::size_t i = 0; i < 4; ++i) {
    // A curve without superelevation has K1 = K2 and K3 = K4: only its span is placed.
    if (!curve.superelevated && (i == 1 || i == 3)) {
      distances[i] = distances[i - 1];
      curve.segments[i] = curve.segments[i - 1];
      continue;
    }
    const bool strictly = i == 1 || (i == 3 && curve.superelevated);
    const std::optional<PlacedStation> placed =
        PlaceStation(route.equations, route.origins, numbers[i], after, strictly);
    const TableColumn column = ColumnOf(curve.points[i]);
    if (!placed) {
      RouteProblem problem;
      problem.fault = RouteFault::StationNotPlaced;
      problem.line = curve.line;
      problem.column = column;
      problem.text = after_text;
      read.problems.push_back(std::move(problem));
      return;
    }
    if (placed->repeated) {
      RouteNote note = NoteAt(NoteKind::RepeatedStation, curve.line, column);
      note.value = placed->distance;
      read.notes.push_back(std::move(note));
    }
    distances[i] = placed->distance;
    curve.segments[i] = placed->segment;
    after = placed->distance;
    after_text = FormatStation(numbers[i], "K");
  }
  curve.k1 = distances[0];
  curve.k2 = distances[1];
  curve.k3 = distances[2];
  curve.k4 = distances[3];
  if (curve.superelevated) {
    CheckTransitionLengths(curve, read.problems);
  }
}

// Reads every line that `next` gives until it gives nothing, checking each curve against the last
// curve above whose cells all read; `places` says which columns the table has. With `equations`
// the curves are placed along the road by them (none: the order is not looked at, as the
// equations that would decide it were refused).
template <class NextLine>
RouteRead ReadCurves(const ColumnPlaces& places, const RouteDefaults& defaults,
                     const TableTraits& traits, std::vector<RouteNote> notes,
                     const StationEquations* equations, NextLine next) {
  RouteRead read;
  read.notes = std::move(notes);
  Route route;
  if (equations != nullptr) {
    route.equations = *equations;
    route.origins = SegmentOrigins(route.equations);
  }
  std::vector<std::optional<std::pair<std::string, float>>> written_i1;
  while (const std::optional<LineCells> cells = next()) {
    CurveLine line(*cells, places, defaults, traits, read);
    if (!line.IsCurve()) {
      continue;
    }
    std::optional<RouteCurve> curve = line.Read();
    if (!curve) {
      continue;
    }
    written_i1.push_back(line.WrittenI1());
    const RouteCurve* above = route.curves.empty() ? nullptr : &route.curves.back();
    if (equations != nullptr && equations->equations.empty()) {
      CheckCurve(*curve, above, read.problems);
    } else if (equations != nullptr) {
      PlaceCurve(*curve, above, route, read);
    }
    route.curves.push_back(std::move(*curve));
  }
  if (read.ok()) {
    ReadCrownSign(written_i1, route, defaults, read);
  }
  if (read.ok() && route.curves.empty()) {
    read.problems.push_back(Problem(RouteFault::NoCurves, 0, RouteColumn::Name));
  }
  if (read.ok()) {
    read.route = std::move(route);
  }
  return read;
}

// The equations the curves are placed by: those given apart, else the file's own second table
// (its problems and notes joined to the file's); nothing when they were refused.
const StationEquations* EquationsOfTable(const TableCells& table, const RouteDefaults& defaults,
                                         EquationsRead& own) {
  static const StationEquations kNone;
  if (defaults.equations_refused) {
    return nullptr;
  }
  if (table.equations >= table.rows.size()) {
    return defaults.equations != nullptr ? defaults.equations : &kNone;
  }
  if (defaults.equations != nullptr) {
    own.notes.push_back(NoteAt(NoteKind::EquationsApart, table.rows[table.equations].line));
    return defaults.equations;
  }
  own = ReadEquationRows(table.rows, table.equations);
  return own.ok() ? &own.equations : nullptr;
}

// The equations of the curves' rows and those of the 断链 table, each in route order, as one
// list in route order: merged by their back stations, each list's own order kept (so that one out
// of order is still refused by CheckEquations).
StationEquations JoinedAlongTheRoad(StationEquations rows, const StationEquations& table) {
  StationEquations joined;
  joined.equations.reserve(rows.equations.size() + table.equations.size());
  std::merge(rows.equations.begin(), rows.equations.end(), table.equations.begin(),
             table.equations.end(), std::back_inserter(joined.equations),
             [](const StationEquation& a, const StationEquation& b) { return a.back < b.back; });
  return joined;
}

TableCells UnreadableTable(RouteProblem problem) {
  TableCells table;
  table.places.fill(-1);
  table.problems.push_back(std::move(problem));
  return table;
}

}  // namespace

std::size_t MissingColumnCount(const ColumnPlaces& places, const RouteDefaults& defaults) {
  return MissingColumns(places, defaults).size();
}

TableCells ReadTableCells(std::string_view bytes, const RouteDefaults& defaults) {
  DelimitedCells cells = RowsOfTableBytes(bytes);
  if (!cells.problem.ok()) {
    return UnreadableTable(cells.problem);
  }
  const FoundHeader header = FindHeader(
      cells.rows,
      [&defaults](const std::vector<std::string>& row) {
        return MissingColumns(PlacesOfHeader(row), defaults).size();
      },
      RouteHeaderWords());
  TableCells table;
  table.places = PlacesOfHeader(header.cells);
  for (const RouteColumn column : MissingColumns(table.places, defaults)) {
    table.problems.push_back(Problem(RouteFault::MissingColumn, 0, column));
  }
  // A heading that may hold a value the computation uses is read or refused, never passed over.
  for (const RouteNote& note : header.notes) {
    if (note.kind == NoteKind::UnplacedHeading && MayHoldComputedValue(note.text)) {
      RouteProblem problem = ProblemAt(RouteFault::UnplacedValueHeading, note.line);
      problem.text = note.text;
      table.problems.push_back(std::move(problem));
    }
  }
  table.body = header.body;
  table.header = header.cells;
  table.header_line = header.line;
  table.notes = header.notes;
  table.rows = std::move(cells.rows);
  table.equations = table.rows.size();
  for (std::size_t i = table.body; i < table.rows.size(); ++i) {
    // A 断链 row among the curves names 断链 too, but holds its equation.
    const TableRow& row = table.rows[i];
    if (NamesEquations(row.cells) && !EquationOfRow(row, table.places).equation) {
      table.equations = i;
      break;
    }
  }
  return table;
}

RouteRead ReadRoute(std::string_view bytes, const RouteDefaults& defaults) {
  const TableCells table = ReadTableCells(bytes, defaults);
  if (!table.ok()) {
    RouteRead refused;
    refused.problems = table.problems;
    return refused;
  }
  const auto place = [&table](RouteColumn column) {
    return table.places[static_cast<std::size_t>(column)];
  };
  // The 断链 rows among the curves, and whether the angles are written signed.
  TableTraits traits;
  std::vector<std::string_view> angles;
  std::vector<RowEquation> row_equations(table.equations);
  StationEquations among;
  for (std::size_t i = table.body; i < table.equations; ++i) {
    const TableRow& row = table.rows[i];
    angles.push_back(CellAt(row, place(RouteColumn::Angle)));
    row_equations[i] = EquationOfRow(row, table.places);
    if (row_equations[i].equation) {
      among.equations.push_back(*row_equations[i].equation);
    }
  }
  traits.signed_angles = HasNegativeAngle(angles);
  EquationsRead own;
  const StationEquations* equations = EquationsOfTable(table, defaults, own);
  if (!among.equations.empty() && defaults.equations == nullptr && !defaults.equations_refused &&
      equations != nullptr) {
    EquationsRead checked = CheckEquations(JoinedAlongTheRoad(std::move(among), *equations));
    own.problems.insert(own.problems.end(), checked.problems.begin(), checked.problems.end());
    own.equations = std::move(checked.equations);
    equations = own.ok() ? &own.equations : nullptr;
  }
  std::size_t next = table.body;
  RouteRead read = ReadCurves(table.places, defaults, traits, table.notes, equations,
                              [&]() -> std::optional<LineCells> {
                                if (next >= table.equations) {
                                  return std::nullopt;
                                }
                                const std::size_t index = next++;
                                const TableRow& row = table.rows[index];
                                LineCells line;
                                line.line = row.line;
                                for (std::size_t c = 0; c < line.cells.size(); ++c) {
                                  line.cells[c] = CellAt(row, table.places[c]);
                                }
                                line.equation = row_equations[index];
                                return line;
                              });
  // The second table's lines follow the curves'.
  read.problems.insert(read.problems.end(), own.problems.begin(), own.problems.end());
  read.notes.insert(read.notes.end(), own.notes.begin(), own.notes.end());
  if (!read.ok()) {
    read.route = {};
  }
  return read;
}

namespace {

// Whether a row of the window's cells may be a 断链 row: its 交点 names one, or a cell holds an
// equals sign; EquationOfRow decides.
bool MayBeEquationRow(const CurveRow& row) {
  const std::string name = NormalizedHeader(TrimBlanks(row[0]));
  return name == "断链" || name == "DL" ||
         std::any_of(row.begin(), row.end(),
                     [](const std::string& cell) { return HasEqualsSign(cell); });
}

}  // namespace

RouteRead ReadCurveCells(const CurveCells& cells, const RouteDefaults& defaults) {
  // The window has every column of its own and none of the angles.
  ColumnPlaces places;
  places.fill(-1);
  for (int c = 0; c < kCurveCellColumnCount; ++c) {
    places[static_cast<std::size_t>(c)] = c;
  }
  // The 断链 rows among the curves, read as a file's are: their equations in their places along
  // the route, before those of the 断链 table.
  std::vector<std::pair<std::size_t, RowEquation>> row_equations;
  StationEquations among;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!MayBeEquationRow(cells[i])) {
      continue;
    }
    TableRow row;
    row.line = static_cast<int>(i + 1);
    for (const std::string& cell : cells[i]) {
      row.cells.emplace_back(TrimBlanks(cell));
    }
    RowEquation equation = EquationOfRow(row, places);
    if (equation.equation) {
      among.equations.push_back(*equation.equation);
    }
    if (equation.row || equation.equation || !equation.problem.ok()) {
      row_equations.emplace_back(i, std::move(equation));
    }
  }
  static const StationEquations kNone;
  const StationEquations* equations = defaults.equations ? defaults.equations : &kNone;
  EquationsRead own;
  if (!among.equations.empty() && !defaults.equations_refused) {
    own = CheckEquations(JoinedAlongTheRoad(std::move(among), *equations));
    equations = own.ok() ? &own.equations : nullptr;
  }
  std::size_t next = 0;
  std::size_t next_equation = 0;
  RouteRead read = ReadCurves(
      places, defaults, {}, {}, defaults.equations_refused ? nullptr : equations,
      [&]() -> std::optional<LineCells> {
        while (next < cells.size()) {
          const std::size_t index = next++;
          const CurveRow& row = cells[index];
          LineCells line;
          line.line = static_cast<int>(next);
          bool blank = true;
          for (std::size_t c = 0; c < row.size(); ++c) {
            // As a file's cells are split: without the blanks around them.
            line.cells[c] = TrimBlanks(row[c]);
            blank = blank && line.cells[c].empty();
          }
          if (next_equation < row_equations.size() && row_equations[next_equation].first == index) {
            line.equation = row_equations[next_equation++].second;
          }
          if (!blank) {
            return line;
          }
        }
        return std::nullopt;
      });
  read.problems.insert(read.problems.end(), own.problems.begin(), own.problems.end());
  if (!read.ok()) {
    read.route = {};
  }
  return read;
}
