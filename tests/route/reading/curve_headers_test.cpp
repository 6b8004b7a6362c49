// Header names of the curve table as offices write them, and names that are no column of ours.
#include "route/reading/curve_headers.h"
#include "route/model/route_columns.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// One row of the parameterised table: a readable case name, a header as it is written in a sheet,
// and the column ColumnOfHeader must give for it (nullopt when the header must match no column).
struct HeaderCase {
  // The naming lambda of the instantiation uses this as the generated test's name, so it must be
  // unique within the suite and hold only letters, digits and underscores.
  const char* name;
  const char* header;
  // EXPECT_EQ on optionals checks presence and value together, so a nullopt case fails if any
  // column is returned.
  std::optional<RouteColumn> column;
};

class ColumnOfHeaderCase : public testing::TestWithParam<HeaderCase> {};

// Each case checks only the header-to-column direction. The reverse, that the text ColumnName
// gives maps back to the same column, is checked by EachNameIsKnownAsItsOwnHeader below.
TEST_P(ColumnOfHeaderCase, KnowsTheColumn) {
  EXPECT_EQ(GetParam().column, ColumnOfHeader(GetParam().header));
}

// STREQ compares the exact bytes, so any change of spelling in ColumnName fails here, including
// the prime character of "B′".
TEST(ColumnName, NamesEachColumnAsMessagesDo) {
  EXPECT_STREQ("交点", ColumnName(RouteColumn::Name));
  EXPECT_STREQ("转向", ColumnName(RouteColumn::Turn));
  EXPECT_STREQ("K4", ColumnName(RouteColumn::K4));
  EXPECT_STREQ("I2", ColumnName(RouteColumn::I2));
  // This is the prime sign, not an ASCII apostrophe; the header cases below show both "B′（m）" and
  // "b'" map to Width.
  EXPECT_STREQ("B′", ColumnName(RouteColumn::Width));
  EXPECT_STREQ("Lc", ColumnName(RouteColumn::Lc));
  EXPECT_STREQ("R", ColumnName(RouteColumn::Radius));
  EXPECT_STREQ("转角", ColumnName(RouteColumn::Angle));
}

TEST(ColumnName, EachNameIsKnownAsItsOwnHeader) {
  // Walks every value from 0 to kRouteColumnCount, relying on RouteColumn running contiguously
  // from zero. A column added without a name that ColumnOfHeader recognises fails here.
  for (int c = 0; c < kRouteColumnCount; ++c) {
    const auto column = static_cast<RouteColumn>(c);
    // Streaming the name labels a failure with the column's text rather than its enum value.
    EXPECT_EQ(column, ColumnOfHeader(ColumnName(column))) << ColumnName(column);
  }
}

