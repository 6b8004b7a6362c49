// The diagram painted offscreen: both curves where the mapping puts their samples, the hint alone
// for an empty model, and the widget's focus and paint settings.
#include "app/window/drawing/diagram_view.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/calc_record.h"
#include "calc/section_slopes.h"

namespace {

// The band is in logical pixels. Rendered at a device pixel ratio of 2, the images are 1344 × 560.
const QSize kBand(672, 280);

// The example transition by 10 m: right turn, first curve, K1 100, K2 160, I1 2, I2 6.
CalcRecord Example() {
  // Index 0 keeps the values from assign. Sections 1 to 7 get stations 100, 110 … 160, the last
  // one at K2.
  CalcRecord record;
  record.TurnDirection = 1;
  record.CurvePosition = 1;
  record.K1 = 100;
  record.K2 = 160;
  record.I1 = 2;
  record.I2 = 6;
  record.L = 60;
  record.DL = 10;
  record.SectionCount = 6;
  record.ComputedSections = 7;
  record.Stations.assign(8, 100);
  record.LeftSlopes.assign(8, 0);
  record.RightSlopes.assign(8, 0);
  for (int i = 1; i <= 7; ++i) {
    record.Stations[i] = 100 + 10 * (i - 1);
    // The arguments repeat the record's TurnDirection, CurvePosition, K1, K2, L, I1 and I2, so the
    // slopes agree with the fields above.
    const SectionSlopes s = ComputeSectionSlopes(1, 1, 100, 160, 60, 2, 6, record.Stations[i]);
    record.LeftSlopes[i] = s.left;
    record.RightSlopes[i] = s.right;
  }
  return record;
}

// Each of red, green and blue may differ by up to the tolerance. Alpha is not compared.
bool Near(QColor a, QColor b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether a pixel of `colour` lies within `radius` device pixels of the logical point.
bool ColourNear(const QImage& image, QPointF logical, QColor colour, int radius = 2) {
  // A logical point is scaled to device pixels, so (10.3, 5) at ratio 2 becomes (21, 10).
  const qreal scale = image.devicePixelRatio();
  const int cx = qRound(logical.x() * scale);
  const int cy = qRound(logical.y() * scale);
  // Scans a square of 2 × radius + 1 device pixels per side and skips pixels outside the image.
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius; x <= cx + radius; ++x) {
      if (image.rect().contains(x, y) && Near(image.pixelColor(x, y), colour, 24)) {
        return true;
      }
    }
  }
  return false;
}

// The sample of an edge nearest to a station.
DiagramSample SampleAt(const DiagramEdge& edge, double station) {
  // Of samples at equal distance, min_element keeps the first.
  return *std::min_element(edge.samples.begin(), edge.samples.end(),
                           [&](const DiagramSample& a, const DiagramSample& b) {
                             return std::abs(a.station - station) < std::abs(b.station - station);
                           });
}

// The bounding box, in device pixels, of every pixel that is not the background.
QRect Drawn(const QImage& image) {
  // A default QRect is null and joining it with a rectangle gives that rectangle, so the box
  // starts at the first drawn pixel. It stays empty for a blank image.
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // A tolerance of 0 counts antialiased edge pixels as drawn.
      if (!Near(image.pixelColor(x, y), PaperColours().background, 0)) {
        box |= QRect(x, y, 1, 1);
      }
    }
  }
  return box;
}

struct CurvePoint {
  double station;
  bool left;
};

class DiagramPixels : public testing::TestWithParam<CurvePoint> {};

TEST_P(DiagramPixels, EachCurveInItsColourWhereTheMappingPutsItsSamples) {
  const CurvePoint& c = GetParam();
  // The second argument 0 draws no shown section, as ShownSectionAndBandAreDrawn compares against
  // 3.
  const DiagramModel model = BuildDiagram(Example(), 0);
  const QImage image = RenderDiagramImage(model, kBand, 2);
  ASSERT_EQ(kBand * 2, image.size());
  // The mapping covers the logical band, so its points are logical and ColourNear scales them to
  // the 2× image.
  const DiagramMapping map(QRectF(QPointF(0, 0), QSizeF(kBand)), model);
  const DiagramEdge& edge = c.left ? model.left : model.right;
  const DiagramSample sample = SampleAt(edge, c.station);
  // The requested station must have a sample within half a metre.
  ASSERT_NEAR(c.station, sample.station, 0.5);
  const QPointF at = map.Map(sample.station, sample.slope);
  ASSERT_TRUE(map.plot().contains(at));
  const QColor own = c.left ? DiagramLeftColour() : DiagramRightColour();
  const QColor other = c.left ? DiagramRightColour() : DiagramLeftColour();
  EXPECT_TRUE(ColourNear(image, at, own)) << "no curve at " << at.x() << ", " << at.y();
  // The other colour being absent shows that the two curves lie apart at this station.
  EXPECT_FALSE(ColourNear(image, at, other));
  // 12 logical pixels above and below, clear of either curve.
  EXPECT_FALSE(ColourNear(image, at + QPointF(0, 12), own));
  // 12 logical pixels is 24 device pixels, well beyond the 2-pixel search radius.
  EXPECT_FALSE(ColourNear(image, at - QPointF(0, 12), own));
}

