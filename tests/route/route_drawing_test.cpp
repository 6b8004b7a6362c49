// The 超高方式图's drawing model: the value lines, the marks at the main points and the title.
#include "route/route_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "notation/number_text.h"
#include "route/curve_cells.h"
#include "route/route_diagram.h"
#include "route/superelevation_table.h"

namespace {

struct Computed {
  Route route;
  RouteSections sections;
};

// JD1 turns right 100 → 160, 200 → 260, from −2 % to 6 %; with a cross section, rotated about the
// inner edge of a 7 m pavement with 0.75 m shoulders at −3 % and 0.6 m of widening.
Computed OneCurve(bool with_section = false) {
  Computed c;
  c.route = ReadCurveCells({{"JD1", "右", "100", "160", "200", "260", "-2", "6"}}).route;
  RouteSettings settings;
  settings.interval = 20;
  if (with_section) {
    settings.method.method = SuperelevationMethod::AboutInnerEdge;
    settings.method.section = CrossSection{7, 0.75, -3};
    settings.method.widening = 0.6;
  }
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

// A text on the layer within two text heights of the station.
bool HasTextAt(const RouteDrawing& drawing, const std::string& layer, const std::string& text,
               double station) {
  return std::any_of(drawing.texts.begin(), drawing.texts.end(), [&](const DrawingText& t) {
    return t.layer == layer && t.text == text &&
           std::abs(t.at.x - station) < 2 * drawing.text_height;
  });
}

void ExpectWithinExtents(const RouteDrawing& drawing) {
  for (const DrawingPolyline& line : drawing.lines) {
    for (const DrawingPoint& p : line.points) {
      EXPECT_TRUE(p.x >= drawing.low.x && p.x <= drawing.high.x && p.y >= drawing.low.y &&
                  p.y <= drawing.high.y)
          << line.layer << " " << p.x << " " << p.y;
    }
  }
}

TEST(RouteDrawing, EdgesAreTheDiagramsOutlinesScaledOnTheirLayers) {
  const Computed c = OneCurve();
  const RouteDrawing drawing = BuildRouteDrawing(c.route, c.sections, {}, "直曲表.csv");
  EXPECT_EQ(drawing.values, DrawingValues::Slopes);
  const double v = drawing.metres_per_unit;
  EXPECT_GT(v, 0);
  EXPECT_EQ(Polyline(drawing, kCentreLayer), nullptr);
  for (const bool left : {true, false}) {
    const DrawingPolyline* edge = Polyline(drawing, left ? kLeftLayer : kRightLayer);
    ASSERT_NE(edge, nullptr);
    const std::vector<OutlinePoint> outline =
        EdgeOutline(c.route, c.sections, left, 100, 260, DrawingOutlineColumns(c.sections));
    ASSERT_EQ(edge->points.size(), outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
      EXPECT_EQ(edge->points[i].x, outline[i].station);
      EXPECT_EQ(edge->points[i].y, outline[i].slope * v);
    }
  }
  // The main points, their figures, the span's name and the title block with the scale.
  EXPECT_TRUE(HasText(drawing, kNotesLayer, "ZH K0+100.000"));
  EXPECT_TRUE(HasText(drawing, kNotesLayer, "HZ K0+260.000"));
  EXPECT_TRUE(HasTextAt(drawing, kLeftLayer, "6.000", 160));
  EXPECT_TRUE(HasTextAt(drawing, kRightLayer, "-6.000", 200));
  EXPECT_TRUE(HasText(drawing, kNotesLayer, "JD1"));
  EXPECT_TRUE(HasText(drawing, kNotesLayer, "横坡（%）"));
  EXPECT_TRUE(HasText(drawing, kNotesLayer, "超高方式图"));
  EXPECT_TRUE(
      HasText(drawing, kNotesLayer,
              "比例：沿路线 1 图形单位 = 1 m；横坡 1% = " + ShortMetres(v) + " m（纵向放大）"));
  ExpectWithinExtents(drawing);
}

// With a cross section the three heights against the design line take the slopes' place: each on
// its layer with as many vertices as the heights diagram's outlines, and at each main point the
// three heights written as the 路基设计表 writes them, in metres with three decimals.
TEST(RouteDrawing, HeightsWithACrossSection) {
  const Computed c = OneCurve(true);
  const RouteDrawing drawing = BuildRouteDrawing(c.route, c.sections, {}, "");
  EXPECT_EQ(drawing.values, DrawingValues::Heights);
  const double v = drawing.metres_per_unit;
  // 160 m of road, heights within about ±0.4 m: the vertical axis a sixth of the length high.
  EXPECT_GE(v, 10);
  const HeightOutlines outlines =
      HeightOutlinesBetween(c.route, c.sections, 100, 260, DrawingOutlineColumns(c.sections));
  ASSERT_GT(outlines.left.size(), 160u);
  for (const auto& [layer, points] :
       {std::pair{kLeftLayer, &outlines.left}, std::pair{kCentreLayer, &outlines.centre},
        std::pair{kRightLayer, &outlines.right}}) {
    const DrawingPolyline* line = Polyline(drawing, layer);
    ASSERT_NE(line, nullptr) << layer;
    ASSERT_EQ(line->points.size(), points->size()) << layer;
    for (std::size_t i = 0; i < points->size(); ++i) {
      EXPECT_EQ(line->points[i].x, (*points)[i].station);
      EXPECT_EQ(line->points[i].y, (*points)[i].height * v);
    }
  }
  for (const double station : {100.0, 160.0, 200.0, 260.0}) {
    const auto at = std::find_if(outlines.left.begin(), outlines.left.end(),
                                 [&](const HeightPoint& p) { return p.station == station; });
    ASSERT_NE(at, outlines.left.end()) << station;
    const std::size_t i = static_cast<std::size_t>(at - outlines.left.begin());
    EXPECT_TRUE(HasTextAt(drawing, kLeftLayer, SectionMetres(outlines.left[i].height), station))
        << station;
    EXPECT_TRUE(HasTextAt(drawing, kCentreLayer, SectionMetres(outlines.centre[i].height), station))
        << station;
    EXPECT_TRUE(HasTextAt(drawing, kRightLayer, SectionMetres(outlines.right[i].height), station))
        << station;
  }
  EXPECT_FALSE(HasText(drawing, kLeftLayer, "6.000"));
  EXPECT_TRUE(HasText(drawing, kNotesLayer, "高差（m）"));
  EXPECT_TRUE(HasText(drawing, kLeftLayer, "左侧路基边缘"));
  EXPECT_TRUE(HasText(drawing, kCentreLayer, "中线"));
  EXPECT_TRUE(HasText(drawing, kRightLayer, "右侧路基边缘"));
  EXPECT_TRUE(
      HasText(drawing, kNotesLayer,
              "比例：沿路线 1 图形单位 = 1 m；高差 1 m = " + ShortMetres(v) + " m（纵向放大）"));
  ExpectWithinExtents(drawing);
}

// Of two curves, the stations drawn hold the first and half the second's first transition: the
// second's points beyond them are left out, its span cut at the end.
TEST(RouteDrawing, OnlyWhatLiesWithinTheStationsDrawn) {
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
  for (const DrawingText& text : drawing.texts) {
    EXPECT_LE(text.at.x, 430 + 2 * drawing.text_height) << text.text;
  }
  for (const DrawingPolyline& line : drawing.lines) {
    for (const DrawingPoint& p : line.points) {
      EXPECT_LE(p.x, 430);
    }
  }
}

TEST(RouteDrawing, NoSectionsNoDrawing) {
  const RouteDrawing drawing = BuildRouteDrawing(Route{}, RouteSections{}, {}, "");
  EXPECT_TRUE(drawing.lines.empty());
  EXPECT_TRUE(drawing.texts.empty());
}

// A text begins its width (ASCII 0.7 of the height, Chinese 1.0, times 0.8) before a right
// anchor, half of it before a centred one, along its direction.
TEST(RouteDrawing, TextsBeginBeforeTheirAnchor) {
  struct Case {
    DrawingText text;
    double width;
    DrawingPoint start;
  };
  const std::vector<Case> cases = {
      {{kNotesLayer, {10, 5}, 2, "K0+100", TextAnchor::Left, 0}, 6 * 0.7 * 2 * 0.8, {10, 5}},
      {{kNotesLayer, {10, 5}, 2, "横坡", TextAnchor::Right, 0}, 2 * 2 * 0.8, {10 - 3.2, 5}},
      {{kNotesLayer, {10, 5}, 1, "JD1", TextAnchor::Centre, 0}, 2.1 * 0.8, {10 - 0.84, 5}},
      {{kNotesLayer, {10, 5}, 1, "超高", TextAnchor::Centre, 90}, 1.6, {10, 5 - 0.8}},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(DrawingTextWidth(c.text), c.width, 1e-12) << c.text.text;
    const DrawingPoint start = DrawingTextStart(c.text);
    EXPECT_NEAR(start.x, c.start.x, 1e-12) << c.text.text;
    EXPECT_NEAR(start.y, c.start.y, 1e-12) << c.text.text;
  }
  // The extents hold every text's end and top: the legends past the lines' ends among them.
  const Computed computed = OneCurve(true);
  const RouteDrawing drawing = BuildRouteDrawing(computed.route, computed.sections, {}, "");
  for (const DrawingText& text : drawing.texts) {
    const DrawingPoint start = DrawingTextStart(text);
    const double radians = text.degrees * std::numbers::pi / 180;
    const double end_x = start.x + std::cos(radians) * DrawingTextWidth(text);
    const double end_y = start.y + std::sin(radians) * DrawingTextWidth(text);
    EXPECT_LE(end_x, drawing.high.x + 1e-9) << text.text;
    EXPECT_LE(end_y, drawing.high.y + 1e-9) << text.text;
    EXPECT_GE(start.x - (text.degrees == 90 ? text.height : 0), drawing.low.x - 1e-9) << text.text;
  }
}

TEST(RouteDrawing, DxfTextEscapesAllButAscii) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"K0+100.000", "K0+100.000"},
      {"左侧", "\\U+5DE6\\U+4FA7"},
      {"横坡 1%", "\\U+6A2A\\U+5761 1%"},
      {"50%%c", "50%\\U+0025c"},  // no %% control code
      {"a\\b", "a\\U+005Cb"},     // no escape of the user's own
      {"é", "\\U+00E9"},
      {"𠀀x", "?x"},            // beyond U+FFFF: no escape exists
      {"\xE5\xB7", "??"},       // a cut sequence
      {"\xC0\xAF", "??"},       // overlong
      {"\xED\xA0\x80", "???"},  // a surrogate
  };
  for (const auto& [text, escaped] : cases) {
    EXPECT_EQ(DxfText(text), escaped) << text;
  }
}

}  // namespace
