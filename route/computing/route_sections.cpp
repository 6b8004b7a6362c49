// Stationing of a route's sections and their slopes from the transition formulas.
#include "route/computing/route_sections.h"

#include <algorithm>
#include <cmath>

#include "calc/section_slopes.h"
#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "route/computing/section_heights.h"

namespace {

// K1 and K4 bound the curve, and K2 and K3 count as transition. With K1..K4 = 100, 150, 300, 350,
// station 150 is Transition, 151 is FullSuperelevation and 351 is NormalCrown.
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

// An unsuperelevated curve keeps I1 on both sides whatever the station. Up to K2 the first formula
// runs over K1..K2. Every later station, the full-superelevation stretch included, goes through
// the second formula over K3..K4.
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

// The section at the place `distance` on curve `c`, numbered `number` in segment `numbering`, or
// nullopt when its slopes leave the number range.
std::optional<RouteSection> SectionOnCurve(const Route& route, std::size_t c, double distance,
                                           double number, std::size_t numbering,
                                           const SectionMethod& method) {
  const RouteCurve& curve = route.curves[c];
  SectionSlopes slopes = SlopesAt(curve, distance);
  // The formula's failure is checked even when the standard method replaces the slopes below.
  if (slopes.failure != SlopeFailure::None) {
    return std::nullopt;
  }
  if (method.standard() && curve.superelevated) {
    const SectionGeometry geometry = SectionAt(curve, method, distance, 0, 0);
    slopes.left = static_cast<float>(geometry.left_slope);
    slopes.right = static_cast<float>(geometry.right_slope);
  }
  const RouteSegment segment = SegmentAt(curve, distance);
  RouteSection section;
  section.station = number;
  section.distance = distance;
  section.numbering = numbering;
  section.left = slopes.left;
  section.right = slopes.right;
  // Normal crown sections belong to no curve and are marked -1.
  section.curve = segment == RouteSegment::NormalCrown ? -1 : static_cast<int>(c);
  section.segment = segment;
  return section;
}

}  // namespace

// Returns the first curve whose K4 is not before `distance`, clamped to the last curve. With K4s
// of 350 and 800, distance 500 gives 1 and 900 gives 1. It requires the curves to be sorted by K4
// and the route to be non-empty, as RouteSectionAt checks.
std::size_t CurveOfStation(const Route& route, double distance) {
  const auto beyond =
      std::lower_bound(route.curves.begin(), route.curves.end(), distance,
                       [](const RouteCurve& curve, double value) { return curve.k4 < value; });
  const auto index = static_cast<std::size_t>(beyond - route.curves.begin());
  return std::min(index, route.curves.size() - 1);
}

std::optional<double> CurveWidth(const RouteCurve& curve, const RouteSettings& settings) {
  return curve.width ? curve.width : settings.width;
}

bool HasWidth(const Route& route, const RouteSettings& settings) {
  return settings.width ||
         std::any_of(route.curves.begin(), route.curves.end(),
                     [](const RouteCurve& curve) { return curve.width.has_value(); });
}

NumberedPlace NumberOfPlace(const Route& route, double distance) {
  return NumberAtDistance(route.equations, route.origins, distance);
}

// A place is marked repeated when another segment of numbering also holds its number, so that the
// number alone does not name it.
StationPlace StationPlaceOf(const Route& route, double distance) {
  const NumberedPlace place = NumberOfPlace(route, distance);
  StationPlace named{place.number, distance, false};
  for (std::size_t segment = 0; segment < route.origins.size(); ++segment) {
    if (segment != place.segment && SegmentHolds(route.equations, segment, place.number)) {
      named.repeated = true;
    }
  }
  return named;
}

std::optional<RouteSection> RouteSectionAt(const Route& route, double distance,
                                           const SectionMethod& method) {
  if (route.curves.empty()) {
    return std::nullopt;
  }
  const NumberedPlace place = NumberOfPlace(route, distance);
  return SectionOnCurve(route, CurveOfStation(route, distance), distance, place.number,
                        place.segment, method);
}

// A given S wins, and an empty route gives 0. Otherwise the first curve's K1 number is floored to
// a multiple of DL: 1234.5 with DL 20 gives floor(61.725) × 20 = 1220.
double RangeStart(const Route& route, const RouteSettings& settings) {
  if (settings.from || route.curves.empty()) {
    return settings.from.value_or(0);
  }
  return std::floor(StationNumber(route.curves.front(), 0) / settings.interval) * settings.interval;
}

double RangeEnd(const Route& route, const RouteSettings& settings) {
  if (settings.to || route.curves.empty()) {
    return settings.to.value_or(0);
  }
  // Rounded up instead, so E covers the last K4: 2345.6 with DL 20 gives 118 × 20 = 2360.
  return std::ceil(StationNumber(route.curves.back(), 3) / settings.interval) * settings.interval;
}

