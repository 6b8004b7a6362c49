// The route's sections: grid and key stations, the curve and segment of each, and its slopes.
#include "route/computing/route_sections.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc/section_slopes.h"
#include "route/presenting/route_messages.h"
#include "route/presenting/superelevation_table.h"

void PrintTo(const TableCell& cell, std::ostream* os) {
  *os << (cell.verbatim ? "verbatim " : "text ") << testing::PrintToString(cell.text);
}

namespace {

// A row of the table at a station of a route without equations, where the place is the station.
RouteSection Section(double station, float left, float right, int curve, RouteSegment segment) {
  RouteSection section;
  section.station = station;
  section.distance = station;
  section.left = left;
  section.right = right;
  section.curve = curve;
  section.segment = segment;
  return section;
}

// A right turn with transitions 100 → 160 and 200 → 260 from 2 % to 6 %.
RouteCurve RightTurn(const char* name = "JD1") {
  RouteCurve curve;
  curve.name = name;
  curve.line = 2;
  curve.turn_direction = 1;
  curve.k1 = 100;
  curve.k2 = 160;
  curve.k3 = 200;
  curve.k4 = 260;
  curve.i1 = 2;
  curve.i2 = 6;
  return curve;
}

// JD1 as above, then JD2 turning left from its K1 = JD1's K4: 260 → 300, 320 → 360, 1.5 % to 4 %.
Route TwoTouchingCurves() {
  RouteCurve next = RightTurn("JD2");
  next.line = 3;
  next.turn_direction = -1;
  next.k1 = 260;
  next.k2 = 300;
  next.k3 = 320;
  next.k4 = 360;
  next.i1 = 1.5f;
  next.i2 = 4;
  return Route{{RightTurn(), next}};
}

RouteSettings Every(double interval) {
  RouteSettings settings;
  settings.interval = interval;
  return settings;
}

std::vector<double> StationsOf(const RouteSections& sections) {
  std::vector<double> stations;
  for (const RouteSection& section : sections.sections) {
    stations.push_back(section.station);
  }
  return stations;
}

const RouteSection& At(const RouteSections& sections, double station) {
  for (const RouteSection& section : sections.sections) {
    if (section.station == station) {
      return section;
    }
  }
  static const RouteSection none{};
  ADD_FAILURE() << "no section at " << station;
  return none;
}

bool SameBits(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

struct PlaceCase {
  const char* name;
  double station;
  int curve;
  RouteSegment segment;
  float left;
  float right;
};

class RouteSectionPlace : public testing::TestWithParam<PlaceCase> {};

// Hand-computed: a quarter into JD1's first transition b = 0.15625, so 2 + 4b = 2.625 and
// 2 − 8b = 0.75; a quarter into its second, 6 − 4b = 5.375 and −6 + 8b = −4.75; half-way up
// JD2's, turning left from 1.5 % to 4 %: 1.5 − 5.5 / 2 on the left, 1.5 + 2.5 / 2 on the right.
TEST_P(RouteSectionPlace, BelongsToItsCurveAndSegmentWithItsSlopes) {
  const RouteSections sections = ComputeRouteSections(TwoTouchingCurves(), Every(5));
  ASSERT_TRUE(sections.problem.ok());
  const RouteSection& section = At(sections, GetParam().station);
  EXPECT_EQ(GetParam().curve, section.curve);
  EXPECT_EQ(GetParam().segment, section.segment);
  EXPECT_EQ(GetParam().left, section.left);
  EXPECT_EQ(GetParam().right, section.right);
}

using enum RouteSegment;

INSTANTIATE_TEST_SUITE_P(
    Places, RouteSectionPlace,
    testing::Values(PlaceCase{"FirstGridStation", 100, 0, Transition, 2, 2},
                    PlaceCase{"QuarterOfFirstTransition", 115, 0, Transition, 2.625f, 0.75f},
                    PlaceCase{"AtK2", 160, 0, Transition, 6, -6},
                    PlaceCase{"JustAfterK2", 165, 0, FullSuperelevation, 6, -6},
                    PlaceCase{"JustBeforeK3", 195, 0, FullSuperelevation, 6, -6},
                    PlaceCase{"AtK3", 200, 0, Transition, 6, -6},
                    PlaceCase{"QuarterOfSecondTransition", 215, 0, Transition, 5.375f, -4.75f},
                    // JD1's K4 is JD2's K1: the station belongs to JD1, the first that reaches it.
                    PlaceCase{"WhereTheCurvesTouch", 260, 0, Transition, 2, 2},
                    PlaceCase{"HalfOfNextTransition", 280, 1, Transition, -1.25f, 2.75f},
                    PlaceCase{"NextFullSuperelevation", 310, 1, FullSuperelevation, -4, 4},
                    PlaceCase{"AtLastK4", 360, 1, Transition, 1.5f, 1.5f}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

TEST(RouteSections, GiveTangentsTheNormalSlopeOfTheCurveTheyLeadTo) {
  Route route = TwoTouchingCurves();
  route.curves[1].k1 = 300;
  route.curves[1].k2 = 340;
  route.curves[1].k3 = 360;
  route.curves[1].k4 = 400;
  RouteSettings settings = Every(20);
  settings.from = 40;
  settings.to = 440;
  const RouteSections sections = ComputeRouteSections(route, settings);
  ASSERT_TRUE(sections.problem.ok());
  // Before JD1: JD1's I1; between JD1's K4 (260) and JD2's K1 (300): JD2's; beyond JD2: JD2's.
  EXPECT_EQ(2.0f, At(sections, 40).left);
  EXPECT_EQ(2.0f, At(sections, 40).right);
  EXPECT_EQ(1.5f, At(sections, 280).left);
  EXPECT_EQ(1.5f, At(sections, 440).right);
  EXPECT_EQ(-1, At(sections, 280).curve);
  EXPECT_EQ(RouteSegment::NormalCrown, At(sections, 440).segment);
}

TEST(RouteSections, AreEqualToTheTransitionFormulasToTheBit) {
  const Route route = TwoTouchingCurves();
  const RouteSections sections = ComputeRouteSections(route, Every(0.37));
  ASSERT_TRUE(sections.problem.ok());
  for (const RouteSection& section : sections.sections) {
    if (section.curve < 0) {
      continue;
    }
    const RouteCurve& c = route.curves[static_cast<std::size_t>(section.curve)];
    const bool first = section.station <= c.k2;
    const SectionSlopes expected =
        first ? ComputeSectionSlopes(c.turn_direction, 1, c.k1, c.k2,
                                     static_cast<float>(c.k2 - c.k1), c.i1, c.i2, section.station)
              : ComputeSectionSlopes(c.turn_direction, 2, c.k3, c.k4,
                                     static_cast<float>(c.k4 - c.k3), c.i1, c.i2, section.station);
    EXPECT_TRUE(SameBits(expected.left, section.left)) << section.station;
    EXPECT_TRUE(SameBits(expected.right, section.right)) << section.station;
  }
}

TEST(RouteSections, ListGridAndKeyStationsOnceEachInOrder) {
  // The default range: floor(100 / 30) × 30 = 90 to ceil(360 / 30) × 30 = 360.
  const RouteSections sections = ComputeRouteSections(TwoTouchingCurves(), Every(30));
  EXPECT_EQ((std::vector<double>{90, 100, 120, 150, 160, 180, 200, 210, 240, 260, 270, 300, 320,
                                 330, 360}),
            StationsOf(sections));
}

TEST(RouteSections, StepFromTheStartGivenAndEndAtTheEndGiven) {
  RouteSettings settings = Every(25);
  settings.from = 105;
  settings.to = 170;
  const RouteSections sections = ComputeRouteSections(Route{{RightTurn()}}, settings);
  // S + i × DL up to E, then the keys within S..E (K2 = 160) and E itself.
  EXPECT_EQ((std::vector<double>{105, 130, 155, 160, 170}), StationsOf(sections));
}

TEST(RouteSections, MakeEachGridStationByOneMultiplicationAndOneAddition) {
  RouteSettings settings = Every(0.1);
  settings.from = 100.05;
  settings.to = 100.35;
  const RouteSections sections = ComputeRouteSections(Route{{RightTurn()}}, settings);
  // (E − S) / DL is 2.99999999999997, below 3; the 1e-9 lets the third interval count, and its
  // station is E itself, listed once.
  ASSERT_EQ(4u, sections.sections.size());
  EXPECT_EQ(100.05 + 1.0 * 0.1, sections.sections[1].station);
  EXPECT_EQ(100.35, sections.sections[3].station);
}

// The last grid station, 89.9 + 2001 × 22.475, is 7e-12 beyond E = 45062.375 (found by fuzzing
// the reader): within the grid's tolerance it is E, which stands for it, listed once and last.
TEST(RouteSections, AGridStationWithinTheToleranceOfEIsEOnce) {
  RouteSettings settings = Every(22.475);
  settings.from = 89.9;
  settings.to = 45062.375;
  const RouteSections sections = ComputeRouteSections(Route{{RightTurn()}}, settings);
  ASSERT_GE(sections.sections.size(), 2u);
  EXPECT_EQ(45062.375, sections.sections.back().station);
  EXPECT_LT(sections.sections[sections.sections.size() - 2].station, 45062.375 - 1);
}

TEST(RouteSections, RefuseMoreRowsThanTheirLimit) {
  const Route route{{RightTurn()}};
  RouteSettings settings = Every(1);
  settings.from = 1;
  // Grid stations 1 … 999,995, and the four keys and E: 1,000,000 rows.
  settings.to = static_cast<double>(kMaxRouteSections) - 5;
  EXPECT_TRUE(ComputeRouteSections(route, settings).problem.ok());
  settings.to = static_cast<double>(kMaxRouteSections) - 4;
  const RouteSections beyond = ComputeRouteSections(route, settings);
  EXPECT_EQ(RouteFault::TooManySections, beyond.problem.fault);
  EXPECT_TRUE(beyond.sections.empty());
  EXPECT_EQ("计算断面过多：不超过 1000000 个，请加大断面间距或缩小桩号范围。",
            RouteProblemMessage(beyond.problem));
  settings.interval = 1e-300;
  settings.to = 1e300;
  EXPECT_EQ(RouteFault::TooManySections, ComputeRouteSections(route, settings).problem.fault);
}

TEST(RouteSections, RefuseASlopeBeyondSinglePrecision) {
  Route route{{RightTurn()}};
  route.curves[0].i1 = -3e38f;
  route.curves[0].i2 = 3e38f;
  const RouteSections sections = ComputeRouteSections(route, Every(20));
  EXPECT_EQ(RouteFault::SlopeOutOfRange, sections.problem.fault);
  EXPECT_TRUE(sections.sections.empty());
  EXPECT_EQ("第 2 行：计算结果超出数值范围，请检查 I1 和 I2。",
            RouteProblemMessage(sections.problem));
}

TEST(SuperelevationTable, NumbersTheRowsAndWritesThemAsTheCalculationTableDoes) {
  const Route route = TwoTouchingCurves();
  RouteSections sections;
  sections.sections = {Section(12345.678, 2.6254f, -0.0001f, 1, RouteSegment::FullSuperelevation),
                       Section(20, 2, 2, -1, RouteSegment::NormalCrown),
                       Section(160, 6, -6, 0, RouteSegment::Transition)};
  // The number, the metres and the slopes are numbers, written verbatim; the rest is text, the
  // station shown as a figure.
  const auto n = NumberCell;
  const auto f = FigureCell;
  const TextTable expected = {
      {"序号", "桩号", "桩号（米）", "左侧横坡 Ip(L)（%）", "右侧横坡 Ip(R)（%）", "交点", "主点",
       "段落"},
      {n("1"), f("K12+345.678"), n("12345.678"), n("2.625"), n("0.000"), "JD2", "", "全超高"},
      {n("2"), f("K0+020.000"), n("20.000"), n("2.000"), n("2.000"), "", "", "正常路拱"},
      {n("3"), f("K0+160.000"), n("160.000"), n("6.000"), n("-6.000"), "JD1", "HY", "超高渐变"}};
  EXPECT_EQ(expected, SuperelevationTable(route, RouteSettings{}, sections));
}

TEST(SuperelevationTable, AddsEachEdgesHeightWithTheWidthOfTheCurveThatGivesItsSlopes) {
  Route route = TwoTouchingCurves();
  route.curves[1].width = 7.5;
  RouteSettings settings;
  settings.width = 3.75;
  const auto n = NumberCell;
  RouteSections sections;
  // A tangent before JD1 takes JD1's slopes; the station after JD2's K4 takes JD2's.
  sections.sections = {Section(20, -2, -2, -1, RouteSegment::NormalCrown),
                       Section(160, 6, -6, 0, RouteSegment::Transition),
                       Section(400, -1.5f, -1.5f, -1, RouteSegment::NormalCrown)};
  const TextTable table = SuperelevationTable(route, settings, sections);
  EXPECT_EQ("左侧边缘高差（m）", table[0][8]);
  EXPECT_EQ("右侧边缘高差（m）", table[0][9]);
  // 3.75 · 2 / 100 = 0.075; 3.75 · 6 / 100 = 0.225; 7.5 · 1.5 / 100, stored a little above 0.1125.
  const std::vector<TextRow> heights = {
      {n("-0.075"), n("-0.075")}, {n("0.225"), n("-0.225")}, {n("-0.113"), n("-0.113")}};
  for (std::size_t i = 0; i < heights.size(); ++i) {
    EXPECT_EQ(heights[i], TextRow(table[i + 1].begin() + 8, table[i + 1].end())) << i;
  }
  // Only JD2 has a width: the stations of JD1 have the columns, empty.
  const TextTable partly = SuperelevationTable(route, RouteSettings{}, sections);
  EXPECT_EQ((TextRow{n(""), n("")}), TextRow(partly[1].begin() + 8, partly[1].end()));
  EXPECT_EQ(8u, SuperelevationTable(TwoTouchingCurves(), RouteSettings{}, sections)[1].size());
}

TEST(CurveOfStation, IsTheFirstCurveWhoseK4IsAtOrBeyondTheStation) {
  const Route route = TwoTouchingCurves();
  EXPECT_EQ(0u, CurveOfStation(route, 0));
  EXPECT_EQ(0u, CurveOfStation(route, 260));
  EXPECT_EQ(1u, CurveOfStation(route, 260.001));
  EXPECT_EQ(1u, CurveOfStation(route, 5000));
}

// JD1, then a large-radius curve without superelevation over 300..400 with I1 −2.5, then JD3
// from 500.
TEST(RouteSections, CurveWithoutSuperelevationKeepsTheNormalCrownOverItsSpan) {
  RouteCurve flat = RightTurn("JD2");
  flat.superelevated = false;
  flat.k1 = flat.k2 = 300;
  flat.k3 = flat.k4 = 400;
  flat.i1 = -2.5f;
  flat.i2 = 0;
  RouteCurve last = RightTurn("JD3");
  last.k1 = 500;
  last.k2 = 560;
  last.k3 = 600;
  last.k4 = 660;
  const RouteSections sections = ComputeRouteSections(Route{{RightTurn(), flat, last}}, Every(50));
  ASSERT_TRUE(sections.problem.ok());
  // Its span gives no key stations: 300 and 400 are grid stations only.
  EXPECT_EQ((std::vector<double>{100, 150, 160, 200, 250, 260, 300, 350, 400, 450, 500, 550, 560,
                                 600, 650, 660, 700}),
            StationsOf(sections));
  struct Expected {
    double station;
    RouteSegment segment;
    int curve;
    float slope;
  };
  const Expected rows[] = {
      {300, RouteSegment::NoSuperelevation, 1, -2.5f},
      {350, RouteSegment::NoSuperelevation, 1, -2.5f},
      {400, RouteSegment::NoSuperelevation, 1, -2.5f},
      // On the tangent beyond it, the next curve's normal crown.
      {450, RouteSegment::NormalCrown, -1, 2},
  };
  for (const Expected& row : rows) {
    const RouteSection& section = At(sections, row.station);
    EXPECT_EQ(row.segment, section.segment) << row.station;
    EXPECT_EQ(row.curve, section.curve) << row.station;
    EXPECT_EQ(row.slope, section.left) << row.station;
    EXPECT_EQ(row.slope, section.right) << row.station;
  }
  EXPECT_STREQ("不设超高", SegmentText(RouteSegment::NoSuperelevation));
}

// Two curves that touch: every transition's end is named, the touching station by the curve it
// belongs to (the first, whose HZ it is).
TEST(SuperelevationTable, NamesTheMainPointsOfEveryCurve) {
  const Route route = TwoTouchingCurves();
  const RouteSections sections = ComputeRouteSections(route, Every(20));
  std::vector<std::string> named;
  for (const TextRow& row : SuperelevationTable(route, RouteSettings{}, sections)) {
    if (!row[6].text.empty() && row[6].text != "主点") {
      named.push_back(row[1].text + " " + row[5].text + " " + row[6].text);
    }
  }
  EXPECT_EQ((std::vector<std::string>{"K0+100.000 JD1 ZH", "K0+160.000 JD1 HY", "K0+200.000 JD1 YH",
                                      "K0+260.000 JD1 HZ", "K0+300.000 JD2 HY", "K0+320.000 JD2 YH",
                                      "K0+360.000 JD2 HZ"}),
            named);
}

// A selection copied: the header, then the rows asked for.
TEST(SuperelevationTable, RowsOfASelectionFollowTheHeader) {
  const Route route = TwoTouchingCurves();
  const RouteSections sections = ComputeRouteSections(route, Every(20));
  const TextTable rows = SuperelevationRows(route, RouteSettings{}, sections, {3, 4, 9});
  ASSERT_EQ(4u, rows.size());
  const std::vector<std::string> header = SuperelevationHeader(TableColumns{});
  EXPECT_EQ(TextRow(header.begin(), header.end()), rows[0]);
  EXPECT_EQ(SuperelevationRow(route, RouteSettings{}, sections, 3), rows[1]);
  EXPECT_EQ(SuperelevationRow(route, RouteSettings{}, sections, 9), rows[3]);
  EXPECT_EQ("10", rows[3][0].text);
}

}  // namespace
