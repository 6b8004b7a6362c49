// The diagram's layout: boxes and segments, the plot on an area, and labels that overlap neither
// one another nor a curve.
#include "output/diagram_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "calc/section_slopes.h"

namespace {

// A segment from (x1, y1) to (x2, y2), and whether it should cross the fixed box used in the test
// below.
struct CrossCase {
  const char* name;
  double x1, y1, x2, y2;
  bool crosses;
};

// A segment crosses the box when any part of it lies inside, even with both ends inside. Segments
// that pass beside the box, or a single point outside it, do not cross.
const CrossCase kCrossings[] = {
    {"inside", 12, 12, 14, 14, true},
    {"through", 0, 15, 40, 15, true},
    {"diagonal_through", 0, 0, 40, 40, true},
    {"corner_cut", 5, 15, 15, 5, true},
    {"above", 0, 5, 40, 5, false},
    {"beside", 35, 0, 35, 40, false},
    {"diagonal_past", 0, 18, 12, 30, false},
    {"point_outside", 40, 40, 40, 40, false},
};

class SegmentAndBox : public testing::TestWithParam<CrossCase> {};

TEST_P(SegmentAndBox, CrossesOnlyWhereItPassesThrough) {
  const CrossCase& c = GetParam();
  const LayoutBox box{10, 10, 20, 10};  // 10..30 across, 10..20 down
  EXPECT_EQ(c.crosses, box.Crosses(c.x1, c.y1, c.x2, c.y2));
  // The segment is checked with its ends swapped, so Crosses must not depend on their order.
  EXPECT_EQ(c.crosses, box.Crosses(c.x2, c.y2, c.x1, c.y1));
}

INSTANTIATE_TEST_SUITE_P(LayoutBox, SegmentAndBox, testing::ValuesIn(kCrossings),
                         [](const auto& info) { return std::string(info.param.name); });

// Boxes that only touch along an edge do not intersect. Contains allows a box up to the edge: 1 +
// 9 = 10 fits, but 1 + 9.5 = 10.5 passes the right edge at 10.
TEST(LayoutBox, BoxesThatShareAnEdgeDoNotIntersect) {
  const LayoutBox box{0, 0, 10, 10};
  EXPECT_FALSE(box.Intersects({10, 0, 5, 5}));
  EXPECT_FALSE(box.Intersects({0, 10, 5, 5}));
  EXPECT_TRUE(box.Intersects({9.5, 9.5, 5, 5}));
  EXPECT_TRUE(box.Contains({1, 1, 9, 9}));
  EXPECT_FALSE(box.Contains({1, 1, 9.5, 9.5}));
}

// A run of `sections` from `from` by `step` on a transition, slopes by the formula.
CalcRecord RunOf(float turn, float position, double k1, double k2, float i1, float i2, double from,
                 double step, int sections) {
  CalcRecord r;
  r.TurnDirection = turn;
  r.CurvePosition = position;
  r.K1 = k1;
  r.K2 = k2;
  r.I1 = i1;
  r.I2 = i2;
  r.L = static_cast<float>(std::abs(k2 - k1));
  // SectionCount is one less than the number of sections, while ComputedSections is the number
  // itself. The arrays get one extra slot because sections are indexed from 1, and slot 0 keeps
  // `from`.
  r.SectionCount = static_cast<int16_t>(sections - 1);
  r.ComputedSections = sections;
  r.Stations.assign(static_cast<size_t>(sections) + 1, from);
  r.LeftSlopes.assign(static_cast<size_t>(sections) + 1, 0);
  r.RightSlopes.assign(static_cast<size_t>(sections) + 1, 0);
  for (int i = 1; i <= sections; ++i) {
    // Section i lies at from + step·(i − 1), so section 1 sits on `from`. A negative step runs the
    // stations backwards.
    r.Stations[i] = from + step * (i - 1);
    const SectionSlopes s =
        ComputeSectionSlopes(turn, position, k1, k2, r.L, i1, i2, r.Stations[i]);
    r.LeftSlopes[i] = s.left;
    r.RightSlopes[i] = s.right;
  }
  return r;
}

// About the diagram's 9 pt font: Chinese characters 12 pixels wide, others 7, lines 17 high.
TextSize Measure(const std::string& text) {
  double width = 0;
  // Width is counted by UTF-8 bytes: 7 for each ASCII byte and 12 for each lead byte of 0xE0 or
  // above. Continuation bytes and two-byte leads add nothing, so "K1" measures 14 and "0 %
  // K0+119.581" measures 98.
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      width += 7;
    } else if (byte >= 0xE0) {
      width += 12;
    }
  }
  return {width, 17};
}

struct LayoutCase {
  const char* name;
  CalcRecord record;
  double width, height;
};

// The same example record on three area sizes, plus cases for a run 1 m apart near a zero, a left
// turn on a second curve, stations running backwards from 210 by −20 across K1 200 and K2 100, and
// all-flat slopes.
const LayoutCase kLayouts[] = {
    {"example_band", RunOf(1, 1, 100, 160, 2, 6, 100, 10, 7), 672, 280},
    {"example_small", RunOf(1, 1, 100, 160, 2, 6, 100, 10, 7), 420, 200},
    {"example_large", RunOf(1, 1, 100, 160, 2, 6, 100, 10, 7), 1240, 520},
    // Sections 1 m apart about the right edge's zero at K0+119.581, where the shown values and
    // the zero's label meet.
    {"about_the_zero", RunOf(1, 1, 100, 160, 2, 6, 115, 1, 10), 672, 280},
    {"left_turn_second_curve", RunOf(-1, 2, 1000, 1080, 2, 8, 990, 5, 21), 672, 280},
    {"backwards", RunOf(1, 2, 200, 100, -2, 6, 210, -20, 7), 672, 280},
    {"flat", RunOf(1, 1, 0, 50, 0, 0, 0, 25, 3), 672, 280},
};

