// The diagram model: curves on the formula's own floats, zeros and steepest parts of the edges,
// ranges, ticks, section marks and the shown section.
#include "output/diagram_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "app/calculate_command.h"
#include "calc/section_slopes.h"
#include "tools/script_host.h"

namespace {

// The example's transition is the default: turn 1, position 1, K1 100, K2 160, I1 2, I2 6.
struct Transition {
  float turn = 1;
  float position = 1;
  double k1 = 100;
  double k2 = 160;
  float i1 = 2;
  float i2 = 6;
};

// A record as a run over `stations` leaves it, slopes by the formula.
CalcRecord Record(const Transition& t, const std::vector<double>& stations) {
  CalcRecord record;
  record.TurnDirection = t.turn;
  record.CurvePosition = t.position;
  record.K1 = t.k1;
  record.K2 = t.k2;
  record.I1 = t.i1;
  record.I2 = t.i2;
  // Taking the absolute value keeps the length positive when stationing runs from a larger K1 to a
  // smaller K2.
  record.L = static_cast<float>(std::fabs(t.k2 - t.k1));
  const int sections = static_cast<int>(stations.size());
  record.SectionCount = static_cast<int16_t>(sections - 1);
  record.ComputedSections = sections;
  // Slot 0 is filled but the sections start at index 1, so the arrays hold one more entry than
  // there are sections.
  record.Stations.assign(sections + 1, stations.front());
  record.LeftSlopes.assign(sections + 1, 0);
  record.RightSlopes.assign(sections + 1, 0);
  for (int i = 1; i <= sections; ++i) {
    const SectionSlopes s =
        ComputeSectionSlopes(t.turn, t.position, t.k1, t.k2, record.L, t.i1, t.i2, stations[i - 1]);
    record.Stations[i] = stations[i - 1];
    record.LeftSlopes[i] = s.left;
    record.RightSlopes[i] = s.right;
  }
  return record;
}

// Sections from `from` by `step`, `count` of them.
std::vector<double> Stations(double from, double step, int count) {
  std::vector<double> stations;
  for (int i = 0; i < count; ++i) {
    stations.push_back(from + step * i);
  }
  return stations;
}

// The example: right turn, first transition curve, K1 100, K2 160, I1 2, I2 6, by 10 m.
CalcRecord Example() {
  // Seven sections from 100 to 160, 10 m apart.
  return Record({}, Stations(100, 10, 7));
}

// x with x²(3 − 2x) = blend between x_from and x_to, worked out by the trigonometric solution of
// the cubic: x = 1/2 + cos φ with cos 3φ = 1 − 2·blend.
double BlendRoot(double blend, double x_from, double x_to) {
  // The formula gives one root for k = 0, 1 and 2, and the first root inside the interval (with
  // 1e-9 slack) is returned. For blend 1/4, acos(0.5) = π/3: k = 0 gives 1.440, k = 1 gives
  // −0.266, and k = 2 gives 0.326, which is the root returned. For blend 0, k = 1 gives exactly 0.
  for (int k = 0; k < 3; ++k) {
    const double x = 0.5 + std::cos((std::acos(1 - 2 * blend) + 2 * std::numbers::pi * k) / 3);
    if (x >= std::min(x_from, x_to) - 1e-9 && x <= std::max(x_from, x_to) + 1e-9) {
      return x;
    }
  }
  // ADD_FAILURE records the failure and lets the test continue. The NaN then fails every
  // comparison made with it.
  ADD_FAILURE() << "no root for blend " << blend;
  return NAN;
}

std::uint32_t Bits(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

// Only a record with no calculation is empty. The example, even with no section shown (0), gives a
// full model.
TEST(DiagramModel, NoCalculationGivesTheHintOnly) {
  const DiagramModel model = BuildDiagram(CalcRecord(), 0);
  EXPECT_TRUE(model.empty);
  EXPECT_EQ("单击“计 算”开始计算，横坡示意图将显示在这里", model.hint);
  EXPECT_EQ(std::string(kDiagramHint), model.hint);
  EXPECT_TRUE(model.left.samples.empty());
  EXPECT_TRUE(model.marks.empty());
  EXPECT_FALSE(model.shown);
  EXPECT_FALSE(BuildDiagram(Example(), 0).empty);
}

struct CurveCase {
  const char* name;
  Transition transition;
  std::vector<double> stations;
};

class DiagramCurves : public testing::TestWithParam<CurveCase> {};

// Each edge is sampled over the whole station axis. Every sample must equal the formula's float at
// its own station, the stations must rise strictly in steps of at most 1/600 of the axis, and at
// least 200 must fall within the transition. K1 and K2 must both be sampled exactly.
TEST_P(DiagramCurves, SamplesAreTheFormulasFloatsAcrossTheWholeAxis) {
  const CurveCase& c = GetParam();
  const Transition& t = c.transition;
  const CalcRecord record = Record(t, c.stations);
  const DiagramModel model = BuildDiagram(record, 0);
  // Taking min and max keeps the transition's bounds right when stationing runs backwards.
  const double from = std::min(t.k1, t.k2);
  const double to = std::max(t.k1, t.k2);
  for (const DiagramEdge* edge : {&model.left, &model.right}) {
    const std::vector<DiagramSample>& samples = edge->samples;
    ASSERT_FALSE(samples.empty());
    EXPECT_EQ(model.station_min, samples.front().station);
    EXPECT_EQ(model.station_max, samples.back().station);
    int on_transition = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
      const SectionSlopes s = ComputeSectionSlopes(t.turn, t.position, t.k1, t.k2, record.L, t.i1,
                                                   t.i2, samples[i].station);
      // The edge pointer decides whether the left or the right slope is the expected value.
      const float expected = edge == &model.left ? s.left : s.right;
      ASSERT_EQ(Bits(expected), Bits(samples[i].slope)) << "at " << samples[i].station;
      if (i > 0) {
        ASSERT_LT(samples[i - 1].station, samples[i].station);
        // Some 2 device pixels at 2× of a 600 px plot: smooth.
        ASSERT_LE(samples[i].station - samples[i - 1].station,
                  (model.station_max - model.station_min) / 600);
      }
      on_transition += samples[i].station >= from && samples[i].station <= to;
    }
    EXPECT_GE(on_transition, 200);
    const auto at = [&](double station) {
      return std::any_of(samples.begin(), samples.end(),
                         [&](const DiagramSample& s) { return s.station == station; });
    };
    EXPECT_TRUE(at(t.k1));
    EXPECT_TRUE(at(t.k2));
    EXPECT_LT(samples.front().station, from);
    EXPECT_GT(samples.back().station, to);
  }
}

// The station axis reaches past both ends of the transition, but spans at most 1.2 times the
// stretch covered by K1, K2 and the first and last sections: 60 m in the example, so at most 72 m.
TEST_P(DiagramCurves, RangesCoverTheTransitionEverySectionAndTheCaseLevels) {
  const CurveCase& c = GetParam();
  const Transition& t = c.transition;
  const CalcRecord record = Record(t, c.stations);
  const DiagramModel model = BuildDiagram(record, 0);
  EXPECT_LT(model.station_min, std::min(t.k1, t.k2));
  EXPECT_GT(model.station_max, std::max(t.k1, t.k2));
  const double covered = std::max({t.k1, t.k2, c.stations.front(), c.stations.back()}) -
                         std::min({t.k1, t.k2, c.stations.front(), c.stations.back()});
  EXPECT_LE(model.station_max - model.station_min, 1.2 * covered);
  std::vector<double> levels = {0};
  // The formula applies only to a nonzero turn on position 1 or 2. Otherwise only 0, the sections
  // and the samples set the slope range.
  const bool formula = t.turn != 0 && (t.position == 1 || t.position == 2);
  if (formula) {
    levels.insert(levels.end(), {t.i1, t.i2, -t.i2});
  }
  for (int i = 1; i <= record.ComputedSections; ++i) {
    EXPECT_LT(model.station_min, record.Stations[i]);
    EXPECT_GT(model.station_max, record.Stations[i]);
    levels.push_back(record.LeftSlopes[i]);
    levels.push_back(record.RightSlopes[i]);
  }
  for (const DiagramEdge* edge : {&model.left, &model.right}) {
    for (const DiagramSample& sample : edge->samples) {
      levels.push_back(sample.slope);
    }
  }
  for (const double level : levels) {
    EXPECT_LE(model.slope_min, level);
    EXPECT_GE(model.slope_max, level);
  }
  // Round limits: they are the outer slope ticks.
  ASSERT_FALSE(model.slope_ticks.empty());
  EXPECT_EQ(model.slope_min, model.slope_ticks.front().value);
  EXPECT_EQ(model.slope_max, model.slope_ticks.back().value);
}

TEST_P(DiagramCurves, TicksAreRoundEvenlySpacedAndInside) {
  const CurveCase& c = GetParam();
  const DiagramModel model = BuildDiagram(Record(c.transition, c.stations), 0);
  // Both axes need 4 to 10 evenly spaced ticks, each a multiple of the step, and the step must be
  // 1, 2 or 5 times a power of ten. A step of 20 gives log10 ≈ 1.301, power 10, mantissa 2. The
  // 1e-9 stops an exact power such as 100 from flooring one decade too low.
  const auto check = [](const std::vector<DiagramTick>& ticks, double lo, double hi) {
    ASSERT_GE(ticks.size(), 4u);
    EXPECT_LE(ticks.size(), 10u);
    const double step = ticks[1].value - ticks[0].value;
    const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double mantissa = step / power;
    EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                std::fabs(mantissa - 5) < 1e-9)
        << "step " << step;
    for (size_t i = 0; i < ticks.size(); ++i) {
      EXPECT_NEAR(0, std::remainder(ticks[i].value, step), step * 1e-9);
      EXPECT_NEAR(ticks[0].value + step * i, ticks[i].value, step * 1e-9);
      EXPECT_LE(lo, ticks[i].value);
      EXPECT_GE(hi, ticks[i].value);
    }
  };
  check(model.station_ticks, model.station_min, model.station_max);
  check(model.slope_ticks, model.slope_min, model.slope_max);
  // Five to ten ticks along the stations, so that one step more would be too many.
  EXPECT_GE(model.station_ticks.size(), 5u);
}

