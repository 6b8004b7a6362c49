// The heights and slopes of a section under each method, against the textbook's tables worked out
// for one road, and the geometry every method must keep.
#include "route/computing/section_heights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Method = SuperelevationMethod;

// A two-lane road: B = 7 m, b_J = 0.75 m, shoulder −3 %, crown −2 %, full superelevation 6 %,
// a 60 m transition; widening 0.8 m where a case asks for it.
SectionMethod Road(Method method, TransitionShape shape = TransitionShape::Linear) {
  SectionMethod road;
  road.method = method;
  road.shape = shape;
  road.section = CrossSection{7.0, 0.75, -3.0};
  return road;
}

CurveSuperelevation Curve(bool right_turn, double widening) {
  return {-2.0, 6.0, right_turn, widening};
}

constexpr double kLength = 60;
constexpr double kExact = 1e-12;

struct TableCase {
  Method method;
  double x;                     // metres from the transition's normal end
  double widening;              // b
  double outer, centre, inner;  // heights against the subgrade edge, metres
};

// The textbook's formulas evaluated by hand for this road (x0 = 20 m about the inner edge, 30 m
// about the centre line and the outer edge); x = 60 is full superelevation.
const std::vector<TableCase> kTables = {
    // 绕内边线: x = 0, below x0, at x0, above x0, full.
    {Method::AboutInnerEdge, 0, 0, 0.0075, 0.0925, 0.0075},
    {Method::AboutInnerEdge, 10, 0, 0.0875, 0.0925, 0.0075},
    {Method::AboutInnerEdge, 20, 0, 0.1675, 0.0925, 0.0075},
    // Just below and just above x0: the two rows of the table meet there.
    {Method::AboutInnerEdge, 19.9, 0, 0.1667, 0.0925, 0.0075},
    {Method::AboutInnerEdge, 20.1, 0, 0.1683, 0.09285, 0.007425},
    {Method::AboutInnerEdge, 40, 0, 0.3275, 0.1625, -0.0075},
    {Method::AboutInnerEdge, 60, 0, 0.4875, 0.2325, -0.0225},
    {Method::AboutInnerEdge, 10, 0.8, 0.0875, 0.0925, 0.004833333333333333},
    {Method::AboutInnerEdge, 20, 0.8, 0.1675, 0.0925, 0.002166666666666667},
    {Method::AboutInnerEdge, 40, 0.8, 0.3275, 0.1625, -0.02883333333333333},
    {Method::AboutInnerEdge, 60, 0.8, 0.4875, 0.2325, -0.0705},
    // 绕中线.
    {Method::AboutCentreLine, 0, 0, 0.0075, 0.0925, 0.0075},
    {Method::AboutCentreLine, 10, 0, 0.06416666666666667, 0.0925, 0.0075},
    {Method::AboutCentreLine, 30, 0, 0.1775, 0.0925, 0.0075},
    {Method::AboutCentreLine, 29.9, 0, 0.17693333333333333, 0.0925, 0.0075},
    {Method::AboutCentreLine, 30.1, 0, 0.17806666666666667, 0.0925, 0.0069333333333333},
    {Method::AboutCentreLine, 45, 0, 0.2625, 0.0925, -0.0775},
    {Method::AboutCentreLine, 60, 0, 0.3475, 0.0925, -0.1625},
    {Method::AboutCentreLine, 10, 0.8, 0.06416666666666667, 0.0925, 0.004833333333333333},
    {Method::AboutCentreLine, 30, 0.8, 0.1775, 0.0925, -0.0005},
    {Method::AboutCentreLine, 45, 0.8, 0.2625, 0.0925, -0.1015},
    {Method::AboutCentreLine, 60, 0.8, 0.3475, 0.0925, -0.2105},
    // 绕外边线.
    {Method::AboutOuterEdge, 0, 0, 0.0075, 0.0925, 0.0075},
    {Method::AboutOuterEdge, 10, 0, 0.0175, 0.04583333333333333, -0.03916666666666667},
    {Method::AboutOuterEdge, 30, 0, 0.0375, -0.0475, -0.1325},
    {Method::AboutOuterEdge, 29.9, 0, 0.0374, -0.0470333333333333, -0.1320333333333333},
    {Method::AboutOuterEdge, 30.1, 0, 0.0376, -0.0479666666666667, -0.1335333333333333},
    {Method::AboutOuterEdge, 45, 0, 0.0525, -0.1175, -0.2875},
    {Method::AboutOuterEdge, 60, 0, 0.0675, -0.1875, -0.4425},
    {Method::AboutOuterEdge, 10, 0.8, 0.0175, 0.04583333333333333, -0.04183333333333333},
    {Method::AboutOuterEdge, 30, 0.8, 0.0375, -0.0475, -0.1405},
    {Method::AboutOuterEdge, 60, 0.8, 0.0675, -0.1875, -0.4905},
};

