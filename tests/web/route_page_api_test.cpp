// The page's C functions answer with the core's own texts and bytes.
#include "web/route_page_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/route_window_texts.h"
#include "output/text_table.h"
#include "route/computing/profile_request.h"
#include "route/computing/route_inputs.h"
#include "route/computing/transition_check.h"
#include "route/model/route_columns.h"
#include "route/model/route_limits.h"
#include "route/model/route_problem.h"
#include "route/presenting/check_table.h"
#include "route/presenting/profile_diagram.h"
#include "route/presenting/route_diagram.h"
#include "route/presenting/route_messages.h"
#include "route/presenting/route_report.h"
#include "route/presenting/subgrade_report.h"
#include "route/presenting/subgrade_table.h"
#include "route/presenting/superelevation_table.h"
#include "route/reading/delimited_text.h"
#include "route/reading/section_settings.h"
#include "route/reading/superelevation_criteria.h"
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

// How the page reads a table whose I1 are all positive (page_route's `crown`).
constexpr int kAsWritten = 0;
constexpr int kAsk = 1;
constexpr int kMagnitude = 2;

// The route of the grid's cells: the page's curve table set to them, then computed; I1 cells
// that are all positive asked about, as the page does until the designer has chosen.
const char* RouteOf(const std::string& grid, const char* interval, const char* from, const char* to,
                    const char* width, const char* max_rate, const char* min_rate, const char* i1,
                    const char* breaks, int crown = kAsk, const std::string& section = "") {
  page_grid_set(grid.c_str());
  return page_route(interval, from, to, width, max_rate, min_rate, i1, breaks, crown,
                    section.c_str());
}

