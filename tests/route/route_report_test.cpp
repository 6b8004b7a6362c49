// The route report as a value: title, heading block, curves as read, repeated column heading.
#include "route/route_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "entry/slope_sign.h"
#include "route/curve_cells.h"
#include "route/superelevation_table.h"
#include "route/transition_check.h"

namespace {

// Two curves: JD1 right 100 → 160, 200 → 260 from −2 % to 6 %; JD2 left 300 → 340, 380 → 420.
CurveCells TwoCurves() {
  // JD2 mixes K-notation with plain metres and a % sign, so the report must show each value
  // normalised, e.g. K0+300.000 and 4.000.
  return {{"JD1", "右", "100", "160", "200", "260", "-2", "6"},
          {"JD2", "左", "K0+300", "340", "380", "420", "-2", "4%"}};
}

// Every text of a line joined, columns dropped.
std::string Joined(const ReportItem& item) {
  // A "|" follows every text, so a one-text line ends in "|" and a line with no texts is "".
  std::string line;
  for (const PrintText& text : item.texts) {
    line += text.text + "|";
  }
  return line;
}

// Only PrintLine items are kept. Page breaks, page headings and tables do not take an index, so
// the indices the tests use count printed lines alone.
std::vector<std::string> Lines(const Report& report) {
  std::vector<std::string> lines;
  for (const ReportItem& item : report.items) {
    if (item.kind == ReportItem::Kind::PrintLine) {
      lines.push_back(Joined(item));
    }
  }
  return lines;
}

// The route and sections are kept next to the report because BuildRouteReport is handed their
// addresses.
struct Built {
  Route route;
  RouteSections sections;
  Report report;
};

// EXPECT rather than ASSERT, because ASSERT cannot stop a helper that returns a value; a failed
// read is recorded and the build goes on.
Built Build(double interval) {
  Built built;
  const RouteRead read = ReadCurveCells(TwoCurves());
  EXPECT_TRUE(read.ok());
  built.route = read.route;
  RouteSettings settings;
  settings.interval = interval;
  built.sections = ComputeRouteSections(built.route, settings);
  built.report = BuildRouteReport({"直曲表.csv", &built.route, settings, &built.sections});
  return built;
}

TEST(RouteReport, HeadingBlockNamesFileCurvesIntervalAndRange) {
  const Built built = Build(20);
  EXPECT_EQ("路线超高横坡表", built.report.title);
  const std::vector<std::string> lines = Lines(built.report);
  EXPECT_EQ("--- 路线超高横坡表 ---|", lines[0]);
  EXPECT_EQ("项目名称：|", lines[2]);
  EXPECT_EQ("路段：|", lines[3]);
  EXPECT_EQ("曲线表：直曲表.csv|", lines[4]);
  EXPECT_EQ("曲线数：2|", lines[5]);
  EXPECT_EQ("断面间距 DL：20 m|", lines[6]);
  EXPECT_EQ("桩号范围：K0+100.000| --- K0+420.000|", lines[7]);
  EXPECT_EQ(std::string(kSlopeConventionShort) + "|", lines[8]);
  // Blanks to sign by hand.
  EXPECT_EQ("设计：　　　　|复核：　　　　|日期：　　　　|", lines[9]);
}

// The heading fields fill, in order, project, section, designer, checker and date. Designer,
// checker and date share one line.
TEST(RouteReport, HeadingBlockCarriesTheProjectSectionAndNames) {
  Built built = Build(20);
  RouteReportSource source{"直曲表.csv", &built.route, RouteSettings{}, &built.sections};
  source.heading = {"G15 沈海高速", "K0+100～K0+420", "张三", "李四", "2026-12-13"};
  built.report = BuildRouteReport(source);
  const std::vector<std::string> lines = Lines(built.report);
  EXPECT_EQ("项目名称：G15 沈海高速|", lines[2]);
  EXPECT_EQ("路段：K0+100～K0+420|", lines[3]);
  EXPECT_EQ("设计：张三|复核：李四|日期：2026-12-13|", lines[9]);
}

TEST(RouteReport, CurvesAsReadBeforeTheTable) {
  const std::vector<std::string> lines = Lines(Build(20).report);
  EXPECT_EQ("曲线表|", lines[11]);
  EXPECT_EQ("JD1|右|K0+100.000|K0+160.000|K0+200.000|K0+260.000|-2.000|6.000|", lines[13]);
  EXPECT_EQ("JD2|左|K0+300.000|K0+340.000|K0+380.000|K0+420.000|-2.000|4.000|", lines[14]);
}

// The report of the check: B′ and the limits in the heading, the check table's rows as the
// table writes them, between the curves and the stations.
TEST(RouteReport, CheckTableBeforeTheStationsWithWidthAndLimitsInTheHeading) {
  Built built = Build(20);
  RouteSettings settings;
  settings.width = 3.75;
  settings.max_rate = 1.0 / 175;
  const std::vector<TransitionCheck> checks = CheckTransitions(built.route, settings);
  RouteReportSource source{"直曲表.csv", &built.route, settings, &built.sections};
  source.checks = &checks;
  const std::vector<std::string> lines = Lines(BuildRouteReport(source));
  EXPECT_EQ("旋转轴至边缘宽度 B′：3.75 m（曲线表中 B′ 列的值优先）|", lines[9]);
  EXPECT_EQ("最大渐变率：1/175，最小渐变率（排水）：1/330|", lines[10]);
  // Gives the index of the first equal line, or lines.size() when the line is absent.
  const auto at = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
  };
  // JD1: Δi = 8 over 60 m, p̄ = 3.75 · 0.08 / 60 = 1/200 and p̂ = 1/133, beyond 1/175; two lines.
  const std::string where = "JD1|第一|K0+100.000|K0+160.000|60.000|8.000|-4.000|3.75|";
  // The second line of JD1's check row directly follows its first line.
  const std::string figures = "1/200|1/133|外侧|K0+119.581|1/152|超限（峰值）|";
  const std::string stations = "序号|桩号|桩号(米)|左侧横坡(%)|右侧横坡(%)|交点|主点|段落|";
  EXPECT_LT(at("JD2|左|K0+300.000|K0+340.000|K0+380.000|K0+420.000|-2.000|4.000|"), at(where));
  EXPECT_EQ(at(where) + 1, at(figures));
  EXPECT_LT(at(figures), at(stations));
  // Without the sections the report is the check alone.
  source.sections = nullptr;
  const std::vector<std::string> alone = Lines(BuildRouteReport(source));
  EXPECT_NE(alone.end(), std::find(alone.begin(), alone.end(), figures));
  EXPECT_EQ(alone.end(), std::find(alone.begin(), alone.end(), stations));
}

