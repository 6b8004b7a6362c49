// Stationing of a route's sections and their slopes from the transition formulas.
#include "route/route_sections.h"

#include <algorithm>
#include <cmath>

#include "calc/section_slopes.h"

namespace {

// Outside K1..K4 is normal crown; inside, a curve without superelevation is NoSuperelevation; K2
// and K3 themselves count as transition. E.g. K1 100, K2 150, K3 250, K4 300: 150 is Transition,
// 200 is FullSuperelevation.
RouteSegment SegmentAt(const RouteCurve& curve, double station) {
  if (station < curve.k1 || station > curve.k4) {
    return RouteSegment::NormalCrown;
  }
  if (!curve.superelevated) {
    return RouteSegment::NoSuperelevation;
  }
  if (station <= curve.k2 || station >= curve.k3) {
    return RouteSegment::Transition;
  }
  return RouteSegment::FullSuperelevation;
}

// Without superelevation both edges take I1 at any station. Otherwise stations up to K2 go to
// ComputeSectionSlopes with stage 1 over K1..K2, and every later station with stage 2 over K3..K4.
SectionSlopes SlopesAt(const RouteCurve& curve, double station) {
  if (!curve.superelevated) {
    return {curve.i1, curve.i1};
  }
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
  // `c` must index an existing curve.
  const RouteCurve& curve = route.curves[c];
  const SectionSlopes slopes = SlopesAt(curve, station);
  if (slopes.failure != SlopeFailure::None) {
    return std::nullopt;
  }
  const RouteSegment segment = SegmentAt(curve, station);
  // Stations outside K1..K4 carry curve -1, so the report prints no curve line for them.
  return RouteSection{station, slopes.left, slopes.right,
                      segment == RouteSegment::NormalCrown ? -1 : static_cast<int>(c), segment};
}

}  // namespace

// Binary search for the first curve whose K4 is not below the station, which needs curves
// ascending by K4. Stations past the last K4 clamp to the last curve: with K4s 300 and 800, 500
// gives 1 and 900 gives 1.
std::size_t CurveOfStation(const Route& route, double station) {
  const auto beyond =
      std::lower_bound(route.curves.begin(), route.curves.end(), station,
                       [](const RouteCurve& curve, double value) { return curve.k4 < value; });
  const auto index = static_cast<std::size_t>(beyond - route.curves.begin());
  return std::min(index, route.curves.size() - 1);
}

// A curve's own width is used before the settings' width.
std::optional<double> CurveWidth(const RouteCurve& curve, const RouteSettings& settings) {
  return curve.width ? curve.width : settings.width;
}

bool HasWidth(const Route& route, const RouteSettings& settings) {
  return settings.width ||
         std::any_of(route.curves.begin(), route.curves.end(),
                     [](const RouteCurve& curve) { return curve.width.has_value(); });
}

std::optional<RouteSection> RouteSectionAt(const Route& route, double station) {
  if (route.curves.empty()) {
    return std::nullopt;
  }
  return SectionOnCurve(route, CurveOfStation(route, station), station);
}

// A given S is used as is; an empty route with no S gives 0. Otherwise the first K1 rounds down to
// the grid: K1 1234.5 with DL 20 gives floor(61.725)*20 = 1220.
double RangeStart(const Route& route, const RouteSettings& settings) {
  if (settings.from || route.curves.empty()) {
    return settings.from.value_or(0);
  }
  return std::floor(route.curves.front().k1 / settings.interval) * settings.interval;
}

// Rounds the last K4 up to the grid: 2345 with DL 20 gives ceil(117.25)*20 = 2360.
double RangeEnd(const Route& route, const RouteSettings& settings) {
  if (settings.to || route.curves.empty()) {
    return settings.to.value_or(0);
  }
  return std::ceil(route.curves.back().k4 / settings.interval) * settings.interval;
}

namespace {

// The grid's stations, counted before any station is made so that a huge range is refused at
// once: the last index and the number of stations.
struct Grid {
  double start = 0;
  double end = 0;
  double count = 0;
};

Grid GridOf(const Route& route, const RouteSettings& settings) {
  Grid grid;
  grid.start = RangeStart(route, settings);
  grid.end = RangeEnd(route, settings);
  // The 1e-9 keeps a quotient that falls just short of a whole number from losing the last
  // station. E.g. 1220 to 2360 at DL 20 gives last index 57 and 58 stations. If end is before
  // start, the count clamps to 0.
  const double last_index = std::floor((grid.end - grid.start) / settings.interval + 1e-9);
  grid.count = std::max(0.0, last_index + 1);
  return grid;
}

}  // namespace

