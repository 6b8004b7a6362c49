// The route diagram painted from its model: segment shading, axes, both edges, zeros, legend.
#include "app/window/route/route_diagram_view.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/window/drawing/diagram_view.h"

namespace {

// The main window's diagram colours, so that both windows read alike.
const QColor kFrame = WindowColours().frame;
const QColor kGrid = WindowColours().grid;
const QColor kZeroLine = WindowColours().zero_line;
const QColor kText = WindowColours().text;
const QColor kMarker = WindowColours().shown_line;
const QColor kCentreLine = WindowColours().text;
// Red of the strip under transitions that fail their check.
const QColor kFailedTransition(210, 40, 40);
// Room around the plot; the left margin holds the value labels of PaintValueLabels.
constexpr double kLeftMargin = 48;
constexpr double kRightMargin = 12;
constexpr double kTopMargin = 26;
constexpr double kBottomMargin = 24;
// Points of an edge in one pixel column spanning more pixels than this are drawn as a bar.
constexpr double kBarHeight = 3;
// Steps smaller than this within a column do not count as the edge turning there.
constexpr double kTurnHeight = 0.5;
// The table's rows are marked on the edges while they stand at least this many pixels apart.
constexpr double kMarkSpacing = 6;
// With a profile the minimum becomes 180 * 5 / 3 = 300 pixels.
constexpr int kMinimumHeight = 180;
// With a profile, the superelevation panel takes this share of the height, the profile the rest.
constexpr double kSlopeShare = 0.5;
// The profile's design line and its ground line.
const QColor kDesignLine(150, 30, 30);
const QColor kGroundLine(40, 120, 40);

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// The values of an axis left of a plot whose left edge is at `right`, a label that would touch
// the one drawn before it left out.
template <typename Place>
void PaintValueLabels(QPainter& painter, double right, const std::vector<DiagramTick>& ticks,
                      Place y_of) {
  // The line height is measured on the painter's device, so label spacing follows the resolution
  // being painted.
  const double line = QFontMetricsF(painter.font(), painter.device()).height();
  std::optional<double> last;
  painter.setPen(WindowColours().text);
  for (const DiagramTick& tick : ticks) {
    const double y = y_of(tick.value);
    // Spacing is measured from the last label drawn, not the last tick. With a line of 14 and
    // ticks at y 100, 110 and 120, the label at 110 is skipped and the one at 120 is drawn.
    if (last && std::abs(y - *last) < line) {
      continue;
    }
    last = y;
    // The box runs from x 0 to 5 pixels short of the plot, centred on the tick's height.
    painter.drawText(QRectF(0, y - line / 2, right - 5, line), Qt::AlignRight | Qt::AlignVCenter,
                     Text(tick.label));
  }
}

}  // namespace

// Crown and no-superelevation segments give an invalid QColor; paintSpans shades superelevated
// spans only.
QColor RouteSegmentColour(RouteSegment segment) {
  switch (segment) {
    case RouteSegment::NormalCrown:
    case RouteSegment::NoSuperelevation:
      return {};
    case RouteSegment::Transition:
      return DiagramTransitionColour();
    case RouteSegment::FullSuperelevation:
      return DiagramFullColour();
  }
  return {};
}

RouteDiagramView::RouteDiagramView(QWidget* parent) : QWidget(parent) {
  setMinimumSize(320, kMinimumHeight);
  // Without tracking, move events arrive only while a button is held, which is all mouseMoveEvent
  // uses.
  setMouseTracking(false);
  setFocusPolicy(Qt::NoFocus);
}

void RouteDiagramView::setResult(std::shared_ptr<const RouteResult> result) {
  result_ = std::move(result);
  // Both the slope and the heights models are rebuilt here, so switching setShowsHeights needs no
  // rebuild.
  model_ = result_ ? BuildRouteDiagram(result_->route, result_->sections) : RouteDiagram{};
  heights_model_ =
      result_ ? BuildHeightsDiagram(result_->route, result_->sections) : HeightsDiagram{};
  // A profile belongs to one result; a new result drops it and its model.
  if (subgrade_ && subgrade_->result != result_) {
    subgrade_.reset();
    profile_model_ = ProfileDiagram{};
  }
  // Every new result is shown whole, whatever range was zoomed before.
  showRange(model_.station_min, model_.station_max);
}

