// Elevations along the longitudinal profile.
#include "route/model/profile.h"

#include <algorithm>
#include <cmath>

double CurveExternal(const VerticalCurve& curve) {
  return curve.tangent * curve.tangent / (2 * curve.radius);
}

namespace {

// The elevation on the grade line through point `i` with grade `grade`.
double OnTangent(const ProfilePoint& point, double grade, double distance) {
  return point.elevation + grade * (distance - point.distance);
}

}  // namespace

double GradeLineAt(const Profile& profile, double distance) {
  const std::vector<ProfilePoint>& points = profile.points;
  std::size_t line = 0;
  while (line + 2 < points.size() && points[line + 1].distance <= distance) {
    ++line;
  }
  return profile.grades.empty() ? 0 : profile.grades[line];
}

std::optional<double> DesignElevation(const Profile& profile, double distance) {
  const std::vector<ProfilePoint>& points = profile.points;
  if (points.size() < 2 || !(distance >= points.front().distance) ||
      !(distance <= points.back().distance)) {
    return std::nullopt;
  }
  // The last curve that starts at or before the place, the one before it too where two meet.
  const auto after_start = std::upper_bound(
      profile.curves.begin(), profile.curves.end(), distance,
      [](double place, const VerticalCurve& curve) { return place < curve.start; });
  const auto from = after_start - std::min<std::ptrdiff_t>(2, after_start - profile.curves.begin());
  for (auto it = from; it != after_start; ++it) {
    const VerticalCurve& curve = *it;
    if (distance >= curve.start && distance <= curve.end) {
      const ProfilePoint& pvi = points[curve.point];
      const double g1 = profile.grades[curve.point - 1];
      const double g2 = profile.grades[curve.point];
      const double x = distance - curve.start;
      return OnTangent(pvi, g1, distance) + (g2 - g1) * x * x / (4 * curve.tangent);
    }
  }
  // The line between the points around the place: the last point at or before it.
  const auto after = std::upper_bound(
      points.begin(), points.end(), distance,
      [](double place, const ProfilePoint& point) { return place < point.distance; });
  const std::size_t line = after == points.end()
                               ? points.size() - 2
                               : static_cast<std::size_t>(after - points.begin()) - 1;
  return OnTangent(points[line], profile.grades[line], distance);
}

std::vector<ProfileKeyPoint> ProfileKeyPoints(const Profile& profile) {
  std::vector<ProfileKeyPoint> keys;
  std::size_t next_curve = 0;
  for (std::size_t i = 1; i + 1 < profile.points.size(); ++i) {
    if (next_curve < profile.curves.size() && profile.curves[next_curve].point == i) {
      const VerticalCurve& curve = profile.curves[next_curve++];
      keys.push_back({curve.start, kVerticalStartName});
      keys.push_back({profile.points[i].distance, kPviName});
      keys.push_back({curve.end, kVerticalEndName});
    } else {
      keys.push_back({profile.points[i].distance, kPviName});
    }
  }
  // Curves that meet tangent to tangent share a place: the end of one, the start of the next.
  std::stable_sort(
      keys.begin(), keys.end(),
      [](const ProfileKeyPoint& a, const ProfileKeyPoint& b) { return a.distance < b.distance; });
  return keys;
}
