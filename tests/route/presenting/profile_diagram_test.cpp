// The profile panel: its design line from the parabola, its ground line, its axis and marks.
#include "route/presenting/profile_diagram.h"
#include "route/computing/subgrade_stations.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One curve, a PVI at 230 and a ground line from 0 to 300, shared by the profile tests; route is
// filled in first because ReadProfile, ReadGround and ComputeRouteSections all take it.
struct Fixture {
  Route route;
  RouteSettings settings;
  Profile profile;
  GroundLine ground;
  RouteSections sections;

  Fixture() {
    RouteCurve curve;
    curve.name = "JD1";
    curve.line = 2;
    curve.turn_direction = 1;
    curve.k1 = 100;
    curve.k2 = 160;
    curve.k3 = 300;
    curve.k4 = 360;
    curve.i1 = -2;
    curve.i2 = 6;
    route = Route({curve});
    settings.interval = 20;
    settings.from = 0;
    settings.to = 500;
    // +5 % to −4 % at 230 m, R = 2000: T = 90, the curve from 140 to 320, E = 90²/4000.
    profile = ReadProfile("桩号,高程,R\n0,100,\n230,111.5,2000\n500,100.7,\n", route).profile;
    // The ground is given only at 0 and 300, so it ends well before the table's 500.
    ground = ReadGround("桩号,地面高程\n0,99\n300,104\n", route).ground;
    sections = ComputeRouteSections(route, settings);
  }
  // The source holds pointers into this fixture, which must outlive it; without ground the pointer
  // is null.
  SubgradeSource Source(bool with_ground) const {
    return SubgradeSource{&route, settings, &profile, with_ground ? &ground : nullptr};
  }
};

TEST(ProfileDiagram, MarksTheCurveAndThePviOnAnAxisHoldingBothLines) {
  const Fixture f;
  const ProfileDiagram diagram = BuildProfileDiagram(f.Source(true), f.sections);
  ASSERT_FALSE(diagram.empty);
  EXPECT_TRUE(diagram.ground);
  ASSERT_EQ(diagram.curves.size(), 1u);
  // T = R · (0.05 + 0.04) / 2 = 2000 × 0.09 / 2 = 90 and E = T² / (2R) = 8100 / 4000 = 2.025; the
  // grade falls from +5 % to −4 %, so the curve is a crest.
  EXPECT_EQ(diagram.curves[0].label, "凸形 R=2000 T=90.000 E=2.025");
  EXPECT_TRUE(diagram.curves[0].crest);
  EXPECT_DOUBLE_EQ(diagram.curves[0].start, 140);
  EXPECT_DOUBLE_EQ(diagram.curves[0].end, 320);
  // Three points, start, PVI and end, with the PVI second.
  ASSERT_EQ(diagram.points.size(), 3u);
  EXPECT_EQ(diagram.points[1].label, "K0+230.000 111.500");
  // The crest's highest point lies on the curve, 2.025 m below the PVI's 111.5 at most; the
  // ground's lowest is 99.
  EXPECT_LE(diagram.elevation_min, 99);
  EXPECT_GE(diagram.elevation_max, 111.5 - 2.025);
  EXPECT_LT(diagram.elevation_max, 111.5 + 5);
  ASSERT_GE(diagram.elevation_ticks.size(), 2u);
  EXPECT_DOUBLE_EQ(diagram.elevation_ticks.front().value, diagram.elevation_min);
  // Without a profile the diagram is empty, even with route and sections given.
  EXPECT_TRUE(
      BuildProfileDiagram(SubgradeSource{&f.route, f.settings, nullptr, nullptr}, f.sections)
          .empty);
}

TEST(ProfileOutlines, TheDesignLineTakesTheCurvesEndsAndThePviOnTheParabola) {
  const Fixture f;
  // A step of 7 m lands on 140 but on neither 230 nor 320, so the design line must insert the PVI
  // and the curve's end itself.
  const ProfileOutlines outlines = ProfileOutlinesBetween(f.Source(false), f.sections, 0, 500, 7);
  const auto at = [&](double station) {
    const auto found = std::find_if(outlines.design.begin(), outlines.design.end(),
                                    [&](const ElevationPoint& p) { return p.station == station; });
    EXPECT_NE(found, outlines.design.end()) << station;
    return found == outlines.design.end() ? 0.0 : found->elevation;
  };
  // At 140 the parabola meets the +5 % tangent: 100 + 0.05 × 140 = 107.
  EXPECT_NEAR(at(140), 100 + 0.05 * 140, 1e-9);
  // At 320 it meets the −4 % tangent: 111.5 − 0.04 × 90 = 107.9.
  EXPECT_NEAR(at(320), 111.5 - 0.04 * 90, 1e-9);
  // At the PVI the tangents' elevation less E.
  EXPECT_NEAR(at(230), 111.5 - 2.025, 1e-9);
  EXPECT_TRUE(std::is_sorted(outlines.design.begin(), outlines.design.end(),
                             [](const auto& a, const auto& b) { return a.station < b.station; }));
  EXPECT_TRUE(outlines.ground.empty());
}

TEST(ProfileOutlines, TheGroundRunsOnlyWhereItIsGiven) {
  const Fixture f;
  const ProfileOutlines outlines = ProfileOutlinesBetween(f.Source(true), f.sections, 0, 500, 50);
  // Only the two given points, at 0 and 300; nothing is extended toward 500.
  ASSERT_EQ(outlines.ground.size(), 2u);
  EXPECT_DOUBLE_EQ(outlines.ground[0].station, 0);
  EXPECT_DOUBLE_EQ(outlines.ground[0].elevation, 99);
  EXPECT_DOUBLE_EQ(outlines.ground[1].station, 300);
  EXPECT_DOUBLE_EQ(outlines.ground[1].elevation, 104);
  // A view of the middle: the ground between interpolated at its edge.
  const ProfileOutlines middle = ProfileOutlinesBetween(f.Source(true), f.sections, 100, 200, 10);
  ASSERT_FALSE(middle.ground.empty());
  // The first point is 10 m before the view, at 90: 99 + 5 × 90 / 300 = 100.5.
  EXPECT_DOUBLE_EQ(middle.ground.front().station, 90);
  EXPECT_DOUBLE_EQ(middle.ground.front().elevation, 99 + 5 * 90.0 / 300);
}

}  // namespace
