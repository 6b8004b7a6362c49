// The check table's headings and widths, and the failures of each curve in words.
#include "route/presenting/check_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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

TEST(CheckTable, HeadsTheRatesByWhetherAWidthIsGiven) {
  const Route route{{Curve(-2, 6)}};
  const TextTable with = CheckTable(route, CheckTransitions(route, Width(3.75)));
  const std::vector<std::string> header = {
      "交点",         "缓和段",       "起点桩号",     "终点桩号",   "Lc（m）",
      "外侧 Δi（%）", "内侧 Δi（%）", "B′（m）",      "平均渐变率", "最大渐变率（三次曲线）",
      "过零边",       "过零桩号",     "过零处渐变率", "结论"};
  EXPECT_EQ(header, CellTexts(with.front()));
  const TextTable without = CheckTable(route, CheckTransitions(route, Width(std::nullopt)));
  EXPECT_EQ("平均横坡变化率（%/m）", without.front()[8]);
  EXPECT_EQ("最大横坡变化率（%/m）", without.front()[9]);
  EXPECT_EQ(3u, without.size());
}

TEST(CheckTable, ACurvesOwnWidthHoldsForItAndTheRouteWidthForTheRest) {
  RouteCurve own = Curve(-2, 6, "JD1");
  own.width = 7.5;
  RouteCurve next = Curve(-2, 6, "JD2");
  next.k1 += 400, next.k2 += 400, next.k3 += 400, next.k4 += 400;
  const Route route{{own, next}};
  const TextTable table = CheckTable(route, CheckTransitions(route, Width(3.75)));
  EXPECT_EQ("7.5", table[1][7].text);
  EXPECT_EQ("1/117", table[1][8].text);  // 7.5 · 0.08 / 70 = 1/116.7
  EXPECT_EQ("3.75", table[3][7].text);
  EXPECT_EQ("1/233", table[3][8].text);
  // Without a route width the curve without one is written per metre beside the gradients.
  const TextTable partly = CheckTable(route, CheckTransitions(route, Width(std::nullopt)));
  EXPECT_EQ("平均渐变率", partly[0][8].text);
  EXPECT_EQ("0.114 %/m", partly[3][8].text);
  EXPECT_EQ("未给出宽度", partly[3][13]);
}

// B′ = 12.5 and Δi = 8 over Lc = 64 make exact binary figures: p̄ = 1/64 = 0.015625 and
// p̂ = 0.0234375; the outside edge is level where p₀ = p̄ · 1.319 = 0.0206.
RouteCurve ExactCurve() {
  RouteCurve curve = Curve(-2, 6);
  curve.k2 = curve.k1 + 64;
  return curve;
}

TEST(CurveFailures, NamesTheFailingTransitionsOfTheCurve) {
  const Route route{{ExactCurve()}};
  // The peak is 0.0234 over the first transition (64 m), 0.0214 over the second (70 m).
  const std::vector<TransitionCheck> checks = CheckTransitions(route, Width(12.5, 0.022));
  EXPECT_EQ("第一：超限（峰值）", CurveFailures(checks, 0));
  EXPECT_EQ("", CurveFailures(CheckTransitions(route, Width(12.5, 0.03)), 0));
}

// Every curve's failures at once are each curve's CurveFailures, with both transitions failing,
// one failing and none.
TEST(CurveFailures, OfEveryCurveAtOnceAreThoseOfEachCurve) {
  RouteCurve second = ExactCurve();
  second.k1 += 1000, second.k2 += 1000, second.k3 += 1000, second.k4 += 1000;
  for (const double limit : {0.02, 0.022, 0.03}) {
    const std::vector<TransitionCheck> checks =
        CheckTransitions(Route{{ExactCurve(), second}}, Width(12.5, limit));
    const std::vector<std::string> all = FailuresOfCurves(checks, 2);
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ(CurveFailures(checks, 0), all[0]) << limit;
    EXPECT_EQ(CurveFailures(checks, 1), all[1]) << limit;
    EXPECT_EQ(limit == 0.03, all[0].empty()) << limit;
    EXPECT_EQ(limit == 0.02, all[0].find("第二") != std::string::npos) << all[0];
  }
}

// Under a method of the standard the table names it and gives B′ from its axis.
TEST(CheckTable, NamesTheMethodAndTheAxisWidth) {
  // The first transition runs K0+100 → K0+170 from −2 % to 8 %: Δi = 10 % over Lc = 70 m.
  const Route route{{Curve(-2, 8)}};
  RouteSettings settings = Width(std::nullopt, 1.0 / 100);
  settings.method.method = SuperelevationMethod::AboutInnerEdge;
  settings.method.shape = TransitionShape::Linear;
  settings.method.section = CrossSection{7, 0.75, -3};
  const TextTable table = CheckTable(route, CheckTransitions(route, settings));
  const std::vector<std::string> header = {
      "交点",         "缓和段",       "超高方式",
      "起点桩号",     "终点桩号",     "Lc（m）",
      "外侧 Δi（%）", "内侧 Δi（%）", "B′ 旋转轴至行车道外侧边缘（m）",
      "平均渐变率",   "最大渐变率",   "过零边",
      "过零桩号",     "过零处渐变率", "结论"};
  EXPECT_EQ(header, CellTexts(table[0]));
  // About the inner edge Δi is i_h alone: p = 7 × 0.08 / 70 = 1/125; level 0.13386 × 70 = 9.370
  // m in.
  const std::vector<std::string> row = {
      "JD1", "第一",  "绕内边线，线性", "K0+100.000", "K0+170.000", "70.000", "10.000", "-6.000",
      "7",   "1/125", "1/125",          "外侧",       "K0+109.370", "1/125",  "满足"};
  EXPECT_EQ(row, CellTexts(table[1]));
}

}  // namespace
