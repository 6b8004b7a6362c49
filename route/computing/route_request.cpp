// The rules of a route request: the table's, the settings', the range's and the size's.
#include "route/computing/route_request.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "entry/prompt_texts.h"
#include "entry/refusal_texts.h"
#include "notation/gradient_text.h"
#include "notation/number_conversion.h"
#include "notation/number_text.h"
#include "route/model/design_speed.h"
#include "route/reading/equations_table.h"
#include "route/reading/route_reader.h"
#include "route/reading/value_texts.h"

namespace {

// Records a refusal that is not a failed conversion. The number slot is filled with
// Refusal::NotANumber, and `typed` carries the text to show when the rule names the value the user
// typed.
void Refuse(std::vector<FieldProblem>& problems, SettingField field, SettingRefusal why,
            const std::string& typed = "") {
  problems.push_back({field, why, Refusal::NotANumber, typed});
}

// A number that did not convert, refused as the conversion failed.
void RefuseNumber(std::vector<FieldProblem>& problems, SettingField field, SettingRefusal why,
                  Refusal number) {
  problems.push_back({field, why, number});
}

// Applies the checks in a fixed order: conversion, then above 0, then at least kMinIntervalMetres,
// then at most kMaxIntervalMetres. The first check that fails gives the only refusal. Each test is
// a negated comparison, so a NaN fails the first of them and is refused as not positive. Only the
// beyond-limit refusal repeats the typed text.
std::optional<double> ReadInterval(const std::string& text, std::vector<FieldProblem>& problems) {
  const Converted<double> read = ConvertDouble(text);
  if (!read.ok()) {
    RefuseNumber(problems, SettingField::Interval, SettingRefusal::IntervalNotRead,
                 RefusalOfNumber(read.failure));
    return std::nullopt;
  }
  if (!(read.value > 0)) {
    Refuse(problems, SettingField::Interval, SettingRefusal::IntervalNotPositive);
    return std::nullopt;
  }
  if (!(read.value >= kMinIntervalMetres)) {
    Refuse(problems, SettingField::Interval, SettingRefusal::IntervalBelowMillimetre);
    return std::nullopt;
  }
  if (!(read.value <= kMaxIntervalMetres)) {
    Refuse(problems, SettingField::Interval, SettingRefusal::IntervalBeyondLimit, text);
    return std::nullopt;
  }
  return read.value;
}

// A blank text is the default; anything else must read as a station of a road.
bool ReadStation(SettingField field, const std::string& text, std::optional<double>& station,
                 std::vector<FieldProblem>& problems) {
  // Blank means empty or spaces only. The station is reset so that the route's default applies.
  if (text.find_first_not_of(' ') == std::string::npos) {
    station.reset();
    return true;
  }
  const ValueRead<double> read = ReadStationText(text);
  // A text that does not read keeps the reader's own refusal; a station outside the limits is
  // refused without its text.
  if (read.fault == ValueFault::NotRead) {
    RefuseNumber(problems, field, SettingRefusal::StationNotRead, read.refusal);
    return false;
  }
  if (read.fault == ValueFault::BeyondLimit) {
    Refuse(problems, field, SettingRefusal::StationBeyondLimit);
    return false;
  }
  station = read.value;
  return true;
}

// Only spaces count as blank, so a text holding a tab is read and refused.
bool Blank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

// A gradient as 1/n or a decimal, no steeper than kMaxGradient and no flatter than kMinGradient;
// nothing after a refusal.
std::optional<double> ReadGradient(SettingField field, const std::string& text,
                                   std::vector<FieldProblem>& problems) {
  // Refused before the bounds are checked, so an unreadable text gives one problem. A NaN fails
  // the `<=` test and is reported as too steep.
  const std::optional<double> rate = ConvertGradient(text);
  if (!rate) {
    Refuse(problems, field, SettingRefusal::RateNotRead);
    return std::nullopt;
  }
  if (!(*rate <= kMaxGradient)) {
    Refuse(problems, field, SettingRefusal::RateTooSteep, text);
    return std::nullopt;
  }
  if (!(*rate >= kMinGradient)) {
    Refuse(problems, field, SettingRefusal::RateTooFlat, text);
    return std::nullopt;
  }
  return rate;
}

// The default I1 of a text: nothing for a blank one; a slope as the slope prompts take it (a
// trailing "%" too) within ±kMaxSlopePercent; a refusal of the field "I1" otherwise.
std::optional<float> ReadDefaultI1(const std::string& text, std::vector<FieldProblem>& problems) {
  // Blank is judged on SlopeText's form of the text, not on the raw text.
  if (SlopeText(text).empty()) {
    return std::nullopt;
  }
  const ValueRead<float> read = ReadSlopeText(text);
  if (read.fault == ValueFault::NotRead) {
    RefuseNumber(problems, SettingField::I1, SettingRefusal::SlopeNotRead, read.refusal);
    return std::nullopt;
  }
  if (read.fault == ValueFault::BeyondLimit) {
    // A slope outside the limits uses the same rule as an unreadable one, with the number refusal
    // OutOfRange telling the two apart.
    RefuseNumber(problems, SettingField::I1, SettingRefusal::SlopeNotRead, Refusal::OutOfRange);
    return std::nullopt;
  }
  return read.value;
}

// Where a field's problems stand among those of the settings read: DL, S, E, B′, the gradients,
// the method's and the cross section's, then I1 and the design speed.
int ProblemRank(SettingField field) {
  // Fields keep their enum order. I1 and Speed are moved past DesignLine, the last, so I1 ranks
  // last+1 and Speed last+2 whatever their own values.
  const int last = static_cast<int>(SettingField::DesignLine);
  return field == SettingField::I1      ? last + 1
         : field == SettingField::Speed ? last + 2
                                        : static_cast<int>(field);
}

// The problems of the texts read with those of their order, each after its field's fellows.
std::vector<FieldProblem> WithOrderProblems(std::vector<FieldProblem> problems,
                                            const std::vector<FieldProblem>& order) {
  // Each order problem goes before the first problem ranked above its field. A To order problem
  // therefore follows the S and E text problems but precedes B′'s. Order problems of one field
  // keep their given order.
  for (const FieldProblem& problem : order) {
    const auto after = std::find_if(problems.begin(), problems.end(), [&](const FieldProblem& p) {
      return ProblemRank(p.field) > ProblemRank(problem.field);
    });
    problems.insert(after, problem);
  }
  return problems;
}

bool HasProblemOf(const SettingTextsRead& read, SettingField field) {
  return std::any_of(read.problems.begin(), read.problems.end(),
                     [field](const FieldProblem& problem) { return problem.field == field; });
}

}  // namespace

