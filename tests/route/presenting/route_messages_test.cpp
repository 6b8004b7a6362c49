// The readers' notes, the profile's refusals and the same-sign warnings, given as data by the
// readers and the check, in the designer's words.
#include "route/presenting/route_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "entry/slope_sign.h"

namespace {

// Builds a RouteNote from NoteAt's kind, line and column, then sets text, value, other and
// other_line; their defaults of empty and zero let each case give only the fields its message
// reads.
RouteNote Note(NoteKind kind, int line, TableColumn column, std::string text = "", double value = 0,
               double other = 0, int other_line = 0) {
  RouteNote note = NoteAt(kind, line, column);
  note.text = std::move(text);
  note.value = value;
  note.other = other;
  note.other_line = other_line;
  return note;
}

// Pairs a note with the exact text RouteNoteMessage must return for it.
struct NoteCase {
  RouteNote note;
  const char* message;
};

TEST(RouteNoteMessage, EachKindWithItsPlaceAndValues) {
  const NoteCase cases[] = {
      {Note(NoteKind::LineAboveHeader, 1, TableColumn::None), "第 1 行：表头之前的行，未读"},
      {Note(NoteKind::UnknownHeading, 2, TableColumn::None, "甲、乙"),
       "第 2 行：表头上方的一行（甲、乙）没有可识别的列名，未读"},
      {Note(NoteKind::HeaderJoined, 1, TableColumn::None), "第 1 行：与下一行合为表头"},
      {Note(NoteKind::UnplacedHeading, 3, TableColumn::None, "桩号偏距"),
       "第 3 行：列“桩号偏距”未识别，未读"},
      {Note(NoteKind::EquationRow, 4, TableColumn::None, "", 1500, 1480),
       "第 4 行：断链 K1+500.000 = K1+480.000 长链 20.000 m，按断链读入，不是曲线"},
      {Note(NoteKind::EndPointRow, 2, TableColumn::None, "起点"), "第 2 行：起点，不是曲线，未读"},
      {Note(NoteKind::NoCurveCells, 3, TableColumn::None),
       "第 3 行：没有曲线的转向、桩号和超高，未读"},
      {Note(NoteKind::NoSuperelevationSpan, 3, TableColumn::I2),
       "第 3 行 I2：不设超高，没有桩号，不列入超高表"},
      {Note(NoteKind::NoSuperelevation, 3, TableColumn::I2), "第 3 行 I2：不设超高"},
      {Note(NoteKind::SlopeFromCriteria, 2, TableColumn::I2, "", 650, 4),
       "第 2 行 I2：按半径 650 m 查超高取值表，取 4"},
      {Note(NoteKind::SlopeFromCriteria, 2, TableColumn::I2, "", 4000, 0),
       "第 2 行 I2：按半径 4000 m 查超高取值表：不设超高"},
      {Note(NoteKind::CrownGiven, 5, TableColumn::I1, "", -2.5), "第 5 行 I1：路拱横坡取 -2.5"},
      {Note(NoteKind::CrownAsMagnitude, 0, TableColumn::None),
       "表中路拱横坡 I1 均为正值，按其大小读取：路拱横坡取负值"},
      {Note(NoteKind::CrownGivenInstead, 2, TableColumn::I1, "+2", -1.5),
       "第 2 行 I1：表中路拱横坡 I1 均为正值，取给出的路拱横坡 -1.5，不取表中的 +2"},
      {Note(NoteKind::RepeatedStation, 6, TableColumn::K3, "", 1234.5),
       "第 6 行 K3：桩号在长链重复的一段之中，取其第一次出现处（累距 1234.500 m），请核对"},
      {Note(NoteKind::EquationsApart, 9, TableColumn::None),
       "第 9 行：断链表另行给出，此处的断链表未读"},
      {Note(NoteKind::RadiusRepeated, 4, TableColumn::CriteriaRadius, "", 6, 0, 2),
       "第 4 行 半径：半径与第 2 行相同而超高不同，取第 2 行的超高 6.000 %，本行未用"},
      {Note(NoteKind::EqualGrades, 3, TableColumn::VerticalRadius),
       "第 3 行 竖曲线半径：两侧坡度相同，不设竖曲线"},
      {Note(NoteKind::GradeUnlikeComputed, 3, TableColumn::Grade, "", -4.01, -4),
       "第 3 行 坡度：表中坡度 -4.0100 %，由桩号和高程算得 -4.0000 %，相差 -0.0100 %；按算得的"
       "坡度计算"},
      {Note(NoteKind::CurveColumnUnused, 3, TableColumn::Tangent, "凸曲线半径"),
       "第 3 行 切线长：未用，竖曲线按列“凸曲线半径”计算"},
  };
  for (const NoteCase& c : cases) {
    // The cases have no names, so the kind's number in the failure output tells which one failed.
    EXPECT_EQ(c.message, RouteNoteMessage(c.note)) << static_cast<int>(c.note.kind);
  }
}

// Sets the table after ProblemAt because some faults word their message by table. MissingColumn
// names the PVI or ground table, but names none for Criteria.
RouteProblem Profile(RouteFault fault, int line, TableColumn column, TableKind table) {
  RouteProblem problem = ProblemAt(fault, line, column);
  problem.table = table;
  return problem;
}

// Pairs a problem with the exact text RouteProblemMessage must return for it.
struct ProblemCase {
  RouteProblem problem;
  const char* message;
};

// The PVI table's and the ground line's refusals: the missing column names its table, a station
// not placed after the row above says so in the table's own words, the curve table's in its.
TEST(RouteProblemMessage, ProfileRefusalsNameTheirTableAndColumn) {
  RouteProblem unplaced =
      Profile(RouteFault::StationNotPlaced, 4, TableColumn::PviStation, TableKind::Profile);
  // The text is the previous row's station, quoted back in the message.
  unplaced.text = "K0+500.000";
  // A copy that differs only in table and column shows that the curve table words the same fault
  // and text its own way.
  RouteProblem unplaced_curve = unplaced;
  unplaced_curve.table = TableKind::Curves;
  unplaced_curve.column = TableColumn::K1;
  RouteProblem overlap =
      Profile(RouteFault::VerticalCurvesOverlap, 4, TableColumn::Tangent, TableKind::Profile);
  // Length is the tangent T, printed as 80.000 m. Distance is how far the curve starts before the
  // end of the curve on other_line, row 3.
  overlap.length = 80;
  overlap.other_line = 3;
  overlap.distance = 12.5;
  RouteProblem past =
      Profile(RouteFault::TangentPastNext, 3, TableColumn::VerticalRadius, TableKind::Profile);
  // Station 5300 prints as K5+300.000, the next PVI. The distance to it, 270 m, is shorter than
  // the tangent of 300 m, which is the case this message reports.
  past.length = 300;
  past.station = 5300;
  past.distance = 270;
  RouteProblem unread =
      Profile(RouteFault::StationUnread, 2, TableColumn::GroundStation, TableKind::Ground);
  unread.text = "abc";
  RouteProblem value_heading =
      Profile(RouteFault::UnplacedValueHeading, 2, TableColumn::None, TableKind::Curves);
  // An unrecognised heading under the curve table gets the message that lists the recognisable
  // value columns.
  value_heading.text = "路面宽度";
  RouteProblem ground_at_equation = Profile(RouteFault::GroundUnlikeAtEquation, 5,
                                            TableColumn::GroundElevation, TableKind::Ground);
  // The earlier row whose ground elevation at the same equation differs from this one.
  ground_at_equation.other_line = 4;
  const ProblemCase cases[] = {
      {value_heading,
       "第 2 行：列“路面宽度”未识别，可能是计算所用的超高、加宽、宽度 B′ 或半径：请改用可识别的"
       "列名（I2、加宽、B′、R），或删去此列。"},
      {Profile(RouteFault::TwoVerticalRadii, 3, TableColumn::VerticalRadius, TableKind::Profile),
       "第 3 行：凸曲线半径与凹曲线半径只填一个：凸形竖曲线填前者，凹形填后者。"},
      {ground_at_equation,
       "第 5 行 地面高程：与第 4 行同为断链处的地面，高程却不同：断链前后桩号是同一处，地面高程应"
       "相同。"},
      {Profile(RouteFault::MissingColumn, 0, TableColumn::PviElevation, TableKind::Profile),
       "变坡点表缺少列 高程"},
      {Profile(RouteFault::MissingColumn, 0, TableColumn::GroundStation, TableKind::Ground),
       "地面线表缺少列 桩号"},
      {Profile(RouteFault::MissingColumn, 0, TableColumn::CriteriaRadius, TableKind::Criteria),
       "缺少列 半径"},
      {unplaced,
       "第 4 行 变坡点桩号：须在上一行的桩号（K0+500.000）之后：各行按路线次序排列，桩号不重复；"
       "有断链时，也可能落在短链缺少的桩号之中。"},
      {unplaced_curve,
       "第 4 行 K1：断链所分的各段桩号中，没有一段在上一桩号（K0+500.000）之后含有此桩号：它落在"
       "短链缺少的桩号之中，或次序颠倒。"},
      {overlap,
       "第 4 行 切线长：竖曲线切线长 T = 80.000 m，竖曲线起点在上一竖曲线（第 3 行）的终点之前 "
       "12.500 m：两条竖曲线重叠。"},
      {past,
       "第 3 行 竖曲线半径：竖曲线切线长 T = 300.000 m，超过至下一变坡点（K5+300.000）的距离 "
       "270.000 m：竖曲线伸过了相邻的变坡点。"},
      {unread, "第 2 行 桩号：“abc”不是桩号：应写成以米计的数或 K12+345.678。"},
      {Profile(RouteFault::NoGround, 0, TableColumn::None, TableKind::Ground),
       "地面线表只有表头，没有地面高程。"},
  };
  // As for the notes, the fault's number identifies the failing case.
  for (const ProblemCase& c : cases) {
    EXPECT_EQ(c.message, RouteProblemMessage(c.problem)) << static_cast<int>(c.problem.fault);
  }
}

// A refusal of a row names its table before the row; one of the text as a whole (its message
// names a line of the file) and one of the table as a whole do not.
TEST(ElevationProblemMessage, TheTableBeforeARowOnly) {
  // A cell's refusal takes the table name passed in as a prefix before its row and column.
  RouteProblem cell =
      Profile(RouteFault::BadElevation, 2, TableColumn::PviElevation, TableKind::Profile);
  EXPECT_EQ("变坡点表第 2 行 高程：须为以米计的高程，在 ±10000 m 之内，例如 427.68。",
            ElevationProblemMessage("变坡点表", cell));
  // An unclosed quote counts a line of the text file, not a table row, so no table name is
  // prefixed even though one is passed.
  RouteProblem quote = Profile(RouteFault::UnclosedQuote, 3, TableColumn::None, TableKind::Profile);
  EXPECT_EQ("第 3 行的单元格以双引号开头，但引号没有闭合。",
            ElevationProblemMessage("变坡点表", quote));
  EXPECT_EQ("变坡点表至少须有起点和终点两个变坡点。",
            ElevationProblemMessage("变坡点表", Profile(RouteFault::TooFewPoints, 0,
                                                        TableColumn::None, TableKind::Profile)));
}

TEST(SignWarningMessage, TheCurveByItsLineAndName) {
  // The warning is the curve's line and name as a prefix, then kSameSignNote unchanged.
  EXPECT_EQ(std::string("第 2 行 JD1：") + kSameSignNote, SignWarningMessage({2, "JD1"}));
  // An empty name leaves only the line in the prefix, with no trailing space before the colon.
  EXPECT_EQ(std::string("第 4 行：") + kSameSignNote, SignWarningMessage({4, ""}));
}

}  // namespace
