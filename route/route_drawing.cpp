// The 超高方式图 drawn for CAD from the route diagram's own parts.
#include "route/route_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "route/route_diagram.h"
#include "route/station_equations.h"
#include "route/superelevation_table.h"

namespace {

// A value line: its layer, its points (station, value) and its legend at the end.
struct ValueLine {
  const char* layer;
  std::vector<DrawingPoint> points;
  std::string legend;
};

}  // namespace

// Each character counts by its first byte: an ASCII byte as 0.7 of the text height and any
// multibyte sequence as one full height, skipping its length of 1 to 4 bytes. For example,
// "K1+200" is 6 × 0.7 = 4.2 heights and "超高" is 2 heights, both then scaled by
// kDrawingWidthFactor.
double DrawingTextWidth(const DrawingText& text) {
  double width = 0;
  for (std::size_t i = 0; i < text.text.size();) {
    const auto byte = static_cast<unsigned char>(text.text[i]);
    const std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    width += byte < 0x80 ? 0.7 : 1.0;
    i += length;
  }
  return width * text.height * kDrawingWidthFactor;
}

DrawingPoint DrawingTextStart(const DrawingText& text) {
  // The share of the width that lies before the anchor: all of it for a right anchor, half for a
  // centred one, and none for a left one.
  const double share = text.anchor == TextAnchor::Right    ? 1.0
                       : text.anchor == TextAnchor::Centre ? 0.5
                                                           : 0.0;
  const double radians = text.degrees * std::numbers::pi / 180;
  const double back = DrawingTextWidth(text) * share;
  // Steps back from the anchor along the text's own direction. For example, a centred text 10
  // units wide at 90° starts 5 units below its anchor and at the same x.
  return {text.at.x - back * std::cos(radians), text.at.y - back * std::sin(radians)};
}

