// The route report as a value: title, heading block, curves as read, repeated column heading.
#include "route/presenting/route_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "entry/slope_sign.h"
#include "notation/text_columns.h"
#include "route/computing/route_request.h"
#include "route/computing/transition_check.h"
#include "route/presenting/check_table.h"
#include "route/presenting/route_report_chart.h"
#include "route/presenting/superelevation_table.h"
#include "route/reading/curve_cells.h"

namespace {

// Two curves: JD1 right 100 → 160, 200 → 260 from −2 % to 6 %; JD2 left 300 → 340, 380 → 420.
CurveCells TwoCurves() {
  return {{"JD1", "右", "100", "160", "200", "260", "-2", "6"},
          {"JD2", "左", "K0+300", "340", "380", "420", "-2", "4%"}};
}

// Every text of a line joined, columns dropped.
std::string Joined(const ReportItem& item) {
  std::string line;
  for (const PrintText& text : item.texts) {
    line += text.text + "|";
  }
  return line;
}

std::vector<std::string> Lines(const Report& report) {
  std::vector<std::string> lines;
  for (const ReportItem& item : report.items) {
    if (item.kind == ReportItem::Kind::PrintLine) {
      lines.push_back(Joined(item));
    }
  }
  return lines;
}

struct Built {
  Route route;
  RouteSections sections;
  Report report;
};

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
  // A plain title in the middle of the page, as design documents have it.
  EXPECT_EQ("路线超高横坡表|", lines[0]);
  const ReportItem& title = *std::find_if(
      built.report.items.begin(), built.report.items.end(),
      [](const ReportItem& item) { return item.kind == ReportItem::Kind::PrintLine; });
  EXPECT_TRUE(title.texts.front().centred);
  EXPECT_EQ("项目名称：|", lines[2]);
  EXPECT_EQ("路段：|", lines[3]);
  EXPECT_EQ("曲线表：直曲表.csv|", lines[4]);
  EXPECT_EQ("曲线数：2|", lines[5]);
  EXPECT_EQ("断面间距 DL：20 m|", lines[6]);
  EXPECT_EQ("桩号范围：K0+100.000| --- K0+420.000|", lines[7]);
  EXPECT_EQ(std::string(kSlopeConventionShort) + "|", lines[8]);
  // The title block, blanks to sign by hand.
  EXPECT_EQ("设计：　　　　|复核：　　　　|审核：　　　　|", lines[9]);
  EXPECT_EQ("图号：　　　　|日期：　　　　|", lines[10]);
}

TEST(RouteReport, HeadingBlockCarriesTheProjectSectionAndNames) {
  Built built = Build(20);
  RouteReportSource source{"直曲表.csv", &built.route, RouteSettings{}, &built.sections};
  source.heading = {"G15 沈海高速", "K0+100～K0+420", "张三", "李四",
                    "2026-12-13",   "王五",           "S-3-1"};
  built.report = BuildRouteReport(source);
  const std::vector<std::string> lines = Lines(built.report);
  EXPECT_EQ("项目名称：G15 沈海高速|", lines[2]);
  EXPECT_EQ("路段：K0+100～K0+420|", lines[3]);
  EXPECT_EQ("设计：张三|复核：李四|审核：王五|", lines[9]);
  EXPECT_EQ("图号：S-3-1|日期：2026-12-13|", lines[10]);
}

// The curves as read, as a ruled table under its title, before any other table.
TEST(RouteReport, CurvesAsReadBeforeTheTable) {
  const Built built = Build(20);
  const std::vector<std::string> lines = Lines(built.report);
  EXPECT_EQ("曲线表|", lines[12]);
  const auto first = std::find_if(built.report.items.begin(), built.report.items.end(),
                                  [](const ReportItem& item) { return item.table != nullptr; });
  ASSERT_NE(built.report.items.end(), first);
  const ReportTable& curves = *first->table;
  EXPECT_EQ(
      (std::vector<std::string>{"交点", "转向", "K1", "K2", "K3", "K4", "I1\n（%）", "I2\n（%）"}),
      curves.headings);
  ASSERT_EQ(2u, curves.rows);
  EXPECT_EQ((std::vector<std::string>{"JD1", "右", "K0+100.000", "K0+160.000", "K0+200.000",
                                      "K0+260.000", "-2.000", "6.000"}),
            curves.row(0).cells);
  EXPECT_EQ((std::vector<std::string>{"JD2", "左", "K0+300.000", "K0+340.000", "K0+380.000",
                                      "K0+420.000", "-2.000", "4.000"}),
            curves.row(1).cells);
  EXPECT_EQ(CellAlign::Right, curves.align[6]);
}

