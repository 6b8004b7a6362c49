// The 路基设计表 as a report: heading block, then the stations under grouped headings.
#include "route/presenting/subgrade_report.h"

#include <algorithm>
#include <vector>

#include "entry/slope_sign.h"
#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "notation/text_columns.h"
#include "route/computing/subgrade_stations.h"
#include "route/model/main_points.h"
#include "route/presenting/route_messages.h"
#include "route/presenting/speed_texts.h"
#include "route/reading/equations_table.h"

namespace {

// The table is printed at 7, smaller than the heading block's 10 and the report's 12, so that its
// many columns fit across the landscape page.
constexpr float kTableFontSize = 7;

// Prints the centred title, then at size 10 one line per item of the heading block, each indented
// by 4; the route, settings and profile are read from source.table and must be set, while the
// ground may be null.
void PrintHeading(Report& report, const SubgradeReportSource& source) {
  const Route& route = *source.table.route;
  const RouteSettings& settings = source.table.settings;
  const Profile& profile = *source.table.profile;
  report.PrintLine({{0, kSubgradeTitle, true}});
  report.SetPrintFontSize(10);
  report.PrintLine({});
  const RouteReportHeading& heading = source.heading;
  report.PrintLine({{4, "项目名称：" + heading.project}});
  report.PrintLine({{4, "路段：" + heading.section}});
  // An empty file name means the table was not saved, so the placeholder is written in its place.
  const auto file = [](const std::string& name, const char* none) {
    return name.empty() ? std::string(none) : name;
  };
  report.PrintLine(
      {{4, "曲线表：" + file(source.curve_file, "（未保存）")},
       {0, "，曲线数：" + WholeNumberText(static_cast<long long>(route.curves.size()))}});
  report.PrintLine(
      {{4, "变坡点表：" + file(source.profile_file, "（未保存）")},
       {0, "，变坡点数：" + WholeNumberText(static_cast<long long>(profile.points.size())) +
               "，竖曲线数：" + WholeNumberText(static_cast<long long>(profile.curves.size()))}});
  // Without a ground table this line says so instead of naming a file, since the 地面 and 填挖 columns
  // then stay empty.
  report.PrintLine({{4, "地面线表：" + (source.table.ground == nullptr
                                            ? std::string("未给出（不列地面高程和填挖高度）")
                                            : file(source.ground_file, "（未保存）"))}});
  report.PrintLine({{4, "断面间距 DL：" + ShortMetres(settings.interval) + " m"}});
  report.PrintLine({{4, "桩号范围：" + FormatStation(RangeStart(route, settings), "K")},
                    {0, " --- " + FormatStation(RangeEnd(route, settings), "K")}});
  // One line per station equation, in the route's order; a route without equations gets no such
  // line.
  for (const StationEquation& equation : route.equations.equations) {
    report.PrintLine({{4, "断链：" + EquationText(equation)}});
  }
  report.PrintLine({{4, kSlopeConventionShort}});
  report.PrintLine({{4, "超高方式：" + MethodDescription(settings.method)}});
  // The speed line is printed only when DesignSpeedStatement gives some text.
  if (const std::string speed = DesignSpeedStatement(settings); !speed.empty()) {
    report.PrintLine({{4, speed}});
  }
  report.PrintLine({{4,
                     "高程：设计高程为纵断面设计线的高程，各点高程为设计高程加其与设计高之差；"
                     "填挖高度为设计高程减地面高程，单位 m"}});
  // The title block's lines are moved into the report, as they are not used again.
  for (std::vector<PrintText>& line : TitleBlockLines(heading)) {
    report.PrintLine(std::move(line));
  }
}

// The column count of a text as TextColumns measures it, cast to int so that it can be compared
// with the table's widths.
int Columns(const std::string& text) {
  return static_cast<int>(TextColumns(text));
}

// Where the printed columns take their cells from: a column of the route's table by its
// heading, an elevation cell by its index, or one of the report's own.
enum class Source { Route, Elevation, Vertical, Grade, Fill, Cut };
// One printed column: its heading, which may span two lines, and where its cells come from;
// route_heading is read only for Source::Route and elevation only for Source::Elevation.
struct PrintedColumn {
  const char* heading;
  Source source;
  std::string route_heading{};  // Source::Route
  std::size_t elevation = 0;    // Source::Elevation: index into SubgradeElevationCells
};

// The printed columns in order, with the groups whose captions stand over them.
struct Layout {
  std::vector<PrintedColumn> columns;
  std::vector<HeadingGroup> groups;
};

// Builds the printed columns group by group; each route heading must be spelt exactly as
// SuperelevationHeader writes it, because it is looked up by string.
Layout ColumnsOf(const TableColumns& route_columns) {
  Layout layout;
  // Records each group with the number of columns before it as its start and its own size, then
  // appends its columns; for example 平曲线 starts at 0 with 2 columns, 纵坡及竖曲线 at 2 with 2, and 桩号 at
  // 4 with 1, or with 2 when the route has equations.
  const auto group = [&layout](const char* caption, std::vector<PrintedColumn> columns) {
    layout.groups.push_back({caption, layout.columns.size(), columns.size()});
    layout.columns.insert(layout.columns.end(), columns.begin(), columns.end());
  };
  group("平曲线", {{"交点", Source::Route, "交点"}, {"主点", Source::Route, "主点"}});
  group("纵坡及竖曲线", {{"坡度\n（%）", Source::Grade}, {"竖曲线", Source::Vertical}});
  std::vector<PrintedColumn> stations = {{"桩号", Source::Route, "桩号"}};
  // 累距 is printed only when the route has equations, because only then does the route's header
  // have that column.
  if (route_columns.equations) {
    stations.push_back({"累距\n（m）", Source::Route, "累距（米）"});
  }
  group("桩号", stations);
  // The indices follow SubgradeElevationHeadings: 0 is the design elevation, 1 the ground, 3 to 5
  // the left edge, centre line and right edge; 2, the fill, is split into the 填挖 columns instead.
  group("高程", {{"地面\n（m）", Source::Elevation, {}, 1},
                 {"设计\n（m）", Source::Elevation, {}, 0},
                 {"左侧边缘\n（m）", Source::Elevation, {}, 3},
                 {"中线\n（m）", Source::Elevation, {}, 4},
                 {"右侧边缘\n（m）", Source::Elevation, {}, 5}});
  group("填挖", {{"填\n（m）", Source::Fill}, {"挖\n（m）", Source::Cut}});
  group("路基宽度", {{"左侧\n（m）", Source::Route, "左侧路基宽度（m）"},
                     {"右侧\n（m）", Source::Route, "右侧路基宽度（m）"}});
  group("超高", {{"左侧横坡\n（%）", Source::Route, "左侧横坡 Ip(L)（%）"},
                 {"右侧横坡\n（%）", Source::Route, "右侧横坡 Ip(R)（%）"}});
  group("与设计高之差", {{"左侧边缘\n（m）", Source::Route, "左侧边缘与设计高之差（m）"},
                         {"中线\n（m）", Source::Route, "中线与设计高之差（m）"},
                         {"右侧边缘\n（m）", Source::Route, "右侧边缘与设计高之差（m）"}});
  return layout;
}

}  // namespace

