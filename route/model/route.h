// A route's curves, as its curve table gives them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "route/model/route_columns.h"
#include "route/model/route_limits.h"
#include "route/model/station_equations.h"

// One curve: the transition to full superelevation K1 → K2 (on the first transition curve), full
// superelevation held from K2 to K3, and the transition back K3 → K4 (on the second).
struct RouteCurve {
  std::string name;          // 交点 as written, "JD3"; empty when the table has no such column
  int line = 0;              // the curve's line in the table, for messages
  float turn_direction = 0;  // as read: > 0 turns right, < 0 left; 1 and -1 for the words
  // The places of K1 to K4 along the road, k1 < k2 <= k3 < k4: their true distances, which are
  // their station numbers on a route without station equations.
  double k1 = 0, k2 = 0, k3 = 0, k4 = 0;
  // On a route with station equations: K1 to K4 as the table writes them (StationNumber) and the
  // segments of numbering they were placed in.
  std::optional<std::array<double, 4>> numbers;
  std::array<std::size_t, 4> segments{};
  float i1 = 0;                 // the normal cross slope, percent
  float i2 = 0;                 // full superelevation, percent
  std::optional<double> width;  // B′, metres from the centre line to the edge; none: the route's
  std::optional<double> widening;  // 加宽 b on the inner side, metres; none: the route's
  // false: a curve without superelevation (不设超高), with the normal crown over its span k1..k4
  // (k1 == k2, k3 == k4, no transitions); its turn_direction may be 0.
  bool superelevated = true;
  double lc = 0;  // the transition's length where the table gave it (Lc), else 0
  // The radius R, metres, where the table gives one that reads as a length; none: no R column, a
  // blank cell, or one that does not read (refused only where the criteria table needs it).
  std::optional<double> radius;
  // The column each of K1–K4 was read from: K1..K4 (ZH, HY, YH, HZ), ZY or YZ, or Lc where K1 is
  // K2 − Lc and K4 is K3 + Lc, so that the main point of each station can be named.
  std::array<RouteColumn, 4> points = {RouteColumn::K1, RouteColumn::K2, RouteColumn::K3,
                                       RouteColumn::K4};
};

// K1 to K4 (`i` from 0) as the table writes them: the places themselves without equations.
inline double StationNumber(const RouteCurve& curve, std::size_t i) {
  if (curve.numbers) {
    return (*curve.numbers)[i];
  }
  const double places[] = {curve.k1, curve.k2, curve.k3, curve.k4};
  return places[i];
}

struct Route {
  Route() = default;
  // A route without station equations, whose places are its station numbers.
  Route(std::vector<RouteCurve> route_curves) : curves(std::move(route_curves)) {}  // NOLINT

  std::vector<RouteCurve> curves;  // in route order; each begins at or after the one above ends
  StationEquations equations;      // where the station numbers jump (断链), in route order
  std::vector<double> origins{0};  // SegmentOrigins(equations)
};
