// The diagram's plot on an area and the places of its labels.
#include "output/diagram_layout.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace {

// Labels keep this far from curves (and so from the section marks and zero marks on them) and
// from one another, and this far beside the line they name.
constexpr double kClearance = 3;
constexpr double kBeside = 6;

// A curve as the painter draws it, in pixels, by increasing station.
struct Polyline {
  // Kept beside the pixel coordinates so that Crosses can binary-search by station; this needs the
  // samples in increasing station order.
  std::vector<double> stations;
  std::vector<double> xs;
  std::vector<double> ys;
};

Polyline Draw(const DiagramEdge& edge, const DiagramScale& scale) {
  Polyline line;
  for (const DiagramSample& sample : edge.samples) {
    line.stations.push_back(sample.station);
    line.xs.push_back(scale.X(sample.station));
    line.ys.push_back(scale.Y(sample.slope));
  }
  return line;
}

bool Crosses(const Polyline& line, const LayoutBox& box, const DiagramScale& scale) {
  const std::size_t n = line.xs.size();
  if (n == 0) {
    return false;
  }
  // Only the segments whose stations reach into the box's can cross it.
  std::size_t first = 0;
  std::size_t last = n - 1;
  // With a zero station scale (a one-station model) no box maps back to stations, so every segment
  // is tested.
  if (scale.station_scale > 0) {
    // The inverse of scale.X: with plot.left 40, station_min 1000 and 0.5 px per metre, a box edge
    // at x 90 is station 1000 + 50 / 0.5 = 1100.
    const double from = scale.station_min + (box.left - scale.plot.left) / scale.station_scale;
    const double to = scale.station_min + (box.right() - scale.plot.left) / scale.station_scale;
    const auto lo = std::lower_bound(line.stations.begin(), line.stations.end(), from);
    const auto hi = std::upper_bound(line.stations.begin(), line.stations.end(), to);
    // One sample before the first station inside the range, clamped at 0, so that the segment
    // entering the box from the left is tested too.
    first = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, lo - line.stations.begin() - 1));
    // upper_bound gives the first sample past the range, the end of the segment leaving the box;
    // it is clamped to the last sample.
    last = std::min(n - 1, static_cast<std::size_t>(hi - line.stations.begin()));
  }
  // A single sample to test is a zero-length segment, which Crosses treats as a point-in-box test.
  if (first == last) {
    return box.Crosses(line.xs[first], line.ys[first], line.xs[first], line.ys[first]);
  }
  for (std::size_t i = first; i < last; ++i) {
    if (box.Crosses(line.xs[i], line.ys[i], line.xs[i + 1], line.ys[i + 1])) {
      return true;
    }
  }
  return false;
}

// Every side moves out by `by`, so the width and height grow by twice that.
LayoutBox Inflated(const LayoutBox& box, double by) {
  return {box.left - by, box.top - by, box.width + 2 * by, box.height + 2 * by};
}

// Greedy first-fit placement: each label takes the first candidate box that fits, and every label
// already placed blocks the later ones. It holds scale and measure by reference, so they must
// outlive the Placer.
class Placer {
 public:
  Placer(const DiagramModel& model, const DiagramScale& scale, const MeasureText& measure)
      : scale_(scale),
        measure_(measure),
        curves_{Draw(model.left, scale), Draw(model.right, scale)} {}

  // Puts the label at the first of the boxes' top-left corners where it fits.
  void Place(LabelRole role, const std::string& text, const std::vector<double>& lefts,
             const std::vector<double>& tops) {
    const TextSize size = measure_(text);
    // Every left is tried at one top before the next top is tried. A label with no fitting
    // candidate is left out.
    for (const double top : tops) {
      for (const double left : lefts) {
        const LayoutBox box{left, top, size.width, size.height};
        if (Fits(box)) {
          placed_.push_back({role, text, box});
          return;
        }
      }
    }
  }

  TextSize Size(const std::string& text) const { return measure_(text); }
  // Moves the labels out, so the placer is empty afterwards.
  std::vector<PlacedLabel> Take() { return std::move(placed_); }