// The cases show how loosely headers match: letters in either case or full width, point letters
// before or after the Chinese name, and units or point letters in ASCII or full-width brackets.
// The nullopt cases stay unmatched even when they hold a known word, such as "桩号" alone, "交点桩号",
// or two point codes run together in "ZHHY".
INSTANTIATE_TEST_SUITE_P(
    Headers, ColumnOfHeaderCase,
    testing::Values(HeaderCase{"OwnName", "K1", RouteColumn::K1},
                    HeaderCase{"PointLetters", "ZH", RouteColumn::K1},
                    HeaderCase{"LowerCaseWithStation", "hy 桩号", RouteColumn::K2},
                    HeaderCase{"ChineseName", "圆缓点", RouteColumn::K3},
                    HeaderCase{"ChineseThenLetters", "缓直点 HZ", RouteColumn::K4},
                    HeaderCase{"LettersThenChinese", "HZ缓直点", RouteColumn::K4},
                    HeaderCase{"FullWidthLetters", "Ｋ３", RouteColumn::K3},
                    HeaderCase{"OwnNameWithPointInBrackets", "K2（HY）", RouteColumn::K2},
                    HeaderCase{"SlopeWithUnit", "I1（%）", RouteColumn::I1},
                    HeaderCase{"SlopeLowerCase", "i2 (%)", RouteColumn::I2},
                    HeaderCase{"SlopeInChinese", "超高横坡", RouteColumn::I2},
                    HeaderCase{"Turn", "转向", RouteColumn::Turn},
                    HeaderCase{"PointNumber", "交点号", RouteColumn::Name},
                    HeaderCase{"PointNumberShort", "交点", RouteColumn::Name},
                    HeaderCase{"PointNumberLetters", "jd", RouteColumn::Name},
                    HeaderCase{"WidthOwnName", "B′（m）", RouteColumn::Width},
                    HeaderCase{"WidthApostrophe", "b'", RouteColumn::Width},
                    HeaderCase{"WidthLetter", "B", RouteColumn::Width},
                    HeaderCase{"HalfWidth", "半幅宽 (m)", RouteColumn::Width},
                    HeaderCase{"AxisToEdge", "旋转轴至边缘宽度", RouteColumn::Width},
                    // Columns of real sheets read where the table needs them.
                    HeaderCase{"Deflection", "转角值", RouteColumn::Angle},
                    HeaderCase{"DeflectionWithDirectionInBrackets", "转角（左/右）",
                               RouteColumn::Angle},
                    HeaderCase{"LeftDeflection", "左偏角", RouteColumn::LeftAngle},
                    HeaderCase{"RightTurnAngle", "右转角", RouteColumn::RightAngle},
                    HeaderCase{"Radius", "半径 R（m）", RouteColumn::Radius},
                    HeaderCase{"RadiusLetter", "R", RouteColumn::Radius},
                    HeaderCase{"TransitionLengthLetters", "Lc (m)", RouteColumn::Lc},
                    HeaderCase{"TransitionLengthChinese", "超高渐变段长度（m）", RouteColumn::Lc},
                    HeaderCase{"TransitionLengthOtherWord", "超高过渡段长度", RouteColumn::Lc},
                    HeaderCase{"CircleStart", "ZY 桩号", RouteColumn::ZY},
                    HeaderCase{"CircleEndChinese", "圆直点", RouteColumn::YZ},
                    // The words designers use for the values the computation takes.
                    HeaderCase{"SuperelevationValue", "超高值（%）", RouteColumn::I2},
                    HeaderCase{"SuperelevationSlopeDegree", "超高横坡度", RouteColumn::I2},
                    HeaderCase{"FullSuperelevation", "全超高", RouteColumn::I2},
                    HeaderCase{"WideningValue", "加宽值(m)", RouteColumn::Widening},
                    HeaderCase{"FullWidening", "全加宽", RouteColumn::Widening},
                    HeaderCase{"CircleRadius", "圆曲线半径（m）", RouteColumn::Radius},
                    HeaderCase{"HorizontalCurveRadius", "平曲线半径", RouteColumn::Radius},
                    HeaderCase{"HalfPavementWidth", "半幅路面宽度", RouteColumn::Width},
                    // The extra columns of a designer's sheet are none of the program's.
                    HeaderCase{"PointStation", "交点桩号", std::nullopt},
                    HeaderCase{"TransitionLength", "缓和曲线长度 Ls", std::nullopt},
                    HeaderCase{"TangentLength", "切线长度T", std::nullopt},
                    HeaderCase{"MidPoint", "QZ", std::nullopt},
                    HeaderCase{"StationAlone", "桩号", std::nullopt},
                    HeaderCase{"PointsRunTogether", "ZHHY", std::nullopt},
                    HeaderCase{"Empty", "", std::nullopt}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

// One heading with two expected answers: whether IsUnusedHeading treats it as a known column that
// is not read, and whether MayHoldComputedValue flags it as possibly holding a value the
// computation needs.
struct UnusedCase {
  const char* header;
  bool unused;
  bool may_hold_value;
};

// The headings a curve table holds beside the program's columns are known and not read; one that
// speaks of superelevation, widening, a width or a radius and is none of them may hold a value
// the computation needs.
TEST(IsUnusedHeading, KnowsTheDesignersOtherColumns) {
  // The cases cover three outcomes: unused and not flagged, such as "备注"; neither, such as
  // "超高横坡（%）" or "加宽（内侧）值"; and flagged but not unused, such as "路面宽度" or "竖曲线半径". No case expects
  // both to be true.
  for (const UnusedCase& c :
       {UnusedCase{"交点桩号", true, false}, UnusedCase{"缓和曲线长度 Ls（m）", true, false},
        UnusedCase{"切线长度T", true, false}, UnusedCase{"外距 E（m）", true, false},
        UnusedCase{"QZ 桩号", true, false}, UnusedCase{"曲线要素值（m）", true, false},
        UnusedCase{"备注", true, false}, UnusedCase{"超高方式", true, false},
        UnusedCase{"超高横坡（%）", false, false}, UnusedCase{"加宽值", false, false},
        UnusedCase{"桩号偏距", false, false}, UnusedCase{"路面宽度", false, true},
        UnusedCase{"超高设计值", false, true}, UnusedCase{"竖曲线半径", false, true},
        UnusedCase{"加宽（内侧）值", false, false}}) {
    // All cases share one test name, so the streamed header is what identifies the failing one.
    EXPECT_EQ(c.unused, IsUnusedHeading(c.header)) << c.header;
    EXPECT_EQ(c.may_hold_value, MayHoldComputedValue(c.header)) << c.header;
  }
}

}  // namespace
