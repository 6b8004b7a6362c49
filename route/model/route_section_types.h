// The settings of a route's table and its sections: the station, the place, both edges' slopes,
// the curve and the segment of every row.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "route/model/cross_section.h"
#include "route/model/route_limits.h"
#include "route/model/route_problem.h"

// More rows than this are refused: a 100 km route every metre has about 100,000.
inline constexpr long long kMaxRouteSections = 1'000'000;

struct RouteSettings {
  double interval = kDefaultInterval;  // DL, metres, above 0
  std::optional<double> from;          // S; by default floor(K1 of the first curve / DL) × DL
  std::optional<double> to;            // E; by default ceil(K4 of the last curve / DL) × DL
  std::optional<double> width;  // B′ of the curves without a width of their own; none: not given
  std::optional<double> max_rate;  // the largest superelevation gradient allowed; none: not judged
  // true: max_rate as the designer gave it; false: the design speed's for the method's axis, or
  // none.
  bool max_rate_given = false;
  std::optional<int> design_speed;  // 设计速度, km/h, one of kDesignSpeeds; none: not given
  double min_rate =
      kDefaultMinRate;  // the smallest gradient that drains where an edge passes level
  SectionMethod
      method;  // the superelevation method and cross section; by default the program's own
};

// NoSuperelevation: within the span of a curve without superelevation, on the normal crown.
enum class RouteSegment { NormalCrown, Transition, FullSuperelevation, NoSuperelevation };

struct RouteSection {
  double station = 0;         // the station number, as the designer writes it
  double distance = 0;        // its true distance along the road: the station without equations
  std::size_t numbering = 0;  // the segment of numbering it lies in (0 without equations)
  float left = 0;             // Ip(L), percent
  float right = 0;            // Ip(R), percent
  int curve = -1;             // the curve it lies on (K1 to K4), -1 on a tangent
  RouteSegment segment = RouteSegment::NormalCrown;
};

struct RouteSections {
  std::vector<RouteSection> sections;  // ascending in distance, each place once
  RouteProblem problem;
  SectionMethod method;  // the method they were computed by, for drawing between them
};
