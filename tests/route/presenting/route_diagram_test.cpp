// The route diagram's model: spans, zero crossings, outlines, ticks and the nearest section.
#include "route/presenting/route_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "notation/number_text.h"
#include "route/computing/section_heights.h"
#include "route/computing/transition_check.h"
#include "route/reading/curve_cells.h"

namespace {

struct Computed {
  Route route;
  RouteSections sections;
};

// JD1 turns right 100 → 160, 200 → 260, from 2 % to 6 %: the right (inside) edge runs from 2 %
// through 0 % to −6 % and back, the left edge stays at or above 2 %.
Computed OneCurve(double interval) {
  Computed c;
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
  EXPECT_LE(diagram.slope_min, -6);
  EXPECT_GE(diagram.slope_max, 6);
}

TEST(RouteDiagram, SpanOfACurveWithoutSuperelevationHasNoBands) {
  Computed c = OneCurve(20);
  EXPECT_TRUE(BuildRouteDiagram(c.route, c.sections).spans[0].superelevated);
  c.route.curves[0].superelevated = false;
  c.route.curves[0].k2 = c.route.curves[0].k1;
  c.route.curves[0].k3 = c.route.curves[0].k4;
  c.sections = ComputeRouteSections(c.route, RouteSettings{});
  EXPECT_FALSE(BuildRouteDiagram(c.route, c.sections).spans[0].superelevated);
}

TEST(RouteDiagram, ZeroCrossingsOfTheInsideEdgeOnly) {
  const Computed c = OneCurve(1);
  const RouteDiagram diagram = BuildRouteDiagram(c.route, c.sections);
  EXPECT_TRUE(diagram.left_zeros.empty());
  ASSERT_EQ(2u, diagram.right_zeros.size());
  // The slope runs linearly through 0 % on each transition, symmetric about the arc.
  for (const double zero : diagram.right_zeros) {
    const std::size_t i = NearestSection(c.sections, zero);
    EXPECT_NEAR(0, c.sections.sections[i].right, 0.11) << zero;
  }
  EXPECT_NEAR(360 - diagram.right_zeros[0], diagram.right_zeros[1], 1e-6);
  // The marks stand where the check says the edge is level, to the last bit.
  const std::vector<TransitionCheck> checks = CheckTransitions(c.route, RouteSettings{});
  ASSERT_EQ(2u, checks.size());
  EXPECT_EQ(checks[0].crossing_station, diagram.right_zeros[0]);
  EXPECT_EQ(checks[1].crossing_station, diagram.right_zeros[1]);
}

// On a 60 m transition listed every 20 m, a straight line between the rows put the mark 0.295 m
// from the level place of the cubic; the mark is the check's 过零桩号 at any interval.
TEST(RouteDiagram, LevelMarksAreTheChecksCrossingsAtAnyInterval) {
  const Route route = ReadCurveCells({{"JD1", "右", "100", "160", "200", "260", "-2", "6"}}).route;
  RouteSettings settings;
  settings.interval = 20;
  const RouteDiagram diagram = BuildRouteDiagram(route, ComputeRouteSections(route, settings));
  const std::vector<TransitionCheck> checks = CheckTransitions(route, settings);
  ASSERT_EQ(2u, diagram.left_zeros.size());
  EXPECT_TRUE(diagram.right_zeros.empty());
  EXPECT_EQ(checks[0].crossing_station, diagram.left_zeros[0]);
  EXPECT_EQ(checks[1].crossing_station, diagram.left_zeros[1]);
}

class OutlineColumns : public testing::TestWithParam<int> {};

// However few the columns, the corners at K1 to K4 are in the outline, so the extremes are drawn.
TEST_P(OutlineColumns, KeepsTheExtremesAndOnePointPerColumn) {
  const int columns = GetParam();
  const Computed c = OneCurve(0.01);
  const std::vector<OutlinePoint> outline =
      EdgeOutline(c.route, c.sections, false, 100, 260, columns);
  EXPECT_LE(outline.size(), static_cast<std::size_t>(columns) + 1 + 4);
  EXPECT_GE(outline.size(), static_cast<std::size_t>(columns) + 1);
  float low = 100, high = -100;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    low = std::min(low, outline[i].slope);
    high = std::max(high, outline[i].slope);
    if (i > 0) {
      EXPECT_LT(outline[i - 1].station, outline[i].station);
    }
  }
  EXPECT_FLOAT_EQ(-6, low);
  EXPECT_FLOAT_EQ(2, high);
  EXPECT_EQ(100, outline.front().station);
  EXPECT_EQ(260, outline.back().station);
}

