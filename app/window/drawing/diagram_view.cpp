// Draws the diagram model: axes, the two edge curves, sections, zeros, the steepest-rate line.
#include "app/window/drawing/diagram_view.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPen>
#include <QPolygonF>
#include <QString>
#include <algorithm>
#include <tuple>
#include <utility>

namespace {

// Radius in logical pixels of each section's dots; the shown section's dots are 1.4 larger.
constexpr double kMarkRadius = 2.6;
constexpr double kCurveWidth = 1.8;
// Length of a legend's line sample, also the room kept after the case line when placing the
// steepest rate.
constexpr double kLegendSwatch = 18;

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// Bit flags, one horizontal and one vertical joined with |. Only Left, Right, Top and Bottom are
// tested; where neither of a pair is set, the text centres on that axis.
enum Anchor { Left = 1, Right = 2, HCentre = 4, Top = 8, Bottom = 16, VCentre = 32 };

// Draws `text` with the given point of its box at (x, y).
void DrawText(QPainter& painter, double x, double y, int anchor, const QString& text) {
  // The metrics are for the painter's device, so widths match what is drawn there. Right|Bottom at
  // (100, 50) with text 30 wide and 12 high gives a box from (70, 38); the box is one pixel wider
  // than the advance.
  const QFontMetricsF metrics(painter.font(), painter.device());
  const double width = metrics.horizontalAdvance(text);
  const double height = metrics.height();
  const double left = anchor & Left ? x : anchor & Right ? x - width : x - width / 2;
  const double top = anchor & Top ? y : anchor & Bottom ? y - height : y - height / 2;
  painter.drawText(QRectF(left, top, width + 1, height), Qt::AlignLeft | Qt::AlignVCenter, text);
}

double TextWidth(const QPainter& painter, const QString& text) {
  return QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
}

void PaintHint(QPainter& painter, const QRectF& area, const DiagramModel& model,
               const DiagramColours& colours) {
  painter.setPen(colours.hint);
  painter.drawText(area, Qt::AlignCenter, Text(model.hint));
}

// The case, in bold, in a row of its own at the top: it says how to read everything below.
void PaintCaseLine(QPainter& painter, const QRectF& area, const DiagramModel& model,
                   const DiagramColours& colours) {
  // With no case line nothing is drawn, and the painter's state is left untouched.
  if (model.case_line.empty()) {
    return;
  }
  // Save and restore keep the bold font from reaching the text painted after this.
  painter.save();
  QFont bold = painter.font();
  bold.setBold(true);
  painter.setFont(bold);
  painter.setPen(colours.text);
  DrawText(painter, area.left() + kDiagramLeftMargin, area.top() + kDiagramCaseLineHeight / 2 + 1,
           Left | VCentre, Text(model.case_line));
  painter.restore();
}

void PaintGridAndAxes(QPainter& painter, const DiagramMapping& map, const DiagramModel& model,
                      const DiagramColours& colours) {
  const QRectF& plot = map.plot();
  // Grid lines come first, so the zero line, the frame and the labels paint over them.
  painter.setPen(QPen(colours.grid, 1));
  for (const DiagramTick& tick : model.station_ticks) {
    painter.drawLine(QPointF(map.X(tick.value), plot.top()),
                     QPointF(map.X(tick.value), plot.bottom()));
  }
  for (const DiagramTick& tick : model.slope_ticks) {
    painter.drawLine(QPointF(plot.left(), map.Y(tick.value)),
                     QPointF(plot.right(), map.Y(tick.value)));
  }
  painter.setPen(QPen(colours.zero_line, 1));
  // The zero line runs across the whole station range at slope 0.
  painter.drawLine(map.Map(model.station_min, 0), map.Map(model.station_max, 0));

  painter.setPen(QPen(colours.frame, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot);
  // Each tick gets a 3-pixel mark outside the frame. Station labels hang 3 pixels below the plot,
  // and slope labels end 5 pixels left of it.
  for (const DiagramTick& tick : model.station_ticks) {
    const double x = map.X(tick.value);
    painter.setPen(QPen(colours.frame, 1));
    painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 3));
    painter.setPen(colours.text);
    DrawText(painter, x, plot.bottom() + 3, HCentre | Top, Text(tick.label));
  }
  for (const DiagramTick& tick : model.slope_ticks) {
    const double y = map.Y(tick.value);
    painter.setPen(QPen(colours.frame, 1));
    painter.drawLine(QPointF(plot.left() - 3, y), QPointF(plot.left(), y));
    painter.setPen(colours.text);
    DrawText(painter, plot.left() - 5, y, Right | VCentre, Text(tick.label));
  }
  // The station title sits 18 pixels below the plot, under the tick labels. The slope title is
  // turned −90° about a point 44 pixels left of the plot, so it reads upwards; restore undoes the
  // turn.
  DrawText(painter, plot.center().x(), plot.bottom() + 18, HCentre | Top,
           Text(model.station_title));
  painter.save();
  painter.translate(plot.left() - 44, plot.center().y());
  painter.rotate(-90);
  DrawText(painter, 0, 0, HCentre | VCentre, Text(model.slope_title));
  painter.restore();
}

