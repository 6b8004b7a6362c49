// The rules of a route request: the table's, the settings', the range's and the size's.
#include "route/computing/route_request.h"

#include <cmath>
#include <optional>

#include "entry/prompt_texts.h"
#include "entry/refusal_texts.h"
#include "notation/gradient_text.h"
#include "notation/number_conversion.h"
#include "notation/number_text.h"
#include "route/reading/equations_table.h"
#include "route/reading/limit_texts.h"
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

void ReadCheckSettings(const std::string& width, const std::string& max_rate,
                       const std::string& min_rate, SettingsRead& read) {
  if (!Blank(width)) {
    const Converted<double> metres = ConvertDouble(width);
    if (!metres.ok() || !(metres.value > 0)) {
      Refuse(SettingField::Width, "宽度须大于零，以米计（中线至边缘），例如 3.75。", read.problems);
    } else if (!WidthWithinLimits(metres.value)) {
      Refuse(SettingField::Width, WidthBeyondLimitText(width), read.problems);
    } else {
      read.settings.width = metres.value;
    }
  }
  if (!Blank(max_rate)) {
    read.settings.max_rate = ReadGradient(SettingField::MaxRate, max_rate, read.problems);
  }
  std::optional<double> least;
  if (!Blank(min_rate)) {
    least = ReadGradient(SettingField::MinRate, min_rate, read.problems);
    if (least) {
      read.settings.min_rate = *least;
    }
  }
  if (least && read.settings.max_rate && *least > *read.settings.max_rate) {
    Refuse(SettingField::MinRate,
           "最小渐变率 " + min_rate + " 大于最大渐变率 " + max_rate +
               "：排水所需的最小渐变率须不大于最大渐变率。",
           read.problems);
  }
}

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

SettingsRead ReadRouteSettings(const std::string& interval, const std::string& from,
                               const std::string& to, bool ordered_by_number) {
  SettingsRead read;
  if (const std::optional<double> dl = ReadInterval(interval, read.problems)) {
    read.settings.interval = *dl;
  }
  const bool start = ReadStation(SettingField::From, from, read.settings.from, read.problems);
  const bool end = ReadStation(SettingField::To, to, read.settings.to, read.problems);
  if (ordered_by_number && start && end && read.settings.from && read.settings.to &&
      *read.settings.from > *read.settings.to) {
    Refuse(SettingField::To, kEmptyRange, read.problems);
  }
  return read;
}

RouteAnswer AnswerRouteRequest(const RouteRequest& request) {
  RouteAnswer answer;
  RouteDefaults defaults;
  std::vector<FieldProblem> i1_problems;
  defaults.i1 = ReadDefaultI1(request.texts.i1, i1_problems);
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
  // With station equations a smaller number may lie further along the road: S and E are then
  // compared by distance once the route is known.
  SettingsRead settings =
      ReadRouteSettings(request.texts.interval, request.texts.from, request.texts.to,
                        read.route.equations.equations.empty() && !defaults.equations_refused);
  ReadCheckSettings(request.texts.width, request.texts.max_rate, request.texts.min_rate, settings);
  const SectionRead section = ReadSectionTexts(request.texts.section);
  settings.settings.method = section.method;
  for (const SectionRefusal& refusal : section.refusals) {
    Refuse(refusal.field, refusal.reason, settings.problems);
  }
  for (const RouteCurve* curve : CurvesWidenedTooFar(read.route, section.method)) {
    answer.problems.push_back(
        ProblemAt(RouteFault::BadWidening, curve->line, ColumnOf(RouteColumn::Widening)));
  }
  answer.field_problems = std::move(settings.problems);
  answer.field_problems.insert(answer.field_problems.end(), i1_problems.begin(), i1_problems.end());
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
