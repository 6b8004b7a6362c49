// The case rule and the formula of each edge in each case.
#include "calc/transition_case.h"

std::optional<int> PositionOf(float curve_position) {
  if (curve_position == 1.0f) {
    return 1;
  }
  if (curve_position == 2.0f) {
    return 2;
  }
  return std::nullopt;
}

std::optional<TransitionCase> CaseOf(float turn_direction, float curve_position) {
  const std::optional<int> position = PositionOf(curve_position);
  if (!position || !(turn_direction > 0 || turn_direction < 0)) {
    return std::nullopt;
  }
  return TransitionCase{*position, turn_direction > 0};
}

CaseFormulas FormulasOf(const TransitionCase& transition_case, float i1, float i2) {
  // D is rounded to single precision before it is used.
  const float difference = i2 - i1;
  const float sum = i2 + i1;
  // The outside edge moves between I1 and I2, the inside edge between I1 and −I2: on the first
  // transition curve away from I1, on the second back to it.
  const EdgeFormula outside = transition_case.position == 1 ? EdgeFormula{i1, difference, true}
                                                            : EdgeFormula{i2, difference, false};
  const EdgeFormula inside =
      transition_case.position == 1 ? EdgeFormula{i1, sum, false} : EdgeFormula{-i2, sum, true};
  return transition_case.right_turn ? CaseFormulas{outside, inside} : CaseFormulas{inside, outside};
}

double BlendRate(double x) {
  return 6 * x * (1 - x);
}
