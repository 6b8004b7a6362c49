// The profile panel's model and outlines.
#include "route/presenting/profile_diagram.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "route/computing/subgrade_stations.h"
#include "route/presenting/route_diagram.h"

namespace {

// The places a design outline takes between `low` and `high`.
std::vector<double> DesignStations(const Profile& profile, double low, double high, double from,
                                   double to, int columns) {
  std::vector<double> stations;
  // The width in distance of one pixel column.
  const double column = (to - from) / columns;
  // Each station one multiplication from the start, so that columns do not drift.
  for (double i = std::ceil((low - from) / column);; ++i) {
    const double station = from + i * column;
    if (station > high) {
      break;
    }
    stations.push_back(station);
  }
  // The ends are always included so the line reaches both of them. PVIs and vertical curve ends
  // are added so the line bends exactly where the grade changes.
  stations.push_back(low);
  stations.push_back(high);
  const auto take = [&](double place) {
    if (place >= low && place <= high) {
      stations.push_back(place);
    }
  };
  for (const ProfilePoint& point : profile.points) {
    take(point.distance);
  }
  for (const VerticalCurve& curve : profile.curves) {
    take(curve.start);
    take(curve.end);
  }
  std::sort(stations.begin(), stations.end());
  // Sorting and then unique drop places taken twice, such as a PVI that falls exactly on a column.
  stations.erase(std::unique(stations.begin(), stations.end()), stations.end());
  return stations;
}

struct Range {
  double low = 0;
  double high = 0;
};

// The sections' range within the profile's; nothing where they do not meet.
std::optional<Range> PanelRange(const Profile& profile, const RouteSections& sections) {
  // A profile line needs at least two PVIs.
  if (sections.sections.empty() || profile.points.size() < 2) {
    return std::nullopt;
  }
  const double low = std::max(sections.sections.front().distance, profile.points.front().distance);
  const double high = std::min(sections.sections.back().distance, profile.points.back().distance);
  // The negated test also refuses NaN, as well as sections and a profile that do not meet.
  if (!(high >= low)) {
    return std::nullopt;
  }
  return Range{low, high};
}

std::string CurveLabel(const VerticalCurve& curve) {
  // The radius is given with no decimals, the tangent and the external with three.
  return std::string(curve.crest ? "凸形" : "凹形") + " R=" + FormatFixed(curve.radius, 0) +
         " T=" + FormatFixed(curve.tangent, 3) + " E=" + FormatFixed(CurveExternal(curve), 3);
}

}  // namespace

ProfileDiagram BuildProfileDiagram(const SubgradeSource& source, const RouteSections& sections) {
  ProfileDiagram diagram;
  if (source.profile == nullptr) {
    return diagram;
  }
  const Profile& profile = *source.profile;
  const std::optional<Range> range = PanelRange(profile, sections);
  if (!range) {
    return diagram;
  }
  // `empty` is cleared only once the sections and the profile share a range.
  diagram.empty = false;
  diagram.ground = source.ground != nullptr;
  // The axis over the design line as a view of a thousand columns draws it, and the ground.
  const ProfileOutlines outlines =
      ProfileOutlinesBetween(source, sections, range->low, range->high, 1000);
  double low = outlines.design.front().elevation;
  double high = low;
  for (const auto* line : {&outlines.design, &outlines.ground}) {
    for (const ElevationPoint& point : *line) {
      low = std::min(low, point.elevation);
      high = std::max(high, point.elevation);
    }
  }
  const MetresAxis axis = RoundMetresAxis(low, high, 0.1);
  diagram.elevation_min = axis.low;
  diagram.elevation_max = axis.high;
  diagram.elevation_ticks = axis.ticks;
  for (const VerticalCurve& curve : profile.curves) {
    // Any curve that reaches into the range is kept, even one that runs past its ends.
    if (curve.end < range->low || curve.start > range->high) {
      continue;
    }
    // `curve.point` indexes the curve's PVI in the profile's points.
    const ProfilePoint& pvi = profile.points[curve.point];
    diagram.curves.push_back(
        {curve.start, curve.end, pvi.distance, pvi.elevation, curve.crest, CurveLabel(curve)});
  }
  for (const ProfilePoint& point : profile.points) {
    // Only PVIs within the range, ends included, are labelled.
    if (point.distance >= range->low && point.distance <= range->high) {
      diagram.points.push_back(
          {point.distance, point.elevation,
           FormatStation(point.station, "K") + " " + FormatFixed(point.elevation, 3)});
    }
  }
  return diagram;
}

ProfileOutlines ProfileOutlinesBetween(const SubgradeSource& source, const RouteSections& sections,
                                       double from, double to, int columns) {
  ProfileOutlines outlines;
  // No profile, no columns, or a span that is empty, reversed or NaN gives empty outlines.
  if (source.profile == nullptr || columns <= 0 || !(to > from)) {
    return outlines;
  }
  const std::optional<Range> range = PanelRange(*source.profile, sections);
  if (!range) {
    return outlines;
  }
  // A column beyond each side, so that lines run to the edges.
  const double column = (to - from) / columns;
  // From 100 to 200 over 100 columns, the line runs from 99 to 201, unless the shared range ends
  // sooner.
  const double low = std::max(from - column, range->low);
  const double high = std::min(to + column, range->high);
  if (!(high >= low)) {
    return outlines;
  }
  for (const double station : DesignStations(*source.profile, low, high, from, to, columns)) {
    // Places where DesignElevation gives nothing are left out of the line.
    if (const std::optional<double> elevation = DesignElevation(*source.profile, station)) {
      outlines.design.push_back({station, *elevation});
    }
  }
  if (source.ground != nullptr) {
    const auto take = [&](double station) {
      if (const std::optional<double> elevation = GroundElevation(*source.ground, station)) {
        outlines.ground.push_back({station, *elevation});
      }
    };
    take(low);
    for (const GroundPoint& point : source.ground->points) {
      // The given points are taken strictly inside the span, so neither end is taken twice. The
      // `high > low` test does the same when the span is a single place.
      if (point.distance > low && point.distance < high) {
        take(point.distance);
      }
    }
    if (high > low) {
      take(high);
    }
  }
  return outlines;
}
