// The design speed's notes on a route's settings and curves.
#include "route/computing/speed_notes.h"

#include <cmath>

// Nothing is returned both without a design speed and for a speed that FiguresOfSpeed has no
// figures for (a null pointer); the settings' method chooses which rate StandardMaxRate gives.
std::optional<StandardRate> SettingsStandardRate(const RouteSettings& settings) {
  if (!settings.design_speed) {
    return std::nullopt;
  }
  const DesignSpeedFigures* figures = FiguresOfSpeed(*settings.design_speed);
  if (figures == nullptr) {
    return std::nullopt;
  }
  return StandardMaxRate(*figures, settings.method.method);
}

std::optional<SpeedNote> GivenRateNote(const RouteSettings& settings) {
  const std::optional<StandardRate> standard = SettingsStandardRate(settings);
  if (!standard || !settings.max_rate_given || !settings.max_rate) {
    return std::nullopt;
  }
  // 1/125 and 0.008 are the same figure, as near as their texts can tell.
  const double given = *settings.max_rate;
  // The tolerance is relative to the standard's rate, so it scales with the figure rather than
  // being a fixed gap.
  if (std::fabs(given - standard->rate()) <= 1e-9 * standard->rate()) {
    return std::nullopt;
  }
  SpeedNote note;
  note.kind = SpeedNoteKind::GivenRate;
  note.kmh = *settings.design_speed;
  note.value = given;
  note.limit = standard->rate();
  note.axis = standard->axis;
  return note;
}

std::vector<SpeedNote> SpeedNotes(const Route& route, const RouteSettings& settings) {
  std::vector<SpeedNote> notes;
  if (!settings.design_speed) {
    return notes;
  }
  const DesignSpeedFigures* figures = FiguresOfSpeed(*settings.design_speed);
  if (figures == nullptr) {
    return notes;
  }
  if (std::optional<SpeedNote> rate = GivenRateNote(settings)) {
    notes.push_back(std::move(*rate));
  }
  for (const RouteCurve& curve : route.curves) {
    if (!curve.radius) {
      continue;
    }
    // One note serves both checks of a curve, with kind, limit and steep_crown overwritten before
    // each push, so a curve below both limits gives two notes, the plain-radius one first.
    SpeedNote note;
    note.kmh = figures->kmh;
    note.line = curve.line;
    note.name = curve.name;
    note.value = *curve.radius;
    if (!curve.superelevated) {
      // The plain-radius minimum depends on the curve's own crown slope I1.
      const double plain = PlainRadius(*figures, curve.i1);
      if (*curve.radius < plain) {
        note.kind = SpeedNoteKind::BelowPlainRadius;
        note.limit = plain;
        note.steep_crown = std::fabs(curve.i1) > kPlainRadiusCrownPercent;
        notes.push_back(note);
      }
    }
    // This check runs whether or not the curve is superelevated.
    if (*curve.radius < figures->least_radius) {
      note.kind = SpeedNoteKind::BelowLeastRadius;
      note.limit = figures->least_radius;
      // The flag is reset because the note may still carry true from the plain-radius check.
      note.steep_crown = false;
      notes.push_back(note);
    }
  }
  return notes;
}