// Each field is read on its own, so one pass collects every refusal. A refused field leaves its
// RouteSettings value as it was.
SettingTextsRead ReadSettingTexts(const SettingTexts& texts) {
  SettingTextsRead read;
  RouteSettings& settings = read.settings;
  std::vector<FieldProblem>& problems = read.problems;
  if (const std::optional<double> dl = ReadInterval(texts.interval, problems)) {
    settings.interval = *dl;
  }
  ReadStation(SettingField::From, texts.from, settings.from, problems);
  ReadStation(SettingField::To, texts.to, settings.to, problems);
  // A text that does not convert and a value of 0 or below share the WidthNotPositive rule.
  if (!Blank(texts.width)) {
    const Converted<double> metres = ConvertDouble(texts.width);
    if (!metres.ok() || !(metres.value > 0)) {
      Refuse(problems, SettingField::Width, SettingRefusal::WidthNotPositive);
    } else if (!WidthWithinLimits(metres.value)) {
      Refuse(problems, SettingField::Width, SettingRefusal::WidthBeyondLimit, texts.width);
    } else {
      settings.width = metres.value;
    }
  }
  if (!Blank(texts.max_rate)) {
    // The optional is assigned whole, so a refused largest gradient leaves max_rate empty.
    // min_rate below is overwritten only on success and otherwise keeps its earlier value.
    settings.max_rate = ReadGradient(SettingField::MaxRate, texts.max_rate, problems);
  }
  if (!Blank(texts.min_rate)) {
    if (const std::optional<double> least =
            ReadGradient(SettingField::MinRate, texts.min_rate, problems)) {
      settings.min_rate = *least;
    }
  }
  const SectionRead section = ReadSectionTexts(texts.section);
  settings.method = section.method;
  // Section refusals follow the gradients' and come before I1's, as SettingTextsRead's order
  // requires.
  problems.insert(problems.end(), section.refusals.begin(), section.refusals.end());
  read.i1 = ReadDefaultI1(texts.i1, problems);
  // An absent speed is not judged, but a present one must name a speed even when it is blank.
  if (texts.speed) {
    if (const std::optional<int> kmh = SpeedOfText(*texts.speed)) {
      settings.design_speed = kmh;
    } else {
      Refuse(problems, SettingField::Speed, SettingRefusal::UnknownSpeed, *texts.speed);
    }
  }
  // Recorded before the design speed fills max_rate, so that later refusals can tell a typed limit
  // from the standard's.
  settings.max_rate_given = settings.max_rate.has_value();
  // Only a blank text gets the standard's rate. A typed but refused largest gradient stays empty
  // and is not replaced.
  if (settings.design_speed && Blank(texts.max_rate)) {
    settings.max_rate =
        StandardMaxRate(*FiguresOfSpeed(*settings.design_speed), settings.method.method).rate();
  }
  return read;
}

