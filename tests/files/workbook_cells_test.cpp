// Workbooks written by libxlsxwriter (an independent writer) read back as the sheet shows them.
#include "files/workbook_cells.h"
#include "route/presenting/route_messages.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

// The bytes of a workbook that `fill` writes, saved to a temporary file by libxlsxwriter.
std::string WorkbookBytes(const std::function<void(lxw_workbook*)>& fill) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("workbook_cells_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
       "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".xlsx");
  lxw_workbook* workbook = workbook_new(path.c_str());
  fill(workbook);
  EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return bytes;
}

// A zip archive of the parts as given, made in memory with libzip: the workbook's own XML, as a
// writer other than libxlsxwriter (or a damaged or hostile file) may give it.
std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  EXPECT_NE(archive, nullptr);
  zip_source_keep(buffer);
  for (const auto& [name, text] : parts) {
    zip_source_t* part = zip_source_buffer(archive, text.data(), text.size(), 0);
    EXPECT_GE(zip_file_add(archive, name.c_str(), part, ZIP_FL_ENC_UTF_8), 0) << name;
  }
  EXPECT_EQ(zip_close(archive), 0);
  std::string bytes;
  EXPECT_EQ(zip_source_open(buffer), 0);
  zip_stat_t stat;
  zip_source_stat(buffer, &stat);
  bytes.resize(stat.size);
  EXPECT_EQ(zip_source_read(buffer, bytes.data(), stat.size), static_cast<zip_int64_t>(stat.size));
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

// A workbook of one sheet, "曲线", whose sheetData is `cells` (and what follows it, `after`), with
// the shared strings and the styles given (none when empty).
std::string SheetWorkbook(const std::string& cells, const std::string& after = "",
                          const std::string& shared = "", const std::string& styles = "") {
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string relations =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  std::vector<std::pair<std::string, std::string>> parts = {
      {"xl/workbook.xml", "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + relations +
                              "\"><sheets><sheet name=\"曲线\" sheetId=\"1\" "
                              "r:id=\"rId1\"/></sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\" Type=\"" +
           relations + "/worksheet\"/></Relationships>"},
      {"xl/worksheets/sheet1.xml", "<worksheet xmlns=\"" + main + "\"><sheetData>" + cells +
                                       "</sheetData>" + after + "</worksheet>"}};
  if (!shared.empty()) {
    parts.emplace_back("xl/sharedStrings.xml", "<sst xmlns=\"" + main + "\">" + shared + "</sst>");
  }
  if (!styles.empty()) {
    parts.emplace_back("xl/styles.xml",
                       "<styleSheet xmlns=\"" + main + "\">" + styles + "</styleSheet>");
  }
  return ZipOf(parts);
}

TEST(WorkbookCells, MergedGroupHeadingShowsInItsFirstCellAlone) {
  const std::string bytes = WorkbookBytes([](lxw_workbook* workbook) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "直曲表");
    worksheet_merge_range(sheet, 0, 0, 0, 3, "路线超高", nullptr);
    worksheet_merge_range(sheet, 1, 0, 2, 0, "交点", nullptr);
    worksheet_merge_range(sheet, 1, 1, 1, 2, "超高横坡", nullptr);
    worksheet_write_string(sheet, 2, 1, "I1", nullptr);
    worksheet_write_string(sheet, 2, 2, "I2", nullptr);
    worksheet_write_string(sheet, 3, 0, "JD1", nullptr);
    worksheet_write_number(sheet, 3, 1, -2, nullptr);
    worksheet_write_number(sheet, 3, 2, 4, nullptr);
  });
  const WorkbookSheet read = ReadWorkbookSheet(bytes);
  ASSERT_TRUE(read.ok()) << WorkbookFaultMessage(read);
  EXPECT_EQ(read.sheet, "直曲表");
  ASSERT_EQ(read.rows.size(), 4u);
  EXPECT_EQ(read.rows[0].cells, (std::vector<std::string>{"路线超高"}));
  EXPECT_EQ(read.rows[1].cells, (std::vector<std::string>{"交点", "超高横坡"}));
  EXPECT_EQ(read.rows[2].cells, (std::vector<std::string>{"", "I1", "I2"}));
  EXPECT_EQ(read.rows[3].cells, (std::vector<std::string>{"JD1", "-2", "4"}));
  EXPECT_EQ(read.rows[3].line, 4);
  // The text splits back into the same cells on the sheet's lines.
  EXPECT_EQ(DelimitedTextOfSheet(read.rows),
            "\"路线超高\",,\n\"交点\",\"超高横坡\",\n,\"I1\",\"I2\"\n\"JD1\",\"-2\",\"4\"\n");
}

