// The printed superelevation table of a whole route, built as a value like the calculation's
// report.
#pragma once

#include <string>
#include <vector>

#include "base/report.h"
#include "route/route_sections.h"

struct TransitionCheck;

inline constexpr const char* kRouteReportTitle = "路线超高横坡表";

// What the report is of: the curve table's file name (empty: none), its route, the settings and
// the sections computed from them (none: the report of the check alone), and the check of its
// transitions (none: not checked).
struct RouteReportSource {
  std::string file_name;
  const Route* route = nullptr;
  RouteSettings settings;
  const RouteSections* sections = nullptr;
  const std::vector<TransitionCheck>* checks = nullptr;
};

// Title "路线超高横坡表", the heading block (file, number of curves, DL, range, the sign of a
// slope, B′ and the gradient limits), the curves as read, the check of every transition with the
// notes on slopes of the same sign, then one line per section under a column heading that repeats
// on every page.
Report BuildRouteReport(const RouteReportSource& source);

// A length in metres without trailing zeros: "20", "2.5", "0.125".
std::string ShortMetres(double metres);
