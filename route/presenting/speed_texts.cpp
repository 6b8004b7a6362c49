// The design speed's texts.
#include "route/presenting/speed_texts.h"

#include "notation/gradient_text.h"
#include "notation/number_text.h"
#include "route/model/design_speed.h"

namespace {

std::string SpeedText(int kmh) {
  return "设计速度 " + WholeNumberText(kmh) + " km/h";
}

std::string StandardRateText(const StandardRate& rate) {
  return "1/" + WholeNumberText(rate.n) + "，" + RateAxisName(rate.axis);
}

}  // namespace

std::vector<std::string> DesignSpeedChoices() {
  std::vector<std::string> choices = {kSpeedNotGiven};
  for (const DesignSpeedFigures& speed : kDesignSpeeds) {
    choices.push_back(WholeNumberText(speed.kmh));
  }
  return choices;
}

std::optional<std::string> SpeedTextOfChoice(int choice) {
  if (choice < 1 || choice > static_cast<int>(kDesignSpeeds.size())) {
    return std::nullopt;
  }
  return WholeNumberText(kDesignSpeeds[static_cast<std::size_t>(choice - 1)].kmh);
}

int SpeedChoiceOfText(const std::string& text) {
  const std::optional<int> kmh = SpeedOfText(text);
  for (std::size_t i = 0; kmh && i < kDesignSpeeds.size(); ++i) {
    if (kDesignSpeeds[i].kmh == *kmh) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

std::string SpeedsListed() {
  std::string listed;
  for (std::size_t i = 0; i < kDesignSpeeds.size(); ++i) {
    listed += i == 0 ? "" : i + 1 == kDesignSpeeds.size() ? " 或 " : "、";
    listed += WholeNumberText(kDesignSpeeds[i].kmh);
  }
  return listed;
}

std::string DesignSpeedStatement(const RouteSettings& settings) {
  const std::optional<StandardRate> standard = SettingsStandardRate(settings);
  if (!standard) {
    return "";
  }
  const std::string speed = SpeedText(*settings.design_speed) + "，最大超高渐变率";
  if (settings.max_rate_given && settings.max_rate) {
    return speed + "按给定 " + GradientText(*settings.max_rate) + "（标准为 " +
           StandardRateText(*standard) + "）";
  }
  return speed + " 1/" + WholeNumberText(standard->n) + "（" + RateAxisName(standard->axis) + "）";
}

std::string SpeedNoteMessage(const SpeedNote& note) {
  if (note.kind == SpeedNoteKind::GivenRate) {
    return "最大渐变率按给定 " + GradientText(note.value) + "，不用" + SpeedText(note.kmh) +
           " 的标准值 " + GradientText(note.limit) + "（" + RateAxisName(note.axis) + "）";
  }
  std::string where = "第 " + WholeNumberText(note.line) + " 行";
  if (!note.name.empty()) {
    where += " " + note.name;
  }
  const std::string radius = "半径 " + ShortMetres(note.value) + " m 小于" + SpeedText(note.kmh);
  if (note.kind == SpeedNoteKind::BelowPlainRadius) {
    return where + "：不设超高，" + radius + " 不设超高的最小半径 " + ShortMetres(note.limit) +
           " m（路拱横坡" + (note.steep_crown ? "大于" : "不大于") + " " +
           WholeNumberText(static_cast<long long>(kPlainRadiusCrownPercent)) + " %）";
  }
  return where + "：" + radius + " 圆曲线最小半径的极限值 " + ShortMetres(note.limit) + " m";
}
