// The route report under a superelevation method: its heading names the method and the cross
// section, its stations table carries the widths and heights.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "route/route_report.h"

namespace {

// A right turn from a −2 % crown to 6 %, with transitions 100 → 160 and 300 → 360 m.
RouteCurve Curve() {
  RouteCurve curve;
  curve.name = "JD1";
  curve.line = 2;
  curve.turn_direction = 1;
  curve.k1 = 100;
  curve.k2 = 160;
  curve.k3 = 300;
  curve.k4 = 360;
  curve.i1 = -2;
  curve.i2 = 6;
  return curve;
}

// Joins the texts of each PrintLine item into one string, giving one string per printed line in
// report order. Tables and any other kind of item are passed over.
std::vector<std::string> Lines(const Report& report) {
  std::vector<std::string> lines;
  for (const ReportItem& item : report.items) {
    if (item.kind == ReportItem::Kind::PrintLine) {
      std::string line;
      for (const PrintText& text : item.texts) {
        line += text.text;
      }
      lines.push_back(line);
    }
  }
  return lines;
}

// Scans every item and keeps the last Table seen, so this returns nullptr when the report holds no
// table. The tests take the last table to be the stations table.
const ReportTable* LastTable(const Report& report) {
  const ReportTable* last = nullptr;
  for (const ReportItem& item : report.items) {
    if (item.kind == ReportItem::Kind::Table) {
      last = item.table.get();
    }
  }
  return last;
}

TEST(MethodReport, StatesTheMethodInTheHeadingAndAddsTheSectionsColumns) {
  const Route route{{Curve()}};
  RouteSettings settings;
  settings.method.method = SuperelevationMethod::AboutInnerEdge;
  settings.method.section = CrossSection{7, 0.75, -3};
  const RouteSections sections = ComputeRouteSections(route, settings);
  const Report report = BuildRouteReport({"直曲表.csv", &route, settings, &sections});
  const std::vector<std::string> lines = Lines(report);
  // Counting exact matches makes the test fail both when the heading line is missing and when it
  // is printed twice.
  EXPECT_EQ(1, std::count(lines.begin(), lines.end(),
                          "超高方式：绕内边线旋转，线性渐变；路面宽 7.00 m，路肩 0.75 m，路肩横坡 "
                          "−3 %"));
  const ReportTable* stations = LastTable(report);
  ASSERT_NE(nullptr, stations);
  // With a cross section set, the stations table's heading count is expected to be 13.
  EXPECT_EQ(13u, stations->headings.size());
}

// Default settings leave the method unset, so no printed line may contain the label that opens the
// method's heading line.
TEST(MethodReport, LeavesTheProgramsOwnMethodUnnamed) {
  const Route route{{Curve()}};
  const RouteSettings settings;
  const RouteSections sections = ComputeRouteSections(route, settings);
  const Report report = BuildRouteReport({"直曲表.csv", &route, settings, &sections});
  for (const std::string& line : Lines(report)) {
    EXPECT_EQ(std::string::npos, line.find("超高方式")) << line;
  }
}

}  // namespace
