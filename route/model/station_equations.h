// Station equations (断链): where the road's station numbers jump, and the true distance along the
// road of a station number placed in its segment. Their table is read by equations_table.h.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// At one place the back station (断链前桩号) equals the ahead station (断链后桩号): ahead < back
// is a long chain (长链), ahead > back a short chain (短链).
struct StationEquation {
  double back = 0;
  double ahead = 0;
  int line = 0;  // for messages
};

// The equations in route order cut the numbers into segments: segment 0 up to the first back
// station, segment j from the j-th ahead station to the next back station, the last from its ahead
// station on; both ends of a range belong to it.
struct StationEquations {
  std::vector<StationEquation> equations;
};

// The distance from the start of numbering (station 0 of segment 0) at which each segment's numbers
// begin counting: D0 = 0 and Dj = Dj−1 + (Bj − Aj−1), with A0 = 0, in double precision.
std::vector<double> SegmentOrigins(const StationEquations& equations);

// The true distance of station `number` placed in segment `segment`: Dj + (number − Aj).
double DistanceInSegment(const StationEquations& equations, const std::vector<double>& origins,
                         std::size_t segment, double number);

// The segment whose distances hold `distance` (the earlier one at an equation's place, where both
// do) and the station number it has there; without equations, segment 0 and the distance itself.
struct NumberedPlace {
  std::size_t segment = 0;
  double number = 0;
};
NumberedPlace NumberAtDistance(const StationEquations& equations,
                               const std::vector<double>& origins, double distance);

// Whether segment `segment`'s range holds the number.
bool SegmentHolds(const StationEquations& equations, std::size_t segment, double number);

struct PlacedStation {
  std::size_t segment = 0;
  double distance = 0;
  bool repeated = false;  // a later segment holds the number too at an allowed distance (长链)
};

// The first segment whose range holds the number and where its distance is not before `after`
// (strictly after it when `strictly`); nothing when no segment does (a short chain's gap, or a
// number out of order). Without equations, the number itself in segment 0 whenever it is allowed.
std::optional<PlacedStation> PlaceStation(const StationEquations& equations,
                                          const std::vector<double>& origins, double number,
                                          std::optional<double> after, bool strictly);