void RouteDiagramView::setProfile(std::shared_ptr<const SubgradeShown> subgrade) {
  // A profile made from another result than the one shown is refused, so both panels describe one
  // result.
  subgrade_ = subgrade && subgrade->result == result_ ? std::move(subgrade) : nullptr;
  profile_model_ =
      subgrade_ ? BuildProfileDiagram(subgrade_->source(), result_->sections) : ProfileDiagram{};
  // Two panels need the room of two.
  setMinimumHeight(hasProfile() ? kMinimumHeight * 5 / 3 : kMinimumHeight);
  update();
}

ProfileOutlines RouteDiagramView::profileOutlines() const {
  if (!hasProfile()) {
    return {};
  }
  // The outlines are sampled for the visible range, with at least one sample per pixel column of
  // the profile plot.
  return ProfileOutlinesBetween(subgrade_->source(), result_->sections, from_, to_,
                                std::max(1, static_cast<int>(profilePlot().width())));
}

std::vector<QPointF> RouteDiagramView::designPolyline() const {
  std::vector<QPointF> points;
  for (const ElevationPoint& point : profileOutlines().design) {
    points.emplace_back(X(point.station), profileY(point.elevation));
  }
  return points;
}

std::vector<QPointF> RouteDiagramView::groundPolyline() const {
  std::vector<QPointF> points;
  for (const ElevationPoint& point : profileOutlines().ground) {
    points.emplace_back(X(point.station), profileY(point.elevation));
  }
  return points;
}

QRectF RouteDiagramView::profilePlot() const {
  // The profile panel begins at the floor of half the height, below a top margin for its title and
  // legend.
  const double top = std::floor(height() * kSlopeShare) + kTopMargin;
  return QRectF(kLeftMargin, top, std::max(1.0, width() - kLeftMargin - kRightMargin),
                std::max(1.0, height() - top - kBottomMargin));
}

double RouteDiagramView::profileY(double elevation) const {
  QRectF area = profilePlot();
  // Room over the lines for the vertical curves' figures and under them for the PVIs', where the
  // panel is tall enough.
  const double line = QFontMetricsF(DiagramFont(), this).height();
  // With a line of 15, a panel at least 90 pixels tall loses 25 pixels at its top and 19 at its
  // foot to labels.
  if (area.height() >= 6 * line) {
    area.adjust(0, line + 10, 0, -(line + 4));
  }
  // The span's floor keeps a flat profile from dividing by zero; the highest elevation maps to the
  // top.
  const double span = std::max(1e-9, profile_model_.elevation_max - profile_model_.elevation_min);
  return area.top() + (profile_model_.elevation_max - elevation) / span * area.height();
}

void RouteDiagramView::setShowsHeights(bool heights) {
  heights_ = heights;
  update();
}

HeightOutlines RouteDiagramView::heightOutlines() const {
  if (!showsHeights()) {
    return {};
  }
  return HeightOutlinesBetween(result_->route, result_->sections, from_, to_,
                               std::max(1, static_cast<int>(plot().width())));
}

void RouteDiagramView::setMarker(std::optional<double> station) {
  marker_ = station;
  update();
}

void RouteDiagramView::showRange(double from, double to) {
  from_ = from;
  // An empty or reversed range becomes one unit wide, so X and StationAt never divide by zero.
  to_ = to > from ? to : from + 1;
  update();
}

QRectF RouteDiagramView::plot() const {
  // With a profile, the slope plot ends halfway down the widget.
  const double bottom = hasProfile() ? std::floor(height() * kSlopeShare) : height();
  return QRectF(kLeftMargin, kTopMargin, std::max(1.0, width() - kLeftMargin - kRightMargin),
                std::max(1.0, bottom - kTopMargin - kBottomMargin));
}

double RouteDiagramView::X(double station) const {
  const QRectF area = plot();
  // For example, with a range of 1000 to 2000 and a plot 500 wide, station 1500 lies 250 pixels
  // right of the plot's left.
  return area.left() + (station - from_) / (to_ - from_) * area.width();
}

