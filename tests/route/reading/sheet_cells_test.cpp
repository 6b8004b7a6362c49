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
  // The cases show that a format pads decimals but never cuts them (1.23456 under "0.00" stays
  // 1.23456). Grouping commas add no separators, and a negative zero loses its sign. A second
  // section after ";" serves negatives with the sign dropped, so "(0.00)" turns -2 into "(2.00)".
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

// Shared-string cells take their text from the list by index. An index past the list's end, or one
// that is no number, gives an empty text rather than a fault.
TEST(SheetCells, EachTypeShowsItsText) {
  const std::vector<std::string> shared = {"交点", "R_x0032_"};
  struct Case {
    StoredCell cell;
    const char* shown;
  };
  // Each cell is {row, column, type, value, format}. Inline strings are unescaped here, and a
  // number cell shows an empty value as "" and a non-numeric value as its raw text.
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
  // Built-in format ids map to their codes, and id 14 maps to "General", so a cell with id 14
  // shows its value as a plain number.
  EXPECT_EQ(BuiltInNumberFormat(2), "0.00");
  EXPECT_EQ(BuiltInNumberFormat(10), "0.00%");
  EXPECT_EQ(BuiltInNumberFormat(14), "General");
  // Each _xHHHH_ escape becomes the character of that hex code, here a carriage return and 中.
  EXPECT_EQ(UnescapedCellText("a_x000D_b_x4E2D_"), "a\rb中");
}

// A grouped heading merged over its columns, a heading merged down two rows: the text shows in
// the range's first cell alone (a text stored in a hidden cell of the range is not shown).
TEST(SheetCells, MergedRangesShowTheirFirstCellAlone) {
  // Index 6 ("藏") sits in C2, which B2:C2 hides, so it must appear in no row below.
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
  // Each of the three merges hides every cell of its range but the first: A1:D1 across the title
  // row, A2:A3 down column A, and B2:C2 across the grouped heading.
  for (const char* reference : {"A1:D1", "A2:A3", "B2:C2"}) {
    MergedRange range;
    ASSERT_TRUE(MergedRangeOf(reference, range)) << reference;
    sheet.merges.push_back(range);
  }
  // Rows come back one per sheet row with trailing empty cells dropped. Row 1 keeps only A1, and
  // row 2 ends at B2 because C2 is hidden, while row 3 keeps its hidden A3 as "" since I1 and I2
  // follow it.
  const std::vector<SheetRow> rows = ShownSheetRows(sheet);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"路线超高"}));
  EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"交点", "超高横坡"}));
  EXPECT_EQ(rows[2].cells, (std::vector<std::string>{"", "I1", "I2"}));
  EXPECT_EQ(rows[3].cells, (std::vector<std::string>{"JD1", "-2", "4.0"}));
  EXPECT_EQ(rows[3].line, 4);
  // The delimited text pads every row to the widest row's three columns. It quotes each non-empty
  // cell, numbers included, and leaves an empty cell as nothing between commas.
  EXPECT_EQ(DelimitedTextOfSheet(rows),
            "\"路线超高\",,\n\"交点\",\"超高横坡\",\n,\"I1\",\"I2\"\n\"JD1\",\"-2\",\"4.0\"\n");
}

TEST(SheetCells, CellReferences) {
  struct Case {
    const char* reference;
    bool ok;
    int column, row;
  };
  // References are upper-case letters then a row from 1, and columns count from A as 0, so AA is
  // 26 and IV 255. Lower case, row 0, a missing part or trailing text all fail.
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
  // A merged range needs two references joined by a colon, so a lone reference or an empty second
  // half is refused.
  MergedRange range;
  EXPECT_FALSE(MergedRangeOf("A1", range));
  EXPECT_FALSE(MergedRangeOf("A1:", range));
}

