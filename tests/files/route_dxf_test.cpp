// The 超高方式图's DXF file.
#include "files/route_dxf.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "route/curve_cells.h"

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

// R2000, all ASCII: the Chinese of layers and texts as \U+ escapes, which any code page reads.
TEST(RouteDxf, FileIsR2000WithItsChineseEscaped) {
  const Computed c = OneCurve();
  RouteReportHeading heading;
  heading.designer = "张三";
  const std::optional<std::string> bytes =
      DxfBytes(BuildRouteDrawing(c.route, c.sections, heading, ""));
  ASSERT_TRUE(bytes.has_value());
  EXPECT_NE(bytes->find("AC1015"), std::string::npos);
  EXPECT_NE(bytes->find("ANSI_936"), std::string::npos);
  EXPECT_NE(bytes->find("gbcbig.shx"), std::string::npos);
  EXPECT_TRUE(std::all_of(bytes->begin(), bytes->end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  EXPECT_NE(bytes->find("\n  8\n\\U+5DE6\\U+4FA7\n"), std::string::npos);  // on layer 左侧
  EXPECT_NE(bytes->find("\\U+8BBE\\U+8BA1\\U+FF1A\\U+5F20\\U+4E09"),
            std::string::npos);  // 设计：张三
  EXPECT_TRUE(bytes->ends_with("EOF\n"));
  // Every handle set: the same drawing gives the same bytes.
  EXPECT_EQ(DxfBytes(BuildRouteDrawing(c.route, c.sections, heading, "")), bytes);
}

}  // namespace
