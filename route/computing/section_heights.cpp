// Heights and slopes of a section under each superelevation method.
#include "route/computing/section_heights.h"

#include <algorithm>

namespace {

// The section's figures as the formulas take them: magnitudes as fractions (i_G, i_h, i_J), the
// half carriageway (B/2, or b1 on a divided road) and the shoulder.
struct Figures {
  double g = 0;         // i_G
  double h = 0;         // i_h
  double j = 0;         // i_J
  double half = 1;      // B/2 (b1 divided)
  double shoulder = 0;  // b_J
};

Figures FiguresOf(const SectionMethod& method, const CurveSuperelevation& curve) {
  Figures f;
  f.g = -curve.i1 / 100;
  f.h = curve.i2 / 100;
  if (method.section) {
    f.half = method.divided() ? method.section->pavement : method.section->pavement / 2;
    f.shoulder = method.section->shoulder;
    f.j = method.section->shoulder_slope ? -*method.section->shoulder_slope / 100 : f.g;
  } else {
    // Slopes only: a unit half carriageway, the shoulder with it.
    f.j = f.g;
  }
  return f;
}

// The outer and inner sides' figures, placed left and right by the turn.
struct Sides {
  double outer_width = 0, inner_width = 0;
  double outer_height = 0, centre_height = 0, inner_height = 0;
  double outer_slope = 0, inner_slope = 0;  // fractions
};

SectionGeometry Placed(const Sides& s, bool right_turn, double shift) {
  SectionGeometry g;
  g.centre_height = s.centre_height - shift;
  const double outer_height = s.outer_height - shift;
  const double inner_height = s.inner_height - shift;
  if (right_turn) {
    g.left_width = s.outer_width;
    g.right_width = s.inner_width;
    g.left_height = outer_height;
    g.right_height = inner_height;
    g.left_slope = s.outer_slope * 100;
    g.right_slope = s.inner_slope * 100;
  } else {
    g.left_width = s.inner_width;
    g.right_width = s.outer_width;
    g.left_height = inner_height;
    g.right_height = outer_height;
    g.left_slope = s.inner_slope * 100;
    g.right_slope = s.outer_slope * 100;
  }
  return g;
}

// The shift of every height when the design line is the centre line at the normal crown.
double DesignShift(const SectionMethod& method, const Figures& f) {
  if (method.divided() || method.design_line == DesignLine::SubgradeEdge) {
    return 0;
  }
  return f.shoulder * f.j + f.half * f.g;
}

// The slopes of the halves from the heights: (edge − centre) / width.
void HalvesFromHeights(Sides& s) {
  s.outer_slope = (s.outer_height - s.centre_height) / s.outer_width;
  s.inner_slope = (s.inner_height - s.centre_height) / s.inner_width;
}

}  // namespace

double Progress(TransitionShape shape, double k) {
  return shape == TransitionShape::Linear ? k : k * k * (3 - 2 * k);
}

SectionGeometry NormalSection(const SectionMethod& method, const CurveSuperelevation& curve) {
  const Figures f = FiguresOf(method, curve);
  Sides s;
  s.outer_width = s.inner_width = f.half + f.shoulder;
  if (method.divided()) {
    s.centre_height = 0;
    s.outer_height = s.inner_height = -(f.half * f.g + f.shoulder * f.j);
  } else {
    s.centre_height = f.shoulder * f.j + f.half * f.g;
    s.outer_height = s.inner_height = 0;
  }
  s.outer_slope = s.inner_slope = curve.i1 / 100;
  return Placed(s, curve.right_turn, DesignShift(method, f));
}

