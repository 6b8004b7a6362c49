// The character columns of texts as every table counts them.
#include "notation/text_columns.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ColumnsCase {
  std::string text;
  std::size_t columns;
};

TEST(TextColumns, CountWideCharactersTwice) {
  const ColumnsCase cases[] = {
      {"", 0},
      {"K21+191.250", 11},
      {"JD12", 4},
      {"交点", 4},
      {"左侧横坡 Ip(L)（%）", 19},  // the full-width brackets are wide, the Latin letters are not
      {"−2.000", 6},                // the minus sign U+2212 stands one column, as a hyphen does
      {"B′（m）", 7},
      {"Δi", 2},
      {"２０", 4},              // full-width digits
      {"\xF0\xA0\x80\x80", 2},  // a CJK character beyond the basic plane
  };
  for (const ColumnsCase& c : cases) {
    EXPECT_EQ(c.columns, TextColumns(c.text)) << c.text;
  }
}

}  // namespace