int DrawingOutlineColumns(const RouteSections& sections) {
  if (sections.sections.empty()) {
    return 0;
  }
  // One column per metre of the route's distance, at least 1 even for a route of one section. For
  // example, 1234.5 m gives 1235 columns, and the count stops at 200 000.
  const double length =
      std::max(sections.sections.back().distance - sections.sections.front().distance, 1.0);
  return static_cast<int>(std::min(std::ceil(length), 200'000.0));
}

RouteDrawing BuildRouteDrawing(const Route& route, const RouteSections& sections,
                               const RouteReportHeading& heading, const std::string& file_name) {
  RouteDrawing drawing;
  const RouteDiagram diagram = BuildRouteDiagram(route, sections);
  // An invalid route or one without sections gives an empty drawing with no lines, texts or
  // extents.
  if (diagram.empty || sections.sections.empty()) {
    return drawing;
  }
  const HeightsDiagram heights = BuildHeightsDiagram(route, sections);
  // The drawing shows heights whenever the heights diagram has any, and only otherwise the edges'
  // slopes.
  const bool with_heights = !heights.empty;
  drawing.values = with_heights ? DrawingValues::Heights : DrawingValues::Slopes;
  const double from = diagram.station_min;
  const double to = diagram.station_max;
  const double length = std::max(to - from, 1.0);
  const double value_min = with_heights ? heights.height_min : diagram.slope_min;
  const double value_max = with_heights ? heights.height_max : diagram.slope_max;
  // The span has a floor of 0.01 m for heights or 1 % for slopes, so a flat route still gets a
  // finite scale.
  const double value_span = std::max(value_max - value_min, with_heights ? 0.01 : 1.0);
  // The vertical axis a sixth of the length high, at a round number of metres per unit.
  const double v = RoundStep(length / 6 / value_span);
  // The text height follows the length, so the labels keep the same size relative to the route at
  // any zoom. Every offset below is a multiple of it.
  const double h = RoundStep(length / 250);
  drawing.metres_per_unit = v;
  drawing.text_height = h;
  const double bottom = value_min * v;
  const double top = value_max * v;
  const auto line = [&](const char* layer, double x1, double y1, double x2, double y2) {
    drawing.lines.push_back({layer, {{x1, y1}, {x2, y2}}});
  };
  const auto text = [&](const char* layer, double x, double y, double height, std::string words,
                        TextAnchor anchor = TextAnchor::Left, double degrees = 0) {
    drawing.texts.push_back({layer, {x, y}, height, std::move(words), anchor, degrees});
  };

  // The 0 line (the 0 % slope, or the design line) and the value lines.
  line(kZeroLayer, from, 0, to, 0);
  // The outlines are thinned to about one column per metre, so a long route with a short interval
  // does not draw every section.
  const int columns = DrawingOutlineColumns(sections);
  std::vector<ValueLine> values;
  const HeightOutlines outlines =
      with_heights ? HeightOutlinesBetween(route, sections, from, to, columns) : HeightOutlines{};
  if (with_heights) {
    const auto of = [&](const char* layer, const std::vector<HeightPoint>& points,
                        const std::string& legend) {
      ValueLine value{layer, {}, legend};
      value.points.reserve(points.size());
      for (const HeightPoint& point : points) {
        // Heights and slopes are both scaled by v, so each value line shares the vertical axis and
        // its ticks.
        value.points.push_back({point.station, point.height * v});
      }
      values.push_back(std::move(value));
    };
    of(kLeftLayer, outlines.left, heights.left_legend);
    of(kCentreLayer, outlines.centre, heights.centre_legend);
    of(kRightLayer, outlines.right, heights.right_legend);
  } else {
    for (const bool left : {true, false}) {
      ValueLine value{
          left ? kLeftLayer : kRightLayer, {}, left ? diagram.left_legend : diagram.right_legend};
      for (const OutlinePoint& point : EdgeOutline(route, sections, left, from, to, columns)) {
        value.points.push_back({point.station, point.slope * v});
      }
      values.push_back(std::move(value));
    }
  }
  // The legends at the lines' ends, one under the other from the highest end down.
  std::vector<const ValueLine*> by_end;
  for (const ValueLine& value : values) {
    if (!value.points.empty()) {
      // These are pointers into `values`, so `values` must not grow or be moved until the legends
      // are placed.
      by_end.push_back(&value);
    }
  }
  // The highest end comes first. The sort is stable, so ends at equal heights keep the order left,
  // centre, right.
  std::stable_sort(by_end.begin(), by_end.end(), [](const ValueLine* a, const ValueLine* b) {
    return a->points.back().y > b->points.back().y;
  });
  double legend_below = top + h;
  for (const ValueLine* value : by_end) {
    // Each legend sits half a height below its line's end, but at least 1.5 heights under the
    // legend above it. For example, with h = 2, top = 40 and ends at 30 and 29.5, the legends go
    // at 29 and at min(28.5, 26) = 26.
    const double y = std::min(value->points.back().y - h / 2, legend_below - 1.5 * h);
    text(value->layer, value->points.back().x + h, y, h, value->legend);
    legend_below = y;
  }
  // The points are moved into the drawing only after the legends have read their ends, because
  // moving them earlier would leave `by_end` looking at empty vectors.
  for (ValueLine& value : values) {
    if (!value.points.empty()) {
      drawing.lines.push_back({value.layer, std::move(value.points)});
    }
  }

  // The vertical axis at the start, its ticks and labels on the left.
  line(kNotesLayer, from, bottom, from, top);
  for (const DiagramTick& tick : with_heights ? heights.height_ticks : diagram.slope_ticks) {
    // Each tick is half a height long and ends at the axis. Its label is right-anchored one height
    // to the left, and half a height lower.
    line(kNotesLayer, from - h / 2, tick.value * v, from, tick.value * v);
    text(kNotesLayer, from - h, tick.value * v - h / 2, h, tick.label, TextAnchor::Right);
  }
  text(kNotesLayer, from - h, top + h, h, with_heights ? "高差（m）" : "横坡（%）",
       TextAnchor::Right);

  // The station axis below, ticks and labels every 20, 50 or 100 m as the labels' widths allow.
  const double axis = bottom - 2 * h;
  line(kNotesLayer, from, axis, to, axis);
  // Each label gets about ten text heights of room, with at least 2 ticks. For example, 1000 m
  // with h = 4 allows 25 ticks.
  const int max_ticks = std::max(2, static_cast<int>(length / (h * 10)));
  for (const DiagramTick& tick : RouteStationTicks(route, from, to, max_ticks)) {
    line(kNotesLayer, tick.value, axis, tick.value, axis - h / 2);
    text(kNotesLayer, tick.value, axis - 2 * h, h, tick.label, TextAnchor::Centre);
  }

  // Each curve: its span and transitions below the axis, its main points over the plot with the
  // values at each.
  const double band = axis - 5 * h;
  // Only what lies within the stations drawn, a span cut at their ends.
  const auto within = [&](double x) { return x >= from && x <= to; };
  const auto clip = [&](double x) { return std::clamp(x, from, to); };
  // The values at a main point: the heights there, or the section's slopes.
  const auto figures = [&](const MainPoint& point) {
    std::vector<std::pair<const char*, double>> at;
    if (with_heights) {
      // Every main point is a vertex of the outlines (they hold each K1 to K4).
      const auto found = std::lower_bound(
          outlines.left.begin(), outlines.left.end(), point.station,
          [](const HeightPoint& p, double station) { return p.station < station; });
      if (found != outlines.left.end() && found->station == point.station) {
        const auto i = static_cast<std::size_t>(found - outlines.left.begin());
        at = {{kLeftLayer, outlines.left[i].height},
              {kCentreLayer, outlines.centre[i].height},
              {kRightLayer, outlines.right[i].height}};
      }
    } else {
      // With slopes, the figures come from the section nearest the main point, not from an
      // interpolated value.
      const RouteSection& section = sections.sections[NearestSection(sections, point.station)];
      at = {{kLeftLayer, section.left}, {kRightLayer, section.right}};
    }
    return at;
  };
  for (const RouteDiagramSpan& span : diagram.spans) {
    // A span wholly before `from` or after `to` draws nothing. A span that reaches past either end
    // has its band clipped there.
    if (span.k4 < from || span.k1 > to) {
      continue;
    }
    line(kNotesLayer, clip(span.k1), band, clip(span.k4), band);
    for (const double k : {span.k1, span.k2, span.k3, span.k4}) {
      if (within(k)) {
        // Only the K points inside the drawn stations get a cross mark, so a cut span shows no
        // mark at the clipped end.
        line(kNotesLayer, k, band - h / 2, k, band + h / 2);
      }
    }
    text(kNotesLayer, (clip(span.k1) + clip(span.k4)) / 2, band + h, h, span.name,
         TextAnchor::Centre);
    const auto part = [&](double a, double b, const std::string& legend) {
      // A part is labelled only if it has length and overlaps the drawn stations. It is centred on
      // the part that is shown, in text 0.8 of the height.
      if (b > a && b > from && a < to) {
        text(kNotesLayer, (clip(a) + clip(b)) / 2, band - 2 * h, h * 0.8, legend,
             TextAnchor::Centre);
      }
    };
    if (span.superelevated) {
      part(span.k1, span.k2, diagram.transition_legend);
      part(span.k2, span.k3, diagram.full_legend);
      part(span.k3, span.k4, diagram.transition_legend);
    }
    for (const MainPoint& point : span.points) {
      if (!within(point.station)) {
        continue;
      }
      line(kNotesLayer, point.station, bottom, point.station, top + h);
      text(kNotesLayer, point.station + h / 2, top + 1.5 * h, h,
           point.name + " " + FormatStation(point.number, "K"), TextAnchor::Left, 90);
      // Each value upright at its own height: the right edge's right of the mark, the others
      // left of it, a column apart.
      const std::vector<std::pair<const char*, double>> at = figures(point);
      for (std::size_t i = 0; i < at.size(); ++i) {
        // The last value is placed 1.2 heights right of the mark. The others go left of it, 0.9
        // height apart. For example, with three values and i = 0, 1, 2, the offsets are −1.15h,
        // −0.25h and +1.2h; with two values, −0.25h and +1.2h.
        const double x = i + 1 == at.size() ? point.station + h * 1.2
                                            : point.station - h / 4 -
                                                  h * 0.9 * static_cast<double>(at.size() - 2 - i);
        // Each value is written upright, half a height above its own plotted value. Heights are
        // shown in metres and slopes with three decimals.
        text(at[i].first, x, at[i].second * v + h / 2, h * 0.8,
             with_heights ? SectionMetres(at[i].second) : FormatThreeDecimals(at[i].second),
             TextAnchor::Left, 90);
      }
    }
  }
  for (const EquationMark& mark : diagram.equations) {
    // Equation marks outside the drawn stations are skipped. Each one that is kept gets a line
    // from the station axis to above the plot.
    if (!within(mark.distance)) {
      continue;
    }
    line(kNotesLayer, mark.distance, axis, mark.distance, top + h);
    text(kNotesLayer, mark.distance - h / 2, top + 1.5 * h, h, "断链 " + mark.text,
         TextAnchor::Left, 90);
  }

  // The title block under the spans, at the right end.
  const double block_width = std::min(length, 60 * h);
  const double block_top = band - 4 * h;
  const double row = 2 * h;
  const double block_bottom = block_top - 6 * row;
  const double left = to - block_width;
  // The outer frame is one polyline through its four corners, flagged true. The five lines below
  // it split it into six rows, each two heights tall.
  drawing.lines.push_back(
      {kNotesLayer,
       {{left, block_top}, {to, block_top}, {to, block_bottom}, {left, block_bottom}},
       true});
  for (int i = 1; i < 6; ++i) {
    line(kNotesLayer, left, block_top - i * row, to, block_top - i * row);
  }
  const double pad = h / 2;
  const auto block_line = [&](int index, std::string words, double height) {
    // Text in a row is centred vertically: its base sits (row − height)/2 above the row's bottom.
    // For the title at 1.4h this is 0.3h.
    text(kNotesLayer, left + pad, block_top - (index + 1) * row + (row - height) / 2, height,
         std::move(words));
  };
  block_line(0, "超高方式图", h * 1.4);
  // The scale states v, the metres of drawing that stand for one metre of height or one percent of
  // slope.
  block_line(1,
             "比例：沿路线 1 图形单位 = 1 m；" +
                 std::string(with_heights ? "高差 1 m = " : "横坡 1% = ") + ShortMetres(v) +
                 " m（纵向放大）",
             h);
  block_line(2, "项目名称：" + heading.project + "    路段：" + heading.section, h);
  block_line(3,
             "曲线表：" + (file_name.empty() ? std::string("（未保存）") : file_name) +
                 "    桩号范围：" + FormatStation(sections.sections.front().station, "K") +
                 " --- " + FormatStation(sections.sections.back().station, "K"),
             h);
  block_line(4,
             "设计：" + heading.designer + "    复核：" + heading.checker + "    审核：" +
                 heading.reviewer,
             h);
  block_line(5, "图号：" + heading.drawing + "    日期：" + heading.date, h);

  // The extents: every point and every text's anchor with its height.
  drawing.low = {from, block_bottom};
  drawing.high = {to, top};
  for (const DrawingPolyline& polyline : drawing.lines) {
    for (const DrawingPoint& point : polyline.points) {
      drawing.low = {std::min(drawing.low.x, point.x), std::min(drawing.low.y, point.y)};
      drawing.high = {std::max(drawing.high.x, point.x), std::max(drawing.high.y, point.y)};
    }
  }
  // A text's box: from its start along its direction by its width, up by its height.
  for (const DrawingText& words : drawing.texts) {
    const DrawingPoint start = DrawingTextStart(words);
    const double radians = words.degrees * std::numbers::pi / 180;
    const DrawingPoint along{std::cos(radians) * DrawingTextWidth(words),
                             std::sin(radians) * DrawingTextWidth(words)};
    // For example, at 90° the along vector is (0, width) and the up vector is (−height, 0), so an
    // upright text reaches one height to the left of its start.
    const DrawingPoint up{-std::sin(radians) * words.height, std::cos(radians) * words.height};
    for (const DrawingPoint corner :
         {start, DrawingPoint{start.x + along.x, start.y + along.y},
          DrawingPoint{start.x + up.x, start.y + up.y},
          DrawingPoint{start.x + along.x + up.x, start.y + along.y + up.y}}) {
      drawing.low = {std::min(drawing.low.x, corner.x), std::min(drawing.low.y, corner.y)};
      drawing.high = {std::max(drawing.high.x, corner.x), std::max(drawing.high.y, corner.y)};
    }
  }
  return drawing;
}

std::string DxfText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // Writes the code as \U+ followed by four uppercase hex digits, so it can hold at most U+FFFF.
  const auto escape = [&out](unsigned code) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\U+";
    for (int shift = 12; shift >= 0; shift -= 4) {
      out += kHex[(code >> shift) & 0xF];
    }
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      // A backslash, and the second of any two percent signs in a row, are written as \U+ escapes.
      // This way the DXF reader does not take them as a format or control code. The check looks at
      // the input byte before, so in "%%%" both later signs are escaped.
      if (byte == '\\' || (byte == '%' && i > 0 && utf8[i - 1] == '%')) {
        escape(byte);
      } else {
        out += static_cast<char>(byte);
      }
      ++i;
      continue;
    }
    // The sequence's length and its first bits; a sequence that is cut, overlong or a surrogate
    // is no character.
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
    // Keeps the lead byte's payload bits: 3 for a 4-byte sequence, 4 for 3, and 5 for 2. A stray
    // continuation byte has length 0 and is refused below.
    unsigned code = length == 4 ? byte & 0x07u : length == 3 ? byte & 0x0Fu : byte & 0x1Fu;
    bool valid = length != 0 && i + length <= utf8.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3Fu);
    }
    // Each length must carry a code at least as large as its smallest legal value (0x80, 0x800 or
    // 0x10000). The code must also be at most U+10FFFF and not a surrogate.
    valid = valid &&
            code >= (length == 2   ? 0x80u
                     : length == 3 ? 0x800u
                                   : 0x10000u) &&
            code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    if (!valid) {
      // An invalid sequence turns into a single '?' and only its first byte is consumed, so
      // decoding starts again at the next byte.
      out += '?';
      ++i;
      continue;
    }
    if (code > 0xFFFF) {
      // Codes above U+FFFF do not fit the four-digit escape, so a valid astral character becomes
      // one '?'.
      out += '?';
    } else {
      escape(code);
    }
    i += length;
  }
  return out;
}
