// The messages of the route reader and of the route's computation.
#include "route/route_problem.h"

#include <charconv>

namespace {

std::string Number(long long value) {
  char buffer[24];
  // 24 bytes hold any long long with its sign. If conversion fails, the result is an empty string.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

// "第 7 行（JD3）", or "第 7 行" for a curve without a name.
std::string Where(int line, const std::string& curve) {
  // The curve's name is put in parentheses only when it is known. An empty name leaves just the
  // line.
  std::string where = "第 " + Number(line) + " 行";
  if (!curve.empty()) {
    where += "（" + curve + "）";
  }
  return where;
}

// "第 7 行（JD3）“HY”列".
std::string WhereInColumn(const RouteProblem& problem) {
  return Where(problem.line, problem.curve) + "“" + problem.column + "”列";
}

}  // namespace

std::string RouteProblemMessage(const RouteProblem& problem) {
  switch (problem.fault) {
    case RouteFault::None:
      return "";
    case RouteFault::TooLarge:
      // The byte limit is shown in whole MB, rounded down. For example, a limit of 5 MiB plus one
      // byte reads as 5.
      return "文件过大：曲线表不超过 " + Number(problem.limit / (1024 * 1024)) +
             " MB，请检查是否选错了文件。";
    case RouteFault::TooManyLines:
      return "行数过多：曲线表不超过 " + Number(problem.limit) + " 行，请检查是否选错了文件。";
    case RouteFault::TooManyCells:
      return "第 " + Number(problem.line) + " 行单元格过多：每行不超过 " + Number(problem.limit) +
             " 个单元格。";
    case RouteFault::CellTooLong:
      return "第 " + Number(problem.line) + " 行有单元格过长：每个单元格不超过 " +
             Number(problem.limit) + " 字节。";
    case RouteFault::UnknownEncoding:
      return "无法读取文件的文字：应为 UTF-8、GB18030（GBK）或带标记的 UTF-16 文本。Excel 或 WPS "
             "表格文件请先另存为 CSV。";
    case RouteFault::UnclosedQuote:
      return "第 " + Number(problem.line) + " 行的单元格以双引号开头，但引号没有闭合。";
    case RouteFault::NoHeader:
      return "前 " + Number(problem.limit) +
             " 行中找不到表头：表头须有超高渐变段两端的桩号列，即 "
             "ZH、HY、YH、HZ（或直缓点、缓圆点、"
             "圆缓点、缓直点），无缓和曲线时为 K1、K2、K3、K4。";
    case RouteFault::MissingTurnColumn:
      return "第 " + Number(problem.line) +
             " 行的表头没有转向列：请加一列“转向”，写“左”或“右”；也可用以“左”或“右”开头的"
             "“转角值”列，或“左转角”“右转角”两列。";
    case RouteFault::MissingSlopeColumn:
      return "第 " + Number(problem.line) +
             " 行的表头没有超高横坡列：请加一列“超高横坡”，写以百分数计的全超高横坡，例如 6；"
             "不设超高的曲线留空。";
    case RouteFault::BadCell:
      return WhereInColumn(problem) + "“" + problem.cell + "”：" +
             RefusalExplanation(*problem.kind, problem.refusal);
    case RouteFault::MissingStation:
      return WhereInColumn(problem) +
             "为空：设超高的曲线须有超高渐变段两端的全部四个桩号；无缓和曲线的，请在 "
             "K1、K2、K3、K4 列给出。";
    case RouteFault::BadTurn:
      return WhereInColumn(problem) + "“" + problem.cell +
             "”：无法判断平曲线走向，请以“左”或“右”开头，例如 右 23°45′12″，或写正负数："
             "右偏为正，左偏为负。";
    case RouteFault::StationsOutOfOrder:
      return WhereInColumn(problem) + "“" + problem.cell +
             "”：桩号须沿路线依次增大，ZH ≤ HY ≤ YH ≤ HZ（K1 ≤ K2 ≤ K3 ≤ K4）。";
    case RouteFault::CurvesOverlap:
      return WhereInColumn(problem) + "“" + problem.cell + "”：在上一曲线" +
             (problem.earlier_curve.empty() ? "" : "（" + problem.earlier_curve + "）") +
             "的超高终点之前，两条曲线的超高段重叠；上一曲线在第 " + Number(problem.earlier_line) +
             " 行。";
    case RouteFault::NoCurves:
      return "第 " + Number(problem.line) + " 行的表头之下没有曲线：没有一行填有超高渐变段的桩号。";
    case RouteFault::TooManySections:
      return "计算断面过多：不超过 " + Number(problem.limit) +
             " 个，请加大断面间距或缩小桩号范围。";
    case RouteFault::SlopeOutOfRange:
      return Where(problem.line, problem.curve) + "：计算结果超出数值范围，请检查超高横坡。";
  }
  // Reached only for a fault value outside the cases above, which gives an empty message.
  return "";
}
