// The words of the settings' refusals.
#include "route/presenting/setting_refusals.h"

#include <cmath>

#include "entry/prompt_texts.h"
#include "entry/refusal_texts.h"
#include "notation/number_text.h"
#include "route/model/route_limits.h"
#include "route/presenting/route_messages.h"
#include "route/presenting/section_fields.h"
#include "route/presenting/speed_texts.h"
#include "route/reading/section_settings.h"

namespace {

constexpr const char* kIntervalAccepted = "断面间距须大于零，以米计，例如 20。";
constexpr const char* kRateAccepted = "渐变率须大于零，写成 1/n 或小数，例如 1/330 或 0.003。";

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
    case SettingField::Speed:
      return "设计速度";
    default:
      return SectionFieldName(field);
  }
}

std::string SettingRefusalReason(const FieldProblem& problem) {
  const std::string& typed = problem.typed;
  switch (problem.why) {
    case SettingRefusal::IntervalNotRead:
      return RefusalReason(problem.number) + kIntervalAccepted;
    case SettingRefusal::IntervalNotPositive:
      return kIntervalAccepted;
    case SettingRefusal::IntervalBelowMillimetre: {
      const std::string millimetre = FormatFixed(kMinIntervalMetres, 3);
      return "断面间距小于 " + millimetre + " m：桩号写到毫米，断面间距须不小于 " + millimetre +
             " m。";
    }
    case SettingRefusal::IntervalBeyondLimit:
      return "断面间距“" + typed + "”超出 " + WholeNumberText(kMaxStationMetres / 1000) +
             " km：道路的桩号不超过 ±" + WholeNumberText(kMaxStationMetres) + " m。";
    case SettingRefusal::IntervalTooLargeForRange:
      return "断面间距“" + typed + "”过大：起止桩号取到它的整倍数时超出 ±" +
             WholeNumberText(kMaxStationMetres / 1000) + " km。";
    case SettingRefusal::StationNotRead:
      return RefusalExplanation(prompt::kStartStation, problem.number);
    case SettingRefusal::StationBeyondLimit:
      return StationBeyondLimitText("");
    case SettingRefusal::StationInGap:
      return (typed.empty() ? std::string("此桩号") : "桩号“" + typed + "”") +
             "落在短链缺少的桩号之中，路线上没有这个桩号。";
    case SettingRefusal::EmptyRange:
      return "起始桩号在终止桩号之后，没有要列出的断面。";
    case SettingRefusal::WidthNotPositive:
      return "宽度须大于零，以米计（中线至边缘），例如 3.75。";
    case SettingRefusal::WidthBeyondLimit:
      return WidthBeyondLimitText(typed);
    case SettingRefusal::RateNotRead:
      return kRateAccepted;
    case SettingRefusal::RateTooSteep:
      return "渐变率“" + typed + "”过陡：边缘的渐变率不超过 1/" + FormatFixed(1 / kMaxGradient, 0) +
             "，写成 1/n 或小数，例如 1/330 或 0.003。";
    case SettingRefusal::RateTooFlat:
      return "渐变率“" + typed + "”过缓：边缘的渐变率不小于 1/" +
             WholeNumberText(std::llround(1 / kMinGradient)) +
             "，写成 1/n 或小数，例如 1/330 或 0.003。";
    case SettingRefusal::MinAboveMax:
      return "最小渐变率 " + typed + " 大于最大渐变率 " + problem.limit +
             "：排水所需的最小渐变率须不大于最大渐变率。";
    case SettingRefusal::SlopeNotRead:
      return RefusalExplanation(prompt::kStartSlope, problem.number);
    case SettingRefusal::UnknownMethod:
      return "没有“" + typed +
             "”这种超高方式：可选 同步三次、绕中线、绕内边线、绕外边线、绕中央分隔带边缘。";
    case SettingRefusal::UnknownShape:
      return std::string(SectionFieldName(problem.field)) + "须为 线性 或 三次。";
    case SettingRefusal::UnknownDesignLine:
      return "设计高须为 路基边缘 或 中线。";
    case SettingRefusal::SectionWidthBeyond:
      // A shoulder of 0 is none; a pavement must have a width.
      return std::string(SectionFieldName(problem.field)) +
             (problem.field == SettingField::Shoulder ? "须不小于零" : "须大于零") + "且不超过 " +
             FormatFixed(kMaxWidthMetres, 0) + " m，以米计，例如 " +
             (problem.field == SettingField::Shoulder ? "0.75" : "7") + "。";
    case SettingRefusal::ShoulderSlopeBeyond:
      return "路肩横坡以百分数计，向外侧下倾，与路拱横坡 I1 同为负值，须在 −100 与 0 之间，"
             "例如 −3。";
    case SettingRefusal::WideningBeyond:
      return WideningAccepted();
    case SettingRefusal::ShoulderWithoutPavement:
      return "给出路肩宽度或路肩横坡时须给出路面宽度，以米计，例如 7。";
    case SettingRefusal::UnknownSpeed:
      return std::string(typed.find_first_not_of(' ') == std::string::npos ? "未给出设计速度；"
                                                                           : "") +
             "设计速度须为 " + SpeedsListed() + "（km/h）。";
  }
  return "";
}

std::string SettingRefusalMessage(const FieldProblem& problem) {
  return SettingFieldName(problem.field) + "：" + SettingRefusalReason(problem);
}
