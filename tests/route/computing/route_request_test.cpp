// The route request: the same answer from a file's bytes and from the window's cells, every kind
// of refusal with the rules for numbers that are no road's, and sections streamed as computed.
#include "route/computing/route_request.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

#include "route/presenting/route_messages.h"
#include "route/reading/curve_cells.h"
#include "route/reading/route_reader.h"
#include "tools/long_route.h"

namespace {

const CurveRow kJd1 = {"JD1", "右", "100", "160", "200", "260", "2", "6"};
const CurveRow kJd2 = {"JD2", "左", "300", "340", "380", "420", "2", "4"};

// The cells as a curve table file, its header on line 1.
std::string FileOf(const CurveCells& cells) {
  std::string file = "交点,转向,K1,K2,K3,K4,I1,I2\n";
  for (const CurveRow& row : cells) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      file += (c > 0 ? "," : "") + row[c];
    }
    file += "\n";
  }
  return file;
}

// A refusal as "K2 BadCell" (a table's, with its column) or "DL" (a field's).
std::vector<std::string> Refusals(const RouteAnswer& answer) {
  std::vector<std::string> refusals;
  for (const RouteProblem& problem : answer.problems) {
    refusals.push_back(std::string(ColumnName(problem.column)) + " " +
                       std::to_string(static_cast<int>(problem.fault)));
  }
  for (const FieldProblem& problem : answer.field_problems) {
    refusals.push_back(SettingFieldName(problem.field));
  }
  return refusals;
}

std::string Fault(const char* column, RouteFault fault) {
  return std::string(column) + " " + std::to_string(static_cast<int>(fault));
}

struct RequestCase {
  const char* name;
  CurveCells cells;
  const char* interval;
  const char* from;
  const char* to;
  std::vector<std::string> refusals;  // as Refusals gives them; none: a route
};

CurveRow With(CurveRow row, RouteColumn column, const char* text) {
  row[static_cast<std::size_t>(column)] = text;
  return row;
}

class RouteRequestCase : public testing::TestWithParam<RequestCase> {};

