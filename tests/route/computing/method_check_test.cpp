// The check of each transition under the standard's methods: p = B′·Δi / Lc with B′ from the
// method's axis, judged on p itself when the transition is linear.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "route/computing/transition_check.h"
#include "route/presenting/check_table.h"

namespace {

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

// About the centre line B′ = 3.5 m: p = 3.5 × 0.10 / Lc; 52.5 m make 1/150 exactly. About the
// inner edge B′ = 7 m: 231 m make 1/330 exactly.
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
                    231, std::nullopt, 1.0 / 330, "满足"},
        VerdictCase{"LinearJustBelowTheDrainageMinimum", Method::AboutInnerEdge,
                    TransitionShape::Linear, 231.01, std::nullopt, 1.0 / 330, "排水不足"},
        // p = 0.35 / 150 just below the minimum: the cubic is steeper than p where the outer
        // half is level, 6k(1 − k) = 1.24.
        VerdictCase{"CubicDrainsWhereTheLinearDoesNot", Method::AboutCentreLine,
                    TransitionShape::Cubic, 150, std::nullopt, 0.35 / 150 * 1.1, "满足"},
        VerdictCase{"LinearDoesNotDrain", Method::AboutCentreLine, TransitionShape::Linear, 150,
                    std::nullopt, 0.35 / 150 * 1.1, "排水不足"},
        VerdictCase{"OuterEdgeLikeInner", Method::AboutOuterEdge, TransitionShape::Linear, 105,
                    1.0 / 150, 1.0 / 330, "满足"},
        VerdictCase{"MedianEdgeAtB1", Method::AboutMedianEdge, TransitionShape::Linear, 104.99,
                    1.0 / 150, 1.0 / 330, "超限"}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

TEST(MethodCheck, FindsWhereTheOuterHalfIsLevel) {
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

TEST(MethodCheck, TheTableNamesTheMethodAndTheAxisWidth) {
  const Route route{{Curve(70)}};
  const TextTable table = CheckTable(
      route, CheckTransitions(
                 route, Settings(Method::AboutInnerEdge, TransitionShape::Linear, 1.0 / 100)));
  const std::vector<std::string> header = {
      "交点",         "缓和段",       "超高方式",
      "起点桩号",     "终点桩号",     "Lc（m）",
      "外侧 Δi（%）", "内侧 Δi（%）", "B′ 旋转轴至行车道外侧边缘（m）",
      "平均渐变率",   "最大渐变率",   "过零边",
      "过零桩号",     "过零处渐变率", "结论"};
  EXPECT_EQ(header, CellTexts(table[0]));
  // p = 7 × 0.10 / 70 = 1/100; level 0.13386 × 70 = 9.370 m in.
  const std::vector<std::string> row = {
      "JD1", "第一",  "绕内边线，线性", "K0+100.000", "K0+170.000", "70.000", "10.000", "-6.000",
      "7",   "1/100", "1/100",          "外侧",       "K0+109.370", "1/100",  "满足"};
  EXPECT_EQ(row, CellTexts(table[1]));
}

TEST(MethodCheck, WithoutACrossSectionTheRoutesWidthHolds) {
  RouteSettings settings = Settings(Method::AboutCentreLine, TransitionShape::Linear, std::nullopt);
  settings.method.section.reset();
  settings.width = 3.75;
  const std::vector<TransitionCheck> checks = CheckTransitions(Route{{Curve(75)}}, settings);
  EXPECT_EQ(3.75, checks[0].width);
  EXPECT_NEAR(3.75 * 0.10 / 75, checks[0].mean_rate, 1e-15);
  EXPECT_EQ(checks[0].mean_rate, checks[0].peak_rate);
}

}  // namespace