// gtest calls PrintTo to show a parameter, so a failing case is named instead of having its record
// dumped as bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

std::string Describe(const PlacedLabel& label) {
  return label.text + " at " + std::to_string(label.box.left) + "," + std::to_string(label.box.top);
}

class LabelPlaces : public testing::TestWithParam<LayoutCase> {};

// Every shown section, from 0 (none) to the last, is built, scaled and labelled in turn. Each
// label must lie in the plot, overlap no later label, and cross no segment between two consecutive
// samples of either curve, mapped to pixels through the scale.
TEST_P(LabelPlaces, NoLabelOverlapsAnotherOrACurveAtAnySectionShown) {
  const LayoutCase& c = GetParam();
  for (int shown = 0; shown <= c.record.ComputedSections; ++shown) {
    SCOPED_TRACE("section " + std::to_string(shown));
    const DiagramModel model = BuildDiagram(c.record, shown);
    const DiagramScale scale = ScaleDiagram({0, 0, c.width, c.height}, model);
    const std::vector<PlacedLabel> labels = PlaceLabels(model, scale, Measure);
    for (size_t i = 0; i < labels.size(); ++i) {
      EXPECT_TRUE(scale.plot.Contains(labels[i].box)) << Describe(labels[i]);
      for (size_t j = i + 1; j < labels.size(); ++j) {
        EXPECT_FALSE(labels[i].box.Intersects(labels[j].box))
            << Describe(labels[i]) << " and " << Describe(labels[j]);
      }
      for (const DiagramEdge* edge : {&model.left, &model.right}) {
        for (size_t k = 0; k + 1 < edge->samples.size(); ++k) {
          const DiagramSample& a = edge->samples[k];
          const DiagramSample& b = edge->samples[k + 1];
          // The first crossing ends the test, so one misplaced label cannot report a failure for
          // every segment of the curve.
          ASSERT_FALSE(labels[i].box.Crosses(scale.X(a.station), scale.Y(a.slope),
                                             scale.X(b.station), scale.Y(b.slope)))
              << Describe(labels[i]) << " on a curve at " << a.station;
        }
      }
    }
    // The values of the section shown are the labels that matter most: they always find a place.
    if (shown > 0) {
      // Each comparison adds 0 or 1, so exactly one left and one right value label must have been
      // placed.
      int values = 0;
      for (const PlacedLabel& label : labels) {
        values += label.role == LabelRole::ShownLeft || label.role == LabelRole::ShownRight;
      }
      EXPECT_EQ(2, values);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DiagramLayout, LabelPlaces, testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DiagramLayout, ExampleLabelsEveryPartItCan) {
  // With section 2 (station 110) shown, the labels come in this order: both shown values, the
  // shown station, K1, K2, and the right edge's zero.
  const DiagramModel model = BuildDiagram(RunOf(1, 1, 100, 160, 2, 6, 100, 10, 7), 2);
  const std::vector<PlacedLabel> labels =
      PlaceLabels(model, ScaleDiagram({0, 0, 672, 280}, model), Measure);
  std::vector<std::string> texts;
  for (const PlacedLabel& label : labels) {
    texts.push_back(label.text);
  }
  EXPECT_EQ(
      (std::vector<std::string>{"2.296 %", "1.407 %", "K0+110.000", "K1", "K2", "0 % K0+119.581"}),
      texts);
}

TEST(DiagramLayout, PlotLeavesTheMarginsAndMapsTheRanges) {
  const DiagramModel model = BuildDiagram(RunOf(1, 1, 100, 160, 2, 6, 100, 10, 7), 0);
  // The area is offset by (10, 20), so the margins are checked relative to its corner. The slope
  // maximum maps near the top because pixel Y grows downward.
  const DiagramScale scale = ScaleDiagram({10, 20, 672, 280}, model);
  EXPECT_DOUBLE_EQ(10 + kDiagramLeftMargin, scale.plot.left);
  EXPECT_DOUBLE_EQ(20 + kDiagramTopMargin, scale.plot.top);
  EXPECT_DOUBLE_EQ(10 + 672 - kDiagramRightMargin, scale.plot.right());
  EXPECT_DOUBLE_EQ(20 + 280 - kDiagramBottomMargin, scale.plot.bottom());
  EXPECT_DOUBLE_EQ(scale.plot.left, scale.X(model.station_min));
  EXPECT_DOUBLE_EQ(scale.plot.right(), scale.X(model.station_max));
  EXPECT_DOUBLE_EQ(scale.plot.top + kDiagramSlopeInset, scale.Y(model.slope_max));
  EXPECT_DOUBLE_EQ(scale.plot.bottom() - kDiagramSlopeInset, scale.Y(model.slope_min));
}

TEST(DiagramLayout, EmptyModelHasNoLabels) {
  // A default record has no computed sections, and placing labels on its model yields none.
  const DiagramModel model = BuildDiagram(CalcRecord(), 0);
  EXPECT_TRUE(PlaceLabels(model, ScaleDiagram({0, 0, 672, 280}, model), Measure).empty());
}

}  // namespace
