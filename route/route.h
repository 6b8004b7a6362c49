// A route's curves, as its curve table gives them.
#pragma once

#include <string>
#include <vector>

// Numbers that are no road's are refused wherever a route's values are read: stations beyond
// ±10,000 km, slopes beyond ±100 %, and a section interval below the millimetre to which the
// stations are written.
inline constexpr long long kMaxStationMetres = 10'000'000;
inline constexpr long long kMaxSlopePercent = 100;
inline constexpr double kMinIntervalMetres = 0.001;

// One curve: the transition to full superelevation K1 → K2 (on the first transition curve), full
// superelevation held from K2 to K3, and the transition back K3 → K4 (on the second).
struct RouteCurve {
  std::string name;          // 交点 as written, "JD3"; empty when the table has no such column
  int line = 0;              // the curve's line in the table, for messages
  float turn_direction = 0;  // as read: > 0 turns right, < 0 left; 1 and -1 for the words
  double k1 = 0, k2 = 0, k3 = 0, k4 = 0;  // k1 < k2 <= k3 < k4
  float i1 = 0;                           // the normal cross slope, percent
  float i2 = 0;                           // full superelevation, percent
};

struct Route {
  std::vector<RouteCurve> curves;  // in route order; each begins at or after the one above ends
};