std::string Name(const TableCase& c, bool right_turn) {
  return std::string(MethodName(c.method)) + " x=" + std::to_string(c.x) +
         " b=" + std::to_string(c.widening) + (right_turn ? " 右转" : " 左转");
}

TEST(StandardSection, ReproducesTheTextbookTablesOnBothTurns) {
  for (const TableCase& c : kTables) {
    for (const bool right_turn : {true, false}) {
      const SectionGeometry g =
          StandardSection(Road(c.method), Curve(right_turn, c.widening), c.x / kLength);
      const double outer = right_turn ? g.left_height : g.right_height;
      const double inner = right_turn ? g.right_height : g.left_height;
      EXPECT_NEAR(c.outer, outer, kExact) << Name(c, right_turn);
      EXPECT_NEAR(c.centre, g.centre_height, kExact) << Name(c, right_turn);
      EXPECT_NEAR(c.inner, inner, kExact) << Name(c, right_turn);
      // The widths: B/2 + b_J, and the widening b_x = b·k inside.
      const double outer_width = right_turn ? g.left_width : g.right_width;
      const double inner_width = right_turn ? g.right_width : g.left_width;
      EXPECT_NEAR(4.25, outer_width, kExact) << Name(c, right_turn);
      EXPECT_NEAR(4.25 + c.widening * c.x / kLength, inner_width, kExact) << Name(c, right_turn);
    }
  }
}

const std::vector<Method> kStandardMethods = {Method::AboutCentreLine, Method::AboutInnerEdge,
                                              Method::AboutOuterEdge, Method::AboutMedianEdge};

TEST(StandardSection, HalvesAreAtTheCrownAtTheStartAndAtFullSuperelevationOnTheCurve) {
  for (const Method method : kStandardMethods) {
    for (const TransitionShape shape : {TransitionShape::Linear, TransitionShape::Cubic}) {
      for (const double widening : {0.0, 0.8}) {
        const std::string name = std::string(MethodName(method)) + ShapeName(shape);
        const SectionGeometry start =
            StandardSection(Road(method, shape), Curve(true, widening), 0);
        EXPECT_NEAR(-2.0, start.left_slope, kExact) << name;
        EXPECT_NEAR(-2.0, start.right_slope, kExact) << name;
        const SectionGeometry full = StandardSection(Road(method, shape), Curve(true, widening), 1);
        EXPECT_NEAR(6.0, full.left_slope, kExact) << name;
        EXPECT_NEAR(-6.0, full.right_slope, kExact) << name;
      }
    }
  }
}

TEST(StandardSection, EachMethodKeepsItsAxisStill) {
  // The height of the axis along the transition (b = 0.8): the centre line, the inner carriageway
  // edge (inner subgrade edge + its shoulder and widening × the inner slope), the outer one, and a
  // divided road's median edge with the centre.
  for (const Method method : kStandardMethods) {
    for (const TransitionShape shape : {TransitionShape::Linear, TransitionShape::Cubic}) {
      for (int step = 0; step <= 60; ++step) {
        const double k = step / 60.0;
        const SectionGeometry g = StandardSection(Road(method, shape), Curve(true, 0.8), k);
        const double bx = 0.8 * k;
        double axis = 0;
        double expected = 0.0225;  // b_J·i_J: the carriageway's edges at the normal crown
        switch (method) {
          case Method::AboutCentreLine:
            axis = g.centre_height;
            expected = 0.0925;
            break;
          case Method::AboutInnerEdge:
            axis = g.right_height - (0.75 + bx) * g.right_slope / 100;
            break;
          case Method::AboutOuterEdge:
            axis = g.left_height - 0.75 * g.left_slope / 100;
            break;
          default:
            axis = g.centre_height;
            expected = 0;
            break;
        }
        EXPECT_NEAR(expected, axis, kExact) << MethodName(method) << " k=" << k;
      }
    }
  }
}

