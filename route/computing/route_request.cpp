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
#include "route/reading/equations_table.h"
#include "route/reading/route_messages.h"
#include "route/reading/route_reader.h"

namespace {

constexpr const char* kIntervalAccepted = "断面间距须大于零，以米计，例如 20。";
constexpr const char* kEmptyRange = "起始桩号在终止桩号之后，没有要列出的断面。";

// A station the route does not have, named as it was typed.
void RefuseGapStation(SettingField field, const std::string& typed,
                      std::vector<FieldProblem>& problems) {
  const std::string reason = (typed.empty() ? std::string("此桩号") : "桩号“" + typed + "”") +
                             "落在短链缺少的桩号之中，路线上没有这个桩号。";
  problems.push_back({field, reason, SettingFieldName(field) + "：" + reason, typed});
}

void Refuse(SettingField field, const std::string& reason, std::vector<FieldProblem>& problems) {
  problems.push_back({field, reason, SettingFieldName(field) + "：" + reason});
}

std::optional<double> ReadInterval(const std::string& text, std::vector<FieldProblem>& problems) {
  const Converted<double> read = ConvertDouble(text);
  if (!read.ok()) {
    Refuse(SettingField::Interval, RefusalReason(RefusalOfNumber(read.failure)) + kIntervalAccepted,
           problems);
    return std::nullopt;
  }
  if (!(read.value > 0)) {
    Refuse(SettingField::Interval, kIntervalAccepted, problems);
    return std::nullopt;
  }
  if (!(read.value >= kMinIntervalMetres)) {
    const std::string millimetre = FormatFixed(kMinIntervalMetres, 3);
    Refuse(
        SettingField::Interval,
        "断面间距小于 " + millimetre + " m：桩号写到毫米，断面间距须不小于 " + millimetre + " m。",
        problems);
    return std::nullopt;
  }
  if (!(read.value <= kMaxIntervalMetres)) {
    Refuse(SettingField::Interval,
           "断面间距“" + text + "”超出 " + WholeNumberText(kMaxStationMetres / 1000) +
               " km：道路的桩号不超过 ±" + WholeNumberText(kMaxStationMetres) + " m。",
           problems);
    return std::nullopt;
  }
  return read.value;
}

// A blank text is the default; anything else must read as a station of a road.
bool ReadStation(SettingField field, const std::string& text, std::optional<double>& station,
                 std::vector<FieldProblem>& problems) {
  if (text.find_first_not_of(' ') == std::string::npos) {
    station.reset();
    return true;
  }
  const Converted<double> read = ConvertStation(text);
  if (!read.ok()) {
    Refuse(field, RefusalExplanation(prompt::kStartStation, RefusalOfNumber(read.failure)),
           problems);
    return false;
  }
  if (!StationWithinLimit(read.value)) {
    Refuse(field, StationBeyondLimitText(""), problems);
    return false;
  }
  station = read.value;
  return true;
}

constexpr const char* kRateAccepted = "渐变率须大于零，写成 1/n 或小数，例如 1/330 或 0.003。";

bool Blank(const std::string& text) {
  return text.find_first_not_of(' ') == std::string::npos;
}

// A gradient as 1/n or a decimal, no steeper than kMaxGradient; nothing after a refusal.
std::optional<double> ReadGradient(SettingField field, const std::string& text,
                                   std::vector<FieldProblem>& problems) {
  const std::optional<double> rate = ConvertGradient(text);
  if (!rate) {
    Refuse(field, kRateAccepted, problems);
    return std::nullopt;
  }
  if (!(*rate <= kMaxGradient)) {
    Refuse(field,
           "渐变率“" + text + "”过陡：边缘的渐变率不超过 1/" + FormatFixed(1 / kMaxGradient, 0) +
               "，写成 1/n 或小数，例如 1/330 或 0.003。",
           problems);
    return std::nullopt;
  }
  return rate;
}

// The default I1 of a text: nothing for a blank one; a slope as the slope prompts take it (a
// trailing "%" too) within ±kMaxSlopePercent; a refusal of the field "I1" otherwise.
std::optional<float> ReadDefaultI1(const std::string& text, std::vector<FieldProblem>& problems) {
  const std::string slope = SlopeText(text);
  if (slope.empty()) {
    return std::nullopt;
  }
  const Converted<float> read = ConvertSingle(slope);
  if (!read.ok()) {
    Refuse(SettingField::I1, RefusalExplanation(prompt::kStartSlope, RefusalOfNumber(read.failure)),
           problems);
    return std::nullopt;
  }
  if (!SlopeWithinLimit(read.value)) {
    Refuse(SettingField::I1, RefusalExplanation(prompt::kStartSlope, Refusal::OutOfRange),
           problems);
    return std::nullopt;
  }
  return read.value;
}

// Where a field's problems stand among those of the settings read: DL, S, E, B′, the gradients,
// the method's and the cross section's, then I1.
int ProblemRank(SettingField field) {
  return field == SettingField::I1 ? static_cast<int>(SettingField::DesignLine) + 1
                                   : static_cast<int>(field);
}

// The problems of the texts read with those of their order, each after its field's fellows.
std::vector<FieldProblem> WithOrderProblems(std::vector<FieldProblem> problems,
                                            const std::vector<FieldProblem>& order) {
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

std::string SettingFieldName(SettingField field) {
  switch (field) {
    case SettingField::Interval:
      return "DL";
    case SettingField::From:
      return "S";
    case SettingField::To:
      return "E";
    case SettingField::I1:
      return "I1";
    case SettingField::Width:
      return "B′";
    case SettingField::MaxRate:
      return "最大渐变率";
    case SettingField::MinRate:
      return "最小渐变率";
    default:
      return SectionFieldName(field);
  }
}

SettingTextsRead ReadSettingTexts(const SettingTexts& texts) {
  SettingTextsRead read;
  RouteSettings& settings = read.settings;
  std::vector<FieldProblem>& problems = read.problems;
  if (const std::optional<double> dl = ReadInterval(texts.interval, problems)) {
    settings.interval = *dl;
  }
  ReadStation(SettingField::From, texts.from, settings.from, problems);
  ReadStation(SettingField::To, texts.to, settings.to, problems);
  if (!Blank(texts.width)) {
    const Converted<double> metres = ConvertDouble(texts.width);
    if (!metres.ok() || !(metres.value > 0)) {
      Refuse(SettingField::Width, "宽度须大于零，以米计（中线至边缘），例如 3.75。", problems);
    } else if (!WidthWithinLimits(metres.value)) {
      Refuse(SettingField::Width, WidthBeyondLimitText(texts.width), problems);
    } else {
      settings.width = metres.value;
    }
  }
  if (!Blank(texts.max_rate)) {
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
  for (const SectionRefusal& refusal : section.refusals) {
    Refuse(refusal.field, refusal.reason, problems);
  }
  read.i1 = ReadDefaultI1(texts.i1, problems);
  return read;
}

std::vector<FieldProblem> SettingOrderProblems(const SettingTextsRead& read,
                                               const SettingTexts& texts, bool ordered_by_number) {
  std::vector<FieldProblem> problems;
  const RouteSettings& settings = read.settings;
  if (ordered_by_number && settings.from && settings.to && *settings.from > *settings.to) {
    Refuse(SettingField::To, kEmptyRange, problems);
  }
  const bool least_read = !Blank(texts.min_rate) && !HasProblemOf(read, SettingField::MinRate);
  if (least_read && settings.max_rate && settings.min_rate > *settings.max_rate) {
    Refuse(SettingField::MinRate,
           "最小渐变率 " + texts.min_rate + " 大于最大渐变率 " + texts.max_rate +
               "：排水所需的最小渐变率须不大于最大渐变率。",
           problems);
  }
  return problems;
}

RouteAnswer AnswerRouteRequest(const RouteRequest& request) {
  RouteAnswer answer;
  const SettingTextsRead settings =
      request.settings_read != nullptr ? *request.settings_read : ReadSettingTexts(request.texts);
  RouteDefaults defaults;
  defaults.i1 = settings.i1;
  defaults.crown = request.texts.crown;
  if (request.criteria != nullptr) {
    defaults.criteria = *request.criteria;
  }
  EquationsRead equations;
  if (request.equation_cells != nullptr) {
    equations = ReadEquationCells(*request.equation_cells);
  } else if (!request.breaks_bytes.empty()) {
    equations = ReadStationEquations(request.breaks_bytes);
  }
  const bool apart = request.equation_cells != nullptr || !request.breaks_bytes.empty();
  if (apart) {
    defaults.equations = &equations.equations;
    defaults.equations_refused = !equations.ok();
  }
  answer.equation_problems = std::move(equations.problems);
  RouteRead read = request.cells != nullptr ? ReadCurveCells(*request.cells, defaults)
                                            : ReadRoute(request.table_bytes, defaults);
  answer.problems = std::move(read.problems);
  answer.notes = std::move(read.notes);
  answer.equation_notes = std::move(equations.notes);
  for (const RouteCurve* curve : CurvesWidenedTooFar(read.route, settings.settings.method)) {
    answer.problems.push_back(ProblemAt(RouteFault::BadWidening, curve->line, "加宽"));
  }
  // With station equations a smaller number may lie further along the road: S and E are then
  // compared by distance once the route is known.
  answer.field_problems = WithOrderProblems(
      settings.problems,
      SettingOrderProblems(settings, request.texts,
                           read.route.equations.equations.empty() && !defaults.equations_refused));
  answer.settings = settings.settings;
  if (!answer.ok()) {
    return answer;
  }
  // With the defaults, the range is known only with the route.
  const std::optional<RangePlace> start = RangeStartPlace(read.route, answer.settings);
  const std::optional<RangePlace> end = RangeEndPlace(read.route, answer.settings);
  // S and E rounded to whole multiples of a long DL may leave the road's numbers.
  if (!StationWithinLimit(RangeStart(read.route, answer.settings)) ||
      !StationWithinLimit(RangeEnd(read.route, answer.settings))) {
    Refuse(SettingField::Interval,
           "断面间距“" + request.texts.interval + "”过大：起止桩号取到它的整倍数时超出 ±" +
               WholeNumberText(kMaxStationMetres / 1000) + " km。",
           answer.field_problems);
    return answer;
  }
  if (!start) {
    RefuseGapStation(SettingField::From, std::string(TrimBlanks(request.texts.from)),
                     answer.field_problems);
  }
  if (!end) {
    RefuseGapStation(SettingField::To, std::string(TrimBlanks(request.texts.to)),
                     answer.field_problems);
  }
  if (!start || !end) {
    return answer;
  }
  if (start->distance > end->distance) {
    Refuse(SettingField::To, kEmptyRange, answer.field_problems);
    return answer;
  }
  const RouteProblem size = SectionCountProblem(read.route, answer.settings);
  if (!size.ok()) {
    answer.problems.push_back(size);
    return answer;
  }
  answer.route = std::move(read.route);
  answer.checks = CheckTransitions(answer.route, answer.settings);
  answer.sign_notes = SignWarnings(answer.route);
  return answer;
}
