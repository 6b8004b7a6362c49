// The 超高方式图 written by dxflib.
#include "files/route_dxf.h"

#include "files/scratch_file.h"

#include <dxflib/dl_dxf.h>

#include <memory>
#include <numbers>

std::optional<std::string> DxfBytes(const RouteDrawing& drawing) {
  // A temporary without a name (dxflib writes to a path): nothing is left behind.
  ScratchFile scratch;
  if (!scratch.open()) {
    return std::nullopt;
  }
  const std::string& path = scratch.path();
  const auto escaped = [](const std::string& utf8) { return DxfText(utf8); };
  {
    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> writer(dxf.out(path.c_str(), DL_Codes::AC1015));
    if (!writer) {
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
    // Layer 0, which every drawing has, and the drawing's own.
    std::vector<DrawingLayer> layers = {{"0", 7}};
    layers.insert(layers.end(), std::begin(kDrawingLayers), std::end(kDrawingLayers));
    dw.tableLayers(static_cast<int>(layers.size()));
    for (const DrawingLayer& layer : layers) {
      dxf.writeLayer(dw, DL_LayerData(escaped(layer.name), 0),
                     DL_Attributes("", layer.colour, 100, "CONTINUOUS", 1.0));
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
      dw.dxfReal(41, kDrawingWidthFactor);
      dw.dxfReal(50, 0.0);
      dw.dxfInt(71, 0);
      dw.dxfReal(42, drawing.text_height);
      dw.dxfString(3, font);
      dw.dxfString(4, big_font);
    };
    // Through dxflib, which keeps its handle for the dimension style that refers to it.
    dxf.writeStyle(dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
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
      const DL_Attributes attributes(escaped(polyline.layer), 256, -1, "BYLAYER", 1.0);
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
      const DL_Attributes attributes(escaped(words.layer), 256, -1, "BYLAYER", 1.0);
      // Left: the insertion point alone; centred and right-aligned: the alignment point too, on
      // the base line.
      const int justify = words.anchor == TextAnchor::Left     ? 0
                          : words.anchor == TextAnchor::Centre ? 1
                                                               : 2;
      // The insertion point where the text begins, as a reader that ignores the alignment
      // point draws it; CAD programs place it by the alignment point.
      const DrawingPoint start = DrawingTextStart(words);
      dxf.writeText(dw,
                    DL_TextData(start.x, start.y, 0, words.at.x, words.at.y, 0, words.height,
                                kDrawingWidthFactor, 0, justify, 0, escaped(words.text),
                                kDrawingStyle, words.degrees * std::numbers::pi / 180),
                    attributes);
    }
    dw.sectionEnd();
    dxf.writeObjects(dw);
    dxf.writeObjectsEnd(dw);
    dw.dxfEOF();
    dw.close();
  }
  return scratch.Bytes();
}