INSTANTIATE_TEST_SUITE_P(RouteDiagram, OutlineColumns, testing::Values(1, 3, 10, 500));

// Rows every 20 m: between them the outline follows the cubic, not the straight line.
TEST(RouteDiagram, OutlineFollowsTheFormulaBetweenTheRows) {
  const Computed c = OneCurve(20);
  const std::vector<OutlinePoint> outline = EdgeOutline(c.route, c.sections, false, 100, 260, 160);
  const auto at = std::find_if(outline.begin(), outline.end(),
                               [](const OutlinePoint& p) { return p.station == 110; });
  ASSERT_NE(outline.end(), at);
  const std::optional<RouteSection> formula = RouteSectionAt(c.route, 110);
  ASSERT_TRUE(formula.has_value());
  EXPECT_EQ(formula->right, at->slope);
  // The rows at 100 and 120 joined by a line would put 110 elsewhere.
  const float row_100 = c.sections.sections[0].right;
  const float row_120 = c.sections.sections[1].right;
  EXPECT_GT(std::abs((row_100 + row_120) / 2 - at->slope), 0.2);
}

TEST(RouteDiagram, OutlineStaysWithinTheTable) {
  const Computed c = OneCurve(20);
  const std::vector<OutlinePoint> outline = EdgeOutline(c.route, c.sections, true, 0, 400, 40);
  ASSERT_FALSE(outline.empty());
  EXPECT_EQ(100, outline.front().station);
  EXPECT_EQ(260, outline.back().station);
  EXPECT_TRUE(EdgeOutline(c.route, c.sections, true, 300, 400, 40).empty());
}

TEST(RouteDiagram, SectionsWithinTakeTheRowsBetweenTheStationsBothIncluded) {
  const Computed c = OneCurve(20);  // rows 100, 120, …, 260
  const SectionRange range = SectionsWithin(c.sections, 120, 160);
  EXPECT_EQ(1u, range.first);
  EXPECT_EQ(4u, range.last);
  const SectionRange none = SectionsWithin(c.sections, 121, 139);
  EXPECT_EQ(none.first, none.last);
}

// Each character 8 px wide and 12 px high.
TextSize Measure(const std::string& text) {
  return {8.0 * static_cast<double>(text.size()), 12};
}

TEST(RouteDiagram, PointLabelsAreAllPlacedWhereThereIsRoom) {
  const Computed c = OneCurve(20);
  const RouteDiagram diagram = BuildRouteDiagram(c.route, c.sections);
  const std::vector<PointLabel> labels = PlacePointLabels(diagram, 90, 270, 900, Measure);
  std::vector<std::string> texts;
  for (const PointLabel& label : labels) {
    texts.push_back(label.text);
  }
  EXPECT_EQ((std::vector<std::string>{"ZH", "HY", "YH", "HZ"}), texts);
  EXPECT_DOUBLE_EQ(50 - 8, labels[0].box.left);  // 10 m from the left edge at 5 px/m
}

// Shown whole on a narrow view, a curve keeps its ends and drops the points that would touch them.
TEST(RouteDiagram, PointLabelsAreThinnedKeepingTheCurvesEnds) {
  const Computed c = OneCurve(20);
  const RouteDiagram diagram = BuildRouteDiagram(c.route, c.sections);
  const std::vector<PointLabel> labels = PlacePointLabels(diagram, 100, 260, 40, Measure);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    texts.push_back(labels[i].text);
    if (i > 0) {
      EXPECT_LE(labels[i - 1].box.right() + 4, labels[i].box.left);
    }
  }
  EXPECT_EQ((std::vector<std::string>{"ZH", "HZ"}), texts);
}

