// The route diagram's model and the outlines and ticks of the stretch a view shows.
#include "route/presenting/route_diagram.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "route/computing/section_heights.h"
#include "route/computing/transition_check.h"
#include "route/presenting/route_messages.h"
#include "route/reading/equations_table.h"

namespace {

// The decimals follow the tick step: a step of 1 m or more gives whole metres, 0.1 up to 1 gives
// one decimal, anything finer gives two. For example, a step of 0.2 prints each station with one
// decimal.
std::string TickLabel(double station, double step) {
  const int decimals = step >= 1 ? 0 : (step >= 0.1 ? 1 : 2);
  return FormatStation(station, "K", decimals);
}

}  // namespace

// Returns the default model, with `empty` still true, when the table has no rows. Every other
// field below is filled only once there are rows.
RouteDiagram BuildRouteDiagram(const Route& route, const RouteSections& sections) {
  RouteDiagram diagram;
  if (sections.sections.empty()) {
    return diagram;
  }
  diagram.empty = false;
  diagram.station_min = sections.sections.front().distance;
  diagram.station_max = sections.sections.back().distance;
  // A table of one row, or rows at one distance, would give an axis of no length. It is widened by
  // a metre, so one row at 1200 gives 1200 to 1201.
  if (diagram.station_max <= diagram.station_min) {
    diagram.station_max = diagram.station_min + 1;
  }
  // Both bounds start at 0 so that the slope axis always holds 0 %, even when every slope on the
  // route has the same sign.
  float low = 0;
  float high = 0;
  for (const RouteSection& section : sections.sections) {
    low = std::min({low, section.left, section.right});
    high = std::max({high, section.left, section.right});
  }
  // The extremes are rounded out to whole percent, with one more percent of room on each side. For
  // example, slopes from −2.3 to 6 give an axis from −4 to 7.
  diagram.slope_min = std::floor(low) - 1;
  diagram.slope_max = std::ceil(high) + 1;
  // The step doubles past 16 % of range. The first tick is the first multiple of the step at or
  // above slope_min: with −5 and a step of 2, ceil(−2.5)·2 gives −4.
  const double step = diagram.slope_max - diagram.slope_min > 16 ? 2 : 1;
  for (double v = std::ceil(diagram.slope_min / step) * step; v <= diagram.slope_max; v += step) {
    diagram.slope_ticks.push_back({v, FormatFixed(v, 1)});
  }
  // One span per curve, in the curve list's order, carrying the curve's main points for
  // PlacePointLabels.
  for (const RouteCurve& curve : route.curves) {
    diagram.spans.push_back({curve.name, curve.k1, curve.k2, curve.k3, curve.k4,
                             CurveMainPoints(curve), curve.superelevated});
  }
  // Origin j (from the second on) is paired with equation j − 1, so there must be at least
  // origins.size() − 1 equations. The mark stands at that origin's distance.
  for (std::size_t j = 1; j < route.origins.size(); ++j) {
    diagram.equations.push_back({route.origins[j], EquationText(route.equations.equations[j - 1])});
  }
  // The check's places, within the table's range.
  for (const LevelCrossing& crossing : LevelCrossings(route, sections.method)) {
    // The upper limit is the last row's own distance rather than station_max. A one-row table's
    // widened axis therefore never admits crossings beyond the rows.
    if (crossing.place >= diagram.station_min &&
        crossing.place <= sections.sections.back().distance) {
      (crossing.left ? diagram.left_zeros : diagram.right_zeros).push_back(crossing.place);
    }
  }
  return diagram;
}