// The report of the check: B′ and the limits in the heading, the check table as a ruled table
// with the check's rows as the table writes them, between the curves and the stations.
TEST(RouteReport, CheckTableBeforeTheStationsWithWidthAndLimitsInTheHeading) {
  Built built = Build(20);
  RouteSettings settings;
  settings.width = 3.75;
  settings.max_rate = 1.0 / 175;
  const std::vector<TransitionCheck> checks = CheckTransitions(built.route, settings);
  RouteReportSource source{"直曲表.csv", &built.route, settings, &built.sections};
  source.checks = &checks;
  const Report report = BuildRouteReport(source);
  const std::vector<std::string> lines = Lines(report);
  EXPECT_EQ("旋转轴至边缘宽度 B′：3.75 m（曲线表中 B′ 列的值优先）|", lines[9]);
  EXPECT_EQ("最大渐变率：1/175，最小渐变率（排水）：1/330|", lines[10]);
  std::vector<const ReportTable*> tables;
  for (const ReportItem& item : report.items) {
    if (item.kind == ReportItem::Kind::Table) {
      tables.push_back(item.table.get());
    }
  }
  ASSERT_EQ(3u, tables.size());  // the curves, the check, the stations
  const ReportTable& check = *tables[1];
  const TextTable expected = CheckTable(built.route, checks);
  ASSERT_EQ(expected.size(), check.rows + 1);
  for (std::size_t i = 0; i < check.rows; ++i) {
    EXPECT_EQ(CellTexts(expected[i + 1]), check.row(i).cells) << i;
  }
  // JD1: Δi = 8 over 60 m, p̄ = 3.75 · 0.08 / 60 = 1/200 and p̂ = 1/133, beyond 1/175.
  EXPECT_EQ((std::vector<std::string>{"JD1", "第一", "K0+100.000", "K0+160.000", "60.000", "8.000",
                                      "-4.000", "3.75", "1/200", "1/133", "外侧", "K0+119.581",
                                      "1/152", "超限（峰值）"}),
            check.row(0).cells);
  EXPECT_EQ("最大渐变率\n（三次曲线）", check.headings[9]);
  EXPECT_EQ(CellAlign::Right, check.align[4]);
  EXPECT_EQ(CellAlign::Centre, check.align[0]);
  EXPECT_EQ(tables.back()->rows, built.sections.sections.size());
  // Without the sections the report is the check alone.
  source.sections = nullptr;
  const Report alone = BuildRouteReport(source);
  EXPECT_EQ(2, std::count_if(alone.items.begin(), alone.items.end(),
                             [](const ReportItem& item) { return item.table != nullptr; }));
}

// What follows a page break: a printed line's texts, or a table's headings.
std::string AfterBreak(const Report& report, std::size_t at) {
  for (std::size_t next = at + 1; next < report.items.size(); ++next) {
    const ReportItem& item = report.items[next];
    if (item.kind == ReportItem::Kind::PrintLine) {
      return Joined(item);
    }
    if (item.kind == ReportItem::Kind::Table) {
      std::string headings = "table:";
      for (const std::string& heading : item.table->headings) {
        headings += heading + "|";
      }
      return headings;
    }
  }
  return "nothing";
}

// The last table of the report: the stations.
const ReportTable& StationsTable(const Report& report) {
  for (auto item = report.items.rbegin(); item != report.items.rend(); ++item) {
    if (item->kind == ReportItem::Kind::Table) {
      return *item->table;
    }
  }
  ADD_FAILURE() << "no table";
  static const ReportTable none;
  return none;
}