TEST(WorkbookCells, NumbersShowTheirFormatToThePrecisionStored) {
  struct Case {
    const char* format;  // nullptr: General
    double value;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {nullptr, 1234.5, "1234.5"},
      {nullptr, 0.1 + 0.2, "0.3"},  // stored as 0.30000000000000004, shown to 15 digits
      {nullptr, -0.000123, "-0.000123"},
      {"0.000", 12.5, "12.500"},
      {"0.00", 1.23456, "1.23456"},  // the decimals stored are kept
      {"0%", 0.02, "2%"},
      {"0.0%", -0.035, "-3.5%"},
      {"\"K\"0+000.000", 1234.567, "K1+234.567"},
      {"\"K\"0+000.000", 80, "K0+080.000"},
      {"\"K\"0+000", 12345.25, "K12+345.25"},
      {"#,##0.00", 1234567.5, "1234567.50"},
      {"0.00\" m\"", 3.5, "3.50 m"},
      {"0.00;[Red]\\-0.00", -2, "-2.00"},
  };
  const std::string bytes = WorkbookBytes([&](lxw_workbook* workbook) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      lxw_format* format = nullptr;
      if (cases[i].format != nullptr) {
        format = workbook_add_format(workbook);
        format_set_num_format(format, cases[i].format);
      }
      worksheet_write_number(sheet, static_cast<lxw_row_t>(i), 0, cases[i].value, format);
    }
  });
  const WorkbookSheet read = ReadWorkbookSheet(bytes);
  ASSERT_TRUE(read.ok()) << WorkbookFaultMessage(read);
  ASSERT_EQ(read.rows.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(read.rows[i].cells.at(0), cases[i].shown) << cases[i].format << " " << cases[i].value;
  }
}

TEST(WorkbookCells, SheetChosenByName) {
  const std::string bytes = WorkbookBytes([](lxw_workbook* workbook) {
    worksheet_write_string(workbook_add_worksheet(workbook, "说明"), 0, 0, "说明", nullptr);
    worksheet_write_string(workbook_add_worksheet(workbook, "断链"), 4, 1, "K3+100=K3+080",
                           nullptr);
  });
  EXPECT_EQ(ReadWorkbookSheet(bytes).rows.at(0).cells.at(0), "说明");
  const WorkbookSheet chosen = ReadWorkbookSheet(bytes, "断链");
  ASSERT_TRUE(chosen.ok());
  EXPECT_EQ(chosen.rows.at(0).line, 5);
  EXPECT_EQ(chosen.rows.at(0).cells, (std::vector<std::string>{"", "K3+100=K3+080"}));
  const WorkbookSheet missing = ReadWorkbookSheet(bytes, "直曲表");
  EXPECT_EQ(missing.fault, WorkbookFault::NoSuchSheet);
  EXPECT_EQ(WorkbookFaultMessage(missing),
            "工作簿中没有名为“直曲表”的工作表；工作表有：“说明”、“断链”。");
}

TEST(WorkbookCells, DamagedOrForeignBytesAreRefused) {
  const std::string good = WorkbookBytes([](lxw_workbook* workbook) {
    worksheet_write_string(workbook_add_worksheet(workbook, nullptr), 0, 0, "x", nullptr);
  });
  const std::vector<std::pair<std::string, WorkbookFault>> cases = {
      {good.substr(0, good.size() / 2), WorkbookFault::Damaged},
      {std::string("PK\x03\x04", 4) + "not a zip", WorkbookFault::Damaged},
      {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "old", WorkbookFault::OldWorkbook},
  };
  for (const auto& [bytes, fault] : cases) {
    EXPECT_EQ(ReadWorkbookSheet(bytes).fault, fault);
  }
  const TableFileText refused = TableTextOfFile(good.substr(0, 100), "直曲表.xlsx", "");
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.why.find("损坏"), std::string::npos);
  // A CSV passes as it is.
  EXPECT_EQ(TableTextOfFile("a,b\n", "x.csv", "").bytes, "a,b\n");
}

