// Segments of station numbers between equations and the distances along the road.
#include "route/model/station_equations.h"

namespace {

// A0 = 0: without equations a station's distance is its number.
double SegmentAhead(const StationEquations& equations, std::size_t segment) {
  // Segment j's numbers start at the ahead station of equation j − 1, the equation that opens it;
  // segment 0 has no such equation and starts counting from 0.
  return segment == 0 ? 0.0 : equations.equations[segment - 1].ahead;
}

}  // namespace

std::vector<double> SegmentOrigins(const StationEquations& equations) {
  // There is one origin per segment, so one more than the equations. Origin 0 stays 0.
  std::vector<double> origins(equations.equations.size() + 1, 0.0);
  for (std::size_t j = 1; j < origins.size(); ++j) {
    // Each origin adds the previous segment's length in numbers. With equations (back 1000, ahead
    // 980) and (back 2000, ahead 2050): D1 = 0 + 1000 = 1000 and D2 = 1000 + (2000 − 980) = 2020,
    // so station 2100 in segment 2 lies at 2020 + 50 = 2070.
    origins[j] =
        origins[j - 1] + (equations.equations[j - 1].back - SegmentAhead(equations, j - 1));
  }
  return origins;
}

double DistanceInSegment(const StationEquations& equations, const std::vector<double>& origins,
                         std::size_t segment, double number) {
  if (equations.equations.empty()) {
    return number;  // not even the sign of a zero changed
  }
  return origins[segment] + (number - SegmentAhead(equations, segment));
}

NumberedPlace NumberAtDistance(const StationEquations& equations,
                               const std::vector<double>& origins, double distance) {
  if (equations.equations.empty()) {
    return {0, distance};
  }
  std::size_t segment = 0;
  // The strict comparison keeps the earlier segment at an origin. With origins 0, 1000, 2020,
  // distance 1000 stays in segment 0 as number 1000, while 1000.5 goes to segment 1 as 980.5.
  // Distances past the last origin stay in the last segment.
  while (segment + 1 < origins.size() && origins[segment + 1] < distance) {
    ++segment;
  }
  return {segment, SegmentAhead(equations, segment) + (distance - origins[segment])};
}

bool SegmentHolds(const StationEquations& equations, std::size_t segment, double number) {
  const std::size_t count = equations.equations.size();
  // Both ends are inclusive, so at a long chain a number such as 990 lies in segment 0 (up to
  // 1000) and in segment 1 (from 980 on). A number in a short chain's gap, such as 2020 between
  // back 2000 and ahead 2050, lies in none.
  const bool above_start = segment == 0 || number >= equations.equations[segment - 1].ahead;
  const bool below_end = segment == count || number <= equations.equations[segment].back;
  return above_start && below_end;
}

std::optional<PlacedStation> PlaceStation(const StationEquations& equations,
                                          const std::vector<double>& origins, double number,
                                          std::optional<double> after, bool strictly) {
  std::optional<PlacedStation> placed;
  for (std::size_t j = 0; j < origins.size(); ++j) {
    if (!SegmentHolds(equations, j, number)) {
      continue;
    }
    const double distance = DistanceInSegment(equations, origins, j, number);
    // A segment that holds the number is still skipped when its distance falls before `after`, or
    // equals it when `strictly` is set.
    const bool allowed = !after || (strictly ? distance > *after : distance >= *after);
    if (!allowed) {
      continue;
    }
    // Segments are tried in order, so the first allowed one has the smallest distance and stays
    // the result. A second allowed one only sets `repeated`, and the search stops there.
    if (placed) {
      placed->repeated = true;
      break;
    }
    placed = PlacedStation{j, distance, false};
  }
  return placed;
}