 private:
  // The box itself only has to lie within the plot. The inflated box is tested against the boxes
  // already placed and the two curves, which keeps kClearance between labels, and between labels
  // and curves.
  bool Fits(const LayoutBox& box) const {
    if (!scale_.plot.Contains(box)) {
      return false;
    }
    const LayoutBox clear = Inflated(box, kClearance);
    for (const PlacedLabel& other : placed_) {
      if (clear.Intersects(other.box)) {
        return false;
      }
    }
    return std::none_of(std::begin(curves_), std::end(curves_),
                        [&](const Polyline& curve) { return Crosses(curve, clear, scale_); });
  }

  const DiagramScale& scale_;
  const MeasureText& measure_;
  Polyline curves_[2];
  std::vector<PlacedLabel> placed_;
};

// The top-left corners of a label of `width` beside the vertical line at x: on the side with more
// room first, then the other.
std::vector<double> Beside(double x, double width, bool right_first) {
  // For x 100 and width 30 the candidates are 106 (right) and 64 (left).
  const double right = x + kBeside;
  const double left = x - kBeside - width;
  return right_first ? std::vector{right, left} : std::vector{left, right};
}

void PlaceShown(Placer& placer, const DiagramModel& model, const DiagramScale& scale) {
  if (!model.shown) {
    return;
  }
  const DiagramShownSection& shown = *model.shown;
  const double x = scale.X(shown.station);
  // A line in the left half of the plot has more room to its right.
  const bool right_first = x < scale.plot.left + scale.plot.width / 2;
  for (const auto& [role, text, slope] :
       {std::tuple{LabelRole::ShownLeft, &shown.left_text, shown.left},
        std::tuple{LabelRole::ShownRight, &shown.right_text, shown.right}}) {
    const TextSize size = placer.Size(*text);
    // The label is centred vertically on the curve's point at the shown station. The candidates
    // then step out by 0.8 of its height, alternately up and down, as far as 3.2 heights.
    const double y = scale.Y(slope) - size.height / 2;
    const double h = size.height;
    placer.Place(role, *text, Beside(x, size.width, right_first),
                 {y, y - 0.8 * h, y + 0.8 * h, y - 1.6 * h, y + 1.6 * h, y - 2.4 * h, y + 2.4 * h,
                  y - 3.2 * h, y + 3.2 * h});
  }
  const TextSize size = placer.Size(shown.station_text);
  // The station label goes 3 px inside the bottom edge first, then inside the top, then steps one
  // height inward from each in turn.
  const double bottom = scale.plot.bottom() - 3 - size.height;
  const double top = scale.plot.top + 3;
  const double h = size.height;
  placer.Place(
      LabelRole::ShownStation, shown.station_text, Beside(x, size.width, right_first),
      {bottom, top, bottom - h, top + h, bottom - 2 * h, top + 2 * h, bottom - 3 * h, top + 3 * h});
}

void PlaceTransitionEnds(Placer& placer, const DiagramModel& model, const DiagramScale& scale) {
  for (const auto& [station, label] :
       {std::pair{model.k1, &model.k1_label}, std::pair{model.k2, &model.k2_label}}) {
    const TextSize size = placer.Size(*label);
    const double x = scale.X(station);
    // Transition-end labels sit 1 px inside the top or bottom edge, right of the line before left.
    const double top = scale.plot.top + 1;
    const double bottom = scale.plot.bottom() - 1 - size.height;
    placer.Place(LabelRole::TransitionEnd, *label, {x + 3, x - 3 - size.width},
                 {top, bottom, top + size.height, bottom - size.height});
  }
}