TEST(WorkbookCells, AFileIsAWorkbookByItsBytesOrItsName) {
  struct Case {
    std::string bytes;
    const char* path;
    bool workbook;
  };
  const std::vector<Case> cases = {
      {std::string("PK\x03\x04", 4) + "zip", "直曲表.csv", true},
      {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), "直曲表", true},
      {"交点,转向\n", "直曲表.xlsx", true},
      {"交点,转向\n", "直曲表.XLSX", true},
      {std::string("a\0b", 3), "直曲表.xls", true},
      {"交点,转向\n", "直曲表.xls", false},  // a text file named wrongly is read as text
      {"交点,转向\n", "直曲表.csv", false},
      {"", "直曲表.txt", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsWorkbookFile(c.bytes, c.path), c.workbook) << c.path;
  }
}

// What a small file unpacks into is limited by what its cells show, not only by its bytes: every
// cell showing one shared string of 4 KB, a sheet whose few cells lie far apart.
TEST(WorkbookCells, WhatTheCellsExpandToIsLimited) {
  std::string cells;
  for (int row = 1; row <= 2100; ++row) {
    cells += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) +
             "\" t=\"s\"><v>0</v></c></row>";
  }
  const std::string large_string =
      SheetWorkbook(cells, "", "<si><t>" + std::string(4000, 'x') + "</t></si>");
  ASSERT_LT(large_string.size(), 64u * 1024);
  const WorkbookSheet shown = ReadWorkbookSheet(large_string);
  EXPECT_EQ(shown.fault, WorkbookFault::TooLarge);
  EXPECT_EQ(shown.limit, WorkbookLimit::ShownBytes);
  EXPECT_EQ(WorkbookFaultMessage(shown),
            "工作表“曲线”的单元格显示的文字共超过 8 MB（至单元格 A2096），"
            "不予读取（文件本身虽小，单元格展开后的内容超出限度）。");
  // A column of numbers and one cell far to the right: every row of the text the table reader
  // would take has 256 columns.
  std::string column = "<row r=\"1\"><c r=\"IV1\"><v>1</v></c></row>";
  for (int row = 2; row <= 40000; ++row) {
    column += "<row r=\"" + std::to_string(row) + "\"><c r=\"A" + std::to_string(row) +
              "\"><v>2</v></c></row>";
  }
  const std::string far_apart = SheetWorkbook(column);
  ASSERT_LT(far_apart.size(), 256u * 1024);
  ASSERT_TRUE(ReadWorkbookSheet(far_apart).ok());
  const TableFileText text = TableTextOfFile(far_apart, "曲线.xlsx", "");
  EXPECT_FALSE(text.ok);
  EXPECT_TRUE(text.bytes.empty());
  EXPECT_EQ(text.why,
            "工作表“曲线”的表格展开成文字后超过 8 MB（表格延伸至单元格 IV40000），不予读取。"
            "请检查表格之外远处是否有单元格，删除后重新保存。");
}