SectionGeometry StandardSection(const SectionMethod& method, const CurveSuperelevation& curve,
                                double k) {
  const Figures f = FiguresOf(method, curve);
  const double g = f.g;
  const double h = f.h;
  const double j = f.j;
  const double half = f.half;
  const double bj = f.shoulder;
  const double u = Progress(method.shape, k);
  const double bx = curve.widening * Progress(method.widening_shape, k);
  // The outer carriageway's slope of the methods that turn it alone first: −i_G + (i_G + i_h)·u;
  // the first stage lasts while it is at most +i_G.
  const double io = -g + (g + h) * u;
  const bool first_stage = io <= g;
  Sides s;
  s.outer_width = half + bj;
  s.inner_width = half + bj + bx;
  switch (method.method) {
    case SuperelevationMethod::AboutInnerEdge: {
      // The first stage ends where the whole section, turned about the inner edge, reaches i_G.
      const bool before = h * u <= g;
      s.outer_height = bj * (j - g) + (bj * g + (bj + 2 * half) * h) * u;
      s.centre_height = before ? bj * j + half * g : bj * j + half * h * u;
      s.inner_height = before ? bj * j - (bj + bx) * g : bj * j - (bj + bx) * h * u;
      HalvesFromHeights(s);
      break;
    }
    case SuperelevationMethod::AboutCentreLine: {
      const double ix = (g + h) * u - g;
      s.outer_height = bj * (j - g) + (bj + half) * (g + h) * u;
      s.centre_height = bj * j + half * g;
      s.inner_height =
          first_stage ? bj * j - (bj + bx) * g : bj * j + half * g - (bj + half + bx) * ix;
      HalvesFromHeights(s);
      break;
    }
    case SuperelevationMethod::AboutOuterEdge: {
      s.outer_height = bj * j + bj * io;
      s.centre_height = bj * j - half * io;
      s.inner_height =
          first_stage ? s.centre_height - (half + bj + bx) * g : bj * j - (2 * half + bj + bx) * io;
      HalvesFromHeights(s);
      break;
    }
    case SuperelevationMethod::AboutMedianEdge: {
      s.outer_slope = io;
      s.inner_slope = first_stage ? -g : -io;
      s.centre_height = 0;
      s.outer_height = s.outer_width * s.outer_slope;
      s.inner_height = s.inner_width * s.inner_slope;
      break;
    }
    case SuperelevationMethod::SynchronousCubic:
      break;
  }
  return Placed(s, curve.right_turn, DesignShift(method, f));
}

SectionGeometry SynchronousSection(const SectionMethod& method, const CurveSuperelevation& curve,
                                   double k, double left, double right) {
  const Figures f = FiguresOf(method, curve);
  const double bx = curve.widening * Progress(method.widening_shape, k);
  Sides s;
  s.outer_width = f.half + f.shoulder;
  s.inner_width = f.half + f.shoulder + bx;
  s.outer_slope = (curve.right_turn ? left : right) / 100;
  s.inner_slope = (curve.right_turn ? right : left) / 100;
  s.centre_height = f.shoulder * f.j + f.half * f.g;
  s.outer_height = s.centre_height + s.outer_width * s.outer_slope;
  s.inner_height = s.centre_height + s.inner_width * s.inner_slope;
  return Placed(s, curve.right_turn, DesignShift(method, f));
}

CurvePlace PlaceOnCurve(const RouteCurve& curve, double distance) {
  if (!curve.superelevated || distance < curve.k1 || distance > curve.k4) {
    return {};
  }
  if (distance <= curve.k2) {
    return {SectionStage::Transition,
            std::clamp((distance - curve.k1) / (curve.k2 - curve.k1), 0.0, 1.0)};
  }
  if (distance >= curve.k3) {
    return {SectionStage::Transition,
            std::clamp((curve.k4 - distance) / (curve.k4 - curve.k3), 0.0, 1.0)};
  }
  return {SectionStage::Full, 1};
}

CurveSuperelevation SuperelevationOf(const RouteCurve& curve, const SectionMethod& method) {
  CurveSuperelevation figures;
  figures.i1 = curve.i1;
  figures.i2 = curve.i2;
  figures.right_turn = curve.turn_direction > 0;
  figures.widening = curve.widening.value_or(method.widening.value_or(0));
  return figures;
}

SectionGeometry SectionAt(const RouteCurve& curve, const SectionMethod& method, double distance,
                          double left, double right) {
  const CurveSuperelevation figures = SuperelevationOf(curve, method);
  const CurvePlace place = PlaceOnCurve(curve, distance);
  if (place.stage == SectionStage::Normal) {
    return NormalSection(method, figures);
  }
  return method.standard() ? StandardSection(method, figures, place.k)
                           : SynchronousSection(method, figures, place.k, left, right);
}