void PlaceZeros(Placer& placer, const DiagramModel& model, const DiagramScale& scale) {
  for (const auto& [edge, role, above] : {std::tuple{&model.left, LabelRole::ZeroLeft, true},
                                          std::tuple{&model.right, LabelRole::ZeroRight, false}}) {
    for (const DiagramZero& zero : edge->zeros) {
      const TextSize size = placer.Size(zero.label);
      const double x = scale.X(zero.station);
      // Zero marks lie on the zero-slope line. The left edge's labels go 5 px above it first and
      // the right edge's 5 px below, stepping outward by a height each time. The centred position
      // is tried before the positions beside the mark.
      const double y = scale.Y(0);
      const double h = size.height;
      const double over = y - 5 - h;
      const double under = y + 5;
      const double first = above ? over : under;
      const double second = above ? under : over;
      placer.Place(role, zero.label, {x - size.width / 2, x + kBeside, x - kBeside - size.width},
                   {first, second, first + (above ? -h : h), second + (above ? h : -h),
                    first + (above ? -2 * h : 2 * h), second + (above ? 2 * h : -2 * h)});
    }
  }
}

}  // namespace

// The comparisons are strict, so boxes that share only an edge do not intersect.
bool LayoutBox::Intersects(const LayoutBox& other) const {
  return left < other.right() && other.left < right() && top < other.bottom() &&
         other.top < bottom();
}

// The comparisons are inclusive: a box lying exactly on this one's edge is contained.
bool LayoutBox::Contains(const LayoutBox& other) const {
  return other.left >= left && other.right() <= right() && other.top >= top &&
         other.bottom() <= bottom();
}

bool LayoutBox::Crosses(double x1, double y1, double x2, double y2) const {
  // Liang–Barsky: the part of the segment inside each of the four half-planes.
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  // For each edge, t = q / p is where the line meets that edge, as a fraction of the segment.
  // Where p < 0 the segment enters the box there, and where p > 0 it leaves. It crosses the box if
  // the latest entry is no later than the earliest exit within [0, 1]. For x from -5 to 5 with the
  // box's left at 0 and right at 10: the entry is at 0.5 and the exit stays at 1, so it crosses.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - left, right() - x1, y1 - top, bottom() - y1};
  double enter = 0;
  double leave = 1;
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to an edge crosses only if it lies on the inner side of that edge (q ≥
    // 0).
    if (p[i] == 0) {
      if (q[i] < 0) {
        return false;
      }
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) {
      return false;
    }
  }
  return true;
}

double DiagramScale::Station(double x) const {
  // With a zero scale every x maps to station_min.
  return station_scale > 0 ? station_min + (x - plot.left) / station_scale : station_min;
}

double DiagramScale::Y(double slope) const {
  // A higher slope lies nearer the top, and slope_max sits kDiagramSlopeInset below plot.top. With
  // a zero scale every slope lands there.
  return plot.top + kDiagramSlopeInset + (slope_max - slope) * slope_scale;
}

DiagramScale ScaleDiagram(const LayoutBox& area, const DiagramModel& model) {
  DiagramScale scale;
  scale.plot = {area.left + kDiagramLeftMargin, area.top + kDiagramTopMargin,
                area.width - kDiagramLeftMargin - kDiagramRightMargin,
                area.height - kDiagramTopMargin - kDiagramBottomMargin};
  scale.station_min = model.station_min;
  // Pixels per station unit, or zero when the model spans no station range.
  scale.station_scale = model.station_max > model.station_min
                            ? scale.plot.width / (model.station_max - model.station_min)
                            : 0;
  scale.slope_max = model.slope_max;
  // The slope range fills the plot height less an inset at top and bottom, so slope_min lands
  // kDiagramSlopeInset above the plot's bottom.
  scale.slope_scale =
      model.slope_max > model.slope_min
          ? (scale.plot.height - 2 * kDiagramSlopeInset) / (model.slope_max - model.slope_min)
          : 0;
  return scale;
}

std::vector<PlacedLabel> PlaceLabels(const DiagramModel& model, const DiagramScale& scale,
                                     const MeasureText& measure) {
  if (model.empty) {
    return {};
  }
  // The call order sets precedence: shown-section labels claim room first, then transition ends,
  // then zero marks, and each avoids those placed before it.
  Placer placer(model, scale, measure);
  PlaceShown(placer, model, scale);
  PlaceTransitionEnds(placer, model, scale);
  PlaceZeros(placer, model, scale);
  return placer.Take();
}