double RouteDiagramView::Y(double value) const {
  const QRectF area = plot();
  // The scale follows the mode, heights or slopes; its span has the same floor as profileY.
  const double low = showsHeights() ? heights_model_.height_min : model_.slope_min;
  const double high = showsHeights() ? heights_model_.height_max : model_.slope_max;
  const double span = std::max(1e-9, high - low);
  return area.top() + (high - value) / span * area.height();
}

double RouteDiagramView::StationAt(double x) const {
  const QRectF area = plot();
  return from_ + (x - area.left()) / area.width() * (to_ - from_);
}

void RouteDiagramView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintOn(painter);
}

void RouteDiagramView::paintOn(QPainter& painter) const {
  // The order matters. Spans are clipped to the plot, while axis labels outside it are not. The
  // curves are clipped and antialiased. Point labels are drawn over the curves, and the legend
  // comes last.
  painter.fillRect(rect(), DiagramBackground());
  painter.setFont(DiagramFont());
  if (model_.empty) {
    painter.setPen(kText);
    painter.drawText(rect(), Qt::AlignCenter,
                     QStringLiteral("曲线表有效后，路线横坡图将显示在这里"));
    return;
  }
  // Labels are placed once per paint with the painter's own metrics; names go to the spans,
  // equations to the axes, and points to the guides and labels.
  const RouteDiagramLabels labels = diagramLabels(painter);
  painter.save();
  painter.setClipRect(plot());
  paintSpans(painter, labels.names);
  painter.restore();
  paintAxes(painter, labels.equations);
  painter.save();
  painter.setClipRect(plot());
  painter.setRenderHint(QPainter::Antialiasing);
  paintPointGuides(painter, labels.points);
  if (showsHeights()) {
    paintHeights(painter);
  } else {
    paintEdges(painter);
    paintMarks(painter);
    paintZeros(painter);
  }
  painter.restore();
  paintPointLabels(painter, labels.points);
  if (hasProfile()) {
    paintProfile(painter);
  }
  if (marker_) {
    // Sharp, so that it reads as the row's place rather than as a part of the curves.
    const int x = static_cast<int>(std::lround(X(*marker_)));
    painter.setPen(QPen(kMarker, 1));
    painter.drawLine(x, static_cast<int>(plot().top()), x, static_cast<int>(plot().bottom()));
    if (hasProfile()) {
      painter.drawLine(x, static_cast<int>(profilePlot().top()), x,
                       static_cast<int>(profilePlot().bottom()));
    }
  }
  paintLegend(painter);
}

void RouteDiagramView::paintSpans(QPainter& painter, const std::vector<PointLabel>& names) const {
  const QRectF area = plot();
  const QColor transition = RouteSegmentColour(RouteSegment::Transition);
  const QColor full = RouteSegmentColour(RouteSegment::FullSuperelevation);
  for (const RouteDiagramSpan& span : model_.spans) {
    // Spans wholly outside the range are skipped; those partly inside are cut by the clip.
    if (X(span.k4) < area.left() || X(span.k1) > area.right()) {
      continue;
    }
    const auto band = [&](double a, double b, const QColor& colour) {
      painter.fillRect(QRectF(QPointF(X(a), area.top()), QPointF(X(b), area.bottom())), colour);
    };
    // k1 to k2 and k3 to k4 are shaded as transition, and k2 to k3 as full superelevation.
    if (span.superelevated) {
      band(span.k1, span.k2, transition);
      band(span.k2, span.k3, full);
      band(span.k3, span.k4, transition);
    }
  }
  painter.setPen(kText);
  for (const PointLabel& name : names) {
    painter.drawText(
        QRectF(area.left() + name.box.left, labelRow(name), name.box.width, name.box.height),
        Qt::AlignCenter, Text(name.text));
  }
  // A transition that fails its check is underlined in red along the plot's foot.
  if (result_) {
    for (const TransitionCheck& check : result_->checks) {
      // The strip is 6 pixels high and spans the check's start to its end.
      if (check.fails()) {
        painter.fillRect(QRectF(QPointF(X(check.start), area.bottom() - 6),
                                QPointF(X(check.end), area.bottom())),
                         kFailedTransition);
      }
    }
  }
}

