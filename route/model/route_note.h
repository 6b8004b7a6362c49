// What a table's reader passed over or decided on its own, for the designer to check, as data:
// what was done, its line and column, and the cell or the values it took. The texts that tell the
// designer are RouteNoteMessage's (route/presenting/route_messages.h).
#pragma once

#include <string>

#include "route/model/route_columns.h"

enum class NoteKind {
  // Any table's header search:
  LineAboveHeader,  // a line above the header, not read
  UnknownHeading,   // the line just above the header, several cells and none a known column:
                    // `text` its filled cells joined by "、"
  HeaderJoined,     // the line taken with the next one as a two-line header
  UnplacedHeading,  // a heading of the header that names no column the table knows: `text` the
                    // heading as written; its column is not read
  // The curve table's rows:
  EquationRow,          // a 断链 row among the curves, read as a station equation: `value` its
                        // back station, `other` its ahead station
  EquationBesideCurve,  // a 断链 in a curve's row (备注), read as a station equation beside the
                        // curve: `value` its back station, `other` its ahead station
  EndPointRow,          // a 起点/终点 row: `text` its name
  NoCurveCells,         // a row without a curve's turn, stations and superelevation
  NoSuperelevationSpan,  // I2: no superelevation and no stations: not in the table of sections
  NoSuperelevation,      // I2: no superelevation
  SlopeFromCriteria,     // I2 looked up by the radius `value`; `other` the slope, 0 for none
  CrownGiven,            // I1 empty, the given crown `value` taken
  CrownAsMagnitude,      // every I1 positive, read as the crown's magnitude (the table as a whole)
  CrownGivenInstead,     // every I1 positive, the given crown `value` taken instead of `text`
  RepeatedStation,       // a station in the part a long chain repeats, taken at its first
                         // place, the distance `value`
  EquationsApart,        // the table's own 断链 rows passed over: the equations are given apart
  // The criteria table's:
  RadiusRepeated,  // a radius given on `other_line` with another slope, `value`, which is taken
  // The PVI table's:
  EqualGrades,          // a radius where the grades on both sides are one: no vertical curve
  GradeUnlikeComputed,  // the 坡度 as written, `value`, differs from the computed grade `other`
  CurveColumnUnused,    // a vertical curve's column (切线长, 曲线长) not read: the curves are
                        // read from the column headed `text` (竖曲线半径, 凸曲线半径)
};

// A line skipped or a value the table did not hold: "第 1 行：表头之前的行，未读".
struct RouteNote {
  NoteKind kind = NoteKind::LineAboveHeader;
  int line = 0;                            // the table's line, from 1; 0 for the table as a whole
  TableColumn column = TableColumn::None;  // None for the line as a whole
  std::string text;  // the cell or cells as written, where the note takes them
  double value = 0;
  double other = 0;
  int other_line = 0;

  bool operator==(const RouteNote&) const = default;
};

// A note of `kind` at a line and column.
inline RouteNote NoteAt(NoteKind kind, int line, TableColumn column = TableColumn::None) {
  RouteNote note;
  note.kind = kind;
  note.line = line;
  note.column = column;
  return note;
}
