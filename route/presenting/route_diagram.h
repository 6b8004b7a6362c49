// The route diagram's model: both edges' cross slopes along the whole route, each curve's span
// and segments, the zero crossings, and the ticks and outlines of any stretch the view shows.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "output/diagram_layout.h"
#include "output/diagram_model.h"
#include "route/computing/route_sections.h"
#include "route/model/main_points.h"

// A curve's span on the station axis: transitions K1..K2 and K3..K4, full superelevation between;
// a curve without superelevation has its name over K1..K4 and no bands.
struct RouteDiagramSpan {
  std::string name;
  double k1 = 0, k2 = 0, k3 = 0, k4 = 0;
  std::vector<MainPoint> points;  // its main points, labelled in the diagram
  bool superelevated = true;
};

// A station equation's place on the distance axis, marked by a thin line and its text.
struct EquationMark {
  double distance = 0;
  std::string text;  // EquationText
};

// The diagram runs along the road's true distance (RouteSection::distance); without station
// equations that is the station number.
struct RouteDiagram {
  bool empty = true;  // no valid route yet
  double station_min = 0;
  double station_max = 0;
  double slope_min = 0;  // the slope axis, rounded out to whole percent, 0 always within
  double slope_max = 0;
  std::vector<RouteDiagramSpan> spans;
  std::vector<EquationMark> equations;
  // Places where Ip(L) (Ip(R)) passes 0 % inside a transition, as the check finds them
  // (LevelCrossings), within the table's range.
  std::vector<double> left_zeros;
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

// The outline of an edge between two stations for a view `columns` pixels wide, from the
// transition formulas (RouteSectionAt, under the sections' method) rather than the table's rows:
// one point per pixel column and one at every K1 to K4 within, so that the cubic is smooth at any
// zoom and every corner and extreme is drawn exactly; limited to the table's range.
std::vector<OutlinePoint> EdgeOutline(const Route& route, const RouteSections& sections, bool left,
                                      double from, double to, int columns);

// The diagram's second view, of a route with a cross section: the heights of the left subgrade
// edge, the centre line and the right subgrade edge against the design line (metres), as the
// stations table gives them.
struct HeightsDiagram {
  bool empty = true;      // no rows, or no cross section
  double height_min = 0;  // the height axis, rounded out to its step, 0 always within
  double height_max = 0;
  std::vector<DiagramTick> height_ticks;  // at a round step (0.01, 0.02, 0.05 × 10^n m)
  std::string left_legend = "左侧路基边缘";
  std::string centre_legend = "中线";
  std::string right_legend = "右侧路基边缘";
};

// A round step (1, 2, 5 × 10^n) of at least `least`.
double RoundStep(double least);
// An axis in metres over the values from `low` to `high`: about eight round steps of at least
// `least_step`, with a step's room above and below, ticked at every step.
struct MetresAxis {
  double low = 0;
  double high = 0;
  std::vector<DiagramTick> ticks;
};
MetresAxis RoundMetresAxis(double low, double high, double least_step);
// The heights' axis over the table's rows and the curves' K1 to K4 within its range.
HeightsDiagram BuildHeightsDiagram(const Route& route, const RouteSections& sections);

// One point of a height's outline, metres against the design line.
struct HeightPoint {
  double station = 0;
  double height = 0;
};
struct HeightOutlines {
  std::vector<HeightPoint> left;
  std::vector<HeightPoint> centre;
  std::vector<HeightPoint> right;
};

// The three heights between two stations for a view `columns` pixels wide, at the stations
// EdgeOutline takes, each as the stations table computes it (SectionAt on the curve whose
// formulas hold there, with the slopes there); empty without a cross section.
HeightOutlines HeightOutlinesBetween(const Route& route, const RouteSections& sections, double from,
                                     double to, int columns);

// The rows from `first` up to `last` (indices) that lie between the stations, for their marks.
struct SectionRange {
  std::size_t first = 0;
  std::size_t last = 0;
};
SectionRange SectionsWithin(const RouteSections& sections, double from, double to);

// A main point's label on a view of the diagram.
struct PointLabel {
  double station = 0;
  std::string text;
  LayoutBox box;  // x from the plot's left edge; y 0 is the label row's top
};

// The main points of the curves between the stations labelled for a plot `width` pixels wide:
// each text centred over its station, the curves' first and last points before those within,
// each left out where it would come nearer than a few pixels to one placed before it, as the
// calculation diagram's labels are thinned.
std::vector<PointLabel> PlacePointLabels(const RouteDiagram& diagram, double from, double to,
                                         double width, const MeasureText& measure);

// Every label of a view of the diagram, each a box whose x runs from the plot's left edge:
// - the curves' names on the top row (y 0), each centred over the part of its span in view,
//   kept inside the plot, left out where it would touch a name placed before it;
// - their main points on the row below (PlacePointLabels), y the first row's height;
// - the 断链 texts along the plot's foot, y counted up from the foot (0: the lowest row), each
//   right of its line, or left of it where it would pass the plot's right edge, on the lowest
//   row where it touches no other 断链 text: two equations close together are stacked, and none
//   is drawn across the curves' names.
struct RouteDiagramLabels {
  std::vector<PointLabel> names;
  std::vector<PointLabel> points;
  std::vector<PointLabel> equations;
};
RouteDiagramLabels PlaceDiagramLabels(const RouteDiagram& diagram, double from, double to,
                                      double width, const MeasureText& measure);

// Station ticks at round steps (1, 2, 5 × 10^n m) between the stations, at most `max_ticks`,
// labelled "K1+200" (or with decimals where the step needs them).
std::vector<DiagramTick> RouteStationTicks(double from, double to, int max_ticks);
// The same on a route's distance axis: in each segment of numbering the round station numbers it
// holds, at their distances, labelled with the numbers.
std::vector<DiagramTick> RouteStationTicks(const Route& route, double from, double to,
                                           int max_ticks);

// The section nearest to a place along the road; the sections must not be empty.
std::size_t NearestSection(const RouteSections& sections, double distance);

// What the window shows of one curve: the diagram from K1 − DL to K4 + DL and the table from the
// curve's first row.
struct CurveFocus {
  double from = 0;
  double to = 0;
  std::size_t first_row = 0;
};

// The focus on the curve read from line `line` of the curve table (from 1); nullopt where that
// line holds no curve or there are no rows.
std::optional<CurveFocus> FocusOnCurve(const Route& route, const RouteSections& sections,
                                       double interval, int line);