void RouteDiagramView::paintAxes(QPainter& painter,
                                 const std::vector<PointLabel>& equations) const {
  const QRectF area = plot();
  painter.setPen(QPen(kGrid, 1));
  // Grid lines follow the shown scale; the zero line and then the frame are drawn over them.
  for (const DiagramTick& tick :
       showsHeights() ? heights_model_.height_ticks : model_.slope_ticks) {
    painter.drawLine(QPointF(area.left(), Y(tick.value)), QPointF(area.right(), Y(tick.value)));
  }
  painter.setPen(QPen(kZeroLine, 1));
  painter.drawLine(QPointF(area.left(), Y(0)), QPointF(area.right(), Y(0)));
  painter.setPen(QPen(kFrame, 1));
  painter.drawRect(area);
  paintStationTicks(painter, area);
  // Where the numbers jump: a thin line across the plot and the equation beside it, along the
  // plot's foot.
  for (const PointLabel& mark : equations) {
    const double x = X(mark.station);
    painter.setPen(QPen(kFrame, 1));
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    painter.setPen(kText);
    // Equation labels are stacked upward from the plot's foot by their box's bottom.
    painter.drawText(QRectF(area.left() + mark.box.left, area.bottom() - 2 - mark.box.bottom(),
                            mark.box.width, mark.box.height),
                     Qt::AlignCenter, Text(mark.text));
  }
  PaintValueLabels(painter, area.left(),
                   showsHeights() ? heights_model_.height_ticks : model_.slope_ticks,
                   [this](double value) { return Y(value); });
}

void RouteDiagramView::paintStationTicks(QPainter& painter, const QRectF& area) const {
  // One tick per 90 pixels, at least 2: a plot 450 wide gets up to 5.
  const int max_ticks = std::max(2, static_cast<int>(area.width() / 90));
  const std::vector<DiagramTick> ticks =
      result_ ? RouteStationTicks(result_->route, from_, to_, max_ticks)
              : RouteStationTicks(from_, to_, max_ticks);
  // A label that would touch the one before is left out: at a station equation two numbers
  // stand at one place.
  const QFontMetricsF metrics(painter.font(), painter.device());
  // free_from is the leftmost x at which a label may start. A label drawn at x 200 with half-width
  // 20 moves it to 226. Tick marks themselves are all drawn.
  double free_from = area.left() - 100;
  for (const DiagramTick& tick : ticks) {
    const double x = X(tick.value);
    painter.setPen(QPen(kFrame, 1));
    painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 3));
    const double half = metrics.horizontalAdvance(Text(tick.label)) / 2;
    if (x - half < free_from) {
      continue;
    }
    free_from = x + half + 6;
    painter.setPen(kText);
    painter.drawText(QRectF(x - 50, area.bottom() + 3, 100, 18), Qt::AlignHCenter | Qt::AlignTop,
                     Text(tick.label));
  }
}