// The NoFormula cases use a zero turn or position 3. ReversedStationing swaps K1 and K2 and runs
// its sections backwards.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiagramCurves,
    testing::Values(
        CurveCase{"Example", {}, Stations(100, 10, 7)},
        CurveCase{"LeftTurnSecondCurve", {-1, 2, 100, 160, -1.5f, 6}, Stations(100, 15, 5)},
        CurveCase{"SectionsBeyondBothEnds", {}, Stations(40, 10, 20)},
        CurveCase{"ReversedStationing", {1, 1, 160, 100, 2, 6}, Stations(160, -10, 7)},
        CurveCase{"SingleSectionInside", {1, 2, 1000, 1250, 2, 8}, {1111.111}},
        CurveCase{"LongTransitionFarStations",
                  {-1, 1, 12345.678, 12945.678, 1.5f, 4},
                  Stations(12345.678, 20, 31)},
        CurveCase{"SmallSlopes", {1, 1, 0, 80, 0.1f, 0.3f}, Stations(0, 20, 5)},
        CurveCase{"NoFormulaTurnZero", {0, 1, 100, 160, 2, 6}, Stations(100, 15, 5)},
        CurveCase{"NoFormulaPositionThree", {1, 3, 100, 160, 2, 6}, Stations(100, 15, 5)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DiagramModel, SectionsBeyondTheEndsLieOnTheHeldValues) {
  // Sections from 40 to 230, K1 100, K2 160: the start values before K1, the end values beyond K2.
  const CalcRecord record = Record({}, Stations(40, 10, 20));
  const DiagramModel model = BuildDiagram(record, 0);
  // The sections span 40 to 230, or 190 m, so each margin must stay under 19 m.
  EXPECT_LT(model.station_min, 40);
  EXPECT_GT(model.station_min, 40 - 0.1 * 190);  // a small margin
  EXPECT_GT(model.station_max, 230);
  EXPECT_LT(model.station_max, 230 + 0.1 * 190);
  EXPECT_EQ(2, record.LeftSlopes[1]);
  EXPECT_EQ(2, record.RightSlopes[1]);
  EXPECT_EQ(6, record.LeftSlopes[20]);
  EXPECT_EQ(-6, record.RightSlopes[20]);
  // The left and right edges are compared at the same index, so both are sampled at the same
  // stations. Outside the transition, each curve must hold its end value.
  for (size_t i = 0; i < model.left.samples.size(); ++i) {
    const double station = model.left.samples[i].station;
    if (station < 100 || station > 160) {
      EXPECT_EQ(station < 100 ? 2 : 6, model.left.samples[i].slope) << station;
      EXPECT_EQ(station < 100 ? 2 : -6, model.right.samples[i].slope) << station;
    }
  }
  // The slope axis holds the case's levels and nothing far beyond them.
  EXPECT_LE(model.slope_min, -6);
  EXPECT_GE(model.slope_max, 6);
  EXPECT_GT(model.slope_min, -10);
  EXPECT_LT(model.slope_max, 10);
}

struct ZeroCase {
  const char* name;
  Transition transition;
  std::vector<double> left_blends;  // blends at which the edge is 0 %
  std::vector<double> right_blends;
};

class DiagramZeros : public testing::TestWithParam<ZeroCase> {};

// Only two sections, at K1 and K2, are given. The curves depend on the transition alone. Each
// zero, in the order the blends list them, must lie within half a millimetre of K1 + (K2 − K1)·x,
// where x²(3 − 2x) equals the blend, and within the transition.
TEST_P(DiagramZeros, EveryZeroOfTheTransitionToTheMillimetre) {
  const ZeroCase& c = GetParam();
  const Transition& t = c.transition;
  const DiagramModel model = BuildDiagram(Record(t, {t.k1, t.k2}), 0);
  const auto check = [&](const std::vector<double>& blends, const DiagramEdge& edge) {
    ASSERT_EQ(blends.size(), edge.zeros.size());
    for (size_t i = 0; i < blends.size(); ++i) {
      // x runs from 0 at K1 to 1 at K2, whichever way the stations run.
      const double expected = t.k1 + (t.k2 - t.k1) * BlendRoot(blends[i], 0, 1);
      EXPECT_NEAR(expected, edge.zeros[i].station, 0.0005);
      EXPECT_GE(edge.zeros[i].station, std::min(t.k1, t.k2));
      EXPECT_LE(edge.zeros[i].station, std::max(t.k1, t.k2));
    }
  };
  check(c.left_blends, model.left);
  check(c.right_blends, model.right);
}

// LeftTurn mirrors the example, so the zero moves from the right edge to the left. NoFormula has
// turn 0 and no zeros.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiagramZeros,
    testing::Values(
        // 2 − 8b on the right: b = 1/4; 2 + 4b on the left never reaches 0.
        ZeroCase{"Example", {}, {}, {0.25}},
        ZeroCase{"LeftTurn", {-1, 1, 100, 160, 2, 6}, {0.25}, {}},
        // −6 + 8b on the right: b = 3/4.
        ZeroCase{"SecondCurve", {1, 2, 100, 160, 2, 6}, {}, {0.75}},
        // A crowned start: −2 + 8b on the left, −2 − 4b on the right.
        ZeroCase{"CrownedStart", {1, 1, 100, 160, -2, 6}, {0.25}, {}},
        // Both edges start exactly on 0 %.
        ZeroCase{"ExactZeroAtK1", {1, 1, 100, 160, 0, 6}, {0}, {0}},
        // I1 = I2 = 0: both edges lie on 0 % all along and pass through it nowhere.
        ZeroCase{"FlatEdgeOnZero", {1, 1, 100, 160, 0, 0}, {}, {}},
        // x runs from 0 at K1 = 160 to 1 at K2 = 100: 2 − 8b on the right reaches 0 at b = 1/4.
        ZeroCase{"ReversedStationing", {1, 1, 160, 100, 2, 6}, {}, {0.25}},
        ZeroCase{"NoFormula", {0, 1, 100, 160, 2, 6}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DiagramModel, HandSolvedZeroOfTheRightEdge) {
  const DiagramModel model = BuildDiagram(Example(), 0);
  ASSERT_EQ(1u, model.right.zeros.size());
  // x²(3 − 2x) = 1/4 at x = 0.32635, 19.581 m after K1.
  EXPECT_NEAR(119.581, model.right.zeros[0].station, 0.0005);
  // The label writes "0 %" before the station in K notation with three decimals and no leading
  // space. Here 100 + 60 · 0.32635 gives 119.581.
  EXPECT_EQ("0 % K0+119.581", model.right.zeros[0].label);
  EXPECT_TRUE(model.left.zeros.empty());
}

struct SteepestCase {
  const char* name;
  Transition transition;
  double station;
  double left_rate;
  double right_rate;
  const char* text;
};

class DiagramSteepest : public testing::TestWithParam<SteepestCase> {};

// With one section at K1, the transition alone decides. Both edges report the same steepest
// station, each edge its own rate, and steepest_text joins them in one line.
TEST_P(DiagramSteepest, RatesStationAndTheirLine) {
  const SteepestCase& c = GetParam();
  const Transition& t = c.transition;
  const DiagramModel model = BuildDiagram(Record(t, {t.k1}), 0);
  // The blend x²(3 − 2x) has slope 6x(1 − x), which peaks at 1.5 for x = 0.5. So the rate is
  // 1.5·|D|/L at mid-transition: for the example's right edge, 1.5 · 8 / 60 = 0.2 %/m at 130.
  EXPECT_DOUBLE_EQ(c.station, model.left.steepest.station);
  EXPECT_DOUBLE_EQ(c.station, model.right.steepest.station);
  EXPECT_DOUBLE_EQ(c.left_rate, model.left.steepest.rate);
  EXPECT_DOUBLE_EQ(c.right_rate, model.right.steepest.rate);
  EXPECT_EQ(c.text, model.steepest_text);
}

TEST_P(DiagramSteepest, NoStretchOfTheCurvesBetweenK1AndK2IsSteeper) {
  const SteepestCase& c = GetParam();
  const Transition& t = c.transition;
  const DiagramModel model = BuildDiagram(Record(t, {t.k1}), 0);
  const double from = std::min(t.k1, t.k2);
  const double to = std::max(t.k1, t.k2);
  for (const DiagramEdge* edge : {&model.left, &model.right}) {
    double steepest = 0;
    double where = 0;
    const std::vector<DiagramSample>& s = edge->samples;
    // Only sample pairs lying wholly within the transition are compared, and each pair's secant
    // rate is taken as an absolute value.
    for (size_t i = 1; i < s.size(); ++i) {
      if (s[i - 1].station >= from && s[i].station <= to) {
        const double rate =
            std::fabs((s[i].slope - s[i - 1].slope) / (s[i].station - s[i - 1].station));
        if (rate > steepest) {
          steepest = rate;
          where = (s[i].station + s[i - 1].station) / 2;
        }
      }
    }
    // The secant of a stretch never beats the tangent's peak, and near the peak it nearly equals
    // it.
    EXPECT_LE(steepest, edge->steepest.rate * 1.0001 + 1e-6);
    EXPECT_GE(steepest, edge->steepest.rate * 0.97);
    if (edge->steepest.rate > 0) {
      // The midpoint of the steepest pair must lie within 1 % of the transition length of the
      // reported station. A zero rate has no peak to locate.
      EXPECT_NEAR(edge->steepest.station, where, (to - from) / 100);
    }
  }
}

// NoFormula uses position 1.5, which is neither 1 nor 2. Its rates are 0, yet the station still
// reads mid-transition, 130.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiagramSteepest,
    testing::Values(
        // 1.5·|D|/L at mid-transition: right D = 8, left D = 4.
        SteepestCase{"Example",
                     {},
                     130,
                     0.1,
                     0.2,
                     "最大横坡变化率：左 0.100 %/m，右 0.200 %/m（K0+130.000）"},
        SteepestCase{"LeftTurn",
                     {-1, 1, 100, 160, 2, 6},
                     130,
                     0.2,
                     0.1,
                     "最大横坡变化率：左 0.200 %/m，右 0.100 %/m（K0+130.000）"},
        // Left D = I2 − I1 = 6, right D = I2 + I1 = 4.
        SteepestCase{"SecondCurve",
                     {1, 2, 1000, 1100, -1, 5},
                     1050,
                     1.5 * 6 / 100,
                     1.5 * 4 / 100,
                     "最大横坡变化率：左 0.090 %/m，右 0.060 %/m（K1+050.000）"},
        // x runs from 0 at K1 to 1 at K2 whichever way the stations run: mid-transition again.
        SteepestCase{"ReversedStationing",
                     {1, 1, 160, 100, 2, 6},
                     130,
                     0.1,
                     0.2,
                     "最大横坡变化率：左 0.100 %/m，右 0.200 %/m（K0+130.000）"},
        SteepestCase{"NoFormula",
                     {1, 1.5f, 100, 160, 2, 6},
                     130,
                     0,
                     0,
                     "最大横坡变化率：左 0.000 %/m，右 0.000 %/m（K0+130.000）"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DiagramModel, NoFormulaGivesFlatZeroCurves) {
  // The three transitions are turn 0, position 0, and position 1.5. All three give curves whose
  // every sample is +0.0f in bits, so a −0.0f would fail.
  for (const Transition t : {Transition{0, 1}, Transition{1, 0}, Transition{-1, 1.5f}}) {
    const DiagramModel model = BuildDiagram(Record(t, Stations(100, 15, 5)), 0);
    for (const DiagramEdge* edge : {&model.left, &model.right}) {
      ASSERT_FALSE(edge->samples.empty());
      EXPECT_TRUE(std::all_of(edge->samples.begin(), edge->samples.end(),
                              [](const DiagramSample& s) { return Bits(s.slope) == Bits(0.0f); }));
      EXPECT_TRUE(edge->zeros.empty());
      EXPECT_EQ(0, edge->steepest.rate);
    }
  }
}

// In the example, the station ticks run every 10 m from K1 to K2 without decimals. The slope ticks
// run every 2 % with one decimal, so the slope limits come out at exactly ±I2.
TEST(DiagramModel, ExampleAxes) {
  const DiagramModel model = BuildDiagram(Example(), 0);
  std::vector<std::string> labels;
  for (const DiagramTick& tick : model.station_ticks) {
    labels.push_back(tick.label);
  }
  EXPECT_EQ((std::vector<std::string>{"K0+100", "K0+110", "K0+120", "K0+130", "K0+140", "K0+150",
                                      "K0+160"}),
            labels);
  labels.clear();
  for (const DiagramTick& tick : model.slope_ticks) {
    labels.push_back(tick.label);
  }
  EXPECT_EQ((std::vector<std::string>{"-6.0", "-4.0", "-2.0", "0.0", "2.0", "4.0", "6.0"}), labels);
  EXPECT_EQ(-6, model.slope_min);
  EXPECT_EQ(6, model.slope_max);
  EXPECT_EQ("桩号", model.station_title);
  EXPECT_EQ("横坡 (%)", model.slope_title);
  // A right-hand curve on its first transition curve: the left edge is outside.
  EXPECT_EQ("第一缓和曲线 · 平曲线右偏 · 外侧：左", model.case_line);
  EXPECT_EQ("左侧 Ip(L)（外侧）", model.left.legend);
  EXPECT_EQ("右侧 Ip(R)（内侧）", model.right.legend);
  EXPECT_EQ("K1", model.k1_label);
  EXPECT_EQ("K2", model.k2_label);
  EXPECT_EQ(100, model.k1);
  EXPECT_EQ(160, model.k2);
}

TEST(DiagramModel, TickLabelsAcrossKilometresAndSmallSteps) {
  // 1000 m around a kilometre post, 10 m written in metres with no decimals.
  const DiagramModel long_run = BuildDiagram(Record({1, 1, 600, 1400, 2, 6}, {600, 1400}), 0);
  // The run spans 800 m, so ticks fall every 100 m, and K1+000 shows the kilometre carrying.
  std::vector<std::string> labels;
  for (const DiagramTick& tick : long_run.station_ticks) {
    labels.push_back(tick.label);
  }
  EXPECT_EQ((std::vector<std::string>{"K0+600", "K0+700", "K0+800", "K0+900", "K1+000", "K1+100",
                                      "K1+200", "K1+300", "K1+400"}),
            labels);
  // Slopes of a few tenths, in steps of 0.1 written "0.1"; I2 = 0.3f lies a little above 0.3, so
  // the limits are ±0.4.
  const DiagramModel small = BuildDiagram(Record({1, 1, 0, 80, 0.1f, 0.3f}, {0, 80}), 0);
  labels.clear();
  for (const DiagramTick& tick : small.slope_ticks) {
    labels.push_back(tick.label);
  }
  EXPECT_EQ(
      (std::vector<std::string>{"-0.4", "-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3", "0.4"}),
      labels);
}

struct MarkCase {
  const char* name;
  int sections;
  int shown;
  std::vector<int> marked;  // empty: every section
  bool band;
};

// Sections 1, 1 + every, 1 + 2·every, …, with the shown and the last one in their places.
std::vector<int> Thinned(int every, int sections, int shown) {
  std::vector<int> marked;
  for (int i = 1; i <= sections; ++i) {
    if ((i - 1) % every == 0 || i == shown || i == sections) {
      marked.push_back(i);
    }
  }
  return marked;
}

class DiagramMarks : public testing::TestWithParam<MarkCase> {};

// Sections sit 0.03 m apart, so hundreds of them fit near the transition. Up to 100 sections each
// is marked, up to 300 a stride thins them, and beyond that only the first, the shown and the last
// are marked, with a band spanning from the first station to the last.
TEST_P(DiagramMarks, MarksUpToTheLimitThenTheBand) {
  const MarkCase& c = GetParam();
  // Sections 0.03 m apart from K1 on; the last ones lie beyond K2.
  const CalcRecord record = Record({}, Stations(100, 0.03, c.sections));
  const DiagramModel model = BuildDiagram(record, c.shown);
  std::vector<int> marked = c.marked;
  if (marked.empty()) {
    for (int i = 1; i <= c.sections; ++i) {
      marked.push_back(i);
    }
  }
  ASSERT_EQ(marked.size(), model.marks.size());
  for (size_t i = 0; i < marked.size(); ++i) {
    const int section = marked[i];
    // Each mark carries its section number, station and the record's own float slopes, compared by
    // value.
    EXPECT_EQ((DiagramSectionMark{section, record.Stations[section], record.LeftSlopes[section],
                                  record.RightSlopes[section]}),
              model.marks[i]);
  }
  // A band is present only when the marks are cut down to the ends, and it runs from section 1's
  // station to the last section's.
  ASSERT_EQ(c.band, model.band.has_value());
  if (c.band) {
    EXPECT_EQ(record.Stations[1], model.band->from);
    EXPECT_EQ(record.Stations[c.sections], model.band->to);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiagramMarks,
    testing::Values(MarkCase{"EveryOneUpToTheBudget", 100, 50, {}, false},
                    MarkCase{"EverySecondAboveIt", 101, 50, Thinned(2, 101, 50), false},
                    MarkCase{"EveryThirdAtTheLimit", 300, 150, Thinned(3, 300, 150), false},
                    MarkCase{"OneMore", 301, 150, {1, 150, 301}, true},
                    MarkCase{"OneMoreNoneShown", 301, 0, {1, 301}, true},
                    MarkCase{"OneMoreFirstShown", 301, 1, {1, 301}, true},
                    MarkCase{"Largest", 32767, 32767, {1, 32767}, true},
                    MarkCase{"Single", 1, 1, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Section 3 of the example sits at 120. Its value texts carry three decimals and " %". Any number
// outside 1 to 7, including 0, shows nothing.
TEST(DiagramModel, ShownSectionWithItsValueTexts) {
  const CalcRecord record = Example();
  const DiagramModel model = BuildDiagram(record, 3);
  ASSERT_TRUE(model.shown);
  EXPECT_EQ(3, model.shown->section);
  EXPECT_EQ(120, model.shown->station);
  EXPECT_EQ(Bits(record.LeftSlopes[3]), Bits(model.shown->left));
  EXPECT_EQ(Bits(record.RightSlopes[3]), Bits(model.shown->right));
  EXPECT_EQ("K0+120.000", model.shown->station_text);
  EXPECT_EQ("3.037 %", model.shown->left_text);
  EXPECT_EQ("-0.074 %", model.shown->right_text);
  for (const int none : {0, -1, 8, 100}) {
    EXPECT_FALSE(BuildDiagram(record, none).shown) << none;
  }
}

// The scripted answers drive the calculate command to the example run, as the 7 sections, the end
// values of ±6 %, the right edge's zero and the steepest line confirm.
TEST(DiagramModel, ThroughTheCalculateCommand) {
  ScriptHost host({"1", "", "1", "", "100", "", "2", "", "160", "", "6", "", "100", "", "Y", "",
                   "10", "", "0"});
  CalcRecord record;
  RunCalculateCommand(record, host);
  ASSERT_EQ(7, record.ComputedSections);
  const DiagramModel model = BuildDiagram(record, 7);
  EXPECT_EQ(7u, model.marks.size());
  ASSERT_TRUE(model.shown);
  EXPECT_EQ("6.000 %", model.shown->left_text);
  EXPECT_EQ("-6.000 %", model.shown->right_text);
  ASSERT_EQ(1u, model.right.zeros.size());
  EXPECT_EQ("0 % K0+119.581", model.right.zeros[0].label);
  EXPECT_EQ("最大横坡变化率：左 0.100 %/m，右 0.200 %/m（K0+130.000）", model.steepest_text);
}

}  // namespace
