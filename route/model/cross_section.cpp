// Names of the methods and shapes, and the method in words.
#include "route/model/cross_section.h"

#include <array>
#include <utility>

#include "notation/number_text.h"

namespace {

constexpr std::array<std::pair<SuperelevationMethod, const char*>, 5> kMethodNames = {{
    {SuperelevationMethod::SynchronousCubic, "同步三次"},
    {SuperelevationMethod::AboutCentreLine, "绕中线"},
    {SuperelevationMethod::AboutInnerEdge, "绕内边线"},
    {SuperelevationMethod::AboutOuterEdge, "绕外边线"},
    {SuperelevationMethod::AboutMedianEdge, "绕中央分隔带边缘"},
}};

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A number without trailing zeros, with a real minus sign: "0.75", "−3".
std::string ShortNumber(double value) {
  std::string text = FormatFixed(value, 3);
  while (text.ends_with('0')) {
    text.pop_back();
  }
  if (text.ends_with('.')) {
    text.pop_back();
  }
  if (text.starts_with('-')) {
    text.replace(0, 1, "−");
  }
  return text;
}

}  // namespace

const char* MethodName(SuperelevationMethod method) {
  for (const auto& [value, name] : kMethodNames) {
    if (value == method) {
      return name;
    }
  }
  return "";
}

const char* ShapeName(TransitionShape shape) {
  return shape == TransitionShape::Linear ? "线性" : "三次";
}

const char* DesignLineName(DesignLine line) {
  return line == DesignLine::SubgradeEdge ? "路基边缘" : "中线";
}

std::optional<SuperelevationMethod> MethodOfName(std::string_view name) {
  const std::string_view text = Trimmed(name);
  for (const auto& [value, method_name] : kMethodNames) {
    if (text == method_name) {
      return value;
    }
  }
  return std::nullopt;
}

std::optional<TransitionShape> ShapeOfName(std::string_view name) {
  const std::string_view text = Trimmed(name);
  if (text == "线性") {
    return TransitionShape::Linear;
  }
  if (text == "三次") {
    return TransitionShape::Cubic;
  }
  return std::nullopt;
}

std::optional<DesignLine> DesignLineOfName(std::string_view name) {
  const std::string_view text = Trimmed(name);
  if (text == "路基边缘") {
    return DesignLine::SubgradeEdge;
  }
  if (text == "中线") {
    return DesignLine::CentreLine;
  }
  return std::nullopt;
}

const char* AxisName(SuperelevationMethod method) {
  switch (method) {
    case SuperelevationMethod::SynchronousCubic:
    case SuperelevationMethod::AboutCentreLine:
      return "中线";
    case SuperelevationMethod::AboutInnerEdge:
      return "内边线";
    case SuperelevationMethod::AboutOuterEdge:
      return "外边线";
    case SuperelevationMethod::AboutMedianEdge:
      return "中央分隔带边缘";
  }
  return "";
}

std::string MethodDescription(const SectionMethod& method) {
  std::string text = method.standard() ? std::string("绕") + AxisName(method.method) + "旋转，" +
                                             ShapeName(method.shape) + "渐变"
                                       : std::string("绕中线旋转，两侧边缘同步三次渐变");
  if (method.section) {
    const CrossSection& section = *method.section;
    text += method.divided() ? "；单侧行车道宽 " : "；路面宽 ";
    text += FormatFixed(section.pavement, 2) + " m，路肩 " + FormatFixed(section.shoulder, 2) +
            " m，路肩横坡 " +
            (section.shoulder_slope ? ShortNumber(*section.shoulder_slope) + " %" : "同路拱横坡");
  }
  if (method.widening) {
    text += "；加宽 " + FormatFixed(*method.widening, 2) + " m，" +
            ShapeName(method.widening_shape) + "过渡";
  } else if (method.widening_shape != TransitionShape::Linear) {
    text += std::string("；加宽") + ShapeName(method.widening_shape) + "过渡";
  }
  if (method.section && !method.divided() && method.design_line == DesignLine::CentreLine) {
    text += "；设计高：中线（正常路拱）";
  }
  return text;
}

std::optional<double> AxisWidth(const SectionMethod& method) {
  if (!method.section || !method.standard()) {
    return std::nullopt;
  }
  const double b = method.section->pavement;
  switch (method.method) {
    case SuperelevationMethod::AboutCentreLine:
      return b / 2;
    case SuperelevationMethod::AboutInnerEdge:
    case SuperelevationMethod::AboutOuterEdge:
    case SuperelevationMethod::AboutMedianEdge:
      return b;
    case SuperelevationMethod::SynchronousCubic:
      break;
  }
  return std::nullopt;
}
