// Gradients written as 1/n and read as 1/n or as a decimal.
#include "notation/gradient_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// 0.3 / 70 is about 0.0042857 and 1 over it is 233.3, giving "1/233"; 1.5 times that rate gives
// 155.6 and "1/156". Zero becomes "0" and a rate above 1 is written with three decimals rather
// than as 1/n.
TEST(GradientText, WritesOneOverTheRoundedWholeNumber) {
  EXPECT_EQ("1/233", GradientText(0.3 / 70));
  EXPECT_EQ("1/156", GradientText(1.5 * 0.3 / 70));
  EXPECT_EQ("1/330", GradientText(1.0 / 330));
  EXPECT_EQ("1/1", GradientText(1.0));
  EXPECT_EQ("0", GradientText(0));
  EXPECT_EQ("5.000", GradientText(5));
}

struct ReadCase {
  const char* name;
  const char* text;
  // Empty where the text must be refused.
  std::optional<double> rate;
};

class ConvertGradientCase : public testing::TestWithParam<ReadCase> {};

TEST_P(ConvertGradientCase, ReadsTheRate) {
  // Compares exact doubles, so "1/330" must give the same double as 1.0 / 330.
  EXPECT_EQ(GetParam().rate, ConvertGradient(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ConvertGradientCase,
    testing::Values(
        ReadCase{"OneOverN", "1/330", 1.0 / 330}, ReadCase{"Blanks", " 1 / 175 ", 1.0 / 175},
        ReadCase{"FullWidth", "１／２００", 1.0 / 200}, ReadCase{"Decimal", "0.003", 0.003},
        ReadCase{"TwoOverN", "2/330", std::nullopt}, ReadCase{"ZeroN", "1/0", std::nullopt},
        ReadCase{"NegativeN", "1/-330", std::nullopt}, ReadCase{"Zero", "0", std::nullopt},
        ReadCase{"Negative", "-0.003", std::nullopt}, ReadCase{"Empty", "", std::nullopt},
        ReadCase{"Word", "陡", std::nullopt}, ReadCase{"NoN", "1/", std::nullopt}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

}  // namespace
