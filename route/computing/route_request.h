// One route asked for, by the command line and the route window alike: its curve table and the
// texts of DL, S and E, read and checked by one set of rules into a route and its settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "route/computing/route_sections.h"
#include "route/computing/transition_check.h"
#include "route/model/route.h"
#include "route/model/route_columns.h"
#include "route/model/route_limits.h"
#include "route/model/route_problem.h"
#include "route/model/setting_field.h"
#include "route/model/station_equations.h"
#include "route/reading/equations_table.h"
#include "route/reading/route_reader.h"
#include "route/reading/section_settings.h"
#include "route/reading/superelevation_criteria.h"

// The settings of a route as texts, from the command line's arguments, the window's fields or the
// page's, all read by one request.
struct SettingTexts {
  std::string interval = kDefaultIntervalText;  // DL, metres
  std::string from;                             // S; blank: the default
  std::string to;                               // E; blank: the default
  std::string width;     // B′ of the curves without their own, metres; blank: none
  std::string max_rate;  // the largest gradient, 1/n or a decimal; blank: not judged
  std::string min_rate = kDefaultMinRateText;  // the drainage minimum where an edge passes level
  std::string i1;  // the normal crown of curves whose I1 is missing; blank: none
  CrownReading crown = CrownReading::AsWritten;  // I1 cells that are all positive
  // The superelevation method and the cross section (ReadSectionTexts); blank: the program's own.
  SectionTexts section;
};

// What the route is asked for. Built field by field (`request.texts.interval = "5";`), so that
// fields added later leave every caller as it is.
struct RouteRequest {
  // The curve table: the bytes of a file (or of copied cells) in any encoding the reader takes,
  // or, when `cells` is given, the window's cells, whose rows are numbered from 1.
  std::string_view table_bytes;
  const CurveCells* cells = nullptr;
  SettingTexts texts;
  const SuperelevationCriteria* criteria = nullptr;  // I2 of curves that lack it, by their R
  // The station equations (断链) given apart from the curve table: the bytes of a file of only
  // that table, or the window's 断链 cells. Neither: the curve table file's second table, if any.
  std::string_view breaks_bytes;
  const EquationCells* equation_cells = nullptr;
};

// A field's name as refusals give it: "DL", "S", "E", "I1", "B′", "最大渐变率", "最小渐变率", or
// the method's and cross section's (SectionFieldName).
std::string SettingFieldName(SettingField field);

// A field of the settings whose text was refused.
struct FieldProblem {
  SettingField field;
  std::string reason;  // what is wrong and what would be accepted: "断面间距须大于零，……"
  std::string message;     // the field's name (SettingFieldName), a full-width colon and the reason
  std::string typed = {};  // a station refused for its place on the route: the field's text
};

// The settings read from the texts of DL, S and E, and every field that was refused.
struct SettingsRead {
  RouteSettings settings;
  std::vector<FieldProblem> problems;

  bool ok() const { return problems.empty(); }
};

// What the request gives: every refusal, or the route read with its settings.
struct RouteAnswer {
  std::vector<RouteProblem> problems;           // of the table by line (or row), then of its size
  std::vector<FieldProblem> field_problems;     // of DL, S, E and I1
  std::vector<RouteProblem> equation_problems;  // of the equations given apart, by their lines
  std::vector<RouteNote> notes;                 // what the reader skipped or decided
  std::vector<RouteNote> equation_notes;        // the same of the equations given apart
  Route route;                                  // empty unless ok
  RouteSettings settings;
  std::vector<TransitionCheck> checks;  // every transition of the route, CheckTransitions
  std::vector<SignWarning> sign_notes;  // curves whose I1 and I2 have the same sign, SignWarnings

  bool ok() const {
    return problems.empty() && field_problems.empty() && equation_problems.empty();
  }
};

// DL as a length of at least kMinIntervalMetres, S and E as stations within ±kMaxStationMetres
// (blank: the default), and, when both are given and `ordered_by_number` (a route without station
// equations, where a number's order is its place's), S not after E. Each refusal names the rule;
// the field (or the argument) shows the value.
SettingsRead ReadRouteSettings(const std::string& interval, const std::string& from,
                               const std::string& to, bool ordered_by_number = true);

// B′ (blank: none), the largest gradient (blank: none) and the drainage minimum into `read`'s
// settings, each as a number above 0, the gradients as 1/n or a decimal; refusals name their field.
void ReadCheckSettings(const std::string& width, const std::string& max_rate,
                       const std::string& min_rate, SettingsRead& read);

// The default I1 of a text: nothing for a blank one; a slope as the slope prompts take it (a
// trailing "%" too) within ±kMaxSlopePercent; a refusal of the field "I1" otherwise.
std::optional<float> ReadDefaultI1(const std::string& text, std::vector<FieldProblem>& problems);

// The route and settings the request describes: the table read (ReadRoute or ReadCurveCells) with
// the default I1 and the criteria table, the
// settings read (ReadRouteSettings), and, when both are valid, the range S..E not empty and the
// number of sections within kMaxRouteSections. Its sections are then given by
// ForEachRouteSection or ComputeRouteSections, which compute them without further refusal. A
// valid route comes with the check of its transitions and the notes on its slopes' signs.
RouteAnswer AnswerRouteRequest(const RouteRequest& request);
