// The names of the methods, shapes and design lines, and the method in words.
#include "route/model/cross_section.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CrossSectionNames, ReadBackWhatTheyWrite) {
  for (const auto method :
       {SuperelevationMethod::SynchronousCubic, SuperelevationMethod::AboutCentreLine,
        SuperelevationMethod::AboutInnerEdge, SuperelevationMethod::AboutOuterEdge,
        SuperelevationMethod::AboutMedianEdge}) {
    EXPECT_EQ(method, MethodOfName(std::string(" ") + MethodName(method) + " "));
  }
  EXPECT_EQ(TransitionShape::Cubic, ShapeOfName("三次"));
  EXPECT_EQ(TransitionShape::Linear, ShapeOfName("线性"));
  EXPECT_EQ(DesignLine::CentreLine, DesignLineOfName("中线"));
  EXPECT_EQ(DesignLine::SubgradeEdge, DesignLineOfName("路基边缘"));
  for (const char* unknown : {"", "绕内边", "linear", "绕中线旋转"}) {
    EXPECT_FALSE(MethodOfName(unknown)) << unknown;
    EXPECT_FALSE(ShapeOfName(unknown)) << unknown;
    EXPECT_FALSE(DesignLineOfName(unknown)) << unknown;
  }
}

TEST(AxisWidth, IsTheWidthFromTheAxisToTheOuterCarriagewayEdge) {
  SectionMethod method;
  method.section = CrossSection{7, 0.75, -3};
  EXPECT_FALSE(AxisWidth(method));  // the program's own method: the route's B′
  const std::pair<SuperelevationMethod, double> cases[] = {
      {SuperelevationMethod::AboutCentreLine, 3.5},
      {SuperelevationMethod::AboutInnerEdge, 7},
      {SuperelevationMethod::AboutOuterEdge, 7},
      {SuperelevationMethod::AboutMedianEdge, 7},
  };
  for (const auto& [kind, width] : cases) {
    method.method = kind;
    EXPECT_EQ(width, AxisWidth(method)) << MethodName(kind);
  }
  method.section.reset();
  EXPECT_FALSE(AxisWidth(method));
}

// A −2 % crown turned to 6 %: against the centre line the outer edge turns by 8 %, against an
// edge of the carriageway by 6 % alone (both edges stand level with each other at the crown).
TEST(AxisSlopeChange, IsTheOuterEdgesChangeAgainstTheAxis) {
  const std::pair<SuperelevationMethod, double> cases[] = {
      {SuperelevationMethod::SynchronousCubic, 8}, {SuperelevationMethod::AboutCentreLine, 8},
      {SuperelevationMethod::AboutInnerEdge, 6},   {SuperelevationMethod::AboutOuterEdge, 6},
      {SuperelevationMethod::AboutMedianEdge, 8},
  };
  for (const auto& [kind, change] : cases) {
    EXPECT_EQ(change, AxisSlopeChange(kind, -2, 6)) << MethodName(kind);
    // The second transition runs the other way; a left turn's slopes are the same magnitudes.
    EXPECT_EQ(change, AxisSlopeChange(kind, 2, -6)) << MethodName(kind);
  }
}

}  // namespace