namespace {

// A default end of the range: the rounded number in the segment of the station it was rounded
// from, or that station where the segment does not hold it.
RangePlace DefaultPlace(const Route& route, double rounded, double number, std::size_t segment,
                        double distance) {
  // Rounding can carry the number past an equation out of its segment. The unrounded curve station
  // is then used.
  if (SegmentHolds(route.equations, segment, rounded)) {
    return {rounded, segment, DistanceInSegment(route.equations, route.origins, segment, rounded)};
  }
  return {number, segment, distance};
}

// When a number lies in several segments, S takes the earliest and E the latest, which gives the
// widest range.
std::optional<RangePlace> GivenPlace(const Route& route, double number, bool last) {
  const std::size_t count = route.origins.size();
  for (std::size_t n = 0; n < count; ++n) {
    const std::size_t j = last ? count - 1 - n : n;
    if (SegmentHolds(route.equations, j, number)) {
      return RangePlace{number, j, DistanceInSegment(route.equations, route.origins, j, number)};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<RangePlace> RangeStartPlace(const Route& route, const RouteSettings& settings) {
  const double number = RangeStart(route, settings);
  if (settings.from || route.curves.empty()) {
    return GivenPlace(route, number, false);
  }
  const RouteCurve& first = route.curves.front();
  return DefaultPlace(route, number, StationNumber(first, 0), first.segments[0], first.k1);
}

std::optional<RangePlace> RangeEndPlace(const Route& route, const RouteSettings& settings) {
  const double number = RangeEnd(route, settings);
  if (settings.to || route.curves.empty()) {
    return GivenPlace(route, number, true);
  }
  const RouteCurve& last = route.curves.back();
  return DefaultPlace(route, number, StationNumber(last, 3), last.segments[3], last.k4);
}

namespace {

// The grid's stations in each segment of numbering from S's to E's: the first and last i of
// S + i × DL, counted before any station is made so that a huge range is refused at once.
struct SegmentGrid {
  std::size_t segment = 0;
  double first = 0;
  // A first of 0 and a last of -1 make an empty grid until GridOf sets them.
  double last = -1;
};

struct Grid {
  RangePlace start;
  RangePlace end;
  std::vector<SegmentGrid> segments;
  double count = 0;
  bool placed = false;  // S and E lie in segments
};

// No start or end leaves placed false and the count 0.
Grid GridOf(const Route& route, const RouteSettings& settings) {
  Grid grid;
  const std::optional<RangePlace> start = RangeStartPlace(route, settings);
  const std::optional<RangePlace> end = RangeEndPlace(route, settings);
  if (!start || !end) {
    return grid;
  }
  grid.placed = true;
  grid.start = *start;
  grid.end = *end;
  const double dl = settings.interval;
  const StationEquations& equations = route.equations;
  for (std::size_t j = start->segment; j <= end->segment; ++j) {
    SegmentGrid segment{j, 0, -1};
    if (j != start->segment) {
      // The grid stays on S + i × DL across equations. With S 1000, DL 20 and an ahead station of
      // 1105, (105 / 20) = 5.25 rounds up to 6, which gives 1120. The 1e-9 absorbs rounding at
      // exact multiples.
      segment.first = std::ceil((equations.equations[j - 1].ahead - start->number) / dl - 1e-9);
    }
    const double high = j == end->segment ? end->number : equations.equations[j].back;
    segment.last = std::floor((high - start->number) / dl + 1e-9);
    // The count is a double so a huge range cannot overflow, and an empty segment adds 0.
    grid.count += std::max(0.0, segment.last - segment.first + 1);
    grid.segments.push_back(segment);
  }
  return grid;
}

// A station the grid does not give: a curve's K1 to K4, an equation's back or ahead station, E.
struct KeyStation {
  double distance = 0;
  double number = 0;
  std::size_t segment = 0;
};

// A grid place comes before a key at a smaller distance, or at the same distance when its segment
// is not later than the key's.
bool Before(double distance, std::size_t segment, const KeyStation& key) {
  return distance < key.distance || (distance == key.distance && segment <= key.segment);
}

std::vector<KeyStation> KeyStations(const Route& route, const Grid& grid) {
  std::vector<KeyStation> keys;
  keys.reserve(4 * route.curves.size() + 2 * route.equations.equations.size() + 1);
  for (const RouteCurve& curve : route.curves) {
    if (!curve.superelevated) {
      continue;
    }
    const double places[] = {curve.k1, curve.k2, curve.k3, curve.k4};
    for (std::size_t i = 0; i < 4; ++i) {
      if (places[i] >= grid.start.distance && places[i] <= grid.end.distance) {
        // Only superelevated curves' points within S..E are keys. Unsuperelevated curves lie on
        // the grid alone.
        keys.push_back({places[i], StationNumber(curve, i), curve.segments[i]});
      }
    }
  }
  for (std::size_t j = 1; j < route.origins.size(); ++j) {
    const double place = route.origins[j];
    // An equation strictly inside the range gives two keys at one distance: the back number in
    // segment j-1 and the ahead number in segment j.
    if (place > grid.start.distance && place < grid.end.distance) {
      const StationEquation& equation = route.equations.equations[j - 1];
      keys.push_back({place, equation.back, j - 1});
      keys.push_back({place, equation.ahead, j});
    }
  }
  keys.push_back({grid.end.distance, grid.end.number, grid.end.segment});
  // In order for every route the reader gives; sorted otherwise, so that the merge holds for any.
  const auto by_place = [](const KeyStation& a, const KeyStation& b) {
    // Ties at one distance sort by segment, so a back station precedes its ahead station.
    return a.distance < b.distance || (a.distance == b.distance && a.segment < b.segment);
  };
  if (!std::is_sorted(keys.begin(), keys.end(), by_place)) {
    std::stable_sort(keys.begin(), keys.end(), by_place);
  }
  return keys;
}

}  // namespace

RouteProblem SectionCountProblem(const Route& route, const RouteSettings& settings) {
  RouteProblem problem;
  if (route.curves.empty()) {
    return problem;
  }
  // Uses the most keys there could be, whether or not each one lies in the range. The negated test
  // refuses a NaN count.
  const double keys = 4.0 * static_cast<double>(route.curves.size()) +
                      2.0 * static_cast<double>(route.equations.equations.size()) + 1;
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
  if (!grid.placed) {
    return problem;
  }
  const double dl = settings.interval;
  const std::vector<KeyStation> keys = KeyStations(route, grid);

  // The grid is walked segment by segment, ascending in distance as the segments are.
  std::size_t g = 0;
  // The walk keeps a grid index `i` and segment `g` against the key index `k`, and emits whichever
  // place comes first.
  double i = grid.segments.empty() ? 0 : grid.segments[0].first;
  // Skips segments whose grid is empty, so `g` always points at a station still to give, or past
  // the end.
  const auto next_segment = [&]() {
    while (g < grid.segments.size() && i > grid.segments[g].last) {
      ++g;
      if (g < grid.segments.size()) {
        i = grid.segments[g].first;
      }
    }
  };
  next_segment();
  std::size_t k = 0;
  std::size_t c = 0;
  bool any = false;
  double last_distance = 0;
  std::size_t last_segment = 0;
  while (g < grid.segments.size() || k < keys.size()) {
    double distance = 0;
    double number = 0;
    std::size_t segment = 0;
    bool on_grid = false;
    if (g < grid.segments.size()) {
      segment = grid.segments[g].segment;
      number = grid.start.number + i * dl;
      distance = DistanceInSegment(route.equations, route.origins, segment, number);
      on_grid = k >= keys.size() || Before(distance, segment, keys[k]);
    }
    if (on_grid) {
      ++i;
      next_segment();
      // A grid station within the grid's tolerance of a key station (E above all) is that
      // station: the key stands for it, so that no place is written twice.
      const double tolerance = 1e-9 * dl;
      // The matching key is emitted in its place when the walk reaches it.
      const bool at_next_key = k < keys.size() && keys[k].segment == segment &&
                               std::abs(keys[k].distance - distance) <= tolerance;
      const bool at_last =
          any && last_segment == segment && std::abs(distance - last_distance) <= tolerance;
      if (at_next_key || at_last) {
        continue;
      }
    } else {
      distance = keys[k].distance;
      number = keys[k].number;
      segment = keys[k].segment;
      ++k;
    }
    // Exact repeats, such as K2 equal to K3, are given once.
    if (any && distance == last_distance && segment == last_segment) {
      continue;
    }
    any = true;
    last_distance = distance;
    last_segment = segment;
    // `c` only moves forward, because distances ascend.
    while (c + 1 < route.curves.size() && route.curves[c].k4 < distance) {
      ++c;
    }
    const std::optional<RouteSection> section =
        SectionOnCurve(route, c, distance, number, segment, settings.method);
    // A slope outside the range stops the walk at that curve's line. Sections already given stay
    // with the sink.
    if (!section) {
      problem.fault = RouteFault::SlopeOutOfRange;
      problem.line = route.curves[c].line;
      return problem;
    }
    sink(*section);
  }
  return problem;
}

// The count is checked before reserving, so the reservation never exceeds kMaxRouteSections.
RouteSections ComputeRouteSections(const Route& route, const RouteSettings& settings) {
  RouteSections result;
  result.method = settings.method;
  if (!SectionCountProblem(route, settings).ok()) {
    result.problem = SectionCountProblem(route, settings);
    return result;
  }
  if (!route.curves.empty()) {
    result.sections.reserve(static_cast<std::size_t>(GridOf(route, settings).count) +
                            4 * route.curves.size() + 2 * route.equations.equations.size() + 1);
  }
  result.problem = ForEachRouteSection(
      route, settings, [&](const RouteSection& section) { result.sections.push_back(section); });
  if (!result.problem.ok()) {
    // A failed walk returns no sections at all, never a partial list.
    result.sections.clear();
  }
  return result;
}