void RouteDiagramView::paintProfile(QPainter& painter) const {
  const QRectF area = profilePlot();
  const ProfileDiagram& model = profile_model_;
  const QFontMetricsF metrics(painter.font(), painter.device());
  painter.setPen(QPen(kGrid, 1));
  for (const DiagramTick& tick : model.elevation_ticks) {
    painter.drawLine(QPointF(area.left(), profileY(tick.value)),
                     QPointF(area.right(), profileY(tick.value)));
  }
  painter.setPen(QPen(kFrame, 1));
  painter.drawRect(area);
  paintStationTicks(painter, area);
  PaintValueLabels(painter, area.left(), model.elevation_ticks,
                   [this](double value) { return profileY(value); });
  // The title and the axis's caption over the plot's left, the legend over its right.
  const double caption_top = area.top() - kTopMargin + 4;
  painter.setPen(kText);
  const QString title = Text(model.title + "  " + model.axis_caption);
  painter.drawText(QRectF(area.left(), caption_top, metrics.horizontalAdvance(title) + 2, 16),
                   Qt::AlignLeft | Qt::AlignVCenter, title);
  // Legend items are laid from the plot's right edge leftward: the text, a 20-pixel line sample 24
  // pixels back, then a 14-pixel gap. The ground line, added first, stands rightmost.
  double legend_x = area.right();
  const auto legend = [&](const std::string& label, const QColor& colour) {
    const QString text = Text(label);
    const double w = metrics.horizontalAdvance(text);
    legend_x -= w;
    painter.setPen(kText);
    painter.drawText(QRectF(legend_x, caption_top, w + 2, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     text);
    legend_x -= 24;
    painter.setPen(QPen(colour, 2));
    painter.drawLine(QPointF(legend_x, caption_top + 8), QPointF(legend_x + 20, caption_top + 8));
    legend_x -= 14;
  };
  if (model.ground) {
    legend(model.ground_legend, kGroundLine);
  }
  legend(model.design_legend, kDesignLine);

  painter.save();
  painter.setClipRect(area);
  painter.setRenderHint(QPainter::Antialiasing);
  // Each vertical curve: its tangents to the PVI dashed, its span bracketed under the plot's
  // top, and its figures over the bracket where they fit.
  double free_from = area.left() - 1000;
  for (const ProfileDiagramCurve& curve : model.curves) {
    if (curve.end < from_ || curve.start > to_) {
      continue;
    }
    const double x1 = X(curve.start);
    const double x2 = X(curve.end);
    const QPointF pvi(X(curve.pvi), profileY(curve.pvi_elevation));
    painter.setPen(QPen(kFrame, 1, Qt::DashLine));
    const std::optional<double> start_elevation =
        DesignElevation(*subgrade_->source().profile, curve.start);
    const std::optional<double> end_elevation =
        DesignElevation(*subgrade_->source().profile, curve.end);
    // Tangents are drawn only where the design elevation exists at both ends of the curve.
    if (start_elevation && end_elevation) {
      painter.drawLine(QPointF(x1, profileY(*start_elevation)), pvi);
      painter.drawLine(pvi, QPointF(x2, profileY(*end_elevation)));
    }
    // The bracket lies one text line plus 6 pixels under the plot's top, with 4-pixel feet at both
    // ends.
    const double bracket = area.top() + metrics.height() + 6;
    painter.setPen(QPen(kText, 1));
    painter.drawLine(QPointF(x1, bracket), QPointF(x2, bracket));
    painter.drawLine(QPointF(x1, bracket), QPointF(x1, bracket + 4));
    painter.drawLine(QPointF(x2, bracket), QPointF(x2, bracket + 4));
    const QString label = Text(curve.label);
    const double w = metrics.horizontalAdvance(label);
    // Figures centre on the PVI but stay inside the plot: a label 60 wide on a plot starting at 48
    // centres at 80 or more.
    const double centre = std::clamp(pvi.x(), area.left() + w / 2 + 2, area.right() - w / 2 - 2);
    // The height threshold is the one at which profileY reserves room for these figures.
    if (area.height() >= 6 * metrics.height() && centre - w / 2 >= free_from && w <= area.width()) {
      painter.drawText(QRectF(centre - w / 2 - 1, area.top() + 3, w + 2, metrics.height()),
                       Qt::AlignCenter, label);
      free_from = centre + w / 2 + 8;
    }
  }
  // The ground is drawn first so the design line lies over it.
  paintOutline(painter, groundPolyline(), kGroundLine);
  paintOutline(painter, designPolyline(), kDesignLine);
  // The PVIs: a small circle each, labelled with station and elevation under the line where
  // the labels do not touch.
  free_from = area.left() - 1000;
  painter.setPen(QPen(kDesignLine, 1.2));
  // Circles are filled with the background so the line does not show through them.
  painter.setBrush(DiagramBackground());
  for (const ProfileDiagramPoint& point : model.points) {
    if (point.distance < from_ || point.distance > to_) {
      continue;
    }
    const QPointF at(X(point.distance), profileY(point.elevation));
    painter.setPen(QPen(kDesignLine, 1.2));
    painter.drawEllipse(at, 3, 3);
    const QString label = Text(point.label);
    const double w = metrics.horizontalAdvance(label);
    const double left = std::clamp(at.x() - w / 2, area.left() + 2, area.right() - w - 2);
    if (left < free_from) {
      continue;
    }
    // free_from moves before the height test below, so a point whose label is refused for height
    // still keeps the next label off its place.
    free_from = left + w + 8;
    // Along the plot's foot, a dashed guide up to the point.
    const double y = area.bottom() - 2 - metrics.height();
    // A point within 4 pixels of the label row gets no guide and no label.
    if (y <= at.y() + 4) {
      continue;
    }
    painter.setPen(QPen(kFrame, 1, Qt::DotLine));
    painter.drawLine(QPointF(at.x(), at.y() + 3), QPointF(at.x(), y));
    painter.setPen(kText);
    painter.drawText(QRectF(left, y, w + 2, metrics.height()), Qt::AlignCenter, label);
  }
  painter.restore();
}

void RouteDiagramView::paintEdges(QPainter& painter) const {
  // The outlines are sampled about once per pixel column, so their size follows the plot, not the
  // route.
  const int columns = std::max(1, static_cast<int>(plot().width()));
  for (const auto& [left, colour] :
       {std::pair{true, DiagramLeftColour()}, std::pair{false, DiagramRightColour()}}) {
    const std::vector<OutlinePoint> outline =
        EdgeOutline(result_->route, result_->sections, left, from_, to_, columns);
    std::vector<QPointF> points;
    points.reserve(outline.size());
    for (const OutlinePoint& point : outline) {
      points.emplace_back(X(point.station), Y(point.slope));
    }
    paintOutline(painter, points, colour);
  }
}

void RouteDiagramView::paintHeights(QPainter& painter) const {
  const HeightOutlines outlines = heightOutlines();
  for (const auto& [outline, colour] :
       {std::pair{&outlines.left, DiagramLeftColour()}, std::pair{&outlines.centre, kCentreLine},
        std::pair{&outlines.right, DiagramRightColour()}}) {
    std::vector<QPointF> points;
    points.reserve(outline->size());
    for (const HeightPoint& point : *outline) {
      points.emplace_back(X(point.station), Y(point.height));
    }
    paintOutline(painter, points, colour);
  }
}

void RouteDiagramView::paintOutline(QPainter& painter, const std::vector<QPointF>& points,
                                    const QColor& colour) const {
  // Points within one pixel column that run up and down over more than a few pixels (a whole
  // curve narrower than a pixel) are drawn as a bar from their highest to their lowest value,
  // whole pixels high, and the rest as lines: a polyline that runs up and down in every column
  // of a long route takes the antialiased stroker some 20 frames at 2×. A steep transition
  // only rises or falls within its columns, and stays a line, smooth as on paper.
  std::vector<QPolygonF> lines(1);
  std::vector<QRect> bars;
  // Points are grouped by pixel column, the floor of their x.
  for (std::size_t i = 0; i < points.size();) {
    const QPointF first = points[i];
    const double column = std::floor(first.x());
    QPointF last = first;
    double top = first.y();
    double bottom = first.y();
    bool rises = false;
    bool falls = false;
    std::size_t next = i + 1;
    for (; next < points.size(); ++next) {
      const QPointF point = points[next];
      if (std::floor(point.x()) != column) {
        break;
      }
      top = std::min(top, point.y());
      bottom = std::max(bottom, point.y());
      // Screen y grows downward, so a rise is a step up of more than kTurnHeight from the previous
      // point.
      rises = rises || point.y() < last.y() - kTurnHeight;
      falls = falls || point.y() > last.y() + kTurnHeight;
      last = point;
    }
    QPolygonF& line = lines.back();
    // A column stays a line unless it both rises and falls over more than kBarHeight. For example,
    // y values of 10, 20 and 12 rise and fall over 10 pixels and become a bar.
    if (!(rises && falls) || bottom - top <= kBarHeight) {
      for (std::size_t p = i; p < next; ++p) {
        line << points[p];
      }
    } else {
      // A bar next to the point before it reaches to that point instead of a line.
      if (!line.isEmpty() && first.x() - line.back().x() <= 2) {
        top = std::min(top, line.back().y());
        bottom = std::max(bottom, line.back().y());
      } else {
        line << first;
      }
      // The bar is 3 pixels wide, centred on the column, and rounded outward by a pixel: top 10.4
      // and bottom 20.2 give y 9 and height 13.
      const int y = static_cast<int>(std::floor(top - 1));
      bars.emplace_back(static_cast<int>(column) - 1, y, 3,
                        static_cast<int>(std::ceil(bottom + 1)) - y);
      // A new line starts at the column's last point, so the next column joins the bar's end.
      lines.emplace_back(QPolygonF{last});
    }
    i = next;
  }
  painter.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QVector<QLineF> steps;
  for (const QPolygonF& line : lines) {
    // Two-point pieces are batched into a single drawLines; longer ones are drawn as polylines;
    // lone points draw nothing.
    if (line.size() == 2) {
      steps << QLineF(line[0], line[1]);
    } else if (line.size() > 2) {
      painter.drawPolyline(line);
    }
  }
  painter.drawLines(steps);
  // Bars are filled after the lines, over their ends.
  for (const QRect& bar : bars) {
    painter.fillRect(bar, colour);
  }
}

void RouteDiagramView::paintMarks(QPainter& painter) const {
  const SectionRange rows = SectionsWithin(result_->sections, from_, to_);
  // Marks closer than this would merge into a second line along the edge.
  if (static_cast<double>(rows.last - rows.first) * kMarkSpacing > plot().width()) {
    return;
  }
  for (const auto& [left, colour] :
       {std::pair{true, DiagramLeftColour()}, std::pair{false, DiagramRightColour()}}) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (std::size_t i = rows.first; i < rows.last; ++i) {
      const RouteSection& row = result_->sections.sections[i];
      // Each row shows a dot of radius 2.5 at its station and the slope of its own side.
      painter.drawEllipse(QPointF(X(row.distance), Y(left ? row.left : row.right)), 2.5, 2.5);
    }
  }
}

