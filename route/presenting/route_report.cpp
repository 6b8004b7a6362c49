// The route report: heading block, curve table, then the superelevation table at fixed columns.
#include "route/presenting/route_report.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "entry/slope_sign.h"
#include "notation/gradient_text.h"
#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "notation/text_columns.h"
#include "route/computing/transition_check.h"
#include "route/model/main_points.h"
#include "route/presenting/check_table.h"
#include "route/presenting/route_messages.h"
#include "route/presenting/route_report_chart.h"
#include "route/presenting/speed_texts.h"
#include "route/presenting/superelevation_table.h"
#include "route/reading/equations_table.h"

namespace {

const char* TurnText(float turn_direction) {
  return turn_direction > 0 ? "右" : "左";
}

void PrintHeading(Report& report, const RouteReportSource& source) {
  report.PrintLine({{0, kRouteReportTitle, true}});
  report.SetPrintFontSize(10);
  for (std::vector<PrintText>& line : RouteReportHeadingLines(source)) {
    report.PrintLine(std::move(line));
  }
}

}  // namespace

std::vector<std::vector<PrintText>> RouteReportHeadingLines(const RouteReportSource& source) {
  std::vector<std::vector<PrintText>> lines;
  struct Lines {
    std::vector<std::vector<PrintText>>& lines;
    void PrintLine(std::vector<PrintText> texts) { lines.push_back(std::move(texts)); }
  } report{lines};
  const Route& route = *source.route;
  report.PrintLine({});
  const RouteReportHeading& heading = source.heading;
  report.PrintLine({{4, "项目名称：" + heading.project}});
  report.PrintLine({{4, "路段：" + heading.section}});
  const std::string file = source.file_name.empty() ? "（未保存）" : source.file_name;
  report.PrintLine({{4, "曲线表：" + file}});
  report.PrintLine(
      {{4, "曲线数：" + WholeNumberText(static_cast<long long>(route.curves.size()))}});
  report.PrintLine({{4, "断面间距 DL：" + ShortMetres(source.settings.interval) + " m"}});
  report.PrintLine({{4, "桩号范围：" + FormatStation(RangeStart(route, source.settings), "K")},
                    {0, " --- " + FormatStation(RangeEnd(route, source.settings), "K")}});
  for (const StationEquation& equation : route.equations.equations) {
    report.PrintLine({{4, "断链：" + EquationText(equation)}});
  }
  report.PrintLine({{4, kSlopeConventionShort}});
  // The program's own method without a cross section goes unnamed, as it always has.
  const SectionMethod& method = source.settings.method;
  if (method.standard() || method.section || method.widening) {
    report.PrintLine({{4, "超高方式：" + MethodDescription(method)}});
  }
  if (HasWidth(route, source.settings)) {
    const std::string width =
        source.settings.width ? ShortMetres(*source.settings.width) + " m" : "未给出";
    report.PrintLine(
        {{4, "旋转轴至边缘宽度 B′：" + width +
                 (source.settings.width ? "（曲线表中 B′ 列的值优先）" : "（见曲线表 B′ 列）")}});
  }
  if (source.checks != nullptr) {
    const std::string max =
        source.settings.max_rate ? GradientText(*source.settings.max_rate) : "未给出（不判超限）";
    report.PrintLine({{4, "最大渐变率：" + max + "，最小渐变率（排水）：" +
                              GradientText(source.settings.min_rate)}});
  }
  // Under a design speed: the speed and where the largest gradient came from.
  if (const std::string speed = DesignSpeedStatement(source.settings); !speed.empty()) {
    report.PrintLine({{4, speed}});
  }
  for (std::vector<PrintText>& line : TitleBlockLines(heading)) {
    report.PrintLine(std::move(line));
  }
  report.PrintLine({});
  return lines;
}