// The captions do not depend on any route: a default TableColumns changes only how many columns 桩号
// spans, not the groups or their order.
std::vector<std::string> SubgradeReportGroups() {
  std::vector<std::string> captions;
  for (const HeadingGroup& group : ColumnsOf({}).groups) {
    captions.push_back(group.caption);
  }
  return captions;
}

// Sets up the landscape page and prints the heading block, then gathers the stations and builds a
// table whose rows are written on demand from shared data, widening each column to its widest cell
// before the table is added.
Report BuildSubgradeReport(const SubgradeReportSource& source) {
  Report report;
  report.title = kSubgradeTitle;
  report.noun = kSubgradeTitle;
  report.landscape = true;
  report.SetPrintPosition(600, 800);
  report.SetPrintFontName("宋体");
  report.SetPrintFontSize(12);
  PrintHeading(report, source);

  // Everything the row callback needs, held by a shared pointer so that it lives as long as the
  // table; owner keeps the route, profile and ground alive when the caller supplies one.
  struct Rows {
    SubgradeSource table;
    std::vector<SubgradeStation> stations;
    Layout layout;
    TableColumns route_columns;
    std::vector<std::size_t> route_places;  // each printed column's place in the route's row
    std::shared_ptr<const void> owner;
  };
  auto rows = std::make_shared<Rows>();
  rows->table = source.table;
  rows->owner = source.owner;
  rows->route_columns = ColumnsOfTable(*source.table.route, source.table.settings);
  rows->layout = ColumnsOf(rows->route_columns);
  const std::vector<std::string> route_header = SuperelevationHeader(rows->route_columns);
  // A column whose heading is not in the route's header gets the header's size as its place, which
  // the row callback reads as an empty cell; this covers every non-route column, with its empty
  // heading, and the section columns of a route without a cross section.
  for (const PrintedColumn& column : rows->layout.columns) {
    const auto at = std::find(route_header.begin(), route_header.end(), column.route_heading);
    rows->route_places.push_back(static_cast<std::size_t>(at - route_header.begin()));
  }
  // Every station is gathered first, so that the table knows its row count before any row is
  // written.
  ForEachSubgradeStation(
      source.table, [&rows](const SubgradeStation& station) { rows->stations.push_back(station); });

  ReportTable table;
  table.groups = rows->layout.groups;
  for (const PrintedColumn& column : rows->layout.columns) {
    table.headings.push_back(column.heading);
    const std::string heading = column.heading;
    // A heading on two lines is as wide as its wider line; for example "左侧边缘\n（m）" takes the width
    // of 左侧边缘.
    const std::size_t line = heading.find('\n');
    table.widths.push_back(line == std::string::npos ? Columns(heading)
                                                     : std::max(Columns(heading.substr(0, line)),
                                                                Columns(heading.substr(line + 1))));
    // Names, station texts and the vertical-curve text are centred; every number is right-aligned.
    const bool text = column.source == Source::Vertical ||
                      (column.source == Source::Route &&
                       (column.route_heading == "交点" || column.route_heading == "主点" ||
                        column.route_heading == "桩号"));
    table.align.push_back(text ? CellAlign::Centre : CellAlign::Right);
  }
  table.rows = rows->stations.size();
  const std::shared_ptr<const Rows> held = rows;
  // Builds row `index`, numbered index + 1: it computes the route's cells and the six elevation
  // cells, then picks each printed column's cell from them.
  table.row = [held](std::size_t index) {
    const Rows& all = *held;
    const SubgradeStation& station = all.stations[index];
    const std::vector<std::string> route_cells = CellTexts(SuperelevationCells(
        *all.table.route, all.table.settings, station.section, index + 1, all.route_columns));
    const std::vector<std::string> elevations =
        CellTexts(SubgradeElevationCells(all.table, station.section));
    // 填挖高度 is the design elevation minus the ground, so a leading minus marks a cut; an empty
    // fill, where there is no ground or no profile, leaves both 填 and 挖 empty.
    const std::string& fill = elevations[2];
    const bool cut = fill.starts_with('-');
    ReportRow row;
    for (std::size_t c = 0; c < all.layout.columns.size(); ++c) {
      const PrintedColumn& column = all.layout.columns[c];
      switch (column.source) {
        case Source::Route:
          row.cells.push_back(all.route_places[c] < route_cells.size()
                                  ? route_cells[all.route_places[c]]
                                  : std::string());
          break;
        case Source::Elevation:
          row.cells.push_back(elevations[column.elevation]);
          break;
        case Source::Vertical:
          row.cells.push_back(station.vertical);
          break;
        case Source::Grade:
          // The grade is a fraction turned into percent: 0.025 is written 2.500.
          row.cells.push_back(
              FormatFixed(100 * GradeLineAt(*all.table.profile, station.section.distance), 3));
          break;
        case Source::Fill:
          row.cells.push_back(cut ? std::string() : fill);
          break;
        case Source::Cut:
          // The cut is written without its sign: "-1.250" is printed as 1.250 under 挖.
          row.cells.push_back(cut ? fill.substr(1) : std::string());
          break;
      }
    }
    return row;
  };
  // Each row is built once here only to measure its cells, and built again when the table is
  // printed.
  for (std::size_t i = 0; i < table.rows; ++i) {
    const std::vector<std::string> cells = table.row(i).cells;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      table.widths[c] = std::max(table.widths[c], Columns(cells[c]));
    }
  }
  // Every page of the table says what it is: the page heading holds from the table's first.
  report.SetPageHeading({{4, std::string(kSubgradeTitle) + "　" + source.heading.project}});
  // The page heading is set before this new page starts, so it is printed from the table's first
  // page on.
  report.StartPage();
  report.SetPrintFontSize(kTableFontSize);
  report.AddTable(std::move(table));
  return report;
}