// The critical section of each method at this road's figures: u0.
double CriticalProgress(Method method) {
  return method == Method::AboutInnerEdge ? 2.0 / 6 : 2 * 2.0 / (2 + 6);
}

TEST(StandardSection, IsContinuousAtTheCriticalSection) {
  for (const Method method : kStandardMethods) {
    for (const double widening : {0.0, 0.8}) {
      const double u0 = CriticalProgress(method);
      const SectionGeometry below =
          StandardSection(Road(method), Curve(false, widening), u0 - 1e-10);
      const SectionGeometry above =
          StandardSection(Road(method), Curve(false, widening), u0 + 1e-10);
      for (const auto field : {&SectionGeometry::left_height, &SectionGeometry::centre_height,
                               &SectionGeometry::right_height, &SectionGeometry::left_slope,
                               &SectionGeometry::right_slope}) {
        EXPECT_NEAR(below.*field, above.*field, 1e-8) << MethodName(method) << " b=" << widening;
      }
    }
  }
}

TEST(StandardSection, TheCubicShapeIsTheLinearOneAtTheCubicsProgress) {
  for (const Method method : kStandardMethods) {
    for (const double k : {0.1, 0.25, 0.5, 0.8}) {
      SectionMethod cubic = Road(method, TransitionShape::Cubic);
      cubic.widening_shape = TransitionShape::Cubic;
      const SectionGeometry a = StandardSection(cubic, Curve(true, 0.8), k);
      const SectionGeometry b =
          StandardSection(Road(method), Curve(true, 0.8), k * k * (3 - 2 * k));
      EXPECT_NEAR(b.left_height, a.left_height, kExact) << MethodName(method) << k;
      EXPECT_NEAR(b.right_height, a.right_height, kExact) << MethodName(method) << k;
      EXPECT_NEAR(b.right_width, a.right_width, kExact) << MethodName(method) << k;
    }
  }
  // One figure by hand: about the centre line at k = 1/4, u = 5/32, the outer edge is
  // 0.0075 + 4.25 × 0.08 × 5/32.
  const SectionGeometry g =
      StandardSection(Road(Method::AboutCentreLine, TransitionShape::Cubic), Curve(true, 0), 0.25);
  EXPECT_NEAR(0.060625, g.left_height, kExact);
}

TEST(StandardSection, DividedRoadsTurnEachCarriagewayAboutItsMedianEdge) {
  // b1 = 7.5 m, b_J = 0.75 m, i_1 = 2 %, i_h = 6 %: x0 at u = 0.5.
  SectionMethod divided = Road(Method::AboutMedianEdge);
  divided.section = CrossSection{7.5, 0.75, -3.0};
  struct Case {
    double k, outer_slope, inner_slope;
  };
  for (const Case c :
       {Case{0, -2, -2}, Case{0.25, 0, -2}, Case{0.5, 2, -2}, Case{0.75, 4, -4}, Case{1, 6, -6}}) {
    const SectionGeometry g = StandardSection(divided, Curve(false, 0.6), c.k);
    EXPECT_NEAR(c.outer_slope, g.right_slope, kExact) << c.k;
    EXPECT_NEAR(c.inner_slope, g.left_slope, kExact) << c.k;
    EXPECT_NEAR(0, g.centre_height, kExact);
    EXPECT_NEAR(8.25 + 0.6 * c.k, g.left_width, kExact) << c.k;
    EXPECT_NEAR(8.25 * c.outer_slope / 100, g.right_height, kExact) << c.k;
    EXPECT_NEAR((8.25 + 0.6 * c.k) * c.inner_slope / 100, g.left_height, kExact) << c.k;
  }
}

