// The cells a sheet shows, from the cells as a workbook stores them.
#include "route/reading/sheet_cells.h"
#include "route/presenting/route_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SheetCells, NumbersShowTheirFormatToThePrecisionStored) {
  struct Case {
    const char* format;
    double value;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {"General", 1234.5, "1234.5"},
      {"General", 0.1 + 0.2, "0.3"},  // stored as 0.30000000000000004, shown to 15 digits
      {"General", -0.000123, "-0.000123"},
      {"General", 1e20, "1e+20"},
      {"0.000", 12.5, "12.500"},
      {"0.00", 1.23456, "1.23456"},  // the decimals stored are kept
      {"0.00", -0.0001, "-0.0001"},
      {"0.00", -0.0, "0.00"},
      {"0%", 0.02, "2%"},
      {"0.0%", -0.035, "-3.5%"},
      {"\"K\"0+000.000", 1234.567, "K1+234.567"},
      {"\"K\"0+000.000", 80, "K0+080.000"},
      {"\"K\"0+000", 12345.25, "K12+345.25"},
      {"#,##0.00", 1234567.5, "1234567.50"},
      {"0.00\" m\"", 3.5, "3.50 m"},
      {"0.00;[Red]\\-0.00", -2, "-2.00"},
      {"0.00;(0.00)", -2, "(2.00)"},
      {"yyyy-mm-dd", 45000, "45000"},  // a date is not taken: its number as General shows it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownNumber(c.value, c.format), c.shown) << c.format << " " << c.value;
  }
}

TEST(SheetCells, EachTypeShowsItsText) {
  const std::vector<std::string> shared = {"交点", "R_x0032_"};
  struct Case {
    StoredCell cell;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {{1, 0, "s", "0", "General"}, "交点"},
      {{1, 0, "s", "1", "General"}, "R_x0032_"},  // shared strings come unescaped already
      {{1, 0, "s", "2", "General"}, ""},          // no such string
      {{1, 0, "s", "0x", "General"}, ""},
      {{1, 0, "inlineStr", "I_x0031_", "General"}, "I1"},
      {{1, 0, "str", "JD1", "General"}, "JD1"},  // a formula's text
      {{1, 0, "e", "#DIV/0!", "General"}, "#DIV/0!"},
      {{1, 0, "b", "1", "General"}, "TRUE"},
      {{1, 0, "b", "0", "General"}, "FALSE"},
      {{1, 0, "n", "-2", "0.000"}, "-2.000"},
      {{1, 0, "n", "", "0.000"}, ""},
      {{1, 0, "n", "abc", "General"}, "abc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownCellText(c.cell, shared), c.shown) << c.cell.type << " " << c.cell.value;
  }
  EXPECT_EQ(BuiltInNumberFormat(2), "0.00");
  EXPECT_EQ(BuiltInNumberFormat(10), "0.00%");
  EXPECT_EQ(BuiltInNumberFormat(14), "General");
  EXPECT_EQ(UnescapedCellText("a_x000D_b_x4E2D_"), "a\rb中");
}

// A grouped heading merged over its columns, a heading merged down two rows: the text shows in
// the range's first cell alone (a text stored in a hidden cell of the range is not shown).
TEST(SheetCells, MergedRangesShowTheirFirstCellAlone) {
  StoredSheet sheet;
  sheet.shared_strings = {"路线超高", "交点", "超高横坡", "I1", "I2", "JD1", "藏"};
  const auto s = [](int row, int column, int index) {
    return StoredCell{row, column, "s", std::to_string(index), "General"};
  };
  sheet.cells = {s(1, 0, 0),
                 s(2, 0, 1),
                 s(2, 1, 2),
                 s(2, 2, 6),
                 s(3, 1, 3),
                 s(3, 2, 4),
                 s(4, 0, 5),
                 {4, 1, "n", "-2", "General"},
                 {4, 2, "n", "4", "0.0"}};
  for (const char* reference : {"A1:D1", "A2:A3", "B2:C2"}) {
    MergedRange range;
    ASSERT_TRUE(MergedRangeOf(reference, range)) << reference;
    sheet.merges.push_back(range);
  }
  const std::vector<SheetRow> rows = ShownSheetRows(sheet);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"路线超高"}));
  EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"交点", "超高横坡"}));
  EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"", "I1", "I2"}));
  EXPECT_EQ(rows[3].cells, (std::vector<std::string>{"JD1", "-2", "4.0"}));
  EXPECT_EQ(rows[3].line, 4);
  EXPECT_EQ(DelimitedTextOfSheet(rows),
            "\"路线超高\",,\n\"交点\",\"超高横坡\",\n,\"I1\",\"I2\"\n\"JD1\",\"-2\",\"4.0\"\n");
}

