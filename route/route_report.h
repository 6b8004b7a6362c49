// The printed superelevation table of a whole route, built as a value like the calculation's
// report.
#pragma once

#include <string>

#include "base/report.h"
#include "route/route_sections.h"

inline constexpr const char* kRouteReportTitle = "路线超高横坡表";

// What the report is of: the curve table's file name (empty: none), its route, the settings and
// the sections computed from them.
struct RouteReportSource {
  std::string file_name;
  const Route* route = nullptr;
  RouteSettings settings;
  const RouteSections* sections = nullptr;
};

// Title "路线超高横坡表", the heading block (file, number of curves, DL, range), the curves as
// read, then one line per section under a column heading that repeats on every page.
Report BuildRouteReport(const RouteReportSource& source);

// A length in metres without trailing zeros: "20", "2.5", "0.125".
std::string ShortMetres(double metres);