RouteDiagramLabels RouteDiagramView::diagramLabels(const QPainter& painter) const {
  const QFontMetricsF metrics(painter.font(), painter.device());
  const auto measure = [&metrics](const std::string& text) {
    // Label widths get 2 pixels of slack; their boxes are later offset from the plot's left.
    return TextSize{metrics.horizontalAdvance(Text(text)) + 2, metrics.height()};
  };
  return PlaceDiagramLabels(model_, from_, to_, plot().width(), measure);
}

double RouteDiagramView::labelRow(const PointLabel& label) const {
  // The names' row and the main points' below it, inside the plot's top.
  return plot().top() + 2 + label.box.top;
}

void RouteDiagramView::paintPointGuides(QPainter& painter,
                                        const std::vector<PointLabel>& labels) const {
  painter.setPen(QPen(kFrame, 1, Qt::DashLine));
  for (const PointLabel& label : labels) {
    const double x = X(label.station);
    // The dashed guide runs from under its label down to the plot's foot.
    painter.drawLine(QPointF(x, labelRow(label) + label.box.height), QPointF(x, plot().bottom()));
  }
}

void RouteDiagramView::paintPointLabels(QPainter& painter,
                                        const std::vector<PointLabel>& labels) const {
  painter.setPen(kText);
  for (const PointLabel& label : labels) {
    painter.drawText(
        QRectF(plot().left() + label.box.left, labelRow(label), label.box.width, label.box.height),
        Qt::AlignCenter, Text(label.text));
  }
}