RouteProblem SectionCountProblem(const Route& route, const RouteSettings& settings) {
  RouteProblem problem;
  if (route.curves.empty()) {
    return problem;
  }
  // Up to four key stations per curve plus E are added to the grid. The sum is compared in
  // doubles, so a huge grid cannot overflow a count. NaN is refused as well.
  const double keys = 4.0 * static_cast<double>(route.curves.size()) + 1;
  if (!(GridOf(route, settings).count + keys <= static_cast<double>(kMaxRouteSections))) {
    problem.fault = RouteFault::TooManySections;
    problem.limit = kMaxRouteSections;
  }
  return problem;
}

RouteProblem ForEachRouteSection(const Route& route, const RouteSettings& settings,
                                 const std::function<void(const RouteSection&)>& sink) {
  if (route.curves.empty()) {
    return {};
  }
  RouteProblem problem = SectionCountProblem(route, settings);
  if (!problem.ok()) {
    return problem;
  }
  const Grid grid = GridOf(route, settings);
  const double dl = settings.interval;
  // The key stations within S..E, ascending as the curves are (K1 < K2 <= K3 < K4, each curve at
  // or after the K4 above), then E: merged with the ascending grid, equal stations once.
  std::vector<double> keys;
  keys.reserve(4 * route.curves.size() + 1);
  for (const RouteCurve& curve : route.curves) {
    // Curves without superelevation add no key stations.
    if (!curve.superelevated) {
      continue;
    }
    for (const double key : {curve.k1, curve.k2, curve.k3, curve.k4}) {
      if (key >= grid.start && key <= grid.end) {
        keys.push_back(key);
      }
    }
  }
  // E is always a key, so the last section lies at E even when E is off the grid.
  keys.push_back(grid.end);
  // Ascending for every route the reader gives; sorted otherwise, so that the merge holds for any.
  if (!std::is_sorted(keys.begin(), keys.end())) {
    std::sort(keys.begin(), keys.end());
  }

  const auto grid_count = static_cast<long long>(grid.count);
  long long i = 0;
  std::size_t k = 0;
  std::size_t c = 0;
  bool any = false;
  double last = 0;
  // Two-way merge. On a tie the grid station is taken first and the equal key is then skipped by
  // the exact-equality test below, so each station is emitted once.
  while (i < grid_count || k < keys.size()) {
    const double on_grid = i < grid_count ? grid.start + static_cast<double>(i) * dl : 0;
    double station = 0;
    if (k >= keys.size() || (i < grid_count && on_grid <= keys[k])) {
      station = on_grid;
      ++i;
    } else {
      station = keys[k];
      ++k;
    }
    if (any && station == last) {
      continue;
    }
    any = true;
    last = station;
    // Stations ascend, so `c` only moves forward, stopping at the first curve whose K4 is not
    // below the station, or at the last curve.
    while (c + 1 < route.curves.size() && route.curves[c].k4 < station) {
      ++c;
    }
    const std::optional<RouteSection> section = SectionOnCurve(route, c, station);
    // The first slope out of range stops the walk and reports the line of the current curve.
    // Sections already passed to `sink` stay delivered.
    if (!section) {
      problem.fault = RouteFault::SlopeOutOfRange;
      problem.line = route.curves[c].line;
      return problem;
    }
    sink(*section);
  }
  return problem;
}

RouteSections ComputeRouteSections(const Route& route, const RouteSettings& settings) {
  RouteSections result;
  if (!SectionCountProblem(route, settings).ok()) {
    result.problem = SectionCountProblem(route, settings);
    return result;
  }
  if (!route.curves.empty()) {
    result.sections.reserve(static_cast<std::size_t>(GridOf(route, settings).count) +
                            4 * route.curves.size() + 1);
  }
  result.problem = ForEachRouteSection(
      route, settings, [&](const RouteSection& section) { result.sections.push_back(section); });
  if (!result.problem.ok()) {
    // After a slope failure the partial list is dropped, so the result is either complete or
    // empty.
    result.sections.clear();
  }
  return result;
}
