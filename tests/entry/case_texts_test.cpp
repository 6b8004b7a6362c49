// The case line and the edge legends: which case a transition is, and which edge is outside.
#include "entry/case_texts.h"

#include <gtest/gtest.h>

namespace {

struct CaseCase {
  const char* name;
  float turn;
  float position;
  const char* line;
  const char* left_legend;
  const char* right_legend;
};

const CaseCase kCases[] = {
    {"right_first", 1, 1, "第一缓和曲线 · 平曲线右偏 · 外侧：左", "左侧 Ip(L)（外侧）",
     "右侧 Ip(R)（内侧）"},
    {"right_second", 3, 2, "第二缓和曲线 · 平曲线右偏 · 外侧：左", "左侧 Ip(L)（外侧）",
     "右侧 Ip(R)（内侧）"},
    {"left_first", -0.5f, 1, "第一缓和曲线 · 平曲线左偏 · 外侧：右", "左侧 Ip(L)（内侧）",
     "右侧 Ip(R)（外侧）"},
    {"left_second", -2, 2, "第二缓和曲线 · 平曲线左偏 · 外侧：右", "左侧 Ip(L)（内侧）",
     "右侧 Ip(R)（外侧）"},
    // No case: a direction of 0, or a position other than exactly 1 or 2.
    {"no_direction", 0, 1, "", "左侧 Ip(L)", "右侧 Ip(R)"},
    {"position_between", 1, 1.5f, "", "左侧 Ip(L)（外侧）", "右侧 Ip(R)（内侧）"},
    {"position_zero", -1, 0, "", "左侧 Ip(L)（内侧）", "右侧 Ip(R)（外侧）"},
};

class CaseTexts : public testing::TestWithParam<CaseCase> {};

TEST_P(CaseTexts, NameTheCaseAndTheOutsideEdge) {
  const CaseCase& c = GetParam();
  EXPECT_EQ(c.line, CaseLine(c.turn, c.position));
  EXPECT_EQ(c.left_legend, EdgeLegend(true, c.turn));
  EXPECT_EQ(c.right_legend, EdgeLegend(false, c.turn));
}

INSTANTIATE_TEST_SUITE_P(CaseTexts, CaseTexts, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
