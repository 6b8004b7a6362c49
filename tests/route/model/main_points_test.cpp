// The names of a curve's main points and of its transitions' ends.
#include "route/model/main_points.h"

#include <gtest/gtest.h>

namespace {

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

// Where the table placed the transitions by Lc, their ends lie off the main points and are named
// as ends; a circular curve's arc runs ZY to YZ; a curve without superelevation names nothing.
TEST(MainPoints, FollowTheColumnsTheStationsCameFrom) {
  const auto names = [](const RouteCurve& curve) {
    std::vector<std::string> names;
    for (const MainPoint& point : CurveMainPoints(curve)) {
      names.push_back(point.name);
    }
    return names;
  };
  RouteCurve by_lc = Curve(100, 160, 200, 260);
  by_lc.points = {RouteColumn::Lc, RouteColumn::K2, RouteColumn::K3, RouteColumn::Lc};
  EXPECT_EQ((std::vector<std::string>{"渐变起点", "HY", "YH", "渐变终点"}), names(by_lc));
  RouteCurve circular = Curve(100, 150, 200, 250);
  circular.points = {RouteColumn::Lc, RouteColumn::ZY, RouteColumn::YZ, RouteColumn::Lc};
  EXPECT_EQ((std::vector<std::string>{"渐变起点", "ZY", "YZ", "渐变终点"}), names(circular));
  EXPECT_EQ("ZY", MainPointName(circular, 150));
  RouteCurve flat = Curve(100, 100, 300, 300);
  flat.superelevated = false;
  EXPECT_TRUE(CurveMainPoints(flat).empty());
  EXPECT_EQ("", MainPointName(flat, 100));
}

}  // namespace
