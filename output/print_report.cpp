// The report: heading block, then one row per computed section, at fixed character columns.
#include "output/print_report.h"

#include <string>
#include <vector>

#include "calc/transition_case.h"
#include "notation/number_text.h"
#include "notation/station_notation.h"
#include "output/slope_cell.h"

namespace {

constexpr const char* kCaseTexts[2][2] = {
    // first transition curve, second transition curve
    {"本超高渐变段位于第一缓和曲线 ( 平曲线右偏 )", "本超高渐变段位于第二缓和曲线 ( 平曲线右偏 )"},
    {"本超高渐变段位于第一缓和曲线 ( 平曲线左偏 )", "本超高渐变段位于第二缓和曲线 ( 平曲线左偏 )"},
};

// The case description, or the earlier one when turn direction and curve position match no case.
std::string CaseDescription(const CalcRecord& record) {
  const std::optional<TransitionCase> transition_case =
      CaseOf(record.TurnDirection, record.CurvePosition);
  if (!transition_case) {
    return record.CaseText;
  }
  return kCaseTexts[transition_case->right_turn ? 0 : 1][transition_case->position - 1];
}

std::vector<PrintText> SlopeLine(const char* label, const char* gap, float slope) {
  return {{30, label}, {0, gap}, {0, FormatThreeDecimals(slope)}, {0, " %"}};
}

std::vector<PrintText> I1Line(const CalcRecord& record, const char* label) {
  return SlopeLine(label, " ", record.I1);
}

std::vector<PrintText> I2Line(const CalcRecord& record, const char* label) {
  return SlopeLine(label, "  ", record.I2);
}

// The two slope lines in the order the transition runs: from I1 to I2 on the first transition
// curve, from I2 back to I1 on the second.
std::vector<std::vector<PrintText>> SlopeLines(const CalcRecord& record) {
  const std::optional<int> position = PositionOf(record.CurvePosition);
  if (position == 1) {
    return {I1Line(record, "  起始設计横坡 : I1="), I2Line(record, "抵达全超高横坡 : I2=")};
  }
  if (position == 2) {
    return {I2Line(record, "起始全超高横坡 : I2="), I1Line(record, "  抵达設计横坡 : I1=")};
  }
  return {};
}

std::vector<PrintText> SectionRow(const CalcRecord& record, int i) {
  return {{27, FormatStation(record.Stations[i], "K")},
          SlopeCell(record.LeftSlopes[i], 42),
          SlopeCell(record.RightSlopes[i], 57)};
}

}  // namespace

Report BuildReport(const CalcRecord& record) {
  Report report;
  report.title = "超高渐变段横坡计算书";
  report.noun = "计算书";
  report.SetPrintPosition(1500, 1000);
  report.SetPrintFontName("宋体");
  report.SetPrintFontSize(12);
  report.PrintLine({{26, "--- 超高渐变段横坡计算 ---"}});
  report.SetPrintFontSize(10);
  report.PrintLine({});
  report.PrintLine(
      {{27, FormatStation(record.K1, "计算段落 : K", 2)}, {0, FormatStation(record.K2, " --- K")}});
  report.PrintLine({});
  report.PrintLine({{28, CaseDescription(record)}});
  report.PrintLine({});
  report.PrintLine({{30, FormatStation(record.K1, "  起始超高桩号 : K")}});
  report.PrintLine({{30, FormatStation(record.K2, "抵达全超高桩号 : K")}});
  report.PrintLine({});
  for (std::vector<PrintText>& line : SlopeLines(record)) {
    report.PrintLine(std::move(line));
  }
  report.PrintLine({});
  const std::vector<PrintText> heading = {
      {28, "断面桩号"}, {41, "左侧横坡(%)"}, {56, "右侧横坡(%)"}};
  report.PrintLine(heading);
  report.PrintLine({});
  // Rows that continue on a new page are read under their headings again.
  report.SetPageHeading(heading);
  // Every section the last run computed gets its row, a slope of 0 included.
  report.items.reserve(report.items.size() + static_cast<size_t>(record.ComputedSections));
  for (int i = 1; i <= record.ComputedSections; ++i) {
    report.PrintLine(SectionRow(record, i));
  }
  return report;
}

Delivery DeliverCalcReport(CalcRecord& record,
                           const std::function<Delivery(const Report&)>& deliver) {
  const Delivery delivery = deliver(BuildReport(record));
  if (delivery.ok()) {
    record.CaseText = CaseDescription(record);
  }
  return delivery;
}

std::string PageFooter(int page, int pages) {
  return "第 " + WholeNumberText(page) + " 页  共 " + WholeNumberText(pages) + " 页";
}
