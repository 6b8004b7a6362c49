// Tables written as an .xlsx workbook, read back by the program's own workbook reader.
#include "files/xlsx_table.h"

#include <gtest/gtest.h>

#include "files/scratch_file.h"
#include "files/workbook_cells.h"

#include <cstdlib>
#include <filesystem>
#include "route/presenting/route_messages.h"

namespace {

TEST(XlsxTable, WorkbookBytesAreAZipWithTheSheet) {
  const std::optional<std::string> bytes =
      XlsxBytesOfTables({{"超高表", {"路线超高横坡表"}, {}, {{"序号"}, {NumberCell("1")}}}});
  ASSERT_TRUE(bytes.has_value());
  EXPECT_TRUE(bytes->starts_with(std::string("PK\x03\x04", 4)));
  EXPECT_NE(bytes->find("xl/worksheets/sheet1.xml"), std::string::npos);
}

// The groups' row above the heading: a span merged, its caption in its first cell alone; the
// sheets in order, each with its heading lines.
TEST(XlsxTable, GroupsMergedOverTheirColumns) {
  WorkbookTable first{"路基设计表",
                      {"路基设计表", "", "项目名称：甲"},
                      {{"平曲线", 0, 2}, {"高程", 2, 1}},
                      {{"交点", "主点", "设计（m）"}, {"JD1", "ZH", NumberCell("101.250")}}};
  WorkbookTable second{"检查", {"路基设计表"}, {}, {{"曲线"}, {"JD1"}}};
  const std::optional<std::string> bytes = XlsxBytesOfTables({first, second});
  ASSERT_TRUE(bytes.has_value());
  const WorkbookSheet read = ReadWorkbookSheet(*bytes);
  ASSERT_TRUE(read.ok()) << WorkbookFaultMessage(read);
  EXPECT_EQ(read.sheets, (std::vector<std::string>{"路基设计表", "检查"}));
  ASSERT_EQ(read.rows.size(), 5u);
  EXPECT_EQ(read.rows[0].cells, (std::vector<std::string>{"路基设计表"}));
  EXPECT_EQ(read.rows[1].line, 3);
  EXPECT_EQ(read.rows[2].cells, (std::vector<std::string>{"平曲线", "", "高程"}));
  EXPECT_EQ(read.rows[2].line, 4);
  EXPECT_EQ(read.rows[3].cells, (std::vector<std::string>{"交点", "主点", "设计（m）"}));
  EXPECT_EQ(read.rows[4].cells, (std::vector<std::string>{"JD1", "ZH", "101.250"}));
  const WorkbookSheet check = ReadWorkbookSheet(*bytes, "检查");
  ASSERT_TRUE(check.ok());
  EXPECT_EQ(check.rows.back().cells, (std::vector<std::string>{"JD1"}));
}

// A text that reads as a workbook string's escape (_xHHHH_) is written so that it reads back as
// it is, not as the character the escape stands for: in a heading line, a group's caption, the
// heading and a cell.
TEST(XlsxTable, TextsLikeEscapesReadBackAsTheyAre) {
  const WorkbookTable table{"曲线",
                            {"_x0041_B 路线"},
                            {{"_x4E2D_", 0, 2}},
                            {{"交点", "_x005F_"}, {"_x0041_B", "JD_x0031_"}}};
  const std::optional<std::string> bytes = XlsxBytesOfTables({table});
  ASSERT_TRUE(bytes.has_value());
  const WorkbookSheet read = ReadWorkbookSheet(*bytes);
  ASSERT_TRUE(read.ok()) << WorkbookFaultMessage(read);
  ASSERT_EQ(read.rows.size(), 4u);
  EXPECT_EQ(read.rows[0].cells, (std::vector<std::string>{"_x0041_B 路线"}));
  EXPECT_EQ(read.rows[1].cells, (std::vector<std::string>{"_x4E2D_"}));
  EXPECT_EQ(read.rows[2].cells, (std::vector<std::string>{"交点", "_x005F_"}));
  EXPECT_EQ(read.rows[3].cells, (std::vector<std::string>{"_x0041_B", "JD_x0031_"}));
}

// A workbook that cannot be made says why, and makes no bytes: a text longer than a cell takes,
// a temporary folder that does not exist.
TEST(XlsxTable, AWorkbookNotMadeSaysWhy) {
  const WorkbookTable too_long{"曲线", {}, {}, {{"交点"}, {std::string(40'000, 'x')}}};
  const XlsxWorkbook refused = XlsxWorkbookOfTables({too_long});
  EXPECT_FALSE(refused.bytes.has_value());
  EXPECT_FALSE(refused.memory);
  EXPECT_EQ(refused.system_error, 0);
  EXPECT_EQ(refused.detail, "单元格的文字超过 32767 个字符");
  const char* kept = std::getenv("TMPDIR");
  const std::string before = kept == nullptr ? "" : kept;
  setenv("TMPDIR", "/nonexistent-folder-of-xlsx-table-test", 1);
  const XlsxWorkbook no_folder = XlsxWorkbookOfTables({{"曲线", {}, {}, {{"交点"}, {"JD1"}}}});
  if (kept == nullptr) {
    unsetenv("TMPDIR");
  } else {
    setenv("TMPDIR", before.c_str(), 1);
  }
  EXPECT_FALSE(no_folder.bytes.has_value());
  EXPECT_NE(no_folder.system_error, 0);
}

// The temporary file a workbook is made in has no name: none is left in the temporary folder.
TEST(XlsxTable, NoTemporaryIsLeftBehind) {
  const auto temporaries = [] {
    std::size_t count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::temp_directory_path())) {
      count += entry.path().filename().string().starts_with("superelevation-") ? 1 : 0;
    }
    return count;
  };
  const std::size_t before = temporaries();
  ScratchFile scratch;
  ASSERT_TRUE(scratch.open());
  EXPECT_EQ(temporaries(), before);  // no name while it is written
  EXPECT_TRUE(XlsxBytesOfTables({{"曲线", {}, {}, {{"交点"}, {"JD1"}}}}).has_value());
  EXPECT_EQ(temporaries(), before);
}

}  // namespace