// Where the curves lie apart and away from the section marks and texts.
INSTANTIATE_TEST_SUITE_P(Stations, DiagramPixels,
                         testing::Values(CurvePoint{125, true}, CurvePoint{125, false},
                                         CurvePoint{145, true}, CurvePoint{145, false},
                                         CurvePoint{155, true}, CurvePoint{135, false}),
                         [](const auto& info) {
                           // Test names take the form Left125 or Right135.
                           return std::string(info.param.left ? "Left" : "Right") +
                                  std::to_string(static_cast<int>(info.param.station));
                         });

TEST(DiagramView, MappingSpansThePlotWithTheModelsRanges) {
  const DiagramModel model = BuildDiagram(Example(), 0);
  // The rectangle is offset by (16, 8), so the checks cover the plot's position as well as its
  // size.
  const DiagramMapping map(QRectF(16, 8, 672, 280), model);
  const QRectF& plot = map.plot();
  EXPECT_TRUE(QRectF(16, 8, 672, 280).contains(plot));
  EXPECT_GT(plot.width(), 500);
  EXPECT_GT(plot.height(), 180);
  // Stations fill the plot's full width, while the slope range stops short of the top and bottom
  // edges.
  EXPECT_DOUBLE_EQ(plot.left(), map.X(model.station_min));
  EXPECT_DOUBLE_EQ(plot.right(), map.X(model.station_max));
  EXPECT_GT(map.Y(model.slope_max), plot.top());
  EXPECT_LT(map.Y(model.slope_min), plot.bottom());
  // The middle of the slope range falls on the plot's vertical centre.
  EXPECT_NEAR(plot.center().y(), map.Y((model.slope_min + model.slope_max) / 2), 1e-9);
}

TEST(DiagramView, EmptyModelShowsTheHintCentredAndNothingElse) {
  // A default record gives an empty model that carries only its hint text.
  const DiagramModel model = BuildDiagram(CalcRecord(), 0);
  const QImage image = RenderDiagramImage(model, kBand, 2);
  const QRect drawn = Drawn(image);
  ASSERT_FALSE(drawn.isEmpty());
  const QFontMetricsF metrics(DiagramFont(), &image);
  // The advance is doubled into device pixels. The 10% margin allows for antialiasing.
  const double width = metrics.horizontalAdvance(QString::fromStdString(model.hint)) * 2;
  EXPECT_NEAR(width, drawn.width(), width * 0.1);
  EXPECT_LT(drawn.height(), metrics.height() * 2 + 2);
  EXPECT_NEAR(image.width() / 2.0, drawn.center().x(), 4);
  EXPECT_NEAR(image.height() / 2.0, drawn.center().y(), 4);
  // The centre (336, 140) scales to (672, 280). A radius of 672 device pixels then covers the
  // whole 1344 × 560 image.
  for (const QColor colour : {DiagramLeftColour(), DiagramRightColour()}) {
    EXPECT_FALSE(ColourNear(image, QPointF(kBand.width() / 2.0, kBand.height() / 2.0), colour,
                            image.width() / 2));
  }
}

TEST(DiagramView, ShownSectionAndBandAreDrawn) {
  // The shown line is grey; without it the same place is the background or the grid.
  const CalcRecord record = Example();
  const DiagramModel shown = BuildDiagram(record, 3);
  const DiagramModel none = BuildDiagram(record, 0);
  const DiagramMapping map(QRectF(QPointF(0, 0), QSizeF(kBand)), shown);
  // Between the curves' labels, above the left curve at K0+120.
  const QPointF on_line = map.Map(120, 5);
  const QImage with_line = RenderDiagramImage(shown, kBand, 2);
  const QImage without = RenderDiagramImage(none, kBand, 2);
  // The shown line is checked at exactly 70, 70, 70 with a one-pixel radius.
  EXPECT_TRUE(ColourNear(with_line, on_line, QColor(70, 70, 70), 1));
  EXPECT_FALSE(ColourNear(without, on_line, QColor(70, 70, 70), 1));
}

TEST(DiagramView, WidgetTakesNoFocusPaintsItselfAndShowsItsModel) {
  DiagramView view;
  EXPECT_EQ(Qt::NoFocus, view.focusPolicy());
  // With this attribute set, the widget must fill every pixel itself, because Qt does not clear
  // the background first.
  EXPECT_TRUE(view.testAttribute(Qt::WA_OpaquePaintEvent));
  view.resize(kBand);
  const QImage empty = view.grab().toImage();
  // Before any model is set, the widget paints the background.
  EXPECT_EQ(DiagramBackground(), empty.pixelColor(5, 5));

  view.setModel(BuildDiagram(Example(), 0));
  const DiagramModel& model = view.model();
  EXPECT_FALSE(model.empty);
  const QImage image = view.grab().toImage();
  // The mapping uses the widget's own rectangle, so the points line up with the grab.
  const DiagramMapping map(QRectF(view.rect()), model);
  const DiagramSample left = SampleAt(model.left, 125);
  const DiagramSample right = SampleAt(model.right, 125);
  EXPECT_TRUE(ColourNear(image, map.Map(left.station, left.slope), DiagramLeftColour()));
  EXPECT_TRUE(ColourNear(image, map.Map(right.station, right.slope), DiagramRightColour()));
}

}  // namespace
