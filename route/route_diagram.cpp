// The route diagram's model and the outlines and ticks of the stretch a view shows.
#include "route/route_diagram.h"

#include <algorithm>
#include <cmath>

#include "notation/number_text.h"
#include "notation/station_notation.h"

namespace {

// Stations where the edge's slope changes sign, between two sections by the straight line the
// transition formulas follow there; a section at exactly 0 % is its own crossing.
std::vector<double> ZerosOf(const std::vector<RouteSection>& sections, bool left) {
  // Assumes the sections in station order.
  std::vector<double> zeros;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const double here = left ? sections[i].left : sections[i].right;
    if (here == 0) {
      // A 0 % section is a crossing itself; this check skips it only when it repeats the last
      // crossing's station.
      if (zeros.empty() || zeros.back() != sections[i].station) {
        zeros.push_back(sections[i].station);
      }
      continue;
    }
    if (i + 1 < sections.size()) {
      const double next = left ? sections[i + 1].left : sections[i + 1].right;
      // Between two non-zero slopes of opposite sign, the crossing is interpolated: at stations
      // 100 and 120 with 2 and -2 %, it is 100 + 20 · 2 / 4 = 110. A zero neighbour is skipped
      // here because its own turn records it exactly.
      if (next != 0 && (here < 0) != (next < 0)) {
        const double a = sections[i].station;
        const double b = sections[i + 1].station;
        zeros.push_back(a + (b - a) * here / (here - next));
      }
    }
  }
  return zeros;
}

std::string TickLabel(double station, double step) {
  // A step of 1 m or more gives whole metres, 0.1 to 1 gives one decimal, and anything finer gives
  // two.
  const int decimals = step >= 1 ? 0 : (step >= 0.1 ? 1 : 2);
  return FormatStation(station, "K", decimals);
}

}  // namespace

RouteDiagram BuildRouteDiagram(const Route& route, const RouteSections& sections) {
  RouteDiagram diagram;
  // Only a diagram that has sections is marked non-empty.
  if (sections.sections.empty()) {
    return diagram;
  }
  diagram.empty = false;
  diagram.station_min = sections.sections.front().station;
  diagram.station_max = sections.sections.back().station;
  // A single station, or all stations equal, still gets a range 1 m wide.
  if (diagram.station_max <= diagram.station_min) {
    diagram.station_max = diagram.station_min + 1;
  }
  // Starting both bounds at 0 keeps 0 % in range, with a 1 % margin each side. Slopes from -3.2 to
  // 6 give -5 to 7, a range of 12, so there is a tick each 1 %.
  float low = 0;
  float high = 0;
  for (const RouteSection& section : sections.sections) {
    low = std::min({low, section.left, section.right});
    high = std::max({high, section.left, section.right});
  }
  diagram.slope_min = std::floor(low) - 1;
  diagram.slope_max = std::ceil(high) + 1;
  const double step = diagram.slope_max - diagram.slope_min > 16 ? 2 : 1;
  for (double v = std::ceil(diagram.slope_min / step) * step; v <= diagram.slope_max; v += step) {
    diagram.slope_ticks.push_back({v, FormatFixed(v, 1)});
  }
  for (const RouteCurve& curve : route.curves) {
    diagram.spans.push_back(
        {curve.name, curve.k1, curve.k2, curve.k3, curve.k4, curve.superelevated});
  }
  diagram.left_zeros = ZerosOf(sections.sections, true);
  diagram.right_zeros = ZerosOf(sections.sections, false);
  return diagram;
}

std::vector<OutlinePoint> EdgeOutline(const RouteSections& sections, bool left, double from,
                                      double to, int columns) {
  const std::vector<RouteSection>& all = sections.sections;
  std::vector<OutlinePoint> outline;
  // The `!(to > from)` test also refuses a NaN bound.
  if (all.empty() || columns <= 0 || !(to > from)) {
    return outline;
  }
  const auto by_station = [](const RouteSection& s, double v) { return s.station < v; };
  // lower_bound needs the sections ascending by station. Widening by one section on each side lets
  // the line reach both edges of the view.
  auto first = std::lower_bound(all.begin(), all.end(), from, by_station);
  auto last = std::lower_bound(all.begin(), all.end(), to, by_station);
  if (first != all.begin()) {
    --first;
  }
  if (last != all.end()) {
    ++last;
  }
  const auto slope = [left](const RouteSection& s) { return left ? s.left : s.right; };
  const auto count = static_cast<double>(last - first);
  // With fewer than four sections per column, every section is drawn as it is.
  if (count < 4.0 * columns) {
    outline.reserve(static_cast<std::size_t>(count));
    for (auto it = first; it != last; ++it) {
      outline.push_back({it->station, slope(*it)});
    }
    return outline;
  }
  // Otherwise each screen column keeps at most four points: its first, lowest, highest and last
  // sections. A point at the same station as the one before it is dropped.
  const double width = (to - from) / columns;
  outline.reserve(static_cast<std::size_t>(columns) * 4 + 2);
  auto it = first;
  while (it != last) {
    const double column = std::floor((it->station - from) / width);
    auto low = it;
    auto high = it;
    auto end = it;
    while (end != last && std::floor((end->station - from) / width) == column) {
      if (slope(*end) < slope(*low)) {
        low = end;
      }
      if (slope(*end) > slope(*high)) {
        high = end;
      }
      ++end;
    }
    // In station order, so that the line runs forward through the column.
    auto a = std::min(low, high);
    auto b = std::max(low, high);
    for (auto p : {it, a, b, end - 1}) {
      if (outline.empty() || outline.back().station != p->station) {
        outline.push_back({p->station, slope(*p)});
      }
    }
    it = end;
  }
  return outline;
}

std::vector<DiagramTick> RouteStationTicks(double from, double to, int max_ticks) {
  std::vector<DiagramTick> ticks;
  if (!(to > from) || max_ticks < 1) {
    return ticks;
  }
  // A round step of 1, 2, 5 or 10 times a power of ten, at least the rough step: 0 to 1000 m with
  // at most 7 ticks is rough 142.9, power 100, so the step is 200 and the ticks are 0, 200 and so
  // on up to 1000.
  const double rough = (to - from) / max_ticks;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  double step = power;
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= rough) {
      break;
    }
  }
  // Each tick one multiplication from a whole multiple of the step, so that labels stay round.
  const double first = std::ceil(from / step);
  for (double i = 0;; ++i) {
    const double value = (first + i) * step;
    if (value > to) {
      break;
    }
    ticks.push_back({value, TickLabel(value, step)});
  }
  return ticks;
}

std::size_t NearestSection(const RouteSections& sections, double station) {
  const std::vector<RouteSection>& all = sections.sections;
  const auto it = std::lower_bound(all.begin(), all.end(), station,
                                   [](const RouteSection& s, double v) { return s.station < v; });
  // A station before the first section gives 0, and one past the last gives the last index.
  if (it == all.begin()) {
    return 0;
  }
  if (it == all.end()) {
    return all.size() - 1;
  }
  const auto before = it - 1;
  // A station halfway between two sections takes the earlier one.
  const bool take_before = station - before->station <= it->station - station;
  return static_cast<std::size_t>((take_before ? before : it) - all.begin());
}
