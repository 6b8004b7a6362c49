// The rules of the method's and the cross section's texts.
#include "route/reading/section_settings.h"

#include <algorithm>
#include <cmath>

#include "notation/number_conversion.h"
#include "notation/number_text.h"

namespace {

// The text after NormalizeWidth, with the spaces at both ends cut; only ' ' counts as a space
// here. For an all-space text the first erase (from npos) empties it, and the second, at npos + 1,
// which wraps to 0, leaves it empty.
std::string Trimmed(std::string_view text) {
  std::string trimmed = NormalizeWidth(text);
  trimmed.erase(0, trimmed.find_first_not_of(' '));
  trimmed.erase(trimmed.find_last_not_of(' ') + 1);
  return trimmed;
}

// None for a text ConvertDouble refuses and for an infinite or NaN result, so every caller
// compares finite numbers only.
std::optional<double> Number(const std::string& text) {
  const Converted<double> read = ConvertDouble(text);
  if (!read.ok() || !std::isfinite(read.value)) {
    return std::nullopt;
  }
  return read.value;
}

}  // namespace

const std::vector<SectionOption>& SectionOptions() {
  // Built once, on the first call; SectionOptionOf hands out pointers into it, which stay valid
  // for the rest of the run.
  static const std::vector<SectionOption> options = {
      {"--method", &SectionTexts::method, SettingField::Method},
      {"--shape", &SectionTexts::shape, SettingField::Shape},
      {"--pavement", &SectionTexts::pavement, SettingField::Pavement},
      {"--shoulder", &SectionTexts::shoulder, SettingField::Shoulder},
      {"--shoulder-slope", &SectionTexts::shoulder_slope, SettingField::ShoulderSlope},
      {"--widening", &SectionTexts::widening, SettingField::Widening},
      {"--widening-shape", &SectionTexts::widening_shape, SettingField::WideningShape},
      {"--design-line", &SectionTexts::design_line, SettingField::DesignLine},
  };
  return options;
}

const SectionOption* SectionOptionOf(std::string_view option) {
  // Whole names are compared: "--shoulder" finds only its own entry, never "--shoulder-slope", and
  // a prefix such as "--wid" finds none.
  for (const SectionOption& known : SectionOptions()) {
    if (option == known.option) {
      return &known;
    }
  }
  return nullptr;
}

std::optional<double> ReadWidening(std::string_view text) {
  const std::optional<double> metres = Number(Trimmed(text));
  // The negated comparisons turn away NaN as well. The range is closed, so 0 and exactly
  // kMaxWidthMetres / 2 are both taken.
  if (!metres || !(*metres >= 0) || !(*metres <= kMaxWidthMetres / 2)) {
    return std::nullopt;
  }
  // A typed -0 compares equal to 0 and comes back as +0.
  return *metres == 0 ? 0.0 : *metres;
}