TEST(NormalSection, HasItsEdgesOnTheDesignLineAndItsCentreAboveIt) {
  const SectionGeometry g = NormalSection(Road(Method::AboutInnerEdge), Curve(true, 0.8));
  EXPECT_EQ(0, g.left_height);
  EXPECT_EQ(0, g.right_height);
  EXPECT_NEAR(0.0925, g.centre_height, kExact);
  EXPECT_NEAR(4.25, g.left_width, kExact);
  EXPECT_NEAR(4.25, g.right_width, kExact);
  EXPECT_NEAR(-2, g.left_slope, kExact);
  SectionMethod centre_line = Road(Method::AboutInnerEdge);
  centre_line.design_line = DesignLine::CentreLine;
  const SectionGeometry shifted = NormalSection(centre_line, Curve(true, 0.8));
  EXPECT_NEAR(-0.0925, shifted.left_height, kExact);
  EXPECT_NEAR(0, shifted.centre_height, kExact);
  // Against the centre line every height moves by the normal centre's, all along.
  const SectionGeometry a = StandardSection(Road(Method::AboutInnerEdge), Curve(true, 0.8), 0.7);
  const SectionGeometry b = StandardSection(centre_line, Curve(true, 0.8), 0.7);
  EXPECT_NEAR(a.left_height - 0.0925, b.left_height, kExact);
  EXPECT_NEAR(a.centre_height - 0.0925, b.centre_height, kExact);
  EXPECT_NEAR(a.right_height - 0.0925, b.right_height, kExact);
}

TEST(SynchronousSection, TurnsTheWholeHalvesAboutTheCentreLineWithTheGivenSlopes) {
  SectionMethod own = Road(Method::SynchronousCubic);
  // Mid-transition of a left turn: the outer (right) edge at 2 %, the inner at −4 %, b_x = 0.4.
  const SectionGeometry g = SynchronousSection(own, Curve(false, 0.8), 0.5, -4, 2);
  EXPECT_NEAR(0.0925, g.centre_height, kExact);
  EXPECT_NEAR(0.0925 + 4.25 * 0.02, g.right_height, kExact);
  EXPECT_NEAR(0.0925 - 4.65 * 0.04, g.left_height, kExact);
  EXPECT_NEAR(4.65, g.left_width, kExact);
  EXPECT_EQ(-4, g.left_slope);
  EXPECT_EQ(2, g.right_slope);
}

TEST(SectionAt, PlacesAStationOnItsCurve) {
  RouteCurve curve;
  curve.turn_direction = -1;
  curve.k1 = 100;
  curve.k2 = 160;
  curve.k3 = 300;
  curve.k4 = 360;
  curve.i1 = -2;
  curve.i2 = 6;
  curve.widening = 0.8;
  const SectionMethod road = Road(Method::AboutInnerEdge);
  // Before K1 and after K4 the normal section; in the second transition k counts from K4.
  EXPECT_EQ(0, SectionAt(curve, road, 99, 0, 0).left_height);
  EXPECT_EQ(0, SectionAt(curve, road, 361, 0, 0).right_height);
  const SectionGeometry first = SectionAt(curve, road, 140, 0, 0);
  const SectionGeometry second = SectionAt(curve, road, 320, 0, 0);
  EXPECT_NEAR(0.3275, first.right_height, kExact);  // the outer edge of a left turn
  EXPECT_NEAR(-0.02883333333333333, first.left_height, kExact);
  EXPECT_NEAR(first.right_height, second.right_height, kExact);
  EXPECT_NEAR(first.left_height, second.left_height, kExact);
  EXPECT_NEAR(-0.0705, SectionAt(curve, road, 200, 0, 0).left_height, kExact);
  // A curve's own widening comes before the method's.
  SectionMethod wide = road;
  wide.widening = 2.0;
  EXPECT_NEAR(4.65, SectionAt(curve, wide, 130, 0, 0).left_width, kExact);
  curve.widening.reset();
  EXPECT_NEAR(5.25, SectionAt(curve, wide, 130, 0, 0).left_width, kExact);
}

}  // namespace
