// What the design speed tells about a route, as notes, never refusals (the designer may have
// reasons): a largest gradient given that is not the standard's, and radii below the standard's.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "route/model/design_speed.h"
#include "route/model/route.h"
#include "route/model/route_section_types.h"

enum class SpeedNoteKind {
  GivenRate,         // the largest gradient given (`value`) is not the standard's (`limit`)
  BelowPlainRadius,  // a curve without superelevation whose radius is below the 不设超高 minimum
  BelowLeastRadius,  // a curve whose radius is below the 极限值 of the least radius
};

struct SpeedNote {
  SpeedNoteKind kind = SpeedNoteKind::GivenRate;
  int kmh = 0;                           // the design speed
  int line = 0;                          // the curve's line (radius notes)
  std::string name;                      // the curve's 交点 (radius notes)
  double value = 0;                      // the rate given, or the curve's radius (m)
  double limit = 0;                      // the standard's rate, or its radius (m)
  RateAxis axis = RateAxis::CentreLine;  // GivenRate: the axis of the standard's rate
  bool steep_crown = false;              // BelowPlainRadius: the crown |I1| above 2 %

  bool operator==(const SpeedNote&) const = default;
};

// The standard's largest gradient for the settings' design speed and method; nothing without a
// design speed.
std::optional<StandardRate> SettingsStandardRate(const RouteSettings& settings);

// The note on a largest gradient given beside a design speed whose figure differs; nothing when
// they agree or either is missing.
std::optional<SpeedNote> GivenRateNote(const RouteSettings& settings);

// With a design speed: the note on the largest gradient given (GivenRateNote), then, in route
// order, each curve with a radius (RouteCurve::radius) below the standard's: without
// superelevation below the 不设超高 minimum for its crown, and any below the 极限值 (both for a
// curve below both). A radius at a limit gets no note; a curve without a radius none either.
// Nothing without a design speed.
std::vector<SpeedNote> SpeedNotes(const Route& route, const RouteSettings& settings);
