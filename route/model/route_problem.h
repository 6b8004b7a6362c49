// Why a route could not be read or computed, as data: the fault, its line and column, the limit
// or the cell that was passed. The messages that tell the user are those of
// route/presenting/route_messages.h.
#pragma once

#include <string>

#include "entry/prompt_texts.h"
#include "entry/refusal_texts.h"
#include "route/model/route_columns.h"

enum class RouteFault {
  None,
  // The file cannot be read as a table at all; nothing else is looked at.
  TooLarge,  // more bytes than a curve table needs
  TooManyLines,
  TooManyCells,  // on one line
  CellTooLong,
  UnknownEncoding,  // neither UTF-8 nor GB18030 (nor UTF-16 with its mark); `line` and `byte`
                    // say where
  // The table is refused as it stands: alone, the first two; all of the others found are given.
  UnclosedQuote,  // a quoted cell runs to the end of the text
  NoHeader,       // nothing but blank lines
  MissingColumn,
  // A heading that names no column and may hold a value the computation uses (路面宽度,
  // 超高设计值): `text` the heading.
  UnplacedValueHeading,
  BadCell,              // `refusal` and `kind` say why, as the dialogue would
  BadWidth,             // a B′ cell that is no length above 0
  BadWidening,          // a 加宽 cell that is no length from 0 to kMaxWideningMetres
  StationBeyondLimit,   // a station beyond ±kMaxStationMetres; `text` is the cell
  SlopeBeyondLimit,     // I1 or I2 beyond ±kMaxSlopePercent; `text` is the cell
  WidthBeyondLimit,     // a B′ outside kMinWidthMetres..kMaxWidthMetres; `text` is the cell
  TransitionTooShort,   // K1 → K2 or K3 → K4 shorter than kMinTransitionMetres; `station`: its
                        // length
  StationsOutOfOrder,   // K1 < K2 <= K3 < K4 does not hold
  CurvesOverlap,        // K1 before the K4 of the curve above
  NoCurves,             // a header and nothing below it
  NoDirection,          // a 转角 cell that says neither left nor right
  TwoAngles,            // 左偏角 and 右偏角 both filled, or neither
  CircularWithoutLc,    // a circular curve (ZY/YZ, or ZH = HY) needs the transition's length
  BadLength,            // Lc or R is not a length above 0
  MissingI1,            // an empty I1 and no default for it
  MissingI2,            // an empty I2 and no criteria table to take it from
  CrownSignUnknown,     // every curve's I1 is positive: a magnitude, or an edge above the centre?
                        // `text`: the first I1 as written, `line` its line
  EquationRowUnread,    // a 断链 row among the curves without a cell "back=ahead"
  EquationUnlike,       // a 断链 cell whose 长链/短链 or length says otherwise than its stations:
                        // `text` the cell, `station` and `length` its back and ahead stations
  MissingRadius,        // I2 is to come from the criteria table, but R is empty
  RadiusBelowCriteria,  // a radius below every row of the criteria table; `station`: the least
  RadiusBeyondLimit,    // R of the curve or the criteria table beyond kMaxRadiusMetres; `text`
                        // is the cell
  NoCriteria,           // a criteria table with a header and no rows
  EquationWithoutJump,  // a station equation whose two stations are the same
  EquationOutOfOrder,   // a station equation not after the one above in distance
  NoEquations,          // an equations table with a header and no rows
  StationNotPlaced,     // no segment of numbering holds the station after the one before it;
                        // `text`: that station, empty for the route's first
  // The PVI table's and the ground table's own (TableKind::Profile, TableKind::Ground):
  StationUnread,          // a station cell that is no station; `text`: the cell, empty if blank
  BadElevation,           // an elevation that is no number within ±kMaxElevationMetres
  BadVerticalCurve,       // a vertical curve's cell that is no length above 0
  BadGrade,               // a 坡度 cell that is no slope within the limit
  TooFewPoints,           // fewer than two PVIs
  CurveAtEnd,             // a vertical curve on the first or last PVI
  CurveOnEqualGrades,     // a tangent or a length given where the grades on both sides are one
  TangentPastPrevious,    // the tangent `length` is longer than the `distance` to the PVI above,
                          // whose station is `station`
  TangentPastNext,        // the same towards the PVI below
  VerticalCurvesOverlap,  // a curve of tangent `length` starts `distance` before the end of the
                          // curve of the PVI above, on `other_line`
  TwoVerticalRadii,       // both 凸曲线半径 and 凹曲线半径 filled on a PVI's row
  VerticalRadiusTooSmall, // a vertical curve's radius (as written, or from its T or L) below
                          // kMinVerticalRadiusMetres; `text` the cell
  PviAtSameStation,       // a PVI less than kMinIntervalMetres after the one above, whose
                          // station is `text`
  GradeBeyondLimit,       // the grade from the PVI above, `value` percent, beyond
                          // ±kMaxGradePercent
  NoGround,               // a ground table with a header and no rows
  // The ground at a 断链's ahead station, listed after its back station on `other_line`, with
  // another elevation.
  GroundUnlikeAtEquation,
  // The route is read but its table cannot be made.
  TooManySections,
  SlopeOutOfRange,
};

// The table a problem was found in, which its messages name.
enum class TableKind { Curves, Criteria, Equations, Profile, Ground };

struct RouteProblem {
  RouteFault fault = RouteFault::None;
  int line = 0;  // the table's line, the header's being 1; 0 when the fault has none
  TableColumn column = TableColumn::None;  // the column, named in messages by its own name
  Refusal refusal = Refusal::NotANumber;   // BadCell: what is wrong with the cell
  const EntryPrompts* kind = &prompt::kStartStation;  // BadCell: the dialogue's step for the value
  long long limit = 0;  // the limit that was passed, for the size faults
  double station = 0;   // CurvesOverlap: the K4 of the curve above; RadiusBelowCriteria: the least
                        // radius; TangentPast…: the neighbouring PVI's station
  double length = 0;    // the vertical curve faults: the curve's tangent length
  double distance = 0;  // TangentPast…: to the neighbouring PVI; VerticalCurvesOverlap: the overlap
  int other_line = 0;  // VerticalCurvesOverlap: the line of the curve above
  double value = 0;    // GradeBeyondLimit: the grade, percent
  std::string text;    // the limit faults: the cell as it was written
  int byte = 0;        // UnknownEncoding: the first byte that does not read, within its line
  TableKind table = TableKind::Curves;

  bool ok() const { return fault == RouteFault::None; }
};

// A problem of `fault` at a line (0: none) and a column (None: the line or table as a whole).
RouteProblem ProblemAt(RouteFault fault, int line, TableColumn column = TableColumn::None);

// Whether the fault is one of a file that cannot be read as a table, rather than of the table.
inline bool IsUnreadable(RouteFault fault) {
  return fault >= RouteFault::TooLarge && fault <= RouteFault::UnknownEncoding;
}

// Whether the fault is of the text as a whole, though its message may name a line: the text is no
// table at all, or a quoted cell runs to its end.
inline bool IsOfWholeText(RouteFault fault) {
  return IsUnreadable(fault) || fault == RouteFault::UnclosedQuote;
}

// Whether the fault is the file's (it cannot be taken in: exit status 1) rather than its table's:
// text in no encoding the program reads is the table's fault, as a refused cell is.
inline bool IsFileFault(RouteFault fault) {
  return IsUnreadable(fault) && fault != RouteFault::UnknownEncoding;
}