TEST(SheetCells, CellReferences) {
  struct Case {
    const char* reference;
    bool ok;
    int column, row;
  };
  const std::vector<Case> cases = {
      {"A1", true, 0, 1},   {"B3", true, 1, 3},  {"AA10", true, 26, 10}, {"IV2", true, 255, 2},
      {"a1", false, 0, 0},  {"A0", false, 0, 0}, {"A", false, 0, 0},     {"1", false, 0, 0},
      {"A1x", false, 0, 0}, {"", false, 0, 0}};
  for (const Case& c : cases) {
    int column = -1;
    int row = -1;
    EXPECT_EQ(CellReference(c.reference, column, row), c.ok) << c.reference;
    if (c.ok) {
      EXPECT_EQ(column, c.column) << c.reference;
      EXPECT_EQ(row, c.row) << c.reference;
    }
  }
  MergedRange range;
  EXPECT_FALSE(MergedRangeOf("A1", range));
  EXPECT_FALSE(MergedRangeOf("A1:", range));
}

TEST(SheetCells, FaultMessagesNameWhatToDo) {
  WorkbookSheet missing;
  missing.fault = WorkbookFault::NoSuchSheet;
  missing.detail = "直曲表";
  missing.sheets = {"说明", "断链"};
  EXPECT_EQ(WorkbookFaultMessage(missing),
            "工作簿中没有名为“直曲表”的工作表；工作表有：“说明”、“断链”。");
  WorkbookSheet old;
  old.fault = WorkbookFault::OldWorkbook;
  EXPECT_NE(WorkbookFaultMessage(old).find("另存为"), std::string::npos);
  EXPECT_TRUE(LooksLikeZip(std::string("PK\x03\x04", 4)));
  EXPECT_FALSE(LooksLikeZip("PK"));
  EXPECT_TRUE(LooksLikeOldWorkbook(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)));
}

}  // namespace

namespace {

TEST(ShownSheetOfRecords, ReadsRowsCellsAndMergesAndRefusesWhatPassesALimit) {
  // Row 2 by its reference; B2 from the shared strings; C2 after it without a reference, its
  // format the workbook's own (an "n" record); a merged range hiding C2; a row without a reference
  // after row 2.
  const WorkbookSheet sheet = ShownSheetOfRecords("交点\x1fJD1",
                                                  "n\x1f"
                                                  "170\x1f"
                                                  "0.000\x1e"
                                                  "r\x1f"
                                                  "2\x1e"
                                                  "c\x1f"
                                                  "B2\x1fs\x1f"
                                                  "1\x1e"
                                                  "c\x1f\x1f\x1f-2.5\x1f"
                                                  "170\x1f\x1e"
                                                  "c\x1f"
                                                  "D2\x1f\x1f"
                                                  "1.5\x1f"
                                                  "2\x1f\x1e"
                                                  "r\x1f\x1e"
                                                  "c\x1f\x1fs\x1f"
                                                  "0\x1e"
                                                  "m\x1f"
                                                  "B2:C2");
  ASSERT_TRUE(sheet.ok()) << WorkbookFaultMessage(sheet);
  ASSERT_EQ(2u, sheet.rows.size());
  EXPECT_EQ(2, sheet.rows[0].line);
  EXPECT_EQ((std::vector<std::string>{"", "JD1", "", "1.50"}), sheet.rows[0].cells);
  EXPECT_EQ(3, sheet.rows[1].line);
  EXPECT_EQ((std::vector<std::string>{"交点"}), sheet.rows[1].cells);
  const WorkbookSheet unmerged = ShownSheetOfRecords("",
                                                     "n\x1f"
                                                     "170\x1f"
                                                     "0.000\x1e"
                                                     "c\x1f"
                                                     "A1\x1f\x1f-2.5\x1f"
                                                     "170");
  ASSERT_TRUE(unmerged.ok());
  EXPECT_EQ((std::vector<std::string>{"-2.500"}), unmerged.rows.at(0).cells);
}

}  // namespace
