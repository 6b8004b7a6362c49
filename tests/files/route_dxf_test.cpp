// The 超高方式图's drawing model and its DXF file.
#include "files/route_dxf.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "notation/number_text.h"
#include "route/presenting/route_diagram.h"
#include "route/reading/curve_cells.h"

namespace {

struct Computed {
  Route route;
  RouteSections sections;
};

// JD1 turns right 100 → 160, 200 → 260, from −2 % to 6 %.
Computed OneCurve() {
  Computed c;
  c.route = ReadCurveCells({{"JD1", "右", "100", "160", "200", "260", "-2", "6"}}).route;
  RouteSettings settings;
  settings.interval = 20;
  c.sections = ComputeRouteSections(c.route, settings);
  return c;
}

const DrawingPolyline* Polyline(const RouteDrawing& drawing, const std::string& layer) {
  for (const DrawingPolyline& line : drawing.lines) {
    if (line.layer == layer && line.points.size() > 2) {
      return &line;
    }
  }
  return nullptr;
}

bool HasText(const RouteDrawing& drawing, const std::string& layer, const std::string& text) {
  return std::any_of(drawing.texts.begin(), drawing.texts.end(),
                     [&](const DrawingText& t) { return t.layer == layer && t.text == text; });
}

TEST(RouteDxf, EdgesAreTheDiagramsOutlinesScaledOnTheirLayers) {
  const Computed c = OneCurve();
  const RouteDrawing drawing = BuildRouteDrawing(c.route, c.sections, {}, "直曲表.csv");
  const double v = drawing.metres_per_percent;
  EXPECT_GT(v, 0);
  for (const bool left : {true, false}) {
    const DrawingPolyline* edge = Polyline(drawing, left ? kLeftLayer : kRightLayer);
    ASSERT_NE(edge, nullptr);
    const std::vector<OutlinePoint> outline = EdgeOutline(c.route, c.sections, left, 100, 260, 160);
    ASSERT_EQ(edge->points.size(), outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
      EXPECT_EQ(edge->points[i].x, outline[i].station);
      EXPECT_EQ(edge->points[i].y, outline[i].slope * v);
    }
  }
  // The main points, their figures, the span's name and the title block with the scale.
  EXPECT_TRUE(HasText(drawing, kNotesLayer, "ZH K0+100.000"));
  EXPECT_TRUE(HasText(drawing, kNotesLayer, "HZ K0+260.000"));
  EXPECT_TRUE(HasText(drawing, kLeftLayer, "6.000"));
  EXPECT_TRUE(HasText(drawing, kRightLayer, "-6.000"));
  EXPECT_TRUE(HasText(drawing, kNotesLayer, "JD1"));
  EXPECT_TRUE(HasText(drawing, kNotesLayer, "超高方式图"));
  EXPECT_TRUE(
      HasText(drawing, kNotesLayer,
              "比例：沿路线 1 图形单位 = 1 m；横坡 1% = " + ShortMetres(v) + " m（纵向放大）"));
  // Everything lies within the extents.
  for (const DrawingPolyline& line : drawing.lines) {
    for (const DrawingPoint& p : line.points) {
      EXPECT_TRUE(p.x >= drawing.low.x && p.x <= drawing.high.x && p.y >= drawing.low.y &&
                  p.y <= drawing.high.y);
    }
  }
}

// Of two curves, the stations drawn hold the first and half the second's first transition: the
// second's points beyond them are left out, its span cut at the end.
TEST(RouteDxf, OnlyWhatLiesWithinTheStationsDrawn) {
  const Route route = ReadCurveCells({{"JD1", "右", "100", "160", "200", "260", "-2", "6"},
                                      {"JD2", "左", "400", "460", "500", "560", "-2", "4"}})
                          .route;
  RouteSettings settings;
  settings.interval = 10;
  settings.to = 430;
  const RouteDrawing drawing =
      BuildRouteDrawing(route, ComputeRouteSections(route, settings), {}, "");
  EXPECT_TRUE(HasText(drawing, kNotesLayer, "HZ K0+260.000"));
  EXPECT_TRUE(HasText(drawing, kNotesLayer, "ZH K0+400.000"));
  EXPECT_FALSE(HasText(drawing, kNotesLayer, "HY K0+460.000"));
  EXPECT_TRUE(HasText(drawing, kNotesLayer, "JD2"));
  EXPECT_LE(drawing.high.x, 430 + 2 * drawing.text_height);
  for (const DrawingPolyline& line : drawing.lines) {
    for (const DrawingPoint& p : line.points) {
      EXPECT_LE(p.x, 430);
    }
  }
}

TEST(RouteDxf, NoSectionsNoDrawing) {
  const RouteDrawing drawing = BuildRouteDrawing(Route{}, RouteSections{}, {}, "");
  EXPECT_TRUE(drawing.lines.empty());
  EXPECT_TRUE(drawing.texts.empty());
}

TEST(RouteDxf, FileIsR2000WithItsChineseInGbk) {
  const Computed c = OneCurve();
  const std::optional<std::string> bytes = DxfBytes(BuildRouteDrawing(c.route, c.sections, {}, ""));
  ASSERT_TRUE(bytes.has_value());
  EXPECT_NE(bytes->find("AC1015"), std::string::npos);
  EXPECT_NE(bytes->find("ANSI_936"), std::string::npos);
  EXPECT_NE(bytes->find("gbcbig.shx"), std::string::npos);
  EXPECT_NE(bytes->find("\xD7\xF3\xB2\xE0"), std::string::npos);  // 左侧 in GBK
  EXPECT_EQ(bytes->find("左侧"), std::string::npos);              // not in UTF-8
  EXPECT_TRUE(bytes->ends_with("EOF\n"));
}

}  // namespace
