// The route diagram's model: spans, zero crossings, outlines, ticks and the nearest section.
#include "route/route_diagram.h"

#include <gtest/gtest.h>

#include "route/curve_cells.h"

namespace {

struct Computed {
  Route route;
  RouteSections sections;
};

// JD1 turns right 100 → 160, 200 → 260, from 2 % to 6 %: the right (inside) edge runs from 2 %
// through 0 % to −6 % and back, the left edge stays at or above 2 %.
Computed OneCurve(double interval) {
  // interval is the spacing of the computed sections; OneCurve(0.01) yields thousands of sections,
  // OneCurve(20) only nine.
  Computed c;
  // Cells: name, turn, the four main-point stations, then the normal slope 2 and the
  // superelevation 6.
  c.route = ReadCurveCells({{"JD1", "右", "100", "160", "200", "260", "2", "6"}}).route;
  RouteSettings settings;
  settings.interval = interval;
  c.sections = ComputeRouteSections(c.route, settings);
  return c;
}

TEST(RouteDiagram, SpansRangeAndAxis) {
  const Computed c = OneCurve(20);
  const RouteDiagram diagram = BuildRouteDiagram(c.route, c.sections);
  ASSERT_FALSE(diagram.empty);
  ASSERT_EQ(1u, diagram.spans.size());
  EXPECT_EQ("JD1", diagram.spans[0].name);
  EXPECT_EQ(160, diagram.spans[0].k2);
  EXPECT_EQ(100, diagram.station_min);
  EXPECT_EQ(260, diagram.station_max);
  // Only bounds are checked, since the axis may extend beyond −6 and 6.
  EXPECT_LE(diagram.slope_min, -6);
  EXPECT_GE(diagram.slope_max, 6);
}

TEST(RouteDiagram, SpanOfACurveWithoutSuperelevationHasNoBands) {
  Computed c = OneCurve(20);
  EXPECT_TRUE(BuildRouteDiagram(c.route, c.sections).spans[0].superelevated);
  c.route.curves[0].superelevated = false;
  // Without superelevation and with each transition collapsed (k2 = k1, k3 = k4), the span has no
  // bands.
  c.route.curves[0].k2 = c.route.curves[0].k1;
  c.route.curves[0].k3 = c.route.curves[0].k4;
  c.sections = ComputeRouteSections(c.route, RouteSettings{});
  EXPECT_FALSE(BuildRouteDiagram(c.route, c.sections).spans[0].superelevated);
}

TEST(RouteDiagram, ZeroCrossingsOfTheInsideEdgeOnly) {
  // Sections every 1 m put one within 0.5 m of each zero crossing.
  const Computed c = OneCurve(1);
  const RouteDiagram diagram = BuildRouteDiagram(c.route, c.sections);
  EXPECT_TRUE(diagram.left_zeros.empty());
  ASSERT_EQ(2u, diagram.right_zeros.size());
  // The slope runs linearly through 0 % on each transition, symmetric about the arc.
  for (const double zero : diagram.right_zeros) {
    const std::size_t i = NearestSection(c.sections, zero);
    // The right edge falls 8 % over the 60 m transition, about 0.133 % per metre, so the section
    // 0.5 m away is within about 0.067 %.
    EXPECT_NEAR(0, c.sections.sections[i].right, 0.11) << zero;
  }
  // The curve is symmetric about 180, so the zeros are z and 360 − z.
  EXPECT_NEAR(360 - diagram.right_zeros[0], diagram.right_zeros[1], 1e-6);
}

TEST(RouteDiagram, OutlineKeepsExtremesOfEveryColumn) {
  const Computed c = OneCurve(0.01);
  const std::vector<OutlinePoint> outline = EdgeOutline(c.sections, false, 100, 260, 10);
  // Ten columns over 100–260 keep at most four points each, plus the two ends.
  EXPECT_LE(outline.size(), 4u * 10 + 2);
  float low = 100, high = -100;
  for (const OutlinePoint& p : outline) {
    low = std::min(low, p.slope);
    high = std::max(high, p.slope);
  }
  EXPECT_FLOAT_EQ(-6, low);
  EXPECT_FLOAT_EQ(2, high);
  const std::vector<OutlinePoint> few = EdgeOutline(OneCurve(20).sections, true, 100, 260, 500);
  // With 20 m sections, 100 to 260 gives nine. With 500 columns, more than there are sections,
  // every section stays.
  EXPECT_EQ(9u, few.size());
}

TEST(RouteDiagram, TicksAtRoundStepsInStationNotation) {
  const std::vector<DiagramTick> ticks = RouteStationTicks(950, 1420, 6);
  // Over 470 m with at most six ticks, a step of 100 gives 1000 to 1400.
  ASSERT_EQ(5u, ticks.size());
  EXPECT_EQ(1000, ticks[0].value);
  EXPECT_EQ("K1+000", ticks[0].label);
  EXPECT_EQ("K1+400", ticks[4].label);
  // Labels keep only the decimals the step needs: K0+100.5, not K0+100.500.
  EXPECT_EQ("K0+100.5", RouteStationTicks(100.4, 100.9, 5)[1].label);
}

TEST(RouteDiagram, NearestSectionOnEitherSide) {
  const Computed c = OneCurve(20);
  // Stations outside the range clamp to the first or last section.
  EXPECT_EQ(0u, NearestSection(c.sections, -50));
  EXPECT_EQ(c.sections.sections.size() - 1, NearestSection(c.sections, 1e6));
  // 161 is nearer 160 than 180, and 171 is nearer 180.
  EXPECT_EQ(160, c.sections.sections[NearestSection(c.sections, 161)].station);
  EXPECT_EQ(180, c.sections.sections[NearestSection(c.sections, 171)].station);
}

}  // namespace
