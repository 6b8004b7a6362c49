// The route report's chart, taken from the route diagram's model and outlines.
#include "route/presenting/route_report_chart.h"

#include <algorithm>

#include "route/presenting/route_diagram.h"

namespace {

std::vector<ReportChart::Point> Outline(const Route& route, const RouteSections& sections,
                                        bool left, double from, double to, int columns) {
  std::vector<ReportChart::Point> points;
  for (const OutlinePoint& point : EdgeOutline(route, sections, left, from, to, columns)) {
    points.push_back({point.station, point.slope});
  }
  return points;
}

// The diagram's chart from `from` to `to`, `height` twips high, each edge at `columns` points,
// without its legend.
ReportChart ChartOver(const Route& route, const RouteSections& sections,
                      const RouteDiagram& diagram, double from, double to, float height,
                      int columns) {
  ReportChart chart;
  chart.height = height;
  chart.x_min = from;
  chart.x_max = to;
  chart.y_min = diagram.slope_min;
  chart.y_max = diagram.slope_max;
  chart.left = Outline(route, sections, true, chart.x_min, chart.x_max, columns);
  chart.right = Outline(route, sections, false, chart.x_min, chart.x_max, columns);
  for (const RouteDiagramSpan& span : diagram.spans) {
    if (span.k4 < from || span.k1 > to) {
      continue;
    }
    if (span.superelevated) {
      chart.bands.push_back({span.k1, span.k2, false});
      chart.bands.push_back({span.k2, span.k3, true});
      chart.bands.push_back({span.k3, span.k4, false});
    }
    // Over the middle of the part in view, so that a curve cut by the chart's edge is named.
    chart.names.push_back({(std::max(span.k1, from) + std::min(span.k4, to)) / 2, span.name});
  }
  for (const EquationMark& mark : diagram.equations) {
    if (mark.distance >= from && mark.distance <= to) {
      chart.equations.push_back({mark.distance, mark.text});
    }
  }
  for (const DiagramTick& tick : RouteStationTicks(route, chart.x_min, chart.x_max, 8)) {
    chart.x_ticks.push_back({tick.value, tick.label});
  }
  for (const DiagramTick& tick : diagram.slope_ticks) {
    chart.y_ticks.push_back({tick.value, tick.label});
  }
  return chart;
}

}  // namespace

ReportChart RouteReportChart(const Route& route, const RouteSections& sections) {
  const RouteDiagram diagram = BuildRouteDiagram(route, sections);
  if (diagram.empty) {
    return {};
  }
  ReportChart chart = ChartOver(route, sections, diagram, diagram.station_min, diagram.station_max,
                                kRouteChartHeight, kChartColumns);
  chart.legend = {diagram.left_legend, diagram.right_legend, diagram.transition_legend,
                  diagram.full_legend};
  return chart;
}

ReportChart RouteReportStrip(const Route& route, const RouteSections& sections,
                             const RouteDiagram& diagram, double from, double to) {
  if (diagram.empty) {
    return {};
  }
  // A page of one row still shows where it stands.
  if (!(to > from)) {
    from -= 1;
    to += 1;
  }
  return ChartOver(route, sections, diagram, from, to, kRouteStripHeight, kStripColumns);
}
