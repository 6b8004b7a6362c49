// The route report's chart, taken from the route diagram's model and outlines.
#include "route/route_report_chart.h"

#include "route/route_diagram.h"

namespace {

// One edge's outline (the left when `left` is true) between `from` and `to`, sampled for
// kChartColumns, as chart points of station and slope.
std::vector<ReportChart::Point> Outline(const Route& route, const RouteSections& sections,
                                        bool left, double from, double to) {
  std::vector<ReportChart::Point> points;
  for (const OutlinePoint& point : EdgeOutline(route, sections, left, from, to, kChartColumns)) {
    points.push_back({point.station, point.slope});
  }
  return points;
}

}  // namespace

ReportChart RouteReportChart(const Route& route, const RouteSections& sections) {
  const RouteDiagram diagram = BuildRouteDiagram(route, sections);
  ReportChart chart;
  // A diagram with nothing to draw gives a chart with all its fields at their defaults.
  if (diagram.empty) {
    return chart;
  }
  chart.height = kRouteChartHeight;
  chart.x_min = diagram.station_min;
  chart.x_max = diagram.station_max;
  chart.y_min = diagram.slope_min;
  chart.y_max = diagram.slope_max;
  chart.left = Outline(route, sections, true, chart.x_min, chart.x_max);
  chart.right = Outline(route, sections, false, chart.x_min, chart.x_max);
  // A superelevated span adds three bands, K1 to K2 and K3 to K4 flagged false and K2 to K3 true.
  // Every span gets its name at the midpoint of K1 and K4, e.g. 100 and 300 give 200.
  for (const RouteDiagramSpan& span : diagram.spans) {
    if (span.superelevated) {
      chart.bands.push_back({span.k1, span.k2, false});
      chart.bands.push_back({span.k2, span.k3, true});
      chart.bands.push_back({span.k3, span.k4, false});
    }
    chart.names.push_back({(span.k1 + span.k4) / 2, span.name});
  }
  for (const EquationMark& mark : diagram.equations) {
    chart.equations.push_back({mark.distance, mark.text});
  }
  // Station ticks come from the route over the chart's x range; slope ticks come from the diagram.
  for (const DiagramTick& tick : RouteStationTicks(route, chart.x_min, chart.x_max, 8)) {
    chart.x_ticks.push_back({tick.value, tick.label});
  }
  for (const DiagramTick& tick : diagram.slope_ticks) {
    chart.y_ticks.push_back({tick.value, tick.label});
  }
  chart.legend = {diagram.left_legend, diagram.right_legend, diagram.transition_legend,
                  diagram.full_legend};
  return chart;
}