// The check and the stations table each begin a page: a page break stands right before the
// check's title and before the stations' column heading.
TEST(RouteReport, CheckAndStationsEachBeginAPage) {
  // A page break is found only before these two lines, so the heading block itself starts with no
  // break. The loop skips non-printing items such as a page heading to reach the first printed
  // line after each break.
  Built built = Build(20);
  RouteSettings settings;
  settings.width = 3.75;
  const std::vector<TransitionCheck> checks = CheckTransitions(built.route, settings);
  RouteReportSource source{"直曲表.csv", &built.route, settings, &built.sections};
  source.checks = &checks;
  const Report report = BuildRouteReport(source);
  std::vector<std::string> after_breaks;
  for (std::size_t i = 0; i + 1 < report.items.size(); ++i) {
    if (report.items[i].kind == ReportItem::Kind::StartPage) {
      std::size_t next = i + 1;
      while (next < report.items.size() && report.items[next].kind != ReportItem::Kind::PrintLine) {
        ++next;
      }
      after_breaks.push_back(Joined(report.items[next]));
    }
  }
  EXPECT_EQ((std::vector<std::string>{
                "超高渐变率检查|", "序号|桩号|桩号(米)|左侧横坡(%)|右侧横坡(%)|交点|主点|段落|"}),
            after_breaks);
}

// Group lines are dropped. Row 0 of the table is its heading, so data row i is table[i + 1], and
// it is matched against the last `rows` report lines in order.
TEST(RouteReport, OneLinePerSectionAsTheTableWritesIt) {
  const Built built = Build(10);
  std::vector<std::string> lines;
  for (const std::string& line : Lines(built.report)) {
    if (!line.starts_with("交点 ")) {  // the curves' group lines
      lines.push_back(line);
    }
  }
  const TextTable table = SuperelevationTable(built.route, RouteSettings{}, built.sections);
  ASSERT_GT(table.size(), 2u);
  const std::size_t rows = built.sections.sections.size();
  ASSERT_GE(lines.size(), rows);
  for (std::size_t i = 0; i < rows; ++i) {
    std::string expected;
    for (const TableCell& cell : table[i + 1]) {
      expected += cell.text + "|";
    }
    EXPECT_EQ(expected, lines[lines.size() - rows + i]) << i;
  }
}

// Each curve's rows come after a line with its name and main points.
TEST(RouteReport, EachCurvesRowsFollowItsName) {
  // Each group line is paired with the row number of the next line, cut at "|K0". At 20 m JD1
  // gives rows 1 to 9 (100 … 260) and 280 gives row 10, so JD2 starts at row 11.
  const std::vector<std::string> lines = Lines(Build(20).report);
  std::vector<std::string> before;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i - 1].starts_with("交点 ")) {
      before.push_back(lines[i - 1] + " / " + lines[i].substr(0, lines[i].find("|K0")));
    }
  }
  EXPECT_EQ((std::vector<std::string>{
                "交点 JD1　ZH K0+100.000　HY K0+160.000　YH K0+200.000　HZ K0+260.000| / 1",
                "交点 JD2　ZH K0+300.000　HY K0+340.000　YH K0+380.000　HZ K0+420.000| / 11"}),
            before);
}

// Exactly one SetPageHeading item is allowed. The printed copy of the heading before the first row
// sits two items before it and must hold the same texts.
TEST(RouteReport, ColumnHeadingRepeatsOnEveryPage) {
  const Report report = Build(20).report;
  int headings = 0;
  std::size_t heading_at = 0;
  for (std::size_t i = 0; i < report.items.size(); ++i) {
    if (report.items[i].kind == ReportItem::Kind::SetPageHeading) {
      ++headings;
      heading_at = i;
    }
  }
  ASSERT_EQ(1, headings);
  EXPECT_EQ("序号|桩号|桩号(米)|左侧横坡(%)|右侧横坡(%)|交点|主点|段落|",
            Joined(report.items[heading_at]));
  // The heading printed once above the first row is the same.
  EXPECT_EQ(report.items[heading_at].texts, report.items[heading_at - 2].texts);
}

// 100.05 has no exact binary form, yet it must print with no extra trailing digits.
TEST(RouteReport, ShortMetresDropsTrailingZeros) {
  const std::pair<double, const char*> cases[] = {
      {20, "20"}, {2.5, "2.5"}, {0.125, "0.125"}, {1, "1"}, {100.05, "100.05"}};
  for (const auto& [metres, text] : cases) {
    EXPECT_EQ(text, ShortMetres(metres)) << metres;
  }
}

}  // namespace
