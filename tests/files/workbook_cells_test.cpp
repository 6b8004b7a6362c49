// Workbooks written by libxlsxwriter (an independent writer) read back as the sheet shows them.
#include "files/workbook_cells.h"
#include "route/presenting/route_messages.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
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

}  // namespace