// Each blank text leaves its SectionMethod member at its default and adds no refusal. Refusals
// come in checking order: method, the two shapes, design line, pavement, shoulder, shoulder slope,
// widening, then the pavement that a shoulder or slope needs.
SectionRead ReadSectionTexts(const SectionTexts& texts) {
  SectionRead read;
  SectionMethod& method = read.method;
  // Every refusal carries Refusal::NotANumber; only the method's refusal carries the typed text.
  const auto refuse = [&read](SettingField field, SettingRefusal why, std::string typed = "") {
    read.refusals.push_back({field, why, Refusal::NotANumber, std::move(typed)});
  };
  const std::string method_text = Trimmed(texts.method);
  if (!method_text.empty()) {
    if (const std::optional<SuperelevationMethod> known = MethodOfName(method_text)) {
      method.method = *known;
    } else {
      refuse(SettingField::Method, SettingRefusal::UnknownMethod, method_text);
    }
  }
  const auto shape = [&](const std::string& text, SettingField field, TransitionShape& value) {
    const std::string trimmed = Trimmed(text);
    if (trimmed.empty()) {
      return;
    }
    if (const std::optional<TransitionShape> known = ShapeOfName(trimmed)) {
      value = *known;
    } else {
      refuse(field, SettingRefusal::UnknownShape);
    }
  };
  shape(texts.shape, SettingField::Shape, method.shape);
  shape(texts.widening_shape, SettingField::WideningShape, method.widening_shape);
  const std::string line = Trimmed(texts.design_line);
  if (!line.empty()) {
    if (const std::optional<DesignLine> known = DesignLineOfName(line)) {
      method.design_line = *known;
    } else {
      refuse(SettingField::DesignLine, SettingRefusal::UnknownDesignLine);
    }
  }
  // A blank width is none, with no refusal. A given width must lie in (0, kMaxWidthMetres];
  // otherwise it is refused and read as none.
  const auto width = [&](const std::string& text, SettingField field) -> std::optional<double> {
    const std::string trimmed = Trimmed(text);
    if (trimmed.empty()) {
      return std::nullopt;
    }
    const std::optional<double> metres = Number(trimmed);
    if (!metres || !(*metres > 0) || !(*metres <= kMaxWidthMetres)) {
      refuse(field, SettingRefusal::SectionWidthBeyond);
      return std::nullopt;
    }
    return metres;
  };
  const std::optional<double> pavement = width(texts.pavement, SettingField::Pavement);
  // A shoulder of 0, the default, is no shoulder: given or not, the same section.
  const std::string shoulder_text = Trimmed(texts.shoulder);
  const std::optional<double> no_shoulder = Number(shoulder_text);
  // A shoulder that reads as 0 (or -0) counts as not given, so it needs no pavement. A shoulder
  // that is refused still counts as given.
  const bool shoulder_given = !shoulder_text.empty() && !(no_shoulder && *no_shoulder == 0);
  const std::optional<double> shoulder =
      shoulder_given ? width(shoulder_text, SettingField::Shoulder) : std::nullopt;
  std::optional<double> shoulder_slope;
  const std::string slope = SlopeText(texts.shoulder_slope);
  if (!slope.empty()) {
    shoulder_slope = Number(slope);
    // The slope must be at most 0 and within SlopeWithinLimit. A refused slope is dropped, but its
    // text still asks for a pavement below.
    if (!shoulder_slope || !(*shoulder_slope <= 0) || !SlopeWithinLimit(*shoulder_slope)) {
      refuse(SettingField::ShoulderSlope, SettingRefusal::ShoulderSlopeBeyond);
      shoulder_slope.reset();
    }
  }
  const std::string widening_text = Trimmed(texts.widening);
  if (!widening_text.empty()) {
    method.widening = ReadWidening(widening_text);
    // The half-pavement limit applies only when the pavement was read: pavement 7 with widening 4
    // (above 3.5) is refused. Without a pavement, only ReadWidening's own limit holds.
    if (!method.widening || (pavement && *method.widening > *pavement / 2)) {
      method.widening.reset();
      refuse(SettingField::Widening, SettingRefusal::WideningBeyond);
    }
  }
  // The section exists only with a pavement; a missing shoulder becomes 0 and a missing slope
  // stays none.
  if (pavement) {
    method.section = CrossSection{*pavement, shoulder.value_or(0), shoulder_slope};
  } else if (shoulder_given || !slope.empty()) {
    refuse(SettingField::Pavement, SettingRefusal::ShoulderWithoutPavement);
  }
  return read;
}

std::vector<const RouteCurve*> CurvesWidenedTooFar(const Route& route,
                                                   const SectionMethod& method) {
  std::vector<const RouteCurve*> curves;
  // Without a cross section there is no pavement to compare, so no curve is listed. The pointers
  // point into route.curves and last while it is unchanged.
  if (!method.section) {
    return curves;
  }
  for (const RouteCurve& curve : route.curves) {
    if (curve.widening && *curve.widening > method.section->pavement / 2) {
      curves.push_back(&curve);
    }
  }
  return curves;
}
