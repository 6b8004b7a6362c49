// Stationing of a route's sections and their slopes from the transition formulas.
#include "route/route_sections.h"

#include <algorithm>
#include <cmath>

#include "calc/section_slopes.h"

namespace {

RouteSegment SegmentAt(const RouteCurve& curve, double station) {
  if (station < curve.k1 || station > curve.k4) {
    return RouteSegment::NormalCrown;
  }
  if (station <= curve.k2 || station >= curve.k3) {
    return RouteSegment::Transition;
  }
  return RouteSegment::FullSuperelevation;
}

SectionSlopes SlopesAt(const RouteCurve& curve, double station) {
  if (station <= curve.k2) {
    return ComputeSectionSlopes(curve.turn_direction, 1.0f, curve.k1, curve.k2,
                                static_cast<float>(curve.k2 - curve.k1), curve.i1, curve.i2,
                                station);
  }
  return ComputeSectionSlopes(curve.turn_direction, 2.0f, curve.k3, curve.k4,
                              static_cast<float>(curve.k4 - curve.k3), curve.i1, curve.i2, station);
}

// The section at the station on curve `c`, or nullopt when its slopes leave the number range.
std::optional<RouteSection> SectionOnCurve(const Route& route, std::size_t c, double station) {
  const RouteCurve& curve = route.curves[c];
  const SectionSlopes slopes = SlopesAt(curve, station);
  if (slopes.failure != SlopeFailure::None) {
    return std::nullopt;
  }
  const RouteSegment segment = SegmentAt(curve, station);
  return RouteSection{station, slopes.left, slopes.right,
                      segment == RouteSegment::NormalCrown ? -1 : static_cast<int>(c), segment};
}

}  // namespace

std::optional<RouteSection> RouteSectionAt(const Route& route, double station) {
  if (route.curves.empty()) {
    return std::nullopt;
  }
  const auto it = std::lower_bound(route.curves.begin(), route.curves.end(), station,
                                   [](const RouteCurve& c, double v) { return c.k4 < v; });
  const auto c = static_cast<std::size_t>(it - route.curves.begin());
  return SectionOnCurve(route, std::min(c, route.curves.size() - 1), station);
}

double RangeStart(const Route& route, const RouteSettings& settings) {
  if (settings.from || route.curves.empty()) {
    return settings.from.value_or(0);
  }
  return std::floor(route.curves.front().k1 / settings.interval) * settings.interval;
}

double RangeEnd(const Route& route, const RouteSettings& settings) {
  if (settings.to || route.curves.empty()) {
    return settings.to.value_or(0);
  }
  return std::ceil(route.curves.back().k4 / settings.interval) * settings.interval;
}

RouteSections ComputeRouteSections(const Route& route, const RouteSettings& settings) {
  RouteSections result;
  if (route.curves.empty()) {
    return result;
  }
  const double start = RangeStart(route, settings);
  const double end = RangeEnd(route, settings);
  const double dl = settings.interval;
  // Counted before any station is made, so that a huge range is refused at once.
  const double last_index = std::floor((end - start) / dl + 1e-9);
  const double grid = std::max(0.0, last_index + 1);
  const double keys = 4.0 * static_cast<double>(route.curves.size()) + 1;
  if (!(grid + keys <= static_cast<double>(kMaxRouteSections))) {
    result.problem.fault = RouteFault::TooManySections;
    result.problem.limit = kMaxRouteSections;
    return result;
  }

  std::vector<double> stations;
  stations.reserve(static_cast<std::size_t>(grid + keys));
  const auto grid_count = static_cast<long long>(grid);
  for (long long i = 0; i < grid_count; ++i) {
    stations.push_back(start + static_cast<double>(i) * dl);
  }
  for (const RouteCurve& curve : route.curves) {
    for (const double key : {curve.k1, curve.k2, curve.k3, curve.k4}) {
      if (key >= start && key <= end) {
        stations.push_back(key);
      }
    }
  }
  stations.push_back(end);
  std::sort(stations.begin(), stations.end());
  stations.erase(std::unique(stations.begin(), stations.end()), stations.end());

  result.sections.reserve(stations.size());
  std::size_t c = 0;
  for (const double station : stations) {
    while (c + 1 < route.curves.size() && route.curves[c].k4 < station) {
      ++c;
    }
    const std::optional<RouteSection> section = SectionOnCurve(route, c, station);
    if (!section) {
      result.sections.clear();
      result.problem.fault = RouteFault::SlopeOutOfRange;
      result.problem.line = route.curves[c].line;
      return result;
    }
    result.sections.push_back(*section);
  }
  return result;
}