// The check and the stations table each begin a page: a page break stands right before the
// check's title and before the stations' table.
TEST(RouteReport, CheckAndStationsEachBeginAPage) {
  Built built = Build(20);
  RouteSettings settings;
  settings.width = 3.75;
  const std::vector<TransitionCheck> checks = CheckTransitions(built.route, settings);
  RouteReportSource source{"直曲表.csv", &built.route, settings, &built.sections};
  source.checks = &checks;
  const Report report = BuildRouteReport(source);
  std::vector<std::string> after_breaks;
  for (std::size_t i = 0; i < report.items.size(); ++i) {
    if (report.items[i].kind == ReportItem::Kind::StartPage) {
      after_breaks.push_back(AfterBreak(report, i));
    }
  }
  EXPECT_EQ((std::vector<std::string>{"超高渐变率检查|",
                                      "table:序号|桩号|桩号\n（米）|左侧横坡\nIp(L)（%）|"
                                      "右侧横坡\nIp(R)（%）|交点|主点|段落|左侧边缘高差\n（m）|"
                                      "右侧边缘高差\n（m）|"}),
            after_breaks);
}

// The table's headings are the superelevation table's, each name over its symbol and unit.
TEST(RouteReport, TableHeadingsAreTheTablesNamesOverTheirUnits) {
  const Built built = Build(20);
  const ReportTable& table = StationsTable(built.report);
  EXPECT_EQ((std::vector<std::string>{"序号", "桩号", "桩号\n（米）", "左侧横坡\nIp(L)（%）",
                                      "右侧横坡\nIp(R)（%）", "交点", "主点", "段落"}),
            table.headings);
}

TEST(RouteReport, OneRowPerSectionAsTheTableWritesIt) {
  const Built built = Build(10);
  const TextTable expected = SuperelevationTable(built.route, RouteSettings{}, built.sections);
  const ReportTable& table = StationsTable(built.report);
  ASSERT_EQ(built.sections.sections.size(), table.rows);
  ASSERT_EQ(expected.size(), table.rows + 1);
  for (std::size_t i = 0; i < table.rows; ++i) {
    EXPECT_EQ(CellTexts(expected[i + 1]), table.row(i).cells) << i;
  }
}

// Each curve's first row carries a caption with its name and main points; its other rows the
// name continued, for a page they begin; a row between curves neither.
TEST(RouteReport, EachCurvesRowsFollowItsName) {
  const Built built = Build(20);
  const ReportTable& table = StationsTable(built.report);
  std::vector<std::string> captions;
  std::vector<std::string> continued;
  for (std::size_t i = 0; i < table.rows; ++i) {
    const ReportRow row = table.row(i);
    if (!row.group.empty()) {
      captions.push_back(row.group + " / " + row.cells[0]);
    }
    EXPECT_TRUE(row.group.empty() || row.continued.empty()) << i;
    continued.push_back(row.continued);
  }
  EXPECT_EQ((std::vector<std::string>{
                "交点 JD1　ZH K0+100.000　HY K0+160.000　YH K0+200.000　HZ K0+260.000 / 1",
                "交点 JD2　ZH K0+300.000　HY K0+340.000　YH K0+380.000　HZ K0+420.000 / 11"}),
            captions);
  // Rows 1–8 lie on JD1 (K0+100 … K0+260), row 9 (K0+280) between the curves.
  ASSERT_GT(continued.size(), 11u);
  EXPECT_EQ("", continued[0]);
  EXPECT_EQ("交点 JD1（续）", continued[1]);
  EXPECT_EQ("", continued[9]);
  EXPECT_EQ("交点 JD2（续）", continued[11]);
}

// Each page of the stations gets a strip of the rows it holds, from the first row's place to the
// last's.
TEST(RouteReport, EachPagesStripRunsFromItsFirstRowToItsLast) {
  const Built built = Build(20);
  const ReportTable& table = StationsTable(built.report);
  ASSERT_TRUE(table.strip);
  EXPECT_EQ(kRouteStripHeight, table.strip_height);
  const std::shared_ptr<const ReportChart> strip = table.strip(2, 6);
  ASSERT_NE(nullptr, strip);
  EXPECT_EQ(built.sections.sections[2].distance, strip->x_min);
  EXPECT_EQ(built.sections.sections[6].distance, strip->x_max);
}

