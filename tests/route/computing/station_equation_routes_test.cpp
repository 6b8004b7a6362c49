// Routes whose station numbers jump: curves placed by true distance, the grid in each segment of
// numbering, the equations' rows and cells, refusals and notes, and the slopes of every row against
// the same route written in distances without equations.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "route/computing/route_request.h"
#include "route/computing/transition_check.h"
#include "route/presenting/check_table.h"
#include "route/presenting/route_messages.h"
#include "route/presenting/superelevation_table.h"
#include "route/reading/curve_cells.h"
#include "route/reading/equations_table.h"

namespace {

// JD1 turns right from −2 % to 6 % over 100 → 160 and 200 → 260.
constexpr const char* kJd1 = "JD1,右,100,160,200,260,-2,6\n";

std::string Table(const std::string& curves, const std::string& equations) {
  std::string text = "交点,转向,K1,K2,K3,K4,I1,I2\n" + std::string(kJd1) + curves;
  if (!equations.empty()) {
    text += "断链前桩号,断链后桩号\n" + equations;
  }
  return text;
}

RouteAnswer Answer(const std::string& table, const std::string& interval = "50") {
  RouteRequest request;
  request.table_bytes = table;
  request.texts.interval = interval;
  return AnswerRouteRequest(request);
}

// One row as the test reads it: its station, its true distance and its 断链 cell.
struct Row {
  std::string station;
  std::string distance;
  std::string equation;

  bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* os) {
  *os << row.station << " @ " << row.distance << " " << row.equation;
}

std::vector<Row> RowsOf(const TextTable& table) {
  std::vector<Row> rows;
  for (std::size_t i = 1; i < table.size(); ++i) {
    rows.push_back({table[i][1].text, table[i][3].text, table[i].back().text});
  }
  return rows;
}

struct RouteCase {
  const char* name;
  std::string curves;     // below JD1
  std::string equations;  // the second table's rows
  // The same curves written in their true distances: the route without equations that must give
  // every row's slopes bit for bit.
  std::string unrolled;
  std::vector<Row> rows;
};

class EquationRoute : public testing::TestWithParam<RouteCase> {};

TEST_P(EquationRoute, ListsEachPlaceOnceWithItsDistanceAndTheSlopesOfThatDistance) {
  const RouteAnswer answer = Answer(Table(GetParam().curves, GetParam().equations));
  ASSERT_TRUE(answer.ok()) << (answer.problems.empty()
                                   ? answer.field_problems.front().message
                                   : RouteProblemMessage(answer.problems.front()));
  const RouteSections sections = ComputeRouteSections(answer.route, answer.settings);
  ASSERT_TRUE(sections.problem.ok());
  const TextTable table = SuperelevationTable(answer.route, answer.settings, sections);
  EXPECT_EQ("累距（米）", table[0][3].text);
  EXPECT_EQ("断链", table[0].back().text);
  EXPECT_EQ(GetParam().rows, RowsOf(table));

  const RouteAnswer unrolled = Answer(Table(GetParam().unrolled, ""));
  ASSERT_TRUE(unrolled.ok());
  for (const RouteSection& section : sections.sections) {
    const std::optional<RouteSection> expected = RouteSectionAt(unrolled.route, section.distance);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(expected->left, section.left) << section.distance;
    EXPECT_EQ(expected->right, section.right) << section.distance;
    EXPECT_EQ(expected->segment, section.segment) << section.distance;
  }
}

const std::string kLong = "K0+300.000 = K0+280.000 长链 20.000 m";
const std::string kShort = "K0+300.000 = K0+350.000 短链 50.000 m";

INSTANTIATE_TEST_SUITE_P(
    Routes, EquationRoute,
    testing::Values(
        // K0+300 = K0+280 on the grid, between the curves: 280 … 300 listed twice.
        RouteCase{"LongChainBetweenCurves",
                  "JD2,左,320,380,420,480,-2,4\n",
                  "K0+300,K0+280\n",
                  "JD2,左,340,400,440,500,-2,4\n",
                  {{"K0+100.000", "100.000", ""},
                   {"K0+150.000", "150.000", ""},
                   {"K0+160.000", "160.000", ""},
                   {"K0+200.000", "200.000", ""},
                   {"K0+250.000", "250.000", ""},
                   {"K0+260.000", "260.000", ""},
                   {"K0+300.000", "300.000", kLong},
                   {"K0+280.000", "300.000", kLong},
                   {"K0+300.000", "320.000", ""},
                   {"K0+320.000", "340.000", ""},
                   {"K0+350.000", "370.000", ""},
                   {"K0+380.000", "400.000", ""},
                   {"K0+400.000", "420.000", ""},
                   {"K0+420.000", "440.000", ""},
                   {"K0+450.000", "470.000", ""},
                   {"K0+480.000", "500.000", ""},
                   {"K0+500.000", "520.000", ""}}},
        // K0+300 = K0+350: 300 … 350 never occur.
        RouteCase{"ShortChainBetweenCurves",
                  "JD2,左,400,460,500,560,-2,4\n",
                  "K0+300,K0+350\n",
                  "JD2,左,350,410,450,510,-2,4\n",
                  {{"K0+100.000", "100.000", ""},
                   {"K0+150.000", "150.000", ""},
                   {"K0+160.000", "160.000", ""},
                   {"K0+200.000", "200.000", ""},
                   {"K0+250.000", "250.000", ""},
                   {"K0+260.000", "260.000", ""},
                   {"K0+300.000", "300.000", kShort},
                   {"K0+350.000", "300.000", kShort},
                   {"K0+400.000", "350.000", ""},
                   {"K0+450.000", "400.000", ""},
                   {"K0+460.000", "410.000", ""},
                   {"K0+500.000", "450.000", ""},
                   {"K0+550.000", "500.000", ""},
                   {"K0+560.000", "510.000", ""},
                   {"K0+600.000", "550.000", ""}}},
        // Off the grid, inside the tangent: a grid station on each side of it.
        RouteCase{"EquationInsideATangent",
                  "JD2,左,320,380,420,480,-2,4\n",
                  "K0+310,K0+290\n",
                  "JD2,左,340,400,440,500,-2,4\n",
                  {{"K0+100.000", "100.000", ""},
                   {"K0+150.000", "150.000", ""},
                   {"K0+160.000", "160.000", ""},
                   {"K0+200.000", "200.000", ""},
                   {"K0+250.000", "250.000", ""},
                   {"K0+260.000", "260.000", ""},
                   {"K0+300.000", "300.000", ""},
                   {"K0+310.000", "310.000", "K0+310.000 = K0+290.000 长链 20.000 m"},
                   {"K0+290.000", "310.000", "K0+310.000 = K0+290.000 长链 20.000 m"},
                   {"K0+300.000", "320.000", ""},
                   {"K0+320.000", "340.000", ""},
                   {"K0+350.000", "370.000", ""},
                   {"K0+380.000", "400.000", ""},
                   {"K0+400.000", "420.000", ""},
                   {"K0+420.000", "440.000", ""},
                   {"K0+450.000", "470.000", ""},
                   {"K0+480.000", "500.000", ""},
                   {"K0+500.000", "520.000", ""}}},
        // A long chain, then a short one: JD3 counts from the second equation's distance.
        RouteCase{"TwoEquations",
                  "JD2,左,320,380,420,480,-2,4\nJD3,右,560,620,660,720,-2,3\n",
                  "K0+300,K0+280\nK0+500,K0+540\n",
                  "JD2,左,340,400,440,500,-2,4\nJD3,右,540,600,640,700,-2,3\n",
                  {{"K0+100.000", "100.000", ""},
                   {"K0+150.000", "150.000", ""},
                   {"K0+160.000", "160.000", ""},
                   {"K0+200.000", "200.000", ""},
                   {"K0+250.000", "250.000", ""},
                   {"K0+260.000", "260.000", ""},
                   {"K0+300.000", "300.000", kLong},
                   {"K0+280.000", "300.000", kLong},
                   {"K0+300.000", "320.000", ""},
                   {"K0+320.000", "340.000", ""},
                   {"K0+350.000", "370.000", ""},
                   {"K0+380.000", "400.000", ""},
                   {"K0+400.000", "420.000", ""},
                   {"K0+420.000", "440.000", ""},
                   {"K0+450.000", "470.000", ""},
                   {"K0+480.000", "500.000", ""},
                   {"K0+500.000", "520.000", "K0+500.000 = K0+540.000 短链 40.000 m"},
                   {"K0+540.000", "520.000", "K0+500.000 = K0+540.000 短链 40.000 m"},
                   {"K0+550.000", "530.000", ""},
                   {"K0+560.000", "540.000", ""},
                   {"K0+600.000", "580.000", ""},
                   {"K0+620.000", "600.000", ""},
                   {"K0+650.000", "630.000", ""},
                   {"K0+660.000", "640.000", ""},
                   {"K0+700.000", "680.000", ""},
                   {"K0+720.000", "700.000", ""},
                   {"K0+750.000", "730.000", ""}}}),
    [](const testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

TEST(EquationRoute, WithoutEquationsTheTableKeepsItsColumns) {
  const RouteAnswer answer = Answer(Table("JD2,左,320,380,420,480,-2,4\n", ""));
  ASSERT_TRUE(answer.ok());
  const TextTable table = SuperelevationTable(answer.route, answer.settings,
                                              ComputeRouteSections(answer.route, answer.settings));
  EXPECT_EQ(8u, table[0].size());
  EXPECT_EQ("左侧横坡 Ip(L)（%）", table[0][3].text);
}

// A long chain whose repeated numbers hold the next curve's K1: the first place is taken, after
// the curve above, and named for the designer to check.
TEST(EquationRoute, PlacesARepeatedNumberAtItsFirstPlaceAndNotesIt) {
  const RouteAnswer answer = Answer(Table("JD2,左,290,350,400,460,-2,4\n", "K0+300,K0+280\n"));
  ASSERT_TRUE(answer.ok());
  const RouteCurve& jd2 = answer.route.curves[1];
  EXPECT_EQ(290.0, jd2.k1);
  EXPECT_EQ(370.0, jd2.k2);
  EXPECT_EQ(480.0, jd2.k4);
  ASSERT_EQ(1u, answer.notes.size());
  EXPECT_EQ("第 3 行 K1：桩号在长链重复的一段之中，取其第一次出现处（累距 290.000 m），请核对",
            RouteNoteMessage(answer.notes[0]));
}

// The motivating table: the next curve's K1 is below the previous K4 in number, but lies after
// the equation along the road.
TEST(EquationRoute, AcceptsACurveWhoseNumbersFallBelowThePreviousOnesAfterALongChain) {
  const std::string curves = "JD2,左,250,300,350,400,-2,4\n";
  EXPECT_FALSE(Answer(Table(curves, "")).ok());
  const RouteAnswer answer = Answer(Table(curves, "K0+300,K0+200\n"));
  ASSERT_TRUE(answer.ok());
  EXPECT_EQ(350.0, answer.route.curves[1].k1);
  EXPECT_EQ(1u, answer.route.curves[1].segments[0]);
}

// A level place whose number a long chain gives the road twice says which of the two it is.
TEST(EquationRoute, ALevelPlaceAmongRepeatedNumbersCarriesItsDistance) {
  const RouteAnswer answer = Answer(Table("JD2,左,250,300,350,400,-2,4\n", "K0+300,K0+200\n"));
  ASSERT_TRUE(answer.ok());
  ASSERT_EQ(4u, answer.checks.size());
  const TextTable table = CheckTable(answer.route, answer.checks);
  ASSERT_EQ(5u, table.size());
  ASSERT_EQ("过零桩号", table[0][11].text);
  // JD1's level places lie before the chain, whose numbers the road has once.
  EXPECT_EQ(FormatStation(answer.checks[0].crossing_station, "K"), table[1][11].text);
  // JD2's first one lies 50 m past the chain, where K0+250 … K0+300 come a second time.
  const double place = answer.checks[2].crossing_station;
  ASSERT_GT(place, 350.0);
  ASSERT_LT(place, 400.0);
  EXPECT_EQ(FormatStation(place - 100, "K") + "（累距 " + FormatFixed(place, 3) + " m）",
            table[3][11].text);
}

struct RefusalCase {
  const char* name;
  std::string table;
  std::string from;
  std::vector<std::string> messages;
};

class EquationRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(EquationRefusal, NamesTheLineAndTheRule) {
  RouteRequest request;
  request.table_bytes = GetParam().table;
  request.texts.interval = "50";
  request.texts.from = GetParam().from;
  const RouteAnswer answer = AnswerRouteRequest(request);
  std::vector<std::string> messages;
  for (const RouteProblem& problem : answer.problems) {
    messages.push_back(RouteProblemMessage(problem));
  }
  for (const FieldProblem& problem : answer.field_problems) {
    messages.push_back(problem.message);
  }
  EXPECT_EQ(GetParam().messages, messages);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, EquationRefusal,
    testing::Values(
        RefusalCase{"StationInAShortChainsGap",
                    Table("JD2,左,320,380,420,480,-2,4\n", "K0+300,K0+350\n"),
                    "",
                    {"第 3 行 K1：断链所分的各段桩号中，没有一段在上一桩号（K0+260.000）之后含有此"
                     "桩号：它落在短链缺少的桩号之中，或次序颠倒。"}},
        RefusalCase{"StationsOutOfOrderAlongTheRoad",
                    Table("JD2,左,380,320,420,480,-2,4\n", "K0+300,K0+280\n"),
                    "",
                    {"第 3 行 K2：断链所分的各段桩号中，没有一段在上一桩号（K0+380.000）之后含有此"
                     "桩号：它落在短链缺少的桩号之中，或次序颠倒。"}},
        RefusalCase{"EquationWithoutAJump",
                    Table("JD2,左,320,380,420,480,-2,4\n", "K0+300,K0+300\n"),
                    "",
                    {"第 5 行：断链前后桩号相同，不是断链。"}},
        RefusalCase{"EquationCellThatDoesNotRead",
                    Table("JD2,左,320,380,420,480,-2,4\n", "K0+300,K0+2x0\n"),
                    "",
                    {"第 5 行 断链后桩号：输入的不是有效数值。请输入以米计的桩号，例如 "
                     "12345.678，或桩号写法，"
                     "例如 K12+345.678。"}},
        RefusalCase{"StartInAShortChainsGap",
                    Table("JD2,左,400,460,500,560,-2,4\n", "K0+300,K0+350\n"),
                    "320",
                    {"S：桩号“320”落在短链缺少的桩号之中，路线上没有这个桩号。"}}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// S after E in number, but before it along the road: a range like any other.
TEST(EquationRoute, ComparesStartAndEndByDistance) {
  RouteRequest request;
  const std::string table = Table("JD2,左,320,380,420,480,-2,4\n", "K0+300,K0+280\n");
  request.table_bytes = table;
  request.texts.interval = "50";
  request.texts.from = "295";
  request.texts.to = "285";
  const RouteAnswer answer = AnswerRouteRequest(request);
  ASSERT_TRUE(answer.ok()) << answer.field_problems.front().message;
  const RouteSections sections = ComputeRouteSections(answer.route, answer.settings);
  ASSERT_EQ(4u, sections.sections.size());
  EXPECT_EQ(295.0, sections.sections.front().distance);
  EXPECT_EQ(305.0, sections.sections.back().distance);
  EXPECT_EQ(285.0, sections.sections.back().station);
}

// Given apart (the window's 断链 table, --breaks), the equations replace the file's own, and
// their refusals are told apart from the table's.
TEST(EquationRoute, TakesEquationsGivenApartAndRefusesTheirCellsByRow) {
  const std::string table = Table("JD2,左,320,380,420,480,-2,4\n", "");
  RouteRequest request;
  request.table_bytes = table;
  const EquationCells good = {{"", ""}, {"K0+300", "K0+280"}};
  request.equation_cells = &good;
  const RouteAnswer answer = AnswerRouteRequest(request);
  ASSERT_TRUE(answer.ok());
  EXPECT_EQ(340.0, answer.route.curves[1].k1);

  const EquationCells bad = {{"K0+300", "abc"}};
  request.equation_cells = &bad;
  const RouteAnswer refused = AnswerRouteRequest(request);
  ASSERT_EQ(1u, refused.equation_problems.size());
  EXPECT_EQ(1, refused.equation_problems[0].line);
  EXPECT_EQ(TableColumn::AheadStation, refused.equation_problems[0].column);
  // The curves' order is not judged by equations that were refused.
  EXPECT_TRUE(refused.problems.empty());

  request.equation_cells = nullptr;
  request.breaks_bytes = "断链\nK0+300=K0+280\n";
  EXPECT_EQ(340.0, AnswerRouteRequest(request).route.curves[1].k1);
}

// Opened in the window and saved again, the second table comes back as it went.
TEST(EquationRoute, TheRouteFileKeepsItsSecondTable) {
  const OpenedCells opened = CellsOfFile(Table("JD2,左,320,380,420,480,-2,4\n", "K0+300,K0+280\n"));
  ASSERT_TRUE(opened.problems.empty());
  EXPECT_EQ(2u, opened.cells.size());
  EXPECT_EQ((EquationCells{{"K0+300", "K0+280"}}), opened.equations);
  const OpenedCells again = CellsOfFile(CurveCellsFile(opened.cells, opened.equations));
  EXPECT_EQ(opened.cells, again.cells);
  EXPECT_EQ(opened.equations, again.equations);
}

}  // namespace