void RouteDiagramView::paintZeros(QPainter& painter) const {
  for (const auto& [zeros, colour] : {std::pair{&model_.left_zeros, DiagramLeftColour()},
                                      std::pair{&model_.right_zeros, DiagramRightColour()}}) {
    painter.setPen(QPen(colour, 1.2));
    painter.setBrush(DiagramBackground());
    for (const double station : *zeros) {
      const QPointF at(X(station), Y(0));
      // Each zero is a diamond 4 pixels across each way on the zero line, hollow in the background
      // colour.
      painter.drawPolygon(QPolygonF(
          {at + QPointF(0, -4), at + QPointF(4, 0), at + QPointF(0, 4), at + QPointF(-4, 0)}));
    }
  }
}

void RouteDiagramView::paintLegend(QPainter& painter) const {
  // Items are laid right to left along the widget's top: the shaded patches first, then the line
  // samples.
  double x = plot().right();
  const double y = 4;
  const auto item = [&](const std::string& label, const QColor& colour, bool line) {
    const QString text = Text(label);
    const double w = painter.fontMetrics().horizontalAdvance(text);
    x -= w;
    painter.setPen(kText);
    painter.drawText(QRectF(x, y, w, 16), Qt::AlignLeft | Qt::AlignVCenter, text);
    x -= 24;
    if (line) {
      painter.setPen(QPen(colour, 2));
      painter.drawLine(QPointF(x, y + 8), QPointF(x + 20, y + 8));
    } else {
      painter.fillRect(QRectF(x + 4, y + 2, 14, 12), colour);
    }
    x -= 14;
  };
  item(model_.full_legend, RouteSegmentColour(RouteSegment::FullSuperelevation), false);
  item(model_.transition_legend, RouteSegmentColour(RouteSegment::Transition), false);
  // Heights mode shows right, centre and left lines in place of the two edges.
  if (showsHeights()) {
    item(heights_model_.right_legend, DiagramRightColour(), true);
    item(heights_model_.centre_legend, kCentreLine, true);
    item(heights_model_.left_legend, DiagramLeftColour(), true);
    return;
  }
  item(model_.right_legend, DiagramRightColour(), true);
  item(model_.left_legend, DiagramLeftColour(), true);
}

