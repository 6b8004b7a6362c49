// The route diagram's model: both edges' cross slopes along the whole route, each curve's span
// and segments, the zero crossings, and the ticks and outlines of any stretch the view shows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "output/diagram_model.h"
#include "route/route_sections.h"

// A curve's span on the station axis: transitions K1..K2 and K3..K4, full superelevation between;
// a curve without superelevation has its name over K1..K4 and no bands.
struct RouteDiagramSpan {
  std::string name;
  double k1 = 0, k2 = 0, k3 = 0, k4 = 0;
  bool superelevated = true;
};

struct RouteDiagram {
  bool empty = true;  // no valid route yet
  double station_min = 0;
  double station_max = 0;
  double slope_min = 0;  // the slope axis, rounded out to whole percent, 0 always within
  double slope_max = 0;
  std::vector<RouteDiagramSpan> spans;
  std::vector<double> left_zeros;  // stations where Ip(L) passes 0 %
  std::vector<double> right_zeros;
  std::string left_legend = "左侧 Ip(L)";
  std::string right_legend = "右侧 Ip(R)";
  std::string transition_legend = "超高渐变";
  std::string full_legend = "全超高";
  std::vector<DiagramTick> slope_ticks;  // every whole percent, or every 2 % on steep routes
};

// The model of the route and its sections.
RouteDiagram BuildRouteDiagram(const Route& route, const RouteSections& sections);

// One point of an edge's outline.
struct OutlinePoint {
  double station = 0;
  float slope = 0;
};

// The outline of an edge between two stations for a view `columns` pixels wide: every section
// when they are fewer than four per column, else per column its first, lowest, highest and last
// section, so that drawing it looks the same as drawing every section. The sections just outside
// come along so that lines run to the edges.
std::vector<OutlinePoint> EdgeOutline(const RouteSections& sections, bool left, double from,
                                      double to, int columns);

// Station ticks at round steps (1, 2, 5 × 10^n m) between the stations, at most `max_ticks`,
// labelled "K1+200" (or with decimals where the step needs them).
std::vector<DiagramTick> RouteStationTicks(double from, double to, int max_ticks);

// The section nearest to the station; the sections must not be empty.
std::size_t NearestSection(const RouteSections& sections, double station);
