// Header names of the curve table as offices write them, and names that are no column of ours.
#include "route/route_columns.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// column is nullopt where the header names no column the reader uses.
struct HeaderCase {
  const char* name;
  const char* header;
  std::optional<RouteColumn> column;
};

class ColumnOfHeaderCase : public testing::TestWithParam<HeaderCase> {};

TEST_P(ColumnOfHeaderCase, KnowsTheColumn) {
  EXPECT_EQ(GetParam().column, ColumnOfHeader(GetParam().header));
}

// Letters match in any case and in full width. A trailing 桩号 or a bracketed unit is dropped. 交点桩号
// maps to its own column, while a bare 桩号, run-together points and an empty header map to none.
INSTANTIATE_TEST_SUITE_P(
    Headers, ColumnOfHeaderCase,
    testing::Values(HeaderCase{"PointLetters", "ZH", RouteColumn::ZH},
                    HeaderCase{"LowerCaseWithStation", "hy 桩号", RouteColumn::HY},
                    HeaderCase{"ChineseName", "圆缓点", RouteColumn::YH},
                    HeaderCase{"ChineseThenLetters", "缓直点 HZ", RouteColumn::HZ},
                    HeaderCase{"LettersThenChinese", "QZ曲中点", RouteColumn::QZ},
                    HeaderCase{"FullWidthLetters", "ＺＹ", RouteColumn::ZY},
                    HeaderCase{"ShortChinese", "圆直", RouteColumn::YZ},
                    HeaderCase{"OwnTransitionName", "K1", RouteColumn::K1},
                    HeaderCase{"OwnTransitionChinese", "全超高终点桩号", RouteColumn::K3},
                    HeaderCase{"UnitInBrackets", "超高横坡（%）", RouteColumn::FullSlope},
                    HeaderCase{"UnitInAsciiBrackets", "超高(%)", RouteColumn::FullSlope},
                    HeaderCase{"SlopeSymbol", "i2", RouteColumn::FullSlope},
                    HeaderCase{"Deflection", "转角值", RouteColumn::Turn},
                    HeaderCase{"LeftDeflection", "左转角", RouteColumn::LeftTurn},
                    HeaderCase{"RightDeflection", "右偏角", RouteColumn::RightTurn},
                    HeaderCase{"PointNumber", "交点号", RouteColumn::Name},
                    HeaderCase{"PointNumberLetters", "JD", RouteColumn::Name},
                    // 交点桩号 is a station of its own, not 交点 with 桩号 dropped.
                    HeaderCase{"PointStation", "交点桩号", RouteColumn::JdStation},
                    HeaderCase{"PointStationLetters", "JD桩号", RouteColumn::JdStation},
                    HeaderCase{"Radius", "半径 R（m）", std::nullopt},
                    HeaderCase{"TransitionLength", "缓和曲线长度 Ls", std::nullopt},
                    HeaderCase{"TangentLength", "切线长度T", std::nullopt},
                    HeaderCase{"StationAlone", "桩号", std::nullopt},
                    HeaderCase{"PointsRunTogether", "ZHHY", std::nullopt},
                    HeaderCase{"Empty", "", std::nullopt}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

}  // namespace
