// The route request: the same answer from a file's bytes and from the window's cells, every kind
// of refusal with the rules for numbers that are no road's, sections streamed as computed, and
// routes whose station numbers jump.
#include "route/computing/route_request.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "route/computing/transition_check.h"
#include "route/presenting/check_table.h"
#include "route/presenting/route_messages.h"
#include "route/presenting/setting_refusals.h"
#include "route/presenting/superelevation_table.h"
#include "route/reading/curve_cells.h"
#include "route/reading/equations_table.h"
#include "route/reading/route_reader.h"
#include "tools/long_route.h"

namespace {

// Two curve rows in plain metres, with JD2 (300 → 420) lying after JD1 (100 → 260). Given in the
// opposite order, the curves overlap.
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
    // The fault is written as its enum's integer. Table problems come first and field problems
    // after them, so the expected lists keep that order.
    refusals.push_back(std::string(ColumnName(problem.column)) + " " +
                       std::to_string(static_cast<int>(problem.fault)));
  }
  for (const FieldProblem& problem : answer.field_problems) {
    refusals.push_back(SettingFieldName(problem.field));
  }
  return refusals;
}

std::string Fault(const char* column, RouteFault fault) {
  // For a problem tied to no column, such as TooManySections, the column text is empty and the
  // string starts with a space.
  return std::string(column) + " " + std::to_string(static_cast<int>(fault));
}

// One request given both as cells and as a file: the curve rows, the DL, S and E texts, and the
// refusals expected.
struct RequestCase {
  const char* name;
  CurveCells cells;
  const char* interval;
  const char* from;
  const char* to;
  std::vector<std::string> refusals;  // as Refusals gives them; none: a route
};

// The row is taken by value, so kJd1 and kJd2 stay unchanged. Calls nest to replace several cells.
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
  // The bytes request copies every text from the cells request. Only the table's source differs.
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
    // Curves carry their source line with the same offset of one.
    EXPECT_EQ(cells.route.curves[i].line + 1, bytes.route.curves[i].line);
  }
  EXPECT_EQ(cells.settings.interval, bytes.settings.interval);
}

// StationsAtTheLimit reads ±10000000 m but refuses the 20 m grid over 20000 km as too many
// sections. TooManySections asks for 2000 / 0.001 = 2,000,000 stations. In
// DefaultEndBeyondTheLimit, K4 = 7000000 rounded up to a multiple of DL 6000000 gives 12000000,
// beyond 10000000. With DL 5000000 it gives exactly 10000000. The interval must be at least 0.001,
// and hex text is not read as a number.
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

// The texts of one settings request, and the whole message expected for the first field refused.
struct MessageCase {
  const char* name;
  const char* interval;
  const char* from;
  const char* to;
  const char* message;  // of the first field refused
};

class RouteSettingsMessage : public testing::TestWithParam<MessageCase> {};

// The problems of the texts read once (ReadSettingTexts), then those of their order.
std::vector<FieldProblem> SettingProblems(const SettingTexts& texts) {
  const SettingTextsRead read = ReadSettingTexts(texts);
  std::vector<FieldProblem> problems = read.problems;
  // Order problems go after the read problems, so a field that does not read is always reported
  // before any problem of order.
  for (const FieldProblem& problem : SettingOrderProblems(read, texts, true)) {
    problems.push_back(problem);
  }
  return problems;
}

TEST_P(RouteSettingsMessage, NamesTheValueAndTheRule) {
  SettingTexts texts;
  texts.interval = GetParam().interval;
  texts.from = GetParam().from;
  texts.to = GetParam().to;
  const std::vector<FieldProblem> problems = SettingProblems(texts);
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(GetParam().message, SettingRefusalMessage(problems.front()));
  // Every message is the field's name, a full-width colon, then the reason.
  EXPECT_EQ(
      SettingFieldName(problems.front().field) + "：" + SettingRefusalReason(problems.front()),
      SettingRefusalMessage(problems.front()));
}

// A text that does not read ("0x10") and one that overflows a double ("1e400") put that fact ahead
// of the rule. 1e308 reads as a number but is refused against the 10000 km limit. K1+2000 is
// refused as no valid station.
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