namespace {

// The stations of an outline between two stations for a view `columns` pixels wide: one per
// pixel column, a column beyond each side, and every K1 to K4 within; limited to the table's
// range.
std::vector<double> OutlineStations(const Route& route, const RouteSections& sections, double from,
                                    double to, int columns) {
  // Empty when there are no rows, no columns, or `to` is not above `from`; the negated test also
  // catches NaN bounds.
  std::vector<double> stations;
  if (sections.sections.empty() || columns <= 0 || !(to > from)) {
    return stations;
  }
  // A column beyond each side, so that lines run to the edges.
  const double column = (to - from) / columns;
  const double low = std::max(from - column, sections.sections.front().distance);
  const double high = std::min(to + column, sections.sections.back().distance);
  // This fails when the view, widened by a column, lies wholly before the first row or after the
  // last.
  if (!(high >= low)) {
    return stations;
  }
  // The count allows for the grid, both clipped ends and a spare; the K points may add more.
  stations.reserve(static_cast<std::size_t>(columns) + 3);
  // Each station one multiplication from the start, so that columns do not drift.
  const double first = std::ceil((low - from) / column);
  for (double i = first;; ++i) {
    const double station = from + i * column;
    if (station > high) {
      break;
    }
    stations.push_back(station);
  }
  // The clipped ends are added so that the outline reaches them exactly, even when they fall
  // between grid columns.
  stations.push_back(low);
  stations.push_back(high);
  // The search assumes the curves are sorted by K4 and finds the first curve ending at or after
  // `low`. The loop below then stops at the first curve starting past `high`, which assumes the
  // curves are in order by K1 too.
  const auto curves_from =
      std::lower_bound(route.curves.begin(), route.curves.end(), low,
                       [](const RouteCurve& curve, double station) { return curve.k4 < station; });
  for (auto curve = curves_from; curve != route.curves.end() && curve->k1 <= high; ++curve) {
    for (const double key : {curve->k1, curve->k2, curve->k3, curve->k4}) {
      if (key >= low && key <= high) {
        stations.push_back(key);
      }
    }
  }
  // Sorting and removing duplicates merges a K point, or an end, that coincides exactly with a
  // grid station.
  std::sort(stations.begin(), stations.end());
  stations.erase(std::unique(stations.begin(), stations.end()), stations.end());
  return stations;
}

// The section as the stations table gives it at a place along the road; nothing where the
// slopes are not computed there.
std::optional<SectionGeometry> GeometryAt(const Route& route, const SectionMethod& method,
                                          double distance) {
  // There is no geometry where RouteSectionAt finds no section. Otherwise the curve chosen by
  // CurveOfStation supplies the formulas, and the section supplies the slopes.
  const std::optional<RouteSection> section = RouteSectionAt(route, distance, method);
  if (!section) {
    return std::nullopt;
  }
  return SectionAt(route.curves[CurveOfStation(route, distance)], method, distance, section->left,
                   section->right);
}

}  // namespace

// Starts from the power of ten at or below `least`. It takes the first of 1, 2, 5 and 10 times
// that power which reaches `least`, within a relative 1e-9. For example, 0.03 gives 0.01, then
// 0.02, then 0.05. `least` must be positive for the logarithm to be finite.
double RoundStep(double least) {
  double step = std::pow(10.0, std::floor(std::log10(least)));
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (step * factor >= least * (1 - 1e-9)) {
      return step * factor;
    }
  }
  return step * 10;
}

MetresAxis RoundMetresAxis(double low, double high, double least_step) {
  MetresAxis axis;
  // About eight steps over the values, with room above and below.
  const double step = RoundStep(std::max(least_step, (high - low) / 8));
  // The 1e-9 nudges keep a bound that lies on a multiple, apart from floating error, from being
  // pushed out by one extra step.
  axis.low = (std::floor(low / step + 1e-9) - 1) * step;
  axis.high = (std::ceil(high / step - 1e-9) + 1) * step;
  const int decimals = step >= 1 ? 0 : (step >= 0.1 ? 1 : 2);
  // Each tick value is its index times the step, so that error does not build up. The 1e-9 lets
  // the top tick in.
  for (double i = std::round(axis.low / step); i * step <= axis.high + 1e-9; ++i) {
    axis.ticks.push_back({i * step, FormatFixed(i * step, decimals)});
  }
  return axis;
}

HeightsDiagram BuildHeightsDiagram(const Route& route, const RouteSections& sections) {
  HeightsDiagram diagram;
  // The heights exist only for a method with a cross section. They also need curves, because
  // GeometryAt looks up a curve for every place.
  if (sections.sections.empty() || !sections.method.section || route.curves.empty()) {
    return diagram;
  }
  diagram.empty = false;
  // Both bounds start at 0, so the axis always holds the design line.
  double low = 0;
  double high = 0;
  // This widens the bounds with all three heights wherever a section is computed; places without
  // one are passed over.
  const auto take = [&](double distance) {
    if (const std::optional<SectionGeometry> g = GeometryAt(route, sections.method, distance)) {
      low = std::min({low, g->left_height, g->centre_height, g->right_height});
      high = std::max({high, g->left_height, g->centre_height, g->right_height});
    }
  };
  for (const RouteSection& section : sections.sections) {
    take(section.distance);
  }
  const double first = sections.sections.front().distance;
  const double last = sections.sections.back().distance;
  // The curves' main points within the rows' range are sampled too. The axis thus covers the
  // heights there, which rows at a fixed interval may step over.
  for (const RouteCurve& curve : route.curves) {
    for (const double key : {curve.k1, curve.k2, curve.k3, curve.k4}) {
      if (key >= first && key <= last) {
        take(key);
      }
    }
  }
  const MetresAxis axis = RoundMetresAxis(low, high, 0.01);
  diagram.height_min = axis.low;
  diagram.height_max = axis.high;
  diagram.height_ticks = axis.ticks;
  return diagram;
}

