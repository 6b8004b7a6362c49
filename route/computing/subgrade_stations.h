// The 路基设计表's stations: the route's sections with the profile's key points merged in, and
// the range the profile must cover.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "route/computing/route_sections.h"
#include "route/model/profile.h"
#include "route/reading/profile_reader.h"

// What the table is of: the route, its settings (with a cross section: the subgrade's widths and
// heights need one), the profile and, where given, the ground line. They must outlive the table.
struct SubgradeSource {
  const Route* route = nullptr;
  RouteSettings settings;
  const Profile* profile = nullptr;
  const GroundLine* ground = nullptr;  // none: the ground columns are empty
};

// One row: a section of the route, and the names of the profile's key points at its place
// (竖曲线起点, 变坡点, 竖曲线终点), "、" between two.
struct SubgradeStation {
  RouteSection section;
  std::string vertical;
};

// Why the table cannot be made: the range S..E reaches beyond the profile's first or last PVI. The
// place of S or E that does, and the profile's extent; SubgradeRangeMessage says
// "桩号 K0+980.000 在纵断面之外……".
struct SubgradeRangeFault {
  StationPlace place;
  StationPlace first;
  StationPlace last;
  bool operator==(const SubgradeRangeFault&) const = default;
};
// The fault, none when the table can be made.
std::optional<SubgradeRangeFault> SubgradeRangeProblem(const SubgradeSource& source);

// The route's sections (ForEachRouteSection) and, merged in order of distance, the profile's key
// points within the range that no section stands at (a section at the same place takes their
// names), each handed to `sink` as it is computed. The route's problem, if any, ends the walk.
RouteProblem ForEachSubgradeStation(const SubgradeSource& source,
                                    const std::function<void(const SubgradeStation&)>& sink);

// A length in metres rounded to the millimetre on its decimal value, a half away from zero
// (四舍五入), as the tables write heights.
long long Millimetres(double metres);
