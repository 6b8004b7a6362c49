// The cross slopes of the two carriageway edges at one section of a superelevation transition.
#pragma once

enum class SlopeFailure { None, DivisionByZero, Overflow };

struct SectionSlopes {
  float left = 0;   // Ip(L), percent
  float right = 0;  // Ip(R), percent
  SlopeFailure failure = SlopeFailure::None;

  bool ok() const { return failure == SlopeFailure::None; }
};

// The slopes at station kp by the cubic blend x²(3 − 2x) of the section's place x in the
// transition from k1 (x = 0) to k2 (x = 1), whichever way the stations run: x = (kp − k1) / l,
// or / −l when k2 lies before k1, then held to 0..1, so that a section before the transition has
// its start values and one beyond it its end values. l is the transition's length |k2 − k1|.
// turn_direction counts by sign, curve_position only when exactly 1 or 2; outside those cases
// both slopes are 0. l = 0 is a DivisionByZero failure; a slope beyond single precision, Overflow.
SectionSlopes ComputeSectionSlopes(float turn_direction, float curve_position, double k1, double k2,
                                   float l, float i1, float i2, double kp);