HeightOutlines HeightOutlinesBetween(const Route& route, const RouteSections& sections, double from,
                                     double to, int columns) {
  HeightOutlines outlines;
  if (!sections.method.section) {
    return outlines;
  }
  const std::vector<double> stations = OutlineStations(route, sections, from, to, columns);
  outlines.left.reserve(stations.size());
  outlines.centre.reserve(stations.size());
  outlines.right.reserve(stations.size());
  // All three lists take a point at the same stations, and only where GeometryAt yields. They
  // therefore stay equal in length and aligned.
  for (const double station : stations) {
    if (const std::optional<SectionGeometry> g = GeometryAt(route, sections.method, station)) {
      outlines.left.push_back({station, g->left_height});
      outlines.centre.push_back({station, g->centre_height});
      outlines.right.push_back({station, g->right_height});
    }
  }
  return outlines;
}

std::vector<OutlinePoint> EdgeOutline(const Route& route, const RouteSections& sections, bool left,
                                      double from, double to, int columns) {
  const std::vector<double> stations = OutlineStations(route, sections, from, to, columns);
  std::vector<OutlinePoint> outline;
  outline.reserve(stations.size());
  // A station without a section is dropped, so the outline's points are not always one column
  // apart.
  for (const double station : stations) {
    if (const std::optional<RouteSection> section =
            RouteSectionAt(route, station, sections.method)) {
      outline.push_back({station, left ? section->left : section->right});
    }
  }
  return outline;
}

// This needs the rows sorted by distance. The range is half-open, from the first row at or past
// `from` to one past the last row at or before `to`. Rows at 0, 20, 40 and 60 with a view from 10
// to 40 give 1 and 3, which is rows 20 and 40.
SectionRange SectionsWithin(const RouteSections& sections, double from, double to) {
  const std::vector<RouteSection>& all = sections.sections;
  const auto by_place = [](const RouteSection& s, double v) { return s.distance < v; };
  const auto first = std::lower_bound(all.begin(), all.end(), from, by_place);
  const auto last = std::upper_bound(
      all.begin(), all.end(), to, [](double v, const RouteSection& s) { return v < s.distance; });
  // Taking the larger of the two iterators keeps `last` no smaller than `first`, so a reversed
  // view gives an empty range.
  return {static_cast<std::size_t>(first - all.begin()),
          static_cast<std::size_t>(std::max(first, last) - all.begin())};
}

namespace {

// Labels kept apart on one row: each new label is placed where it keeps kGap pixels from every
// label placed before it, found among them by its place (their boxes never overlap, so only the
// nearest one to its left can reach it), so that a long route's labels are placed in n log n.
class LabelRow {
 public:
  // Clear pixels kept on each side of a label, horizontally only.
  static constexpr double kGap = 4;

  // Whether a box can stand on the row; placed there when it can.
  bool Place(const PointLabel& label) {
    const LayoutBox& box = label.box;
    // Only the width is grown, so boxes in different rows are never compared by this room.
    const LayoutBox room{box.left - kGap, box.top, box.width + 2 * kGap, box.height};
    // The labels are keyed by left edge, so the entry before the first one starting past the
    // room's right edge is the nearest label to its left. An empty row, or one with no such label,
    // accepts the box.
    auto after = placed_.upper_bound(room.right());
    if (after != placed_.begin() && room.Intersects(std::prev(after)->second.box)) {
      return false;
    }
    placed_.emplace(box.left, label);
    return true;
  }

  // These come in order of left edge, the multimap's order.
  std::vector<PointLabel> Labels() const {
    std::vector<PointLabel> labels;
    labels.reserve(placed_.size());
    for (const auto& [left, label] : placed_) {
      labels.push_back(label);
    }
    return labels;
  }