TEST_P(RouteRequestCase, BytesAndCellsGiveTheSameAnswer) {
  const RequestCase& c = GetParam();
  RouteRequest from_cells;
  from_cells.cells = &c.cells;
  from_cells.texts.interval = c.interval;
  from_cells.texts.from = c.from;
  from_cells.texts.to = c.to;
  RouteRequest from_bytes = from_cells;
  from_bytes.cells = nullptr;
  const std::string file = FileOf(c.cells);
  from_bytes.table_bytes = file;

  const RouteAnswer cells = AnswerRouteRequest(from_cells);
  const RouteAnswer bytes = AnswerRouteRequest(from_bytes);
  EXPECT_EQ(c.refusals, Refusals(cells));
  EXPECT_EQ(c.refusals, Refusals(bytes));
  EXPECT_EQ(c.refusals.empty(), cells.ok());
  ASSERT_EQ(cells.problems.size(), bytes.problems.size());
  for (std::size_t i = 0; i < cells.problems.size(); ++i) {
    // A file's header is its line 1; the window numbers its rows from 1.
    EXPECT_EQ(cells.problems[i].line == 0 ? 0 : cells.problems[i].line + 1, bytes.problems[i].line);
    EXPECT_EQ(cells.problems[i].text, bytes.problems[i].text);
  }
  ASSERT_EQ(cells.route.curves.size(), bytes.route.curves.size());
  for (std::size_t i = 0; i < cells.route.curves.size(); ++i) {
    EXPECT_EQ(cells.route.curves[i].k4, bytes.route.curves[i].k4);
    EXPECT_EQ(cells.route.curves[i].i2, bytes.route.curves[i].i2);
    EXPECT_EQ(cells.route.curves[i].line + 1, bytes.route.curves[i].line);
  }
  EXPECT_EQ(cells.settings.interval, bytes.settings.interval);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RouteRequestCase,
    testing::Values(
        RequestCase{"TwoCurves", {kJd1, kJd2}, "20", "", "", {}},
        RequestCase{"RangeInsideTheRoute", {kJd1, kJd2}, "10", "K0+150", "200", {}},
        RequestCase{"CellNotANumber",
                    {kJd1, With(kJd2, RouteColumn::K2, "3x0")},
                    "20",
                    "",
                    "",
                    {Fault("K2", RouteFault::BadCell)}},
        RequestCase{
            "StationsAtTheLimit",
            {{"JD1", "右", "-10000000", "-9999940", "9999800", "K10000+000", "-2", "-100%"}},
            "20",
            "-10000000",
            "10000000",
            {Fault("", RouteFault::TooManySections)}},
        RequestCase{"StationBeyondTheLimit",
                    {kJd1, With(kJd2, RouteColumn::K4, "K10000+000.001")},
                    "20",
                    "",
                    "",
                    {Fault("K4", RouteFault::StationBeyondLimit)}},
        RequestCase{
            "SlopesBeyondTheLimit",
            {With(kJd1, RouteColumn::I1, "-100.5"), With(kJd2, RouteColumn::I2, "1e30%")},
            "20",
            "",
            "",
            {Fault("I1", RouteFault::SlopeBeyondLimit), Fault("I2", RouteFault::SlopeBeyondLimit)}},
        RequestCase{"SlopesAtTheLimit",
                    {With(kJd1, RouteColumn::I1, "-100"), With(kJd2, RouteColumn::I2, "100%")},
                    "20",
                    "",
                    "",
                    {}},
        RequestCase{
            "CurvesOverlap", {kJd2, kJd1}, "20", "", "", {Fault("K1", RouteFault::CurvesOverlap)}},
        RequestCase{"ZeroInterval", {kJd1}, "0", "", "", {"DL"}},
        RequestCase{"HexInterval", {kJd1}, "0x10", "", "", {"DL"}},
        RequestCase{"SubnormalInterval", {kJd1}, "1e-320", "", "", {"DL"}},
        RequestCase{"IntervalBelowAMillimetre", {kJd1}, "0.0009", "", "", {"DL"}},
        RequestCase{"IntervalOfAMillimetre", {kJd1}, "0.001", "", "", {}},
        RequestCase{"IntervalBeyondTheLimit", {kJd1}, "99999999999", "", "", {"DL"}},
        // A DL within the limit whose multiples around the curves are not.
        RequestCase{"DefaultEndBeyondTheLimit",
                    {With(kJd1, RouteColumn::K4, "7000000")},
                    "6000000",
                    "",
                    "",
                    {"DL"}},
        RequestCase{"DefaultRangeWithinTheLimit",
                    {With(kJd1, RouteColumn::K4, "7000000")},
                    "5000000",
                    "",
                    "",
                    {}},
        RequestCase{"IntervalNearTheLargestNumber", {kJd1}, "1e308", "", "", {"DL"}},
        // Stations are written to the millimetre: a shorter transition would list one station
        // twice with two slopes.
        RequestCase{"TransitionShorterThanAMillimetre",
                    {With(kJd1, RouteColumn::K2, "100.0000001")},
                    "20",
                    "",
                    "",
                    {Fault("K2", RouteFault::TransitionTooShort)}},
        RequestCase{"TransitionOfAMillimetre",
                    {With(With(kJd1, RouteColumn::K2, "100.001"), RouteColumn::K3, "100.001")},
                    "20",
                    "",
                    "",
                    {}},
        RequestCase{"StartNotAStation", {kJd1}, "20", "K0+1x0", "", {"S"}},
        RequestCase{"EndBeyondTheLimit", {kJd1}, "20", "", "2e7", {"E"}},
        RequestCase{"StartAfterEnd", {kJd1}, "20", "300", "200", {"E"}},
        RequestCase{"StartAfterTheDefaultEnd", {kJd1}, "20", "K0+300", "", {"E"}},
        // Every refusal at once: the table's and the fields'.
        RequestCase{"TableAndFields",
                    {With(kJd1, RouteColumn::Turn, "0")},
                    "-5",
                    "x",
                    "",
                    {Fault("转向", RouteFault::BadCell), "DL", "S"}},
        RequestCase{"TooManySections",
                    {kJd1},
                    "0.001",
                    "0",
                    "2000",
                    {Fault("", RouteFault::TooManySections)}},
        RequestCase{"NoCurves", {}, "20", "", "", {Fault("交点", RouteFault::NoCurves)}}),
    [](const testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

struct MessageCase {
  const char* name;
  const char* interval;
  const char* from;
  const char* to;
  const char* message;  // of the first field refused
};

class RouteSettingsMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(RouteSettingsMessage, NamesTheValueAndTheRule) {
  const SettingsRead read = ReadRouteSettings(GetParam().interval, GetParam().from, GetParam().to);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(GetParam().message, read.problems.front().message);
  EXPECT_EQ(SettingFieldName(read.problems.front().field) + "：" + read.problems.front().reason,
            read.problems.front().message);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, RouteSettingsMessage,
    testing::Values(
        MessageCase{"ZeroInterval", "0", "", "", "DL：断面间距须大于零，以米计，例如 20。"},
        MessageCase{"NegativeInterval", "-20", "", "", "DL：断面间距须大于零，以米计，例如 20。"},
        MessageCase{"HexInterval", "0x10", "", "",
                    "DL：输入的不是有效数值。断面间距须大于零，以米计，例如 20。"},
        MessageCase{"HugeInterval", "1e400", "", "",
                    "DL：输入的数值超出允许范围。断面间距须大于零，以米计，例如 20。"},
        MessageCase{"SubnormalInterval", "1e-320", "", "",
                    "DL：断面间距小于 0.001 m：桩号写到毫米，断面间距须不小于 0.001 m。"},
        MessageCase{"IntervalBeyondTheLimit", "1e308", "", "",
                    "DL：断面间距“1e308”超出 10000 km：道路的桩号不超过 ±10000000 m。"},
        MessageCase{"StartNotAStation", "20", "K1+2000", "",
                    "S：输入的不是有效数值。请输入以米计的桩号，例如 12345.678，或桩号写法，例如 "
                    "K12+345.678。"},
        MessageCase{"EndBeyondTheLimit", "20", "", "-1e300",
                    "E：桩号超出 ±10000 km：道路的桩号不超过 ±10000000 m。"},
        MessageCase{"StartAfterEnd", "20", "300", "200",
                    "E：起始桩号在终止桩号之后，没有要列出的断面。"}),
    [](const testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

struct CheckSettingsCase {
  const char* name;
  const char* width;
  const char* max_rate;
  const char* min_rate;
  std::optional<double> read_width;
  std::optional<double> read_max;
  double read_min;
  std::vector<std::string> messages;
};

class CheckSettings : public testing::TestWithParam<CheckSettingsCase> {};

TEST_P(CheckSettings, ReadsTheWidthAndTheLimitsOrNamesTheFieldRefused) {
  const CheckSettingsCase& c = GetParam();
  SettingsRead read;
  ReadCheckSettings(c.width, c.max_rate, c.min_rate, read);
  std::vector<std::string> messages;
  for (const FieldProblem& problem : read.problems) {
    messages.push_back(problem.message);
  }
  EXPECT_EQ(c.messages, messages);
  EXPECT_EQ(c.read_width, read.settings.width);
  EXPECT_EQ(c.read_max, read.settings.max_rate);
  EXPECT_EQ(c.read_min, read.settings.min_rate);
}

const char* kRateAccepted = "渐变率须大于零，写成 1/n 或小数，例如 1/330 或 0.003。";

INSTANTIATE_TEST_SUITE_P(
    Fields, CheckSettings,
    testing::Values(
        CheckSettingsCase{"AllBlank", "", "", "", std::nullopt, std::nullopt, 1.0 / 330, {}},
        CheckSettingsCase{"AllGiven", "3.75", "1/175", "0.004", 3.75, 1.0 / 175, 0.004, {}},
        CheckSettingsCase{
            "FullWidth", "３.７５", "１／１７５", " 1/300 ", 3.75, 1.0 / 175, 1.0 / 300, {}},
        CheckSettingsCase{"EveryOneRefused",
                          "0",
                          "2/175",
                          "-1/330",
                          std::nullopt,
                          std::nullopt,
                          1.0 / 330,
                          {"B′：宽度须大于零，以米计（中线至边缘），例如 3.75。",
                           std::string("最大渐变率：") + kRateAccepted,
                           std::string("最小渐变率：") + kRateAccepted}},
        CheckSettingsCase{"AtTheLimits", "100", "1/10", "0.1", 100.0, 0.1, 0.1, {}},
        CheckSettingsCase{"NumbersNoRoadHas",
                          "1e308",
                          "2",
                          "1/9",
                          std::nullopt,
                          std::nullopt,
                          1.0 / 330,
                          {"B′：宽度“1e308”超出范围：中线至边缘的宽度须在 0.001 m 至 100 m 之间。",
                           "最大渐变率：渐变率“2”过陡：边缘的渐变率不超过 1/10，写成 1/n 或小数，"
                           "例如 1/330 或 0.003。",
                           "最小渐变率：渐变率“1/9”过陡：边缘的渐变率不超过 1/10，写成 1/n 或小数，"
                           "例如 1/330 或 0.003。"}},
        CheckSettingsCase{
            "SubnormalWidth",
            "1e-320",
            "",
            "",
            std::nullopt,
            std::nullopt,
            1.0 / 330,
            {"B′：宽度“1e-320”超出范围：中线至边缘的宽度须在 0.001 m 至 100 m 之间。"}},
        CheckSettingsCase{
            "MinimumSteeperThanMaximum",
            "",
            "1/175",
            "1/100",
            std::nullopt,
            1.0 / 175,
            1.0 / 100,
            {"最小渐变率：最小渐变率 1/100 大于最大渐变率 1/175：排水所需的最小渐变率须"
             "不大于最大渐变率。"}}),
    [](const testing::TestParamInfo<CheckSettingsCase>& info) { return info.param.name; });

// A valid answer carries the check of both transitions and the note on same-sign slopes.
TEST(RouteRequest, AnswersWithTheCheckAndTheNotes) {
  const CurveCells cells = {kJd1};
  RouteRequest request;
  request.cells = &cells;
  request.texts.width = "3.75";
  const RouteAnswer answer = AnswerRouteRequest(request);
  ASSERT_TRUE(answer.ok());
  EXPECT_EQ(3.75, answer.settings.width);
  ASSERT_EQ(2u, answer.checks.size());
  EXPECT_EQ(CheckTransitions(answer.route, answer.settings).size(), answer.checks.size());
  ASSERT_EQ(1u, answer.sign_notes.size());  // JD1 has I1 = 2 and I2 = 6
  EXPECT_EQ(SignWarnings(answer.route), answer.sign_notes);
  request.texts.width = "宽";
  EXPECT_EQ(SettingField::Width, AnswerRouteRequest(request).field_problems.at(0).field);
}

TEST(RouteRequest, CellMessagesNameTheValueAndTheRule) {
  const CurveCells cells = {With(With(kJd1, RouteColumn::K1, "-1e8"), RouteColumn::I2, "150%")};
  RouteRequest request;
  request.cells = &cells;
  const RouteAnswer answer = AnswerRouteRequest(request);
  ASSERT_EQ(2u, answer.problems.size());
  EXPECT_EQ("第 1 行 K1：桩号“-1e8”超出 ±10000 km：道路的桩号不超过 ±10000000 m。",
            RouteProblemMessage(answer.problems[0]));
  EXPECT_EQ("第 1 行 I2：横坡“150%”超出 ±100 %：道路的横坡不超过 ±100 %。",
            RouteProblemMessage(answer.problems[1]));
}

void ExpectSameSections(const RouteSections& expected, const std::vector<RouteSection>& streamed) {
  ASSERT_EQ(expected.sections.size(), streamed.size());
  for (std::size_t i = 0; i < streamed.size(); ++i) {
    EXPECT_EQ(expected.sections[i].station, streamed[i].station) << i;
    EXPECT_EQ(expected.sections[i].left, streamed[i].left) << i;
    EXPECT_EQ(expected.sections[i].right, streamed[i].right) << i;
    EXPECT_EQ(expected.sections[i].curve, streamed[i].curve) << i;
    EXPECT_EQ(expected.sections[i].segment, streamed[i].segment) << i;
  }
}

struct StreamCase {
  const char* name;
  const char* interval;
  const char* from;
  const char* to;
  std::size_t at_least;  // sections
};

class ForEachRouteSectionCase : public testing::TestWithParam<StreamCase> {};

// The sections handed on one by one are those of the whole table, in the same order: grid and key
// stations merged, each once.
TEST_P(ForEachRouteSectionCase, GivesTheSectionsOfTheWholeTable) {
  static const std::string csv = LongRouteCsv(40);
  RouteRequest request;
  request.table_bytes = csv;
  request.texts.interval = GetParam().interval;
  request.texts.from = GetParam().from;
  request.texts.to = GetParam().to;
  const RouteAnswer answer = AnswerRouteRequest(request);
  ASSERT_TRUE(answer.ok());
  std::vector<RouteSection> streamed;
  const RouteProblem problem =
      ForEachRouteSection(answer.route, answer.settings,
                          [&](const RouteSection& section) { streamed.push_back(section); });
  EXPECT_TRUE(problem.ok());
  EXPECT_GE(streamed.size(), GetParam().at_least);
  // Ascending, each station once.
  for (std::size_t i = 1; i < streamed.size(); ++i) {
    ASSERT_LT(streamed[i - 1].station, streamed[i].station) << i;
  }
  ExpectSameSections(ComputeRouteSections(answer.route, answer.settings), streamed);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ForEachRouteSectionCase,
    testing::Values(StreamCase{"EveryTwentyMetres", "20", "", "", 1000},
                    StreamCase{"EveryMetre", "1", "", "", 19000},
                    StreamCase{"OffTheGrid", "7.3", "K1+234.5", "K9+876.5", 1000},
                    // Grid stations that fall on key stations and on E are given once.
                    StreamCase{"EveryMillimetreOverAFewMetres", "0.001", "K0+300", "K0+310", 10000},
                    StreamCase{"WiderThanTheRoute", "1e6", "", "", 2}),
    [](const testing::TestParamInfo<StreamCase>& info) { return info.param.name; });

TEST(ForEachRouteSection, RefusesTooManySectionsBeforeGivingAny) {
  RouteRequest request;
  const CurveCells cells = {kJd1};
  request.cells = &cells;
  const RouteAnswer answer = AnswerRouteRequest(request);
  ASSERT_TRUE(answer.ok());
  RouteSettings settings = answer.settings;
  settings.interval = 0.0001;
  settings.from = 0;
  settings.to = 1000;
  std::size_t given = 0;
  const RouteProblem problem =
      ForEachRouteSection(answer.route, settings, [&](const RouteSection&) { ++given; });
  EXPECT_EQ(RouteFault::TooManySections, problem.fault);
  EXPECT_EQ(0u, given);
}

// Curves without I1 and I2 take the default I1 and the criteria table's I2 by R, whether the table
// comes as a file's bytes or as the window's cells; the reader's notes come with the answer.
TEST(AnswerRouteRequest, TakesTheDefaultI1AndTheCriteriaTableFromBytesAndCells) {
  const SuperelevationCriteria criteria{{{250, 6, 2}, {700, 3, 3}}};
  const CurveCells cells = {
      CurveRow{"JD1", "右", "100", "160", "200", "260", "", "", "", "", "", "", "700"}};
  const std::string bytes = "交点,转向,K1,K2,K3,K4,R\nJD1,右,100,160,200,260,700\n";
  RouteRequest from_cells;
  from_cells.cells = &cells;
  RouteRequest from_bytes;
  from_bytes.table_bytes = bytes;
  for (RouteRequest* request : {&from_cells, &from_bytes}) {
    request->texts.i1 = "-2.5%";
    request->criteria = &criteria;
    const RouteAnswer answer = AnswerRouteRequest(*request);
    ASSERT_TRUE(answer.ok()) << testing::PrintToString(Refusals(answer));
    ASSERT_EQ(1u, answer.route.curves.size());
    EXPECT_EQ(-2.5f, answer.route.curves[0].i1);
    EXPECT_EQ(3.0f, answer.route.curves[0].i2);
    ASSERT_EQ(2u, answer.notes.size());
    // The cells are numbered by row, the file by line below its header.
    const std::string line = request == &from_cells ? "1" : "2";
    EXPECT_EQ("第 " + line + " 行 I2：按半径 700 m 查超高取值表，取 3",
              RouteNoteMessage(answer.notes[0]));
    EXPECT_EQ("第 " + line + " 行 I1：路拱横坡取 -2.5", RouteNoteMessage(answer.notes[1]));
  }
}

TEST(AnswerRouteRequest, RefusesADefaultI1ThatIsNoSlope) {
  const CurveCells cells = {kJd1};
  const char* texts[] = {"x", "101", "2..5"};
  for (const char* text : texts) {
    RouteRequest request;
    request.cells = &cells;
    request.texts.i1 = text;
    EXPECT_EQ((std::vector<std::string>{"I1"}), Refusals(AnswerRouteRequest(request))) << text;
  }
  RouteRequest blank;
  blank.cells = &cells;
  blank.texts.i1 = "  ";
  EXPECT_TRUE(AnswerRouteRequest(blank).ok());
}

}  // namespace