// Figures stand right in their cells, texts in the middle: as the table marks its numbers.
TEST(RouteReport, NumbersStandRightAndTextsInTheMiddle) {
  const Built built = Build(20);
  const ReportTable& table = StationsTable(built.report);
  using enum CellAlign;
  EXPECT_EQ((std::vector<CellAlign>{Right, Centre, Right, Right, Right, Centre, Centre, Centre}),
            table.align);
}

// Character columns of a text as the report counts them (TextColumns).
int Columns(const std::string& text) {
  return static_cast<int>(TextColumns(text));
}

// The widths found from a few rows are those of every row: each column's widest text, heading
// lines included; with the edge heights and long names as well.
TEST(RouteReport, WidthsAreTheWidestTextOfEveryRow) {
  struct Case {
    const char* name;
    CurveCells cells;
    std::optional<double> width;
    double interval;
  };
  const Case cases[] = {
      {"TwoCurves", TwoCurves(), std::nullopt, 7},
      {"WithHeights", TwoCurves(), 3.75, 3},
      {"LongNameFarOn",
       {{"JD1", "右", "100", "160", "200", "260", "-2", "6"},
        {"交点名称很长的一个", "左", "K12+300", "12340", "12380", "12420", "-2", "-10"}},
       7.5,
       25}};
  for (const Case& c : cases) {
    const RouteRead read = ReadCurveCells(c.cells);
    ASSERT_TRUE(read.ok()) << c.name;
    RouteSettings settings;
    settings.interval = c.interval;
    settings.width = c.width;
    const RouteSections sections = ComputeRouteSections(read.route, settings);
    const Report report = BuildRouteReport({"", &read.route, settings, &sections});
    const ReportTable& table = StationsTable(report);
    std::vector<int> widest;
    for (const std::string& heading : table.headings) {
      int width = 0;
      std::size_t from = 0;
      for (std::size_t to = heading.find('\n');; to = heading.find('\n', from)) {
        width = std::max(width, Columns(heading.substr(from, to - from)));
        if (to == std::string::npos) {
          break;
        }
        from = to + 1;
      }
      widest.push_back(width);
    }
    for (std::size_t i = 0; i < table.rows; ++i) {
      const std::vector<std::string> cells = table.row(i).cells;
      ASSERT_EQ(widest.size(), cells.size()) << c.name;
      for (std::size_t k = 0; k < cells.size(); ++k) {
        widest[k] = std::max(widest[k], Columns(cells[k]));
      }
    }
    EXPECT_EQ(widest, table.widths) << c.name;
  }
}

// Upright while the columns' widest texts, two character columns apart, take at most 110 (the
// eight columns, and the ten with the edge heights); across the page once a long name makes more.
TEST(RouteReport, LaidAcrossThePageWhenTheColumnsNeedIt) {
  Built built = Build(20);
  EXPECT_FALSE(built.report.landscape);
  RouteSettings settings;
  settings.width = 3.75;
  const Report heights = BuildRouteReport({"直曲表.csv", &built.route, settings, &built.sections});
  EXPECT_EQ(10u, StationsTable(heights).headings.size());
  EXPECT_FALSE(heights.landscape);
  Route long_name = built.route;
  long_name.curves[1].name = "某高速公路第二合同段互通式立交";
  const Report wide = BuildRouteReport({"直曲表.csv", &long_name, settings, &built.sections});
  int columns = 0;
  for (const int width : StationsTable(wide).widths) {
    columns += width + 2;
  }
  EXPECT_GT(columns, 110);
  EXPECT_TRUE(wide.landscape);
}