// The width and the maximum rate are optional, since a blank text leaves them unset. The minimum
// rate always has a value and falls back to 1/330.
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
  SettingTexts texts;
  texts.width = c.width;
  texts.max_rate = c.max_rate;
  texts.min_rate = c.min_rate;
  // The texts are read twice: once here for the settings, and once in SettingProblems for the
  // messages.
  const SettingTextsRead read = ReadSettingTexts(texts);
  std::vector<std::string> messages;
  for (const FieldProblem& problem : SettingProblems(texts)) {
    messages.push_back(SettingRefusalMessage(problem));
  }
  EXPECT_EQ(c.messages, messages);
  EXPECT_EQ(c.read_width, read.settings.width);
  EXPECT_EQ(c.read_max, read.settings.max_rate);
  EXPECT_EQ(c.read_min, read.settings.min_rate);
}

// The reason shared by a rate that does not read and one not above zero. "2/175" gets it as well
// as "-1/330".
const char* kRateAccepted = "渐变率须大于零，写成 1/n 或小数，例如 1/330 或 0.003。";

// Full-width digits and slash, and surrounding spaces, still read. The limits are 0.001 m to 100 m
// for the width and 1/100000 to 1/10 for a rate. A refused width or maximum stays unset, and a
// refused minimum falls back to 1/330. In MinimumSteeperThanMaximum both rates read and keep their
// values, yet the order check refuses the minimum.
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
            "FlatterThanAnyEdge",
            "",
            "1e-299",
            "1/1e300",
            std::nullopt,
            std::nullopt,
            1.0 / 330,
            {"最大渐变率：渐变率“1e-299”过缓：边缘的渐变率不小于 1/100000，写成 1/n 或"
             "小数，例如 1/330 或 0.003。",
             "最小渐变率：渐变率“1/1e300”过缓：边缘的渐变率不小于 1/100000，写成 1/n "
             "或小数，例如 1/330 或 0.003。"}},
        CheckSettingsCase{"AtTheFlattest", "", "1/100000", "0.00001", std::nullopt, 1e-5, 1e-5, {}},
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
// The fields start from the default texts and a route without settings from the default numbers:
// the two must be the same settings.
TEST(ReadSettingTexts, TheDefaultTextsReadAsTheDefaultSettings) {
  const SettingTextsRead read = ReadSettingTexts(SettingTexts{});
  ASSERT_TRUE(read.ok());
  const RouteSettings defaults;
  EXPECT_EQ(read.settings.interval, defaults.interval);
  EXPECT_EQ(read.settings.min_rate, defaults.min_rate);
  // The two defaults pinned as numbers, so that a change to either shows here: 20 m and 1/330.
  EXPECT_EQ(defaults.interval, 20);
  EXPECT_EQ(defaults.min_rate, 1.0 / 330);
}

TEST(RouteRequest, AnswersWithTheCheckAndTheNotes) {
  const CurveCells cells = {kJd1};
  RouteRequest request;
  request.cells = &cells;
  request.texts.width = "3.75";
  const RouteAnswer answer = AnswerRouteRequest(request);
  ASSERT_TRUE(answer.ok());
  EXPECT_EQ(3.75, answer.settings.width);
  // JD1 has two transitions, and the answer carries a check for each, the same as CheckTransitions
  // gives.
  ASSERT_EQ(2u, answer.checks.size());
  EXPECT_EQ(CheckTransitions(answer.route, answer.settings).size(), answer.checks.size());
  ASSERT_EQ(1u, answer.sign_notes.size());  // JD1 has I1 = 2 and I2 = 6
  EXPECT_EQ(SignWarnings(answer.route), answer.sign_notes);
  request.texts.width = "宽";
  // A width that does not read is a field refusal. at(0) makes an empty list fail the test instead
  // of reading out of range.
  EXPECT_EQ(SettingField::Width, AnswerRouteRequest(request).field_problems.at(0).field);
}

