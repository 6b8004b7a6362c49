// The route window's status line: an empty table asks for curves, a refused cell counts as a
// mistake, a valid table counts its curves and sections.
#include "app/route_window_texts.h"

#include <gtest/gtest.h>

#include "route/computing/route_inputs.h"
#include "route/presenting/route_messages.h"
#include "route/presenting/setting_refusals.h"
#include "route/presenting/table_paste.h"
#include "route/reading/equations_table.h"

namespace {

struct StatusCase {
  const char* name;
  CurveCells cells;
  std::string status;
  std::string width = "";
  std::string max_rate = "";
  EquationCells equations = {};
};

class RouteStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(RouteStatus, SaysWhatTheTableNeedsOrHolds) {
  RouteInputs inputs;
  inputs.cells = GetParam().cells;
  inputs.texts.width = GetParam().width;
  inputs.texts.max_rate = GetParam().max_rate;
  inputs.equations = GetParam().equations;
  EXPECT_EQ(GetParam().status, route_note::Status(ComputeRouteInputs(inputs)));
}

const CurveRow kCurve = {"JD1", "右", "100", "160", "300", "360", "-2", "6"};

INSTANTIATE_TEST_SUITE_P(
    Tables, RouteStatus,
    testing::Values(
        StatusCase{"Empty", {}, route_note::kEmptyTable},
        StatusCase{"BlankRows", {CurveRow{}, CurveRow{}}, route_note::kEmptyTable},
        // Every 20 m from 100 to 360, and K1 to K4 among them: 14 stations.
        StatusCase{"OneCurve", {kCurve}, "1 条曲线，14 个断面"},
        // B′ = 3.75 and Δi = 8 over 60 m: the peak 1/133 is beyond 1/175 twice.
        StatusCase{"FailingTransitions",
                   {kCurve},
                   "1 条曲线，14 个断面；2 个超高渐变段未通过检查",
                   "3.75",
                   "1/175"},
        StatusCase{"PassingTransitions", {kCurve}, "1 条曲线，14 个断面", "3.75", "1/100"},
        // Slopes of the same sign are a note, no input error.
        StatusCase{"SameSigns",
                   {CurveRow{"JD1", "右", "100", "160", "300", "360", "2", "6"}},
                   "1 条曲线，14 个断面；提示：第 1 行 JD1：I1 与 I2 同号：外侧边缘始终"
                   "不经过水平，与通常的超高不符；按本程序的约定，路拱横坡 I1 "
                   "通常为负值。"},
        // Every 20 m from 100 to 500: JD2 without superelevation gives no key station.
        StatusCase{"WithNotes",
                   {kCurve, CurveRow{"JD2", "左", "400", "", "", "500", "2", "不设"}},
                   "2 条曲线，21 个断面；1 条提示：第 2 行 I2：不设超高"},
        StatusCase{"RefusedStation",
                   {CurveRow{"JD1", "右", "100", "1x0", "300", "360", "2", "6"}},
                   "1 处输入有误：第 1 行 K2：输入的不是有效数值。请输入以米计的桩号，例如 "
                   "12345.678，或桩号写法，例如 K12+345.678。"},
        // A long chain of 10 m at K0+200: its ahead station K0+190 and a second K0+200 besides
        // the 14 stations.
        StatusCase{
            "WithEquations", {kCurve}, "1 条曲线，16 个断面", "", "", {{"K0+200", "K0+190"}}},
        // Refused equations count as mistakes, named by the row of their own table.
        StatusCase{
            "RefusedEquation",
            {kCurve},
            "1 处输入有误：断链表第 1 行 断链后桩号：输入的不是有效数值。请输入以米计的桩号，"
            "例如 12345.678，或桩号写法，例如 K12+345.678。",
            "",
            "",
            {{"K0+200", "1x0"}}},
        // A refused cell of the 断链 table is named as the table's, by its row.
        StatusCase{
            "RefusedEquationBelowABlankRow",
            {kCurve},
            "1 处输入有误：断链表第 2 行 断链后桩号：输入的不是有效数值。请输入以米计的桩号，"
            "例如 12345.678，或桩号写法，例如 K12+345.678。",
            "",
            "",
            {{"", ""}, {"K0+400", "4x0"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A curve of radius `r` on the crown −2 %, superelevated to 6 % or not.
CurveRow WithRadius(const char* name, const char* k1, const char* k4, const char* i2,
                    const char* r) {
  CurveRow row{name, "右", k1, "", "", k4, "-2", i2};
  if (std::string(i2) != "不设") {
    row[static_cast<std::size_t>(RouteColumn::K2)] = std::to_string(std::stoi(k1) + 60);
    row[static_cast<std::size_t>(RouteColumn::K3)] = std::to_string(std::stoi(k4) - 60);
  }
  row[static_cast<std::size_t>(RouteColumn::Radius)] = r;
  return row;
}

struct SpeedStatusCase {
  const char* name;
  const char* max_rate;
  std::string status;
};

class SpeedStatus : public testing::TestWithParam<SpeedStatusCase> {};

TEST_P(SpeedStatus, GivesTheFirstOfTheSpeedsNotesAndCountsTheOthers) {
  RouteInputs inputs;
  inputs.cells = {WithRadius("JD1", "100", "360", "6", "100"),
                  WithRadius("JD2", "400", "500", "不设", "1000")};
  inputs.texts.speed = "60";
  inputs.texts.max_rate = GetParam().max_rate;
  EXPECT_EQ(GetParam().status, route_note::Status(ComputeRouteInputs(inputs)));
}

INSTANTIATE_TEST_SUITE_P(
    Notes, SpeedStatus,
    testing::Values(
        SpeedStatusCase{"Radii", "",
                        "2 条曲线，21 个断面；提示：第 1 行 JD1：半径 100 m 小于设计速度 60 km/h "
                        "圆曲线最小半径的极限值 125 m（另有 1 条设计速度提示）；1 条提示：第 2 行 "
                        "I2：不设超高"},
        SpeedStatusCase{"GivenGradientFirst", "1/150",
                        "2 条曲线，21 个断面；提示：最大渐变率按给定 1/150，不用设计速度 60 km/h "
                        "的标准值 1/175（中线）（另有 2 条设计速度提示）；1 条提示：第 2 行 "
                        "I2：不设超高"}),
    [](const testing::TestParamInfo<SpeedStatusCase>& info) { return info.param.name; });

TEST(RouteInputs, TakeTheDefaultI1AndTheCriteriaTable) {
  RouteInputs inputs;
  inputs.cells = {CurveRow{"JD1", "右", "100", "160", "300", "360", "", "", "", "", "", "", "700"}};
  inputs.texts.i1 = "－2%";
  inputs.criteria = SuperelevationCriteria{{{250, 6, 2}, {700, 3, 3}}};
  const RouteResult result = ComputeRouteInputs(inputs);
  ASSERT_TRUE(result.ok()) << route_note::Status(result);
  EXPECT_EQ(-2.0f, result.route.curves[0].i1);
  EXPECT_EQ(3.0f, result.route.curves[0].i2);
  EXPECT_EQ("提示：第 1 行 I1：路拱横坡取 -2", route_note::CellNote(result.notes.back()));
  inputs.texts.i1 = "x";
  const RouteResult refused = ComputeRouteInputs(inputs);
  ASSERT_EQ(1u, refused.field_problems.size());
  EXPECT_EQ(SettingField::I1, refused.field_problems[0].field);
  EXPECT_EQ(
      "I1：输入的不是有效数值。请输入以百分数计的横坡，路拱横坡边缘低于中线为负，例如 -2 或 "
      "-1.5。",
      SettingRefusalMessage(refused.field_problems[0]));
}

TEST(RouteNotes, CaptionOfTheCriteriaTable) {
  EXPECT_EQ("超高取值表：未选", route_note::CriteriaCaption("", 0));
  EXPECT_EQ("超高取值表：超高取值表.csv（6 行）", route_note::CriteriaCaption("超高取值表.csv", 6));
}

}  // namespace

namespace {

TEST(RouteWindowTexts, APastedHeaderSaysItsLinesAndColumns) {
  EXPECT_EQ("已粘贴 3 行", route_note::Pasted(3));
  EXPECT_EQ("已粘贴 3 行，表头 2 行，列 交点、K1、左偏角",
            route_note::Pasted(3, 2, {"交点", "K1", "左偏角"}));
}

// The status line words a paste into the curve table as the core placed or refused it.
TEST(RouteWindowTexts, APasteIsWordedAsTheCorePlacedOrRefusedIt) {
  const CellsPaste headed = PasteCells({}, "交点\tK1\nJD1\t100\n", {0, 0});
  EXPECT_EQ("", route_note::PasteRefusal(headed));
  EXPECT_EQ("已粘贴 1 行，表头 1 行，列 交点、K1", route_note::PasteNote(headed));
  EXPECT_EQ("已粘贴 2 行", route_note::PasteNote(PasteCells({}, "JD1\nJD2\n", {0, 0})));
  EXPECT_EQ(
      "已粘贴 1 行，表头 1 行，列 交点、K1、K2、K3、K4、I1、I2，曲线行中的断链 1 处移入断链表",
      route_note::PasteNote(PasteCells(
          {}, "交点\tK1\tK2\tK3\tK4\tI1\tI2\t备注\nJD1\t1\t2\t3\t4\t-2\t6\tK0+5=K0+4\n", {0, 0})));
  CellsPaste large;
  large.too_large = true;
  EXPECT_EQ(route_note::PasteTooLarge(), route_note::PasteRefusal(large));
  EXPECT_EQ("", route_note::PasteNote(large));
  const CellsPaste unsplit = PasteCells({}, "\"JD1\tK1\n", {0, 0});
  EXPECT_EQ(std::string(route_note::kPasteRefused) + RouteProblemMessage(unsplit.problem),
            route_note::PasteRefusal(unsplit));
  EXPECT_GT(route_note::PasteRefusal(unsplit).size(),
            std::string(route_note::kPasteRefused).size());
}

}  // namespace
