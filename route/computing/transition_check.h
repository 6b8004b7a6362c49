// The check of every superelevation transition of a route: its gradient (超高渐变率) against the
// designer's maximum, and the gradient where an edge passes level against the drainage minimum.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "route/computing/route_sections.h"
#include "route/model/cross_section.h"
#include "route/model/route.h"

// The edge that passes level strictly inside a transition, if one does.
enum class CrossingEdge { None, Outside, Inside };

// One transition's figures. Rates are gradients (metres of height per metre) with a width, and
// changes of slope in percent per metre without one.
struct TransitionCheck {
  std::size_t curve = 0;        // its place in the route
  int position = 1;             // 1: K1 → K2 (第一), 2: K3 → K4 (第二)
  double start = 0, end = 0;    // the transition's places along the road (distances)
  double length = 0;            // Lc, end − start
  double outside_change = 0;    // Δi of the outside edge, b − a, percent
  double inside_change = 0;     // Δi of the inside edge
  std::optional<double> width;  // B′ that holds for the curve
  double mean_rate = 0;         // p̄ of the edge with the larger change of slope
  double peak_rate = 0;         // p̂ = 1.5 · p̄, the cubic's steepest, at mid-transition
  CrossingEdge crossing = CrossingEdge::None;
  double crossing_station = 0;  // where that edge is level, along the road
  double crossing_rate = 0;     // p₀, that edge's gradient there
  bool over_mean = false;       // p̄ > p_max
  bool over_peak = false;       // p̂ > p_max
  bool poor_drainage = false;   // p₀ < p_min
  // The method the transition is developed by. Under one of the standard's methods the width is
  // the axis's (AxisWidth), the mean rate is p = B′·Δi / Lc with the axis's Δi (AxisSlopeChange),
  // and with the linear shape the gradient is p all along: peak and level crossing are p itself.
  SuperelevationMethod method = SuperelevationMethod::SynchronousCubic;
  TransitionShape shape = TransitionShape::Linear;

  bool standard() const { return method != SuperelevationMethod::SynchronousCubic; }
  bool linear() const { return standard() && shape == TransitionShape::Linear; }

  // Whether the transition is 超限 or 排水不足.
  bool fails() const { return over_peak || poor_drainage; }
};

// Both transitions of every curve with superelevation, in route order, judged with the settings'
// width and limits: without a width nothing is judged, without a maximum nothing is 超限. Under
// one of the standard's methods (settings.method) the width is the axis's where the cross section
// is given (else the curve's B′), the edge that passes level is a half of the section (where its
// slope, SectionAt, is 0), and a linear transition is judged on p alone.
std::vector<TransitionCheck> CheckTransitions(const Route& route, const RouteSettings& settings);

// A place where an edge passes level strictly inside a transition.
struct LevelCrossing {
  double place = 0;   // along the road: the check's 过零桩号, to the last bit
  bool left = false;  // the left edge; otherwise the right
};

// Every such place of the route's transitions under the method, in route order: the places the
// check gives (CheckTransitions), so that the diagram marks the check's 过零桩号.
std::vector<LevelCrossing> LevelCrossings(const Route& route, const SectionMethod& method);

// Where x²(3 − 2x) = share, for a share strictly between 0 and 1, to 1e-9 or closer.
double LevelPlace(double share);

// A curve whose I1 and I2 have the same sign (SameSignSlopes): its line and name, which the note
// names ("第 2 行 JD1：I1 与 I2 同号……", SignWarningMessage).
struct SignWarning {
  int line = 0;
  std::string name;
  bool operator==(const SignWarning&) const = default;
};

// One warning per such curve, in route order.
std::vector<SignWarning> SignWarnings(const Route& route);

// The number of transitions that are 超限 or 排水不足.
std::size_t FailingCount(const std::vector<TransitionCheck>& checks);