// A diagram of its own: curves' spans and 断链 marks, without the computation.
RouteDiagram SpansAndEquations(std::vector<std::pair<double, double>> spans,
                               std::vector<double> equations) {
  RouteDiagram diagram;
  diagram.empty = false;
  int n = 1;
  for (const auto& [k1, k4] : spans) {
    RouteDiagramSpan span;
    span.name = "JD" + std::to_string(n++);
    span.k1 = k1;
    span.k2 = k1 + 10;
    span.k3 = k4 - 10;
    span.k4 = k4;
    span.points = {
        {k1, k1, "ZH"}, {k1 + 10, k1 + 10, "HY"}, {k4 - 10, k4 - 10, "YH"}, {k4, k4, "HZ"}};
    diagram.spans.push_back(span);
  }
  for (const double at : equations) {
    diagram.equations.push_back({at, "K0+500.000 = K0+480.000 长链 20.000 m"});
  }
  return diagram;
}

bool AnyTwoTouch(const std::vector<PointLabel>& labels) {
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      if (labels[i].box.Intersects(labels[j].box)) {
        return true;
      }
    }
  }
  return false;
}

// Names of curves close together are thinned as the points are, on a row of their own above the
// points'; all inside the plot.
TEST(RouteDiagram, NamesAndPointsHaveRowsOfTheirOwnAndNeverTouch) {
  const RouteDiagram diagram = SpansAndEquations({{100, 140}, {142, 180}, {300, 400}}, {});
  const RouteDiagramLabels labels = PlaceDiagramLabels(diagram, 100, 400, 150, Measure);
  std::vector<std::string> names;
  for (const PointLabel& name : labels.names) {
    names.push_back(name.text);
    EXPECT_EQ(0, name.box.top);
    EXPECT_GE(name.box.left, 0);
    EXPECT_LE(name.box.right(), 150);
  }
  EXPECT_EQ((std::vector<std::string>{"JD1", "JD3"}), names);
  EXPECT_FALSE(AnyTwoTouch(labels.names));
  ASSERT_FALSE(labels.points.empty());
  for (const PointLabel& point : labels.points) {
    EXPECT_EQ(12, point.box.top);  // under the names' row, 12 px high
  }
  EXPECT_FALSE(AnyTwoTouch(labels.points));
}

// Two 断链 close together are stacked along the plot's foot; one near the right edge stands left
// of its line.
TEST(RouteDiagram, EquationTextsAreStackedAndKeptInsideThePlot) {
  const RouteDiagram diagram = SpansAndEquations({{100, 200}}, {150, 160, 990});
  // 8 px a byte: each text is 312 px wide on a plot of 1000 px for 0 … 1000 m.
  const RouteDiagramLabels labels = PlaceDiagramLabels(diagram, 0, 1000, 1000, Measure);
  ASSERT_EQ(3u, labels.equations.size());
  EXPECT_DOUBLE_EQ(153, labels.equations[0].box.left);
  EXPECT_EQ(0, labels.equations[0].box.top);
  EXPECT_EQ(12, labels.equations[1].box.top);
  EXPECT_DOUBLE_EQ(990 - 3 - labels.equations[2].box.width, labels.equations[2].box.left);
  EXPECT_FALSE(AnyTwoTouch(labels.equations));
  for (const PointLabel& equation : labels.equations) {
    EXPECT_LE(equation.box.right(), 1000);
  }
}

TEST(RouteDiagram, TicksAtRoundStepsInStationNotation) {
  const std::vector<DiagramTick> ticks = RouteStationTicks(950, 1420, 6);
  ASSERT_EQ(5u, ticks.size());
  EXPECT_EQ(1000, ticks[0].value);
  EXPECT_EQ("K1+000", ticks[0].label);
  EXPECT_EQ("K1+400", ticks[4].label);
  EXPECT_EQ("K0+100.5", RouteStationTicks(100.4, 100.9, 5)[1].label);
}