std::vector<std::vector<PrintText>> TitleBlockLines(const RouteReportHeading& heading) {
  // Room to sign by hand where a name or the date is not given.
  const auto signed_field = [](const char* what, const std::string& value) {
    return std::string(what) + "：" + (value.empty() ? std::string("　　　　") : value);
  };
  return {{{4, signed_field("设计", heading.designer)},
           {30, signed_field("复核", heading.checker)},
           {56, signed_field("审核", heading.reviewer)}},
          {{4, signed_field("图号", heading.drawing)}, {30, signed_field("日期", heading.date)}}};
}

namespace {

// Character columns a text takes in the report's font, as an int for the table's widths.
int Columns(const std::string& text) {
  return static_cast<int>(TextColumns(text));
}

// A heading split before its unit in brackets, so that narrow figures get narrow columns.
std::pair<std::string, std::string> HeadingLines(const std::string& heading) {
  const std::size_t bracket = heading.find("（");
  if (bracket == std::string::npos || bracket == 0) {
    return {heading, ""};
  }
  return {heading.substr(0, bracket), heading.substr(bracket)};
}

// A small table held whole as a ruled table: its header's names over their units, numbers
// standing right, each column as wide as its widest text.
ReportTable WholeTable(const TextTable& text) {
  ReportTable table;
  if (text.empty()) {
    return table;
  }
  for (const std::string& heading : CellTexts(text.front())) {
    auto [first, second] = HeadingLines(heading);
    table.widths.push_back(std::max(Columns(first), Columns(second)));
    table.headings.push_back(second.empty() ? first : first + "\n" + second);
  }
  table.align.assign(table.headings.size(), CellAlign::Centre);
  auto rows = std::make_shared<std::vector<std::vector<std::string>>>();
  for (std::size_t r = 1; r < text.size(); ++r) {
    rows->push_back(CellTexts(text[r]));
    for (std::size_t c = 0; c < text[r].size() && c < table.widths.size(); ++c) {
      table.widths[c] = std::max(table.widths[c], Columns(text[r][c].text));
      if (text[r][c].verbatim && !text[r][c].text.empty()) {
        table.align[c] = CellAlign::Right;
      }
    }
  }
  table.rows = rows->size();
  table.row = [rows](std::size_t index) { return ReportRow{{}, (*rows)[index], {}}; };
  return table;
}

// The check of every transition as a ruled table in a smaller size, so that its fourteen columns
// fit an upright page; the notes on slopes of the same sign and on radii below the design speed's
// follow it.
void PrintChecks(Report& report, const RouteReportSource& source) {
  report.PrintLine({{4, "超高渐变率检查"}});
  report.SetPrintFontSize(7.5f);
  report.AddTable(WholeTable(CheckTable(*source.route, *source.checks)));
  for (const SignWarning& warning : SignWarnings(*source.route)) {
    report.PrintLine({{2, "注：" + SignWarningMessage(warning)}});
  }
  // The radii below the design speed's; the given gradient's difference is in the heading.
  for (const SpeedNote& note : SpeedNotes(*source.route, source.settings)) {
    if (note.kind != SpeedNoteKind::GivenRate) {
      report.PrintLine({{2, "注：" + SpeedNoteMessage(note)}});
    }
  }
  report.SetPrintFontSize(10);
  report.PrintLine({});
}

// The curves as read, as a ruled table.
void PrintCurves(Report& report, const Route& route) {
  report.PrintLine({{4, "曲线表"}});
  TextTable curves = {{"交点", "转向", "K1", "K2", "K3", "K4", "I1（%）", "I2（%）"}};
  for (const RouteCurve& curve : route.curves) {
    curves.push_back(
        {curve.name, TurnText(curve.turn_direction), FormatStation(StationNumber(curve, 0), "K"),
         FormatStation(StationNumber(curve, 1), "K"), FormatStation(StationNumber(curve, 2), "K"),
         FormatStation(StationNumber(curve, 3), "K"), NumberCell(FormatThreeDecimals(curve.i1)),
         NumberCell(FormatThreeDecimals(curve.i2))});
  }
  report.SetPrintFontSize(9);
  report.AddTable(WholeTable(curves));
  report.SetPrintFontSize(10);
}

// A curve as its captions name it.
std::string CurveName(const RouteCurve& curve) {
  return "交点 " + (curve.name.empty() ? std::string("—") : curve.name);
}

// The caption above a curve's rows: its name and its main points, so that its rows read as a
// group.
std::string CurveCaption(const RouteCurve& curve) {
  std::string text = CurveName(curve);
  for (const MainPoint& point : CurveMainPoints(curve)) {
    text += "　";
    text += point.name;
    text += ' ';
    text += FormatStation(point.number, "K");
  }
  return text;
}

// The rows whose texts are the widest a column holds: the first and the last (the longest
// numbers and stations), and those on both sides of every change of curve, segment or numbering
// (every name, main point, extreme slope and station equation), so that the widths are found
// without writing every row.
std::vector<std::size_t> WidestRows(const std::vector<RouteSection>& sections) {
  std::vector<std::size_t> rows;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    const bool changes = i == 0 || i + 1 == sections.size() ||
                         sections[i].curve != sections[i - 1].curve ||
                         sections[i].segment != sections[i - 1].segment ||
                         sections[i].numbering != sections[i - 1].numbering;
    if (changes) {
      if (i > 0 && (rows.empty() || rows.back() != i - 1)) {
        rows.push_back(i - 1);
      }
      rows.push_back(i);
    }
  }
  return rows;
}

