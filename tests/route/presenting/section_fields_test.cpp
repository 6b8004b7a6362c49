// The method's and the cross section's fields as the window and the page show them.
#include "route/presenting/section_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "route/reading/section_settings.h"

namespace {

TEST(SectionFieldCaption, GivesTheUnitOfATypedValueOnly) {
  EXPECT_EQ("超高方式", SectionFieldCaption(SettingField::Method));
  EXPECT_EQ("路面宽度（m）", SectionFieldCaption(SettingField::Pavement));
  EXPECT_EQ("路肩宽度（m）", SectionFieldCaption(SettingField::Shoulder));
  EXPECT_EQ("路肩横坡（%）", SectionFieldCaption(SettingField::ShoulderSlope));
  EXPECT_EQ("加宽（m）", SectionFieldCaption(SettingField::Widening));
  EXPECT_EQ("设计高", SectionFieldCaption(SettingField::DesignLine));
  EXPECT_EQ("", SectionFieldCaption(SettingField::Interval));
}

// Every name a field offers is read back by the rules of its text, and the first is what a blank
// text reads as: a choice the designer leaves alone changes nothing.
TEST(SectionFieldChoices, AreReadAsTheyAreOfferedTheFirstAsTheDefault) {
  const SectionMethod defaults = ReadSectionTexts(SectionTexts{}).method;
  for (const SectionOption& option : SectionOptions()) {
    const std::vector<std::string> choices = SectionFieldChoices(option.id);
    const bool chosen = option.id == SettingField::Method || option.id == SettingField::Shape ||
                        option.id == SettingField::WideningShape ||
                        option.id == SettingField::DesignLine;
    ASSERT_EQ(chosen, !choices.empty()) << option.option;
    EXPECT_NE("", std::string(SectionFieldName(option.id))) << option.option;
    for (std::size_t i = 0; i < choices.size(); ++i) {
      SectionTexts texts;
      texts.pavement = "7";  // the design line and the widening's shape want a cross section
      texts.*option.text = choices[i];
      const SectionRead read = ReadSectionTexts(texts);
      EXPECT_TRUE(read.ok()) << option.option << " " << choices[i];
      if (i == 0 && option.id == SettingField::Method) {
        EXPECT_EQ(defaults.method, read.method.method);
      }
      if (i == 0 && option.id == SettingField::Shape) {
        EXPECT_EQ(defaults.shape, read.method.shape);
      }
    }
  }
}

}  // namespace