TEST(RouteDiagram, NearestSectionOnEitherSide) {
  const Computed c = OneCurve(20);
  EXPECT_EQ(0u, NearestSection(c.sections, -50));
  EXPECT_EQ(c.sections.sections.size() - 1, NearestSection(c.sections, 1e6));
  EXPECT_EQ(160, c.sections.sections[NearestSection(c.sections, 161)].station);
  EXPECT_EQ(180, c.sections.sections[NearestSection(c.sections, 171)].station);
}

// Two curves, the second from its table's line 2: the view spans it and one DL either side.
TEST(RouteDiagram, FocusOnACurveSpansItAndOneIntervalEitherSide) {
  Computed c;
  c.route = ReadCurveCells({{"JD1", "右", "100", "160", "200", "260", "2", "6"},
                            {"JD2", "左", "400", "450", "500", "550", "2", "6"}})
                .route;
  RouteSettings settings;
  settings.interval = 20;
  c.sections = ComputeRouteSections(c.route, settings);
  const std::optional<CurveFocus> focus = FocusOnCurve(c.route, c.sections, 20, 2);
  ASSERT_TRUE(focus.has_value());
  EXPECT_EQ(380, focus->from);
  EXPECT_EQ(570, focus->to);
  EXPECT_EQ(400, c.sections.sections[focus->first_row].station);
  EXPECT_LT(c.sections.sections[focus->first_row - 1].station, 400);
  EXPECT_FALSE(FocusOnCurve(c.route, c.sections, 20, 3).has_value());
}

// JD1 turns right 100 → 160, 200 → 260, from −2 % to 6 %, rotated about the inner edge of a 7 m
// pavement with 0.75 m shoulders at −3 % and 0.6 m of widening; the table runs 40 to 320.
Computed OneCurveWithSection() {
  Computed c;
  c.route = ReadCurveCells({{"JD1", "右", "100", "160", "200", "260", "-2", "6"}}).route;
  RouteSettings settings;
  settings.interval = 20;
  settings.from = 40;
  settings.to = 320;
  settings.method.method = SuperelevationMethod::AboutInnerEdge;
  settings.method.section = CrossSection{7, 0.75, -3};
  settings.method.widening = 0.6;
  c.sections = ComputeRouteSections(c.route, settings);
  return c;
}

// The section the stations table gives at a place: SectionAt with the slopes there.
SectionGeometry TableGeometry(const Computed& c, double distance) {
  const std::optional<RouteSection> section = RouteSectionAt(c.route, distance, c.sections.method);
  EXPECT_TRUE(section.has_value());
  return SectionAt(c.route.curves[CurveOfStation(c.route, distance)], c.sections.method, distance,
                   section ? section->left : 0, section ? section->right : 0);
}

TEST(HeightsDiagram, OutlinesAreTheTablesHeightsAtEveryPoint) {
  const Computed c = OneCurveWithSection();
  const HeightOutlines outlines = HeightOutlinesBetween(c.route, c.sections, 40, 320, 140);
  ASSERT_GT(outlines.left.size(), 140u);
  ASSERT_EQ(outlines.left.size(), outlines.centre.size());
  ASSERT_EQ(outlines.left.size(), outlines.right.size());
  bool k2_drawn = false;
  for (std::size_t i = 0; i < outlines.left.size(); ++i) {
    const double at = outlines.left[i].station;
    EXPECT_EQ(at, outlines.centre[i].station);
    EXPECT_EQ(at, outlines.right[i].station);
    const SectionGeometry g = TableGeometry(c, at);
    EXPECT_EQ(g.left_height, outlines.left[i].height) << at;
    EXPECT_EQ(g.centre_height, outlines.centre[i].height) << at;
    EXPECT_EQ(g.right_height, outlines.right[i].height) << at;
    k2_drawn = k2_drawn || at == 160;
  }
  EXPECT_TRUE(k2_drawn);
  // On the tangent both subgrade edges lie on the design line and the centre line stands
  // b_J·i_J + (B/2)·i_G = 0.75 × 3 % + 3.5 × 2 % = 0.0925 m above it.
  EXPECT_DOUBLE_EQ(40, outlines.left.front().station);
  EXPECT_NEAR(0, outlines.left.front().height, 1e-12);
  EXPECT_NEAR(0.0925, outlines.centre.front().height, 1e-12);
  EXPECT_NEAR(0, outlines.right.front().height, 1e-12);
  // At full superelevation the outer (left) edge stands highest, the inner edge lowest.
  const SectionGeometry full = TableGeometry(c, 180);
  EXPECT_GT(full.left_height, full.centre_height);
  EXPECT_LT(full.right_height, 0);
}

