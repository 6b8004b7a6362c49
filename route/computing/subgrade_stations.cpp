// The 路基设计表's stations: the route's sections and the profile's key points, in order.
#include "route/computing/subgrade_stations.h"

#include <algorithm>
#include <cmath>

#include "notation/number_text.h"
#include "notation/station_notation.h"

std::optional<SubgradeRangeFault> SubgradeRangeProblem(const SubgradeSource& source) {
  const Route& route = *source.route;
  const std::vector<ProfilePoint>& points = source.profile->points;
  const std::optional<RangePlace> start = RangeStartPlace(route, source.settings);
  const std::optional<RangePlace> end = RangeEndPlace(route, source.settings);
  // S is checked before E, so when both lie outside, the fault names S; a place that is nothing
  // (no segment holds it) is not a fault here.
  for (const std::optional<RangePlace>& place : {start, end}) {
    if (place &&
        (place->distance < points.front().distance || place->distance > points.back().distance)) {
      return SubgradeRangeFault{StationPlaceOf(route, place->distance),
                                StationPlaceOf(route, points.front().distance),
                                StationPlaceOf(route, points.back().distance)};
    }
  }
  return std::nullopt;
}

RouteProblem ForEachSubgradeStation(const SubgradeSource& source,
                                    const std::function<void(const SubgradeStation&)>& sink) {
  // The cursor `next` is shared by both lambdas and the sink, and keys are consumed strictly in
  // their stored order.
  const std::vector<ProfileKeyPoint> keys = ProfileKeyPoints(*source.profile);
  std::size_t next = 0;
  bool started = false;
  std::optional<double> last;
  // Key points that meet at one place (one curve's end, the next one's start) are one row.
  const auto names_at = [&keys, &next](double distance) {
    std::string names;
    while (next < keys.size() && keys[next].distance == distance) {
      names += (names.empty() ? "" : "、") + keys[next++].name;
    }
    return names;
  };
  const auto add_keys_before = [&](double distance) {
    while (next < keys.size() && keys[next].distance < distance) {
      const double place = keys[next].distance;
      const std::optional<RouteSection> section =
          RouteSectionAt(*source.route, place, source.settings.method);
      std::string names = names_at(place);
      // A key where RouteSectionAt gives nothing is still consumed by names_at but yields no row.
      if (section) {
        sink({*section, std::move(names)});
      }
    }
  };
  const RouteProblem problem =
      ForEachRouteSection(*source.route, source.settings, [&](const RouteSection& section) {
        // Keys before the first section lie before the range and are skipped without rows; keys
        // beyond the last section are never reached, because no callback follows it.
        if (!started) {
          started = true;
          while (next < keys.size() && keys[next].distance < section.distance) {
            ++next;
          }
        } else {
          add_keys_before(section.distance);
        }
        // Two rows at one place (an equation's back and ahead stations): the first takes the names.
        std::string names =
            last && *last == section.distance ? std::string() : names_at(section.distance);
        last = section.distance;
        sink({section, std::move(names)});
      });
  return problem;
}

long long Millimetres(double metres) {
  // Rounding goes through whole nanometres so that float noise is settled first: 1.2345 m gives 1
  // 234 500 000 nm, a remainder of 500 000, so 1235 mm. The sign is applied last, so −1.2345 gives
  // −1235.
  const long long nanometres = std::llround(std::fabs(metres) * 1e9);
  long long millimetres = nanometres / 1'000'000;
  if (nanometres % 1'000'000 >= 500'000) {
    ++millimetres;
  }
  return metres < 0 ? -millimetres : millimetres;
}
