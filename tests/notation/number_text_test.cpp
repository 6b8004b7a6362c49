// The "0.000" pattern: rounding ties to even on the stored value, no "-0.000", no locale.
#include "notation/number_text.h"

#include <gtest/gtest.h>

#include <utility>

#include <clocale>

namespace {

struct TextCase {
  const char* name;
  double value;
  const char* text;
};

class ThreeDecimals : public testing::TestWithParam<TextCase> {};

TEST_P(ThreeDecimals, Writes) {
  EXPECT_EQ(GetParam().text, FormatThreeDecimals(GetParam().value));
}

// 0.0625 and 0.1875 are exact in binary, so they are true ties and go to the even digit: 0.062 and
// 0.188. The double stored for -0.0005 lies just beyond the half, so it becomes -0.001.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThreeDecimals,
    testing::Values(TextCase{"Two", 2, "2.000"}, TextCase{"MinusOneAndAHalf", -1.5, "-1.500"},
                    TextCase{"Twenty", 20, "20.000"}, TextCase{"Zero", 0, "0.000"},
                    TextCase{"NegativeZero", -0.0, "0.000"},
                    TextCase{"TinyNegativeRoundsToZero", -0.0001, "0.000"},
                    TextCase{"HalfBelowZeroTieGoesToZero", -0.0005, "-0.001"},
                    TextCase{"SmallNegative", -0.0006, "-0.001"},
                    // exact halves go to the even third decimal
                    TextCase{"TieDown", 0.0625, "0.062"}, TextCase{"TieUp", 0.1875, "0.188"},
                    TextCase{"NegativeTie", -4.0625, "-4.062"},
                    // the float nearest 2.0005 lies below the half
                    TextCase{"FloatJustBelowHalf", 2.0005f, "2.000"},
                    TextCase{"Large", 123456789.5, "123456789.500"},
                    TextCase{"NoGrouping", 1234567.25, "1234567.250"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberText, NegativeZeroIsAlsoUnsignedWithTwoDecimals) {
  // -0.004 rounds to zero and is written without its sign; -0.006 rounds to -0.01 and keeps it.
  EXPECT_EQ("0.00", FormatFixed(-0.004, 2));
  EXPECT_EQ("-0.01", FormatFixed(-0.006, 2));
}

TEST(NumberText, WritesAPointUnderACommaLocale) {
  // A Qt program takes the C library's locale from the environment.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(nullptr, std::setlocale(LC_ALL, "de_DE.UTF-8")) << "the locale de_DE.UTF-8 is missing";
  // Both texts are made under the comma locale, and the locale is restored before any expectation
  // can fail.
  const std::string text = FormatThreeDecimals(-1234.5678);
  const std::string whole = WholeNumberText(-1234567);
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ("-1234.568", text);
  // No grouping of thousands either.
  EXPECT_EQ("-1234567", whole);
  EXPECT_EQ("0", WholeNumberText(0));
  // The largest 64-bit integer is written out in full.
  EXPECT_EQ("9223372036854775807", WholeNumberText(9223372036854775807LL));
}

TEST(NumberText, ShortMetresDropsTrailingZeros) {
  // 0.0004 gives "0": nothing beyond the third decimal survives, and a bare zero keeps no point.
  const std::pair<double, const char*> cases[] = {{20, "20"}, {2.5, "2.5"},       {0.125, "0.125"},
                                                  {1, "1"},   {100.05, "100.05"}, {0.0004, "0"}};
  for (const auto& [metres, text] : cases) {
    EXPECT_EQ(text, ShortMetres(metres)) << metres;
  }
}

}  // namespace
