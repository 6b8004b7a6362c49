// The profile panel of the route diagram: the design line with its vertical curves and the ground
// line, on the same distance axis as the superelevation panel above it.
#pragma once
#include <string>
#include <vector>

#include "output/diagram_model.h"
#include "route/computing/route_sections.h"
#include "route/computing/subgrade_stations.h"
#include "route/presenting/subgrade_table.h"

// A vertical curve as the panel marks it: its span, its PVI and its figures.
struct ProfileDiagramCurve {
  double start = 0;  // distances
  double end = 0;
  double pvi = 0;
  double pvi_elevation = 0;
  bool crest = false;
  std::string label;  // "凸形 R=20000 T=120.000 E=0.360"
};

// A PVI, labelled with its station and elevation: "K1+200.000 105.000".
struct ProfileDiagramPoint {
  double distance = 0;
  double elevation = 0;
  std::string label;
};

struct ProfileDiagram {
  bool empty = true;         // no sections, or no profile
  double elevation_min = 0;  // the elevation axis, rounded out to its step
  double elevation_max = 0;
  std::vector<DiagramTick> elevation_ticks;
  std::vector<ProfileDiagramCurve> curves;  // those reaching into the sections' range
  std::vector<ProfileDiagramPoint> points;  // the PVIs within the range
  bool ground = false;                      // a ground line is given
  std::string title = "纵断面";
  std::string design_legend = "设计线";
  std::string ground_legend = "地面线";
  std::string axis_caption = "高程（m）";
};

// The panel's model over the sections' range: the elevation axis takes the design line and the
// ground within it.
ProfileDiagram BuildProfileDiagram(const SubgradeSource& source, const RouteSections& sections);

struct ElevationPoint {
  double station = 0;  // the distance along the road, as the route diagram's axis
  double elevation = 0;
};

struct ProfileOutlines {
  std::vector<ElevationPoint> design;
  std::vector<ElevationPoint> ground;  // the given points within, and the line at the ends
};

// The design line between two places for a view `columns` pixels wide: a point per pixel column
// and one at every PVI and vertical curve end within, from DesignElevation; the ground line's
// points within, joined straight as GroundElevation reads them. Both limited to the sections'
// range and the profile.
ProfileOutlines ProfileOutlinesBetween(const SubgradeSource& source, const RouteSections& sections,
                                       double from, double to, int columns);
