// One route asked for, by the command line and the route window alike: its curve table and the
// texts of DL, S and E, read and checked by one set of rules into a route and its settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "route/computing/route_sections.h"
#include "route/computing/speed_notes.h"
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
  std::string width;  // B′ of the curves without their own, metres; blank: none
  // the largest gradient, 1/n or a decimal; blank: the design speed's, or not judged
  std::string max_rate;
  std::string min_rate = kDefaultMinRateText;  // the drainage minimum where an edge passes level
  std::string i1;  // the normal crown of curves whose I1 is missing; blank: none
  CrownReading crown = CrownReading::AsWritten;  // I1 cells that are all positive
  // The superelevation method and the cross section (ReadSectionTexts); blank: the program's own.
  SectionTexts section;
  // 设计速度, km/h: one of kDesignSpeeds' (design_speed.h); none: not given. A text given must
  // name a speed, a blank one too.
  std::optional<std::string> speed;
};

struct SettingTextsRead;

// What the route is asked for. Built field by field (`request.texts.interval = "5";`), so that
// fields added later leave every caller as it is.
struct RouteRequest {
  // The curve table: the bytes of a file (or of copied cells) in any encoding the reader takes,
  // or, when `cells` is given, the window's cells, whose rows are numbered from 1.
  std::string_view table_bytes;
  const CurveCells* cells = nullptr;
  SettingTexts texts;
  // The settings read from `texts` already (ReadSettingTexts), which are then not read again;
  // none: the request reads them. The texts still name their values in the request's refusals.
  const SettingTextsRead* settings_read = nullptr;
  const SuperelevationCriteria* criteria = nullptr;  // I2 of curves that lack it, by their R
  // The station equations (断链) given apart from the curve table: the bytes of a file of only
  // that table, or the window's 断链 cells. Neither: the curve table file's second table, if any.
  std::string_view breaks_bytes;
  const EquationCells* equation_cells = nullptr;
  // Why the text the 断链 cells were to come from could not be read (EquationCellsOfText): the
  // station equations are then refused with it.
  RouteProblem equation_text_problem;
};

// Every setting text read once, each alone: DL, S, E, B′, the gradient limits, the method's and the
// cross section's texts, and the default I1. Their refusals are data (FieldProblem); the texts
// that tell them are route/presenting's (setting_refusals.h).
struct SettingTextsRead {
  RouteSettings settings;   // the values read, the method and the cross section among them
  std::optional<float> i1;  // the default I1; none: blank or refused
  // Each refused text's field once, in the order DL, S, E, B′, the gradients, the method's and
  // the cross section's (ReadSectionTexts), I1.
  std::vector<FieldProblem> problems;

  bool ok() const { return problems.empty(); }
};

// DL as a length of at least kMinIntervalMetres, S and E as stations within ±kMaxStationMetres
// (blank: the default), B′ (blank: none) above 0, the gradients as 1/n or a decimal above 0, the
// method and the cross section by ReadSectionTexts, the default I1 as the slope prompts take it
// (a trailing "%" too, blank: none) within ±kMaxSlopePercent, the design speed as one of the
// standard's (SpeedOfText). Without a largest gradient given, a design speed gives the standard's
// for the method's axis (StandardMaxRate); one given wins. Each refusal names its field and the
// rule; the field (or the argument) shows the value. What the values say together is left to
// SettingOrderProblems.
SettingTextsRead ReadSettingTexts(const SettingTexts& texts);

// What the values read from `texts` refuse together: when `ordered_by_number` (a route without
// station equations, where a number's order is its place's) S after E, refused under E; and a
// drainage minimum given above the largest gradient, refused under 最小渐变率.
std::vector<FieldProblem> SettingOrderProblems(const SettingTextsRead& read,
                                               const SettingTexts& texts, bool ordered_by_number);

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
  std::vector<SpeedNote> speed_notes;   // the design speed's notes, SpeedNotes

  bool ok() const {
    return problems.empty() && field_problems.empty() && equation_problems.empty();
  }
};

// The route and settings the request describes: the table read (ReadRoute or ReadCurveCells) with
// the default I1 and the criteria table, the settings read (ReadSettingTexts, or those handed in
// `settings_read`) and their order (SettingOrderProblems), and, when both are valid, the range S..E
// not empty and the number of sections within kMaxRouteSections. Its sections are then given by
// ForEachRouteSection or ComputeRouteSections, which compute them without further refusal. A
// valid route comes with the check of its transitions and the notes on its slopes' signs.
RouteAnswer AnswerRouteRequest(const RouteRequest& request);
