// The 超高方式图 drawn for CAD: the model from the route diagram's own parts, the file by dxflib.
#include "files/route_dxf.h"

#include <dxflib/dl_dxf.h>
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "route/model/station_equations.h"
#include "route/presenting/route_diagram.h"

RouteDrawing BuildRouteDrawing(const Route& route, const RouteSections& sections,
                               const RouteReportHeading& heading, const std::string& file_name) {
  RouteDrawing drawing;
  const RouteDiagram diagram = BuildRouteDiagram(route, sections);
  if (diagram.empty || sections.sections.empty()) {
    return drawing;
  }
  const double from = diagram.station_min;
  const double to = diagram.station_max;
  const double length = std::max(to - from, 1.0);
  const double slope_span = std::max(diagram.slope_max - diagram.slope_min, 1.0);
  // The slope axis a sixth of the length high, at a round number of metres per percent.
  const double v = RoundStep(length / 6 / slope_span);
  const double h = RoundStep(length / 250);
  drawing.metres_per_percent = v;
  drawing.text_height = h;
  const double bottom = diagram.slope_min * v;
  const double top = diagram.slope_max * v;
  const auto line = [&](const char* layer, double x1, double y1, double x2, double y2) {
    drawing.lines.push_back({layer, {{x1, y1}, {x2, y2}}});
  };
  const auto text = [&](const char* layer, double x, double y, double height, std::string words,
                        TextAnchor anchor = TextAnchor::Left, double degrees = 0) {
    drawing.texts.push_back({layer, {x, y}, height, std::move(words), anchor, degrees});
  };

  // The 0 % line and both edges.
  line(kZeroLayer, from, 0, to, 0);
  const int columns = static_cast<int>(std::min(std::ceil(length), 200'000.0));
  for (const bool left : {true, false}) {
    DrawingPolyline edge{left ? kLeftLayer : kRightLayer, {}};
    for (const OutlinePoint& point : EdgeOutline(route, sections, left, from, to, columns)) {
      edge.points.push_back({point.station, point.slope * v});
    }
    if (!edge.points.empty()) {
      const DrawingPoint end = edge.points.back();
      text(edge.layer.c_str(), end.x + h, end.y + (left ? h / 2 : -1.5 * h), h,
           left ? diagram.left_legend : diagram.right_legend);
      drawing.lines.push_back(std::move(edge));
    }
  }

  // The slope axis at the start, its ticks and labels on the left.
  line(kNotesLayer, from, bottom, from, top);
  for (const DiagramTick& tick : diagram.slope_ticks) {
    line(kNotesLayer, from - h / 2, tick.value * v, from, tick.value * v);
    text(kNotesLayer, from - h, tick.value * v - h / 2, h, tick.label, TextAnchor::Right);
  }
  text(kNotesLayer, from - h, top + h, h, "横坡（%）", TextAnchor::Right);

  // The station axis below, ticks and labels every 20, 50 or 100 m as the labels' widths allow.
  const double axis = bottom - 2 * h;
  line(kNotesLayer, from, axis, to, axis);
  const int max_ticks = std::max(2, static_cast<int>(length / (h * 10)));
  for (const DiagramTick& tick : RouteStationTicks(route, from, to, max_ticks)) {
    line(kNotesLayer, tick.value, axis, tick.value, axis - h / 2);
    text(kNotesLayer, tick.value, axis - 2 * h, h, tick.label, TextAnchor::Centre);
  }

  // Each curve: its span and transitions below the axis, its main points over the plot with the
  // figures of both edges at each.
  const double band = axis - 5 * h;
  // Only what lies within the stations drawn, a span cut at their ends.
  const auto within = [&](double x) { return x >= from && x <= to; };
  const auto clip = [&](double x) { return std::clamp(x, from, to); };
  for (const RouteDiagramSpan& span : diagram.spans) {
    if (span.k4 < from || span.k1 > to) {
      continue;
    }
    line(kNotesLayer, clip(span.k1), band, clip(span.k4), band);
    for (const double k : {span.k1, span.k2, span.k3, span.k4}) {
      if (within(k)) {
        line(kNotesLayer, k, band - h / 2, k, band + h / 2);
      }
    }
    text(kNotesLayer, (clip(span.k1) + clip(span.k4)) / 2, band + h, h, span.name,
         TextAnchor::Centre);
    const auto part = [&](double a, double b, const std::string& legend) {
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
      const RouteSection& section = sections.sections[NearestSection(sections, point.station)];
      text(kLeftLayer, point.station - h / 4, section.left * v + h / 2, h * 0.8,
           FormatThreeDecimals(section.left), TextAnchor::Left, 90);
      text(kRightLayer, point.station + h * 1.2, section.right * v + h / 2, h * 0.8,
           FormatThreeDecimals(section.right), TextAnchor::Left, 90);
    }
  }
  for (const EquationMark& mark : diagram.equations) {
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
  drawing.lines.push_back(
      {kNotesLayer,
       {{left, block_top}, {to, block_top}, {to, block_bottom}, {left, block_bottom}},
       true});
  for (int i = 1; i < 6; ++i) {
    line(kNotesLayer, left, block_top - i * row, to, block_top - i * row);
  }
  const double pad = h / 2;
  const auto block_line = [&](int index, std::string words, double height) {
    text(kNotesLayer, left + pad, block_top - (index + 1) * row + (row - height) / 2, height,
         std::move(words));
  };
  block_line(0, "超高方式图", h * 1.4);
  block_line(1, "比例：沿路线 1 图形单位 = 1 m；横坡 1% = " + ShortMetres(v) + " m（纵向放大）", h);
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
  for (const DrawingText& words : drawing.texts) {
    drawing.low = {std::min(drawing.low.x, words.at.x - words.height * 12),
                   std::min(drawing.low.y, words.at.y)};
    drawing.high = {std::max(drawing.high.x, words.at.x + words.height),
                    std::max(drawing.high.y, words.at.y + words.height * 14)};
  }
  return drawing;
}

namespace {

// UTF-8 as GBK, the code page of R2000 drawings in China; nothing where a character has none.
std::optional<std::string> Gbk(const std::string& utf8) {
  iconv_t converter = iconv_open("GBK", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    return std::nullopt;
  }
  std::string in = utf8;
  std::string out(in.size() * 2 + 4, '\0');
  char* in_at = in.data();
  std::size_t in_left = in.size();
  char* out_at = out.data();
  std::size_t out_left = out.size();
  const std::size_t done = iconv(converter, &in_at, &in_left, &out_at, &out_left);
  iconv_close(converter);
  if (done == static_cast<std::size_t>(-1)) {
    return std::nullopt;
  }
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace

std::optional<std::string> DxfBytes(const RouteDrawing& drawing) {
  std::string path = (std::filesystem::temp_directory_path() / "superelevation-XXXXXX").string();
  const int descriptor = mkstemp(path.data());
  if (descriptor < 0) {
    return std::nullopt;
  }
  close(descriptor);
  bool ok = true;
  const auto gbk = [&ok](const std::string& utf8) {
    const std::optional<std::string> converted = Gbk(utf8);
    ok = ok && converted.has_value();
    return converted.value_or("");
  };
  {
    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> writer(dxf.out(path.c_str(), DL_Codes::AC1015));
    if (!writer) {
      std::filesystem::remove(path);
      return std::nullopt;
    }
    DL_WriterA& dw = *writer;
    dxf.writeHeader(dw);
    dw.dxfString(9, "$DWGCODEPAGE");
    dw.dxfString(3, "ANSI_936");
    dw.dxfString(9, "$INSUNITS");
    dw.dxfInt(70, 6);  // metres
    dw.dxfString(9, "$EXTMIN");
    dw.dxfReal(10, drawing.low.x);
    dw.dxfReal(20, drawing.low.y);
    dw.dxfReal(30, 0);
    dw.dxfString(9, "$EXTMAX");
    dw.dxfReal(10, drawing.high.x);
    dw.dxfReal(20, drawing.high.y);
    dw.dxfReal(30, 0);
    dw.sectionEnd();
    dw.sectionTables();
    dxf.writeVPort(dw);
    dw.tableLinetypes(3);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "BYBLOCK", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "BYLAYER", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    dw.tableEnd();
    // Colours: left red, right blue, centre green, the 0 % line grey, the notes white/black.
    const std::vector<std::pair<const char*, int>> layers = {{"0", 7},         {kLeftLayer, 1},
                                                             {kRightLayer, 5}, {kCentreLayer, 3},
                                                             {kZeroLayer, 8},  {kNotesLayer, 7}};
    dw.tableLayers(static_cast<int>(layers.size()));
    for (const auto& [name, colour] : layers) {
      dxf.writeLayer(dw, DL_LayerData(gbk(name), 0),
                     DL_Attributes("", colour, 100, "CONTINUOUS", 1.0));
    }
    dw.tableEnd();
    dw.tableStyle(2);
    // dxflib puts a style's font into extended data, where CAD programs look for a TrueType
    // family; the SHX font and big font go in the record's own group codes 3 and 4.
    const auto style = [&](const char* name, const char* font, const char* big_font) {
      dw.dxfString(0, "STYLE");
      dw.handle();
      dw.dxfString(100, "AcDbSymbolTableRecord");
      dw.dxfString(100, "AcDbTextStyleTableRecord");
      dw.dxfString(2, name);
      dw.dxfInt(70, 0);
      dw.dxfReal(40, 0.0);
      dw.dxfReal(41, 0.8);
      dw.dxfReal(50, 0.0);
      dw.dxfInt(71, 0);
      dw.dxfReal(42, drawing.text_height);
      dw.dxfString(3, font);
      dw.dxfString(4, big_font);
    };
    style("Standard", "txt.shx", "");
    style(kDrawingStyle, kDrawingFont, kDrawingBigFont);
    dw.tableEnd();
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();
    dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(dw);
    dw.tableEnd();
    dw.sectionEnd();
    dw.sectionBlocks();
    dxf.writeBlock(dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Model_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space0");
    dw.sectionEnd();
    dw.sectionEntities();
    for (const DrawingPolyline& polyline : drawing.lines) {
      const DL_Attributes attributes(gbk(polyline.layer), 256, -1, "BYLAYER", 1.0);
      if (polyline.points.size() == 2 && !polyline.closed) {
        const DrawingPoint a = polyline.points[0];
        const DrawingPoint b = polyline.points[1];
        dxf.writeLine(dw, DL_LineData(a.x, a.y, 0, b.x, b.y, 0), attributes);
        continue;
      }
      dxf.writePolyline(
          dw,
          DL_PolylineData(static_cast<int>(polyline.points.size()), 0, 0, polyline.closed ? 1 : 0),
          attributes);
      for (const DrawingPoint& point : polyline.points) {
        dxf.writeVertex(dw, DL_VertexData(point.x, point.y, 0, 0));
      }
      dxf.writePolylineEnd(dw);
    }
    for (const DrawingText& words : drawing.texts) {
      const DL_Attributes attributes(gbk(words.layer), 256, -1, "BYLAYER", 1.0);
      // Left: the insertion point alone; centred and right-aligned: the alignment point too, on
      // the base line.
      const int justify = words.anchor == TextAnchor::Left     ? 0
                          : words.anchor == TextAnchor::Centre ? 1
                                                               : 2;
      dxf.writeText(
          dw,
          DL_TextData(words.at.x, words.at.y, 0, words.at.x, words.at.y, 0, words.height, 0.8, 0,
                      justify, 0, gbk(words.text), kDrawingStyle, words.degrees * M_PI / 180),
          attributes);
    }
    dw.sectionEnd();
    dxf.writeObjects(dw);
    dxf.writeObjectsEnd(dw);
    dw.dxfEOF();
    dw.close();
  }
  std::optional<std::string> bytes;
  if (ok) {
    std::ifstream in(path, std::ios::binary);
    bytes.emplace((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::filesystem::remove(path);
  return bytes;
}
