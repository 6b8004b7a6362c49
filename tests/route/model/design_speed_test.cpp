// The standard's limits by design speed: every speed's gradient under every method's axis, the
// radii, and the speeds a text names.
#include "route/model/design_speed.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The standard's table, written out here apart from the program's: the gradients as n of 1/n
// (the centre line's row, the edge's row) and the radii in metres.
struct SpeedRow {
  // Design speed in km/h; FiguresOfSpeed looks a row up by it.
  int kmh;
  // The centre line's and the edge's maximum gradients, each written as n of 1/n.
  int centre;
  int edge;
  double general;
  double least;
  // The radius without superelevation for a crown of up to 2 % in magnitude; plain_steep holds the
  // one for a steeper crown.
  double plain;
  double plain_steep;
};

// Rows run fastest first, and the DesignSpeeds test checks kDesignSpeeds against this order, row
// by row.
constexpr SpeedRow kStandard[] = {
    {120, 250, 200, 1000, 650, 5500, 7500}, {100, 225, 175, 700, 400, 4000, 5250},
    {80, 200, 150, 400, 250, 2500, 3350},   {60, 175, 125, 200, 125, 1500, 1900},
    {40, 150, 100, 100, 60, 600, 800},      {30, 125, 75, 65, 30, 350, 450},
    {20, 100, 50, 30, 15, 150, 200},
};

struct MethodAxis {
  SuperelevationMethod method;
  RateAxis axis;
  const char* name;
};

// Each method is paired with the row of the table that applies to it. SynchronousCubic and
// AboutCentreLine read the centre line's row; the three edge methods read the edge's row. The name
// only labels the generated tests.
constexpr MethodAxis kMethods[] = {
    {SuperelevationMethod::SynchronousCubic, RateAxis::CentreLine, "SynchronousCubic"},
    {SuperelevationMethod::AboutCentreLine, RateAxis::CentreLine, "AboutCentreLine"},
    {SuperelevationMethod::AboutInnerEdge, RateAxis::Edge, "AboutInnerEdge"},
    {SuperelevationMethod::AboutOuterEdge, RateAxis::Edge, "AboutOuterEdge"},
    {SuperelevationMethod::AboutMedianEdge, RateAxis::Edge, "AboutMedianEdge"},
};

class SpeedByMethod : public testing::TestWithParam<std::tuple<SpeedRow, MethodAxis>> {};

// At 80 km/h under AboutInnerEdge, for example, the axis must be Edge, n must be 150, and rate()
// must equal 1/150.
TEST_P(SpeedByMethod, GivesTheStandardsGradientForTheMethodsAxis) {
  const auto& [row, method] = GetParam();
  const DesignSpeedFigures* figures = FiguresOfSpeed(row.kmh);
  ASSERT_NE(nullptr, figures);
  const StandardRate rate = StandardMaxRate(*figures, method.method);
  EXPECT_EQ(method.axis, rate.axis);
  EXPECT_EQ(method.axis == RateAxis::CentreLine ? row.centre : row.edge, rate.n);
  EXPECT_DOUBLE_EQ(1.0 / rate.n, rate.rate());
}

// Combine crosses 7 speeds with 5 methods into 35 cases, named for instance
// Speed80_AboutInnerEdge.
INSTANTIATE_TEST_SUITE_P(Table, SpeedByMethod,
                         testing::Combine(testing::ValuesIn(kStandard),
                                          testing::ValuesIn(kMethods)),
                         [](const testing::TestParamInfo<std::tuple<SpeedRow, MethodAxis>>& info) {
                           return "Speed" + std::to_string(std::get<0>(info.param).kmh) + "_" +
                                  std::get<1>(info.param).name;
                         });

class SpeedRadii : public testing::TestWithParam<SpeedRow> {};

TEST_P(SpeedRadii, AreTheStandardsAndTheCrownChoosesTheLeastRadiusWithoutSuperelevation) {
  const SpeedRow& row = GetParam();
  const DesignSpeedFigures* figures = FiguresOfSpeed(row.kmh);
  ASSERT_NE(nullptr, figures);
  EXPECT_EQ(row.general, figures->general_radius);
  EXPECT_EQ(row.least, figures->least_radius);
  // Up to a crown of 2 % (either sign) the smaller radius, beyond it the larger.
  EXPECT_EQ(row.plain, PlainRadius(*figures, -2.0f));
  EXPECT_EQ(row.plain, PlainRadius(*figures, 1.5));
  EXPECT_EQ(row.plain_steep, PlainRadius(*figures, -2.01));
  EXPECT_EQ(row.plain_steep, PlainRadius(*figures, 3));
}

INSTANTIATE_TEST_SUITE_P(Table, SpeedRadii, testing::ValuesIn(kStandard),
                         [](const testing::TestParamInfo<SpeedRow>& info) {
                           return "Speed" + std::to_string(info.param.kmh);
                         });

TEST(DesignSpeeds, AreTheSevenOfTheStandardFastestFirst) {
  ASSERT_EQ(std::size(kStandard), kDesignSpeeds.size());
  for (std::size_t i = 0; i < kDesignSpeeds.size(); ++i) {
    EXPECT_EQ(kStandard[i].kmh, kDesignSpeeds[i].kmh) << i;
  }
  // A speed missing from the table, such as 70 or 0, yields nullptr rather than a nearest row.
  EXPECT_EQ(nullptr, FiguresOfSpeed(70));
  EXPECT_EQ(nullptr, FiguresOfSpeed(0));
}

TEST(RateAxisName, IsTheStandardsWordForTheRow) {
  EXPECT_STREQ("中线", RateAxisName(RateAxis::CentreLine));
  EXPECT_STREQ("边线", RateAxisName(RateAxis::Edge));
}

struct SpeedTextCase {
  const char* name;
  const char* text;
  std::optional<int> kmh;
};

class SpeedText : public testing::TestWithParam<SpeedTextCase> {};

// SpeedOfText accepts whole digit strings, including full-width digits and blanks around them. It
// rejects units, decimals, signs, blanks between digits, empty or blank text, and a digit string
// too long for the table. A valid number that is not one of the seven speeds also yields no value.
TEST_P(SpeedText, NamesOneOfTheStandardsSpeedsOrNone) {
  EXPECT_EQ(GetParam().kmh, SpeedOfText(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SpeedText,
    testing::Values(SpeedTextCase{"Sixty", "60", 60}, SpeedTextCase{"Fastest", "120", 120},
                    SpeedTextCase{"Slowest", "20", 20}, SpeedTextCase{"BlanksAround", "  80 ", 80},
                    SpeedTextCase{"FullWidth", "１００", 100},
                    SpeedTextCase{"NotInTheTable", "70", std::nullopt},
                    SpeedTextCase{"Zero", "0", std::nullopt},
                    SpeedTextCase{"Letters", "abc", std::nullopt},
                    SpeedTextCase{"WithUnit", "60km/h", std::nullopt},
                    SpeedTextCase{"Decimal", "60.0", std::nullopt},
                    SpeedTextCase{"Negative", "-60", std::nullopt},
                    SpeedTextCase{"BlankBetween", "6 0", std::nullopt},
                    SpeedTextCase{"Empty", "", std::nullopt},
                    SpeedTextCase{"Blank", "   ", std::nullopt},
                    SpeedTextCase{"TooManyDigits", "1200000000000", std::nullopt}),
    [](const testing::TestParamInfo<SpeedTextCase>& info) { return info.param.name; });

}  // namespace
