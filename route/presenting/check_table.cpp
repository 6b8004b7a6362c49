// The check's table and verdicts in the designer's words.
#include "route/presenting/check_table.h"

#include <algorithm>

#include "notation/gradient_text.h"
#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "route/computing/route_sections.h"
#include "route/presenting/route_messages.h"

namespace {

// A rate as its row gives it: "1/233" with a width; "0.114" under headings in %/m, and
// "0.114 %/m" beside rows that are gradients.
std::string RateCell(double rate, const TransitionCheck& check, bool any_width) {
  // A transition with a width gets the "1/n" form. Without one, the rate is given to three
  // decimals, and the "%/m" unit is appended only when other rows have widths, because the
  // headings then no longer name the unit.
  if (check.width) {
    return GradientText(rate);
  }
  return any_width ? FormatFixed(rate, 3) + " %/m" : FormatFixed(rate, 3);
}

const char* EdgeName(CrossingEdge edge) {
  switch (edge) {
    case CrossingEdge::None:
      return "";
    case CrossingEdge::Outside:
      return "外侧";
    case CrossingEdge::Inside:
      return "内侧";
  }
  // This return covers values that match no case of the switch.
  return "";
}

}  // namespace

std::string Verdict(const TransitionCheck& check) {
  if (!check.width) {
    return "未给出宽度";
  }
  std::string verdict;
  if (check.over_peak) {
    // A linear transition is only "超限". Otherwise `over_mean` takes precedence: a transition over
    // both limits reads "超限（平均）".
    verdict = check.linear() ? "超限" : check.over_mean ? "超限（平均）" : "超限（峰值）";
  }
  // Drainage is judged apart from the rate, so "排水不足" can stand alone or follow the rate's
  // verdict, as in "超限（峰值）、排水不足".
  if (check.poor_drainage) {
    verdict += verdict.empty() ? "排水不足" : "、排水不足";
  }
  return verdict.empty() ? "满足" : verdict;
}

TextTable CheckTable(const Route& route, const std::vector<TransitionCheck>& checks) {
  // Both flags are taken over every check, so the headings and columns are the same for all rows
  // of the table.
  const bool any_width =
      std::any_of(checks.begin(), checks.end(),
                  [](const TransitionCheck& check) { return check.width.has_value(); });
  const bool standard = std::any_of(checks.begin(), checks.end(),
                                    [](const TransitionCheck& check) { return check.standard(); });
  TextTable table;
  table.reserve(checks.size() + 1);
  TextRow header = {"交点",
                    "缓和段",
                    "起点桩号",
                    "终点桩号",
                    "Lc（m）",
                    "外侧 Δi（%）",
                    "内侧 Δi（%）",
                    "B′（m）",
                    any_width ? "平均渐变率" : "平均横坡变化率（%/m）",
                    any_width ? "最大渐变率（三次曲线）" : "最大横坡变化率（%/m）",
                    "过零边",
                    "过零桩号",
                    "过零处渐变率",
                    "结论"};
  if (standard) {
    // The inserted column shifts the ones after it by one. B′, which was column 7, becomes 8, and
    // the largest rate, which was 9, becomes 10, and these are the two headings renamed here.
    header.insert(header.begin() + 2, TableCell("超高方式"));
    header[8] = TableCell("B′ 旋转轴至行车道外侧边缘（m）");
    if (any_width) {
      header[10] = TableCell("最大渐变率");
    }
  }
  table.push_back(std::move(header));
  for (const TransitionCheck& check : checks) {
    const bool crossing = check.crossing != CrossingEdge::None;
    // The stations as the designer numbers them; the check itself runs on distances.
    const RouteCurve& curve = route.curves[check.curve];
    // The first transition uses the curve's station indices 0 and 1, the second uses 2 and 3.
    const std::size_t first = check.position == 1 ? 0 : 2;
    TextRow row = {curve.name,
                   check.position == 1 ? "第一" : "第二",
                   FormatStation(StationNumber(curve, first), "K"),
                   FormatStation(StationNumber(curve, first + 1), "K"),
                   NumberCell(FormatFixed(check.length, 3)),
                   NumberCell(FormatFixed(check.outside_change, 3)),
                   NumberCell(FormatFixed(check.inside_change, 3)),
                   NumberCell(check.width ? ShortMetres(*check.width) : ""),
                   NumberCell(RateCell(check.mean_rate, check, any_width)),
                   NumberCell(RateCell(check.peak_rate, check, any_width)),
                   EdgeName(check.crossing),
                   crossing ? StationOfPlace(route, check.crossing_station) : "",
                   NumberCell(crossing ? RateCell(check.crossing_rate, check, any_width) : ""),
                   Verdict(check)};
    if (standard) {
      // The row gets its cell at the same place as the header's column 超高方式, so every cell stays
      // under its heading.
      row.insert(row.begin() + 2,
                 TableCell(std::string(MethodName(check.method)) + "，" + ShapeName(check.shape)));
    }
    table.push_back(std::move(row));
  }
  return table;
}

namespace {

// Orders checks by their curve, and a curve's index against them, for std::equal_range.
struct CheckCurveBefore {
  // Two overloads let std::equal_range compare in either order. The checks must be sorted by
  // curve.
  bool operator()(const TransitionCheck& check, std::size_t curve) const {
    return check.curve < curve;
  }
  bool operator()(std::size_t curve, const TransitionCheck& check) const {
    return curve < check.curve;
  }
};

}  // namespace

std::string CurveFailures(const std::vector<TransitionCheck>& checks, std::size_t curve) {
  // The checks are in route order: the curve's are found without passing every other's, so that a
  // view asking for each curve of a long route in turn does not pass the whole route each time.
  const auto [first, last] =
      std::equal_range(checks.begin(), checks.end(), curve, CheckCurveBefore{});
  std::string failures;
  for (auto it = first; it != last; ++it) {
    const TransitionCheck& check = *it;
    // Only failing transitions are listed. Each is prefixed by 第一 or 第二, and they are joined by
    // "；".
    if (check.fails()) {
      failures += std::string(failures.empty() ? "" : "；") +
                  (check.position == 1 ? "第一：" : "第二：") + Verdict(check);
    }
  }
  return failures;
}

std::vector<std::string> FailuresOfCurves(const std::vector<TransitionCheck>& checks,
                                          std::size_t curves) {
  std::vector<std::string> failures(curves);
  for (const TransitionCheck& check : checks) {
    // Checks whose curve index is `curves` or more are skipped. Unlike CurveFailures, this needs
    // no order among the checks.
    if (check.curve < curves && check.fails()) {
      std::string& of_curve = failures[check.curve];
      of_curve += std::string(of_curve.empty() ? "" : "；") +
                  (check.position == 1 ? "第一：" : "第二：") + Verdict(check);
    }
  }
  return failures;
}
