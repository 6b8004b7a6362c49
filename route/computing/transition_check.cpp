// Gradients of each transition's edges and where an edge passes level.
#include "route/computing/transition_check.h"

#include <algorithm>
#include <cmath>

#include "calc/transition_case.h"
#include "entry/slope_sign.h"
#include "notation/gradient_text.h"
#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "route/computing/section_heights.h"

namespace {

// One edge over one transition: from slope a to slope b, percent.
struct EdgeRun {
  double from = 0;
  double to = 0;

  double change() const { return to - from; }
  bool passes_level() const { return (from < 0 && to > 0) || (from > 0 && to < 0); }
};

// The edges as the formulas run them: the outside edge between I1 and I2, the inside one between
// I1 and −I2, away from I1 on the first transition and back on the second.
EdgeRun RunOf(const EdgeFormula& formula) {
  const double a = formula.a;
  const double d = formula.d;
  return {a, formula.rising ? a + d : a - d};
}

// One transition of a curve: its places and both edges' runs.
struct Transition {
  double start = 0;
  double end = 0;
  EdgeRun outside;
  EdgeRun inside;

  double length() const { return end - start; }
};

Transition TransitionOf(const RouteCurve& curve, int position) {
  Transition transition;
  transition.start = position == 1 ? curve.k1 : curve.k3;
  transition.end = position == 1 ? curve.k2 : curve.k4;
  // A right turn's left edge is its outside edge.
  const CaseFormulas formulas = FormulasOf(TransitionCase{position, true}, curve.i1, curve.i2);
  transition.outside = RunOf(formulas.left);
  transition.inside = RunOf(formulas.right);
  return transition;
}

// Where an edge passes level strictly inside the transition under the program's own method: at
// most one edge does, the outside one when the signs differ.
struct Level {
  CrossingEdge edge = CrossingEdge::None;
  const EdgeRun* run = nullptr;
  double share = 0;  // of the transition's length
  double place = 0;  // along the road
};

Level LevelOf(const Transition& transition) {
  Level level;
  level.run = transition.outside.passes_level()  ? &transition.outside
              : transition.inside.passes_level() ? &transition.inside
                                                 : nullptr;
  if (level.run != nullptr) {
    level.edge = level.run == &transition.outside ? CrossingEdge::Outside : CrossingEdge::Inside;
    level.share = LevelPlace(-level.run->from / level.run->change());
    level.place = transition.start + level.share * transition.length();
  }
  return level;
}

// The rate of an edge whose slope changes by `change` percent over `length`: its height's change
// over the length with a width, the slope's change per metre without.
double MeanRate(double change, double length, const std::optional<double>& width) {
  const double magnitude = std::fabs(change);
  return width ? *width * magnitude / 100 / length : magnitude / length;
}

// A rate compared with a limit set by the designer: a transition sized exactly to the limit (its
// length worked out from it) meets it, whatever the last bit of the division.
bool Above(double rate, double limit) {
  return rate > limit * (1 + 1e-9);
}

bool Below(double rate, double limit) {
  return rate < limit * (1 - 1e-9);
}

// Where, as a share k of the transition from its normal end, the half's slope passes 0, if it
// does strictly inside: its slope runs monotonically in k under every standard method.
std::optional<double> LevelShare(const SectionMethod& method, const CurveSuperelevation& figures,
                                 bool outer) {
  const auto slope = [&](double k) {
    const SectionGeometry g = StandardSection(method, figures, k);
    return outer ? g.left_slope : g.right_slope;
  };
  const double first = slope(0);
  const double last = slope(1);
  if (!((first < 0 && last > 0) || (first > 0 && last < 0))) {
    return std::nullopt;
  }
  double low = 0;
  double high = 1;
  while (high - low > 1e-12) {
    const double middle = (low + high) / 2;
    if ((slope(middle) < 0) == (first < 0)) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return (low + high) / 2;
}

// The check of a transition under one of the standard's methods, over the figures of `check`
// that do not depend on the method (its place, length and the edges' changes of slope).
void CheckUnderMethod(const RouteCurve& curve, const RouteSettings& settings,
                      TransitionCheck& check) {
  const SectionMethod& method = settings.method;
  check.method = method.method;
  check.shape = method.shape;
  if (const std::optional<double> axis = AxisWidth(method)) {
    check.width = axis;
  }
  check.mean_rate =
      MeanRate(AxisSlopeChange(method.method, curve.i1, curve.i2), check.length, check.width);
  const bool linear = method.shape == TransitionShape::Linear;
  check.peak_rate = linear ? check.mean_rate : 1.5 * check.mean_rate;
  // The outer half on the left, as on a right turn.
  CurveSuperelevation figures = SuperelevationOf(curve, method);
  figures.right_turn = true;
  check.crossing = CrossingEdge::None;
  for (const bool outer : {true, false}) {
    if (const std::optional<double> k = LevelShare(method, figures, outer)) {
      check.crossing = outer ? CrossingEdge::Outside : CrossingEdge::Inside;
      check.crossing_station =
          check.position == 1 ? check.start + *k * check.length : check.end - *k * check.length;
      check.crossing_rate = linear ? check.mean_rate : check.mean_rate * BlendRate(*k);
      break;
    }
  }
  check.over_mean = false;
  check.over_peak = false;
  check.poor_drainage = false;
  if (check.width) {
    check.over_mean = settings.max_rate && Above(check.mean_rate, *settings.max_rate);
    check.over_peak = settings.max_rate && Above(check.peak_rate, *settings.max_rate);
    check.poor_drainage =
        check.crossing != CrossingEdge::None && Below(check.crossing_rate, settings.min_rate);
  }
}

TransitionCheck CheckOne(const RouteCurve& curve, std::size_t index, int position,
                         const RouteSettings& settings) {
  TransitionCheck check;
  check.curve = index;
  check.position = position;
  const Transition transition = TransitionOf(curve, position);
  check.start = transition.start;
  check.end = transition.end;
  check.length = transition.length();
  check.width = CurveWidth(curve, settings);
  check.outside_change = transition.outside.change();
  check.inside_change = transition.inside.change();
  const double larger = std::max(std::fabs(check.outside_change), std::fabs(check.inside_change));
  check.mean_rate = MeanRate(larger, check.length, check.width);
  check.peak_rate = 1.5 * check.mean_rate;
  const Level level = LevelOf(transition);
  if (level.run != nullptr) {
    check.crossing = level.edge;
    check.crossing_station = level.place;
    check.crossing_rate =
        MeanRate(level.run->change(), check.length, check.width) * BlendRate(level.share);
  }
  if (check.width) {
    check.over_mean = settings.max_rate && check.mean_rate > *settings.max_rate;
    check.over_peak = settings.max_rate && check.peak_rate > *settings.max_rate;
    check.poor_drainage = level.run != nullptr && check.crossing_rate < settings.min_rate;
  }
  if (settings.method.standard()) {
    CheckUnderMethod(curve, settings, check);
  }
  return check;
}

}  // namespace

double LevelPlace(double share) {
  // x²(3 − 2x) rises from 0 to 1 over 0..1: halve the bracket until it is far below 1e-9.
  double low = 0;
  double high = 1;
  while (high - low > 1e-12) {
    const double middle = (low + high) / 2;
    if (middle * middle * (3 - 2 * middle) < share) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return (low + high) / 2;
}

std::vector<LevelCrossing> LevelCrossings(const Route& route, const SectionMethod& method) {
  RouteSettings settings;
  settings.method = method;
  std::vector<LevelCrossing> crossings;
  for (const TransitionCheck& check : CheckTransitions(route, settings)) {
    if (check.crossing != CrossingEdge::None) {
      const bool right_turn = route.curves[check.curve].turn_direction > 0;
      crossings.push_back(
          {check.crossing_station, (check.crossing == CrossingEdge::Outside) == right_turn});
    }
  }
  return crossings;
}

std::vector<TransitionCheck> CheckTransitions(const Route& route, const RouteSettings& settings) {
  std::vector<TransitionCheck> checks;
  checks.reserve(2 * route.curves.size());
  for (std::size_t i = 0; i < route.curves.size(); ++i) {
    // A curve without superelevation has no transition to check.
    if (!route.curves[i].superelevated) {
      continue;
    }
    checks.push_back(CheckOne(route.curves[i], i, 1, settings));
    checks.push_back(CheckOne(route.curves[i], i, 2, settings));
  }
  return checks;
}

std::vector<SignWarning> SignWarnings(const Route& route) {
  std::vector<SignWarning> warnings;
  for (const RouteCurve& curve : route.curves) {
    if (SameSignSlopes(curve.i1, curve.i2)) {
      warnings.push_back({curve.line, curve.name});
    }
  }
  return warnings;
}

std::size_t FailingCount(const std::vector<TransitionCheck>& checks) {
  return static_cast<std::size_t>(std::count_if(
      checks.begin(), checks.end(), [](const TransitionCheck& check) { return check.fails(); }));
}
