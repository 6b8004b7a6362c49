// The report's chart: the route diagram on paper, in the colours of the route window's diagram.
#include "app/window/printing/report_chart_painting.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/window/drawing/diagram_colours.h"
#include "app/window/printing/report_layout.h"

namespace {

constexpr qreal kPoint = kReportResolution / 72.0;  // device pixels of one point

QPainterPath Outline(const std::vector<ReportChart::Point>& points, const auto& at) {
  QPainterPath path;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const QPointF p = at(points[i]);
    if (i == 0) {
      path.moveTo(p);
    } else {
      path.lineTo(p);
    }
  }
  return path;
}

}  // namespace

void PaintReportChart(QPainter& painter, const ReportChart& chart, const QRectF& box,
                      const QFont& font) {
  const DiagramColours paper = PaperColours();
  const QFontMetricsF metrics(font, painter.device());
  const qreal line = metrics.lineSpacing();
  const qreal pad = metrics.averageCharWidth();
  painter.save();
  painter.setFont(font);
  painter.setPen(QPen(paper.frame, kPoint / 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(box);

  qreal label_width = 0;
  for (const ReportChart::Label& tick : chart.y_ticks) {
    label_width =
        std::max(label_width, metrics.horizontalAdvance(QString::fromStdString(tick.text)));
  }
  // Legend, then the names, above the plot; station labels below it. A chart without a legend
  // (a page's strip) gives its line to the plot.
  const qreal legend_top = box.top() + pad / 2;
  const qreal names_top = legend_top + (chart.legend.empty() ? 0 : line);
  const QRectF plot(QPointF(box.left() + label_width + 2 * pad, names_top + line * 1.2),
                    QPointF(box.right() - 2 * pad, box.bottom() - line - pad));
  if (!(chart.x_max > chart.x_min) || !(chart.y_max > chart.y_min) || plot.width() <= 0 ||
      plot.height() <= 0) {
    painter.restore();
    return;
  }
  const auto x_of = [&](double x) {
    return plot.left() + (x - chart.x_min) / (chart.x_max - chart.x_min) * plot.width();
  };
  const auto y_of = [&](double y) {
    return plot.bottom() - (y - chart.y_min) / (chart.y_max - chart.y_min) * plot.height();
  };
  const QColor transition = DiagramTransitionColour();
  const QColor full = DiagramFullColour();
  for (const ReportChart::Band& band : chart.bands) {
    const qreal from = std::clamp(x_of(band.from), plot.left(), plot.right());
    const qreal to = std::clamp(x_of(band.to), plot.left(), plot.right());
    if (to > from) {
      painter.fillRect(QRectF(from, plot.top(), to - from, plot.height()),
                       band.full ? full : transition);
    }
  }
  // The slope grid, its labels left of the plot, each a line apart (0 % always); the 0 % line
  // heavier.
  qreal last_label = plot.bottom() + line;
  for (const ReportChart::Label& tick : chart.y_ticks) {
    const qreal y = y_of(tick.at);
    painter.setPen(QPen(tick.at == 0 ? paper.zero_line : paper.grid,
                        tick.at == 0 ? kPoint * 0.8 : kPoint / 3));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    const bool room = last_label - y >= line && (tick.at == 0 || std::abs(y_of(0) - y) >= line);
    if (!room && tick.at != 0) {
      continue;
    }
    last_label = y;
    painter.setPen(paper.text);
    const QString text = QString::fromStdString(tick.text);
    painter.drawText(
        QPointF(plot.left() - pad / 2 - metrics.horizontalAdvance(text), y + metrics.ascent() / 3),
        text);
  }
  // Station ticks below, each label centred and kept within the box.
  painter.setPen(QPen(paper.frame, kPoint / 2));
  // A label that would touch the one before is left out: at a station equation two numbers
  // stand at one place.
  qreal free_tick = box.left();
  for (const ReportChart::Label& tick : chart.x_ticks) {
    const qreal x = x_of(tick.at);
    painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + pad / 2));
    const QString text = QString::fromStdString(tick.text);
    const qreal width = metrics.horizontalAdvance(text);
    const qreal left =
        std::clamp(x - width / 2, box.left() + pad / 2, box.right() - pad / 2 - width);
    if (left < free_tick) {
      continue;
    }
    painter.drawText(QPointF(left, plot.bottom() + pad / 2 + metrics.ascent()), text);
    free_tick = left + width + pad;
  }
  painter.drawRect(plot);
  // Each station equation: a thin line across the plot, its text along its foot.
  for (const ReportChart::Label& mark : chart.equations) {
    const qreal x = x_of(mark.at);
    if (x < plot.left() || x > plot.right()) {
      continue;
    }
    painter.setPen(QPen(paper.frame, kPoint / 2));
    painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    painter.setPen(paper.text);
    const QString text = QString::fromStdString(mark.text);
    const qreal left = std::min(x + pad / 2, plot.right() - metrics.horizontalAdvance(text));
    painter.drawText(QPointF(left, plot.bottom() - pad / 2), text);
  }
  // Curves' names over their spans, each left out where it would touch the one before.
  painter.setPen(paper.text);
  qreal free_from = box.left();
  for (const ReportChart::Label& name : chart.names) {
    const QString text = QString::fromStdString(name.text);
    const qreal width = metrics.horizontalAdvance(text);
    const qreal left = x_of(name.at) - width / 2;
    if (text.isEmpty() || left < free_from || left + width > box.right()) {
      continue;
    }
    painter.drawText(QPointF(left, names_top + metrics.ascent()), text);
    free_from = left + width + pad;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setClipRect(plot);
  const auto at = [&](const ReportChart::Point& p) { return QPointF(x_of(p.x), y_of(p.y)); };
  painter.setBrush(Qt::NoBrush);
  painter.setPen(
      QPen(DiagramRightColour(), kPoint * 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(Outline(chart.right, at));
  painter.setPen(
      QPen(DiagramLeftColour(), kPoint * 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(Outline(chart.left, at));
  painter.setClipping(false);
  // The legend at the top right: the edges as lines, the spans as swatches.
  const QColor colours[] = {DiagramLeftColour(), DiagramRightColour(), transition, full};
  qreal x = box.right() - pad;
  for (std::size_t i = chart.legend.size(); i-- > 0;) {
    const QString text = QString::fromStdString(chart.legend[i]);
    x -= metrics.horizontalAdvance(text);
    painter.setPen(paper.text);
    painter.drawText(QPointF(x, legend_top + metrics.ascent()), text);
    const qreal swatch = 2 * pad;
    x -= swatch + pad / 2;
    const QColor colour = i < std::size(colours) ? colours[i] : paper.text;
    const qreal middle = legend_top + metrics.ascent() * 0.6;
    if (i < 2) {
      painter.setPen(QPen(colour, kPoint * 1.2));
      painter.drawLine(QPointF(x, middle), QPointF(x + swatch, middle));
    } else {
      painter.fillRect(
          QRectF(x, legend_top + metrics.ascent() * 0.15, swatch, metrics.ascent() * 0.8), colour);
    }
    x -= 2 * pad;
  }
  painter.restore();
}