// A number format no table uses (a literal of many bytes, a run of zeros) is not taken: the cell
// shows its value as General does.
TEST(WorkbookCells, AFormatCodeTooLongShowsTheValueAsGeneral) {
  struct Case {
    std::string code;
    std::string shown;
  };
  // Built by appending: GCC 12 warns of an overlap that cannot happen in operator+(const char*,
  // std::string&&).
  std::string within = "\"K\"";
  within.append(kMaxNumberFormatBytes - 3, '0');
  std::string within_shown = "K";
  within_shown.append(kMaxNumberFormatBytes - 5, '0');
  within_shown += "12.5";
  std::string long_literal = "\"";
  long_literal.append(100'000, 'x');
  long_literal += "\"0.00";
  const std::vector<Case> cases = {
      {"0.000", "12.500"},
      // Within the limit: taken.
      {within, within_shown},
      {std::string(kMaxNumberFormatBytes + 1, '0'), "12.5"},
      {long_literal, "12.5"},
  };
  for (const Case& c : cases) {
    const std::string bytes =
        SheetWorkbook("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>12.5</v></c></row>", "", "",
                      "<numFmts><numFmt numFmtId=\"170\" formatCode=\"" +
                          std::regex_replace(c.code, std::regex("\""), "&quot;") +
                          "\"/></numFmts><cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"170\"/>"
                          "</cellXfs>");
    const WorkbookSheet read = ReadWorkbookSheet(bytes);
    ASSERT_TRUE(read.ok()) << WorkbookFaultMessage(read);
    EXPECT_EQ(read.rows.at(0).cells.at(0), c.shown) << c.code.size();
  }
}

// Cells the workbook stores wrongly are refused, each naming its sheet and cell: never read as a
// blank, never read from a hidden place.
TEST(WorkbookCells, CellsThatCannotBeShownAreRefusedByName) {
  struct Case {
    std::string cells, after;
    WorkbookFault fault;
    WorkbookLimit limit;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"<row r=\"2\"><c r=\"H2\"><v>3</v></c><c r=\"I2\"><f>2+3</f></c></row>", "",
       WorkbookFault::FormulaWithoutValue, WorkbookLimit::None,
       "工作表“曲线”的第 2 行 I2：公式没有计算结果（工作簿保存时没有算出公式的值）。请在 WPS 或 "
       "Excel 中打开该工作簿并保存，使公式算出结果后再读取。"},
      {"<row r=\"3\"><c r=\"B3\" t=\"s\"><v>1</v></c></row>", "", WorkbookFault::NoSuchString,
       WorkbookLimit::None,
       "工作表“曲线”的第 3 行 B3：引用的共享字符串不存在，工作簿已损坏。请在 Excel 或 WPS "
       "中打开后重新保存，或另存为 CSV。"},
      {"<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>",
       "<mergeCells><mergeCell ref=\"A1:IW1\"/></mergeCells>", WorkbookFault::TooLarge,
       WorkbookLimit::MergedColumn,
       "工作表“曲线”的合并单元格 A1:IW1 超出 256 列（IV "
       "列之后），不予读取。请取消该合并后重新保存。"},
      {"<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>",
       "<mergeCells><mergeCell ref=\"A1:A100001\"/></mergeCells>", WorkbookFault::TooLarge,
       WorkbookLimit::MergedRow,
       "工作表“曲线”的合并单元格 A1:A100001 超出 100000 行，不予读取。请取消该合并后重新保存。"},
      {"<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"1048576\"><c "
       "r=\"A1048576\"><v>1</v></c></row>",
       "", WorkbookFault::TooLarge, WorkbookLimit::Row,
       "工作表“曲线”的单元格 A1048576 超出 100000 "
       "行，不予读取。请删除该单元格（或清除其内容和格式）"
       "后重新保存。"},
      {"<row r=\"1\"><c r=\"XFD1\"><v>1</v></c></row>", "", WorkbookFault::TooLarge,
       WorkbookLimit::Column,
       "工作表“曲线”的单元格 XFD1 超出 256 列（IV "
       "列之后），不予读取。请删除该单元格（或清除其内容和"
       "格式）后重新保存。"},
      {"<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>", "", WorkbookFault::BadReference,
       WorkbookLimit::None,
       "工作表“曲线”的单元格位置“1A”无法识别，工作簿已损坏。请在 Excel 或 WPS 中打开后重新保存，"
       "或另存为 CSV。"},
  };
  for (const Case& c : cases) {
    const WorkbookSheet read =
        ReadWorkbookSheet(SheetWorkbook(c.cells, c.after, "<si><t>a</t></si>"));
    EXPECT_EQ(read.fault, c.fault) << c.cells << c.after;
    EXPECT_EQ(read.limit, c.limit) << c.cells << c.after;
    EXPECT_EQ(WorkbookFaultMessage(read), c.message);
  }
  // A formula with its result shows the result; one whose result is an empty text shows nothing.
  const WorkbookSheet computed =
      ReadWorkbookSheet(SheetWorkbook("<row r=\"2\"><c r=\"I2\"><f>2+3</f><v>5</v></c><c r=\"J2\" "
                                      "t=\"str\"><f>\"\"</f><v></v></c></row>"));
  ASSERT_TRUE(computed.ok()) << WorkbookFaultMessage(computed);
  EXPECT_EQ(computed.rows.at(0).cells,
            (std::vector<std::string>{"", "", "", "", "", "", "", "", "5"}));
}

// Merged ranges are limited in number; many of them over few cells are read in one pass.
TEST(WorkbookCells, MergedRangesAreLimitedInNumber) {
  const auto merges = [](long long count) {
    std::string text = "<mergeCells>";
    for (long long i = 0; i < count; ++i) {
      text += "<mergeCell ref=\"A2:IV100000\"/>";
    }
    return text + "</mergeCells>";
  };
  const std::string cells =
      "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"3\"><c "
      "r=\"B3\"><v>2</v></c></row><row r=\"2\"><c r=\"A2\"><v>3</v></c></row>";
  const WorkbookSheet within = ReadWorkbookSheet(SheetWorkbook(cells, merges(kMaxWorkbookMerges)));
  ASSERT_TRUE(within.ok()) << WorkbookFaultMessage(within);
  ASSERT_EQ(within.rows.size(), 2u);
  EXPECT_EQ(within.rows[1].cells, (std::vector<std::string>{"3"}));  // B3 hidden by the range
  const WorkbookSheet beyond =
      ReadWorkbookSheet(SheetWorkbook(cells, merges(kMaxWorkbookMerges + 1)));
  EXPECT_EQ(beyond.limit, WorkbookLimit::Merges);
  EXPECT_EQ(WorkbookFaultMessage(beyond),
            "工作表“曲线”的合并单元格超过 100000 处（至 A2:IV100000），不予读取。");
}

