// The route diagram on screen: both edges drawn from the transition formulas, smooth where
// transitions are a few pixels wide, and every curve's full superelevation reached on a long route
// seen whole.
#include "app/window/route/route_diagram_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/window/drawing/diagram_colours.h"
#include "route/computing/route_inputs.h"
#include "route/presenting/route_diagram.h"
#include "route/reading/curve_cells.h"
#include "route/route_window_support.h"
#include "tools/long_route.h"

namespace {

// JD1 turns right 100 → 160, 200 → 260 from 2 % to 6 %; JD2 left 300 → 340, 380 → 420 from 2 %
// to 4 %.
CurveCells TwoCurves() {
  return {{"JD1", "右", "100", "160", "200", "260", "2", "6"},
          {"JD2", "左", "K0+300", "340", "380", "420", "2", "4"}};
}

// The view alone, about as large as it stands in the route window, showing what the window
// computes of the cells.
class RouteDiagramViewTest : public testing::Test {
 protected:
  RouteDiagramViewTest() { view.resize(1000, 360); }

  // The curves computed every `interval` metres, their I1 read as written, shown whole.
  const RouteResult& Show(const CurveCells& cells, const char* interval) {
    RouteInputs inputs;
    inputs.cells = cells;
    inputs.texts.interval = interval;
    inputs.texts.crown = CrownReading::AsWritten;
    result = std::make_shared<const RouteResult>(ComputeRouteInputs(inputs));
    view.setResult(result);
    return *result;
  }

