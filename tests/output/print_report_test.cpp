// The printed report through the scripted host: lines, columns, case texts, rows, failures.
#include "output/print_report.h"

#include <gtest/gtest.h>

#include "tools/script_host.h"

namespace {

// K1 12345.6789, K2 12405.5, I1 -2, I2 6, right turn on the first transition curve, with two
// computed sections.
CalcRecord TwoSections() {
  CalcRecord r;
  r.TurnDirection = 1;
  r.CurvePosition = 1;
  r.K1 = 12345.6789;
  r.K2 = 12405.5;
  r.I1 = -2;
  r.I2 = 6;
  r.SectionCount = 1;
  // Slot 0 shows in no row: with ComputedSections 2 the rows come from slots 1 and 2, so
  // 12345.6789 prints as K12+345.679 and 12360 as K12+360.000, with -2.00049 and 1.23456 rounded
  // to -2.000 and 1.235.
  r.Stations = {12345.6789, 12345.6789, 12360};
  r.LeftSlopes = {0, -2.00049f, 1.23456f};
  r.RightSlopes = {0, 3.1f, -0.5f};
  // ComputedSections, not SectionCount, sets the number of rows; SingleRunPrintsOnlyItsSection
  // lowers it to 1 and gets one row.
  r.ComputedSections = 2;
  return r;
}

// The report as the scripted host logs it when it is handed over.
std::vector<std::string> Printed(CalcRecord& record, ScriptHost& host) {
  // DeliverCalcReport hands the built Report to the callable and returns its Delivery; with the
  // scripted host this must succeed, and the host's log then holds the document command by
  // command.
  EXPECT_TRUE(DeliverCalcReport(record, [&host](const Report& report) {
                return host.DeliverReport(report);
              }).ok());
  return host.log;
}

// A fresh host each time, so the log holds only this one document.
std::vector<std::string> Printed(CalcRecord& record) {
  ScriptHost host;
  return Printed(record, host);
}

std::vector<std::string> Rows(const std::vector<std::string>& log) {
  // rows follow the column headings and the empty line after them
  auto it =
      std::find(log.begin(), log.end(), "LINE\t28\t断面桩号\t41\t左侧横坡(%)\t56\t右侧横坡(%)");
  EXPECT_NE(log.end(), it);
  // it + 2 skips the headings and the empty LINE after them; end() - 1 drops the closing ENDDOC,
  // which is checked on the next line.
  std::vector<std::string> rows(it + 2, log.end() - 1);
  EXPECT_EQ("ENDDOC", log.back());
  return rows;
}

TEST(DeliverCalcReport, PrintsTheHeadingBlockAndOneRowPerSection) {
  CalcRecord r = TwoSections();
  // The range line writes K1 to two decimals (K12+345.68) against three everywhere else. In the
  // rows a negative left slope sits at column 42 and a positive one at 43, while on the right a
  // positive slope sits at 58 and a negative one at 57.
  const std::vector<std::string> expected = {
      "PRINTPOS\t1500\t1000",
      "FONTNAME\t宋体",
      "FONTSIZE\t12",
      "LINE\t26\t--- 超高渐变段横坡计算 ---",
      "FONTSIZE\t10",
      "LINE",
      "LINE\t27\t计算段落 : K12+345.68\t-\t --- K12+405.500",
      "LINE",
      "LINE\t28\t本超高渐变段位于第一缓和曲线 ( 平曲线右偏 )",
      "LINE",
      "LINE\t30\t  起始超高桩号 : K12+345.679",
      "LINE\t30\t抵达全超高桩号 : K12+405.500",
      "LINE",
      "LINE\t30\t  起始設计横坡 : I1=\t-\t \t-\t-2.000\t-\t %",
      "LINE\t30\t抵达全超高横坡 : I2=\t-\t  \t-\t6.000\t-\t %",
      "LINE",
      "LINE\t28\t断面桩号\t41\t左侧横坡(%)\t56\t右侧横坡(%)",
      "LINE",
      "LINE\t27\tK12+345.679\t42\t-2.000\t58\t3.100",
      "LINE\t27\tK12+360.000\t43\t1.235\t57\t-0.500",
      "ENDDOC"};
  EXPECT_EQ(expected, Printed(r));
  EXPECT_EQ("本超高渐变段位于第一缓和曲线 ( 平曲线右偏 )", r.CaseText);
}

struct CaseTextCase {
  const char* name;
  float turn, position;
  const char* case_text;
  const char* first_slope_line;
  const char* second_slope_line;
};

class CaseDescription : public testing::TestWithParam<CaseTextCase> {};

TEST_P(CaseDescription, NamesTheCaseAndOrdersTheSlopeLines) {
  const CaseTextCase& c = GetParam();
  CalcRecord r = TwoSections();
  r.TurnDirection = c.turn;
  r.CurvePosition = c.position;
  const std::vector<std::string> log = Printed(r);
  // Index 8 is the case line and 13 and 14 the two slope lines, as counted in the expected
  // document of PrintsTheHeadingBlockAndOneRowPerSection.
  EXPECT_EQ(std::string("LINE\t28\t") + c.case_text, log[8]);
  EXPECT_EQ(c.first_slope_line, log[13]);
  EXPECT_EQ(c.second_slope_line, log[14]);
  EXPECT_EQ(c.case_text, r.CaseText);
}

// On the first curve I1 is the starting slope and I2 the full-superelevation slope; on the second
// curve order and wording flip, with I2 first as 起始全超高横坡 and I1 after as 抵达設计横坡.
constexpr const char* kI1First = "LINE\t30\t  起始設计横坡 : I1=\t-\t \t-\t-2.000\t-\t %";
constexpr const char* kI2Second = "LINE\t30\t抵达全超高横坡 : I2=\t-\t  \t-\t6.000\t-\t %";
constexpr const char* kI2First = "LINE\t30\t起始全超高横坡 : I2=\t-\t  \t-\t6.000\t-\t %";
constexpr const char* kI1Second = "LINE\t30\t  抵达設计横坡 : I1=\t-\t \t-\t-2.000\t-\t %";

// TurnDirection 1 and 3 give the right-turn text and -1 and -0.5 the left-turn text; CurvePosition
// 1 and 2 pick the first and second curve.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaseDescription,
    testing::Values(CaseTextCase{"RightFirst", 1, 1, "本超高渐变段位于第一缓和曲线 ( 平曲线右偏 )",
                                 kI1First, kI2Second},
                    CaseTextCase{"RightSecond", 3, 2, "本超高渐变段位于第二缓和曲线 ( 平曲线右偏 )",
                                 kI2First, kI1Second},
                    CaseTextCase{"LeftFirst", -1, 1, "本超高渐变段位于第一缓和曲线 ( 平曲线左偏 )",
                                 kI1First, kI2Second},
                    CaseTextCase{"LeftSecond", -0.5f, 2,
                                 "本超高渐变段位于第二缓和曲线 ( 平曲线左偏 )", kI2First,
                                 kI1Second}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeliverCalcReport, WithoutACaseKeepsTheEarlierDescriptionAndPrintsNoSlopeLines) {
  CalcRecord r = TwoSections();
  r.CaseText = "本超高渐变段位于第二缓和曲线 ( 平曲线左偏 )";
  // 1.5 is neither curve, so no new description is made and the one already in CaseText is
  // printed.
  r.CurvePosition = 1.5f;
  const std::vector<std::string> log = Printed(r);
  EXPECT_EQ("LINE\t28\t本超高渐变段位于第二缓和曲线 ( 平曲线左偏 )", log[8]);
  // the empty lines around the missing slope lines stay: two between end station and headings
  EXPECT_EQ("LINE\t30\t抵达全超高桩号 : K12+405.500", log[11]);
  EXPECT_EQ("LINE", log[12]);
  EXPECT_EQ("LINE", log[13]);
  EXPECT_EQ("LINE\t28\t断面桩号\t41\t左侧横坡(%)\t56\t右侧横坡(%)", log[14]);
}

TEST(DeliverCalcReport, ZeroSlopesGetTheirRowInThePositiveColumns) {
  // I1 = I2 = 2 at mid-transition: the inside edge passes through 0 %.
  CalcRecord r = TwoSections();
  // 0.0, -0.0 and -0.0001 all print as 0.000 without a sign and go to the positive-slope columns
  // 43 and 58.
  r.LeftSlopes = {0, 0.0f, -0.0f};
  r.RightSlopes = {0, -0.0001f, 2};
  EXPECT_EQ((std::vector<std::string>{"LINE\t27\tK12+345.679\t43\t0.000\t58\t0.000",
                                      "LINE\t27\tK12+360.000\t43\t0.000\t58\t2.000"}),
            Rows(Printed(r)));
}

TEST(DeliverCalcReport, SingleRunPrintsOnlyItsSection) {
  CalcRecord r = TwoSections();
  r.ComputedSections = 1;  // slot 2 belongs to no section
  EXPECT_EQ((std::vector<std::string>{"LINE\t27\tK12+345.679\t42\t-2.000\t58\t3.100"}),
            Rows(Printed(r)));
}

TEST(DeliverCalcReport, PrintingTwiceGivesTheSameDocumentTwice) {
  CalcRecord r = TwoSections();
  ScriptHost host;
  const std::vector<std::string> first = Printed(r, host);
  // Clearing the log leaves only the second document to compare, while documents_printed is not
  // cleared and counts both.
  host.log.clear();
  EXPECT_EQ(first, Printed(r, host));
  EXPECT_EQ(2, host.documents_printed);
}

TEST(DeliverCalcReport, AReportThatDidNotGoOutLeavesTheRecordAsItWas) {
  for (const Delivery& failure : {Delivery::Failed("打印机缺纸"), Delivery::Declined()}) {
    CalcRecord r = TwoSections();
    const Delivery delivery = DeliverCalcReport(r, [&](const Report&) { return failure; });
    EXPECT_EQ(failure.failure, delivery.failure);
    EXPECT_EQ(failure.reason, delivery.reason);
    // The record must still equal a fresh TwoSections, so CaseText stays unset when the report
    // does not go out.
    EXPECT_EQ(TwoSections(), r);
  }
}

TEST(DeliverCalcReport, BuildingTheReportChangesNothingAndGivesWhatIsPrinted) {
  const CalcRecord r = TwoSections();
  const Report built = BuildReport(r);
  // Building alone writes nothing back; the same Report is what the callable receives when
  // delivering.
  EXPECT_EQ("", r.CaseText);
  EXPECT_EQ("超高渐变段横坡计算书", built.title);
  CalcRecord printed = r;
  Report handed;
  DeliverCalcReport(printed, [&](const Report& report) {
    handed = report;
    return Delivery();
  });
  EXPECT_EQ(built, handed);
  EXPECT_EQ("本超高渐变段位于第一缓和曲线 ( 平曲线右偏 )", printed.CaseText);
}

}  // namespace