 private:
  std::multimap<double, PointLabel> placed_;
};

// The most rows of 断链 texts stacked along the plot's foot; a text that finds none free is left
// out (its line still marks the place).
constexpr std::size_t kEquationRows = 3;

}  // namespace

std::vector<PointLabel> PlacePointLabels(const RouteDiagram& diagram, double from, double to,
                                         double width, const MeasureText& measure) {
  // No labels when the view has no length or the plot no width.
  if (!(to > from) || width <= 0) {
    return {};
  }
  LabelRow row;
  const auto place = [&](const MainPoint& point) {
    if (point.station < from || point.station > to) {
      return;
    }
    const TextSize size = measure(point.name);
    // The station maps linearly onto the plot. With 1000 to 1200 over 800 px, station 1050 falls
    // at x 200, and a label 40 px wide spans 180 to 220. The box is not clamped to the plot.
    const double x = (point.station - from) / (to - from) * width;
    row.Place(
        {point.station, point.name, LayoutBox{x - size.width / 2, 0, size.width, size.height}});
  };
  // A curve's ends first: where a route is shown whole, they say where each curve lies.
  for (const RouteDiagramSpan& span : diagram.spans) {
    // Spans without main points give no label. A one-point span is labelled once, since its front
    // and back are the same point.
    if (!span.points.empty()) {
      place(span.points.front());
      if (span.points.size() > 1) {
        place(span.points.back());
      }
    }
  }
  for (const RouteDiagramSpan& span : diagram.spans) {
    // These are the interior points only, the first and last having been tried above.
    for (std::size_t i = 1; i + 1 < span.points.size(); ++i) {
      place(span.points[i]);
    }
  }
  // The row yields labels by left edge; they are reordered by station, and equal stations keep
  // that order.
  std::vector<PointLabel> placed = row.Labels();
  std::stable_sort(placed.begin(), placed.end(),
                   [](const PointLabel& a, const PointLabel& b) { return a.station < b.station; });
  return placed;
}

RouteDiagramLabels PlaceDiagramLabels(const RouteDiagram& diagram, double from, double to,
                                      double width, const MeasureText& measure) {
  RouteDiagramLabels labels;
  if (!(to > from) || width <= 0) {
    return labels;
  }
  constexpr double kBeside = 3;  // between a 断链's line and its text
  const auto x_of = [&](double station) { return (station - from) / (to - from) * width; };
  // This is the height of the names' row: the tallest name in view, then raised to the tallest
  // point label.
  double row_height = 0;
  LabelRow names;
  for (const RouteDiagramSpan& span : diagram.spans) {
    // A span lying wholly outside the view has no name.
    if (span.k4 < from || span.k1 > to) {
      continue;
    }
    const TextSize size = measure(span.name);
    // The height is taken before the width test, so a name too wide to show still sets the row's
    // height.
    row_height = std::max(row_height, size.height);
    if (size.width > width) {
      continue;
    }
    // The name is centred on the visible part of the span. A span from 900 to 1100, in a view from
    // 1000 to 1200 over 800 px, runs from x 0 to x 400, so its centre is 200.
    const double centre = (x_of(std::max(span.k1, from)) + x_of(std::min(span.k4, to))) / 2;
    // The clamp keeps the box inside the plot; the width test above keeps its upper bound at or
    // above 0.
    const double left = std::clamp(centre - size.width / 2, 0.0, width - size.width);
    names.Place({(span.k1 + span.k4) / 2, span.name, LayoutBox{left, 0, size.width, size.height}});
  }
  labels.names = names.Labels();
  labels.points = PlacePointLabels(diagram, from, to, width, measure);
  for (const PointLabel& point : labels.points) {
    row_height = std::max(row_height, point.box.height);
  }
  for (PointLabel& point : labels.points) {
    // The point labels move down onto the second row, just under the tallest name.
    point.box.top = row_height;
  }
  // Each stacked row keeps its own labels, so a text is tested only against the texts already in
  // that row.
  std::vector<LabelRow> rows(kEquationRows);
  for (const EquationMark& mark : diagram.equations) {
    if (mark.distance < from || mark.distance > to) {
      continue;
    }
    const TextSize size = measure(mark.text);
    const double x = x_of(mark.distance);
    // The text goes right of its line when it fits, else left of it, and no further left than 0.
    // For example, x 790, a text 30 px wide and a width of 800 give 823 > 800, so the text is
    // placed at 757.
    const double left =
        x + kBeside + size.width <= width ? x + kBeside : std::max(0.0, x - kBeside - size.width);
    // The rows are tried from the foot up, each y being the row index times this text's height. A
    // text refused by all rows is dropped.
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const PointLabel label{
          mark.distance, mark.text,
          LayoutBox{left, static_cast<double>(r) * size.height, size.width, size.height}};
      if (rows[r].Place(label)) {
        labels.equations.push_back(label);
        break;
      }
    }
  }
  return labels;
}

