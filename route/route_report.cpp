// The route report: heading block, curve table, then the superelevation table at fixed columns.
#include "route/route_report.h"

#include <vector>

#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "output/slope_cell.h"
#include "route/main_points.h"
#include "route/superelevation_table.h"

namespace {

// Any direction not above zero prints as 左, so zero and NaN print as a left turn.
const char* TurnText(float turn_direction) {
  return turn_direction > 0 ? "右" : "左";
}

// The title prints at the 12-point size that BuildRouteReport sets before this call; the size then
// drops to 10 for the rest of the block, and each piece's first number is its column.
void PrintHeading(Report& report, const RouteReportSource& source) {
  const Route& route = *source.route;
  report.PrintLine({{30, std::string("--- ") + kRouteReportTitle + " ---"}});
  report.SetPrintFontSize(10);
  report.PrintLine({});
  const RouteReportHeading& heading = source.heading;
  report.PrintLine({{4, "项目名称：" + heading.project}});
  report.PrintLine({{4, "路段：" + heading.section}});
  // A source with no file name prints （未保存） in place of the name.
  const std::string file = source.file_name.empty() ? "（未保存）" : source.file_name;
  report.PrintLine({{4, "曲线表：" + file}});
  report.PrintLine(
      {{4, "曲线数：" + WholeNumberText(static_cast<long long>(route.curves.size()))}});
  report.PrintLine({{4, "断面间距 DL：" + ShortMetres(source.settings.interval) + " m"}});
  // The range printed is the one RangeStart and RangeEnd compute, so a blank S or E shows as the
  // grid station derived from the first K1 or last K4, not as blank.
  report.PrintLine({{4, "桩号范围：" + FormatStation(RangeStart(route, source.settings), "K")},
                    {0, " --- " + FormatStation(RangeEnd(route, source.settings), "K")}});
  // Room to sign by hand where a name or the date is not given.
  const auto signed_field = [](const char* what, const std::string& value) {
    return std::string(what) + "：" + (value.empty() ? std::string("　　　　") : value);
  };
  report.PrintLine({{4, signed_field("设计", heading.designer)},
                    {30, signed_field("复核", heading.checker)},
                    {56, signed_field("日期", heading.date)}});
  report.PrintLine({});
}

// A column heading line, one line per curve in route order, then a blank line; the slope cells are
// placed by SlopeCell at columns 67 and 76.
void PrintCurves(Report& report, const Route& route) {
  report.PrintLine({{4, "曲线表"}});
  report.PrintLine({{4, "交点"},
                    {14, "转向"},
                    {20, "K1"},
                    {32, "K2"},
                    {44, "K3"},
                    {56, "K4"},
                    {68, "I1(%)"},
                    {77, "I2(%)"}});
  for (const RouteCurve& curve : route.curves) {
    report.PrintLine({{4, curve.name},
                      {14, TurnText(curve.turn_direction)},
                      {20, FormatStation(curve.k1, "K")},
                      {32, FormatStation(curve.k2, "K")},
                      {44, FormatStation(curve.k3, "K")},
                      {56, FormatStation(curve.k4, "K")},
                      SlopeCell(curve.i1, 67),
                      SlopeCell(curve.i2, 76)});
  }
  report.PrintLine({});
}

// Reuses the texts of SuperelevationRow by position 0 to 7, moving them out; positions 3 and 4 are
// not used, and SlopeCell of the section's own left and right slopes takes their places.
std::vector<PrintText> SectionLine(const Route& route, const RouteSections& sections,
                                   std::size_t i) {
  const RouteSection& section = sections.sections[i];
  TextRow cells = SuperelevationRow(route, sections, i);
  return {{2, std::move(cells[0].text)},  {10, std::move(cells[1].text)},
          {23, std::move(cells[2].text)}, SlopeCell(section.left, 35),
          SlopeCell(section.right, 49),   {63, std::move(cells[5].text)},
          {73, std::move(cells[6].text)}, {85, std::move(cells[7].text)}};
}

// The line above a curve's rows: its name and its main points, so that its rows read as a group.
std::vector<PrintText> CurveLine(const RouteCurve& curve) {
  std::string text = "交点 " + (curve.name.empty() ? std::string("—") : curve.name);
  for (const MainPoint& point : CurveMainPoints(curve)) {
    text += "　";
    text += point.name;
    text += ' ';
    text += FormatStation(point.station, "K");
  }
  return {{2, std::move(text)}};
}

}  // namespace

// Three decimals with trailing zeros and then a bare point removed: 2.5 gives "2.500" then "2.5";
// 20 gives "20.000", "20." then "20".
std::string ShortMetres(double metres) {
  std::string text = FormatFixed(metres, 3);
  while (text.ends_with('0')) {
    text.pop_back();
  }
  if (text.ends_with('.')) {
    text.pop_back();
  }
  return text;
}

// Both source.route and source.sections are dereferenced at once, so both must be set.
Report BuildRouteReport(const RouteReportSource& source) {
  const Route& route = *source.route;
  const RouteSections& sections = *source.sections;
  Report report;
  report.title = kRouteReportTitle;
  report.noun = kRouteReportTitle;
  report.SetPrintPosition(600, 1000);
  report.SetPrintFontName("宋体");
  report.SetPrintFontSize(12);
  PrintHeading(report, source);
  PrintCurves(report, route);
  const std::vector<PrintText> heading = {
      {2, "序号"},         {10, "桩号"}, {23, "桩号(米)"}, {35, "左侧横坡(%)"},
      {49, "右侧横坡(%)"}, {63, "交点"}, {73, "主点"},     {85, "段落"}};
  // The section heading prints once here and is then set as the page heading for the pages that
  // follow.
  report.PrintLine(heading);
  report.PrintLine({});
  // Rows that continue on a new page are read under their headings again.
  report.SetPageHeading(heading);
  // At most one line per section plus one curve line per curve are added below.
  report.items.reserve(report.items.size() + sections.sections.size() + route.curves.size());
  // Holds the previous section's curve (-1 for none); a curve line prints whenever a section's
  // curve is not negative and differs from the one before. For example, curves 0, 0, -1, 1 print
  // lines before the first section and the fourth.
  int curve = -1;
  for (std::size_t i = 0; i < sections.sections.size(); ++i) {
    const int here = sections.sections[i].curve;
    if (here >= 0 && here != curve) {
      report.PrintLine(CurveLine(route.curves[static_cast<std::size_t>(here)]));
    }
    curve = here;
    report.PrintLine(SectionLine(route, sections, i));
  }
  return report;
}
