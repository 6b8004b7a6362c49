// The texts of values as the window's fields show them: a blank, the number, its unit.
#pragma once

#include <string>

// What the interval's field shows in single mode.
inline constexpr const char* kSingleModeText = "单点计算";

// " 60.000 米": a length, an interval or a distance Lp in metres.
std::string MetresText(double metres);

// " 2.625 %": a cross slope rounded to three decimals, ties to the even digit; the step-through
// writes Ip(L) with "%" instead of " %".
std::string SlopeText(float slope, const char* unit = " %");
