// The 超高方式图's DXF file.
#include "files/route_dxf.h"

#include <gtest/gtest.h>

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
