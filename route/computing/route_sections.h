// The superelevation of a whole route: both edges' cross slopes at every grid station and at
// every end of a transition.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "route/model/cross_section.h"
#include "route/model/route.h"
#include "route/model/route_problem.h"
#include "route/model/route_section_types.h"

// The sections of the route, in ascending order, each handed to `sink` as it is computed, so that
// a table of any length is written in flat memory: the same sections as ComputeRouteSections.
// A route with more sections than kMaxRouteSections is refused before any is given; a section
// whose slopes cannot be computed (none, for slopes within ±kMaxSlopePercent) ends the walk with
// its problem after the sections before it.
RouteProblem ForEachRouteSection(const Route& route, const RouteSettings& settings,
                                 const std::function<void(const RouteSection&)>& sink);

// The refusal of a route that would have more sections than kMaxRouteSections, found by counting;
// a problem that is ok otherwise.
RouteProblem SectionCountProblem(const Route& route, const RouteSettings& settings);

// The grid stations S + i × DL (i a whole number, each one multiplication and one addition; its
// bounds found with a tolerance of 1e-9) that each segment of numbering holds, at distances from
// d(S) to d(E); then, merged in order of distance, the K1 to K4 of every curve that lie within,
// the back and ahead stations of every equation strictly between S and E (two rows at one
// distance, the back first), and E; a place (distance and segment) once. Without equations: the
// stations S + i × DL for i = 0 … floor((E − S) / DL + 1e-9). A station belongs to the first
// curve whose K4 is at or beyond it (the last curve beyond all): up to its K2 it takes
// ComputeSectionSlopes of position 1 over K1 → K2, after it position 2 over K3 → K4, both with
// distances in place of stations, so that tangents get I1 on both edges. A curve without
// superelevation gives no key stations and its I1 on both edges. Under one of the standard's
// methods (settings.method) the slopes are those of the section's halves (SectionAt).
RouteSections ComputeRouteSections(const Route& route, const RouteSettings& settings);

// The curve whose formulas give the slopes at the place `distance`: the first whose K4 is at or
// beyond it, the last beyond all. The route has at least one curve.
std::size_t CurveOfStation(const Route& route, double distance);

// The width B′ that holds for a curve: its own, else the route's.
std::optional<double> CurveWidth(const RouteCurve& curve, const RouteSettings& settings);

// Whether any curve has a width, of its own or the route's.
bool HasWidth(const Route& route, const RouteSettings& settings);

// The section at any place along the road (a distance), by the same rule as the table's rows (the
// curve it belongs to, its formula); nullopt without curves or where the slopes leave the number
// range. For drawing the edges between the table's rows.
std::optional<RouteSection> RouteSectionAt(const Route& route, double distance,
                                           const SectionMethod& method = {});

// The range a route's table covers: S and E as given, or their defaults (the numbers).
double RangeStart(const Route& route, const RouteSettings& settings);
double RangeEnd(const Route& route, const RouteSettings& settings);

// S or E placed along the road: S in the first segment of numbering that holds it, E in the last;
// a default in the segment of the K1 (or K4) it was rounded from, or that station itself where
// the rounded number falls outside the segment. Nothing when no segment holds it (a short
// chain's gap).
struct RangePlace {
  double number = 0;
  std::size_t segment = 0;
  double distance = 0;
};
std::optional<RangePlace> RangeStartPlace(const Route& route, const RouteSettings& settings);
std::optional<RangePlace> RangeEndPlace(const Route& route, const RouteSettings& settings);

// The station number and segment of a place along the road (NumberAtDistance of its equations).
NumberedPlace NumberOfPlace(const Route& route, double distance);

// A place along the road as its station names it: the number, and whether a long chain gives the
// road that number twice, so that the place's distance is to be named with it (StationOfPlace in
// route/presenting/route_messages.h gives "K3+090.000（累距 3110.000 m）").
struct StationPlace {
  double number = 0;
  double distance = 0;
  bool repeated = false;
  bool operator==(const StationPlace&) const = default;
};
StationPlace StationPlaceOf(const Route& route, double distance);