TEST(SheetCells, FaultMessagesNameWhatToDo) {
  WorkbookSheet missing;
  missing.fault = WorkbookFault::NoSuchSheet;
  missing.detail = "直曲表";
  missing.sheets = {"说明", "断链"};
  // The missing-sheet message quotes the name asked for and lists the workbook's sheets in their
  // given order.
  EXPECT_EQ(WorkbookFaultMessage(missing),
            "工作簿中没有名为“直曲表”的工作表；工作表有：“说明”、“断链”。");
  WorkbookSheet old;
  old.fault = WorkbookFault::OldWorkbook;
  // The old-workbook message points the user to "另存为" (Save As).
  EXPECT_NE(WorkbookFaultMessage(old).find("另存为"), std::string::npos);
  // LooksLikeZip takes the four given leading bytes, but not the two bytes "PK" alone.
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
  // Records are split by \x1e and their fields by \x1f, and the shared strings are split by \x1f
  // too. An "n" record defines format id 170 as "0.000", and "r" opens a row. A "c" record gives a
  // cell as reference, type, value and format id, and "m" gives a merged range.
  ASSERT_TRUE(sheet.ok()) << WorkbookFaultMessage(sheet);
  ASSERT_EQ(2u, sheet.rows.size());
  EXPECT_EQ(2, sheet.rows[0].line);
  // Trace: A2 stays empty and B2 takes shared string 1, "JD1". C2, the cell after B2 without a
  // reference, is hidden by B2:C2. D2 with built-in id 2 shows 1.5 as "1.50".
  EXPECT_EQ((std::vector<std::string>{"", "JD1", "", "1.50"}), sheet.rows[0].cells);
  EXPECT_EQ(3, sheet.rows[1].line);
  // The "r" record without a reference follows row 2 as row 3, and its unreferenced "s" cell lands
  // in column A with shared string 0.
  EXPECT_EQ((std::vector<std::string>{"交点"}), sheet.rows[1].cells);
  // The same value and format id 170 at an unmerged cell show "-2.500", which is what the hidden
  // C2 above would have shown.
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

// The page hands over what it parsed; the core refuses what the workbook reader refuses, naming
// the cell, and limits what the cells show.
TEST(ShownSheetOfRecords, RefusesWhatCannotBeShownNamingTheCell) {
  struct Case {
    std::string strings, records;
    WorkbookFault fault;
    WorkbookLimit limit;
    const char* detail;
  };
  // big is exactly kMaxWorkbookCellBytes long, so it alone passes the cell limit. One more byte
  // ("y") is refused, and the detail names the shared-strings part rather than a cell.
  const std::string big(static_cast<std::size_t>(kMaxWorkbookCellBytes), 'x');
  std::string many_cells;
  // These are 2100 cells, one per row in column A, each showing big. Their shown text passes its
  // limit partway, and the case expects the first cell over it to be A2047.
  for (int row = 1; row <= 2100; ++row) {
    many_cells +=
        "c\x1f"
        "A" +
        std::to_string(row) +
        "\x1fs\x1f"
        "0\x1e";
  }
  // "B100001:A1" is named with its corners in order, A1:B100001. IW, the column after IV, is
  // refused as a merged column.
  const std::vector<Case> cases = {
      {"",
       "c\x1fI2\x1f\x1f\x1f"
       "0\x1f\x1f"
       "f",
       WorkbookFault::FormulaWithoutValue, WorkbookLimit::None, "I2"},
      {"a",
       "c\x1f"
       "B3\x1fs\x1f"
       "1",
       WorkbookFault::NoSuchString, WorkbookLimit::None, "B3"},
      {"a",
       "c\x1f"
       "B3\x1fs\x1f"
       "0x",
       WorkbookFault::NoSuchString, WorkbookLimit::None, "B3"},
      {"",
       "c\x1f"
       "A1048576\x1f\x1f"
       "1",
       WorkbookFault::TooLarge, WorkbookLimit::Row, "A1048576"},
      {"",
       "c\x1fZZZ1\x1f\x1f"
       "1",
       WorkbookFault::TooLarge, WorkbookLimit::Column, "ZZZ1"},
      {"",
       "c\x1f"
       "1A\x1f\x1f"
       "1",
       WorkbookFault::BadReference, WorkbookLimit::None, "1A"},
      {"",
       "m\x1f"
       "A1:IW1",
       WorkbookFault::TooLarge, WorkbookLimit::MergedColumn, "A1:IW1"},
      {"",
       "m\x1f"
       "B100001:A1",
       WorkbookFault::TooLarge, WorkbookLimit::MergedRow, "A1:B100001"},
      {big + "y", "", WorkbookFault::TooLarge, WorkbookLimit::CellBytes, "xl/sharedStrings.xml"},
      {big, many_cells, WorkbookFault::TooLarge, WorkbookLimit::ShownBytes, "A2047"},
  };
  for (const Case& c : cases) {
    const WorkbookSheet sheet = ShownSheetOfRecords(c.strings, c.records);
    EXPECT_EQ(sheet.fault, c.fault) << c.records.substr(0, 40);
    EXPECT_EQ(sheet.limit, c.limit) << c.records.substr(0, 40);
    EXPECT_EQ(sheet.detail, c.detail) << c.records.substr(0, 40);
    // Each of these faults leaves the rows empty, so no part of the sheet comes back.
    EXPECT_TRUE(sheet.rows.empty());
  }
  // A format code too long for any table shows the value as General, here as in the reader.
  const WorkbookSheet long_format = ShownSheetOfRecords("",
                                                        "n\x1f"
                                                        "170\x1f" +
                                                            std::string(100'000, '0') +
                                                            "\x1e"
                                                            "c\x1f"
                                                            "A1\x1f\x1f"
                                                            "2.5\x1f"
                                                            "170");
  // A 100,000-byte format code for id 170 is ignored, and 2.5 shows as General.
  ASSERT_TRUE(long_format.ok());
  EXPECT_EQ(long_format.rows.at(0).cells, (std::vector<std::string>{"2.5"}));
}

TEST(SheetCells, NumberFormatsBeyondTheirLimitShowAsGeneral) {
  // A format of exactly kMaxNumberFormatBytes zeros still applies, padding 7 with leading zeros to
  // that width. One byte more, or a quoted literal of a million bytes, and the value shows as
  // General.
  EXPECT_EQ(ShownNumber(7, std::string(kMaxNumberFormatBytes, '0')),
            std::string(kMaxNumberFormatBytes - 1, '0') + "7");
  EXPECT_EQ(ShownNumber(7, std::string(kMaxNumberFormatBytes + 1, '0')), "7");
  EXPECT_EQ(ShownNumber(-7.25, "\"" + std::string(1'000'000, 'K') + "\"0.00"), "-7.25");
}

// Texts with what reads as an escape are written with its underscore escaped, and read back as
// they were.
TEST(SheetCells, EscapesOfWorkbookStringsRoundTrip) {
  struct Case {
    const char* text;
    const char* stored;
  };
  // A text holding what reads as an _xHHHH_ escape gets its leading underscore written as _x005F_,
  // so reading back yields the text unchanged. Lowercase hex counts as an escape, while fewer than
  // four digits or a non-hex digit leave the text as it is.
  const std::vector<Case> cases = {
      {"_x0041_B", "_x005F_x0041_B"}, {"JD_x00e9_", "JD_x005F_x00e9_"},
      {"_x005F_", "_x005F_x005F_"},   {"_x41_", "_x41_"},  // not four digits: no escape
      {"_x004G_", "_x004G_"},                              // not hexadecimal
      {"交点_x", "交点_x"},           {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapedCellText(c.text), c.stored) << c.text;
    EXPECT_EQ(UnescapedCellText(c.stored), c.text) << c.stored;
  }
}

TEST(SheetCells, CellReferenceTextsAndEncryptedWorkbooks) {
  struct Case {
    int column, row;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0, 1, "A1"}, {25, 2, "Z2"}, {26, 3, "AA3"}, {255, 100000, "IV100000"}, {16383, 1, "XFD1"}};
  for (const Case& c : cases) {
    EXPECT_EQ(CellReferenceText(c.column, c.row), c.text);
    int column = -1;
    int row = -1;
    ASSERT_TRUE(CellReference(c.text, column, row)) << c.text;
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
  }
  // compound holds the eight leading bytes that LooksLikeOldWorkbook accepts, and the name is
  // built with a zero byte after each character.
  const std::string compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  std::string name;
  for (const char c : std::string("EncryptedPackage")) {
    name += c;
    name += '\0';
  }
  // Detection needs both the eight leading bytes and the two-byte name somewhere after them. The
  // name in single bytes, or behind "PK", is not taken.
  EXPECT_TRUE(LooksLikeEncryptedWorkbook(compound + std::string(100, '\0') + name));
  EXPECT_FALSE(LooksLikeEncryptedWorkbook(compound + "EncryptedPackage"));
  EXPECT_FALSE(LooksLikeEncryptedWorkbook("PK" + name));
}

// Overlapping ranges hide what each hides; a cell beginning one range inside another is hidden.
TEST(SheetCells, OverlappingMergedRangesHideWhatEachHides) {
  // Each value is row*10+column, so a shown text names its cell; 23, for example, is row 2, column
  // D.
  StoredSheet sheet;
  for (int row = 1; row <= 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      sheet.cells.push_back({row, column, "n", std::to_string(row * 10 + column), "General"});
    }
  }
  // Trace: A1:B2 hides B1, A2 and B2. B2:C3 begins at the already hidden B2, which stays hidden,
  // and still hides C2, B3 and C3. The one-cell ranges D4:D4 and A4:A4 hide nothing.
  for (const char* reference : {"A1:B2", "B2:C3", "D4:D4", "A4:A4"}) {
    MergedRange range;
    ASSERT_TRUE(MergedRangeOf(reference, range));
    sheet.merges.push_back(range);
  }
  const WorkbookSheet shown = ShownSheet(sheet);
  ASSERT_TRUE(shown.ok());
  ASSERT_EQ(shown.rows.size(), 4u);
  EXPECT_EQ(shown.rows[0].cells, (std::vector<std::string>{"10", "", "12", "13"}));
  EXPECT_EQ(shown.rows[1].cells, (std::vector<std::string>{"", "", "", "23"}));
  EXPECT_EQ(shown.rows[2].cells, (std::vector<std::string>{"30", "", "", "33"}));
  EXPECT_EQ(shown.rows[3].cells, (std::vector<std::string>{"40", "41", "42", "43"}));
}

}  // namespace
