// JSON text for the page: strings escaped so that any cell's text survives, numbers exact.
#include "web/json_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct StringCase {
  const char* name;
  const char* text;
  const char* json;
};

class JsonStringOf : public testing::TestWithParam<StringCase> {};

TEST_P(JsonStringOf, Escapes) {
  EXPECT_EQ(GetParam().json, JsonString(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonStringOf,
                         testing::Values(StringCase{"Plain", "K1", "\"K1\""},
                                         StringCase{"Chinese", "第 3 行 K2：", "\"第 3 行 K2：\""},
                                         StringCase{"Quote", "31°12'30\"", "\"31°12'30\\\"\""},
                                         StringCase{"Backslash", "a\\b", "\"a\\\\b\""},
                                         StringCase{"TabAndLineBreaks", "a\tb\r\nc",
                                                    "\"a\\tb\\r\\nc\""},
                                         StringCase{"ControlCharacter", "\x1e", "\"\\u001e\""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonText, NumbersReadBackAsTheSameDouble) {
  EXPECT_EQ("300.779", JsonNumber(300.779));
  EXPECT_EQ("-2", JsonNumber(-2.0f));
  EXPECT_EQ("0.1", JsonNumber(0.1));
  EXPECT_EQ("null", JsonNumber(std::numeric_limits<double>::infinity()));
}

// An empty list is written as [], with no space inside.
TEST(JsonText, StringsAsAnArray) {
  EXPECT_EQ("[]", JsonStrings({}));
  EXPECT_EQ("[\"序号\",\"桩号\"]", JsonStrings({"序号", "桩号"}));
}

}  // namespace
