// The page's C functions answer with the core's own texts and bytes.
#include "web/route_page_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "output/text_table.h"
#include "route/route_inputs.h"
#include "route/route_report.h"
#include "route/superelevation_criteria.h"
#include "route/superelevation_table.h"
#include "route/transition_check.h"
#include "web/json_text.h"

namespace {

// The rows in the grid's form: cells separated by US, rows by RS.
std::string Grid(const CurveCells& cells) {
  std::string text;
  for (const CurveRow& row : cells) {
    text += text.empty() ? "" : "\x1e";
    for (size_t i = 0; i < row.size(); ++i) {
      text += i == 0 ? "" : "\x1f";
      text += row[i];
    }
  }
  return text;
}

const CurveCells kCells = {{"JD1", "右", "K0+300", "K0+370", "K0+466", "K0+536", "-2", "6"},
                           {"JD2", "左", "805.743", "885.743", "1159.79", "1239.79", "-2", "4"}};
const std::string kGrid = Grid(kCells);

TEST(RoutePageApi, RouteCsvIsTheCoresBytes) {
  const std::string answer = page_route(kGrid.c_str(), "10", "", "", "", "", "1/330", "", "");
  EXPECT_NE(std::string::npos, answer.find("\"ok\":true")) << answer;
  RouteInputs inputs;
  inputs.interval = "10";
  inputs.cells = kCells;
  const RouteResult result = ComputeRouteInputs(inputs);
  ASSERT_TRUE(result.ok());
  const std::string expected =
      CsvBytes(SuperelevationTable(result.route, result.settings, result.sections));
  const char* csv = page_csv();
  EXPECT_EQ(expected, std::string(csv, static_cast<size_t>(page_answer_size())));
  EXPECT_NE(std::string::npos,
            answer.find("\"rows\":" + std::to_string(result.sections.sections.size())));
}

// The report for the browser's print: the curves as lines, each cell at its column; the
// stations' heading line and the heading repeated on every page with its columns' alignment,
// then their rows, a line of the
// heading's columns each, with each curve's caption on a line before its first row.
TEST(RoutePageApi, ReportHasTheTablesAsLinesAndTheStationsUnderTheirHeading) {
  ASSERT_NE(std::string::npos,
            std::string(page_route(kGrid.c_str(), "10", "", "", "", "", "1/330", "", ""))
                .find("\"ok\":true"));
  const std::string report = page_report("直曲表.csv", "", "", "", "", "");
  // Where the text stands; a text not found stands nowhere, after everything.
  const auto at = [&](const std::string& text) {
    const std::size_t found = report.find(text);
    EXPECT_NE(std::string::npos, found) << text << " in " << report;
    return found;
  };
  // The curves' heading and first row, their columns two apart after each widest text.
  const std::size_t curves = at("{\"line\":[[2,\"交点\"],[8,\"转向\"],[14,\"K1\"]");
  EXPECT_LT(curves, at("{\"line\":[[2,\"JD1\"],[8,\"右\"],[14,\"K0+300.000\"]"));
  const std::string heading =
      "[[2,\"序号\"],[8,\"桩号\"],[20,\"桩号（米）\"],[32,\"左侧横坡 Ip(L)（%）\"],"
      "[53,\"右侧横坡 Ip(R)（%）\"],[74,\"交点\"],[80,\"主点\"],[86,\"段落\"]]";
  // Figures stand right in their cells, texts in the middle, as on the desktop's pages.
  const std::size_t line = at("{\"line\":" + heading + "},{\"heading\":" + heading +
                              ",\"align\":[\"right\",\"center\",\"right\",\"right\",\"right\","
                              "\"center\",\"center\",\"center\"]}");
  EXPECT_LT(curves, line);
  EXPECT_LT(line, at("{\"line\":[[2,\"交点 JD1　ZH K0+300.000　HY K0+370.000　YH K0+466.000　HZ "
                     "K0+536.000\"]]},{\"line\":[[2,\"1\"],[8,\"K0+300.000\"]"));
  // A row off the curves has its empty 交点 and 主点 cells, as many as the heading's.
  EXPECT_NE(std::string::npos, report.find("[74,\"\"],[80,\"\"],[86,\"正常路拱\"]]")) << report;
}

TEST(RoutePageApi, RefusedCellCarriesItsRowColumnAndMessage) {
  const std::string grid = Grid({{"JD1", "右", "K0+300", "abc", "K0+466", "K0+536", "-2", "6"}});
  const std::string answer = page_route(grid.c_str(), "20", "", "", "", "", "1/330", "", "");
  EXPECT_NE(std::string::npos, answer.find("\"ok\":false")) << answer;
  EXPECT_NE(std::string::npos,
            answer.find("{\"line\":1,\"column\":\"K2\",\"message\":\"第 1 行 K2："))
      << answer;
}

// The page's route of kCells with the check's fields.
std::string Answered(const char* width, const char* max_rate, const char* min_rate) {
  return page_route(kGrid.c_str(), "20", "", "", width, max_rate, min_rate, "", "");
}

TEST(RoutePageApi, CheckIsTheCoresTableWithEachVerdictsState) {
  const std::string answer = Answered("3.75", "1/175", "1/330");
  RouteInputs inputs;
  inputs.cells = kCells;
  inputs.width = "3.75";
  inputs.max_rate = "1/175";
  const RouteResult result = ComputeRouteInputs(inputs);
  ASSERT_TRUE(result.ok());
  // JD1's transitions are too steep for 1/175, JD2's hold.
  ASSERT_EQ(4u, result.checks.size());
  ASSERT_TRUE(result.checks[0].fails());
  ASSERT_FALSE(result.checks[2].fails());
  std::string table = "[";
  for (const TextRow& row : CheckTable(result.route, result.checks)) {
    table += table.size() == 1 ? "" : ",";
    table += "[";
    for (size_t i = 0; i < row.size(); ++i) {
      table += (i == 0 ? "\"" : ",\"") + row[i].text + "\"";
    }
    table += "]";
  }
  table += "]";
  EXPECT_NE(std::string::npos, answer.find("\"check\":{\"table\":" + table)) << answer;
  EXPECT_NE(std::string::npos, answer.find("\"states\":[\"over\",\"over\",\"pass\",\"pass\"]"))
      << answer;
  EXPECT_NE(std::string::npos,
            answer.find("\"failing\":[{\"line\":1,\"note\":\"检查：第一：超限（峰值）"))
      << answer;
  EXPECT_NE(std::string::npos, answer.find("\"failingSpans\":[[300,370],[466,536]]")) << answer;
  // The width brings the edge heights into the stations table.
  EXPECT_NE(std::string::npos, answer.find("左侧边缘高差（m）")) << answer;
}

TEST(RoutePageApi, CheckStatesWithoutWidthAndForPoorDrainage) {
  EXPECT_NE(std::string::npos,
            Answered("", "", "1/330").find("\"states\":[\"none\",\"none\",\"none\",\"none\"]"));
  // A drainage minimum steeper than every crossing: each transition drains too little.
  EXPECT_NE(
      std::string::npos,
      Answered("3.75", "", "1/10").find("\"states\":[\"drain\",\"drain\",\"drain\",\"drain\"]"));
}

TEST(RoutePageApi, RefusedFieldIsNamedByItsPlace) {
  const std::string width = Answered("x", "", "1/330");
  EXPECT_NE(std::string::npos, width.find("{\"field\":3,\"message\":\"B′：")) << width;
  const std::string max_rate = Answered("3.75", "0", "1/330");
  EXPECT_NE(std::string::npos, max_rate.find("{\"field\":4,\"message\":\"最大渐变率："))
      << max_rate;
  const std::string i1 = page_route(kGrid.c_str(), "20", "", "", "", "", "1/330", "abc", "");
  EXPECT_NE(std::string::npos, i1.find("{\"field\":6,\"message\":\"I1：")) << i1;
}

TEST(RoutePageApi, SameSignSlopesAreNotedOnTheirCurve) {
  const std::string grid = Grid({{"JD1", "右", "K0+300", "K0+370", "K0+466", "K0+536", "2", "6"}});
  const std::string answer = page_route(grid.c_str(), "20", "", "", "", "", "1/330", "", "");
  EXPECT_NE(std::string::npos, answer.find("\"ok\":true")) << answer;
  EXPECT_NE(std::string::npos, answer.find("\"sameSign\":[1]")) << answer;
  EXPECT_NE(std::string::npos, answer.find("I1 与 I2 同号")) << answer;
}

TEST(RoutePageApi, DefaultI1AndCriteriaFillTheCellsThatLackThem) {
  CurveRow row = {"JD1", "右", "K0+300", "K0+370", "K0+466", "K0+536", "", ""};
  row[static_cast<size_t>(RouteColumn::Radius)] = "400";
  const std::string grid = Grid({row});
  const std::string criteria = "半径,超高\n250,6\n350,5\n500,4\n";
  const std::string read =
      page_criteria(criteria.data(), static_cast<int>(criteria.size()), "c.csv");
  EXPECT_NE(std::string::npos, read.find("\"ok\":true,\"caption\":\"超高取值表：c.csv（3 行）\""))
      << read;
  const std::string answer = page_route(grid.c_str(), "20", "", "", "", "", "1/330", "-2", "");
  EXPECT_NE(std::string::npos, answer.find("\"ok\":true")) << answer;
  // Full superelevation 5 % (R 400 takes the row of 350): the outside edge at HY.
  EXPECT_NE(std::string::npos, std::string(page_rows(0, 40)).find("\"5.000\",\"-5.000\""));
  const std::string pasted = page_criteria(criteria.data(), static_cast<int>(criteria.size()), "");
  EXPECT_NE(std::string::npos, pasted.find("超高取值表：粘贴的表（3 行）")) << pasted;
  // Without the criteria table the empty I2 is a value not decided yet: refused, naming the
  // ways out.
  page_criteria("", 0, "");
  const std::string blank = page_route(grid.c_str(), "20", "", "", "", "", "1/330", "-2", "");
  EXPECT_NE(std::string::npos, blank.find("\"ok\":false")) << blank;
  EXPECT_NE(std::string::npos, blank.find("第 1 行 I2：超高横坡为空")) << blank;
  const std::string bad = "半径,超高\nx,6\n";
  const std::string refused = page_criteria(bad.data(), static_cast<int>(bad.size()), "");
  EXPECT_NE(std::string::npos, refused.find("\"ok\":false")) << refused;
  EXPECT_NE(std::string::npos, refused.find("无法打开超高取值表：第 2 行")) << refused;
}

// The printed page draws the route report's chart as the core built it: ranges, both outlines,
// the spans, ticks and legend, before the curves.
TEST(RoutePageApi, ReportCarriesTheChartAsTheCoreBuiltIt) {
  ASSERT_NE(std::string::npos,
            std::string(page_route(kGrid.c_str(), "10", "", "", "", "", "1/330", "", ""))
                .find("\"ok\":true"));
  const std::string report = page_report("直曲表.csv", "", "", "", "", "");
  RouteInputs inputs;
  inputs.interval = "10";
  inputs.min_rate = "1/330";
  inputs.cells = kCells;
  const RouteResult result = ComputeRouteInputs(inputs);
  ASSERT_TRUE(result.ok());
  RouteReportSource source{"直曲表.csv", &result.route, result.settings, &result.sections};
  source.checks = &result.checks;
  const Report built = BuildRouteReport(source);
  const auto item = std::find_if(built.items.begin(), built.items.end(),
                                 [](const ReportItem& i) { return i.chart != nullptr; });
  ASSERT_NE(built.items.end(), item);
  const ReportChart& chart = *item->chart;
  ASSERT_GT(chart.left.size(), 100u);
  const std::size_t at = report.find("{\"chart\":{\"height\":" + JsonNumber(chart.height));
  ASSERT_NE(std::string::npos, at) << report;
  EXPECT_LT(at, report.find("{\"line\":[[2,\"交点\"],[8,\"转向\"]"));
  const std::size_t end = report.find("]}}", at);
  ASSERT_NE(std::string::npos, end);
  const std::string step = report.substr(at, end + 1 - at);
  const auto has = [&](const std::string& text) {
    EXPECT_NE(std::string::npos, step.find(text)) << text << " in " << step.substr(0, 400);
  };
  has("\"x\":[" + JsonNumber(chart.x_min) + "," + JsonNumber(chart.x_max) + "]");
  has("\"y\":[" + JsonNumber(chart.y_min) + "," + JsonNumber(chart.y_max) + "]");
  const auto pair = [](const ReportChart::Point& p) {
    return "[" + JsonNumber(p.x) + "," + JsonNumber(p.y) + "]";
  };
  has("\"left\":[" + pair(chart.left[0]) + "," + pair(chart.left[1]));
  has(pair(chart.right[chart.right.size() / 2]));
  has("\"bands\":[[" + JsonNumber(chart.bands[0].from) + "," + JsonNumber(chart.bands[0].to) + "," +
      (chart.bands[0].full ? "true" : "false") + "]");
  has("[" + JsonNumber(chart.x_ticks[0].at) + "," + JsonString(chart.x_ticks[0].text) + "]");
  has("\"names\":[[" + JsonNumber(chart.names[0].at) + "," + JsonString(chart.names[0].text));
  has("\"legend\":" + JsonStrings(chart.legend));
  // Two outlines of as many points as the core's, not the table's few stations.
  EXPECT_EQ(chart.left.size() + chart.right.size(),
            static_cast<std::size_t>(std::count(step.begin(), step.end(), '[')) -
                (10 + chart.bands.size() + chart.names.size() + chart.equations.size() +
                 chart.x_ticks.size() + chart.y_ticks.size()));
}

TEST(RoutePageApi, ReportCarriesTheCheckAndPageBreaks) {
  Answered("3.75", "1/175", "1/330");
  const std::string report =
      page_report("x.csv", "某某公路改建工程", "K0+000—K3+100", "张三", "", "");
  const size_t check = report.find("超高渐变率检查");
  const size_t heading = report.find("{\"heading\":");
  ASSERT_NE(std::string::npos, check) << report;
  ASSERT_NE(std::string::npos, heading) << report;
  EXPECT_LT(check, heading);
  // The check begins a page, and so do the stations.
  const size_t first_page = report.find("{\"page\":true}");
  EXPECT_LT(first_page, check);
  EXPECT_LT(report.find("{\"page\":true}", first_page + 1), heading);
  EXPECT_NE(std::string::npos, report.find("超限（峰值）")) << report;
  EXPECT_NE(std::string::npos, report.find("某某公路改建工程")) << report;
  EXPECT_NE(std::string::npos, report.find("张三")) << report;
}

TEST(RoutePageApi, StationEquationsNumberTheRowsAndRefuseByTheirLine) {
  const std::string answer = page_route(kGrid.c_str(), "20", "", "", "", "", "1/330", "",
                                        "断链前桩号,断链后桩号\nK0+700,K0+680\n");
  EXPECT_NE(std::string::npos, answer.find("\"ok\":true")) << answer;
  EXPECT_NE(std::string::npos, answer.find("\"columns\":{\"heights\":false,\"equations\":true}"))
      << answer;
  EXPECT_NE(std::string::npos, answer.find("\"equations\":[[700,\"K0+700.000 = K0+680.000 长链"))
      << answer;
  // Past the equation the numbers run 20 m behind the distance, which the row carries last.
  const std::string rows = page_rows(0, 60);
  EXPECT_NE(std::string::npos, rows.find("\"K0+700.000\",\"700.000\",\"720.000\"")) << rows;
  EXPECT_NE(std::string::npos, rows.find(",\"0\",\"720\"]")) << rows;
  const std::string refused = page_route(kGrid.c_str(), "20", "", "", "", "", "1/330", "",
                                         "断链前桩号,断链后桩号\nK0+700,x\n");
  EXPECT_NE(std::string::npos, refused.find("\"ok\":false")) << refused;
  // The equations' rows are numbered from 1 below their header, as the window's 断链 table's.
  EXPECT_NE(std::string::npos, refused.find("\"equationProblems\":[\"断链表第 1 行")) << refused;
  EXPECT_NE(std::string::npos, refused.find("\"status\":\"1 处输入有误：断链表第 1 行")) << refused;
}

TEST(RoutePageApi, TextsAreTheProgramsOwn) {
  const std::string texts = page_texts();
  EXPECT_NE(
      std::string::npos,
      texts.find("\"columns\":[\"交点\",\"转向\",\"K1\",\"K2\",\"K3\",\"K4\",\"I1\",\"I2\",\"B′\""))
      << texts;
  EXPECT_NE(std::string::npos, texts.find("横坡以边缘高于中线为正")) << texts;
  EXPECT_NE(std::string::npos, texts.find("最大超高渐变率，写成 1/n")) << texts;
}

TEST(RoutePageApi, TransitionAnswersTheDialogue) {
  const std::string answer = page_transition("1", "1", "100", "-2", "160", "6", "100", "15");
  EXPECT_NE(std::string::npos, answer.find("\"message\":\"\"")) << answer;
  EXPECT_NE(std::string::npos,
            answer.find("[\"3\",\"K0+130.000\",\"130.000\",\"30.000\",\"2.000\",\"-4.000\"]"))
      << answer;
  EXPECT_NE(std::string::npos, answer.find("\"note\":\"\"")) << answer;
  // Slopes of the same sign are computed as typed, with the note the main window shows.
  const std::string same_sign = page_transition("1", "1", "100", "2", "160", "6", "100", "15");
  EXPECT_NE(std::string::npos, same_sign.find("\"note\":\"I1 与 I2 同号")) << same_sign;
  EXPECT_NE(std::string::npos, same_sign.find("\"table\"")) << same_sign;
  const std::string refused = page_transition("1", "1", "x", "-2", "160", "6", "100", "");
  EXPECT_EQ(std::string::npos, refused.find("\"table\"")) << refused;
  EXPECT_NE(std::string::npos, refused.find("输入的不是有效数值")) << refused;
}

}  // namespace
