// Which of the four cases a transition is, and what the formula does to each edge in it.
#pragma once

#include <optional>

enum class Edge { Left, Right };

// The curve turns right or left; the transition lies on its first or second transition curve.
struct TransitionCase {
  int position = 1;  // 1: first transition curve (from I1 to full superelevation), 2: second
  bool right_turn = true;

  // The edge on the outside of the turn rises toward I2; the inside edge goes toward −I2.
  Edge outside() const { return right_turn ? Edge::Left : Edge::Right; }
  Edge inside() const { return right_turn ? Edge::Right : Edge::Left; }
};

// The curve position, exactly 1 or 2 as a single-precision value (1.5 or 0.999 is none).
std::optional<int> PositionOf(float curve_position);

// The case of a turn direction (only its sign counts) and a curve position (exactly 1 or 2);
// none when the direction is 0 or the position neither 1 nor 2.
std::optional<TransitionCase> CaseOf(float turn_direction, float curve_position);

// One edge's formula: slope = a + (d·x²)·(3 − 2x) when `rising`, a − (d·x²)·(3 − 2x) otherwise,
// with d the single-precision difference or sum of the slopes.
struct EdgeFormula {
  float a = 0;
  float d = 0;
  bool rising = true;
};

struct CaseFormulas {
  EdgeFormula left;
  EdgeFormula right;

  const EdgeFormula& of(Edge edge) const { return edge == Edge::Left ? left : right; }
};

// The formulas of both edges in the case, for start slope i1 and full superelevation i2.
CaseFormulas FormulasOf(const TransitionCase& transition_case, float i1, float i2);

// The rate of change of the blend x²(3 − 2x) with x: 6x(1 − x), 1.5 at mid-transition.
double BlendRate(double x);
