// The names of a curve's main points and of its transitions' ends.
#include "route/main_points.h"

#include <gtest/gtest.h>

namespace {

// Only the name and the four stations are set; every other field keeps the value a
// default-constructed RouteCurve has, so the names here depend on the stations alone.
RouteCurve Curve(double k1, double k2, double k3, double k4) {
  RouteCurve curve;
  curve.name = "JD1";
  curve.k1 = k1;
  curve.k2 = k2;
  curve.k3 = k3;
  curve.k4 = k4;
  return curve;
}

struct NameCase {
  const char* name;
  double station;
  const char* expected;
};

// Each case is checked against the curve 100 / 160 / 200 / 260. A station on K1 to K4 gets that
// point's name, and 130 (in a transition), 180 (on the arc), 80 and 280 (outside the curve) get an
// empty name.
const NameCase kNames[] = {
    {"zh_at_k1", 100, "ZH"},      {"hy_at_k2", 160, "HY"},        {"yh_at_k3", 200, "YH"},
    {"hz_at_k4", 260, "HZ"},      {"inside_transition", 130, ""}, {"on_the_arc", 180, ""},
    {"before_the_curve", 80, ""}, {"after_the_curve", 280, ""},
};

class MainPointNameCase : public testing::TestWithParam<NameCase> {};

TEST_P(MainPointNameCase, IsTheCurveTablesNameAtExactlyItsStation) {
  EXPECT_EQ(GetParam().expected, MainPointName(Curve(100, 160, 200, 260), GetParam().station));
}

INSTANTIATE_TEST_SUITE_P(MainPoints, MainPointNameCase, testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainPoints, ComeInStationOrderEachStationOnce) {
  const std::vector<MainPoint> points = CurveMainPoints(Curve(100, 160, 200, 260));
  ASSERT_EQ(4u, points.size());
  EXPECT_EQ("ZH", points[0].name);
  EXPECT_EQ(260, points[3].station);
  // No arc held: HY and YH at one station, named once.
  const std::vector<MainPoint> no_arc = CurveMainPoints(Curve(100, 160, 160, 220));
  ASSERT_EQ(3u, no_arc.size());
  EXPECT_EQ("HY", no_arc[1].name);
  EXPECT_EQ("HY", MainPointName(Curve(100, 160, 160, 220), 160));
}

}  // namespace
