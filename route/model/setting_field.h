// The settings' fields by their identity, for refusals and the front ends that mark them.
#pragma once

// DL, S, E, I1, B′ and the gradient limits, then the method's and the cross section's texts in
// the order of their options (SectionOptions).
enum class SettingField {
  Interval,
  From,
  To,
  I1,
  Width,
  MaxRate,
  MinRate,
  Method,
  Shape,
  Pavement,
  Shoulder,
  ShoulderSlope,
  Widening,
  WideningShape,
  DesignLine,
};
