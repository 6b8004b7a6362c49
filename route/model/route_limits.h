// The numbers a road can have, one rule each, for every reader of a route's values.
#pragma once

#include <cmath>

// Numbers that are no road's are refused wherever a route's values are read: stations beyond
// ±10,000 km, slopes beyond ±100 %, a section interval below the millimetre to which the
// stations are written or beyond those 10,000 km, a transition shorter than that millimetre, a
// width from the axis to the edge outside a millimetre to 100 m, and a gradient of the edge steeper
// than 1/10 or flatter than 1/100,000 (a thousand times flatter than water drains at).
inline constexpr long long kMaxStationMetres = 10'000'000;
inline constexpr long long kMaxSlopePercent = 100;
inline constexpr double kMinIntervalMetres = 0.001;
inline constexpr double kMaxIntervalMetres = kMaxStationMetres;
inline constexpr double kMinTransitionMetres = 0.001;
inline constexpr double kMinWidthMetres = 0.001;
inline constexpr double kMaxWidthMetres = 100;
inline constexpr double kMaxGradient = 0.1;
inline constexpr double kMinGradient = 1e-5;
// Elevations beyond this are refused (metres): no road lies so high or so low.
inline constexpr double kMaxElevationMetres = 10'000;
// A radius of a horizontal curve beyond 100 km is refused, in the curve table and in the criteria
// table: the largest radius a road's design takes is some 10 km, a straight is no curve.
inline constexpr double kMaxRadiusMetres = 100'000;
// The profile: a vertical curve's radius below a metre is refused (the smallest any road has is
// some 100 m; below a metre the curve's T = R·|ω|/2 stays under the millimetre to which stations
// are written, and E = T²/2R under a millimetre too), as is a grade steeper than ±30 % between
// two PVIs (roads keep under some 10 %; a ramp or a track under 30 %). Two PVIs closer than the
// millimetre of kMinIntervalMetres stand at one station.
inline constexpr double kMinVerticalRadiusMetres = 1;
inline constexpr long long kMaxGradePercent = 30;

// The settings a route takes where the designer gives none: DL, metres, and the drainage minimum
// of the check; the numbers for the settings, the texts for every front end's field and argument
// (reading the text gives the number).
inline constexpr double kDefaultInterval = 20;
inline constexpr double kDefaultMinRate = 1.0 / 330;
inline constexpr const char* kDefaultIntervalText = "20";
inline constexpr const char* kDefaultMinRateText = "1/330";

inline bool StationWithinLimit(double station) {
  return std::fabs(station) <= static_cast<double>(kMaxStationMetres);
}

inline bool SlopeWithinLimit(double percent) {
  return std::fabs(percent) <= static_cast<double>(kMaxSlopePercent);
}

inline bool RadiusWithinLimit(double metres) {
  return metres <= kMaxRadiusMetres;
}

// A grade as a fraction (0.03 for 3 %).
inline bool GradeWithinLimit(double grade) {
  return std::fabs(grade) * 100 <= static_cast<double>(kMaxGradePercent);
}

inline bool WidthWithinLimits(double metres) {
  return metres >= kMinWidthMetres && metres <= kMaxWidthMetres;
}
