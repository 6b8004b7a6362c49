// The 路基设计表's rows: the profile's key stations among the route's, and each elevation the
// written design elevation plus the written height.
#include "route/presenting/subgrade_table.h"
#include "route/computing/subgrade_stations.h"
#include "route/presenting/route_messages.h"
#include "route/presenting/subgrade_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

Route OneCurve() {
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
  return Route({curve});
}

RouteSettings Settings() {
  RouteSettings settings;
  settings.interval = 20;
  settings.from = 0;
  settings.to = 500;
  settings.method.method = SuperelevationMethod::AboutInnerEdge;
  settings.method.section = CrossSection{7, 0.75, -3};
  return settings;
}

// +5 % to −4 % at 230 m, R = 2000: T = 90, the curve from 140 to 320.
Profile Crest(const Route& route) {
  const ProfileRead read = ReadProfile("桩号,高程,R\n0,100,\n230,111.5,2000\n500,100.7,\n", route);
  EXPECT_TRUE(read.ok());
  return read.profile;
}

GroundLine Ground(const Route& route) {
  const GroundRead read = ReadGround("桩号,地面高程\n0,99\n300,104\n", route);
  EXPECT_TRUE(read.ok());
  return read.ground;
}

struct Table {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;

  const std::string& Cell(std::size_t row, const std::string& column) const {
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (header[i] == column) {
        return rows[row][i];
      }
    }
    ADD_FAILURE() << "no column " << column;
    return header.front();
  }
};

Table Rows(const SubgradeSource& source) {
  Table table{SubgradeHeader(source), {}};
  const TableColumns columns = ColumnsOfTable(*source.route, source.settings);
  std::size_t number = 0;
  EXPECT_TRUE(ForEachSubgradeStation(source, [&](const SubgradeStation& station) {
                table.rows.push_back(CellTexts(SubgradeCells(source, station, ++number, columns)));
              }).ok());
  return table;
}

long long Mm(const std::string& cell) {
  return std::llround(std::strtod(cell.c_str(), nullptr) * 1000);
}

TEST(SubgradeTable, ListsTheVerticalCurvesKeyStationsAmongTheRoutes) {
  const Route route = OneCurve();
  const Profile profile = Crest(route);
  const GroundLine ground = Ground(route);
  const Table table = Rows({&route, Settings(), &profile, &ground});
  // The grid every 20 m holds K1 to K4, the curve's start (140) and end (320); the PVI is a row
  // of its own.
  ASSERT_EQ(27u, table.rows.size());
  std::vector<std::pair<std::string, std::string>> named;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    if (!table.Cell(i, "主点").empty()) {
      named.emplace_back(table.Cell(i, "桩号"), table.Cell(i, "主点"));
    }
  }
  EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"K0+100.000", "ZH"},
                                                              {"K0+140.000", "竖曲线起点"},
                                                              {"K0+160.000", "HY"},
                                                              {"K0+230.000", "变坡点"},
                                                              {"K0+300.000", "YH"},
                                                              {"K0+320.000", "竖曲线终点"},
                                                              {"K0+360.000", "HZ"}}),
            named);
  EXPECT_EQ("13", table.Cell(12, "序号"));
  EXPECT_EQ("K0+230.000", table.Cell(12, "桩号"));
  // The textbook's values: at the curve's start 111.5 − 4.5, at the PVI 111.5 − T²/2R.
  EXPECT_EQ("107.000", table.Cell(7, "设计高程（m）"));
  EXPECT_EQ("109.475", table.Cell(12, "设计高程（m）"));
  EXPECT_EQ("107.900", table.Cell(17, "设计高程（m）"));
}

TEST(SubgradeTable, EachElevationIsTheDesignElevationPlusItsHeight) {
  const Route route = OneCurve();
  const Profile profile = Crest(route);
  const GroundLine ground = Ground(route);
  const Table table = Rows({&route, Settings(), &profile, &ground});
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const long long design = Mm(table.Cell(i, "设计高程（m）"));
    EXPECT_EQ(design + Mm(table.Cell(i, "左侧边缘与设计高之差（m）")),
              Mm(table.Cell(i, "左侧边缘设计高程（m）")))
        << i;
    EXPECT_EQ(design + Mm(table.Cell(i, "中线与设计高之差（m）")),
              Mm(table.Cell(i, "中线设计高程（m）")))
        << i;
    EXPECT_EQ(design + Mm(table.Cell(i, "右侧边缘与设计高之差（m）")),
              Mm(table.Cell(i, "右侧边缘设计高程（m）")))
        << i;
    // The ground ends at 300 m: neither ground nor fill beyond it.
    const double metres = std::strtod(table.Cell(i, "桩号（米）").c_str(), nullptr);
    if (metres <= 300) {
      EXPECT_EQ(design - Mm(table.Cell(i, "地面高程（m）")), Mm(table.Cell(i, "填挖高度（m）")))
          << i;
    } else {
      EXPECT_EQ("", table.Cell(i, "地面高程（m）")) << i;
      EXPECT_EQ("", table.Cell(i, "填挖高度（m）")) << i;
    }
  }
  // At 160 m the ground is 99 + 5 × 160/300 and the design 108.000 − 20²/4000: fill 6.233.
  EXPECT_EQ("K0+160.000", table.Cell(8, "桩号"));
  EXPECT_EQ("107.900", table.Cell(8, "设计高程（m）"));
  EXPECT_EQ("101.667", table.Cell(8, "地面高程（m）"));
  EXPECT_EQ("6.233", table.Cell(8, "填挖高度（m）"));
}

