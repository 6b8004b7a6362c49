// The route diagram as a chart of the route report: both edges drawn from the transition
// formulas, each curve's transitions and full superelevation shaded and named.
#pragma once

#include "base/report.h"
#include "route/computing/route_sections.h"
#include "route/presenting/route_diagram.h"

// Height of the route report's chart, in twips (about 55 mm).
inline constexpr float kRouteChartHeight = 3100;

// The chart of the route over the sections' stations: each edge's outline at kChartColumns
// points from the formulas, the curves' spans (K1 to K2 and K3 to K4 a transition, K2 to K3 full
// superelevation), each curve's name over the middle of its span, round station ticks, the slope
// axis of the route diagram and its legend. Without sections, an empty chart of height 0.
ReportChart RouteReportChart(const Route& route, const RouteSections& sections);

// Height of the strip above each page of the route report's stations, in twips (about 23 mm),
// and the points of each edge's outline across it: a page's rows span a few hundred metres.
inline constexpr float kRouteStripHeight = 1300;
inline constexpr int kStripColumns = 400;

// The strip of one page of the stations: the route's chart from station `from` to `to` (true
// distances along the road), on the whole route's slope axis so that pages compare; no legend.
// `diagram` is the route's (BuildRouteDiagram), built once for every page.
ReportChart RouteReportStrip(const Route& route, const RouteSections& sections,
                             const RouteDiagram& diagram, double from, double to);

// Points of each edge's outline across the chart: finer than a printed line can show.
inline constexpr int kChartColumns = 1200;
