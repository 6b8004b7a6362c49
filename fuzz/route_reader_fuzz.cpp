// Fuzzes the route request over a curve table's bytes, with and without a default I1 and a
// criteria table, and the route's stationing: any bytes are read or refused, and a route that is
// read holds together, within the limits of a road, and gives sections in order with finite
// slopes, streamed as the whole table computes them.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_properties.h"
#include "output/text_table.h"
#include "route/computing/route_request.h"
#include "route/computing/route_sections.h"
#include "route/computing/transition_check.h"
#include "route/presenting/check_table.h"
#include "route/presenting/route_messages.h"
#include "route/presenting/setting_refusals.h"
#include "route/presenting/superelevation_table.h"

namespace {

void CheckRoute(const Route& route, std::string_view input) {
  CHECK_PROPERTY(!route.curves.empty(), input);
  const RouteCurve* above = nullptr;
  for (const RouteCurve& curve : route.curves) {
    if (curve.superelevated) {
      CHECK_PROPERTY(curve.k1 < curve.k2 && curve.k2 <= curve.k3 && curve.k3 < curve.k4, input);
      CHECK_PROPERTY(static_cast<float>(curve.k2 - curve.k1) != 0, input);
      CHECK_PROPERTY(static_cast<float>(curve.k4 - curve.k3) != 0, input);
      CHECK_PROPERTY(curve.turn_direction != 0 && std::isfinite(curve.turn_direction), input);
    } else {
      CHECK_PROPERTY(curve.k1 == curve.k2 && curve.k2 <= curve.k3 && curve.k3 == curve.k4, input);
    }
    CHECK_PROPERTY(above == nullptr || above->k4 <= curve.k1, input);
    for (const double station : {curve.k1, curve.k2, curve.k3, curve.k4}) {
      CHECK_PROPERTY(std::fabs(station) <= kMaxStationMetres, input);
    }
    CHECK_PROPERTY(std::fabs(curve.i1) <= kMaxSlopePercent, input);
    CHECK_PROPERTY(std::fabs(curve.i2) <= kMaxSlopePercent, input);
    above = &curve;
  }
}

void CheckSections(const Route& route, std::string_view input) {
  RouteSettings settings;
  // Wide enough that a route of any length gives at most a few thousand grid stations.
  settings.interval = std::fmax(20.0, (route.curves.back().k4 - route.curves.front().k1) / 2000);
  if (!std::isfinite(settings.interval)) {
    return;
  }
  const RouteSections sections = ComputeRouteSections(route, settings);
  if (!sections.problem.ok()) {
    CHECK_PROPERTY(sections.sections.empty(), input);
    CHECK_PROPERTY(!RouteProblemMessage(sections.problem).empty(), input);
    return;
  }
  const double start = RangeStart(route, settings);
  const double end = RangeEnd(route, settings);
  for (std::size_t i = 0; i < sections.sections.size(); ++i) {
    const RouteSection& section = sections.sections[i];
    CHECK_PROPERTY(std::isfinite(section.left) && std::isfinite(section.right), input);
    if (route.equations.equations.empty()) {
      CHECK_PROPERTY(section.station >= start && section.station <= end, input);
      CHECK_PROPERTY(section.distance == section.station, input);
    }
    // Each place once, in order along the road; an equation's two rows at one distance.
    const RouteSection* before = i == 0 ? nullptr : &sections.sections[i - 1];
    CHECK_PROPERTY(
        before == nullptr || before->distance < section.distance ||
            (before->distance == section.distance && before->numbering < section.numbering),
        input);
    CHECK_PROPERTY((section.curve < 0) == (section.segment == RouteSegment::NormalCrown), input);
  }
  CHECK_PROPERTY(sections.sections.empty() || sections.sections.back().station == end, input);
  const TextTable table = SuperelevationTable(route, settings, sections);
  CHECK_PROPERTY(table.size() == sections.sections.size() + 1, input);
  // Whatever a name holds, each row is one line of as many cells as the header, none a spreadsheet
  // would run.
  const std::vector<std::string> lines = TabSeparatedLines(table);
  CHECK_PROPERTY(lines.size() == table.size(), input);
  for (const std::string& line : lines) {
    CHECK_PROPERTY(line.find_first_of("\r\n") == std::string::npos, input);
    std::vector<std::string_view> cells;
    for (std::size_t start = 0;;) {
      const std::size_t tab = line.find('\t', start);
      cells.push_back(std::string_view(line).substr(start, tab - start));
      if (tab == std::string::npos) {
        break;
      }
      start = tab + 1;
    }
    CHECK_PROPERTY(cells.size() == table.front().size(), input);
    // The name (the sixth cell, the seventh after 累距) is the only text a user typed.
    const std::string_view name = cells[route.equations.equations.empty() ? 5 : 6];
    CHECK_PROPERTY(name.empty() || std::string_view("=+-@").find(name[0]) == std::string_view::npos,
                   input);
  }
  std::size_t streamed = 0;
  const RouteProblem problem =
      ForEachRouteSection(route, settings, [&](const RouteSection& section) {
        CHECK_PROPERTY(streamed < sections.sections.size(), input);
        CHECK_PROPERTY(section.station == sections.sections[streamed].station, input);
        CHECK_PROPERTY(section.left == sections.sections[streamed].left, input);
        ++streamed;
      });
  CHECK_PROPERTY(problem.ok() && streamed == sections.sections.size(), input);
}

// Every transition checked once, its figures finite, its level crossing inside it.
void CheckChecks(const Route& route, std::string_view input) {
  RouteSettings settings;
  settings.width = 3.75;
  settings.max_rate = 1.0 / 175;
  const std::vector<TransitionCheck> checks = CheckTransitions(route, settings);
  const auto superelevated =
      std::count_if(route.curves.begin(), route.curves.end(),
                    [](const RouteCurve& curve) { return curve.superelevated; });
  CHECK_PROPERTY(checks.size() == 2 * static_cast<std::size_t>(superelevated), input);
  for (const TransitionCheck& check : checks) {
    CHECK_PROPERTY(check.length > 0, input);
    CHECK_PROPERTY(std::isfinite(check.mean_rate) && check.mean_rate >= 0, input);
    CHECK_PROPERTY(check.peak_rate == 1.5 * check.mean_rate, input);
    if (check.crossing != CrossingEdge::None) {
      const double place = (check.crossing_station - check.start) / check.length;
      CHECK_PROPERTY(place >= -1e-9 && place <= 1 + 1e-9, input);
      CHECK_PROPERTY(check.crossing_rate <= check.peak_rate * (1 + 1e-9), input);
    }
    CHECK_PROPERTY(!Verdict(check).empty(), input);
  }
  CHECK_PROPERTY(CheckTable(route, checks).size() == checks.size() + 1, input);
}

void CheckAnswer(std::string_view input, const std::string& i1,
                 const SuperelevationCriteria* criteria) {
  RouteRequest request;
  request.table_bytes = input;
  request.texts.i1 = i1;
  request.criteria = criteria;
  const RouteAnswer read = AnswerRouteRequest(request);
  for (const RouteNote& note : read.notes) {
    CHECK_PROPERTY(!RouteNoteMessage(note).empty(), input);
  }
  if (!read.ok()) {
    CHECK_PROPERTY(read.route.curves.empty(), input);
    for (const RouteProblem& problem : read.problems) {
      CHECK_PROPERTY(!RouteProblemMessage(problem).empty(), input);
      if (problem.fault == RouteFault::UnknownEncoding) {
        // The place lies within the input: a line it has, a byte no further than its length.
        const auto lines = std::count(input.begin(), input.end(), '\n') + 1;
        CHECK_PROPERTY(problem.line >= 1 && problem.line <= lines, input);
        CHECK_PROPERTY(
            problem.byte >= 1 && static_cast<std::size_t>(problem.byte) <= input.size() + 1, input);
      }
    }
    for (const FieldProblem& problem : read.field_problems) {
      CHECK_PROPERTY(!SettingRefusalMessage(problem).empty(), input);
    }
    return;
  }
  CheckRoute(read.route, input);
  CheckSections(read.route, input);
  CheckChecks(read.route, input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckAnswer(input, "", nullptr);
  static const SuperelevationCriteria criteria{{{250, 6, 2}, {700, 3, 3}, {2500, 0, 4}}};
  CheckAnswer(input, "-2", &criteria);
  return 0;
}