TEST(RouteRequest, CellMessagesNameTheValueAndTheRule) {
  // Both cells of the same row are refused, in column order: K1 (beyond ±10000 km) and then I2
  // (beyond ±100 %). Cells are numbered from row 1.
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

// Compares every section by station, slopes, curve and segment. The index is streamed so a failure
// names the section.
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

// A lower bound on the number of sections streamed, not an exact count.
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
  // The long table is built only once for all instances, since it is static, and kept alive for
  // the request's bytes.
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

// Twenty metres and one metre over the whole route, a DL of 7.3 m starting and ending off the
// grid, 10 m at 0.001 m (10,000 stations, still allowed), and a DL wider than the whole route,
// which still gives at least two sections.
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
  // The settings are edited after reading, past what AnswerRouteRequest would accept: 1000 /
  // 0.0001 = 10,000,000 stations.
  RouteSettings settings = answer.settings;
  settings.interval = 0.0001;
  settings.from = 0;
  settings.to = 1000;
  std::size_t given = 0;
  const RouteProblem problem =
      ForEachRouteSection(answer.route, settings, [&](const RouteSection&) { ++given; });
  EXPECT_EQ(RouteFault::TooManySections, problem.fault);
  // The count is refused before the callback runs, so nothing is handed on.
  EXPECT_EQ(0u, given);
}

