// The superelevation of a whole route: both edges' cross slopes at every whole station and at
// every named station of its curves.
#pragma once

#include <string>
#include <vector>

#include "route/route.h"
#include "route/route_problem.h"

// More sections than this are refused: a 100 km route every metre is 100,001.
inline constexpr long long kMaxRouteSections = 1'000'000;

struct RouteSettings {
  double interval = 20;     // whole stations are the multiples of this, metres
  float normal_slope = 2;   // I1, the cross slope of tangents, percent
  double from = 0, to = 0;  // the stations to list, both included
};

struct RouteSection {
  double station = 0;
  std::string curve;  // the 交点号 of the curve it lies on ("JD3/JD4" where two meet)
  std::string names;  // its names, "ZH" or "HY/YH"; empty for a whole station of no name
  float left = 0;     // Ip(L), percent
  float right = 0;    // Ip(R)
};

struct RouteSections {
  std::vector<RouteSection> sections;  // in station order
  RouteProblem problem;
};

// The settings of a route whose range is that of its table.
RouteSettings DefaultRouteSettings(const Route& route);

// Whole stations from `from` to `to` and the curves' named stations in that range, one section
// where they fall within half a millimetre of each other. On a tangent both edges have the normal
// slope; on a curve ComputeSectionSlopes gives them, from K1 to K3 as the transition K1 → K2 on
// the first transition curve (full superelevation beyond K2), from K3 on as K3 → K4 on the
// second; a curve without full superelevation keeps the normal slope.
RouteSections ComputeRouteSections(const Route& route, const RouteSettings& settings);