void PaintTransitionEnds(QPainter& painter, const DiagramMapping& map, const DiagramModel& model,
                         const DiagramColours& colours) {
  const QRectF& plot = map.plot();
  painter.setPen(QPen(colours.dashed, 1, Qt::DashLine));
  // Full-height dashed lines at stations k1 and k2.
  for (const double station : {model.k1, model.k2}) {
    const double x = map.X(station);
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
  }
}

void PaintCurve(QPainter& painter, const DiagramMapping& map, const DiagramEdge& edge,
                const QColor& colour) {
  QPolygonF line;
  // Samples join in their given order into one polyline, with round caps and joins at the curve's
  // width.
  line.reserve(static_cast<qsizetype>(edge.samples.size()));
  for (const DiagramSample& sample : edge.samples) {
    line.append(map.Map(sample.station, sample.slope));
  }
  painter.setPen(QPen(colour, kCurveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(line);
}

void PaintSections(QPainter& painter, const DiagramMapping& map, const DiagramModel& model,
                   const DiagramColours& colours) {
  if (model.band) {
    const QRectF& plot = map.plot();
    // The band's ends may come in either order; min and max sort them. Its width is at least one
    // pixel, so a band of a single station still shows as a 6-pixel-high strip just above the
    // plot's bottom.
    const double from = map.X(std::min(model.band->from, model.band->to));
    const double to = map.X(std::max(model.band->from, model.band->to));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.band);
    painter.drawRect(QRectF(from, plot.bottom() - 7, std::max(1.0, to - from), 6));
  }
  // Each dot is outlined in the background colour to keep overlapping dots apart. The left pass
  // runs first, so right dots lie on top where both edges share a slope.
  painter.setPen(QPen(colours.background, 0.8));
  for (const auto& [colour, left] :
       {std::pair{DiagramLeftColour(), true}, std::pair{DiagramRightColour(), false}}) {
    painter.setBrush(colour);
    for (const DiagramSectionMark& mark : model.marks) {
      painter.drawEllipse(map.Map(mark.station, left ? mark.left : mark.right), kMarkRadius,
                          kMarkRadius);
    }
  }
}

void PaintZeroMarks(QPainter& painter, const DiagramMapping& map, const DiagramModel& model,
                    const DiagramColours& colours) {
  // Each zero is a diamond reaching 4 pixels from its point on the zero line. It is filled with
  // the background to hide the curve beneath and outlined in its edge's colour.
  for (const auto& [edge, colour] : {std::pair{&model.left, DiagramLeftColour()},
                                     std::pair{&model.right, DiagramRightColour()}}) {
    for (const DiagramZero& zero : edge->zeros) {
      const QPointF at = map.Map(zero.station, 0);
      painter.setPen(QPen(colour, 1.2));
      painter.setBrush(colours.background);
      painter.drawPolygon(QPolygonF(
          {at + QPointF(0, -4), at + QPointF(4, 0), at + QPointF(0, 4), at + QPointF(-4, 0)}));
    }
  }
}

void PaintShownLine(QPainter& painter, const DiagramMapping& map, const DiagramModel& model,
                    const DiagramColours& colours) {
  // Without a shown section there is neither a line nor enlarged dots.
  if (!model.shown) {
    return;
  }
  const QRectF& plot = map.plot();
  const double x = map.X(model.shown->station);
  painter.setPen(QPen(colours.shown_line, 1.2));
  painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
  // The shown section's marks, larger, so that the eye finds them among the others.
  painter.setPen(QPen(colours.background, 1));
  for (const auto& [colour, slope] : {std::pair{DiagramLeftColour(), model.shown->left},
                                      std::pair{DiagramRightColour(), model.shown->right}}) {
    painter.setBrush(colour);
    painter.drawEllipse(map.Map(model.shown->station, slope), kMarkRadius + 1.4, kMarkRadius + 1.4);
  }
}

// TransitionEnd and anything else not listed fall to the text colour.
QColor LabelColour(LabelRole role, const DiagramColours& colours) {
  switch (role) {
    case LabelRole::ShownLeft:
    case LabelRole::ZeroLeft:
      return DiagramLeftColour();
    case LabelRole::ShownRight:
    case LabelRole::ZeroRight:
      return DiagramRightColour();
    case LabelRole::ShownStation:
      return colours.shown_line;
    case LabelRole::TransitionEnd:
      break;
  }
  return colours.text;
}

void PaintLabels(QPainter& painter, const std::vector<PlacedLabel>& labels,
                 const DiagramColours& colours) {
  for (const PlacedLabel& label : labels) {
    painter.setPen(LabelColour(label.role, colours));
    // The boxes come already placed; each is one pixel wider, as in DrawText.
    painter.drawText(QRectF(label.box.left, label.box.top, label.box.width + 1, label.box.height),
                     Qt::AlignLeft | Qt::AlignVCenter, Text(label.text));
  }
}

// PaintCaseLine draws the case line bold, so its end is found with the bold font's width.
double BoldWidth(const QPainter& painter, const QString& text) {
  QFont bold = painter.font();
  bold.setBold(true);
  return QFontMetricsF(bold, painter.device()).horizontalAdvance(text);
}

// The legends from the right; the steepest rate right of the case line, or left of the legends,
// wherever it has room, or not at all.
void PaintHeader(QPainter& painter, const QRectF& area, const DiagramMapping& map,
                 const DiagramModel& model, const DiagramColours& colours) {
  const QRectF& plot = map.plot();
  // Legends and the steepest rate share one row, centred half a header row above the plot.
  const double y = plot.top() - kDiagramHeaderRowHeight / 2;
  // x walks leftwards from the plot's right edge. With a right legend 40 wide and the plot ending
  // at 600, the text ends at 600, x becomes 556, the swatch runs from 538 to 556, and x becomes
  // 524 for the left legend.
  double x = plot.right();
  for (const auto& [edge, colour] : {std::pair{&model.right, DiagramRightColour()},
                                     std::pair{&model.left, DiagramLeftColour()}}) {
    const QString legend = Text(edge->legend);
    painter.setPen(colours.text);
    DrawText(painter, x, y, Right | VCentre, legend);
    x -= TextWidth(painter, legend) + 4;
    painter.setPen(QPen(colour, kCurveWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(x - kLegendSwatch, y), QPointF(x, y));
    x -= kLegendSwatch + 14;
  }
  const QString steepest = Text(model.steepest_text);
  const double width = TextWidth(painter, steepest);
  // Where the bold case line ends, plus a swatch's length of space.
  const double case_end =
      area.left() + kDiagramLeftMargin + BoldWidth(painter, Text(model.case_line)) + kLegendSwatch;
  painter.setPen(colours.text);
  // The first choice is the case line's row, right-aligned at the plot's edge, if it clears
  // case_end. The next is the header row from the plot's left, if it ends before the legends at x.
  // Otherwise the rate is not drawn.
  if (case_end + width < plot.right()) {
    DrawText(painter, plot.right(), area.top() + kDiagramCaseLineHeight / 2 + 1, Right | VCentre,
             steepest);
  } else if (plot.left() + width < x) {
    DrawText(painter, plot.left(), y, Left | VCentre, steepest);
  }
}

LayoutBox Box(const QRectF& rect) {
  return {rect.left(), rect.top(), rect.width(), rect.height()};
}

}  // namespace

QFont DiagramFont() {
  QFont font(QStringLiteral("Noto Sans CJK SC"));
  font.setPointSizeF(9);
  return font;
}

// The plot is copied from the scale into a QRectF, so callers work in Qt geometry.
DiagramMapping::DiagramMapping(const QRectF& area, const DiagramModel& model)
    : scale_(ScaleDiagram(Box(area), model)),
      plot_(scale_.plot.left, scale_.plot.top, scale_.plot.width, scale_.plot.height) {}

QPointF DiagramMapping::Map(double station, double slope) const {
  return QPointF(X(station), Y(slope));
}

std::vector<PlacedLabel> DiagramLabels(const QRectF& area, const DiagramModel& model,
                                       const QPaintDevice* device) {
  // Labels are measured with the font and device they are painted with, so their boxes fit the
  // drawn text, and they are scaled from the same area and model as the mapping.
  const QFontMetricsF metrics(DiagramFont(), device);
  const MeasureText measure = [&metrics](const std::string& text) {
    return TextSize{metrics.horizontalAdvance(Text(text)), metrics.height()};
  };
  return PlaceLabels(model, ScaleDiagram(Box(area), model), measure);
}

void PaintDiagram(QPainter& painter, const QRectF& area, const DiagramModel& model,
                  const DiagramColours& colours) {
  // The outer save and restore hand the caller's painter back with its own font and hints.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(DiagramFont());
  painter.fillRect(area, colours.background);
  PaintCaseLine(painter, area, model, colours);
  // An empty model gets the case line and hint only; no mapping is built.
  if (model.empty) {
    PaintHint(painter, area, model, colours);
    painter.restore();
    return;
  }
  const DiagramMapping map(area, model);
  PaintGridAndAxes(painter, map, model, colours);
  PaintTransitionEnds(painter, map, model, colours);
  painter.save();
  // Curves and section dots are clipped to the plot plus one pixel. Zero marks, the shown line,
  // labels and header come after the restore and are not clipped.
  painter.setClipRect(map.plot().adjusted(-1, -1, 1, 1));
  PaintCurve(painter, map, model.left, DiagramLeftColour());
  PaintCurve(painter, map, model.right, DiagramRightColour());
  PaintSections(painter, map, model, colours);
  painter.restore();
  PaintZeroMarks(painter, map, model, colours);
  PaintShownLine(painter, map, model, colours);
  // Labels are placed anew on each paint, for this painter's device.
  PaintLabels(painter, DiagramLabels(area, model, painter.device()), colours);
  PaintHeader(painter, area, map, model, colours);
  painter.restore();
}

QImage RenderDiagramImage(const DiagramModel& model, QSize logical_size, qreal scale,
                          const DiagramColours& colours) {
  // The image is logical_size × scale device pixels, painted in logical coordinates through the
  // pixel ratio: 672 × 280 at 2 gives 1344 × 560. PaintDiagram fills the whole area, so the image
  // needs no clearing first.
  QImage image(logical_size * scale, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  // 96 dots per inch, as on a desktop at 100 %: 9 pt texts are 12 logical pixels whatever the
  // screen of the machine that exports.
  image.setDotsPerMeterX(3780);
  // 3780 dots per metre × 0.0254 metres per inch ≈ 96 dpi.
  image.setDotsPerMeterY(3780);
  QPainter painter(&image);
  PaintDiagram(painter, QRectF(QPointF(0, 0), QSizeF(logical_size)), model, colours);
  return image;
}

DiagramView::DiagramView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  // The paint fills every pixel itself: no erase first, so no flash between two pictures.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
}

// The whole model is replaced, case line included; update only schedules a repaint.
void DiagramView::setModel(DiagramModel model) {
  model_ = std::move(model);
  update();
}

// Only the case line changes; the next setModel replaces it.
void DiagramView::setCaseLine(const std::string& text) {
  model_.case_line = text;
  update();
}

QSize DiagramView::sizeHint() const {
  return QSize(672, 280);
}

void DiagramView::mousePressEvent(QMouseEvent* event) {
  // The mapping is built from the widget's rect and model exactly as the paint builds it, so a
  // click maps back at the drawn scale. Clicks on an empty model, clicks with other buttons and
  // clicks outside the plot go on to QWidget's handling.
  const DiagramMapping map(QRectF(rect()), model_);
  if (model_.empty || event->button() != Qt::LeftButton ||
      !map.plot().contains(event->position())) {
    QWidget::mousePressEvent(event);
    return;
  }
  // Only the click's x counts; its height on the slope axis is not used.
  emit stationClicked(map.scale().Station(event->position().x()));
}

void DiagramView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // On screen the window's colours are used, in place of paper's default.
  PaintDiagram(painter, QRectF(rect()), model_, WindowColours());
}
