// The route's 超高方式图 as a DXF drawing for a CAD sheet: its model (lines, polylines and texts
// on named layers, in metres along the road) and the drawing file written with dxflib.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "route/computing/route_sections.h"
#include "route/model/route.h"
#include "route/presenting/route_report.h"

inline constexpr const char* kLeftLayer = "左侧";
inline constexpr const char* kRightLayer = "右侧";
inline constexpr const char* kCentreLayer = "中线";
inline constexpr const char* kZeroLayer = "0% 线";
inline constexpr const char* kNotesLayer = "标注";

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

// x: metres along the road (the true distance); y: the slope in percent times `metres_per_percent`.
struct RouteDrawing {
  double metres_per_percent = 1;  // the slope axis's exaggeration
  double text_height = 1;
  std::vector<DrawingPolyline> lines;  // straight lines are polylines of two points
  std::vector<DrawingText> texts;
  DrawingPoint low, high;  // the corners of everything drawn
};

// The drawing of the route's sections (none: nothing): the 0 % line, both edges' slopes from the
// transition formulas (EdgeOutline, a point a metre and at every main point), the station axis
// with ticks and labels every 20, 50 or 100 m as the length allows, the slope axis with its ticks,
// each main point's name and station over a mark, the figures of both edges at each main point,
// each curve's span with its transitions, the 断链 marks, and the title block: 超高方式图, the
// scales, the heading's project, file and signatures.
RouteDrawing BuildRouteDrawing(const Route& route, const RouteSections& sections,
                               const RouteReportHeading& heading, const std::string& file_name);

// The drawing as an AutoCAD R2000 DXF file (dxflib writes no later version): its texts in GBK
// under $DWGCODEPAGE ANSI_936, as that version carries Chinese; nothing when it cannot be made.
std::optional<std::string> DxfBytes(const RouteDrawing& drawing);
