// The route's workbook: its sheets, their heading block and their tables, read back as cells.
#include "route/route_workbook.h"

#include <gtest/gtest.h>

#include "files/workbook_cells.h"
#include "files/xlsx_table.h"
#include "route/curve_cells.h"
#include "route/superelevation_table.h"
#include "route/transition_check.h"

namespace {

struct Computed {
  Route route;
  RouteSettings settings;
  RouteSections sections;
  std::vector<TransitionCheck> checks;
};

// JD1 turns right 100 → 160, 200 → 260, from −2 % to 6 %, every 20 m.
Computed OneCurve() {
  Computed c;
  c.route = ReadCurveCells({{"JD1", "右", "100", "160", "200", "260", "-2", "6"}}).route;
  c.settings.interval = 20;
  c.sections = ComputeRouteSections(c.route, c.settings);
  c.checks = CheckTransitions(c.route, c.settings);
  return c;
}

// The cells' texts of a table as the sheet shows them, row by row from the heading.
std::vector<std::vector<std::string>> Texts(const TextTable& table) {
  std::vector<std::vector<std::string>> texts;
  for (const TextRow& row : table) {
    std::vector<std::string>& cells = texts.emplace_back();
    for (const TableCell& cell : row) {
      cells.push_back(cell.text);
    }
  }
  return texts;
}

TEST(RouteWorkbook, HeadingIsTheReportsTitleAndItsHeadingBlock) {
  const Computed c = OneCurve();
  RouteReportSource source{"直曲表.csv", &c.route, c.settings, nullptr};
  source.heading.project = "示例项目";
  const std::vector<std::string> heading = RouteWorkbookHeading(source);
  ASSERT_EQ(heading.size(), RouteReportHeadingLines(source).size() + 1);
  EXPECT_EQ(heading.front(), kRouteReportTitle);
  EXPECT_NE(std::find(heading.begin(), heading.end(), "项目名称：示例项目"), heading.end());
  EXPECT_NE(std::find(heading.begin(), heading.end(), "曲线表：直曲表.csv"), heading.end());
}

TEST(RouteWorkbook, SheetsAreTheTableAndTheCheckAsGiven) {
  const Computed c = OneCurve();
  struct Case {
    bool sections;
    bool checks;
    std::vector<std::string> sheets;
  };
  const std::vector<Case> cases = {{true, true, {kRouteTableSheet, kRouteCheckSheet}},
                                   {true, false, {kRouteTableSheet}},
                                   {false, true, {kRouteCheckSheet}},
                                   {false, false, {}}};
  for (const Case& k : cases) {
    RouteReportSource source{"", &c.route, c.settings, k.sections ? &c.sections : nullptr};
    source.checks = k.checks ? &c.checks : nullptr;
    std::vector<std::string> sheets;
    for (const WorkbookTable& table : RouteWorkbookTables(source)) {
      sheets.push_back(table.sheet);
      EXPECT_EQ(table.heading_lines, RouteWorkbookHeading(source));
    }
    EXPECT_EQ(sheets, k.sheets);
  }
}

// Each sheet of the written workbook, read back, holds the heading block in column A and then
// the table's cells as the program writes them in its CSV.
TEST(RouteWorkbook, WrittenSheetsReadBackAsTheirTables) {
  const Computed c = OneCurve();
  RouteReportSource source{"直曲表.csv", &c.route, c.settings, &c.sections};
  source.checks = &c.checks;
  const std::vector<WorkbookTable> tables = RouteWorkbookTables(source);
  const std::optional<std::string> bytes = XlsxBytesOfTables(tables);
  ASSERT_TRUE(bytes);
  const std::vector<std::pair<const char*, TextTable>> expected = {
      {kRouteTableSheet, SuperelevationTable(c.route, c.settings, c.sections)},
      {kRouteCheckSheet, CheckTable(c.route, c.checks)}};
  for (const auto& [name, table] : expected) {
    const WorkbookSheet sheet = ReadWorkbookSheet(*bytes, name);
    ASSERT_TRUE(sheet.ok()) << name;
    EXPECT_EQ(sheet.sheets, std::vector<std::string>({kRouteTableSheet, kRouteCheckSheet}));
    ASSERT_GT(sheet.rows.size(), table.size());
    EXPECT_EQ(sheet.rows.front().cells.at(0), kRouteReportTitle);
    // The table's rows are the last ones, below the heading block.
    std::vector<std::vector<std::string>> cells;
    for (std::size_t r = sheet.rows.size() - table.size(); r < sheet.rows.size(); ++r) {
      std::vector<std::string> row = sheet.rows[r].cells;
      row.resize(table.front().size());
      cells.push_back(row);
    }
    std::vector<std::vector<std::string>> texts = Texts(table);
    for (auto& row : texts) {
      row.resize(table.front().size());
    }
    EXPECT_EQ(cells, texts) << name;
  }
}

}  // namespace
