// The transition formulas, with their prescribed precision and grouping.
#include "calc/section_slopes.h"

#include <algorithm>
#include <cmath>

#include "calc/single_precision.h"
#include "calc/transition_case.h"

namespace {

// One edge: a ± (d·x²)·(3 − 2x). The blend and the sum are double, the result is rounded to
// float once, by the caller; the grouping is part of the result to the last bit.
double EdgeSlope(const EdgeFormula& formula, double x) {
  const double blend = (static_cast<double>(formula.d) * (x * x)) * (3.0 - 2.0 * x);
  return formula.rising ? formula.a + blend : formula.a - blend;
}

// The section's place in the transition, 0 at k1 and 1 at k2, held to 0..1: the cubic means
// nothing outside the transition (it reaches b(2) = −4 and b(−1) = 5).
double PlaceInTransition(double k1, double k2, float l, double kp) {
  const double lp = kp - k1;
  const double length = static_cast<double>(l);
  const double x = k2 < k1 ? lp / -length : lp / length;
  return std::clamp(x, 0.0, 1.0);
}

}  // namespace

SectionSlopes ComputeSectionSlopes(float turn_direction, float curve_position, double k1, double k2,
                                   float l, float i1, float i2, double kp) {
  if (l == 0) {
    return {0, 0, SlopeFailure::DivisionByZero};
  }
  const double x = PlaceInTransition(k1, k2, l, kp);
  const std::optional<TransitionCase> transition_case = CaseOf(turn_direction, curve_position);
  if (!transition_case) {
    return {};
  }
  const CaseFormulas formulas = FormulasOf(*transition_case, i1, i2);
  if (!std::isfinite(formulas.left.d) || !std::isfinite(formulas.right.d)) {
    return {0, 0, SlopeFailure::Overflow};
  }
  const double left = EdgeSlope(formulas.left, x);
  const double right = EdgeSlope(formulas.right, x);
  if (!FitsSingle(left) || !FitsSingle(right)) {
    return {0, 0, SlopeFailure::Overflow};
  }
  return {static_cast<float>(left), static_cast<float>(right)};
}
