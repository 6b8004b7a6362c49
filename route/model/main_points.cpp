// Main points of a curve: the curve table's names first, the transition's ends after.
#include "route/model/main_points.h"

#include <algorithm>

namespace {

// The main point a station of the curve was read from: a spiral curve's transitions run ZH → HY
// and YH → HZ, a circular curve's end at ZY and start at YZ; a station that Lc placed is none.
const char* PointOfColumn(RouteColumn column) {
  switch (column) {
    case RouteColumn::K1:
      return "ZH";
    case RouteColumn::K2:
      return "HY";
    case RouteColumn::K3:
      return "YH";
    case RouteColumn::K4:
      return "HZ";
    case RouteColumn::ZY:
      return "ZY";
    case RouteColumn::YZ:
      return "YZ";
    default:
      return nullptr;
  }
}

// The points the curve table names among K1 to K4.
std::vector<MainPoint> TablePoints(const RouteCurve& curve) {
  const double stations[] = {curve.k1, curve.k2, curve.k3, curve.k4};
  std::vector<MainPoint> points;
  for (std::size_t i = 0; i < curve.points.size(); ++i) {
    if (const char* name = PointOfColumn(curve.points[i])) {
      points.push_back({stations[i], StationNumber(curve, i), name});
    }
  }
  return points;
}

}  // namespace

std::vector<MainPoint> CurveMainPoints(const RouteCurve& curve) {
  // A curve without superelevation has no transitions to name.
  if (!curve.superelevated) {
    return {};
  }
  std::vector<MainPoint> points = TablePoints(curve);
  const MainPoint ends[] = {{curve.k1, StationNumber(curve, 0), "渐变起点"},
                            {curve.k2, StationNumber(curve, 1), "全超高起点"},
                            {curve.k3, StationNumber(curve, 2), "全超高终点"},
                            {curve.k4, StationNumber(curve, 3), "渐变终点"}};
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

std::string MainPointName(const RouteCurve& curve, double distance) {
  // Most rows lie between main points: answered without building the list.
  if (distance != curve.k1 && distance != curve.k2 && distance != curve.k3 &&
      distance != curve.k4) {
    return {};
  }
  for (const MainPoint& point : CurveMainPoints(curve)) {
    if (point.station == distance) {
      return point.name;
    }
  }
  return {};
}