std::vector<DiagramTick> RouteStationTicks(double from, double to, int max_ticks) {
  return RouteStationTicks(Route{}, from, to, max_ticks);
}

std::vector<DiagramTick> RouteStationTicks(const Route& route, double from, double to,
                                           int max_ticks) {
  std::vector<DiagramTick> ticks;
  if (!(to > from) || max_ticks < 1) {
    return ticks;
  }
  // The rough step is the span over the tick count. From 0 to 1000 with 8 ticks gives 125, so the
  // power is 100 and the step 200. When no factor reaches the rough step, it stays at ten times
  // the power.
  const double rough = (to - from) / max_ticks;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough) {
      break;
    }
  }
  // Each tick one multiplication from a whole multiple of the step, so that labels stay round:
  // in each segment of numbering, the round numbers it holds, placed at their distances.
  const StationEquations& equations = route.equations;
  // The segment of numbering and the station number at each end of the view.
  const NumberedPlace start = NumberOfPlace(route, from);
  const NumberedPlace end = NumberOfPlace(route, to);
  for (std::size_t j = 0; j < route.origins.size(); ++j) {
    if (j < start.segment || j > end.segment) {
      continue;
    }
    // The start segment begins at the view's own number, and each later one at the number after
    // its equation. The end segment stops at the view's number, and each earlier one at the next
    // equation's number before the jump.
    const double low = j == start.segment ? start.number : equations.equations[j - 1].ahead;
    const double high = j == end.segment ? end.number : equations.equations[j].back;
    // Ticks start at the first multiple of the step at or above `low`: 1130 with a step of 200
    // gives 6, so the first tick is 1200. Each tick is placed at its distance within segment j and
    // labelled with its number.
    const double first = std::ceil(low / step);
    for (double i = 0;; ++i) {
      const double value = (first + i) * step;
      if (value > high) {
        break;
      }
      ticks.push_back(
          {DistanceInSegment(equations, route.origins, j, value), TickLabel(value, step)});
    }
  }
  return ticks;
}

std::size_t NearestSection(const RouteSections& sections, double distance) {
  const std::vector<RouteSection>& all = sections.sections;
  // This needs the rows sorted by distance. A place before the first row gives row 0, and one past
  // the last gives the last row.
  const auto it = std::lower_bound(all.begin(), all.end(), distance,
                                   [](const RouteSection& s, double v) { return s.distance < v; });
  if (it == all.begin()) {
    return 0;
  }
  if (it == all.end()) {
    return all.size() - 1;
  }
  const auto before = it - 1;
  // Between two rows the nearer one is taken, and a tie goes to the earlier. With rows at 0 and
  // 20, a place at 10 gives the first row and 11 the second.
  const bool take_before = distance - before->distance <= it->distance - distance;
  return static_cast<std::size_t>((take_before ? before : it) - all.begin());
}

std::optional<CurveFocus> FocusOnCurve(const Route& route, const RouteSections& sections,
                                       double interval, int line) {
  // This takes the first curve read from that line.
  const auto curve = std::find_if(route.curves.begin(), route.curves.end(),
                                  [line](const RouteCurve& c) { return c.line == line; });
  if (curve == route.curves.end() || sections.sections.empty()) {
    return std::nullopt;
  }
  const auto first =
      std::lower_bound(sections.sections.begin(), sections.sections.end(), curve->k1,
                       [](const RouteSection& s, double v) { return s.distance < v; });
  const std::size_t row = static_cast<std::size_t>(first - sections.sections.begin());
  // The view is padded by `interval` on each side. The first row is the first at or past K1, or
  // the last row when K1 lies beyond every row.
  return CurveFocus{curve->k1 - interval, curve->k4 + interval,
                    std::min(row, sections.sections.size() - 1)};
}