TEST(HeightsDiagram, AxisHoldsEveryHeightWithRoundTicks) {
  const Computed c = OneCurveWithSection();
  const HeightsDiagram diagram = BuildHeightsDiagram(c.route, c.sections);
  ASSERT_FALSE(diagram.empty);
  const SectionGeometry full = TableGeometry(c, 180);
  EXPECT_LT(diagram.height_min, full.right_height);
  EXPECT_GT(diagram.height_max, full.left_height);
  EXPECT_LE(diagram.height_min, 0);
  EXPECT_GE(diagram.height_max, 0);
  ASSERT_GE(diagram.height_ticks.size(), 4u);
  EXPECT_LE(diagram.height_ticks.size(), 14u);
  const double step = diagram.height_ticks[1].value - diagram.height_ticks[0].value;
  for (const DiagramTick& tick : diagram.height_ticks) {
    EXPECT_NEAR(0, std::remainder(tick.value, step), 1e-9) << tick.label;
    EXPECT_EQ(FormatFixed(tick.value, step >= 0.1 ? 1 : 2), tick.label);
  }
  EXPECT_EQ("左侧路基边缘", diagram.left_legend);
  EXPECT_EQ("中线", diagram.centre_legend);
  EXPECT_EQ("右侧路基边缘", diagram.right_legend);
}

TEST(HeightsDiagram, NothingWithoutACrossSection) {
  const Computed c = OneCurve(20);
  EXPECT_TRUE(BuildHeightsDiagram(c.route, c.sections).empty);
  const HeightOutlines outlines = HeightOutlinesBetween(c.route, c.sections, 100, 260, 160);
  EXPECT_TRUE(outlines.left.empty());
  EXPECT_TRUE(outlines.centre.empty());
  EXPECT_TRUE(outlines.right.empty());
}

// Under a method of the standard the outlines are the halves' slopes as the table gives them.
TEST(RouteDiagram, DrawsTheHalvesSlopesAsTheTableGivesThem) {
  // JD1 turns right 100 → 160, 300 → 360 from −2 % to 6 %.
  const Route route{{ReadCurveCells({{"JD1", "右", "100", "160", "300", "360", "-2", "6"}}).route}};
  RouteSettings settings;
  settings.interval = 10;
  settings.method.method = SuperelevationMethod::AboutCentreLine;
  const RouteSections sections = ComputeRouteSections(route, settings);
  for (const bool left : {true, false}) {
    const std::vector<OutlinePoint> outline = EdgeOutline(route, sections, left, 0, 400, 400);
    for (const RouteSection& section : sections.sections) {
      const auto at = std::find_if(outline.begin(), outline.end(), [&](const OutlinePoint& p) {
        return p.station == section.distance;
      });
      ASSERT_NE(outline.end(), at) << section.distance;
      EXPECT_EQ(left ? section.left : section.right, at->slope) << section.distance;
    }
  }
  // About the centre line the outer half is linear: halfway up the first transition it is at
  // −2 + 8 × 0.5 = 2 %, where the program's own cubic is too, but a quarter up at 0 %.
  const std::optional<RouteSection> quarter = RouteSectionAt(route, 115, sections.method);
  ASSERT_TRUE(quarter);
  EXPECT_NEAR(0, quarter->left, 1e-6);
}

}  // namespace
