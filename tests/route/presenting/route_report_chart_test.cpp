// The route report's chart: its ranges, both edges from the formulas, spans, names and legend.
#include "route/presenting/route_report_chart.h"

#include <gtest/gtest.h>

#include <cmath>

#include "route/reading/curve_cells.h"

namespace {

struct Computed {
  Route route;
  RouteSections sections;
};

// JD1 turns right 100 → 160, 200 → 260 from −2 % to 6 %; JD2 left 300 → 340, 380 → 420 to 4 %.
Computed TwoCurves(double interval) {
  Computed c;
  const RouteRead read = ReadCurveCells({{"JD1", "右", "100", "160", "200", "260", "-2", "6"},
                                         {"JD2", "左", "300", "340", "380", "420", "-2", "4"}});
  EXPECT_TRUE(read.ok());
  c.route = read.route;
  RouteSettings settings;
  settings.interval = interval;
  c.sections = ComputeRouteSections(c.route, settings);
  return c;
}

TEST(RouteReportChart, SpansTheStationsAndSlopesOfTheTable) {
  const Computed c = TwoCurves(20);
  const ReportChart chart = RouteReportChart(c.route, c.sections);
  EXPECT_EQ(kRouteChartHeight, chart.height);
  EXPECT_EQ(100, chart.x_min);
  EXPECT_EQ(420, chart.x_max);
  EXPECT_LE(chart.y_min, -6);
  EXPECT_GE(chart.y_max, 6);
  EXPECT_EQ((std::vector<std::string>{"左侧 Ip(L)", "右侧 Ip(R)", "超高渐变", "全超高"}),
            chart.legend);
}

// Every point of both outlines lies on the formulas, not on straight lines between the table's
// stations: at DL 20 the chords of the cubic miss it by far more than a printed line.
TEST(RouteReportChart, EdgesFollowTheFormulasBetweenTheTablesStations) {
  const Computed c = TwoCurves(20);
  const ReportChart chart = RouteReportChart(c.route, c.sections);
  ASSERT_GE(chart.left.size(), static_cast<std::size_t>(kChartColumns));
  ASSERT_GE(chart.right.size(), static_cast<std::size_t>(kChartColumns));
  for (const auto& [points, left] :
       {std::pair{&chart.left, true}, std::pair{&chart.right, false}}) {
    for (const ReportChart::Point& point : *points) {
      const std::optional<RouteSection> at = RouteSectionAt(c.route, point.x);
      ASSERT_TRUE(at.has_value()) << point.x;
      EXPECT_EQ(left ? at->left : at->right, point.y) << point.x << (left ? " left" : " right");
    }
  }
  // Mid-transition of JD1 (K0+130), where the right edge is at the cubic's midpoint.
  const auto near = std::min_element(chart.right.begin(), chart.right.end(),
                                     [](const ReportChart::Point& a, const ReportChart::Point& b) {
                                       return std::abs(a.x - 130) < std::abs(b.x - 130);
                                     });
  EXPECT_NEAR(130, near->x, 0.5);
}

TEST(RouteReportChart, EachCurveShadedAndNamedOverItsSpan) {
  const Computed c = TwoCurves(20);
  const ReportChart chart = RouteReportChart(c.route, c.sections);
  EXPECT_EQ((std::vector<ReportChart::Band>{{100, 160, false},
                                            {160, 200, true},
                                            {200, 260, false},
                                            {300, 340, false},
                                            {340, 380, true},
                                            {380, 420, false}}),
            chart.bands);
  EXPECT_EQ((std::vector<ReportChart::Label>{{180, "JD1"}, {360, "JD2"}}), chart.names);
  ASSERT_FALSE(chart.x_ticks.empty());
  EXPECT_EQ("K0+100", chart.x_ticks.front().text);
  ASSERT_FALSE(chart.y_ticks.empty());
  EXPECT_TRUE(std::any_of(chart.y_ticks.begin(), chart.y_ticks.end(),
                          [](const ReportChart::Label& tick) { return tick.at == 0; }));
}

// A page's strip: the part of the route its rows cover, on the whole route's slope axis, the
// curves that reach into it shaded and named over the part in view, no legend.
TEST(RouteReportChart, AStripShowsItsPartOnTheWholeRoutesSlopes) {
  const Computed c = TwoCurves(20);
  const RouteDiagram diagram = BuildRouteDiagram(c.route, c.sections);
  const ReportChart whole = RouteReportChart(c.route, c.sections);
  const ReportChart strip = RouteReportStrip(c.route, c.sections, diagram, 220, 340);
  EXPECT_EQ(kRouteStripHeight, strip.height);
  EXPECT_EQ(220, strip.x_min);
  EXPECT_EQ(340, strip.x_max);
  EXPECT_EQ(whole.y_min, strip.y_min);
  EXPECT_EQ(whole.y_max, strip.y_max);
  EXPECT_TRUE(strip.legend.empty());
  // JD1 cut at 220 is named over 220 – 260, JD2 over 300 – 340.
  EXPECT_EQ((std::vector<ReportChart::Label>{{240, "JD1"}, {320, "JD2"}}), strip.names);
  ASSERT_GE(strip.left.size(), static_cast<std::size_t>(kStripColumns));
  for (const ReportChart::Point& point : strip.left) {
    EXPECT_GE(point.x, 220 - 1);
    EXPECT_LE(point.x, 340 + 1);
    const std::optional<RouteSection> at = RouteSectionAt(c.route, point.x);
    ASSERT_TRUE(at.has_value()) << point.x;
    EXPECT_EQ(at->left, point.y) << point.x;
  }
  // A page of one row still shows the metre on both sides of it.
  const ReportChart one = RouteReportStrip(c.route, c.sections, diagram, 300, 300);
  EXPECT_EQ(299, one.x_min);
  EXPECT_EQ(301, one.x_max);
}

TEST(RouteReportChart, NoSectionsNoChart) {
  const Computed c = TwoCurves(20);
  const ReportChart chart = RouteReportChart(c.route, RouteSections{});
  EXPECT_EQ(0, chart.height);
  EXPECT_TRUE(chart.left.empty());
}

}  // namespace