std::vector<FieldProblem> SettingOrderProblems(const SettingTextsRead& read,
                                               const SettingTexts& texts, bool ordered_by_number) {
  std::vector<FieldProblem> problems;
  const RouteSettings& settings = read.settings;
  // Only given S and E are compared here. Defaults, and routes whose numbers repeat across
  // equations, are compared by distance once the route is known.
  if (ordered_by_number && settings.from && settings.to && *settings.from > *settings.to) {
    Refuse(problems, SettingField::To, SettingRefusal::EmptyRange);
  }
  // A blank or refused minimum is not compared. For example, a minimum of "1/200" (0.005) against
  // a largest gradient of "1/250" (0.004) is refused under MinRate with both texts.
  const bool least_read = !Blank(texts.min_rate) && !HasProblemOf(read, SettingField::MinRate);
  if (least_read && settings.max_rate && settings.min_rate > *settings.max_rate) {
    // The largest gradient as given, or the design speed's as the program writes it.
    problems.push_back(
        {SettingField::MinRate, SettingRefusal::MinAboveMax, Refusal::NotANumber, texts.min_rate,
         settings.max_rate_given ? texts.max_rate : GradientText(*settings.max_rate)});
  }
  return problems;
}

RouteAnswer AnswerRouteRequest(const RouteRequest& request) {
  RouteAnswer answer;
  // Settings handed in are copied, so the request never changes the caller's.
  const SettingTextsRead settings =
      request.settings_read != nullptr ? *request.settings_read : ReadSettingTexts(request.texts);
  RouteDefaults defaults;
  defaults.i1 = settings.i1;
  defaults.crown = request.texts.crown;
  if (request.criteria != nullptr) {
    defaults.criteria = *request.criteria;
  }
  EquationsRead equations;
  // Sources are taken in this order: the text problem, then cells, then bytes. With none of them,
  // defaults.equations stays unset and the table reader deals with equations itself.
  if (!request.equation_text_problem.ok()) {
    equations.problems.push_back(request.equation_text_problem);
  } else if (request.equation_cells != nullptr) {
    equations = ReadEquationCells(*request.equation_cells);
  } else if (!request.breaks_bytes.empty()) {
    equations = ReadStationEquations(request.breaks_bytes);
  }
  const bool apart = request.equation_cells != nullptr || !request.breaks_bytes.empty() ||
                     !request.equation_text_problem.ok();
  if (apart) {
    defaults.equations = &equations.equations;
    // The reader is told when the equations given apart failed. This also stops S and E from being
    // compared by number below.
    defaults.equations_refused = !equations.ok();
  }
  answer.equation_problems = std::move(equations.problems);
  RouteRead read = request.cells != nullptr ? ReadCurveCells(*request.cells, defaults)
                                            : ReadRoute(request.table_bytes, defaults);
  answer.problems = std::move(read.problems);
  answer.notes = std::move(read.notes);
  answer.equation_notes = std::move(equations.notes);
  // Widening problems are added after the reader's, so the table's problems stay first.
  for (const RouteCurve* curve : CurvesWidenedTooFar(read.route, settings.settings.method)) {
    answer.problems.push_back(
        ProblemAt(RouteFault::BadWidening, curve->line, ColumnOf(RouteColumn::Widening)));
  }
  // With station equations a smaller number may lie further along the road: S and E are then
  // compared by distance once the route is known.
  answer.field_problems = WithOrderProblems(
      settings.problems,
      SettingOrderProblems(settings, request.texts,
                           read.route.equations.equations.empty() && !defaults.equations_refused));
  answer.settings = settings.settings;
  // Any problem ends the answer here, with settings but an empty route.
  if (!answer.ok()) {
    return answer;
  }
  // With the defaults, the range is known only with the route.
  const std::optional<RangePlace> start = RangeStartPlace(read.route, answer.settings);
  const std::optional<RangePlace> end = RangeEndPlace(read.route, answer.settings);
  // S and E rounded to whole multiples of a long DL may leave the road's numbers.
  if (!StationWithinLimit(RangeStart(read.route, answer.settings)) ||
      !StationWithinLimit(RangeEnd(read.route, answer.settings))) {
    Refuse(answer.field_problems, SettingField::Interval, SettingRefusal::IntervalTooLargeForRange,
           request.texts.interval);
    return answer;
  }
  // Both ends are checked before returning, so S and E can both be refused at once.
  if (!start) {
    Refuse(answer.field_problems, SettingField::From, SettingRefusal::StationInGap,
           std::string(TrimBlanks(request.texts.from)));
  }
  if (!end) {
    Refuse(answer.field_problems, SettingField::To, SettingRefusal::StationInGap,
           std::string(TrimBlanks(request.texts.to)));
  }
  if (!start || !end) {
    return answer;
  }
  // The distance comparison covers the routes with equations that SettingOrderProblems skipped.
  if (start->distance > end->distance) {
    Refuse(answer.field_problems, SettingField::To, SettingRefusal::EmptyRange);
    return answer;
  }
  // The size is judged last, because the grid needs a placed and non-empty range.
  const RouteProblem size = SectionCountProblem(read.route, answer.settings);
  if (!size.ok()) {
    answer.problems.push_back(size);
    return answer;
  }
  // The route is moved into the answer only when every check has passed.
  answer.route = std::move(read.route);
  answer.checks = CheckTransitions(answer.route, answer.settings);
  answer.sign_notes = SignWarnings(answer.route);
  answer.speed_notes = SpeedNotes(answer.route, answer.settings);
  return answer;
}
