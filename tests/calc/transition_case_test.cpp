// The case rule: which case a direction and a position give, the outside edge, each edge's
// formula, and the blend's rate.
#include "calc/transition_case.h"

#include <gtest/gtest.h>

namespace {

struct CaseRow {
  const char* name;
  float turn;
  float position;
  bool found;
  int case_position;
  Edge outside;
  // I1 = 2, I2 = 6: the left and right edge's a, d and direction
  EdgeFormula left;
  EdgeFormula right;
};

class CaseRule : public testing::TestWithParam<CaseRow> {};

TEST_P(CaseRule, GivesTheCaseAndTheFormulaOfEachEdge) {
  const CaseRow& row = GetParam();
  const std::optional<TransitionCase> found = CaseOf(row.turn, row.position);
  ASSERT_EQ(row.found, found.has_value());
  if (!found) {
    return;
  }
  EXPECT_EQ(row.case_position, found->position);
  EXPECT_EQ(row.outside, found->outside());
  EXPECT_NE(found->outside(), found->inside());
  const CaseFormulas formulas = FormulasOf(*found, 2, 6);
  for (const auto& [expected, actual] :
       {std::pair{row.left, formulas.left}, std::pair{row.right, formulas.right}}) {
    EXPECT_EQ(expected.a, actual.a);
    EXPECT_EQ(expected.d, actual.d);
    EXPECT_EQ(expected.rising, actual.rising);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaseRule,
    testing::Values(
        // The outside edge goes from I1 up by I2 − I1, the inside edge down by I2 + I1.
        CaseRow{"RightFirst", 1, 1, true, 1, Edge::Left, {2, 4, true}, {2, 8, false}},
        CaseRow{"LeftFirst", -1, 1, true, 1, Edge::Right, {2, 8, false}, {2, 4, true}},
        // Back again: from I2 and −I2 to I1.
        CaseRow{"RightSecond", 0.25f, 2, true, 2, Edge::Left, {6, 4, false}, {-6, 8, true}},
        CaseRow{"LeftSecond", -7, 2, true, 2, Edge::Right, {-6, 8, true}, {6, 4, false}},
        CaseRow{"NoTurn", 0, 1, false, 0, Edge::Left, {}, {}},
        CaseRow{"NegativeZeroTurn", -0.0f, 2, false, 0, Edge::Left, {}, {}},
        CaseRow{"PositionOneAndAHalf", 1, 1.5f, false, 0, Edge::Left, {}, {}},
        CaseRow{"PositionJustBelowOne", 1, 0.999f, false, 0, Edge::Left, {}, {}},
        CaseRow{"PositionThree", -1, 3, false, 0, Edge::Left, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CaseRule, TheBlendChangesFastestAtMidTransition) {
  EXPECT_EQ(0, BlendRate(0));
  EXPECT_EQ(1.5, BlendRate(0.5));
  EXPECT_EQ(0, BlendRate(1));
  EXPECT_LT(BlendRate(0.4), BlendRate(0.5));
  EXPECT_LT(BlendRate(0.6), BlendRate(0.5));
}

}  // namespace