// More character columns than this, each column's widest text and two of room, do not fit an
// upright A4 page at the table's size: the report is laid across it.
constexpr int kUprightColumns = 110;
constexpr float kTableFontSize = 9;

// The stations as a ruled table: the superelevation table's columns, its cells read a row at a
// time from the sections; each curve's rows under a caption with its name and main points.
ReportTable StationsTable(const RouteReportSource& source) {
  const Route* route = source.route;
  const RouteSettings settings = source.settings;
  const std::vector<RouteSection>* sections = &source.sections->sections;
  const TableColumns columns = ColumnsOfTable(*route, settings);
  ReportTable table;
  for (const std::string& heading : SuperelevationHeader(columns)) {
    // The name over its symbol and unit, so that a column of figures is no wider than they are.
    const std::size_t space = heading.find(' ');
    auto [first, second] = space == std::string::npos
                               ? HeadingLines(heading)
                               : std::pair{heading.substr(0, space), heading.substr(space + 1)};
    table.widths.push_back(std::max(Columns(first), Columns(second)));
    table.headings.push_back(second.empty() ? first : first + "\n" + second);
  }
  table.rows = sections->size();
  // Each page's rows over a strip of the diagram: the route's diagram is built once for them.
  if (!sections->empty()) {
    auto diagram =
        std::make_shared<const RouteDiagram>(BuildRouteDiagram(*route, *source.sections));
    table.strip_height = kRouteStripHeight;
    table.strip = [route, whole = source.sections, diagram, owner = source.owner](
                      std::size_t first, std::size_t last) {
      return std::make_shared<const ReportChart>(RouteReportStrip(*route, *whole, *diagram,
                                                                  whole->sections[first].distance,
                                                                  whole->sections[last].distance));
    };
  }
  table.row = [route, settings, sections, columns, owner = source.owner](std::size_t index) {
    const RouteSection& section = (*sections)[index];
    ReportRow row;
    if (section.curve >= 0) {
      const RouteCurve& curve = route->curves[static_cast<std::size_t>(section.curve)];
      if (index == 0 || (*sections)[index - 1].curve != section.curve) {
        row.group = CurveCaption(curve);
      } else {
        row.continued = CurveName(curve) + "（续）";
      }
    }
    row.cells = CellTexts(SuperelevationCells(*route, settings, section, index + 1, columns));
    return row;
  };
  // Numbers stand right, as figures are read down a column; texts in the middle.
  table.align.assign(table.headings.size(), CellAlign::Centre);
  if (!sections->empty()) {
    const TextRow first = SuperelevationCells(*route, settings, sections->front(), 1, columns);
    for (std::size_t c = 0; c < first.size() && c < table.align.size(); ++c) {
      table.align[c] = first[c].verbatim ? CellAlign::Right : CellAlign::Centre;
    }
  }
  for (const std::size_t index : WidestRows(*sections)) {
    const std::vector<std::string> cells = table.row(index).cells;
    for (std::size_t c = 0; c < cells.size() && c < table.widths.size(); ++c) {
      table.widths[c] = std::max(table.widths[c], Columns(cells[c]));
    }
  }
  return table;
}

