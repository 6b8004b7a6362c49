// The names, captions and choices of the method's and the cross section's fields.
#include "route/presenting/section_fields.h"

#include "route/model/cross_section.h"

const char* SectionFieldName(SettingField field) {
  switch (field) {
    case SettingField::Method:
      return "超高方式";
    case SettingField::Shape:
      return "渐变方式";
    case SettingField::Pavement:
      return "路面宽度";
    case SettingField::Shoulder:
      return "路肩宽度";
    case SettingField::ShoulderSlope:
      return "路肩横坡";
    case SettingField::Widening:
      return "加宽";
    case SettingField::WideningShape:
      return "加宽渐变方式";
    case SettingField::DesignLine:
      return "设计高";
    default:
      return "";
  }
}

std::string SectionFieldCaption(SettingField field) {
  const char* unit = field == SettingField::ShoulderSlope ? "（%）"
                     : field == SettingField::Pavement || field == SettingField::Shoulder ||
                             field == SettingField::Widening
                         ? "（m）"
                         : "";
  return std::string(SectionFieldName(field)) + unit;
}

std::vector<std::string> SectionFieldChoices(SettingField field) {
  switch (field) {
    case SettingField::Method:
      return {MethodName(SuperelevationMethod::SynchronousCubic),
              MethodName(SuperelevationMethod::AboutCentreLine),
              MethodName(SuperelevationMethod::AboutInnerEdge),
              MethodName(SuperelevationMethod::AboutOuterEdge),
              MethodName(SuperelevationMethod::AboutMedianEdge)};
    case SettingField::Shape:
    case SettingField::WideningShape:
      return {ShapeName(TransitionShape::Linear), ShapeName(TransitionShape::Cubic)};
    case SettingField::DesignLine:
      return {DesignLineName(DesignLine::SubgradeEdge), DesignLineName(DesignLine::CentreLine)};
    default:
      return {};
  }
}

std::string WideningAccepted() {
  return "加宽须不小于零，以米计，且不超过半幅路面宽，例如 0.8。";
}
