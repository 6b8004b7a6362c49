// The route report's chart painted on its page: within its box, in both edges' colours.
#include "app/window/printing/report_chart_painting.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "app/window/drawing/diagram_colours.h"
#include "app/window/printing/report_layout.h"
#include "app/window/printing/report_painting.h"
#include "route/curve_cells.h"
#include "route/route_report.h"

namespace {

// The example route's report, its chart on page 1.
class RouteReportChart : public testing::Test {
 protected:
  void SetUp() override {
    // Two intersection rows with opposite turns; an interval of 2 gives the report many stations.
    const RouteRead read =
        ReadCurveCells({{"JD1", "右", "100", "160", "200", "260", "-2", "6"},
                        {"JD2", "左", "K0+300", "340", "380", "420", "-2", "4"}});
    ASSERT_TRUE(read.ok());
    route = read.route;
    settings.interval = 2;
    sections = ComputeRouteSections(route, settings);
    // BuildRouteReport receives the addresses of route and sections, so both are fixture members
    // that live as long as report.
    report = BuildRouteReport({"直曲表.csv", &route, settings, &sections});
  }

  Route route;
  RouteSettings settings;
  RouteSections sections;
  Report report;
};

// Pixels near the colour within the rectangle of the image.
int PixelsOf(const QImage& image, const QRect& within, const QColor& colour) {
  // Counts pixels whose summed red, green and blue differences from the colour are below 60.
  // QRect's bottom and right are inclusive, so the loops use <=.
  int count = 0;
  for (int y = within.top(); y <= within.bottom(); ++y) {
    for (int x = within.left(); x <= within.right(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
              std::abs(pixel.blue() - colour.blue()) <
          60) {
        ++count;
      }
    }
  }
  return count;
}

TEST_F(RouteReportChart, OnTheFirstPageInBothEdgesColours) {
  const LaidOutReport laid_out = LayOutReport(report);
  // The chart's line is found by its non-null chart, not by its position on the page.
  const auto chart = std::find_if(laid_out.pages[0].begin(), laid_out.pages[0].end(),
                                  [](const LaidOutLine& line) { return line.chart != nullptr; });
  ASSERT_NE(laid_out.pages[0].end(), chart);
  // The chart box spans the full printable width.
  EXPECT_NEAR(laid_out.paint_rect.width(), chart->chart_box.width(), 1e-6);
  constexpr int kDpi = 100;
  const QImage page = ReportPageImage(laid_out, 0, kDpi);
  // Report units become image pixels at 100 dpi. The margin goes from millimetres through inches
  // to pixels: a 10 mm margin would be about 39.4 px.
  const qreal scale = static_cast<qreal>(kDpi) / kReportResolution;
  const qreal margin = kReportMarginMillimetres / 25.4 * kDpi;
  // toAlignedRect rounds outwards to whole pixels, and the intersection keeps the box inside the
  // image.
  const QRect box =
      QRectF(chart->chart_box.left() * scale + margin, chart->chart_box.top() * scale + margin,
             chart->chart_box.width() * scale, chart->chart_box.height() * scale)
          .toAlignedRect()
          .intersected(page.rect());
  // More than 200 pixels of each edge's colour must fall inside the box.
  EXPECT_GT(PixelsOf(page, box, DiagramLeftColour()), 200);
  EXPECT_GT(PixelsOf(page, box, DiagramRightColour()), 200);
  // Below the box, the page has neither.
  const QRect below(0, box.bottom() + 2, page.width(), page.height() - box.bottom() - 2);
  // Neither colour may appear below the chart, so nothing of it is painted outside its box.
  EXPECT_EQ(0, PixelsOf(page, below, DiagramLeftColour()));
  EXPECT_EQ(0, PixelsOf(page, below, DiagramRightColour()));
}

}  // namespace
