// The route's sections: whole stations and named ones, each with the slopes of its place.
#include "route/route_sections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "route/superelevation_table.h"

namespace {

// A right turn with transitions 100 → 160 and 200 → 260, full superelevation 6 %.
RouteCurve RightTurn() {
  RouteCurve curve;
  curve.name = "JD1";
  curve.line = 2;
  curve.turn_direction = 1;
  curve.full_slope = 6;
  curve.k1 = 100;
  curve.k2 = 160;
  curve.k3 = 200;
  curve.k4 = 260;
  // Points in station order, with QZ at the arc's middle between HY 160 and YH 200.
  curve.points = {{100, "ZH"}, {160, "HY"}, {180, "QZ"}, {200, "YH"}, {260, "HZ"}};
  return curve;
}

// The range 0 to 300 leaves tangent on both sides of the curve, 0–100 and 260–300.
Route OneCurve() {
  Route route;
  route.curves = {RightTurn()};
  route.first = 0;
  route.last = 300;
  return route;
}

// The other settings keep their defaults; the tangents' slope of 2 expected below is the default
// normal_slope.
RouteSettings Every(double interval, double from, double to) {
  RouteSettings settings;
  settings.interval = interval;
  settings.from = from;
  settings.to = to;
  return settings;
}

// Sections are matched by exact equality, so callers ask only for whole multiples or named
// stations. A miss records a failure and returns a placeholder so that the test can go on.
const RouteSection& At(const RouteSections& sections, double station) {
  for (const RouteSection& section : sections.sections) {
    if (section.station == station) {
      return section;
    }
  }
  static const RouteSection none{-1, "none", "none", 0, 0};
  ADD_FAILURE() << "no section at " << station;
  return none;
}

// left and right are the edges' slopes in percent; curve and names are the texts the section
// carries.
struct SlopeCase {
  const char* name;
  double station;
  float left;
  float right;
  const char* curve;
  const char* names;
};

class RouteSectionSlopes : public testing::TestWithParam<SlopeCase> {};

// The transition formulas' hand-computed values, placed on the route: x = 1/4 of the first
// transition gives b = 0.15625, 2 + 4b = 2.625 and 2 − 8b = 0.75; x = 1/4 of the second gives
// 6 − 4b = 5.375 and −6 + 8b = −4.75.
TEST_P(RouteSectionSlopes, TakesTheSlopesOfItsPlace) {
  // An interval of 5 lands on 115 and 215, the quarter points of each 60 m transition.
  const RouteSections sections = ComputeRouteSections(OneCurve(), Every(5, 0, 300));
  ASSERT_TRUE(sections.problem.ok());
  const RouteSection& section = At(sections, GetParam().station);
  EXPECT_EQ(GetParam().left, section.left);
  EXPECT_EQ(GetParam().right, section.right);
  EXPECT_EQ(GetParam().curve, section.curve);
  EXPECT_EQ(GetParam().names, section.names);
}

// Half-way, at 130, the blend b must be 1/2 for 2 + 4b = 4 and 2 − 8b = −2. On the right turn the
// left edge rises from 2 to 6 and the right edge falls from 2 to −6. Stations 50 and 265 lie off
// the curve, so their curve text is empty.
INSTANTIATE_TEST_SUITE_P(
    Places, RouteSectionSlopes,
    testing::Values(
        SlopeCase{"TangentBefore", 50, 2, 2, "", ""}, SlopeCase{"AtZh", 100, 2, 2, "JD1", "ZH"},
        SlopeCase{"QuarterOfFirstTransition", 115, 2.625f, 0.75f, "JD1", ""},
        SlopeCase{"MidFirstTransition", 130, 4, -2, "JD1", ""},
        SlopeCase{"AtHy", 160, 6, -6, "JD1", "HY"}, SlopeCase{"OnTheArc", 180, 6, -6, "JD1", "QZ"},
        SlopeCase{"AtYh", 200, 6, -6, "JD1", "YH"},
        SlopeCase{"QuarterOfSecondTransition", 215, 5.375f, -4.75f, "JD1", ""},
        SlopeCase{"AtHz", 260, 2, 2, "JD1", "HZ"}, SlopeCase{"TangentAfter", 265, 2, 2, "", ""}),
    [](const testing::TestParamInfo<SlopeCase>& info) { return info.param.name; });

// A left turn mirrors the right one: the quarter-point values swap edges.
TEST(RouteSections, SwapsTheEdgesForALeftTurn) {
  Route route = OneCurve();
  route.curves[0].turn_direction = -1;
  const RouteSections sections = ComputeRouteSections(route, Every(5, 0, 300));
  EXPECT_EQ(0.75f, At(sections, 115).left);
  EXPECT_EQ(2.625f, At(sections, 115).right);
  EXPECT_EQ(-4.75f, At(sections, 215).left);
}

// With superelevation off, every section keeps normal_slope on both edges, yet a section on the
// curve still carries its name.
TEST(RouteSections, GivesTangentsTheNormalSlopeAndKeepsItOnCurvesWithoutSuperelevation) {
  Route route = OneCurve();
  route.curves[0].superelevated = false;
  RouteSettings settings = Every(20, 0, 300);
  settings.normal_slope = 1.5f;
  const RouteSections sections = ComputeRouteSections(route, settings);
  for (const RouteSection& section : sections.sections) {
    EXPECT_EQ(1.5f, section.left) << section.station;
    EXPECT_EQ(1.5f, section.right) << section.station;
  }
  EXPECT_EQ("JD1", At(sections, 180).curve);
}

TEST(RouteSections, ListsWholeStationsAndNamedOnesInStationOrder) {
  Route route = OneCurve();
  // 100.0003 and 260.0004 lie within half a millimetre of 100 and 260, so each takes the place of
  // that whole station. 163.25 becomes a section of its own.
  route.curves[0].points = {{100.0003, "ZH"}, {163.25, "HY"}, {260.0004, "HZ"}};
  route.marks = {{0, "QD"}, {290, "ZD"}};
  const RouteSections sections = ComputeRouteSections(route, Every(50, 0, 300));
  std::vector<double> stations;
  std::vector<std::string> names;
  for (const RouteSection& section : sections.sections) {
    stations.push_back(section.station);
    names.push_back(section.names);
  }
  // A named station within half a millimetre of a whole one is that section, at its own value.
  EXPECT_EQ((std::vector<double>{0, 50, 100.0003, 150, 163.25, 200, 250, 260.0004, 290, 300}),
            stations);
  EXPECT_EQ((std::vector<std::string>{"QD", "", "ZH", "", "HY", "", "", "HZ", "ZD", ""}), names);
}

// JD2 begins at JD1's HZ, 260. That section joins both names with a slash, and both curves give it
// the normal slope of 2.
TEST(RouteSections, NamesBothCurvesWhereOneEndsAndTheNextBegins) {
  Route route = OneCurve();
  RouteCurve next = RightTurn();
  next.name = "JD2";
  next.turn_direction = -1;
  next.k1 = 260, next.k2 = 300, next.k3 = 320, next.k4 = 360;
  next.points = {{260, "ZH"}, {300, "HY"}};
  route.curves.push_back(next);
  const RouteSections sections = ComputeRouteSections(route, Every(20, 240, 300));
  const RouteSection& meeting = At(sections, 260);
  EXPECT_EQ("JD1/JD2", meeting.curve);
  EXPECT_EQ("HZ/ZH", meeting.names);
  EXPECT_EQ(2.0f, meeting.left);
  EXPECT_EQ(2.0f, meeting.right);
  // Half-way up JD2's first transition, turning left: (2 − 6) / 2 on the left, (2 + 6) / 2 right.
  EXPECT_EQ(-2.0f, At(sections, 280).left);
  EXPECT_EQ(4.0f, At(sections, 280).right);
}

TEST(RouteSections, ListsOnlyTheRangeAskedFor) {
  // Whole stations from 150 to 205 at 20 are 160, 180 and 200. HY, QZ and YH coincide with them,
  // while ZH and HZ fall outside the range.
  const RouteSections sections = ComputeRouteSections(OneCurve(), Every(20, 150, 205));
  std::vector<double> stations;
  for (const RouteSection& section : sections.sections) {
    stations.push_back(section.station);
  }
  EXPECT_EQ((std::vector<double>{160, 180, 200}), stations);
}

TEST(RouteSections, StationsWholeStationsAsMultiplesWithoutDrift) {
  Route route = OneCurve();
  route.curves[0].points.clear();
  // Stations are taken as n × interval, so 1000 × 0.1 and 1002 × 0.1 match exactly, with no error
  // piling up from adding 0.1 again and again.
  const RouteSections sections = ComputeRouteSections(route, Every(0.1, 99.95, 100.35));
  ASSERT_EQ(4u, sections.sections.size());
  EXPECT_EQ(1000 * 0.1, sections.sections[0].station);
  EXPECT_EQ(1002 * 0.1, sections.sections[2].station);
}

TEST(RouteSections, RefusesMoreSectionsThanItsLimit) {
  Route route = OneCurve();
  route.curves[0].points.clear();
  // From 1 to most at 1 m gives exactly kMaxRouteSections stations, which is accepted. Starting
  // from 0 adds one more and is refused with no sections. A span of 1e300 at 1e-300 must also be
  // refused, a count too great for any integer to hold.
  const double most = static_cast<double>(kMaxRouteSections);
  EXPECT_TRUE(ComputeRouteSections(route, Every(1, 1, most)).problem.ok());
  const RouteSections beyond = ComputeRouteSections(route, Every(1, 0, most));
  EXPECT_EQ(RouteFault::TooManySections, beyond.problem.fault);
  EXPECT_TRUE(beyond.sections.empty());
  EXPECT_EQ(RouteFault::TooManySections,
            ComputeRouteSections(route, Every(1e-300, 0, 1e300)).problem.fault);
}

TEST(RouteSections, RefusesASlopeBeyondSinglePrecision) {
  Route route = OneCurve();
  // Each value alone fits a float, yet a blend between 3e38 and −3e38 spans 6e38. The fault names
  // the curve's line, 2.
  route.curves[0].full_slope = 3e38f;
  RouteSettings settings = Every(20, 0, 300);
  settings.normal_slope = -3e38f;
  const RouteSections sections = ComputeRouteSections(route, settings);
  EXPECT_EQ(RouteFault::SlopeOutOfRange, sections.problem.fault);
  EXPECT_EQ(2, sections.problem.line);
  EXPECT_EQ("第 2 行（JD1）：计算结果超出数值范围，请检查超高横坡。",
            RouteProblemMessage(sections.problem));
}

TEST(SuperelevationTable, WritesEachSectionAsTheReportWritesStationsAndSlopes) {
  RouteSections sections;
  // −0.0001 rounds to three decimals and prints as 0.000 with no minus sign; 20 prints as
  // K0+020.000.
  sections.sections = {{12345.678, "JD3", "HY/YH", 2.6254f, -0.0001f}, {20, "", "", 2, 2}};
  const TextTable expected = {
      {"桩号", "桩号（米）", "交点", "加桩", "左侧横坡 Ip(L)（%）", "右侧横坡 Ip(R)（%）"},
      {"K12+345.678", "12345.678", "JD3", "HY/YH", "2.625", "0.000"},
      {"K0+020.000", "20.000", "", "", "2.000", "2.000"}};
  EXPECT_EQ(expected, SuperelevationTable(sections));
}

}  // namespace
