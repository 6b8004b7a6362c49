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

TEST(MethodDescription, StatesTheMethodTheShapeAndTheSection) {
  SectionMethod method;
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
  method.widening.reset();
  method.widening_shape = TransitionShape::Cubic;
  method.design_line = DesignLine::CentreLine;
  EXPECT_EQ(
      "绕中线旋转，三次渐变；路面宽 7.50 m，路肩 0.75 m，路肩横坡 −2.5 %；加宽三次过渡；"
      "设计高：中线（正常路拱）",
      MethodDescription(method));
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

}  // namespace