// A long chain K0+200 = K0+180 inside the vertical curve: both rows of the equation stand at one
// place and take one elevation; the stations beyond it are numbered 20 m less.
TEST(SubgradeTable, StationEquationInsideTheVerticalCurve) {
  Route route = OneCurve();
  route.equations.equations = {{200, 180, 1}};
  route.origins = SegmentOrigins(route.equations);
  RouteSettings settings = Settings();
  settings.to = 480;
  // The PVI numbered K0+210, 230 m along the road.
  const ProfileRead read = ReadProfile("桩号,高程,R\n0,100,\n210,111.5,2000\n480,100.7,\n", route);
  ASSERT_TRUE(read.ok());
  const Table table = Rows({&route, settings, &read.profile, nullptr});
  std::vector<std::size_t> equation_rows;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    if (!table.Cell(i, "断链").empty()) {
      equation_rows.push_back(i);
    }
    if (table.Cell(i, "主点") == "变坡点") {
      EXPECT_EQ("K0+210.000", table.Cell(i, "桩号"));
      EXPECT_EQ("230.000", table.Cell(i, "累距（米）"));
      EXPECT_EQ("109.475", table.Cell(i, "设计高程（m）"));
    }
  }
  ASSERT_EQ(2u, equation_rows.size());
  EXPECT_EQ("K0+200.000", table.Cell(equation_rows[0], "桩号"));
  EXPECT_EQ("K0+180.000", table.Cell(equation_rows[1], "桩号"));
  // 200 m along: 107.000 + 0.05 × 60 − 60²/4000 = 109.100.
  EXPECT_EQ("109.100", table.Cell(equation_rows[0], "设计高程（m）"));
  EXPECT_EQ("109.100", table.Cell(equation_rows[1], "设计高程（m）"));
}

TEST(SubgradeTable, RefusesARangeBeyondTheProfileNamingTheStation) {
  const Route route = OneCurve();
  const Profile profile = Crest(route);
  RouteSettings settings = Settings();
  EXPECT_FALSE(SubgradeRangeProblem({&route, settings, &profile, nullptr}));
  settings.to = 520;
  const std::optional<SubgradeRangeFault> beyond =
      SubgradeRangeProblem({&route, settings, &profile, nullptr});
  ASSERT_TRUE(beyond);
  EXPECT_EQ(
      "桩号 K0+520.000 在纵断面之外（变坡点表自 K0+000.000 至 K0+500.000），求不出设计高程："
      "请缩小桩号范围，或补全变坡点表。",
      SubgradeRangeMessage(*beyond));
}

// The printed table: A4 across, its captions over every column in turn, fill and cut apart.
TEST(SubgradeReport, GroupsEveryColumnUnderItsCaption) {
  const Route route = OneCurve();
  const Profile profile = Crest(route);
  const GroundLine ground = Ground(route);
  SubgradeReportSource source;
  source.table = {&route, Settings(), &profile, &ground};
  const Report report = BuildSubgradeReport(source);
  EXPECT_TRUE(report.landscape);
  EXPECT_EQ("路基设计表", report.title);
  const ReportItem* item = nullptr;
  for (const ReportItem& each : report.items) {
    if (each.kind == ReportItem::Kind::Table) {
      item = &each;
    }
  }
  ASSERT_NE(nullptr, item);
  const ReportTable& table = *item->table;
  std::vector<std::string> captions;
  std::size_t next = 0;
  for (const HeadingGroup& group : table.groups) {
    captions.push_back(group.caption);
    EXPECT_EQ(next, group.first) << group.caption;
    next += group.count;
  }
  EXPECT_EQ(table.headings.size(), next);
  EXPECT_EQ((std::vector<std::string>{"平曲线", "纵坡及竖曲线", "桩号", "高程", "填挖", "路基宽度",
                                      "超高", "与设计高之差"}),
            captions);
  EXPECT_EQ(captions, SubgradeReportGroups());
  ASSERT_EQ(27u, table.rows);
  // The PVI's row, on the curve JD1: 变坡点 under 竖曲线, the grade leaving it.
  const ReportRow pvi = table.row(12);
  ASSERT_EQ(table.headings.size(), pvi.cells.size());
  EXPECT_EQ((std::vector<std::string>{"JD1", "", "-4.000", "变坡点", "K0+230.000"}),
            std::vector<std::string>(pvi.cells.begin(), pvi.cells.begin() + 5));
  const std::vector<std::string> first = table.row(0).cells;
  // At K0+000 the ground 99.000 is below the design line's 100.000: a fill of 1.000, no cut.
  EXPECT_EQ("99.000", first[5]);
  EXPECT_EQ("100.000", first[6]);
  EXPECT_EQ("1.000", first[10]);
  EXPECT_EQ("", first[11]);
}

TEST(Millimetres, RoundsHalfAwayFromZeroOnTheDecimalValue) {
  struct Case {
    double metres;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{0.0005, "0.001"},
                                         {-0.0005, "-0.001"},
                                         {0.0004999, "0.000"},
                                         {-0.0004, "0.000"},
                                         {1.0075, "1.008"},
                                         {427.68, "427.680"},
                                         {-12.3456, "-12.346"}}) {
    EXPECT_EQ(c.text, MillimetreText(Millimetres(c.metres))) << c.metres;
  }
}

}  // namespace
