// The page's C functions answer with the core's own texts and bytes.
#include "web/route_page_api.h"

#include <gtest/gtest.h>

#include <string>

#include "output/text_table.h"
#include "route/route_inputs.h"
#include "route/superelevation_table.h"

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
  const std::string answer = page_route(kGrid.c_str(), "10", "", "");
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

// The report for the browser's print: the curves as lines of the block, each cell at its
// column; the stations' heading, and their rows with each curve's caption on a line before them.
TEST(RoutePageApi, ReportHasTheCurvesInTheBlockAndTheStationsAsRows) {
  ASSERT_NE(std::string::npos,
            std::string(page_route(kGrid.c_str(), "10", "", "")).find("\"ok\":true"));
  const std::string report = page_report("直曲表.csv");
  // Where the text stands; a text not found stands nowhere, after everything.
  const auto at = [&](const std::string& text) {
    const std::size_t found = report.find(text);
    EXPECT_NE(std::string::npos, found) << text << " in " << report;
    return found;
  };
  const std::size_t block = at("\"block\":");
  const std::size_t heading = at("\"heading\":");
  const std::size_t rows = at("\"rows\":");
  ASSERT_LT(block, heading) << report;
  ASSERT_LT(heading, rows) << report;
  // The curves' heading and first row in the block, at their columns (交点 4 wide, 转向 4).
  EXPECT_LT(block, at("[[4,\"交点\"],[10,\"转向\"],[16,\"K1\"]"));
  EXPECT_LT(at("[[4,\"JD1\"],[10,\"右\"],[16,\"K0+300.000\"]"), heading) << report;
  EXPECT_EQ(report.substr(heading, at(",\"rows\"") - heading),
            "\"heading\":[\"序号\",\"桩号\",\"桩号 （米）\",\"左侧横坡 Ip(L)（%）\","
            "\"右侧横坡 Ip(R)（%）\",\"交点\",\"主点\",\"段落\"]");
  EXPECT_LT(rows, at("[[2,\"交点 JD1　ZH K0+300.000　HY K0+370.000　YH K0+466.000　HZ "
                     "K0+536.000\"]],[[0,\"1\"],[0,\"K0+300.000\"]"))
      << report;
}

TEST(RoutePageApi, RefusedCellCarriesItsRowColumnAndMessage) {
  const std::string grid = Grid({{"JD1", "右", "K0+300", "abc", "K0+466", "K0+536", "-2", "6"}});
  const std::string answer = page_route(grid.c_str(), "20", "", "");
  EXPECT_NE(std::string::npos, answer.find("\"ok\":false")) << answer;
  EXPECT_NE(std::string::npos,
            answer.find("{\"line\":1,\"column\":\"K2\",\"message\":\"第 1 行 K2："))
      << answer;
}

TEST(RoutePageApi, TransitionAnswersTheDialogue) {
  const std::string answer = page_transition("1", "1", "100", "-2", "160", "6", "100", "15");
  EXPECT_NE(std::string::npos, answer.find("\"message\":\"\"")) << answer;
  EXPECT_NE(std::string::npos,
            answer.find("[\"3\",\"K0+130.000\",\"130.000\",\"30.000\",\"2.000\",\"-4.000\"]"))
      << answer;
  const std::string refused = page_transition("1", "1", "x", "-2", "160", "6", "100", "");
  EXPECT_EQ(std::string::npos, refused.find("\"table\"")) << refused;
  EXPECT_NE(std::string::npos, refused.find("输入的不是有效数值")) << refused;
}

}  // namespace