// The report holds the route's chart below the heading block, before the curves; none without
// sections.
TEST(RouteReport, ChartBelowTheHeadingBlock) {
  Built built = Build(20);
  const std::vector<std::string> lines = Lines(built.report);
  std::size_t lines_before = 0;
  const ReportChart* chart = nullptr;
  for (const ReportItem& item : built.report.items) {
    if (item.kind == ReportItem::Kind::Chart) {
      chart = item.chart.get();
      break;
    }
    lines_before += item.kind == ReportItem::Kind::PrintLine ? 1 : 0;
  }
  ASSERT_NE(nullptr, chart);
  EXPECT_EQ("图号：　　　　|日期：　　　　|", lines[lines_before - 2]);
  EXPECT_EQ("曲线表|", lines[lines_before]);
  EXPECT_EQ(RouteReportChart(built.route, built.sections), *chart);
  RouteReportSource check_only{"直曲表.csv", &built.route, RouteSettings{}, nullptr};
  const Report alone = BuildRouteReport(check_only);
  EXPECT_TRUE(std::none_of(alone.items.begin(), alone.items.end(), [](const ReportItem& item) {
    return item.kind == ReportItem::Kind::Chart;
  }));
}

// Under a superelevation method the heading names the method and the cross section, and the
// stations table carries the widths and heights.
namespace methods {

// JD1 turns right 100 → 160, 300 → 360 from −2 % to 6 %.
RouteCurve Curve() {
  RouteCurve curve;
  curve.name = "JD1";
  curve.line = 2;
  curve.turn_direction = 1;
  curve.k1 = 100;
  curve.k2 = 160;
  curve.k3 = 300;
  curve.k4 = 360;
  curve.i1 = -2;
  curve.i2 = 6;
  return curve;
}

// Every print line's texts joined, without separators.
std::vector<std::string> Lines(const Report& report) {
  std::vector<std::string> lines;
  for (const ReportItem& item : report.items) {
    if (item.kind == ReportItem::Kind::PrintLine) {
      std::string line;
      for (const PrintText& text : item.texts) {
        line += text.text;
      }
      lines.push_back(line);
    }
  }
  return lines;
}

const ReportTable* LastTable(const Report& report) {
  const ReportTable* last = nullptr;
  for (const ReportItem& item : report.items) {
    if (item.kind == ReportItem::Kind::Table) {
      last = item.table.get();
    }
  }
  return last;
}

TEST(RouteReport, StatesTheMethodInTheHeadingAndAddsTheSectionsColumns) {
  const Route route{{Curve()}};
  RouteSettings settings;
  settings.method.method = SuperelevationMethod::AboutInnerEdge;
  settings.method.section = CrossSection{7, 0.75, -3};
  const RouteSections sections = ComputeRouteSections(route, settings);
  const Report report = BuildRouteReport({"直曲表.csv", &route, settings, &sections});
  const std::vector<std::string> lines = Lines(report);
  EXPECT_EQ(1, std::count(lines.begin(), lines.end(),
                          "超高方式：绕内边线旋转，线性渐变；路面宽 7.00 m，路肩 0.75 m，路肩横坡 "
                          "−3 %"));
  const ReportTable* stations = LastTable(report);
  ASSERT_NE(nullptr, stations);
  EXPECT_EQ(13u, stations->headings.size());
}

TEST(RouteReport, LeavesTheProgramsOwnMethodUnnamed) {
  const Route route{{Curve()}};
  const RouteSettings settings;
  const RouteSections sections = ComputeRouteSections(route, settings);
  const Report report = BuildRouteReport({"直曲表.csv", &route, settings, &sections});
  for (const std::string& line : Lines(report)) {
    EXPECT_EQ(std::string::npos, line.find("超高方式")) << line;
  }
}

TEST(MethodDescription, StatesTheMethodTheShapeAndTheSection) {
  SectionMethod method;
  EXPECT_EQ("绕中线旋转，两侧边缘同步三次渐变", MethodDescription(method));
  method.method = SuperelevationMethod::AboutInnerEdge;
  method.section = CrossSection{7, 0.75, -3};
  EXPECT_EQ("绕内边线旋转，线性渐变；路面宽 7.00 m，路肩 0.75 m，路肩横坡 −3 %",
            MethodDescription(method));
  method.method = SuperelevationMethod::AboutMedianEdge;
  method.shape = TransitionShape::Cubic;
  method.section = CrossSection{7.5, 0.75, -2.5};
  method.widening = 0.6;
  EXPECT_EQ(
      "绕中央分隔带边缘旋转，三次渐变；单侧行车道宽 7.50 m，路肩 0.75 m，路肩横坡 −2.5 %；"
      "加宽 0.60 m，线性过渡",
      MethodDescription(method));
  method.method = SuperelevationMethod::AboutCentreLine;
  method.widening.reset();
  method.widening_shape = TransitionShape::Cubic;
  method.design_line = DesignLine::CentreLine;
  EXPECT_EQ(
      "绕中线旋转，三次渐变；路面宽 7.50 m，路肩 0.75 m，路肩横坡 −2.5 %；加宽三次过渡；"
      "设计高：中线（正常路拱）",
      MethodDescription(method));
}

}  // namespace methods

}  // namespace

