// What the sign of a cross slope means, and the note for slopes whose signs look mistyped.
#pragma once

// Whether I1 and I2 have the same sign, neither being 0: the outside edge then never passes
// level, which matches no usual superelevation and is almost always a positive crown typed.
bool SameSignSlopes(float i1, float i2);

// The convention in one sentence pair, for help texts, tooltips and report headings.
inline constexpr const char* kSlopeConvention =
    "横坡以边缘高于中线为正、低于中线为负：路拱横坡 I1 为负值（通常 −1.5～−2.5），"
    "I2 为外侧边缘的全超高（正值）。外侧边缘由 I1 经水平升至 I2，内侧边缘由 I1 降至 −I2，"
    "绕中线旋转。";

// The shorter form under a diagram and beside the fields.
inline constexpr const char* kSlopeConventionShort =
    "横坡：边缘高于中线为正，低于中线为负；I1 通常为负，I2 为外侧全超高（正）";

// The note for slopes of the same sign; the calculation and the route still take them.
inline constexpr const char* kSameSignNote =
    "I1 与 I2 同号：外侧边缘始终不经过水平，与通常的超高不符；按本程序的约定，"
    "路拱横坡 I1 通常为负值。";
