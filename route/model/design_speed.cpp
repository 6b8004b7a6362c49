// The design speeds' figures looked up.
#include "route/model/design_speed.h"

#include <cmath>
#include <string>

// A linear search of the seven speeds. The pointer is into the constexpr table, so it stays valid;
// any other speed gives nullptr.
const DesignSpeedFigures* FiguresOfSpeed(int kmh) {
  for (const DesignSpeedFigures& speed : kDesignSpeeds) {
    if (speed.kmh == kmh) {
      return &speed;
    }
  }
  return nullptr;
}

// Any byte that is neither an ASCII digit nor the lead of a full-width digit rejects the text,
// inner spaces included. For example, "８０" reads as 80.
std::optional<int> SpeedOfText(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) {
    return std::nullopt;
  }
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  // Full-width digits (０ … ９: EF BC 90 … EF BC 99) read as their ASCII fellows.
  std::string digits;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= '0' && c <= '9') {
      digits += static_cast<char>(c);
    } else if (c == 0xEF && i + 2 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) == 0xBC &&
               static_cast<unsigned char>(text[i + 2]) >= 0x90 &&
               static_cast<unsigned char>(text[i + 2]) <= 0x99) {
      digits += static_cast<char>('0' + (static_cast<unsigned char>(text[i + 2]) - 0x90));
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  // Every non-space byte either adds a digit or returns early, so digits is never empty here.
  // Capping it at three digits keeps std::stoi from overflowing.
  if (digits.size() > 3) {
    return std::nullopt;
  }
  const int kmh = std::stoi(digits);
  // The number must be one of the table's speeds. For example, "070" reads as 70 and gives
  // nothing, while "080" gives 80.
  return FiguresOfSpeed(kmh) != nullptr ? std::optional<int>(kmh) : std::nullopt;
}

// Chooses which of the standard's two gradient rows a method is judged against.
RateAxis AxisOfMethod(SuperelevationMethod method) {
  switch (method) {
    case SuperelevationMethod::SynchronousCubic:
    case SuperelevationMethod::AboutCentreLine:
      return RateAxis::CentreLine;
    case SuperelevationMethod::AboutInnerEdge:
    case SuperelevationMethod::AboutOuterEdge:
    case SuperelevationMethod::AboutMedianEdge:
      return RateAxis::Edge;
  }
  return RateAxis::CentreLine;
}

const char* RateAxisName(RateAxis axis) {
  return axis == RateAxis::CentreLine ? "中线" : "边线";
}

// For example, at 80 km/h 绕中线 gives n = 200 (1/200), and 绕外边线 gives n = 150.
StandardRate StandardMaxRate(const DesignSpeedFigures& speed, SuperelevationMethod method) {
  const RateAxis axis = AxisOfMethod(method);
  return {axis == RateAxis::CentreLine ? speed.centre_rate : speed.edge_rate, axis};
}

// At 80 km/h, a crown of −2 % gives 2500 m, and a crown of −2.5 % gives 3350 m.
double PlainRadius(const DesignSpeedFigures& speed, double i1) {
  return std::fabs(i1) <= kPlainRadiusCrownPercent ? speed.plain_radius : speed.plain_radius_steep;
}