void RouteDiagramView::wheelEvent(QWheelEvent* event) {
  if (model_.empty) {
    return;
  }
  const double at = StationAt(event->position().x());
  // Each 120 units of wheel turn scale the width by 0.8: one notch forward narrows 1000 m to 800.
  const double factor = std::pow(0.8, event->angleDelta().y() / 120.0);
  // Never narrower than a metre, nor wider than the whole route.
  const double whole = model_.station_max - model_.station_min;
  const double width = std::clamp((to_ - from_) * factor, 1.0, whole);
  // The station under the pointer keeps its share of the width. At 25 % of a 1000–2000 view, it is
  // 1250; zooming to 800 wide starts the view at 1050.
  const double share = (at - from_) / (to_ - from_);
  double from = at - share * width;
  from = std::clamp(from, model_.station_min, model_.station_max - width);
  showRange(from, from + width);
  event->accept();
}

void RouteDiagramView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // A drag is measured from the press and the range start it records.
    pressed_ = event->position();
    pressed_from_ = from_;
    dragged_ = false;
  }
}

void RouteDiagramView::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_ || model_.empty) {
    return;
  }
  const double dx = event->position().x() - pressed_->x();
  // A move past 3 pixels makes a drag, and the press stays a drag until release.
  dragged_ = dragged_ || std::abs(dx) > 3;
  if (dragged_) {
    const double width = to_ - from_;
    // Dragging right moves the view left by dx / plot width of the range, kept inside the route.
    const double from = std::clamp(pressed_from_ - dx / plot().width() * width, model_.station_min,
                                   model_.station_max - width);
    showRange(from, from + width);
  }
}

void RouteDiagramView::mouseReleaseEvent(QMouseEvent* event) {
  // Only a press that did not drag clicks. Both plots share their x scale, so StationAt serves a
  // click in either.
  if (pressed_ && !dragged_ && !model_.empty &&
      (plot().contains(event->position()) ||
       (hasProfile() && profilePlot().contains(event->position())))) {
    emit sectionClicked(
        static_cast<int>(NearestSection(result_->sections, StationAt(event->position().x()))));
  }
  // Each release ends the press, so a later move without a press does nothing.
  pressed_.reset();
}

void RouteDiagramView::mouseDoubleClickEvent(QMouseEvent*) {
  // A double click shows the whole route again.
  showRange(model_.station_min, model_.station_max);
}
