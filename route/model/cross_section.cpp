// Names of the methods and shapes, read back from their names.
#include "route/model/cross_section.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

// MethodName and MethodOfName both read this one table, so each name read back gives the method it
// was written for.
constexpr std::array<std::pair<SuperelevationMethod, const char*>, 5> kMethodNames = {{
    {SuperelevationMethod::SynchronousCubic, "同步三次"},
    {SuperelevationMethod::AboutCentreLine, "绕中线"},
    {SuperelevationMethod::AboutInnerEdge, "绕内边线"},
    {SuperelevationMethod::AboutOuterEdge, "绕外边线"},
    {SuperelevationMethod::AboutMedianEdge, "绕中央分隔带边缘"},
}};

// Only spaces are cut from the ends, not tabs; text of spaces alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

const char* MethodName(SuperelevationMethod method) {
  for (const auto& [value, name] : kMethodNames) {
    if (value == method) {
      return name;
    }
  }
  // A value that is not in the table is named by an empty string.
  return "";
}

// Any value other than Linear is named 三次.
const char* ShapeName(TransitionShape shape) {
  return shape == TransitionShape::Linear ? "线性" : "三次";
}

const char* DesignLineName(DesignLine line) {
  return line == DesignLine::SubgradeEdge ? "路基边缘" : "中线";
}

// After trimming, the text must equal a name exactly; any other text gives nothing.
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

// The edge methods count only the full superelevation. For example, with i1 = −2 and i2 = 6, 绕内边线
// gives 6, while 绕中线 gives |6 − (−2)| = 8.
double AxisSlopeChange(SuperelevationMethod method, double i1, double i2) {
  switch (method) {
    case SuperelevationMethod::AboutInnerEdge:
    case SuperelevationMethod::AboutOuterEdge:
      return std::fabs(i2);
    case SuperelevationMethod::SynchronousCubic:
    case SuperelevationMethod::AboutCentreLine:
    case SuperelevationMethod::AboutMedianEdge:
      break;
  }
  return std::fabs(i2 - i1);
}

// Without a cross section, or for 同步三次, there is no width. For example, a 7.5 m pavement gives
// 3.75 about the centre line and 7.5 about an edge.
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
