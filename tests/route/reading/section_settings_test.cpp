// The cross section's widths as the command line's options and the windows' fields give them.
#include "route/reading/section_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct ShoulderCase {
  const char* name;
  const char* pavement;
  const char* shoulder;
  std::optional<double> section_shoulder;  // the section's b_J; none: no cross section (or refused)
  std::vector<SettingField> refused;       // the fields refused, in order
};

class ShoulderWidth : public testing::TestWithParam<ShoulderCase> {};

// A shoulder of 0, the default, is no shoulder, typed or not; a shoulder below 0 is refused, and
// one above 0 wants the pavement, whose width is above 0.
TEST_P(ShoulderWidth, IsReadFromZero) {
  const ShoulderCase& c = GetParam();
  SectionTexts texts;
  texts.pavement = c.pavement;
  texts.shoulder = c.shoulder;
  const SectionRead read = ReadSectionTexts(texts);
  std::vector<SettingField> refused;
  for (const FieldProblem& problem : read.refusals) {
    refused.push_back(problem.field);
    EXPECT_EQ(problem.field == SettingField::Pavement && c.pavement[0] == '\0'
                  ? SettingRefusal::ShoulderWithoutPavement
                  : SettingRefusal::SectionWidthBeyond,
              problem.why);
  }
  EXPECT_EQ(c.refused, refused);
  if (!c.refused.empty()) {
    return;  // a refused text computes nothing
  }
  ASSERT_EQ(c.section_shoulder.has_value(), read.method.section.has_value());
  if (c.section_shoulder) {
    EXPECT_EQ(*c.section_shoulder, read.method.section->shoulder);
    EXPECT_EQ(7.0, read.method.section->pavement);
  }
}

using F = SettingField;

INSTANTIATE_TEST_SUITE_P(
    Texts, ShoulderWidth,
    testing::Values(
        ShoulderCase{"Zero", "7", "0", 0.0, {}},
        ShoulderCase{"ZeroWithDecimals", "7", " 0.000 ", 0.0, {}},
        ShoulderCase{"FullWidthZero", "7", "０", 0.0, {}},
        ShoulderCase{"MinusZero", "7", "-0", 0.0, {}}, ShoulderCase{"Blank", "7", "", 0.0, {}},
        ShoulderCase{"Given", "7", "0.75", 0.75, {}},
        ShoulderCase{"AtTheLimit", "7", "100", 100.0, {}},
        ShoulderCase{"Negative", "7", "-0.5", std::nullopt, {F::Shoulder}},
        ShoulderCase{"JustBelowZero", "7", "-0.001", std::nullopt, {F::Shoulder}},
        ShoulderCase{"BeyondTheLimit", "7", "100.01", std::nullopt, {F::Shoulder}},
        ShoulderCase{"NoNumber", "7", "0.7x", std::nullopt, {F::Shoulder}},
        // Without the pavement: no section; a shoulder of 0 says nothing to refuse.
        ShoulderCase{"ZeroWithoutPavement", "", "0", std::nullopt, {}},
        ShoulderCase{"GivenWithoutPavement", "", "0.75", std::nullopt, {F::Pavement}},
        ShoulderCase{
            "NegativeWithoutPavement", "", "-0.5", std::nullopt, {F::Shoulder, F::Pavement}},
        // The pavement keeps its width above 0: a road has a carriageway.
        ShoulderCase{"PavementZero", "0", "0", std::nullopt, {F::Pavement}},
        ShoulderCase{"PavementZeroWithDecimals", "0.000", "", std::nullopt, {F::Pavement}},
        ShoulderCase{"PavementNegative", "-7", "0", std::nullopt, {F::Pavement}}),
    [](const testing::TestParamInfo<ShoulderCase>& info) { return info.param.name; });

}  // namespace