// Curves without I1 and I2 take the default I1 and the criteria table's I2 by R, whether the table
// comes as a file's bytes or as the window's cells; the reader's notes come with the answer.
TEST(AnswerRouteRequest, TakesTheDefaultI1AndTheCriteriaTableFromBytesAndCells) {
  // JD1 has no I1 or I2 cells. The cells row puts R in its thirteenth cell, and the file names R
  // in its header.
  const SuperelevationCriteria criteria{{{250, 6, 2}, {700, 3, 3}}};
  const CurveCells cells = {
      CurveRow{"JD1", "右", "100", "160", "200", "260", "", "", "", "", "", "", "700"}};
  const std::string bytes = "交点,转向,K1,K2,K3,K4,R\nJD1,右,100,160,200,260,700\n";
  RouteRequest from_cells;
  from_cells.cells = &cells;
  RouteRequest from_bytes;
  from_bytes.table_bytes = bytes;
  // Both sources get the same default I1 text and criteria. Only the line number in the notes
  // differs.
  for (RouteRequest* request : {&from_cells, &from_bytes}) {
    request->texts.i1 = "-2.5%";
    request->criteria = &criteria;
    const RouteAnswer answer = AnswerRouteRequest(*request);
    ASSERT_TRUE(answer.ok()) << testing::PrintToString(Refusals(answer));
    ASSERT_EQ(1u, answer.route.curves.size());
    // The curve's slopes are floats. "-2.5%" reads as -2.5, and the R of 700 m takes 3 from the
    // criteria.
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
  // A word, a slope past 100, and a number written wrong are each refused in the I1 field alone.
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
  // A blank default, even spaces only, is no default and no refusal.
  EXPECT_TRUE(AnswerRouteRequest(blank).ok());
}

// Requests of routes whose station numbers jump: curves placed by true distance, the grid in each
// segment of numbering, the equations' rows and cells, refusals and notes, and the slopes of every
// row against the same route written in distances without equations.
namespace equations {

// JD1 turns right from −2 % to 6 % over 100 → 160 and 200 → 260.
constexpr const char* kJd1 = "JD1,右,100,160,200,260,-2,6\n";

std::string Table(const std::string& curves, const std::string& equations) {
  std::string text = "交点,转向,K1,K2,K3,K4,I1,I2\n" + std::string(kJd1) + curves;
  if (!equations.empty()) {
    text += "断链前桩号,断链后桩号\n" + equations;
  }
  return text;
}

// A 50 m grid unless another is given. Stations, range and settings otherwise keep their defaults.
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

// Row 0 is the header and is skipped. Cell 1 is the station, cell 3 the true distance and the last
// cell the 断链 entry, as checked against the header below.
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
  // Every listed row in order, the header excepted.
  std::vector<Row> rows;
};

class EquationRoute : public testing::TestWithParam<RouteCase> {};

TEST_P(EquationRoute, ListsEachPlaceOnceWithItsDistanceAndTheSlopesOfThatDistance) {
  const RouteAnswer answer = Answer(Table(GetParam().curves, GetParam().equations));
  ASSERT_TRUE(answer.ok()) << (answer.problems.empty()
                                   ? SettingRefusalMessage(answer.field_problems.front())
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

// At K0+300 the numbering returns to K0+280, so 280 … 300 occur twice and the road is 20 m longer
// than its numbers. kShort skips 300 … 350 and is 50 m shorter.
const std::string kLong = "K0+300.000 = K0+280.000 长链 20.000 m";
const std::string kShort = "K0+300.000 = K0+350.000 短链 50.000 m";

// Both sides of an equation are listed at the same distance. After a long chain of 20 m, K0+300 is
// 320 m along the road. After a short chain of 50 m, K0+400 is 350 m along. In TwoEquations,
// K0+500 comes at 520 m and is also K0+540, so JD3's K1 560 lies 540 m along.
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
  // Without equations the table has 8 columns, and cell 3 is the left slope instead of the 累距
  // column.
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
  // Without the equation, K1 250 lies below JD1's K4 260 and the table is refused.
  EXPECT_FALSE(Answer(Table(curves, "")).ok());
  // After a long chain of 100 m, 250 is 350 m along the road. segments[0] is 1: the second stretch
  // of numbering, counted from 0.
  const RouteAnswer answer = Answer(Table(curves, "K0+300,K0+200\n"));
  ASSERT_TRUE(answer.ok());
  EXPECT_EQ(350.0, answer.route.curves[1].k1);
  EXPECT_EQ(1u, answer.route.curves[1].segments[0]);
}

// A level place whose number a long chain gives the road twice says which of the two it is.
TEST(EquationRoute, ALevelPlaceAmongRepeatedNumbersCarriesItsDistance) {
  const RouteAnswer answer = Answer(Table("JD2,左,250,300,350,400,-2,4\n", "K0+300,K0+200\n"));
  ASSERT_TRUE(answer.ok());
  // Two curves with two transitions each give four checks. The check table adds its header row to
  // them.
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
  // The place is shown by its number, its distance less the 100 m long chain, together with its
  // distance, since that number occurs twice on the road.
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

// Table refusals come before field refusals, the same order Refusals uses.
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
    messages.push_back(SettingRefusalMessage(problem));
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
  // 295 lies before the equation at K0+300, at 295 m. 285 lies after it, at 300 + (285 − 280) =
  // 305 m, so S comes first along the road.
  const RouteAnswer answer = AnswerRouteRequest(request);
  ASSERT_TRUE(answer.ok()) << SettingRefusalMessage(answer.field_problems.front());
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
  // A blank row of equation cells is ignored. K0+300 = K0+280 moves JD2's K1 320 to 340 m along,
  // though the file has no equations.
  const EquationCells good = {{"", ""}, {"K0+300", "K0+280"}};
  request.equation_cells = &good;
  const RouteAnswer answer = AnswerRouteRequest(request);
  ASSERT_TRUE(answer.ok());
  EXPECT_EQ(340.0, answer.route.curves[1].k1);

  const EquationCells bad = {{"K0+300", "abc"}};
  request.equation_cells = &bad;
  // Cell "abc" is refused as row 1, in the ahead station column. That problem goes to
  // equation_problems, and the curves are not judged by the refused equation.
  const RouteAnswer refused = AnswerRouteRequest(request);
  ASSERT_EQ(1u, refused.equation_problems.size());
  EXPECT_EQ(1, refused.equation_problems[0].line);
  EXPECT_EQ(TableColumn::AheadStation, refused.equation_problems[0].column);
  // The curves' order is not judged by equations that were refused.
  EXPECT_TRUE(refused.problems.empty());

  request.equation_cells = nullptr;
  // Equations can also be given as text under their own 断链 header, written with "=", with the same
  // result.
  request.breaks_bytes = "断链\nK0+300=K0+280\n";
  EXPECT_EQ(340.0, AnswerRouteRequest(request).route.curves[1].k1);
}

// Opened in the window and saved again, the second table comes back as it went.
TEST(EquationRoute, TheRouteFileKeepsItsSecondTable) {
  const OpenedCells opened = CellsOfFile(Table("JD2,左,320,380,420,480,-2,4\n", "K0+300,K0+280\n"));
  ASSERT_TRUE(opened.problems.empty());
  // The two curve rows, JD1 and JD2. The equation rows are kept apart from them.
  EXPECT_EQ(2u, opened.cells.size());
  EXPECT_EQ((EquationCells{{"K0+300", "K0+280"}}), opened.equations);
  // Writing the cells and equations back to a file and opening it again must give both unchanged.
  const OpenedCells again = CellsOfFile(CurveCellsFile(opened.cells, opened.equations));
  EXPECT_EQ(opened.cells, again.cells);
  EXPECT_EQ(opened.equations, again.equations);
}

}  // namespace equations

}  // namespace
