// The cross-slope diagram drawn with QPainter: on the window, into images, on any paint device.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QWidget>

#include "app/window/drawing/diagram_colours.h"
#include "output/diagram_layout.h"
#include "output/diagram_model.h"

// The diagram's one font (9 pt).
QFont DiagramFont();

// Where the plot lies within an area, and where a station and slope of the model land in it.
class DiagramMapping {
 public:
  DiagramMapping(const QRectF& area, const DiagramModel& model);

  const QRectF& plot() const { return plot_; }
  const DiagramScale& scale() const { return scale_; }
  // The point of (station, slope) in the area's coordinates: the station range spans the plot's
  // width, the slope range its height less a small inset at top and bottom.
  QPointF Map(double station, double slope) const;
  double X(double station) const { return scale_.X(station); }
  double Y(double slope) const { return scale_.Y(slope); }

 private:
  DiagramScale scale_;
  QRectF plot_;
};

// The labels of the model on `area`, placed with the diagram's font on `device`.
std::vector<PlacedLabel> DiagramLabels(const QRectF& area, const DiagramModel& model,
                                       const QPaintDevice* device);

// Draws the model into `area`: the hint alone for an empty model, otherwise the whole diagram;
// on paper unless other colours are given.
void PaintDiagram(QPainter& painter, const QRectF& area, const DiagramModel& model,
                  const DiagramColours& colours = PaperColours());

// The model drawn on an image of logical_size × scale pixels (for PNG export at 2×).
QImage RenderDiagramImage(const DiagramModel& model, QSize logical_size, qreal scale,
                          const DiagramColours& colours = PaperColours());

// The diagram band of the window: shows its model, takes no focus.
class DiagramView : public QWidget {
  Q_OBJECT

 public:
  explicit DiagramView(QWidget* parent = nullptr);

  // Shows `model` from the next paint on.
  void setModel(DiagramModel model);
  // Shows `text` as the case line until the next model.
  void setCaseLine(const std::string& text);
  const DiagramModel& model() const { return model_; }

  QSize sizeHint() const override;

 signals:
  // A click on the plot of a calculation, at this station.
  void stationClicked(double station);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  DiagramModel model_;
};
