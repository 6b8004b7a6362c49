// The standard's limits by design speed (设计速度): the largest superelevation gradient by the
// position of the rotation axis, and the radii of circular curves. One table for every reader.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "route/model/cross_section.h"

// Where the rotation axis lies, as the standard's gradient table tells its two rows apart: on the
// centre line (中线), or on an edge (边线: the inner or outer carriageway edge, a median edge).
enum class RateAxis { CentreLine, Edge };

// One design speed's figures. Gradients as n of 1/n; radii in metres.
struct DesignSpeedFigures {
  int kmh;                    // 设计速度, km/h
  int centre_rate;            // 最大超高渐变率, axis on the centre line: 1/centre_rate
  int edge_rate;              // 最大超高渐变率, axis on an edge: 1/edge_rate
  double general_radius;      // 圆曲线最小半径, 一般值
  double least_radius;        // 圆曲线最小半径, 极限值 (maximum superelevation 8 %)
  double plain_radius;        // 不设超高的最小半径, crown |I1| ≤ 2 %
  double plain_radius_steep;  // 不设超高的最小半径, crown |I1| > 2 %
};

// The seven design speeds, fastest first.
inline constexpr std::array<DesignSpeedFigures, 7> kDesignSpeeds = {{
    {120, 250, 200, 1000, 650, 5500, 7500},
    {100, 225, 175, 700, 400, 4000, 5250},
    {80, 200, 150, 400, 250, 2500, 3350},
    {60, 175, 125, 200, 125, 1500, 1900},
    {40, 150, 100, 100, 60, 600, 800},
    {30, 125, 75, 65, 30, 350, 450},
    {20, 100, 50, 30, 15, 150, 200},
}};

// The crown (|I1|, percent) up to which the smaller 不设超高 radius holds.
inline constexpr double kPlainRadiusCrownPercent = 2;

// The figures of a speed, or nothing for a speed the table does not have.
const DesignSpeedFigures* FiguresOfSpeed(int kmh);

// The speed a text names: one of the table's, as digits with blanks around them (full-width
// digits too); nothing for any other text.
std::optional<int> SpeedOfText(std::string_view text);

// The axis of a method: the centre line for 绕中线 and the program's own 同步三次; an edge for
// 绕内边线, 绕外边线 and 绕中央分隔带边缘.
RateAxis AxisOfMethod(SuperelevationMethod method);

// The axis as the standard's table names it: "中线" or "边线".
const char* RateAxisName(RateAxis axis);

// The standard's largest gradient for a speed and the axis of a method.
struct StandardRate {
  int n = 0;  // the gradient is 1/n
  RateAxis axis = RateAxis::CentreLine;

  double rate() const { return 1.0 / n; }
};
StandardRate StandardMaxRate(const DesignSpeedFigures& speed, SuperelevationMethod method);

// The least radius of a curve without superelevation on a crown of |i1| percent.
double PlainRadius(const DesignSpeedFigures& speed, double i1);
