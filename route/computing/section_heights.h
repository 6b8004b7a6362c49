// The cross section at one station under a superelevation method: the widths of the subgrade on
// each side, the heights of its edges and of the centre line against the design line, and the
// slope of each half.
#pragma once

#include "route/model/cross_section.h"
#include "route/model/route.h"

// One station's section. Heights are metres against the design line (positive above it); slopes
// are percent, positive where the edge stands above the centre line. Widths are metres from the
// centre line (a divided road's: from its median edge) to the subgrade edge, widening included.
struct SectionGeometry {
  double left_width = 0;
  double right_width = 0;
  double left_height = 0;
  double centre_height = 0;
  double right_height = 0;
  double left_slope = 0;
  double right_slope = 0;
};

// What one curve gives its sections: the normal crown I1 and full superelevation I2 (percent),
// its turn and its full widening b (metres, on the inner side).
struct CurveSuperelevation {
  double i1 = 0;
  double i2 = 0;
  bool right_turn = true;  // the outer side is then the left
  double widening = 0;
};

// The progress u at share k of a transition: k, or 3k² − 2k³.
double Progress(TransitionShape shape, double k);

// The section outside the transitions: both halves at I1 (the carriageway's slope), the shoulders
// at their own slope, no widening. Undivided: both subgrade edges on the design line, the centre
// line b_J·i_J + (B/2)·i_G above it; divided: the median edges on the design line, each subgrade
// edge −(b1·i_G + b_J·i_J).
SectionGeometry NormalSection(const SectionMethod& method, const CurveSuperelevation& curve);

// The section at share k (0 at the transition's normal end, the shoulders already turned to the
// crown slope; 1 at full superelevation) of a transition under one of the standard's methods, by
// the textbook's tables (绕内边线, 绕中线) and the derivations for the outer edge and the median
// edges: u = Progress(shape, k), b_x = b · Progress(widening shape, k). The halves' slopes are
// (edge − centre) / width; a divided road's are its carriageways' slopes. Without a cross section
// the widths are B = 2 m and b_J = 0 and only the slopes mean anything.
SectionGeometry StandardSection(const SectionMethod& method, const CurveSuperelevation& curve,
                                double k);

// The section at share k of a transition of the program's own method, whose carriageway slopes
// `left` and `right` (percent) are given: the centre line keeps its height, each subgrade edge
// stands at the centre's height plus its width times its slope (the shoulders turned with the
// carriageway), widening b_x on the inner side.
SectionGeometry SynchronousSection(const SectionMethod& method, const CurveSuperelevation& curve,
                                   double k, double left, double right);

// Where a place along the road stands on a curve: outside its transitions (a tangent, or a curve
// without superelevation), in one (share k from its normal end), or at full superelevation.
enum class SectionStage { Normal, Transition, Full };
struct CurvePlace {
  SectionStage stage = SectionStage::Normal;
  double k = 0;  // 0..1 in a transition; 1 at full superelevation
};
CurvePlace PlaceOnCurve(const RouteCurve& curve, double distance);

// The curve's own figures under the method: I1, I2, the turn, its widening or the method's.
CurveSuperelevation SuperelevationOf(const RouteCurve& curve, const SectionMethod& method);

// The section at a place along the road on `curve` (the curve whose formulas hold there). `left`
// and `right` are the program's own slopes at the place, used by its own method.
SectionGeometry SectionAt(const RouteCurve& curve, const SectionMethod& method, double distance,
                          double left, double right);
