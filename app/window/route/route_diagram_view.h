// The route diagram on screen: both edges along the route drawn from the transition formulas,
// the table's rows marked on them, the main points labelled, painted from the core's model; wheel
// zooms around the pointer, dragging pans, a double-click shows the whole route.
#pragma once

#include <QColor>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "app/window/route/route_outputs.h"
#include "route/computing/route_inputs.h"
#include "route/presenting/profile_diagram.h"
#include "route/presenting/route_diagram.h"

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
  // Shows the profile panel under the superelevation panel, on the same station axis, for a
  // 路基设计表 of the result shown; none hides it.
  void setProfile(std::shared_ptr<const SubgradeShown> subgrade);
  bool hasProfile() const { return subgrade_ != nullptr && !profile_model_.empty; }
  const ProfileDiagram& profileModel() const { return profile_model_; }
  // The design and ground lines of the shown stretch as the panel draws them
  // (ProfileOutlinesBetween for its plot's columns), and their points in widget pixels.
  ProfileOutlines profileOutlines() const;
  std::vector<QPointF> designPolyline() const;
  std::vector<QPointF> groundPolyline() const;
  // The profile panel's plot in widget pixels, and where an elevation lands in it.
  QRectF profilePlot() const;
  double profileY(double elevation) const;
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
  void paintSpans(QPainter& painter, const std::vector<PointLabel>& names) const;
  void paintAxes(QPainter& painter, const std::vector<PointLabel>& equations) const;
  void paintEdges(QPainter& painter) const;
  void paintHeights(QPainter& painter) const;
  // A line through the points (widget pixels), a column running up and down drawn as a bar.
  void paintOutline(QPainter& painter, const std::vector<QPointF>& points,
                    const QColor& colour) const;
  void paintMarks(QPainter& painter) const;
  void paintZeros(QPainter& painter) const;
  // The curves' names, their main points and the 断链 texts as the painter's font places them
  // (PlaceDiagramLabels); the points' dashed guides down the plot, and their texts.
  RouteDiagramLabels diagramLabels(const QPainter& painter) const;
  // The top of a name's or a main point's label.
  double labelRow(const PointLabel& label) const;
  void paintPointGuides(QPainter& painter, const std::vector<PointLabel>& labels) const;
  void paintPointLabels(QPainter& painter, const std::vector<PointLabel>& labels) const;
  void paintLegend(QPainter& painter) const;
  // Station ticks and their labels under a plot.
  void paintStationTicks(QPainter& painter, const QRectF& area) const;
  void paintProfile(QPainter& painter) const;
  double StationAt(double x) const;

  std::shared_ptr<const RouteResult> result_;
  RouteDiagram model_;
  HeightsDiagram heights_model_;
  std::shared_ptr<const SubgradeShown> subgrade_;
  ProfileDiagram profile_model_;
  bool heights_ = false;
  std::optional<double> marker_;
  double from_ = 0;
  double to_ = 1;
  std::optional<QPointF> pressed_;
  double pressed_from_ = 0;
  bool dragged_ = false;
};
