// The route diagram on screen: both edges along the route drawn from the transition formulas,
// the table's rows marked on them, the main points labelled, painted from the core's model; wheel
// zooms around the pointer, dragging pans, a double-click shows the whole route.
#pragma once

#include <QColor>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "route/route_diagram.h"
#include "route/route_inputs.h"

// The shading of a segment, in the diagram and in the stations table; invalid for normal crown.
QColor RouteSegmentColour(RouteSegment segment);

class RouteDiagramView : public QWidget {
  Q_OBJECT

 public:
  explicit RouteDiagramView(QWidget* parent = nullptr);

  // Shows the result's route, whole.
  void setResult(std::shared_ptr<const RouteResult> result);
  // Draws the heights of the subgrade edges and the centre line instead of the slopes, where the
  // result has a cross section; the slopes otherwise.
  void setShowsHeights(bool heights);
  bool hasHeights() const { return !heights_model_.empty; }
  bool showsHeights() const { return heights_ && hasHeights(); }
  // The heights' outlines of the shown stretch, one point per plot column, as they are drawn.
  HeightOutlines heightOutlines() const;
  // A vertical marker at the station, or none.
  void setMarker(std::optional<double> station);
  // The stations shown from the left edge of the plot to its right edge.
  void showRange(double from, double to);
  double shownFrom() const { return from_; }
  double shownTo() const { return to_; }
  // The plot's area in widget pixels, and where a station and a slope land in it.
  QRectF plot() const;
  double X(double station) const;
  double Y(double value) const;  // a slope, or a height where heights are shown

  // Paints the diagram as the widget shows it.
  void paintOn(QPainter& painter) const;

 signals:
  // A click (not a drag) on the plot, at the nearest section.
  void sectionClicked(int section);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void paintSpans(QPainter& painter) const;
  void paintAxes(QPainter& painter) const;
  void paintEdges(QPainter& painter) const;
  void paintHeights(QPainter& painter) const;
  // A line through the points (widget pixels), a column running up and down drawn as a bar.
  void paintOutline(QPainter& painter, const std::vector<QPointF>& points,
                    const QColor& colour) const;
  void paintMarks(QPainter& painter) const;
  void paintZeros(QPainter& painter) const;
  // The main points' labels as the painter's font places them, their dashed guides down the
  // plot, and their texts.
  std::vector<PointLabel> pointLabels(const QPainter& painter) const;
  double pointLabelRow() const;
  void paintPointGuides(QPainter& painter, const std::vector<PointLabel>& labels) const;
  void paintPointLabels(QPainter& painter, const std::vector<PointLabel>& labels) const;
  void paintLegend(QPainter& painter) const;
  double StationAt(double x) const;

  std::shared_ptr<const RouteResult> result_;
  RouteDiagram model_;
  HeightsDiagram heights_model_;
  bool heights_ = false;
  std::optional<double> marker_;
  double from_ = 0;
  double to_ = 1;
  std::optional<QPointF> pressed_;
  double pressed_from_ = 0;
  bool dragged_ = false;
};
