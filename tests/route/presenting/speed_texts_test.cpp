// The design speed in words: the field's choices, the statement in every heading, the notes.
#include "route/presenting/speed_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "route/computing/route_request.h"
#include "route/presenting/route_report.h"
#include "route/presenting/route_workbook.h"
#include "route/reading/curve_cells.h"

namespace {

TEST(DesignSpeedChoices, OfferNotGivenThenTheSpeedsFastestFirst) {
  EXPECT_EQ((std::vector<std::string>{"未给出", "120", "100", "80", "60", "40", "30", "20"}),
            DesignSpeedChoices());
}

TEST(DesignSpeedChoices, TurnIntoTheSettingsTextAndBack) {
  EXPECT_EQ(std::nullopt, SpeedTextOfChoice(0));
  EXPECT_EQ(std::nullopt, SpeedTextOfChoice(8));
  EXPECT_EQ(std::nullopt, SpeedTextOfChoice(-1));
  const std::vector<std::string> choices = DesignSpeedChoices();
  for (int i = 1; i < static_cast<int>(choices.size()); ++i) {
    EXPECT_EQ(choices[static_cast<std::size_t>(i)], SpeedTextOfChoice(i));
    EXPECT_EQ(i, SpeedChoiceOfText(choices[static_cast<std::size_t>(i)]));
  }
  EXPECT_EQ(0, SpeedChoiceOfText("70"));
  EXPECT_EQ(0, SpeedChoiceOfText(""));
  EXPECT_EQ(0, SpeedChoiceOfText("未给出"));
}

struct StatementCase {
  const char* name;
  const char* speed;  // "": none
  const char* method;
  const char* max_rate;
  const char* statement;
};

class Statement : public testing::TestWithParam<StatementCase> {};

RouteSettings SettingsOf(const char* speed, const char* method, const char* max_rate) {
  SettingTexts texts;
  if (*speed != '\0') {
    texts.speed = speed;
  }
  texts.section.method = method;
  texts.max_rate = max_rate;
  const SettingTextsRead read = ReadSettingTexts(texts);
  EXPECT_TRUE(read.ok());
  return read.settings;
}

TEST_P(Statement, NamesTheSpeedAndWhereTheGradientCameFrom) {
  const StatementCase& c = GetParam();
  EXPECT_EQ(c.statement, DesignSpeedStatement(SettingsOf(c.speed, c.method, c.max_rate)));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Statement,
    testing::Values(
        StatementCase{"InnerEdge", "60", "绕内边线", "",
                      "设计速度 60 km/h，最大超高渐变率 1/125（边线）"},
        StatementCase{"OwnMethod", "60", "", "", "设计速度 60 km/h，最大超高渐变率 1/175（中线）"},
        StatementCase{"Given", "60", "绕内边线", "1/150",
                      "设计速度 60 km/h，最大超高渐变率按给定 1/150（标准为 1/125，边线）"},
        StatementCase{"GivenAsTheStandards", "80", "绕中线", "1/200",
                      "设计速度 80 km/h，最大超高渐变率按给定 1/200（标准为 1/200，中线）"},
        StatementCase{"NoSpeed", "", "绕内边线", "1/150", ""},
        StatementCase{"Nothing", "", "", "", ""}),
    [](const testing::TestParamInfo<StatementCase>& info) { return info.param.name; });

struct NoteCase {
  const char* name;
  SpeedNote note;
  const char* message;
};

class NoteMessage : public testing::TestWithParam<NoteCase> {};

TEST_P(NoteMessage, NamesTheFiguresAndTheCurve) {
  EXPECT_EQ(GetParam().message, SpeedNoteMessage(GetParam().note));
}

SpeedNote Note(SpeedNoteKind kind, int kmh, double value, double limit, bool steep = false,
               const char* name = "JD3") {
  SpeedNote note;
  note.kind = kind;
  note.kmh = kmh;
  note.line = 5;
  note.name = name;
  note.value = value;
  note.limit = limit;
  note.axis = RateAxis::Edge;
  note.steep_crown = steep;
  return note;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NoteMessage,
    testing::Values(
        NoteCase{"GivenRate", Note(SpeedNoteKind::GivenRate, 60, 1.0 / 150, 1.0 / 125),
                 "最大渐变率按给定 1/150，不用设计速度 60 km/h 的标准值 1/125（边线）"},
        NoteCase{"PlainRadius", Note(SpeedNoteKind::BelowPlainRadius, 60, 1200, 1500),
                 "第 5 行 JD3：不设超高，半径 1200 m 小于设计速度 60 km/h 不设超高的最小半径 "
                 "1500 m（路拱横坡不大于 2 %）"},
        NoteCase{"PlainRadiusSteepCrown",
                 Note(SpeedNoteKind::BelowPlainRadius, 60, 1850.5, 1900, true),
                 "第 5 行 JD3：不设超高，半径 1850.5 m 小于设计速度 60 km/h 不设超高的最小半径 "
                 "1900 m（路拱横坡大于 2 %）"},
        NoteCase{"LeastRadius", Note(SpeedNoteKind::BelowLeastRadius, 60, 100, 125),
                 "第 5 行 JD3：半径 100 m 小于设计速度 60 km/h 圆曲线最小半径的极限值 125 m"},
        NoteCase{"LeastRadiusUnnamed", Note(SpeedNoteKind::BelowLeastRadius, 20, 12, 15, false, ""),
                 "第 5 行：半径 12 m 小于设计速度 20 km/h 圆曲线最小半径的极限值 15 m"}),
    [](const testing::TestParamInfo<NoteCase>& info) { return info.param.name; });

// The report and the workbook of one curve of radius 100 m, checked.
struct Source {
  Route route;
  RouteSections sections;
  std::vector<TransitionCheck> checks;
  RouteSettings settings;
};

Source SourceOf(const char* speed, const char* max_rate) {
  Source source;
  RouteRequest request;
  const std::string table = "交点,转向,K1,K2,K3,K4,I1,I2,R\nJD1,右,100,160,200,260,-2,6,100\n";
  request.table_bytes = table;
  if (*speed != '\0') {
    request.texts.speed = speed;
  }
  request.texts.max_rate = max_rate;
  request.texts.width = "3.75";
  RouteAnswer answer = AnswerRouteRequest(request);
  EXPECT_TRUE(answer.ok());
  source.route = std::move(answer.route);
  source.settings = answer.settings;
  source.checks = std::move(answer.checks);
  source.sections = ComputeRouteSections(source.route, source.settings);
  return source;
}

std::vector<std::string> HeadingTexts(const RouteReportSource& source) {
  std::vector<std::string> lines;
  for (const std::vector<PrintText>& line : RouteReportHeadingLines(source)) {
    std::string joined;
    for (const PrintText& text : line) {
      joined += text.text;
    }
    lines.push_back(joined);
  }
  return lines;
}

TEST(RouteReportHeading, StatesTheSpeedAfterTheGradientLimits) {
  const Source built = SourceOf("60", "");
  RouteReportSource source{"直曲表.csv", &built.route, built.settings, &built.sections};
  source.checks = &built.checks;
  const std::vector<std::string> lines = HeadingTexts(source);
  const auto limits =
      std::find(lines.begin(), lines.end(), "最大渐变率：1/175，最小渐变率（排水）：1/330");
  ASSERT_NE(lines.end(), limits);
  ASSERT_NE(lines.end(), limits + 1);
  EXPECT_EQ("设计速度 60 km/h，最大超高渐变率 1/175（中线）", *(limits + 1));
  // The workbook's heading block is the report's.
  const std::vector<std::string> workbook = RouteWorkbookHeading(source);
  EXPECT_NE(workbook.end(), std::find(workbook.begin(), workbook.end(),
                                      "设计速度 60 km/h，最大超高渐变率 1/175（中线）"));
}

TEST(RouteReportHeading, StatesAGivenGradientAndKeepsTheOldLinesWithoutASpeed) {
  const Source given = SourceOf("60", "1/150");
  RouteReportSource source{"直曲表.csv", &given.route, given.settings, &given.sections};
  source.checks = &given.checks;
  const std::vector<std::string> lines = HeadingTexts(source);
  EXPECT_NE(lines.end(),
            std::find(lines.begin(), lines.end(),
                      "设计速度 60 km/h，最大超高渐变率按给定 1/150（标准为 1/175，中线）"));
  const Source without = SourceOf("", "1/150");
  RouteReportSource plain{"直曲表.csv", &without.route, without.settings, &without.sections};
  plain.checks = &without.checks;
  const std::vector<std::string> old = HeadingTexts(plain);
  EXPECT_EQ(lines.size(), old.size() + 1);
  for (const std::string& line : old) {
    EXPECT_EQ(std::string::npos, line.find("设计速度")) << line;
  }
}

TEST(RouteReport, NotesTheRadiusBelowTheSpeedsUnderTheCheck) {
  const Source built = SourceOf("60", "");
  RouteReportSource source{"直曲表.csv", &built.route, built.settings, &built.sections};
  source.checks = &built.checks;
  const Report report = BuildRouteReport(source);
  std::vector<std::string> lines;
  for (const ReportItem& item : report.items) {
    if (item.kind == ReportItem::Kind::PrintLine && !item.texts.empty()) {
      lines.push_back(item.texts.front().text);
    }
  }
  EXPECT_NE(
      lines.end(),
      std::find(lines.begin(), lines.end(),
                "注：第 2 行 JD1：半径 100 m 小于设计速度 60 km/h 圆曲线最小半径的极限值 125 m"));
}

}  // namespace
