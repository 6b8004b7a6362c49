// The PVI table (变坡点表) and the ground line (地面线) read by the curve table's rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "route/model/profile.h"
#include "route/model/route.h"
#include "route/model/route_note.h"
#include "route/model/route_problem.h"
#include "route/reading/header_search.h"

// A 坡度 cell that differs from the computed grade by more than this (percent) is noted.
inline constexpr double kGradeNoteTolerance = 0.001;

// A refusal of a line and a column of the table (line 0 and no column: the table as a whole), of
// TableKind::Profile or TableKind::Ground: RouteProblemMessage gives "第 3 行 高程：……".
using ProfileProblem = RouteProblem;

struct ProfileRead {
  Profile profile;  // empty unless ok
  std::vector<ProfileProblem> problems;
  std::vector<RouteNote> notes;  // lines above the header, 坡度 cells unlike the grades
  bool unreadable = false;       // the bytes are no table at all (too large, no text)

  bool ok() const { return problems.empty(); }
};

// The PVI table of a file (or copied cells): a header among its first lines naming 变坡点桩号 (or
// 桩号) and 高程 (变坡点高程, 设计高程), and one vertical curve column, 竖曲线半径 (R, 半径), or,
// failing it, 切线长 (T, R = 2T/|ω|) or 曲线长 (L, R = L/|ω|); a column 坡度 (纵坡, %) may be
// given. One row per PVI in route order, the first and last without a curve; an inner row whose
// curve cell is empty is a grade break without a curve. The stations are placed along the
// route's station equations, each after the one above. Refused, each naming its line and column:
// a cell that does not read, a station beyond the limit or in no segment after the one above
// (out of order), a PVI within a millimetre after the one above (at one station), a grade steeper
// than ±kMaxGradePercent between two PVIs, a curve length not above 0, a vertical curve's radius
// (as written or from its T or L) below kMinVerticalRadiusMetres, a curve on the first or last
// row, a vertical curve whose tangent length runs past the neighbouring PVI or into the next
// curve, fewer than two rows. The 坡度 of row i is the grade from it to the next PVI (or, where
// only the last row's cell is filled rather than the first's, the grade arriving at it): a
// difference from the computed grade above kGradeNoteTolerance is noted.
ProfileRead ReadProfile(std::string_view bytes, const Route& route);

// The header ReadProfile (ReadGround) finds among a table's rows: the first that names the
// station and the elevation column, with the line above where it takes two.
// The column a header's cell (as written: "R", "变坡点高程") is, as refusals and notes name it
// (TableColumn::VerticalRadius, TableColumn::PviElevation); None where it is none of the table's.
// Of the PVI table and of the ground table.
TableColumn ProfileHeadingColumn(const std::string& heading);
TableColumn GroundHeadingColumn(const std::string& heading);
FoundHeader FindProfileHeader(const std::vector<TableRow>& rows);
FoundHeader FindGroundHeader(const std::vector<TableRow>& rows);

// The ground line: ground elevations at stations, ascending in distance.
struct GroundPoint {
  double station = 0;
  double distance = 0;
  double elevation = 0;
  int line = 0;
};
struct GroundLine {
  std::vector<GroundPoint> points;
};

struct GroundRead {
  GroundLine ground;  // empty unless ok
  std::vector<ProfileProblem> problems;
  std::vector<RouteNote> notes;
  bool unreadable = false;

  bool ok() const { return problems.empty(); }
};

// The ground table: a header naming 桩号 and 地面高程 (地面线高程, 地面标高, 地面高), one row per
// station in route order, placed along the route's station equations. Refused as the PVI table's
// cells and order are.
GroundRead ReadGround(std::string_view bytes, const Route& route);

// The ground elevation at a place along the road: linear between the given points; none before
// the first or beyond the last.
std::optional<double> GroundElevation(const GroundLine& ground, double distance);
