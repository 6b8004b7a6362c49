// The cross section of a road and the way its superelevation is developed (超高方式): the
// rotation axis, the shape of the transition, the pavement and shoulder widths, widening and the
// design line against which the heights are given.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// How the section is turned from the normal crown to full superelevation.
enum class SuperelevationMethod {
  // The program's own: about the centre line, both carriageway edges together on the cubic
  // x²(3 − 2x), the outside edge from I1 to I2 and the inside one from I1 to −I2 at once.
  SynchronousCubic,
  // The two-stage methods of roads without a median: the outer half first to the crown slope
  // on the outer side (one plane), then the whole section about the axis.
  AboutCentreLine,  // 绕中线
  AboutInnerEdge,   // 绕内边线: the inner carriageway edge before widening
  AboutOuterEdge,   // 绕外边线: the outer carriageway edge
  // Divided roads: each carriageway about its own median edge, the median level.
  AboutMedianEdge,  // 绕中央分隔带边缘
};

// How the progress u runs with the share k of a transition's length: u = k, or u = 3k² − 2k³.
enum class TransitionShape { Linear, Cubic };

// The line the heights are given against: the subgrade edge before superelevation and widening
// (二级 and lower roads), or the centre line at the normal crown (rebuilt roads). A divided road's
// heights are always against its median edges.
enum class DesignLine { SubgradeEdge, CentreLine };

// The widths of the section, metres, and the shoulder's cross slope, percent, signed like I1
// (negative: the shoulder falls outward). On a divided road `pavement` is one carriageway's width
// from the median edge to its outer edge (b1).
struct CrossSection {
  double pavement = 0;                   // B (b1)
  double shoulder = 0;                   // b_J
  std::optional<double> shoulder_slope;  // i_J with its sign, percent; none: the crown's, I1
};

// The method and cross section a route is computed with. The defaults are the program's own
// method without a cross section: the table and the check as they have always been.
struct SectionMethod {
  SuperelevationMethod method = SuperelevationMethod::SynchronousCubic;
  TransitionShape shape = TransitionShape::Linear;  // of the two-stage and median methods
  std::optional<CrossSection> section;              // none: slopes only, no heights
  std::optional<double> widening;  // b of the curves without their own, metres; none: 0
  TransitionShape widening_shape = TransitionShape::Linear;
  DesignLine design_line = DesignLine::SubgradeEdge;

  bool standard() const { return method != SuperelevationMethod::SynchronousCubic; }
  bool divided() const { return method == SuperelevationMethod::AboutMedianEdge; }
};

// The names the settings are written with: 同步三次, 绕中线, 绕内边线, 绕外边线, 绕中央分隔带边缘;
// 线性, 三次; 路基边缘, 中线.
const char* MethodName(SuperelevationMethod method);
const char* ShapeName(TransitionShape shape);
const char* DesignLineName(DesignLine line);

// The setting a name stands for (blanks around it do not matter); nothing for another text.
std::optional<SuperelevationMethod> MethodOfName(std::string_view name);
std::optional<TransitionShape> ShapeOfName(std::string_view name);
std::optional<DesignLine> DesignLineOfName(std::string_view name);

// The width from the rotation axis to the outer edge of the carriageway, B′ of the gradient:
// centre line B/2, inner or outer edge B, median edge b1; nothing for the program's own method,
// whose B′ is the route's.
std::optional<double> AxisWidth(const SectionMethod& method);

// Δi of the gradient, percent: the change of the outer carriageway edge's slope against the
// rotation axis over a transition from the crown I1 to full superelevation I2. About the centre
// line or a median edge the edge turns from −i_G to +i_h, |I2 − I1|; about the inner or the outer
// edge both carriageway edges stand level with each other at the normal crown, so the outer edge
// rises (or the inner falls) by B·i_h against the axis: |I2|.
double AxisSlopeChange(SuperelevationMethod method, double i1, double i2);
