// How the program's table cells go into a workbook.
#include "files/xlsx_table.h"

#include <gtest/gtest.h>

#include <vector>

TEST(XlsxTable, NumbersTheProgramWroteAreNumbersWithTheirDecimals) {
  struct Case {
    TableCell cell;
    bool number;
    double value;
    const char* format;
  };
  const std::vector<Case> cases = {
      {NumberCell("-2.000"), true, -2.0, "0.000"},
      {NumberCell("300.779"), true, 300.779, "0.000"},
      {NumberCell("12"), true, 12.0, "0"},
      {NumberCell("0.5"), true, 0.5, "0.0"},
      {NumberCell("1/330"), false, 0, ""},  // a gradient stays text
      {NumberCell(""), false, 0, ""},
      {NumberCell("3."), false, 0, ""},
      {NumberCell("−2.000"), false, 0, ""},  // not the program's own minus
      {TableCell("12.5"), false, 0, ""},     // a name the user typed stays text
      {TableCell("=1+1"), false, 0, ""},
      {TableCell("K0+300.000"), false, 0, ""},
  };
  for (const Case& c : cases) {
    const WorkbookCell cell = WorkbookCellOf(c.cell);
    EXPECT_EQ(cell.number, c.number) << c.cell.text;
    if (c.number) {
      EXPECT_EQ(cell.value, c.value) << c.cell.text;
      EXPECT_EQ(cell.format, c.format) << c.cell.text;
    }
  }
}

TEST(XlsxTable, ColumnsFitTheirWidestTextAndHeadingLinesJoinTheirTexts) {
  const TextTable table = {{"序号", "桩号"}, {NumberCell("1"), "K0+300.000"}, {NumberCell("12")}};
  EXPECT_EQ(WorkbookColumnWidth(table, 0), 6);   // 序号: two wide characters
  EXPECT_EQ(WorkbookColumnWidth(table, 1), 12);  // K0+300.000
  EXPECT_EQ(PlainLine({{4, "桩号范围：K0+300.000"}, {0, " --- K1+000.000"}}),
            "桩号范围：K0+300.000 --- K1+000.000");
  EXPECT_EQ(PlainLine({{4, "设计：甲"}, {30, "复核：乙"}}), "设计：甲    复核：乙");
}

TEST(XlsxTable, WorkbookBytesAreAZipWithTheSheet) {
  const std::optional<std::string> bytes =
      XlsxBytesOfTables({{"超高表", {"路线超高横坡表"}, {{"序号"}, {NumberCell("1")}}}});
  ASSERT_TRUE(bytes.has_value());
  EXPECT_TRUE(bytes->starts_with(std::string("PK\x03\x04", 4)));
  EXPECT_NE(bytes->find("xl/worksheets/sheet1.xml"), std::string::npos);
}