  std::shared_ptr<const RouteResult> result;
  RouteDiagramView view;
};

TEST_F(RouteDiagramViewTest, DiagramPixelsOfBothEdges) {
  Show(TwoCurves(), "20");
  RouteDiagramView* diagram = &view;
  QImage image(diagram->size(), QImage::Format_RGB32);
  QPainter painter(&image);
  diagram->paintOn(painter);
  painter.end();
  // Full superelevation of JD1 at K0+180: left 6 %, right −6 %.
  // Full superelevation of JD1 at K0+180: left 6 %, right −6 %; JD2 at K0+360: left −4 %.
  const struct {
    double station, slope;
    QColor colour;
  } expected[] = {{180, 6, DiagramLeftColour()},
                  {180, -6, DiagramRightColour()},
                  {360, -4, DiagramLeftColour()},
                  {360, 4, DiagramRightColour()}};
  for (const auto& e : expected) {
    const int x = static_cast<int>(diagram->X(e.station));
    const int y = static_cast<int>(std::lround(diagram->Y(e.slope)));
    EXPECT_TRUE(NearColour(image, x, y, e.colour)) << e.station << " " << e.slope;
    // Nothing of that edge far off its slope.
    EXPECT_FALSE(
        NearColour(image, x, static_cast<int>(std::lround(diagram->Y(e.slope / 2))), e.colour));
  }
}

// Rows every 20 m on a 60 m transition: zoomed to it, the right edge at K0+110 stands where the
// cubic puts it, several pixels from where a straight line between the rows would.
TEST_F(RouteDiagramViewTest, DiagramDrawsTheFormulaBetweenTheRows) {
  Show(TwoCurves(), "20");
  RouteDiagramView* diagram = &view;
  diagram->showRange(100, 160);
  QImage image(diagram->size(), QImage::Format_RGB32);
  QPainter painter(&image);
  diagram->paintOn(painter);
  painter.end();
  const std::optional<RouteSection> formula = RouteSectionAt(result->route, 110);
  ASSERT_TRUE(formula.has_value());
  const std::vector<RouteSection>& rows = result->sections.sections;
  ASSERT_EQ(100, rows[0].station);
  ASSERT_EQ(120, rows[1].station);
  const double chord = (rows[0].right + rows[1].right) / 2.0;
  const int x = static_cast<int>(std::lround(diagram->X(110)));
  const int on_formula = static_cast<int>(std::lround(diagram->Y(formula->right)));
  const int on_chord = static_cast<int>(std::lround(diagram->Y(chord)));
  ASSERT_GT(std::abs(on_chord - on_formula), 6);
  EXPECT_TRUE(NearColour(image, x, on_formula, DiagramRightColour()));
  EXPECT_FALSE(NearColour(image, x, on_chord, DiagramRightColour()));
}

// Transitions a few pixels wide, as on a long route seen whole: each edge is drawn smooth, as
// the report draws the same outline, not as bars standing in the pixel columns it crosses.
TEST_F(RouteDiagramViewTest, SteepTransitionsAreDrawnAsTheReportsSmoothLines) {
  // Rows every metre: too close for their marks on the edges.
  Show(TwoCurves(), "1");
  RouteDiagramView* diagram = &view;
  QApplication::processEvents();
  // Each 60 m transition over four pixel columns.
  diagram->showRange(0, 60 * diagram->plot().width() / 4);
  QImage image(diagram->size(), QImage::Format_RGB32);
  QPainter painter(&image);
  diagram->paintOn(painter);
  painter.end();
  const RouteResult& shown = *result;
  const int columns = static_cast<int>(diagram->plot().width());
  for (const auto& [left, colour] :
       {std::pair{true, DiagramLeftColour()}, std::pair{false, DiagramRightColour()}}) {
    QPolygonF line;
    for (const OutlinePoint& point :
         EdgeOutline(shown.route, shown.sections, left, diagram->shownFrom(), diagram->shownTo(),
                     columns)) {
      line << QPointF(diagram->X(point.station), diagram->Y(point.slope));
    }
    QImage reference(diagram->size(), QImage::Format_RGB32);
    reference.fill(Qt::white);
    QPainter pen(&reference);
    pen.setRenderHint(QPainter::Antialiasing);
    pen.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    pen.drawPolyline(line);
    pen.end();
    // Where JD1's right edge falls to −6 % and JD2's left edge to −4 %, below the zero line's
    // marks and clear of the labels at the plot's top: the pixels of the edge's colour are those
    // of the reference's line.
    int drawn = 0;
    int differ = 0;
    for (int y = static_cast<int>(diagram->Y(-1)); y <= static_cast<int>(diagram->Y(-3.5)); ++y) {
      for (int x = static_cast<int>(diagram->plot().left()) + 2;
           x < static_cast<int>(diagram->plot().right()) - 2; ++x) {
        const bool on_reference = NearColour(reference, x, y, colour, 0);
        drawn += on_reference ? 1 : 0;
        differ += on_reference != NearColour(image, x, y, colour, 0) ? 1 : 0;
      }
    }
    ASSERT_GT(drawn, 40) << left;
    EXPECT_LE(differ * 10, drawn) << (left ? "left" : "right") << ": " << differ << " of " << drawn;
  }
}

// The made-up route of 200 curves over 100 km every metre, whole in the diagram: some 180 sections
// fall in each pixel column, and each curve's full superelevation still reaches its slope on both
// edges, at 1× and at 2×.
TEST_F(RouteDiagramViewTest, DiagramOfTheWholeLongRouteReachesEveryCurvesFullSuperelevation) {
  ASSERT_TRUE(Show(CellsOfFile(LongRouteCsv(200)).cells, "1").ok());
  RouteDiagramView* diagram = &view;
  ASSERT_GT(result->sections.sections.size() / diagram->plot().width(), 100);
  for (const int scale : {1, 2}) {
    QImage image(diagram->size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    diagram->paintOn(painter);
    painter.end();
    for (const std::size_t index : {0u, 37u, 100u, 163u, 199u}) {
      const RouteCurve& curve = result->route.curves[index];
      const double full = curve.turn_direction > 0 ? curve.i2 : -curve.i2;
      const int x = static_cast<int>(diagram->X((curve.k2 + curve.k3) / 2) * scale);
      const struct {
        double slope;
        QColor colour;
      } edges[] = {{full, DiagramLeftColour()}, {-full, DiagramRightColour()}};
      for (const auto& edge : edges) {
        const int y = static_cast<int>(std::lround(diagram->Y(edge.slope) * scale));
        EXPECT_TRUE(NearColour(image, x, y, edge.colour) ||
                    NearColour(image, x - 1, y, edge.colour))
            << "curve " << curve.name << " slope " << edge.slope << " at " << scale << "×";
      }
    }
  }
}

}  // namespace
