// One route asked for, by the command line and the route window alike: its curve table and the
// texts of DL, S and E, read and checked by one set of rules into a route and its settings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "route/route.h"
#include "route/route_columns.h"
#include "route/route_problem.h"
#include "route/route_sections.h"

// What the route is asked for. Built field by field (`request.interval = "5";`), so that fields
// added later leave every caller as it is.
struct RouteRequest {
  // The curve table: the bytes of a file (or of copied cells) in any encoding the reader takes,
  // or, when `cells` is given, the window's cells, whose rows are numbered from 1.
  std::string_view table_bytes;
  const CurveCells* cells = nullptr;
  std::string interval = "20";  // DL, metres
  std::string from;             // S; blank: the default
  std::string to;               // E; blank: the default
};

// A field of the settings whose text was refused.
struct FieldProblem {
  std::string field;  // "DL", "S" or "E"
  std::string reason;  // what is wrong and what would be accepted: "断面间距须大于零，……"
  std::string message;  // the field's name, a full-width colon and the reason: "DL：……"
};

// The settings read from the texts of DL, S and E, and every field that was refused.
struct SettingsRead {
  RouteSettings settings;
  std::vector<FieldProblem> problems;

  bool ok() const { return problems.empty(); }
};

// What the request gives: every refusal, or the route read with its settings.
struct RouteAnswer {
  std::vector<RouteProblem> problems;        // of the table by line (or row), then of its size
  std::vector<FieldProblem> field_problems;  // of DL, S and E
  Route route;                               // empty unless ok
  RouteSettings settings;

  bool ok() const { return problems.empty() && field_problems.empty(); }
};

// DL as a length of at least kMinIntervalMetres, S and E as stations within ±kMaxStationMetres
// (blank: the default), and, when both are given, S not after E. Each refusal names the rule; the
// field (or the argument) shows the value.
SettingsRead ReadRouteSettings(const std::string& interval, const std::string& from,
                               const std::string& to);

// The route and settings the request describes: the table read (ReadRoute or ReadCurveCells), the
// settings read (ReadRouteSettings), and, when both are valid, the range S..E not empty and the
// number of sections within kMaxRouteSections. Its sections are then given by
// ForEachRouteSection or ComputeRouteSections, which compute them without further refusal.
RouteAnswer AnswerRouteRequest(const RouteRequest& request);
