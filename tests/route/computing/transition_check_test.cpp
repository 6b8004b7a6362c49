// Each transition's gradients, level crossing and verdict, against figures worked out by hand.
#include "route/computing/transition_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "entry/slope_sign.h"
#include "route/presenting/check_table.h"

namespace {

// A right turn: transitions 100 → 170 and 300 → 370 (Lc = 70) from I1 to I2.
RouteCurve Curve(float i1, float i2, const char* name = "JD1") {
  RouteCurve curve;
  curve.name = name;
  curve.line = 2;
  curve.turn_direction = 1;
  curve.k1 = 100;
  curve.k2 = 170;
  curve.k3 = 300;
  curve.k4 = 370;
  curve.i1 = i1;
  curve.i2 = i2;
  return curve;
}

RouteSettings Width(std::optional<double> width, std::optional<double> max_rate = std::nullopt,
                    double min_rate = 1.0 / 330) {
  RouteSettings settings;
  settings.width = width;
  settings.max_rate = max_rate;
  settings.min_rate = min_rate;
  return settings;
}

// The cells of the check table's row `row` (from 1, after the header).
std::vector<std::string> Row(const Route& route, const RouteSettings& settings, std::size_t row) {
  return CellTexts(CheckTable(route, CheckTransitions(route, settings)).at(row));
}

TEST(LevelPlace, SolvesTheBlendToANinthDecimal) {
  // x²(3 − 2x) = s has the root ½ + sin(asin(2s − 1) / 3) between 0 and 1.
  for (const double share : {1e-9, 0.25, 0.5, 0.75, 0.999999}) {
    const double expected = 0.5 + std::sin(std::asin(2 * share - 1) / 3);
    EXPECT_NEAR(expected, LevelPlace(share), 1e-9) << share;
  }
  EXPECT_NEAR(0.3263518223, LevelPlace(0.25), 1e-9);
}

struct FigureCase {
  const char* name;
  RouteCurve curve;
  int transition;  // 0 the first, 1 the second
  std::optional<double> width;
  std::vector<std::string> row;  // the check table's cells
};

class CheckFigures : public testing::TestWithParam<FigureCase> {};

TEST_P(CheckFigures, AgreeWithTheHandWorkedFigures) {
  const FigureCase& c = GetParam();
  const Route route{{c.curve}};
  EXPECT_EQ(c.row, Row(route, Width(c.width), static_cast<std::size_t>(c.transition) + 1));
}

// B′ = 3.75, Δi = 8 over 70 m: Δh = 0.300 m, p̄ = 0.3 / 70 = 1/233.3, p̂ = 1/155.6; the edge is
// level where x²(3 − 2x) = 2/8, x₀ = 0.326352 (22.845 m in), p₀ = p̄ · 6x₀(1 − x₀) = 1/176.9.
INSTANTIATE_TEST_SUITE_P(
    Transitions, CheckFigures,
    testing::Values(
        FigureCase{"CrownMinusTwoToSixFirst",
                   Curve(-2, 6),
                   0,
                   3.75,
                   {"JD1", "第一", "K0+100.000", "K0+170.000", "70.000", "8.000", "-4.000", "3.75",
                    "1/233", "1/156", "外侧", "K0+122.845", "1/177", "满足"}},
        // The second transition runs back: the outside edge is level 22.845 m before K4.
        FigureCase{"CrownMinusTwoToSixSecondMirrored",
                   Curve(-2, 6),
                   1,
                   3.75,
                   {"JD1", "第二", "K0+300.000", "K0+370.000", "70.000", "-8.000", "4.000", "3.75",
                    "1/233", "1/156", "外侧", "K0+347.155", "1/177", "满足"}},
        // Slopes of the same sign: the inside edge goes 2 → −6 and is the one that passes level.
        FigureCase{"SameSignsCrossOnTheInside",
                   Curve(2, 6),
                   0,
                   3.75,
                   {"JD1", "第一", "K0+100.000", "K0+170.000", "70.000", "4.000", "-8.000", "3.75",
                    "1/233", "1/156", "内侧", "K0+122.845", "1/177", "满足"}},
        // An edge that starts level does not pass level inside the transition.
        FigureCase{"LevelStartNoCrossing",
                   Curve(0, 6),
                   0,
                   3.75,
                   {"JD1", "第一", "K0+100.000", "K0+170.000", "70.000", "6.000", "-6.000", "3.75",
                    "1/311", "1/207", "", "", "", "满足"}},
        // Without a width: |Δi| / Lc = 8 / 70 = 0.114 %/m, 1.5 times 0.171, 0.151 where level.
        FigureCase{"NoWidthInPercentPerMetre",
                   Curve(-2, 6),
                   0,
                   std::nullopt,
                   {"JD1", "第一", "K0+100.000", "K0+170.000", "70.000", "8.000", "-4.000", "",
                    "0.114", "0.171", "外侧", "K0+122.845", "0.151", "未给出宽度"}}),
    [](const testing::TestParamInfo<FigureCase>& info) { return info.param.name; });

// B′ = 12.5 and Δi = 8 over Lc = 64 make exact binary figures: p̄ = 1/64 = 0.015625 and
// p̂ = 0.0234375; the outside edge is level where p₀ = p̄ · 1.319 = 0.0206.
RouteCurve ExactCurve() {
  RouteCurve curve = Curve(-2, 6);
  curve.k2 = curve.k1 + 64;
  return curve;
}

struct VerdictCase {
  const char* name;
  std::optional<double> max_rate;
  double min_rate;
  const char* verdict;
  bool fails;
};

class CheckVerdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(CheckVerdict, JudgesAtAndJustBeyondEachLimit) {
  const VerdictCase& c = GetParam();
  const Route route{{ExactCurve()}};
  const std::vector<TransitionCheck> checks =
      CheckTransitions(route, Width(12.5, c.max_rate, c.min_rate));
  EXPECT_EQ(0.015625, checks[0].mean_rate);
  EXPECT_EQ(c.verdict, Verdict(checks[0]));
  EXPECT_EQ(c.fails, checks[0].fails());
  EXPECT_EQ(c.fails ? 1u : 0u, FailingCount({checks[0]}));
}

const double kLevelRate = 0.015625 * 6 * LevelPlace(0.25) * (1 - LevelPlace(0.25));

INSTANTIATE_TEST_SUITE_P(
    Limits, CheckVerdict,
    testing::Values(VerdictCase{"NoMaximum", std::nullopt, 1.0 / 330, "满足", false},
                    VerdictCase{"PeakAtTheMaximum", 0.0234375, 1.0 / 330, "满足", false},
                    VerdictCase{"PeakJustBeyond", 0.0234374, 1.0 / 330, "超限（峰值）", true},
                    VerdictCase{"MeanAtTheMaximum", 0.015625, 1.0 / 330, "超限（峰值）", true},
                    VerdictCase{"MeanJustBeyond", 0.0156249, 1.0 / 330, "超限（平均）", true},
                    VerdictCase{"LevelAtTheMinimum", std::nullopt, kLevelRate, "满足", false},
                    VerdictCase{"LevelJustBelow", std::nullopt, kLevelRate*(1 + 1e-12), "排水不足",
                                true},
                    VerdictCase{"BothFail", 0.01, 0.03, "超限（平均）、排水不足", true}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

TEST(CheckTransitions, JudgesNothingWithoutAWidth) {
  const Route route{{ExactCurve()}};
  const std::vector<TransitionCheck> checks =
      CheckTransitions(route, Width(std::nullopt, 1e-9, 1.0));
  EXPECT_FALSE(checks[0].fails());
  EXPECT_EQ(0u, FailingCount(checks));
}

TEST(CheckTransitions, ListsBothTransitionsOfEveryCurveInRouteOrder) {
  RouteCurve next = Curve(-1.5f, 4, "JD2");
  next.k1 += 400, next.k2 += 400, next.k3 += 400, next.k4 += 400;
  const std::vector<TransitionCheck> checks =
      CheckTransitions(Route{{Curve(-2, 6), next}}, Width(3.75));
  ASSERT_EQ(4u, checks.size());
  const std::vector<std::pair<std::size_t, int>> expected = {{0, 1}, {0, 2}, {1, 1}, {1, 2}};
  for (std::size_t i = 0; i < checks.size(); ++i) {
    EXPECT_EQ(expected[i], std::make_pair(checks[i].curve, checks[i].position)) << i;
  }
  EXPECT_EQ(500.0, checks[2].start);
  EXPECT_EQ(570.0, checks[2].end);
}

TEST(SignWarnings, NotesEachCurveWhoseSlopesHaveTheSameSign) {
  RouteCurve positive = Curve(2, 6, "JD1");
  RouteCurve usual = Curve(-2, 6, "JD2");
  usual.line = 3;
  RouteCurve negative = Curve(-2, -6, "");
  negative.line = 4;
  RouteCurve level = Curve(0, 6, "JD5");
  level.line = 5;
  // Each curve by its line and name; one without a name is named by its line alone.
  const std::vector<SignWarning> expected = {{2, "JD1"}, {4, ""}};
  EXPECT_EQ(expected, SignWarnings(Route{{positive, usual, negative, level}}));
}

// A curve without superelevation (a large radius) has no transition: nothing to check, so the
// curves around it keep their rows and its name stands in none.
TEST(CheckTransitions, PassOverACurveWithoutSuperelevation) {
  RouteCurve flat = Curve(-2, 0, "JD2");
  flat.superelevated = false;
  flat.k1 = flat.k2 = 400;
  flat.k3 = flat.k4 = 500;
  RouteCurve next = Curve(-2, 6, "JD3");
  next.k1 += 600, next.k2 += 600, next.k3 += 600, next.k4 += 600;
  const Route route{{Curve(-2, 6), flat, next}};
  const std::vector<TransitionCheck> checks = CheckTransitions(route, Width(3.75));
  ASSERT_EQ(4u, checks.size());
  EXPECT_EQ(0u, checks[1].curve);
  EXPECT_EQ(2u, checks[2].curve);
  for (const TransitionCheck& check : checks) {
    EXPECT_GT(check.length, 0);
  }
}

// The check under the standard's methods: p = B′·Δi / Lc with B′ from the method's axis,
// judged on p itself when the transition is linear.
namespace methods {

using Method = SuperelevationMethod;

// A right turn from a −2 % crown to 8 %: Δi = 10 % over a first transition of `length` metres
// from K0+100, full superelevation for 100 m, the second transition as long.
RouteCurve Curve(double length) {
  RouteCurve curve;
  curve.name = "JD1";
  curve.line = 2;
  curve.turn_direction = 1;
  curve.k1 = 100;
  curve.k2 = 100 + length;
  curve.k3 = curve.k2 + 100;
  curve.k4 = curve.k3 + length;
  curve.i1 = -2;
  curve.i2 = 8;
  return curve;
}

// B = 7 m, b_J = 0.75 m, shoulder −3 %.
RouteSettings Settings(Method method, TransitionShape shape, std::optional<double> max_rate,
                       double min_rate = 1.0 / 330) {
  RouteSettings settings;
  settings.method.method = method;
  settings.method.shape = shape;
  settings.method.section = CrossSection{7, 0.75, -3};
  settings.max_rate = max_rate;
  settings.min_rate = min_rate;
  return settings;
}

struct VerdictCase {
  const char* name;
  Method method;
  TransitionShape shape;
  double length;
  std::optional<double> max_rate;
  double min_rate;
  const char* verdict;
};

class MethodVerdict : public testing::TestWithParam<VerdictCase> {};

TEST_P(MethodVerdict, JudgesTheStandardsGradient) {
  const VerdictCase& c = GetParam();
  const Route route{{Curve(c.length)}};
  const std::vector<TransitionCheck> checks =
      CheckTransitions(route, Settings(c.method, c.shape, c.max_rate, c.min_rate));
  ASSERT_EQ(2u, checks.size());
  for (const TransitionCheck& check : checks) {
    EXPECT_EQ(c.verdict, Verdict(check)) << check.position;
  }
}

// About the centre line B′ = 3.5 m and Δi = i_G + i_h: p = 3.5 × 0.10 / Lc; 52.5 m make 1/150
// exactly. About an edge B′ = 7 m and Δi = i_h alone: p = 7 × 0.08 / Lc; 184.8 m make 1/330 and
// 84 m make 1/150 exactly. About a median edge b1 = 7 m and Δi = i_1 + i_h: 105 m make 1/150.
INSTANTIATE_TEST_SUITE_P(
    Limits, MethodVerdict,
    testing::Values(
        VerdictCase{"LinearAtTheMaximum", Method::AboutCentreLine, TransitionShape::Linear, 52.5,
                    1.0 / 150, 1.0 / 330, "满足"},
        VerdictCase{"LinearJustBeyondTheMaximum", Method::AboutCentreLine, TransitionShape::Linear,
                    52.49, 1.0 / 150, 1.0 / 330, "超限"},
        VerdictCase{"CubicPeakBeyondTheMaximum", Method::AboutCentreLine, TransitionShape::Cubic,
                    52.5, 1.0 / 150, 1.0 / 330, "超限（峰值）"},
        VerdictCase{"CubicMeanBeyondTheMaximum", Method::AboutCentreLine, TransitionShape::Cubic,
                    52.49, 1.0 / 150, 1.0 / 330, "超限（平均）"},
        VerdictCase{"LinearAtTheDrainageMinimum", Method::AboutInnerEdge, TransitionShape::Linear,
                    184.8, std::nullopt, 1.0 / 330, "满足"},
        VerdictCase{"LinearJustBelowTheDrainageMinimum", Method::AboutInnerEdge,
                    TransitionShape::Linear, 184.81, std::nullopt, 1.0 / 330, "排水不足"},
        VerdictCase{"InnerEdgeAtTheMaximum", Method::AboutInnerEdge, TransitionShape::Linear, 84,
                    1.0 / 150, 1.0 / 330, "满足"},
        VerdictCase{"InnerEdgeJustBeyondTheMaximum", Method::AboutInnerEdge,
                    TransitionShape::Linear, 83.99, 1.0 / 150, 1.0 / 330, "超限"},
        // p = 0.35 / 150 just below the minimum: the cubic is steeper than p where the outer
        // half is level, 6k(1 − k) = 1.24.
        VerdictCase{"CubicDrainsWhereTheLinearDoesNot", Method::AboutCentreLine,
                    TransitionShape::Cubic, 150, std::nullopt, 0.35 / 150 * 1.1, "满足"},
        VerdictCase{"LinearDoesNotDrain", Method::AboutCentreLine, TransitionShape::Linear, 150,
                    std::nullopt, 0.35 / 150 * 1.1, "排水不足"},
        VerdictCase{"OuterEdgeLikeInner", Method::AboutOuterEdge, TransitionShape::Linear, 84,
                    1.0 / 150, 1.0 / 330, "满足"},
        VerdictCase{"OuterEdgeJustBeyondTheMaximum", Method::AboutOuterEdge,
                    TransitionShape::Linear, 83.99, 1.0 / 150, 1.0 / 330, "超限"},
        VerdictCase{"MedianEdgeAtTheMaximum", Method::AboutMedianEdge, TransitionShape::Linear, 105,
                    1.0 / 150, 1.0 / 330, "满足"},
        VerdictCase{"MedianEdgeAtB1", Method::AboutMedianEdge, TransitionShape::Linear, 104.99,
                    1.0 / 150, 1.0 / 330, "超限"}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

TEST(CheckTransitions, FindsWhereTheOuterHalfIsLevel) {
  struct Case {
    Method method;
    TransitionShape shape;
    double share;  // k where the outer half's slope is 0
  };
  // About the centre line and the outer edge the outer half turns at once: u = 2 / 10. About the
  // inner edge its slope follows the textbook's outer edge: u = 4.25 × 0.02 / (0.75 × 0.02 +
  // 7.75 × 0.08) = 0.085 / 0.635. The cubic reaches u at k with 3k² − 2k³ = u.
  const Case cases[] = {
      {Method::AboutCentreLine, TransitionShape::Linear, 0.2},
      {Method::AboutOuterEdge, TransitionShape::Linear, 0.2},
      {Method::AboutInnerEdge, TransitionShape::Linear, 0.085 / 0.635},
      {Method::AboutCentreLine, TransitionShape::Cubic, LevelPlace(0.2)},
  };
  for (const Case& c : cases) {
    const Route route{{Curve(80)}};
    const std::vector<TransitionCheck> checks =
        CheckTransitions(route, Settings(c.method, c.shape, std::nullopt));
    EXPECT_EQ(CrossingEdge::Outside, checks[0].crossing);
    EXPECT_NEAR(100 + 80 * c.share, checks[0].crossing_station, 1e-9) << MethodName(c.method);
    // The second transition runs back from K4 = 360.
    EXPECT_NEAR(360 - 80 * c.share, checks[1].crossing_station, 1e-9) << MethodName(c.method);
    const double p = checks[0].mean_rate;
    const double expected =
        c.shape == TransitionShape::Linear ? p : p * 6 * LevelPlace(0.2) * (1 - LevelPlace(0.2));
    EXPECT_NEAR(expected, checks[0].crossing_rate, 1e-15) << MethodName(c.method);
  }
}

TEST(CheckTransitions, WithoutACrossSectionTheRoutesWidthHolds) {
  RouteSettings settings = Settings(Method::AboutCentreLine, TransitionShape::Linear, std::nullopt);
  settings.method.section.reset();
  settings.width = 3.75;
  const std::vector<TransitionCheck> checks = CheckTransitions(Route{{Curve(75)}}, settings);
  EXPECT_EQ(3.75, checks[0].width);
  EXPECT_NEAR(3.75 * 0.10 / 75, checks[0].mean_rate, 1e-15);
  EXPECT_EQ(checks[0].mean_rate, checks[0].peak_rate);
}

}  // namespace methods

}  // namespace