TEST(RoutePageApi, RouteCsvIsTheCoresBytes) {
  const std::string answer = RouteOf(kGrid, "10", "", "", "", "", "1/330", "", "");
  EXPECT_NE(std::string::npos, answer.find("\"ok\":true")) << answer;
  RouteInputs inputs;
  inputs.texts.interval = "10";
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
// stations as one ruled table, its heading repeated on every page by the page, with its columns'
// alignment, then its rows as cells, each curve's caption as a text before its first row.
TEST(RoutePageApi, ReportHasTheCurvesAsLinesAndTheStationsAsATable) {
  ASSERT_NE(std::string::npos,
            std::string(RouteOf(kGrid, "10", "", "", "", "", "1/330", "", "")).find("\"ok\":true"));
  const std::string report = page_report("直曲表.csv", "", "", "", "", "", "", "");
  // Where the text stands; a text not found stands nowhere, after everything.
  const auto at = [&](const std::string& text) {
    const std::size_t found = report.find(text);
    EXPECT_NE(std::string::npos, found) << text << " in " << report;
    return found;
  };
  // The curves' heading and first row, their columns two apart after each widest text.
  const std::size_t curves = at("{\"line\":[[2,\"交点\"],[8,\"转向\"],[14,\"K1\"]");
  EXPECT_LT(curves, at("{\"line\":[[2,\"JD1\"],[8,\"右\"],[14,\"K0+300.000\"]"));
  // Figures stand right in their cells, texts in the middle, as on the desktop's pages; the
  // curve's caption comes as a text before its first row.
  const std::size_t table =
      at("{\"table\":{\"heading\":[\"序号\",\"桩号\",\"桩号（米）\",\"左侧横坡 Ip(L)（%）\","
         "\"右侧横坡 Ip(R)（%）\",\"交点\",\"主点\",\"段落\"],\"align\":[\"right\",\"center\","
         "\"right\",\"right\",\"right\",\"center\",\"center\",\"center\"],\"rows\":[\"交点 JD1　ZH "
         "K0+300.000　HY K0+370.000　YH K0+466.000　HZ K0+536.000\",[\"1\",\"K0+300.000\",");
  EXPECT_LT(curves, table);
  // A row off the curves has its empty 交点 and 主点 cells, as many as the heading's.
  EXPECT_LT(table,
            at("[\"27\",\"K0+540.000\",\"540.000\",\"−2.000\",\"−2.000\",\"\",\"\",\"正常路拱\"]"));
  // The stations' heading is not printed again as a line of its own.
  EXPECT_EQ(std::string::npos, report.find("[2,\"序号\"]")) << report;
}

TEST(RoutePageApi, RefusedCellCarriesItsRowColumnAndMessage) {
  const std::string grid = Grid({{"JD1", "右", "K0+300", "abc", "K0+466", "K0+536", "-2", "6"}});
  const std::string answer = RouteOf(grid, "20", "", "", "", "", "1/330", "", "");
  EXPECT_NE(std::string::npos, answer.find("\"ok\":false")) << answer;
  EXPECT_NE(std::string::npos, answer.find("{\"line\":1,\"column\":3,\"message\":\"第 1 行 K2："))
      << answer;
}

// The columns a problem or a note names are given by their place among the cells (the page's
// texts.columns); a row's own note goes on its 交点, at 0.
TEST(RoutePageApi, ProblemsAndNotesNameTheirColumnByItsPlace) {
  const std::string texts = page_texts();
  EXPECT_NE(std::string::npos, texts.find("\"i1Column\":6,\"i2Column\":7")) << texts;
  const std::string grid = Grid({{"起点", "", "", "", "", "", "", ""},
                                 {"JD1", "右", "K0+300", "K0+370", "K0+466", "K0+536", "", "6"}});
  const std::string answer = RouteOf(grid, "20", "", "", "", "", "1/330", "-2", "");
  EXPECT_NE(std::string::npos, answer.find("{\"line\":1,\"column\":0,\"message\":")) << answer;
  EXPECT_NE(std::string::npos, answer.find("{\"line\":2,\"column\":6,\"message\":")) << answer;
}

// The page's route of kCells with the check's fields.
std::string Answered(const char* width, const char* max_rate, const char* min_rate) {
  return RouteOf(kGrid, "20", "", "", width, max_rate, min_rate, "", "");
}

// The 设计速度 field: its choices from the core, and a choice taking the standard's gradient for
// the routes computed after it, the given one winning with its note in the status line.
TEST(RoutePageApi, DesignSpeedChoiceGivesTheGradientAndItsNote) {
  const std::string texts = page_texts();
  EXPECT_NE(
      std::string::npos,
      texts.find("\"speeds\":[\"未给出\",\"120\",\"100\",\"80\",\"60\",\"40\",\"30\",\"20\"]"))
      << texts;
  EXPECT_NE(std::string::npos, texts.find("\"speedCaption\":\"设计速度（km/h）\""));
  EXPECT_EQ(4, page_speed(4));  // 60 km/h
  const std::string rate = Answered("3.75", "", "1/330");
  EXPECT_NE(std::string::npos, rate.find("\"ok\":true")) << rate;
  const std::string given = Answered("3.75", "1/150", "1/330");
  EXPECT_NE(std::string::npos,
            given.find("提示：最大渐变率按给定 1/150，不用设计速度 60 km/h 的标准值 1/175（中线）"))
      << given;
  EXPECT_EQ(0, page_speed(0));
  EXPECT_EQ(0, page_speed(9));  // beyond the choices: 未给出
  const std::string none = Answered("3.75", "1/150", "1/330");
  EXPECT_EQ(std::string::npos, none.find("设计速度")) << none;
  // With the speed (1/175) JD1's steep transitions fail as with 1/175 typed.
  page_speed(4);
  const std::string by_speed = Answered("3.75", "", "1/330");
  page_speed(0);
  EXPECT_EQ(Answered("3.75", "1/175", "1/330"), by_speed);
}

TEST(RoutePageApi, CheckIsTheCoresTableWithEachVerdictsState) {
  const std::string answer = Answered("3.75", "1/175", "1/330");
  RouteInputs inputs;
  inputs.cells = kCells;
  inputs.texts.width = "3.75";
  inputs.texts.max_rate = "1/175";
  const RouteResult result = ComputeRouteInputs(inputs);
  ASSERT_TRUE(result.ok());
  // JD1's transitions are too steep for 1/175, JD2's hold.
  ASSERT_EQ(4u, result.checks.size());
  ASSERT_TRUE(result.checks[0].fails());
  ASSERT_FALSE(result.checks[2].fails());
  // The table's heading and rows from page_check, as many as asked for from the one asked for.
  const TextTable expected = CheckTable(result.route, result.checks);
  std::vector<std::string> rows;
  for (const TextRow& row : expected) {
    std::string cells = "[";
    for (size_t i = 0; i < row.size(); ++i) {
      cells += (i == 0 ? "\"" : ",\"") + row[i].text + "\"";
    }
    rows.push_back(cells + "]");
  }
  EXPECT_NE(std::string::npos, answer.find("\"check\":{\"count\":4,")) << answer;
  EXPECT_EQ("{\"header\":" + rows[0] + ",\"rows\":[" + rows[1] + "," + rows[2] + "," + rows[3] +
                "," + rows[4] + "],\"states\":[\"over\",\"over\",\"pass\",\"pass\"]}",
            std::string(page_check(0, 10)));
  EXPECT_EQ("{\"header\":" + rows[0] + ",\"rows\":[" + rows[3] + "],\"states\":[\"pass\"]}",
            std::string(page_check(2, 1)));
  EXPECT_NE(std::string::npos,
            answer.find("\"failing\":[{\"line\":1,\"note\":\"检查：第一：超限（峰值）"))
      << answer;
  // The failing transitions in a stretch of the diagram, with the spans that reach into it.
  const std::string all = page_spans(0, 2000, 2000);
  EXPECT_NE(std::string::npos, all.find("\"failing\":[[300,370],[466,536]]}")) << all;
  const std::string part = page_spans(400, 500, 100);
  EXPECT_NE(std::string::npos, part.find("\"failing\":[[466,536]]}")) << part;
  EXPECT_EQ(0u, part.find("{\"bands\":[[300,370,false],[370,466,true],[466,536,false]],"
                          "\"names\":[[300,536,\"JD1\"]],"))
      << part;
  EXPECT_EQ(std::string::npos, part.find("JD2")) << part;
  // The width brings the edge heights into the stations table.
  EXPECT_NE(std::string::npos, answer.find("左侧边缘高差（m）")) << answer;
}

TEST(RoutePageApi, CheckStatesWithoutWidthAndForPoorDrainage) {
  EXPECT_NE(std::string::npos, (Answered("", "", "1/330"), std::string(page_check(0, 4)))
                                   .find("\"states\":[\"none\",\"none\",\"none\",\"none\"]"));
  // A drainage minimum steeper than every crossing: each transition drains too little.
  EXPECT_NE(std::string::npos, (Answered("3.75", "", "1/10"), std::string(page_check(0, 4)))
                                   .find("\"states\":[\"drain\",\"drain\",\"drain\",\"drain\"]"));
}

TEST(RoutePageApi, RefusedFieldIsNamedByItsPlace) {
  const std::string width = Answered("x", "", "1/330");
  EXPECT_NE(std::string::npos, width.find("{\"field\":3,\"message\":\"B′：")) << width;
  const std::string max_rate = Answered("3.75", "0", "1/330");
  EXPECT_NE(std::string::npos, max_rate.find("{\"field\":4,\"message\":\"最大渐变率："))
      << max_rate;
  const std::string i1 = RouteOf(kGrid, "20", "", "", "", "", "1/330", "abc", "");
  EXPECT_NE(std::string::npos, i1.find("{\"field\":6,\"message\":\"I1：")) << i1;
}

// Slopes of the same sign read as written, as the designer chose for a table whose I1 are all
// positive.
TEST(RoutePageApi, SameSignSlopesAreNotedOnTheirCurve) {
  const std::string grid = Grid({{"JD1", "右", "K0+300", "K0+370", "K0+466", "K0+536", "2", "6"}});
  const std::string answer = RouteOf(grid, "20", "", "", "", "", "1/330", "", "", kAsWritten);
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
  const std::string answer = RouteOf(grid, "20", "", "", "", "", "1/330", "-2", "");
  EXPECT_NE(std::string::npos, answer.find("\"ok\":true")) << answer;
  // Full superelevation 5 % (R 400 takes the row of 350): the outside edge at HY.
  EXPECT_NE(std::string::npos, std::string(page_rows(0, 40)).find("\"5.000\",\"-5.000\""));
  const std::string pasted = page_criteria(criteria.data(), static_cast<int>(criteria.size()), "");
  EXPECT_NE(std::string::npos, pasted.find("超高取值表：粘贴的表（3 行）")) << pasted;
  // Without the criteria table the empty I2 is a value not decided yet: refused, naming the
  // ways out.
  page_criteria("", 0, "");
  const std::string blank = RouteOf(grid, "20", "", "", "", "", "1/330", "-2", "");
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
            std::string(RouteOf(kGrid, "10", "", "", "", "", "1/330", "", "")).find("\"ok\":true"));
  const std::string report = page_report("直曲表.csv", "", "", "", "", "", "", "");
  RouteInputs inputs;
  inputs.texts.interval = "10";
  inputs.texts.min_rate = "1/330";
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
    std::string text = "[";
    text += JsonNumber(p.x) + "," + JsonNumber(p.y) + "]";
    return text;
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
      page_report("x.csv", "某某公路改建工程", "K0+000—K3+100", "张三", "", "", "", "");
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
  const std::string answer =
      RouteOf(kGrid, "20", "", "", "", "", "1/330", "", "断链前桩号,断链后桩号\nK0+700,K0+680\n");
  EXPECT_NE(std::string::npos, answer.find("\"ok\":true")) << answer;
  EXPECT_NE(std::string::npos,
            answer.find("\"columns\":{\"heights\":false,\"equations\":true,\"section\":false}"))
      << answer;
  EXPECT_NE(std::string::npos, answer.find("\"equations\":[[700,\"K0+700.000 = K0+680.000 长链"))
      << answer;
  // 累距 moves the slopes one column on; the cells still say which stand as figures: 序号, 桩号,
  // 桩号（米）, 累距 and both slopes, not 交点, 主点, 段落 or 断链.
  EXPECT_NE(std::string::npos,
            answer.find("\"figures\":[true,true,true,true,true,true,false,false,false,false]"))
      << answer;
  // Past the equation the numbers run 20 m behind the distance, which the row carries last.
  const std::string rows = page_rows(0, 60);
  EXPECT_NE(std::string::npos, rows.find("\"K0+700.000\",\"700.000\",\"720.000\"")) << rows;
  EXPECT_NE(std::string::npos, rows.find(",\"0\",\"720\"]")) << rows;
  const std::string refused =
      RouteOf(kGrid, "20", "", "", "", "", "1/330", "", "断链前桩号,断链后桩号\nK0+700,x\n");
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
  // The fields DL and 最小渐变率 start from the settings' defaults, as the window's do.
  EXPECT_NE(std::string::npos,
            texts.find(std::string("\"intervalDefault\":\"") + kDefaultIntervalText + "\""))
      << texts;
  EXPECT_NE(std::string::npos,
            texts.find(std::string("\"minRateDefault\":\"") + kDefaultMinRateText + "\""))
      << texts;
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

namespace {

// The curve table's rows as the page reads them for the rows in view.
std::string GridRows(int first, int count) {
  return page_grid(first, count);
}

// The curve table lives in the core: set, typed into, grown and shrunk by rows, its blank rows at
// the end left out, read back for the browser's storage.
TEST(RoutePageApi, CurveTableIsKeptInTheCore) {
  EXPECT_EQ(2, page_grid_set((kGrid + "\x1e\x1f\x1f \x1e").c_str()));
  EXPECT_EQ(kGrid, std::string(page_grid_text()));
  EXPECT_EQ(4, page_cell(3, 1, "左"));
  EXPECT_EQ(2, page_cell(3, 1, " "));
  EXPECT_EQ(3, page_grid_rows(0, 1));
  const std::string rows = GridRows(0, 2);
  EXPECT_EQ(0u, rows.find("{\"size\":3,\"extra\":false,\"rows\":[[\"\",\"\",")) << rows;
  EXPECT_NE(std::string::npos, rows.find("[\"JD1\",\"右\",\"K0+300\"")) << rows;
  EXPECT_EQ(2, page_grid_rows(0, -1));
  EXPECT_EQ(kGrid, std::string(page_grid_text()));
  // A cell beyond I2 filled: the page shows those columns.
  page_cell(1, 11, "650");
  EXPECT_NE(std::string::npos, GridRows(5, 3).find("\"extra\":true,\"rows\":[]")) << GridRows(5, 3);
  EXPECT_EQ(2, page_cell(1, 11, ""));
  EXPECT_EQ(2, page_cell(0, kCurveCellColumnCount, "x"));
}

// A paste is placed by the route window's rule (PasteCells): without a header from the current
// cell on, under one in its columns; a paste too large for a curve table is refused with the
// window's note and the table stays as it was.
TEST(RoutePageApi, PasteIsPlacedByTheWindowsRule) {
  page_grid_set(kGrid.c_str());
  const std::string pasted = page_paste("K0+900\tK0+950\n", 1, 2, "");
  EXPECT_EQ("{\"rows\":1,\"breaks\":null,\"note\":" + JsonString(route_note::Pasted(1)) +
                ",\"whole\":false,\"size\":2,\"refusal\":null}",
            pasted);
  EXPECT_NE(std::string::npos,
            GridRows(1, 1).find("[\"JD2\",\"左\",\"K0+900\",\"K0+950\",\"1159.79\""))
      << GridRows(1, 1);
  // Under a header the row is the header's columns, those it lacks left empty.
  page_paste("交点,K1\nJD7,100\nJD8,200\n", 1, 5, "");
  EXPECT_NE(std::string::npos, GridRows(1, 2).find("\"size\":3,"));
  EXPECT_NE(std::string::npos, GridRows(1, 2).find("[[\"JD7\",\"\",\"100\",\"\""));
  const std::string before = page_grid_text();
  std::string big;
  while (big.size() <= static_cast<std::size_t>(kMaxTableBytes)) {
    big += std::string(63, 'x') + "\n";
  }
  const std::string refused = page_paste(big.c_str(), 0, 0, "");
  EXPECT_EQ("{\"rows\":0,\"breaks\":null,\"note\":\"\",\"whole\":false,\"size\":3,\"refusal\":" +
                JsonString(route_note::PasteTooLarge()) + "}",
            refused);
  EXPECT_EQ(before, std::string(page_grid_text()));
}

// An opened file's cells become the table; a file that cannot be read leaves it as it was.
TEST(RoutePageApi, OpenedFileReplacesTheTableUnlessRefused) {
  page_grid_set(kGrid.c_str());
  const std::string file = "交点,转向,K1,K2,K3,K4,I1,I2\nJD5,右,100,150,250,300,-2,4\n";
  const std::string opened = page_open(file.data(), static_cast<int>(file.size()));
  EXPECT_NE(std::string::npos, opened.find("\"count\":1,")) << opened;
  EXPECT_EQ(0u, std::string(page_grid_text())
                    .find("JD5\x1f右\x1f"
                          "100"));
  const std::string bad = "\xff\xfe";
  const std::string refused = page_open(bad.data(), static_cast<int>(bad.size()));
  EXPECT_EQ(std::string::npos, refused.find("\"problems\":[]")) << refused;
  EXPECT_EQ(0u, std::string(page_grid_text()).find("JD5\x1f"));
}

// The diagram's shading is the window's: a curve without superelevation (I2 0) has no bands, one
// with superelevation its two transitions and full superelevation between them.
TEST(RoutePageApi, CurveWithoutSuperelevationHasNoBands) {
  const CurveCells cells = {{"JD1", "右", "K0+300", "K0+370", "K0+466", "K0+536", "-2", "6"},
                            {"JD2", "左", "805.743", "885.743", "1159.79", "1239.79", "-2", "0"}};
  RouteOf(Grid(cells), "20", "", "", "", "", "1/330", "", "");
  const std::string answer = page_spans(0, 2000, 2000);
  EXPECT_EQ(0u, answer.find("{\"bands\":[[300,370,false],[370,466,true],[466,536,false]],"
                            "\"names\":[[300,536,\"JD1\"],["))
      << answer;
  EXPECT_NE(std::string::npos, answer.find(",\"JD2\"]],\"failing\":[]}")) << answer;
}

// Drawn whole in a narrow view, bands less than a pixel wide join the one before them, and only
// curves wide enough are named.
TEST(RoutePageApi, NarrowBandsJoinInACoarseView) {
  RouteOf(kGrid, "20", "", "", "", "", "1/330", "", "");
  EXPECT_EQ(
      "{\"bands\":[[300,536,false],[805.743,885.743,false],[885.743,1239.79,true]],"
      "\"names\":[],\"failing\":[]}",
      std::string(page_spans(0, 2000, 10)));
}

// The printed report's negative numbers carry the minus sign (U+2212), which prints as wide as a
// digit, in the tables and on the chart's slope axis; other texts keep their hyphens.
TEST(RoutePageApi, ReportPrintsNegativeNumbersWithTheMinusSign) {
  RouteOf(kGrid, "10", "", "", "", "", "1/330", "", "");
  const std::string report = page_report("直曲表.csv", "", "", "", "", "", "", "");
  EXPECT_NE(std::string::npos, report.find(",\"−2.000\"]")) << report.substr(0, 2000);
  EXPECT_NE(std::string::npos, report.find(",\"−2.0\"]")) << report.substr(0, 2000);
  EXPECT_EQ(std::string::npos, report.find("\"-2.0")) << report.substr(0, 2000);
  for (char digit = '0'; digit <= '9'; ++digit) {
    EXPECT_EQ(std::string::npos, report.find(std::string("\"-") + digit)) << digit;
  }
  EXPECT_NE(std::string::npos, report.find("\" --- K1+240.000\"")) << report.substr(0, 2000);
  EXPECT_NE(std::string::npos, report.find("\"K0+300.000\"")) << report.substr(0, 2000);
}

// What the page says when the core fails is the program's own text.
TEST(RoutePageApi, TextsNameAFailureOfTheCore) {
  const std::string texts = page_texts();
  EXPECT_NE(std::string::npos, texts.find("\"coreFailed\":\"计算出错")) << texts;
  EXPECT_NE(std::string::npos, texts.find("\"coreFailedCaption\":\"（已过期：计算出错")) << texts;
}

}  // namespace

namespace {

// An edge's outline for a narrow view keeps at most four points a pixel column, its extremes
// among them, in the order of the stations.
TEST(RoutePageApi, OutlineKeepsFourPointsAColumnWithTheExtremes) {
  RouteOf(kGrid, "20", "", "", "", "", "1/330", "", "");
  RouteInputs inputs;
  inputs.cells = kCells;
  const RouteResult result = ComputeRouteInputs(inputs);
  ASSERT_TRUE(result.ok());
  for (const int left : {0, 1}) {
    const std::vector<OutlinePoint> full =
        EdgeOutline(result.route, result.sections, left != 0, 0, 2000, 5);
    std::string text = page_outline(left, 0, 2000, 5);
    std::vector<double> values;
    for (char& c : text) {
      c = (c == '[' || c == ']' || c == ',') ? ' ' : c;
    }
    std::istringstream numbers(text);
    for (double v = 0; numbers >> v;) {
      values.push_back(v);
    }
    ASSERT_EQ(0u, values.size() % 2);
    EXPECT_LE(values.size() / 2, 4u * 5) << text;
    EXPECT_LT(values.size() / 2, full.size());
    double low = values[1], high = values[1];
    for (std::size_t i = 0; i < values.size(); i += 2) {
      low = std::min(low, values[i + 1]);
      high = std::max(high, values[i + 1]);
      EXPECT_TRUE(i == 0 || values[i] >= values[i - 2]) << i;
    }
    const auto [least, most] = std::minmax_element(
        full.begin(), full.end(),
        [](const OutlinePoint& a, const OutlinePoint& b) { return a.slope < b.slope; });
    EXPECT_FLOAT_EQ(least->slope, static_cast<float>(low)) << left;
    EXPECT_FLOAT_EQ(most->slope, static_cast<float>(high)) << left;
  }
}

// The route's CSV through the page, as its bytes.
std::string PageCsv() {
  const char* csv = page_csv();
  return std::string(csv, static_cast<size_t>(page_answer_size()));
}

// A table whose I1 are all positive is asked about once, with the two readings the command line
// names, on the I1 cell and in the status line without the command line's options; the magnitude
// then gives the table of −2, as written the slopes of the same sign; a table of mixed signs is
// never asked about.
TEST(RoutePageApi, CrownSignIsAskedWithTheTwoReadings) {
  CurveCells positive = kCells;
  positive[0][6] = "2";
  positive[1][6] = "2";
  const std::string asked = RouteOf(Grid(positive), "10", "", "", "", "", "1/330", "", "");
  EXPECT_NE(std::string::npos, asked.find("\"ok\":false")) << asked;
  const std::string question = "曲线表中每条曲线的路拱横坡 I1 都是正值（第 1 行为 2）。" +
                               CrownReadingsText("2") + "请选择表中 I1 的读法。";
  EXPECT_NE(std::string::npos,
            asked.find(
                "\"crown\":{\"question\":" + JsonString(question) +
                ",\"readings\":[\"按大小读取（路拱横坡 -2）\",\"照写为正值（边缘高于中线，2）\"]}"))
      << asked;
  EXPECT_NE(std::string::npos,
            asked.find("{\"line\":1,\"column\":6,\"message\":" + JsonString(question) + "}"))
      << asked;
  EXPECT_NE(std::string::npos, asked.find("\"status\":" + JsonString("1 处输入有误：" + question)))
      << asked;
  EXPECT_EQ(std::string::npos, asked.find("--i1")) << asked;

  RouteOf(kGrid, "10", "", "", "", "", "1/330", "", "");
  const std::string negative_csv = PageCsv();
  const std::string magnitude =
      RouteOf(Grid(positive), "10", "", "", "", "", "1/330", "", "", kMagnitude);
  EXPECT_NE(std::string::npos, magnitude.find("\"ok\":true,\"status\":")) << magnitude;
  EXPECT_NE(std::string::npos, magnitude.find("\"crown\":null")) << magnitude;
  EXPECT_NE(std::string::npos, magnitude.find("按其大小读取")) << magnitude;
  EXPECT_EQ(negative_csv, PageCsv());

  const std::string written =
      RouteOf(Grid(positive), "10", "", "", "", "", "1/330", "", "", kAsWritten);
  EXPECT_NE(std::string::npos, written.find("\"ok\":true")) << written;
  EXPECT_NE(std::string::npos, written.find("\"sameSign\":[1,2]")) << written;
  EXPECT_NE(negative_csv, PageCsv());

  CurveCells mixed = positive;
  mixed[1][6] = "-2";
  const std::string not_asked = RouteOf(Grid(mixed), "10", "", "", "", "", "1/330", "", "");
  EXPECT_NE(std::string::npos, not_asked.find("\"ok\":true,\"status\":")) << not_asked;
  EXPECT_NE(std::string::npos, not_asked.find("\"crown\":null")) << not_asked;
  EXPECT_NE(std::string::npos, not_asked.find("\"sameSign\":[1]")) << not_asked;
}

// The method's and the cross section's texts named by their options, the others blank.
using SectionGiven = std::vector<std::pair<const char*, std::string>>;
SectionTexts TextsOf(const SectionGiven& given) {
  SectionTexts texts;
  for (const auto& [option, text] : given) {
    texts.*SectionOptionOf(option)->text = text;
  }
  return texts;
}

// The same as the page sends them, in the order of its fields.
std::string Section(const SectionGiven& given) {
  const SectionTexts texts = TextsOf(given);
  std::string out;
  for (const SectionOption& option : SectionOptions()) {
    out += (&option == &SectionOptions().front() ? "" : "\x1f") + texts.*option.text;
  }
  return out;
}

// The page's fields of the method and the cross section follow the route's seven in the order of
// SectionOptions(), each with its choices where it is one, the default first.
TEST(RoutePageApi, SectionFieldsAreTheCoresInTheirOrder) {
  const std::string texts = page_texts();
  EXPECT_NE(std::string::npos,
            texts.find("\"section\":[{\"field\":\"超高方式\",\"choices\":[\"同步三次\",\"绕中线\","
                       "\"绕内边线\",\"绕外边线\",\"绕中央分隔带边缘\"]},{\"field\":\"渐变方式\","
                       "\"choices\":[\"线性\",\"三次\"]},{\"field\":\"路面宽度\",\"choices\":null},"
                       "{\"field\":\"路肩宽度\",\"choices\":null},{\"field\":\"路肩横坡\","
                       "\"choices\":null},{\"field\":\"加宽\",\"choices\":null},{\"field\":"
                       "\"加宽渐变方式\",\"choices\":[\"线性\",\"三次\"]},{\"field\":\"设计高\","
                       "\"choices\":[\"路基边缘\",\"中线\"]}]"))
      << texts;
}

// A refused text of the method or the cross section is named by its field's place: the seven
// route fields, then these in the order of SectionOptions().
TEST(RoutePageApi, RefusedSectionFieldIsNamedByItsPlace) {
  struct Case {
    SectionGiven texts;
    int field;
    const char* name;
  };
  const std::vector<Case> cases = {
      {{{"--method", "绕圈"}}, 7, "超高方式"},
      {{{"--method", "绕内边线"}, {"--shape", "二次"}}, 8, "渐变方式"},
      {{{"--pavement", "0"}}, 9, "路面宽度"},
      {{{"--pavement", "7"}, {"--shoulder", "101"}}, 10, "路肩宽度"},
      {{{"--pavement", "7"}, {"--shoulder", "0.75"}, {"--shoulder-slope", "3"}}, 11, "路肩横坡"},
      {{{"--pavement", "7"}, {"--widening", "3.6"}}, 12, "加宽"},
      {{{"--pavement", "7"}, {"--widening", "0.8"}, {"--widening-shape", "阶梯"}},
       13,
       "加宽渐变方式"},
      {{{"--pavement", "7"}, {"--design-line", "路面"}}, 14, "设计高"},
  };
  for (const Case& c : cases) {
    const std::string answer =
        RouteOf(kGrid, "20", "", "", "", "", "1/330", "", "", kAsk, Section(c.texts));
    EXPECT_NE(std::string::npos, answer.find("\"ok\":false")) << c.name << answer;
    EXPECT_NE(std::string::npos, answer.find("{\"field\":" + std::to_string(c.field) +
                                             ",\"message\":\"" + c.name + "："))
        << c.name << answer;
  }
}

// A method and a cross section give the core's table with its new columns, its CSV the core's
// bytes; the default method named in full gives the table of the fields left blank, byte for byte.
TEST(RoutePageApi, SectionGivesTheCoresColumns) {
  const SectionGiven texts = {{"--method", "绕内边线"},   {"--shape", "线性"},
                              {"--pavement", "7"},        {"--shoulder", "0.75"},
                              {"--shoulder-slope", "-3"}, {"--widening", "0.8"}};
  const std::string answer =
      RouteOf(kGrid, "10", "", "", "", "", "1/330", "", "", kAsk, Section(texts));
  EXPECT_NE(std::string::npos, answer.find("\"ok\":true")) << answer;
  EXPECT_NE(std::string::npos, answer.find("\"section\":true}")) << answer;
  EXPECT_NE(std::string::npos,
            answer.find("\"左侧路基宽度（m）\",\"右侧路基宽度（m）\",\"左侧边缘与设计高之差（m）\","
                        "\"中线与设计高之差（m）\",\"右侧边缘与设计高之差（m）\"]"))
      << answer;
  RouteInputs inputs;
  inputs.texts.interval = "10";
  inputs.cells = kCells;
  inputs.texts.section = TextsOf(texts);
  const RouteResult result = ComputeRouteInputs(inputs);
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(CsvBytes(SuperelevationTable(result.route, result.settings, result.sections)),
            PageCsv());

  RouteOf(kGrid, "10", "", "", "", "", "1/330", "", "");
  const std::string blank = PageCsv();
  const std::string named = RouteOf(kGrid, "10", "", "", "", "", "1/330", "", "", kAsk,
                                    Section({{"--method", "同步三次"},
                                             {"--shape", "线性"},
                                             {"--widening-shape", "线性"},
                                             {"--design-line", "路基边缘"}}));
  EXPECT_NE(std::string::npos, named.find("\"section\":false}")) << named;
  EXPECT_EQ(blank, PageCsv());
}

// The numbers of a flat JSON answer, in order, whatever its brackets.
std::vector<double> NumbersOf(std::string text) {
  for (char& c : text) {
    c = (c == '[' || c == ']' || c == ',') ? ' ' : c;
  }
  std::vector<double> values;
  std::istringstream numbers(text);
  for (double v = 0; numbers >> v;) {
    values.push_back(v);
  }
  return values;
}

// The three outlines of page_heights' answer, each as its station, height pairs.
std::vector<std::vector<double>> HeightsOf(const std::string& answer) {
  std::vector<std::vector<double>> outlines;
  std::size_t at = 1;  // past the outer bracket
  for (int i = 0; i < 3; ++i) {
    const std::size_t open = answer.find('[', at);
    const std::size_t close = answer.find(']', open);
    if (open == std::string::npos || close == std::string::npos) {
      ADD_FAILURE() << answer;
      return outlines;
    }
    outlines.push_back(NumbersOf(answer.substr(open, close - open + 1)));
    at = close + 1;
  }
  EXPECT_EQ("]", answer.substr(at)) << answer;
  return outlines;
}

std::vector<double> Flat(const std::vector<HeightPoint>& points) {
  std::vector<double> values;
  for (const HeightPoint& point : points) {
    values.push_back(point.station);
    values.push_back(point.height);
  }
  return values;
}

const SectionGiven kCrossSection = {{"--method", "绕内边线"},   {"--shape", "线性"},
                                    {"--pavement", "7"},        {"--shoulder", "0.75"},
                                    {"--shoulder-slope", "-3"}, {"--widening", "0.8"}};

// A route with a cross section gives the heights view's axis and legends as the core builds them,
// and the three heights of a view, left edge, centre line and right edge, as the core computes
// them; over the whole route at most four points a pixel column, the extremes among them.
TEST(RoutePageApi, HeightsAreTheCoresWithACrossSection) {
  const std::string answer =
      RouteOf(kGrid, "10", "", "", "", "", "1/330", "", "", kAsk, Section(kCrossSection));
  ASSERT_NE(std::string::npos, answer.find("\"ok\":true")) << answer;
  RouteInputs inputs;
  inputs.texts.interval = "10";
  inputs.cells = kCells;
  inputs.texts.section = TextsOf(kCrossSection);
  const RouteResult result = ComputeRouteInputs(inputs);
  ASSERT_TRUE(result.ok());
  const HeightsDiagram model = BuildHeightsDiagram(result.route, result.sections);
  ASSERT_FALSE(model.empty);
  std::string ticks;
  for (const DiagramTick& tick : model.height_ticks) {
    ticks +=
        (ticks.empty() ? "[" : ",[") + JsonNumber(tick.value) + "," + JsonString(tick.label) + "]";
  }
  EXPECT_NE(
      std::string::npos,
      answer.find("\"heightsDiagram\":{\"heightMin\":" + JsonNumber(model.height_min) +
                  ",\"heightMax\":" + JsonNumber(model.height_max) + ",\"heightTicks\":[" + ticks +
                  "],\"legends\":" + JsonStrings({"左侧路基边缘", "中线", "右侧路基边缘"}) + "}"))
      << answer;

  struct View {
    double from, to;
    int columns;
  };
  // Views at a few pixels a metre: every point the page draws is the core's, in the core's order
  // (a pixel column holding more than four is thinned), and on a transition nothing is thinned.
  const auto within = [](const std::vector<double>& core, const std::vector<double>& page) {
    std::size_t at = 0;
    for (std::size_t i = 0; i + 1 < page.size(); i += 2) {
      while (at + 1 < core.size() && (core[at] != page[i] || core[at + 1] != page[i + 1])) {
        at += 2;
      }
      if (at + 1 >= core.size()) {
        return false;
      }
      at += 2;
    }
    return true;
  };
  for (const View& view : {View{280, 400, 600}, View{780, 1260, 2400}}) {
    const HeightOutlines core =
        HeightOutlinesBetween(result.route, result.sections, view.from, view.to, view.columns);
    ASSERT_FALSE(core.centre.empty());
    const std::vector<std::vector<double>> page =
        HeightsOf(page_heights(view.from, view.to, view.columns));
    ASSERT_EQ(3u, page.size());
    EXPECT_TRUE(within(Flat(core.left), page[0])) << view.from;
    EXPECT_TRUE(within(Flat(core.centre), page[1])) << view.from;
    EXPECT_TRUE(within(Flat(core.right), page[2])) << view.from;
    EXPECT_GE(page[1].size() * 5, Flat(core.centre).size() * 4) << view.from;
    EXPECT_NE(page[0], page[2]);
  }
  const HeightOutlines transition =
      HeightOutlinesBetween(result.route, result.sections, 280, 400, 600);
  EXPECT_EQ(Flat(transition.left), HeightsOf(page_heights(280, 400, 600))[0]);

  // The whole route in 5 columns.
  const HeightOutlines whole = HeightOutlinesBetween(result.route, result.sections, 0, 2000, 5);
  const std::vector<std::vector<double>> page = HeightsOf(page_heights(0, 2000, 5));
  ASSERT_EQ(3u, page.size());
  const std::vector<const std::vector<HeightPoint>*> outlines = {&whole.left, &whole.centre,
                                                                 &whole.right};
  for (std::size_t o = 0; o < 3; ++o) {
    const std::vector<double>& values = page[o];
    ASSERT_EQ(0u, values.size() % 2);
    ASSERT_FALSE(values.empty());
    EXPECT_LE(values.size() / 2, 4u * 5) << o;
    EXPECT_LT(values.size() / 2, outlines[o]->size()) << o;
    double low = values[1], high = values[1];
    for (std::size_t i = 0; i < values.size(); i += 2) {
      low = std::min(low, values[i + 1]);
      high = std::max(high, values[i + 1]);
      EXPECT_TRUE(i == 0 || values[i] >= values[i - 2]) << i;
    }
    const auto [least, most] = std::minmax_element(
        outlines[o]->begin(), outlines[o]->end(),
        [](const HeightPoint& a, const HeightPoint& b) { return a.height < b.height; });
    EXPECT_EQ(least->height, low) << o;
    EXPECT_EQ(most->height, high) << o;
  }
}

// Without a cross section there is no heights view: null in the route's answer, and no points.
TEST(RoutePageApi, NoHeightsWithoutACrossSection) {
  const std::string answer = RouteOf(kGrid, "10", "", "", "", "", "1/330", "", "");
  ASSERT_NE(std::string::npos, answer.find("\"ok\":true")) << answer;
  EXPECT_NE(std::string::npos, answer.find("\"heightsDiagram\":null")) << answer;
  EXPECT_EQ("[[],[],[]]", std::string(page_heights(0, 2000, 400)));
  EXPECT_EQ("[[],[],[]]", std::string(page_heights(280, 400, 600)));
}

// The diagram's switch names its views as the window does.
TEST(RoutePageApi, TextsNameTheDiagramsViews) {
  const std::string texts = page_texts();
  EXPECT_NE(std::string::npos,
            texts.find("\"diagramSlopes\":" + JsonString(route_note::kDiagramSlopes) +
                       ",\"diagramHeights\":" + JsonString(route_note::kDiagramHeights)))
      << texts;
}

// The report's title stands centred, alone on its line and without dashes; the title block names
// the reviewer and the drawing's number as typed.
TEST(RoutePageApi, ReportTitleIsCentredAndTheBlockNamesReviewerAndDrawing) {
  RouteOf(kGrid, "10", "", "", "", "", "1/330", "", "");
  const std::string report =
      page_report("直曲表.csv", "", "", "张三", "李四", "2026-12-13", "王五", "S3-2");
  const std::size_t title =
      report.find("{\"line\":[[0," + JsonString(kRouteReportTitle) + ",true]]}");
  EXPECT_NE(std::string::npos, title) << report;
  EXPECT_LT(title, report.find("项目名称")) << report;
  EXPECT_NE(std::string::npos, report.find("\"审核：王五\"")) << report;
  EXPECT_NE(std::string::npos, report.find("\"图号：S3-2\"")) << report;
  EXPECT_NE(std::string::npos, report.find("\"复核：李四\"")) << report;
  // Only the title is centred.
  EXPECT_EQ(report.find("\",true]"), report.rfind("\",true]")) << report;
}

// The page's labels are the window's: the core places the names, the main points and the 断链
// texts, the page draws them where they are placed.
TEST(RoutePageApi, LabelsArePlacedByTheCore) {
  page_grid_set("");
  page_paste(
      "交点\t转向\tK1\tK2\tK3\tK4\tI1\tI2\nJD1\t右\t100\t140\t160\t200\t-2\t6\n"
      "JD2\t左\t205\t245\t265\t305\t-2\t6\n",
      0, 0, "");
  const std::string answer =
      page_route("10", "", "", "", "", "1/330", "", "K0+250\tK0+230\n", kAsk, "");
  ASSERT_NE(std::string::npos, answer.find("\"ok\":true")) << answer;
  const std::string labels = page_labels(0, 400, 800, 12);
  EXPECT_TRUE(labels.starts_with("{\"names\":[[")) << labels;
  EXPECT_NE(std::string::npos, labels.find(",\"JD1\"]")) << labels;
  EXPECT_NE(std::string::npos, labels.find("\"points\":[[")) << labels;
  // K0+250 at 500 px from the left, its text 3 px right of its line on the lowest row.
  EXPECT_NE(std::string::npos, labels.find("\"equations\":[[503,0,")) << labels;
  EXPECT_NE(std::string::npos, labels.find("K0+250.000 = K0+230.000 长链 20.000 m\"]]}")) << labels;
}

// A 断链 written in a pasted curve's 备注 joins the 断链 box after its rows, the curve's own cells
// kept; the route then has both equations.
TEST(RoutePageApi, PastedEquationBesideACurveJoinsTheBox) {
  page_grid_set("");
  const std::string pasted = page_paste(
      "交点\t转向\tK1\tK2\tK3\tK4\tI1\tI2\t备注\n"
      "JD1\t右\tK1+100\tK1+160\tK1+200\tK1+260\t-2\t6\t\n"
      "JD2\t左\tK1+520\tK1+580\tK1+600\tK1+660\t-2\t6\tK1+500=K1+480 长链20m\n",
      0, 0, "断链前桩号\t断链后桩号\nK0+900\tK0+910\n");
  const std::string box = "断链前桩号\t断链后桩号\nK0+900\tK0+910\nK1+500\tK1+480";
  EXPECT_NE(std::string::npos, pasted.find("\"breaks\":" + JsonString(box))) << pasted;
  EXPECT_NE(std::string::npos, GridRows(1, 1).find("[\"JD2\",\"左\",\"K1+520\","))
      << GridRows(1, 1);
  const std::string answer = page_route("10", "", "", "", "", "1/330", "", box.c_str(), kAsk, "");
  EXPECT_NE(std::string::npos, answer.find("\"ok\":true")) << answer;
}

// A 断链 box past the table's limits refuses the route with the reader's size message, in the
// status line and on the box, as a curve table file that large is refused; never a route computed
// as though the box were empty. A box of a table's size is read.
TEST(RoutePageApi, BreaksBoxPastTheTablesLimitsIsRefused) {
  std::string box = "断链前桩号\t断链后桩号\n";
  for (int i = 0; i < kMaxTableLines; ++i) {
    box += "K9+100\tK9+080\n";
  }
  const std::string message = "行数过多：断链表不超过 100000 行，请检查是否选错了文件。";
  const std::string answer = RouteOf(kGrid, "10", "", "", "", "", "1/330", "", box.c_str());
  EXPECT_NE(std::string::npos, answer.find("\"ok\":false")) << answer.substr(0, 400);
  EXPECT_NE(std::string::npos, answer.find("\"status\":\"1 处输入有误：" + message + "\""))
      << answer.substr(0, 400);
  EXPECT_NE(std::string::npos, answer.find("\"equationProblems\":[\"" + message + "\"]"))
      << answer.substr(0, 400);
  // The same text opened as a 断链 file into the box.
  EXPECT_EQ("{\"ok\":false,\"message\":" + JsonString(message) + "}",
            std::string(page_breaks(box.data(), static_cast<int>(box.size()))));
  // One line fewer: the table's limit, read (each long chain after the one above).
  box.resize(box.rfind("K9+100"));
  const std::string read = RouteOf(kGrid, "10", "", "", "", "", "1/330", "", box.c_str());
  EXPECT_NE(std::string::npos, read.find("\"ok\":true")) << read.substr(0, 400);
  EXPECT_NE(std::string::npos, read.find("\"equationProblems\":[]")) << read.substr(0, 400);
}

// A two-line header pasted: its upper line's 交点 and I2 kept with the lower's columns, the
// note naming both lines and the columns found; the paste is the whole table.
TEST(RoutePageApi, PastedTwoLineHeaderIsNamedInTheNote) {
  page_grid_set("");
  const std::string pasted = page_paste(
      "交点号\t\t\t\t\t\t\t超高（%）\n\t左偏角\t右偏角\tZH\tHY\tYH\tHZ\t\n"
      "JD1\t\t20°\tK0+300\tK0+370\tK0+466\tK0+536\t6\n"
      "JD2\t15°\t\tK0+805.743\tK0+885.743\tK1+159.79\tK1+239.79\t4\n",
      0, 0, "");
  EXPECT_NE(std::string::npos,
            pasted.find("\"rows\":2,\"breaks\":null,\"note\":\"已粘贴 2 行，表头 2 行，列 "))
      << pasted;
  EXPECT_NE(std::string::npos, pasted.find("\"whole\":true")) << pasted;
  EXPECT_NE(std::string::npos, pasted.find("交点")) << pasted;
  const std::string answer = page_route("10", "", "", "", "", "1/330", "-2", "", kAsk, "");
  EXPECT_NE(std::string::npos, answer.find("\"ok\":true")) << answer;
  RouteOf(kGrid, "10", "", "", "", "", "1/330", "", "");
  const std::string expected = PageCsv();
  page_paste(
      "交点号\t\t\t\t\t\t\t超高（%）\n\t左偏角\t右偏角\tZH\tHY\tYH\tHZ\t\n"
      "JD1\t\t20°\tK0+300\tK0+370\tK0+466\tK0+536\t6\n"
      "JD2\t15°\t\tK0+805.743\tK0+885.743\tK1+159.79\tK1+239.79\t4\n",
      0, 0, "");
  page_route("10", "", "", "", "", "1/330", "-2", "", kAsk, "");
  EXPECT_EQ(expected, PageCsv());
}

}  // namespace

// A sheet the page unpacked and parsed: its shared strings, a number under a station's format, an
// inline string, cells placed without references after the one before, and a merged range that
// shows its first cell alone; all as the text the table readers take.
TEST(RoutePageApi, SheetCellsBecomeTheTextOfTheirTable) {
  const std::string strings = std::string("交点") + "\x1f" + "桩号" + "\x1f" + "标题";
  const std::string cells = std::string(
                                "r\x1f"
                                "1\x1e") +
                            "c\x1f"
                            "A1\x1fs\x1f"
                            "0\x1f"
                            "0\x1f\x1e" +
                            "c\x1f\x1fs\x1f"
                            "1\x1f"
                            "0\x1f\x1e" +
                            "r\x1f\x1e" +
                            "c\x1f"
                            "A2\x1finlineStr\x1fJD1\x1f"
                            "0\x1f\x1e" +
                            "c\x1f\x1f\x1f"
                            "300.5\x1f"
                            "164\x1f\"K\"0+000.000\x1e" +
                            "r\x1f"
                            "4\x1e" +
                            "c\x1f"
                            "A4\x1fs\x1f"
                            "2\x1f"
                            "0\x1f\x1e" +
                            "c\x1f"
                            "B4\x1f\x1f"
                            "12\x1f"
                            "2\x1f\x1e" +
                            "m\x1f"
                            "A4:B4";
  const std::string answer = page_sheet(strings.c_str(), cells.c_str(), "直曲表");
  EXPECT_EQ(answer, "{\"ok\":true,\"text\":" +
                        JsonString("\"交点\",\"桩号\"\n\"JD1\",\"K0+300.500\"\n\n\"标题\",\n") +
                        "}");
  // A cell past the workbook's columns is refused with the workbook's message.
  const std::string wide = page_sheet("",
                                      "r\x1f"
                                      "1\x1e"
                                      "c\x1fZZZ1\x1f\x1f"
                                      "1\x1f"
                                      "0\x1f",
                                      "直曲表");
  EXPECT_EQ(wide, "{\"ok\":false,\"message\":" +
                      JsonString("工作表“直曲表”的单元格 ZZZ1 超出 256 列（IV 列之后），不予读取。"
                                 "请删除该单元格（或清除其内容和格式）后重新保存。") +
                      "}");
}

TEST(RoutePageApi, WorkbookFaultsAreTheCoresMessages) {
  const std::string sheets = std::string("说明") + "\x1f" + "直曲表";
  const std::string missing = page_workbook_fault(3, 0, "曲线", sheets.c_str());
  EXPECT_EQ(missing, "工作簿中没有名为“曲线”的工作表；工作表有：“说明”、“直曲表”。");
  EXPECT_NE(std::string(page_workbook_fault(6, 0, "", "")).find("另存为"), std::string::npos);
  EXPECT_NE(std::string(page_workbook_fault(1, 0, "", "")).find("损坏"), std::string::npos);
  // The page's own refusals, each as the core words it: the kind, and for a size the limit.
  struct Case {
    int fault, limit;
    const char* detail;
    const char* message;
  };
  const Case cases[] = {
      {7, 0, "", "文件是空的（没有任何内容），不是 .xlsx 工作簿。请检查是否选错了文件。"},
      {8, 0, "",
       "工作簿设有打开密码（已加密），无法读取。请在 Excel 或 WPS 中打开，取消打开密码后重新保存，"
       "再读取。"},
      {9, 0, "xl/workbook.xml",
       "工作簿的“xl/workbook.xml”部分含有文档类型声明（DOCTYPE），Excel 和 WPS "
       "保存的工作簿没有这种声明，为安全起见不予读取。请在 Excel 或 WPS "
       "中打开后重新保存，或另存为 CSV。"},
      {4, 3, "xl/worksheets/sheet1.xml",
       "工作簿的“xl/worksheets/sheet1.xml”部分解压后超过 64 MB，不予读取（文件本身虽小，"
       "解压后的内容超出限度）。"},
      {4, 1, "", "工作簿文件过大：不超过 32 MB，不予读取。请检查是否选错了文件。"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(page_workbook_fault(c.fault, c.limit, c.detail, "")), c.message)
        << c.fault << " " << c.limit;
  }
}

// The workbook of the route: its two sheets under the report's title, the figures as numbers
// with their decimals as the format, the widths the core's.
TEST(RoutePageApi, WorkbookHasTheTableAndTheCheckWithNumbersAsNumbers) {
  RouteOf(kGrid, "10", "", "", "", "", "1/330", "", "");
  const std::string answer = page_workbook("直曲表.csv", "某公路", "", "", "", "", "", "");
  EXPECT_NE(answer.find("{\"name\":\"超高表\",\"lines\":[\"路线超高横坡表\""), std::string::npos);
  EXPECT_NE(answer.find("{\"name\":\"检查\""), std::string::npos);
  EXPECT_NE(answer.find("某公路"), std::string::npos);
  EXPECT_NE(answer.find("[-2,\"0.000\"]"), std::string::npos) << answer.substr(0, 600);
  EXPECT_EQ(answer.find("\"-2.000\""), std::string::npos);
}

// A 断链 table file in GB18030, as WPS saves it, becomes the 断链 box's text.
TEST(RoutePageApi, BreaksFileBecomesTheBoxsText) {
  const std::string file =
      "\xb6\xcf\xc1\xb4\xc7\xb0\xd7\xae\xba\xc5,\xb6\xcf\xc1\xb4\xba\xf3\xd7\xae\xba\xc5\r\n"
      "K1+300,K1+280\r\n";  // 断链前桩号,断链后桩号
  const std::string answer = page_breaks(file.data(), static_cast<int>(file.size()));
  EXPECT_EQ(answer,
            "{\"ok\":true,\"text\":" + JsonString("断链前桩号\t断链后桩号\nK1+300\tK1+280") + "}");
  const std::string broken = "\xff\xfe\x00";
  EXPECT_NE(std::string(page_breaks(broken.data(), 3)).find("\"ok\":false"), std::string::npos);
}

// ---- the profile, the ground line and the 路基设计表 ----

namespace {

// Where two texts first differ, with what follows there in each: a failure that shows the place.
std::string FirstDifference(const std::string& a, const std::string& b) {
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) {
    ++at;
  }
  return a == b
             ? std::string()
             : "at byte " + std::to_string(at) + ": " + a.substr(at, 60) + " | " + b.substr(at, 60);
}

// A crest vertical curve at K0+700: grades +2 % and −1.5 %, R 8000, so T 140 and E 1.225.
constexpr const char* kProfile =
    "变坡点桩号\t高程\t竖曲线半径\nK0+000\t100\t\nK0+700\t114\t8000\nK1+500\t102\t\n";
constexpr const char* kGround = "桩号\t地面高程\nK0+200\t101\nK1+400\t110\n";

// kCells's route with a 7 m pavement, DL 20, and the profile and ground read along it.
std::string ProfileOf(const char* profile, const char* ground, const char* from = "") {
  RouteOf(kGrid, "20", from, "", "", "", "1/330", "", "", kAsk, Section({{"--pavement", "7"}}));
  return page_profile(profile, ground, "变坡点表.csv", "");
}

// The same route and tables as the core reads them, for what the page must show.
struct CoreSubgrade {
  RouteAnswer route;
  ElevationCells profile_cells;
  ElevationCells ground_cells;
  ProfileAnswer answer;
  std::vector<SubgradeStation> stations;
  TextTable table;
};
std::unique_ptr<CoreSubgrade> CoreSubgradeOf(const char* profile, const char* ground) {
  auto core = std::make_unique<CoreSubgrade>();
  RouteInputs inputs;
  inputs.texts.interval = "20";
  inputs.texts.min_rate = "1/330";
  inputs.texts.section = TextsOf({{"--pavement", "7"}});
  inputs.cells = kCells;
  const RouteResult result = ComputeRouteInputs(inputs);
  EXPECT_TRUE(result.ok());
  core->route.route = result.route;
  core->route.settings = result.settings;
  // No text is no table: an empty ground line is none.
  core->profile_cells =
      ElevationCellsOfText(ElevationTable::Profile, profile).value_or(ElevationCells{});
  core->ground_cells =
      ElevationCellsOfText(ElevationTable::Ground, ground).value_or(ElevationCells{});
  ProfileRequest request;
  request.profile_cells = &core->profile_cells;
  request.ground_cells = &core->ground_cells;
  core->answer = AnswerProfileRequest(request, core->route);
  EXPECT_TRUE(core->answer.ok());
  const SubgradeSource source = SubgradeSourceOf(core->route, core->answer);
  const std::vector<std::string> header = SubgradeHeader(source);
  core->table.emplace_back(header.begin(), header.end());
  const TableColumns columns = ColumnsOfTable(core->route.route, core->route.settings);
  ForEachSubgradeStation(source, [&](const SubgradeStation& station) {
    core->stations.push_back(station);
    core->table.push_back(SubgradeCells(source, station, core->stations.size(), columns));
  });
  return core;
}

TEST(RoutePageApi, ProfileMakesTheStationsTableTheSubgradeTable) {
  const std::string answer = ProfileOf(kProfile, kGround);
  const auto core = CoreSubgradeOf(kProfile, kGround);
  ASSERT_GT(core->stations.size(), 2u);
  EXPECT_NE(std::string::npos, answer.find("\"given\":true,\"groundGiven\":true")) << answer;
  EXPECT_NE(std::string::npos, answer.find("\"ok\":true,\"title\":\"路基设计表\",\"rows\":" +
                                           std::to_string(core->stations.size())))
      << answer;
  EXPECT_NE(std::string::npos, answer.find("\"header\":" + JsonStrings(CellTexts(core->table[0]))))
      << answer;
  // The CSV and the clipboard's text are the 路基设计表's, the rows as the core makes them, the key
  // points of the vertical curve among them.
  EXPECT_EQ("", FirstDifference(CsvBytes(core->table), PageCsv()));
  EXPECT_EQ("", FirstDifference(TabSeparatedText(core->table), page_tsv()));
  const auto start =
      std::find_if(core->stations.begin(), core->stations.end(),
                   [](const SubgradeStation& s) { return s.vertical == "竖曲线起点"; });
  ASSERT_NE(core->stations.end(), start);
  const std::size_t row = static_cast<std::size_t>(start - core->stations.begin());
  std::vector<std::string> cells = CellTexts(core->table[row + 1]);
  cells.push_back(std::to_string(static_cast<int>(start->section.segment)));
  cells.push_back(JsonNumber(start->section.distance));
  EXPECT_EQ("[" + JsonStrings(cells) + "]", std::string(page_rows(static_cast<int>(row), 1)));
  // The row nearest to a place is the 路基设计表's: the curve's start at K0+560.
  EXPECT_EQ(static_cast<int>(row), page_nearest(start->section.distance + 0.4));
  // The design elevation at the PVI: 114 − T²/2R = 112.775; the note of the status line's count.
  EXPECT_NE(
      std::string::npos,
      std::string(page_note(1, "路基设计表.csv", 0)).find(std::to_string(core->stations.size())));
}

TEST(RoutePageApi, ProfileDesignElevationAtTheCrestIsTheParabolas) {
  ProfileOf(kProfile, "");
  const auto core = CoreSubgradeOf(kProfile, "");
  const auto pvi = std::find_if(core->stations.begin(), core->stations.end(),
                                [](const SubgradeStation& s) { return s.vertical == "变坡点"; });
  ASSERT_NE(core->stations.end(), pvi);
  const std::string row = page_rows(static_cast<int>(pvi - core->stations.begin()), 1);
  EXPECT_NE(std::string::npos, row.find("\"K0+700.000\"")) << row;
  EXPECT_NE(std::string::npos, row.find("\"112.775\"")) << row;
}

// A refused cell names its table, its row below the header and its column; the stations table
// stays the route's.
TEST(RoutePageApi, RefusedProfileCellIsNamedAndTheRouteTableStays) {
  const std::string answer = ProfileOf(
      "变坡点桩号\t高程\t竖曲线半径\nK0+000\t100\t\nK0+700\t11x\t8000\nK1+500\t102\t\n", kGround);
  EXPECT_NE(std::string::npos,
            answer.find("\"profileProblems\":[{\"line\":2,\"column\":\"pviElevation\",\"message\":"
                        "\"变坡点表第 2 行 高程："))
      << answer;
  EXPECT_NE(std::string::npos, answer.find("\"status\":\"1 处输入有误：变坡点表第 2 行 高程："))
      << answer;
  EXPECT_NE(std::string::npos, answer.find("\"ok\":false")) << answer;
  EXPECT_EQ(std::string::npos, answer.find("\"diagram\"")) << answer;
  RouteInputs inputs;
  inputs.texts.interval = "20";
  inputs.texts.section = TextsOf({{"--pavement", "7"}});
  inputs.cells = kCells;
  const RouteResult result = ComputeRouteInputs(inputs);
  EXPECT_EQ("", FirstDifference(
                    CsvBytes(SuperelevationTable(result.route, result.settings, result.sections)),
                    PageCsv()));
}

TEST(RoutePageApi, RouteBeyondTheProfileIsRefusedWithItsStation) {
  const std::string answer =
      ProfileOf("变坡点桩号\t高程\t竖曲线半径\nK0+400\t100\t\nK1+500\t102\t\n", "", "K0+300");
  EXPECT_NE(std::string::npos, answer.find("\"rangeProblem\":\"桩号 K0+300.000")) << answer;
  EXPECT_NE(std::string::npos, answer.find("\"status\":\"1 处输入有误：桩号 K0+300.000")) << answer;
  EXPECT_NE(std::string::npos, answer.find("\"ok\":false")) << answer;
}

// A 路基设计表 has its subgrade's edges: without the cross section the profile is refused with
// the route window's message, and every output stays the route's.
TEST(RoutePageApi, ProfileWithoutTheCrossSectionIsRefused) {
  RouteOf(kGrid, "20", "", "", "", "", "1/330", "", "", kAsk, "");
  const std::string route_csv = PageCsv();
  const std::string answer = page_profile(kProfile, kGround, "变坡点表.csv", "");
  const std::string message = SubgradeWithoutSectionText(SectionGivenIn::Fields) + "。";
  EXPECT_EQ(
      "路基设计表须给出路基横断面：请在“路面宽度”中给出路面宽度（及路肩宽度），以求出路基宽度和边缘"
      "的设计高程。",
      message);
  EXPECT_NE(std::string::npos, answer.find("\"sectionProblem\":" + JsonString(message))) << answer;
  EXPECT_NE(std::string::npos,
            answer.find("\"status\":" + JsonString("1 处输入有误：" + message) + ",\"ok\":false"))
      << answer;
  EXPECT_EQ(std::string::npos, answer.find("\"diagram\"")) << answer;
  EXPECT_EQ(route_csv, PageCsv());
  EXPECT_EQ(std::string::npos, std::string(page_tsv()).find("设计高程"));
  EXPECT_EQ(std::string::npos,
            std::string(page_report("直曲表.csv", "", "", "", "", "", "", "")).find("路基设计表"));
  EXPECT_EQ("[[],[]]", std::string(page_profile_lines(0, 2000, 100)));
  // No PVI table, nothing to refuse; the cross section given, the 路基设计表.
  EXPECT_NE(std::string::npos, std::string(page_profile("", kGround, "", "地面线.csv"))
                                   .find("\"sectionProblem\":\"\",\"status\":\"\""));
  const std::string with_section = ProfileOf(kProfile, kGround);
  EXPECT_NE(std::string::npos, with_section.find("\"sectionProblem\":\"\",\"status\":\"\""))
      << with_section;
  EXPECT_NE(std::string::npos, with_section.find("\"ok\":true")) << with_section;
}

TEST(RoutePageApi, NoProfileGivenKeepsTheRouteTable) {
  const std::string answer = ProfileOf("", "");
  EXPECT_NE(std::string::npos, answer.find("\"given\":false,\"groundGiven\":false")) << answer;
  EXPECT_NE(std::string::npos, answer.find("\"status\":\"\",\"ok\":false")) << answer;
  EXPECT_EQ("[[],[]]", std::string(page_profile_lines(0, 2000, 100)));
  // A new route drops the profile read along the one before until it is read again.
  ProfileOf(kProfile, kGround);
  RouteOf(kGrid, "10", "", "", "", "", "1/330", "", "");
  EXPECT_EQ("[[],[]]", std::string(page_profile_lines(0, 2000, 100)));
  EXPECT_EQ(std::string::npos, std::string(page_tsv()).find("设计高程"));
}

// The profile panel: the core's model, and its lines thinned to the view.
TEST(RoutePageApi, ProfilePanelIsTheCoresModel) {
  const std::string answer = ProfileOf(kProfile, kGround);
  const auto core = CoreSubgradeOf(kProfile, kGround);
  RouteInputs inputs;
  inputs.texts.interval = "20";
  inputs.texts.section = TextsOf({{"--pavement", "7"}});
  inputs.cells = kCells;
  const RouteResult result = ComputeRouteInputs(inputs);
  const ProfileDiagram diagram =
      BuildProfileDiagram(SubgradeSourceOf(core->route, core->answer), result.sections);
  ASSERT_FALSE(diagram.empty);
  ASSERT_EQ(1u, diagram.curves.size());
  EXPECT_NE(std::string::npos,
            answer.find("\"diagram\":{\"elevationMin\":" + JsonNumber(diagram.elevation_min) +
                        ",\"elevationMax\":" + JsonNumber(diagram.elevation_max)))
      << answer;
  EXPECT_NE(std::string::npos, answer.find("\"curves\":[[" + JsonNumber(diagram.curves[0].start) +
                                           "," + JsonNumber(diagram.curves[0].end) + "," +
                                           JsonNumber(diagram.curves[0].pvi) + "," +
                                           JsonNumber(diagram.curves[0].pvi_elevation) + ",true," +
                                           JsonString(diagram.curves[0].label) + "]]"))
      << answer;
  EXPECT_NE(std::string::npos, answer.find("\"ground\":true,\"title\":\"纵断面\"")) << answer;
  // The design line over the whole range at 4 columns keeps at most four points a column, and
  // every point lies within the view.
  const std::string lines = page_profile_lines(result.sections.sections.front().distance,
                                               result.sections.sections.back().distance, 4);
  const ProfileOutlines outlines = ProfileOutlinesBetween(
      SubgradeSourceOf(core->route, core->answer), result.sections,
      result.sections.sections.front().distance, result.sections.sections.back().distance, 4);
  ASSERT_FALSE(outlines.design.empty());
  ASSERT_FALSE(outlines.ground.empty());
  const std::string first_design = "[[" + JsonNumber(outlines.design.front().station) + "," +
                                   JsonNumber(outlines.design.front().elevation) + ",";
  EXPECT_EQ(0u, lines.find(first_design)) << lines;
  const std::size_t design_numbers =
      static_cast<std::size_t>(std::count(lines.begin(), lines.begin() + lines.find("],["), ','));
  EXPECT_LE((design_numbers + 1) / 2, 16u) << lines;
  EXPECT_NE(std::string::npos, lines.find("],[" + JsonNumber(outlines.ground.front().station)))
      << lines;
}

// Printed: the 路基设计表's report across the page, its groups over the heading.
TEST(RoutePageApi, ProfileReportIsTheSubgradeTableWithItsGroups) {
  ProfileOf(kProfile, kGround);
  const std::string report = page_report("直曲表.csv", "", "", "", "", "", "", "");
  EXPECT_EQ(0u, report.find("{\"title\":\"路基设计表\",\"landscape\":true")) << report;
  EXPECT_NE(std::string::npos, report.find("变坡点表.csv")) << report;
  std::string groups = "\"groups\":[";
  const std::vector<std::string> captions = SubgradeReportGroups();
  ASSERT_EQ(8u, captions.size());
  EXPECT_NE(std::string::npos, report.find(groups + "[\"平曲线\",0,2],[\"纵坡及竖曲线\",2,2]"))
      << report;
  for (const std::string& caption : captions) {
    EXPECT_NE(std::string::npos, report.find("[\"" + caption + "\",")) << caption;
  }
  // Without a profile the route's report, whose table has no groups.
  page_profile("", "", "", "");
  const std::string route_report = page_report("直曲表.csv", "", "", "", "", "", "", "");
  EXPECT_EQ(std::string::npos, route_report.find("路基设计表"));
  EXPECT_NE(std::string::npos, route_report.find("\"groups\":[]}")) << route_report;
}

// The workbook: the 路基设计表's sheet with its groups, then the check.
TEST(RoutePageApi, ProfileWorkbookHasTheSubgradeSheetWithGroups) {
  ProfileOf(kProfile, kGround);
  const std::string book = page_workbook("直曲表.csv", "", "", "", "", "", "", "");
  EXPECT_EQ(0u, book.find("{\"sheets\":[{\"name\":\"路基设计表\",\"lines\":[\"路基设计表\""))
      << book.substr(0, 400);
  EXPECT_NE(std::string::npos, book.find("\"groups\":[[\"平曲线\",0,2],[\"纵坡及竖曲线\",2,2]"))
      << book.substr(0, 2000);
  EXPECT_NE(std::string::npos, book.find("{\"name\":\"检查\"")) << book.substr(0, 400);
  // The design elevation at the PVI as a number with three decimals.
  EXPECT_NE(std::string::npos, book.find("[112.775,\"0.000\"]"));
}

// An opened file becomes its box's text: the header the reader finds, its title line left out.
TEST(RoutePageApi, ElevationFileBecomesTheBoxsText) {
  const std::string file =
      "纵断面变坡点表\n变坡点桩号,高程,竖曲线半径\nK0+000,100,\nK0+700,114,8000\n";
  const std::string opened = page_elevation_file(0, file.data(), static_cast<int>(file.size()));
  EXPECT_EQ(
      "{\"ok\":true,\"text\":\"变坡点桩号\\t高程\\t竖曲线半径\\nK0+000\\t100\\t\\nK0+"
      "700\\t114\\t8000\\n\"}",
      opened);
  const std::string ground = "桩号,地面高程\nK0+200,101\n";
  EXPECT_EQ("{\"ok\":true,\"text\":\"桩号\\t地面高程\\nK0+200\\t101\\n\"}",
            std::string(page_elevation_file(1, ground.data(), static_cast<int>(ground.size()))));
  const std::string binary("\0\x01\x02\xff\xfe", 5);
  const std::string refused =
      page_elevation_file(0, binary.data(), static_cast<int>(binary.size()));
  EXPECT_EQ(0u, refused.find("{\"ok\":false,\"message\":\"")) << refused;
  EXPECT_NE("{\"ok\":false,\"message\":\"\"}", refused);
}

}  // namespace
