// The route report under a superelevation method: its heading names the method and the cross
// section, its stations table carries the widths and heights.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "route/presenting/route_diagram.h"
#include "route/presenting/route_report.h"

namespace {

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

// Joins the texts of each PrintLine item into one string and skips every other kind of item, so a
// whole heading can be compared with a single string even when it is printed as several runs of
// text.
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

// Keeps overwriting the pointer at each Table item, so the result is the last table in the report,
// or nullptr when there is none; the pointer points into the report, which must outlive it.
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
  // The heading is counted, not just searched for, so a description printed twice fails as surely
  // as a missing one.
  EXPECT_EQ(1, std::count(lines.begin(), lines.end(),
                          "超高方式：绕内边线旋转，线性渐变；路面宽 7.00 m，路肩 0.75 m，路肩横坡 "
                          "−3 %"));
  const ReportTable* stations = LastTable(report);
  ASSERT_NE(nullptr, stations);
  // The stations table is the last table in the report; with a cross section it carries the widths
  // and heights as extra columns.
  EXPECT_EQ(13u, stations->headings.size());
}

// Default settings leave the method unchosen, so no printed line may name a superelevation method.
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

namespace {

TEST(MethodDiagram, DrawsTheHalvesSlopesAsTheTableGivesThem) {
  const Route route{{Curve()}};
  RouteSettings settings;
  settings.interval = 10;
  settings.method.method = SuperelevationMethod::AboutCentreLine;
  const RouteSections sections = ComputeRouteSections(route, settings);
  for (const bool left : {true, false}) {
    // Each outline point is matched to a row by exact equality of station and distance, so the
    // outline must pass through every row's own distance, not a recomputed one.
    const std::vector<OutlinePoint> outline = EdgeOutline(route, sections, left, 0, 400, 400);
    for (const RouteSection& section : sections.sections) {
      const auto at = std::find_if(outline.begin(), outline.end(), [&](const OutlinePoint& p) {
        return p.station == section.distance;
      });
      ASSERT_NE(outline.end(), at) << section.distance;
      EXPECT_EQ(left ? section.left : section.right, at->slope) << section.distance;
    }
  }
  // About the centre line the outer half is linear: halfway up the first transition it is at
  // −2 + 8 × 0.5 = 2 %, where the program's own cubic is too, but a quarter up at 0 %.
  const std::optional<RouteSection> quarter = RouteSectionAt(route, 115, sections.method);
  // At 115 m the transition 100 → 160 is a quarter done: −2 + 8 × 0.25 = 0 %.
  ASSERT_TRUE(quarter);
  EXPECT_NEAR(0, quarter->left, 1e-6);
}

TEST(MethodDescription, StatesTheMethodTheShapeAndTheSection) {
  SectionMethod method;
  // A default SectionMethod gives only the rotation and shape; each later setting adds a clause
  // after "；".
  EXPECT_EQ("绕中线旋转，两侧边缘同步三次渐变", MethodDescription(method));
  method.method = SuperelevationMethod::AboutInnerEdge;
  method.section = CrossSection{7, 0.75, -3};
  EXPECT_EQ("绕内边线旋转，线性渐变；路面宽 7.00 m，路肩 0.75 m，路肩横坡 −3 %",
            MethodDescription(method));
  method.method = SuperelevationMethod::AboutMedianEdge;
  method.shape = TransitionShape::Cubic;
  method.section = CrossSection{7.5, 0.75, -2.5};
  method.widening = 0.6;
  EXPECT_EQ(
      "绕中央分隔带边缘旋转，三次渐变；单侧行车道宽 7.50 m，路肩 0.75 m，路肩横坡 −2.5 %；"
      "加宽 0.60 m，线性过渡",
      MethodDescription(method));
  method.method = SuperelevationMethod::AboutCentreLine;
  // With no widening amount but a widening shape, the description still names the cubic widening
  // transition, without a width.
  method.widening.reset();
  method.widening_shape = TransitionShape::Cubic;
  method.design_line = DesignLine::CentreLine;
  EXPECT_EQ(
      "绕中线旋转，三次渐变；路面宽 7.50 m，路肩 0.75 m，路肩横坡 −2.5 %；加宽三次过渡；"
      "设计高：中线（正常路拱）",
      MethodDescription(method));
}

}  // namespace
