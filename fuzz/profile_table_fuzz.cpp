// Fuzzes the PVI table and ground line readers: any bytes are read or refused with messages; a
// profile that is read has its points in order, its vertical curves between their neighbouring
// PVIs and apart, and an elevation line that meets its tangents at every curve's ends.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_properties.h"
#include "route/presenting/route_messages.h"
#include "route/reading/profile_reader.h"

namespace {

// The tolerance scales with the sizes, and near zero it is 1e-6. Example: 1000 and 1000.001 differ
// by 0.001, within 1e-6 × 2001 ≈ 0.002, so they are near.
bool Near(double a, double b) {
  return std::fabs(a - b) <= 1e-6 * (1 + std::fabs(a) + std::fabs(b));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // An empty default Route, so both readers run with no alignment.
  const Route route;
  const ProfileRead read = ReadProfile(input, route);
  if (!read.ok()) {
    CHECK_PROPERTY(read.profile.points.empty(), input);
    for (const ProfileProblem& problem : read.problems) {
      CHECK_PROPERTY(!RouteProblemMessage(problem).empty(), input);
    }
  } else {
    for (const RouteNote& note : read.notes) {
      CHECK_PROPERTY(!RouteNoteMessage(note).empty(), input);
    }
    const Profile& profile = read.profile;
    CHECK_PROPERTY(profile.points.size() >= 2, input);
    // One grade for each span between neighbouring points.
    CHECK_PROPERTY(profile.grades.size() + 1 == profile.points.size(), input);
    for (std::size_t i = 0; i + 1 < profile.points.size(); ++i) {
      CHECK_PROPERTY(profile.points[i].distance < profile.points[i + 1].distance, input);
      CHECK_PROPERTY(std::isfinite(profile.grades[i]), input);
    }
    for (std::size_t c = 0; c < profile.curves.size(); ++c) {
      const VerticalCurve& curve = profile.curves[c];
      // The curve sits at an inner PVI, so the points at `point - 1` and `point + 1` used below
      // exist.
      CHECK_PROPERTY(curve.point > 0 && curve.point + 1 < profile.points.size(), input);
      CHECK_PROPERTY(curve.radius > 0 && curve.tangent > 0, input);
      // 1e-6 leaves room for rounding in the curve's ends.
      CHECK_PROPERTY(curve.start >= profile.points[curve.point - 1].distance - 1e-6, input);
      CHECK_PROPERTY(curve.end <= profile.points[curve.point + 1].distance + 1e-6, input);
      // Curves come in order and do not overlap; touching ends pass.
      CHECK_PROPERTY(c == 0 || profile.curves[c - 1].end <= curve.start, input);
      const ProfilePoint& pvi = profile.points[curve.point];
      const std::optional<double> start = DesignElevation(profile, curve.start);
      const std::optional<double> end = DesignElevation(profile, curve.end);
      CHECK_PROPERTY(start && end, input);
      // Checked only for finite elevations and tangents under 1e6, where Near's tolerance holds.
      if (std::isfinite(*start) && std::isfinite(*end) && curve.tangent < 1e6) {
        // Example: a PVI at elevation 100, incoming grade 0.02 and tangent 50 gives a start
        // elevation of 99.
        CHECK_PROPERTY(
            Near(*start, pvi.elevation - profile.grades[curve.point - 1] * curve.tangent), input);
        CHECK_PROPERTY(Near(*end, pvi.elevation + profile.grades[curve.point] * curve.tangent),
                       input);
      }
    }
    // One before the first point has no elevation; the last point itself has one.
    CHECK_PROPERTY(!DesignElevation(profile, profile.points.front().distance - 1), input);
    CHECK_PROPERTY(DesignElevation(profile, profile.points.back().distance).has_value(), input);
    // At least one key point for each inner point; `points.size()` is at least 2 here, so the
    // subtraction cannot wrap.
    CHECK_PROPERTY(ProfileKeyPoints(profile).size() >= profile.points.size() - 2, input);
  }
  // The ground line is read from the same bytes whatever the profile reader decided.
  const GroundRead ground = ReadGround(input, route);
  if (!ground.ok()) {
    CHECK_PROPERTY(ground.ground.points.empty(), input);
    return 0;
  }
  const std::vector<GroundPoint>& points = ground.ground.points;
  CHECK_PROPERTY(!points.empty(), input);
  for (std::size_t i = 0; i < points.size(); ++i) {
    CHECK_PROPERTY(i == 0 || points[i - 1].distance < points[i].distance, input);
    const std::optional<double> at = GroundElevation(ground.ground, points[i].distance);
    // Exact equality: at its own points the ground line gives the stored elevation unchanged.
    CHECK_PROPERTY(at && *at == points[i].elevation, input);
  }
  return 0;
}
