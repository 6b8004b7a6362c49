// The route's 超高方式图 as a drawing for a CAD sheet: lines, polylines and texts on named layers,
// in metres along the road. Any writer (the DXF file, the page) draws this same model.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "route/computing/route_sections.h"
#include "route/model/route.h"
#include "route/presenting/route_report.h"

inline constexpr const char* kLeftLayer = "左侧";
inline constexpr const char* kRightLayer = "右侧";
inline constexpr const char* kCentreLayer = "中线";
inline constexpr const char* kZeroLayer = "0% 线";
inline constexpr const char* kNotesLayer = "标注";

// A layer of the drawing and its colour as an AutoCAD colour number.
struct DrawingLayer {
  const char* name;
  int colour;
};
// The drawing's layers in the diagram's colours: the left edge blue, the right edge red, the
// centre line green, the 0 % line grey, the notes white on black (black on white).
inline constexpr DrawingLayer kDrawingLayers[] = {
    {kLeftLayer, 5}, {kRightLayer, 1}, {kCentreLayer, 3}, {kZeroLayer, 8}, {kNotesLayer, 7}};

// The text style of every text: the SHX fonts CAD programs in China carry, gbenor.shx for Latin
// letters and digits with the big font gbcbig.shx for Chinese.
inline constexpr const char* kDrawingStyle = "HZ";
inline constexpr const char* kDrawingFont = "gbenor.shx";
inline constexpr const char* kDrawingBigFont = "gbcbig.shx";

struct DrawingPoint {
  double x = 0;
  double y = 0;
};

struct DrawingPolyline {
  std::string layer;
  std::vector<DrawingPoint> points;
  bool closed = false;
};

enum class TextAnchor { Left, Centre, Right };

struct DrawingText {
  std::string layer;
  DrawingPoint at;  // the anchor, on the text's base line (its middle for Right)
  double height = 0;
  std::string text;
  TextAnchor anchor = TextAnchor::Left;
  double degrees = 0;  // turned counter-clockwise about `at`
};

// A text's width as the drawing's fonts write it, estimated: a character of ASCII 0.7 of its
// height, any other (a Chinese one) its whole height, times the style's width factor 0.8. For the
// extents, and for the insertion point a reader that ignores the alignment point draws from.
inline constexpr double kDrawingWidthFactor = 0.8;
double DrawingTextWidth(const DrawingText& text);
// Where the text's base line begins: its anchor moved back along its direction by its width
// (Right) or half of it (Centre).
DrawingPoint DrawingTextStart(const DrawingText& text);

// What the drawing's vertical axis shows: both edges' slopes (percent), or with a cross section
// the three heights against the design line (metres).
enum class DrawingValues { Slopes, Heights };

// x: metres along the road (the true distance); y: the value (a slope in percent, a height in
// metres) times `metres_per_unit`.
struct RouteDrawing {
  DrawingValues values = DrawingValues::Slopes;
  double metres_per_unit = 1;  // the vertical axis's exaggeration: per percent, or per metre
  double text_height = 1;
  std::vector<DrawingPolyline> lines;  // straight lines are polylines of two points
  std::vector<DrawingText> texts;
  DrawingPoint low, high;  // the corners of everything drawn
};

// The drawing of the route's sections (none: nothing). The value lines: without a cross section
// both edges' slopes from the transition formulas (EdgeOutline) on 左侧 and 右侧 over the 0 % line;
// with one the heights of the left subgrade edge, the centre line and the right subgrade edge
// (HeightOutlinesBetween) on 左侧, 中线 and 右侧 over the design line on 0% 线; both a point a
// metre and one at every main point (OutlinePointCount). Then the vertical axis with its ticks,
// the station axis with ticks and labels every 20, 50 or 100 m as the length allows, each main
// point's name and station over a mark with the values there (three decimals) beside it, each
// curve's span with its transitions, the 断链 marks, and the title block: 超高方式图, the scales,
// the heading's project, file and signatures.
RouteDrawing BuildRouteDrawing(const Route& route, const RouteSections& sections,
                               const RouteReportHeading& heading, const std::string& file_name);

// The columns the value lines are taken at for the stations drawn: one a metre.
int DrawingOutlineColumns(const RouteSections& sections);

// A text as a DXF file of any version carries it: ASCII as it is; every other character, and a
// backslash, as the escape \U+XXXX (its code point in four hex digits), which CAD programs read
// whatever the drawing's code page; a percent sign after another as \U+0025, so that no %%
// control code is read into it. A character beyond U+FFFF (none has an escape) or a byte that is
// no UTF-8 is written as "?".
std::string DxfText(std::string_view utf8);
