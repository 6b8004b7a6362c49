// Where the diagram's parts go on an area: the plot, stations and slopes in pixels, and the
// labels placed so that none overlaps another or a curve.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "output/diagram_model.h"

// A rectangle in logical pixels, y growing downwards.
struct LayoutBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  double right() const { return left + width; }
  double bottom() const { return top + height; }
  // Whether the two share more than an edge.
  bool Intersects(const LayoutBox& other) const;
  bool Contains(const LayoutBox& other) const;
  // Whether the segment from (x1, y1) to (x2, y2) passes through the box.
  bool Crosses(double x1, double y1, double x2, double y2) const;
};

// The plot within the area, and where a station and a slope of the model land.
struct DiagramScale {
  LayoutBox plot;
  double station_min = 0;
  double station_scale = 0;  // pixels per metre
  double slope_max = 0;
  double slope_scale = 0;  // pixels per percent

  double X(double station) const { return plot.left + (station - station_min) * station_scale; }
  // The station at x; station_min on a plot without a station range.
  double Station(double x) const;
  double Y(double slope) const;
};

// Room around the plot: slope labels and the turned title on the left; the case line, the
// steepest rate and the legends on top; station labels and title below.
inline constexpr double kDiagramLeftMargin = 58;
inline constexpr double kDiagramCaseLineHeight = 18;
inline constexpr double kDiagramHeaderRowHeight = 24;
inline constexpr double kDiagramTopMargin = kDiagramCaseLineHeight + kDiagramHeaderRowHeight;
inline constexpr double kDiagramRightMargin = 14;
inline constexpr double kDiagramBottomMargin = 36;
// The slope range ends this far inside the frame, so curves at the limits stay clear of it.
inline constexpr double kDiagramSlopeInset = 8;

// The plot of the model on `area`: the station range spans its width, the slope range its height
// less the inset at top and bottom.
DiagramScale ScaleDiagram(const LayoutBox& area, const DiagramModel& model);

// What a label names, which sets its colour.
enum class LabelRole { ShownLeft, ShownRight, ShownStation, TransitionEnd, ZeroLeft, ZeroRight };

struct PlacedLabel {
  LabelRole role;
  std::string text;
  LayoutBox box;
};

// The width and height of a text in the diagram's font, in logical pixels.
struct TextSize {
  double width = 0;
  double height = 0;
};
using MeasureText = std::function<TextSize(const std::string&)>;

// The labels inside the plot (the shown section's values and station, K1 and K2, the zeros),
// most important first, each where it overlaps no label placed before it and no curve; a label
// with no such place is left out.
std::vector<PlacedLabel> PlaceLabels(const DiagramModel& model, const DiagramScale& scale,
                                     const MeasureText& measure);