// Files that are not workbooks to be read say what they are.
TEST(WorkbookCells, EmptyEncryptedAndDoctypeFilesSayWhatTheyAre) {
  const std::string compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  std::string encrypted = compound + std::string(500, '\0');
  for (const char c : std::string("EncryptedPackage")) {
    encrypted += c;
    encrypted += '\0';
  }
  const std::string doctype_sheet = ZipOf(
      {{"xl/workbook.xml",
        "<workbook><sheets><sheet name=\"A\" sheetId=\"1\" id=\"rId1\"/></sheets></workbook>"},
       {"xl/_rels/workbook.xml.rels",
        "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
        "</Relationships>"},
       {"xl/worksheets/sheet1.xml", "<!DOCTYPE worksheet [<!ENTITY a \"aaaa\">]><worksheet/>"}});
  struct Case {
    std::string bytes;
    WorkbookFault fault;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"", WorkbookFault::Empty,
       "文件是空的（没有任何内容），不是 .xlsx 工作簿。请检查是否选错了文件。"},
      {std::string("PK\x05\x06", 4) + std::string(18, '\0'), WorkbookFault::Empty,
       "文件是空的（没有任何内容），不是 .xlsx 工作簿。请检查是否选错了文件。"},
      {encrypted, WorkbookFault::Encrypted,
       "工作簿设有打开密码（已加密），无法读取。请在 Excel 或 WPS 中打开，取消打开密码后重新保存，"
       "再读取。"},
      {compound + std::string(500, '\0'), WorkbookFault::OldWorkbook, nullptr},
      {doctype_sheet, WorkbookFault::Doctype,
       "工作簿的“xl/worksheets/sheet1.xml”部分含有文档类型声明（DOCTYPE），Excel 和 WPS "
       "保存的工作簿没有这种声明，为安全起见不予读取。请在 Excel 或 WPS 中打开后重新保存，或另存为 "
       "CSV。"},
  };
  for (const Case& c : cases) {
    const WorkbookSheet read = ReadWorkbookSheet(c.bytes);
    EXPECT_EQ(read.fault, c.fault) << c.bytes.size();
    if (c.message != nullptr) {
      EXPECT_EQ(WorkbookFaultMessage(read), c.message);
    }
  }
}

// A part that unpacks beyond its limit is named, with the limit it passed, not the file's size.
TEST(WorkbookCells, APartUnpackedBeyondItsLimitIsNamed) {
  const std::string cells(static_cast<std::size_t>(kMaxWorkbookPartBytes), ' ');
  const std::string bytes = SheetWorkbook(cells);
  ASSERT_LT(bytes.size(), 1024u * 1024);
  const WorkbookSheet read = ReadWorkbookSheet(bytes);
  EXPECT_EQ(read.limit, WorkbookLimit::PartBytes);
  EXPECT_EQ(WorkbookFaultMessage(read),
            "工作簿的“xl/worksheets/sheet1.xml”部分解压后超过 64 MB，不予读取（文件本身虽小，"
            "解压后的内容超出限度）。");
}

}  // namespace

namespace {

// The window's 取消: once called off, the reading stops at the next time it asks, rather than
// running through the rest of the sheet.
TEST(WorkbookCells, ReadingStopsWhenCalledOff) {
  std::string rows;
  for (int r = 1; r <= 3000; ++r) {
    rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) +
            "\"><v>1</v></c><c r=\"B" + std::to_string(r) + "\"><v>2</v></c></row>";
  }
  const std::string bytes = SheetWorkbook(rows);
  int asked = 0;
  const WorkbookSheet whole = ReadWorkbookSheet(bytes, {}, [&asked] {
    ++asked;
    return false;
  });
  ASSERT_TRUE(whole.ok());
  EXPECT_EQ(3000u, whole.rows.size());
  ASSERT_GT(asked, 1);
  int asked_after_calling_off = 0;
  const WorkbookSheet stopped = ReadWorkbookSheet(bytes, {}, [&asked_after_calling_off] {
    ++asked_after_calling_off;
    return true;
  });
  EXPECT_FALSE(stopped.ok());
  EXPECT_EQ(1, asked_after_calling_off);
}

}  // namespace
