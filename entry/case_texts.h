// How the window names a transition's case, which edge is outside, and what a slope's sign means.
#pragma once

#include <string>

// The case in words, as the window's case line and the diagram give it, with the outside edge:
// "第一缓和曲线 · 平曲线右偏 · 外侧：左".
// Empty when the turn direction and the curve position match no case.
std::string CaseLine(float turn_direction, float curve_position);

// The legend of the left or the right edge: "左侧 Ip(L)", followed by "（外侧）" or "（内侧）"
// when the turn direction says which way the curve turns.
std::string EdgeLegend(bool left_edge, float turn_direction);

// What the sign of a cross slope means in this program, for the slope fields.
inline constexpr const char* kSlopeSignTip =
    "横坡按输入的正负号保存和显示，单位为 %。\n"
    "计算时外侧横坡由 I1 渐变到 I2，内侧横坡由 I1 渐变到 −I2；\n"
    "平曲线右偏时左侧为外侧，左偏时右侧为外侧。";
