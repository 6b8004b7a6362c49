// Main points of a curve: the curve table's names first, the transition's ends after.
#include "route/main_points.h"

#include <algorithm>

namespace {

// The points the curve table names. The table gives no main-point stations of its own yet, so
// its K1 to K4 stand for them: a spiral curve's transitions run ZH → HY and YH → HZ.
std::vector<MainPoint> TablePoints(const RouteCurve& curve) {
  return {{curve.k1, "ZH"}, {curve.k2, "HY"}, {curve.k3, "YH"}, {curve.k4, "HZ"}};
}

}  // namespace

std::vector<MainPoint> CurveMainPoints(const RouteCurve& curve) {
  std::vector<MainPoint> points = TablePoints(curve);
  const MainPoint ends[] = {{curve.k1, "渐变起点"},
                            {curve.k2, "全超高起点"},
                            {curve.k3, "全超高终点"},
                            {curve.k4, "渐变终点"}};
  for (const MainPoint& end : ends) {
    const bool named = std::any_of(points.begin(), points.end(),
                                   [&](const MainPoint& p) { return p.station == end.station; });
    if (!named) {
      points.push_back(end);
    }
  }
  // Where HY and YH coincide (no arc held) the first name stands.
  std::stable_sort(points.begin(), points.end(),
                   [](const MainPoint& a, const MainPoint& b) { return a.station < b.station; });
  points.erase(
      std::unique(points.begin(), points.end(),
                  [](const MainPoint& a, const MainPoint& b) { return a.station == b.station; }),
      points.end());
  return points;
}

std::string MainPointName(const RouteCurve& curve, double station) {
  // Most rows lie between main points: answered without building the list.
  if (station != curve.k1 && station != curve.k2 && station != curve.k3 && station != curve.k4) {
    return {};
  }
  for (const MainPoint& point : CurveMainPoints(curve)) {
    if (point.station == station) {
      return point.name;
    }
  }
  return {};
}
