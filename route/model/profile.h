// The longitudinal profile (纵断面): grade lines between the points of intersection (变坡点, PVI)
// and the vertical curves at them, and the design elevation at any place along the road.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "route/model/station_equations.h"

// A PVI as its table gives it, placed along the road.
struct ProfilePoint {
  double station = 0;    // the station number as written
  double distance = 0;   // its true distance along the road (the number without 断链)
  double elevation = 0;  // metres
  // The vertical curve's radius, metres; none: a grade break without a curve (the first and
  // last points never have one).
  std::optional<double> radius;
  int line = 0;  // the table's line, for messages
};

// The vertical curve at an inner PVI: from start to end (distances), the tangent length
// T = R·|ω|/2 on both sides, ω = g2 − g1. Crest (凸形) where ω < 0, sag (凹形) where ω > 0.
struct VerticalCurve {
  std::size_t point = 0;  // the PVI's index
  double radius = 0;
  double tangent = 0;  // T, metres
  double start = 0;    // distance of 竖曲线起点
  double end = 0;      // distance of 竖曲线终点
  bool crest = false;
};

struct Profile {
  std::vector<ProfilePoint> points;  // at least two, ascending in distance
  // The grade of each line between neighbouring points, as a fraction (0.03 for 3 %): the
  // elevation's difference over the distance's, computed, never read.
  std::vector<double> grades;
  std::vector<VerticalCurve> curves;  // in route order
};

// The external distance E = T²/(2R) of a curve.
double CurveExternal(const VerticalCurve& curve);

// The design elevation at a place along the road: on a grade line the straight line, on a
// vertical curve the parabola, the elevation of the incoming tangent plus ω·x²/(2L) with x from
// the curve's start and L = 2T (the tangent's elevation minus x²/2R on a crest, plus on a sag,
// x from the nearer end). Nothing outside the first and last points.
std::optional<double> DesignElevation(const Profile& profile, double distance);

// The grade (a fraction) of the grade line a place lies on between two PVIs, the line leaving a
// PVI at the PVI itself; the last line's beyond it.
double GradeLineAt(const Profile& profile, double distance);

// A named place of the profile for the tables' 主点 column: 竖曲线起点, 变坡点, 竖曲线终点 of
// each vertical curve, and 变坡点 where a grade breaks without one.
struct ProfileKeyPoint {
  double distance = 0;
  std::string name;
};
// The key points of the inner PVIs, ascending in distance.
std::vector<ProfileKeyPoint> ProfileKeyPoints(const Profile& profile);

// Names of the profile's key points as the tables write them.
inline constexpr const char* kVerticalStartName = "竖曲线起点";
inline constexpr const char* kPviName = "变坡点";
inline constexpr const char* kVerticalEndName = "竖曲线终点";