// A route whose numbers jump: the equation in the heading, the curves and the chart's ticks in
// the designer's numbers, the chart's mark at the equation's place, and the stations table with
// the distance and equation columns.
TEST(RouteReport, NamesTheStationEquationsAndWritesTheDesignersNumbers) {
  RouteRequest request;
  const std::string table =
      "交点,转向,K1,K2,K3,K4,I1,I2\nJD1,右,100,160,200,260,-2,6\nJD2,左,250,300,350,400,-2,4\n"
      "断链前桩号,断链后桩号\nK0+300,K0+200\n";
  request.table_bytes = table;
  const RouteAnswer answer = AnswerRouteRequest(request);
  ASSERT_TRUE(answer.ok());
  const RouteSections sections = ComputeRouteSections(answer.route, answer.settings);
  const Report report = BuildRouteReport({"r.csv", &answer.route, answer.settings, &sections});
  const std::vector<std::string> lines = Lines(report);
  EXPECT_NE(lines.end(),
            std::find(lines.begin(), lines.end(), "断链：K0+300.000 = K0+200.000 长链 100.000 m|"));
  std::vector<const ReportTable*> tables;
  const ReportChart* chart = nullptr;
  for (const ReportItem& item : report.items) {
    if (item.table) {
      tables.push_back(item.table.get());
    }
    if (item.chart) {
      chart = item.chart.get();
    }
  }
  ASSERT_EQ(2u, tables.size());
  EXPECT_EQ((std::vector<std::string>{"JD2", "左", "K0+250.000", "K0+300.000", "K0+350.000",
                                      "K0+400.000", "-2.000", "4.000"}),
            tables[0]->row(1).cells);
  EXPECT_EQ("累距\n（米）", tables[1]->headings[3]);
  EXPECT_EQ("断链", tables[1]->headings.back());
  // The equation's text, on rows amid the normal crown, sets its column's width.
  EXPECT_GE(tables[1]->widths.back(), Columns("K0+300.000 = K0+200.000 长链 100.000 m"));
  ASSERT_NE(nullptr, chart);
  ASSERT_EQ(1u, chart->equations.size());
  EXPECT_EQ(300, chart->equations[0].at);
  // JD2's K1 (K0+250) lies 350 m along the road; the tick there reads its number.
  const auto tick = std::find_if(chart->x_ticks.begin(), chart->x_ticks.end(),
                                 [](const ReportChart::Label& label) { return label.at == 350; });
  ASSERT_NE(chart->x_ticks.end(), tick);
  EXPECT_EQ("K0+250", tick->text);
  // A page's strip runs along the road too: from the last row before the equation to the
  // last row, it ends at the last row's distance, 100 m beyond its number.
  const std::size_t last = sections.sections.size() - 1;
  ASSERT_TRUE(tables[1]->strip);
  const std::shared_ptr<const ReportChart> strip = tables[1]->strip(0, last);
  EXPECT_EQ(sections.sections[last].station + 100, strip->x_max);
  EXPECT_EQ(1u, strip->equations.size());
}
