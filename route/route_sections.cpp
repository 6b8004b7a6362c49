// Stationing of a route's sections and their slopes from the transition formulas.
#include "route/route_sections.h"

#include <algorithm>
#include <cmath>

#include "calc/section_slopes.h"

namespace {

// Sections printed with three decimals that would show the same station are one section.
constexpr double kSameStation = 0.0005;

struct Slopes {
  float left;
  float right;
  bool ok;
};

Slopes CurveSlopes(const RouteCurve& curve, float normal_slope, double station) {
  if (!curve.superelevated) {
    return {normal_slope, normal_slope, true};
  }
  const bool first = station < curve.k3;
  const double start = first ? curve.k1 : curve.k3;
  const double end = first ? curve.k2 : curve.k4;
  // The reader has checked that the length fits single precision and is not zero.
  const auto length = static_cast<float>(end - start);
  const SectionSlopes slopes =
      ComputeSectionSlopes(curve.turn_direction, first ? 1.0f : 2.0f, start, end, length,
                           normal_slope, curve.full_slope, station);
  return {slopes.left, slopes.right, slopes.failure == SlopeFailure::None};
}

void AppendName(std::string& names, const std::string& name, const char* separator) {
  if (name.empty()) {
    return;
  }
  // The same name twice (K1 read from the ZH column) is written once.
  std::size_t start = 0;
  while (start <= names.size()) {
    std::size_t end = names.find('/', start);
    if (end == std::string::npos) {
      end = names.size();
    }
    if (names.compare(start, end - start, name) == 0) {
      return;
    }
    start = end + 1;
  }
  if (!names.empty()) {
    names += separator;
  }
  names += name;
}

}  // namespace

RouteSettings DefaultRouteSettings(const Route& route) {
  RouteSettings settings;
  settings.from = route.first;
  settings.to = route.last;
  return settings;
}

RouteSections ComputeRouteSections(const Route& route, const RouteSettings& settings) {
  RouteSections result;
  // Whole stations are counted before any is made, so that a huge range is refused at once.
  const double first_whole = std::ceil(settings.from / settings.interval);
  const double last_whole = std::floor(settings.to / settings.interval);
  const double wholes = std::max(0.0, last_whole - first_whole + 1);
  std::size_t points = route.marks.size();
  for (const RouteCurve& curve : route.curves) {
    points += curve.points.size();
  }
  if (!(wholes + static_cast<double>(points) <= static_cast<double>(kMaxRouteSections))) {
    result.problem.fault = RouteFault::TooManySections;
    result.problem.limit = kMaxRouteSections;
    return result;
  }

  struct Station {
    double station;
    std::string name;
  };
  std::vector<Station> stations;
  stations.reserve(static_cast<std::size_t>(wholes) + points);
  const auto whole_count = static_cast<long long>(wholes);
  for (long long i = 0; i < whole_count; ++i) {
    // A multiple, not a running sum: K5+000 is 250 times 20 exactly, with no drift.
    stations.push_back({(first_whole + static_cast<double>(i)) * settings.interval, ""});
  }
  const auto add_named = [&](const std::vector<NamedStation>& named) {
    for (const NamedStation& point : named) {
      if (point.station >= settings.from && point.station <= settings.to) {
        stations.push_back({point.station, point.name});
      }
    }
  };
  add_named(route.marks);
  for (const RouteCurve& curve : route.curves) {
    add_named(curve.points);
  }
  // Named stations after the whole station they meet, so that the named one's exact value stays.
  std::stable_sort(stations.begin(), stations.end(),
                   [](const Station& a, const Station& b) { return a.station < b.station; });

  std::size_t next_curve = 0;
  for (const Station& station : stations) {
    if (!result.sections.empty() &&
        station.station - result.sections.back().station < kSameStation) {
      RouteSection& same = result.sections.back();
      if (!station.name.empty()) {
        if (same.names.empty()) {
          same.station = station.station;
        }
        AppendName(same.names, station.name, "/");
      }
      continue;
    }
    RouteSection section;
    section.station = station.station;
    section.names = station.name;
    result.sections.push_back(std::move(section));
  }

  for (RouteSection& section : result.sections) {
    while (next_curve < route.curves.size() && route.curves[next_curve].k4 < section.station) {
      ++next_curve;
    }
    section.left = settings.normal_slope;
    section.right = settings.normal_slope;
    // At most two curves hold a station: one ending where the next begins. Both give the normal
    // slope there; the first one's values are kept.
    bool on_curve = false;
    for (std::size_t c = next_curve; c < route.curves.size() && c < next_curve + 2; ++c) {
      const RouteCurve& curve = route.curves[c];
      if (section.station < curve.k1 || section.station > curve.k4) {
        continue;
      }
      AppendName(section.curve, curve.name, "/");
      const Slopes slopes = CurveSlopes(curve, settings.normal_slope, section.station);
      if (!slopes.ok) {
        result.problem.fault = RouteFault::SlopeOutOfRange;
        result.problem.line = curve.line;
        result.problem.curve = curve.name;
        result.sections.clear();
        return result;
      }
      if (!on_curve) {
        section.left = slopes.left;
        section.right = slopes.right;
        on_curve = true;
      }
    }
  }
  return result;
}