// Whether the table needs the page laid across.
bool NeedsLandscape(const ReportTable& table) {
  int columns = 0;
  for (const int width : table.widths) {
    columns += width + 2;
  }
  return columns > kUprightColumns;
}

}  // namespace

Report BuildRouteReport(const RouteReportSource& source) {
  const Route& route = *source.route;
  Report report;
  report.title = kRouteReportTitle;
  report.noun = kRouteReportTitle;
  report.SetPrintPosition(600, 1000);
  report.SetPrintFontName("宋体");
  report.SetPrintFontSize(12);
  PrintHeading(report, source);
  if (source.sections != nullptr && !source.sections->sections.empty()) {
    report.SetPrintFontSize(8);
    report.AddChart(RouteReportChart(route, *source.sections));
    report.SetPrintFontSize(10);
  }
  PrintCurves(report, route);
  // The check and the stations table each begin a page of their own.
  if (source.checks != nullptr) {
    report.StartPage();
    PrintChecks(report, source);
  }
  if (source.sections == nullptr) {
    return report;
  }
  report.StartPage();
  report.SetPrintFontSize(kTableFontSize);
  ReportTable table = StationsTable(source);
  report.landscape = NeedsLandscape(table);
  report.AddTable(std::move(table));
  return report;
}

namespace {

// A number without trailing zeros, with a real minus sign: "0.75", "−3".
std::string ShortNumber(double value) {
  std::string text = FormatFixed(value, 3);
  while (text.ends_with('0')) {
    text.pop_back();
  }
  if (text.ends_with('.')) {
    text.pop_back();
  }
  if (text.starts_with('-')) {
    text.replace(0, 1, "−");
  }
  return text;
}

}  // namespace

const char* AxisName(SuperelevationMethod method) {
  switch (method) {
    case SuperelevationMethod::SynchronousCubic:
    case SuperelevationMethod::AboutCentreLine:
      return "中线";
    case SuperelevationMethod::AboutInnerEdge:
      return "内边线";
    case SuperelevationMethod::AboutOuterEdge:
      return "外边线";
    case SuperelevationMethod::AboutMedianEdge:
      return "中央分隔带边缘";
  }
  return "";
}

std::string MethodDescription(const SectionMethod& method) {
  std::string text = method.standard() ? std::string("绕") + AxisName(method.method) + "旋转，" +
                                             ShapeName(method.shape) + "渐变"
                                       : std::string("绕中线旋转，两侧边缘同步三次渐变");
  if (method.section) {
    const CrossSection& section = *method.section;
    text += method.divided() ? "；单侧行车道宽 " : "；路面宽 ";
    text += FormatFixed(section.pavement, 2) + " m，路肩 " + FormatFixed(section.shoulder, 2) +
            " m，路肩横坡 " +
            (section.shoulder_slope ? ShortNumber(*section.shoulder_slope) + " %" : "同路拱横坡");
  }
  if (method.widening) {
    text += "；加宽 " + FormatFixed(*method.widening, 2) + " m，" +
            ShapeName(method.widening_shape) + "过渡";
  } else if (method.widening_shape != TransitionShape::Linear) {
    text += std::string("；加宽") + ShapeName(method.widening_shape) + "过渡";
  }
  if (method.section && !method.divided() && method.design_line == DesignLine::CentreLine) {
    text += "；设计高：中线（正常路拱）";
  }
  return text;
}
