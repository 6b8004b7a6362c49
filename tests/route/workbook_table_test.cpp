// How the program's tables go into a workbook's sheets.
#include "route/workbook_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Only NumberCell texts can become numbers, and the count of decimals sets the format: "12" gives
// 0, "0.5" gives 0.0 and "-2.000" gives 0.000. A fraction, an empty text, "3." and a text with the
// Unicode minus stay text. TableCell texts stay text even when they look like numbers or formulas.
TEST(WorkbookTable, NumbersTheProgramWroteAreNumbersWithTheirDecimals) {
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

// In these cases a text at column 0 runs straight on from the one before it. A text at any other
// column is joined after four spaces, not padded out to that column.
TEST(WorkbookTable, ColumnsFitTheirWidestTextAndHeadingLinesJoinTheirTexts) {
  const TextTable table = {{"序号", "桩号"}, {NumberCell("1"), "K0+300.000"}, {NumberCell("12")}};
  EXPECT_EQ(WorkbookColumnWidth(table, 0), 6);   // 序号: two wide characters
  EXPECT_EQ(WorkbookColumnWidth(table, 1), 12);  // K0+300.000
  EXPECT_EQ(PlainLine({{4, "桩号范围：K0+300.000"}, {0, " --- K1+000.000"}}),
            "桩号范围：K0+300.000 --- K1+000.000");
  EXPECT_EQ(PlainLine({{4, "设计：甲"}, {30, "复核：乙"}}), "设计：甲    复核：乙");
}

// A report's first table: the lines before it above, the groups, the headings' lines joined, a
// right-aligned column's plain decimals as numbers, other columns' texts as texts.
TEST(WorkbookTable, ReportTableWithItsHeadingLinesAndGroups) {
  // The three lines printed before the table become heading_lines, and the line after it is left
  // out. A "\n" inside a heading joins with nothing. Only right-aligned columns turn plain
  // decimals into numbers, so 12.5 in the centred column and the empty right-aligned cell stay
  // text. A report with no table gives no sheet.
  Report report;
  report.PrintLine({{0, "路基设计表", true}});
  report.PrintLine({});
  report.PrintLine({{4, "项目名称：甲"}, {30, "路段：乙"}});
  auto table = std::make_shared<ReportTable>();
  table->headings = {"交点", "桩号", "设计\n（m）", "填\n（m）"};
  table->align = {CellAlign::Centre, CellAlign::Centre, CellAlign::Right, CellAlign::Right};
  table->groups = {{"平曲线", 0, 1}, {"高程", 2, 2}};
  table->rows = 2;
  table->row = [](std::size_t index) {
    return ReportRow{"", {index == 0 ? "JD1" : "12.5", "K0+300.000", "101.250", ""}, ""};
  };
  report.items.push_back({ReportItem::Kind::Table, 0, 0, {}, 0, {}, table, {}});
  report.PrintLine({{0, "after"}});
  const std::optional<WorkbookTable> sheet = WorkbookTableOfReport(report, "路基设计表");
  ASSERT_TRUE(sheet.has_value());
  EXPECT_EQ(sheet->sheet, "路基设计表");
  EXPECT_EQ(sheet->heading_lines,
            (std::vector<std::string>{"路基设计表", "", "项目名称：甲    路段：乙"}));
  EXPECT_EQ(sheet->groups, table->groups);
  ASSERT_EQ(sheet->table.size(), 3u);
  EXPECT_EQ(sheet->table[0][2].text, "设计（m）");
  EXPECT_FALSE(WorkbookCellOf(sheet->table[1][0]).number);
  EXPECT_FALSE(WorkbookCellOf(sheet->table[2][0]).number);  // 12.5 in a text column
  EXPECT_FALSE(WorkbookCellOf(sheet->table[1][1]).number);
  const WorkbookCell number = WorkbookCellOf(sheet->table[1][2]);
  EXPECT_TRUE(number.number);
  EXPECT_EQ(number.value, 101.25);
  EXPECT_EQ(number.format, "0.000");
  EXPECT_FALSE(WorkbookCellOf(sheet->table[1][3]).number);
  EXPECT_FALSE(WorkbookTableOfReport(Report{}, "x").has_value());
}

}  // namespace
