// Curve tables read into routes: the example, the shapes sheets come in, and every refusal.
#include "route/route_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "route/delimited_text.h"

namespace {

// Reads the example file whole in binary mode, so CR LF line ends and every byte reach ReadRoute
// unchanged. EXAMPLES_DIR is a string literal pasted in front of the file name.
std::string ExampleRoute() {
  std::ifstream file(EXAMPLES_DIR "/route.csv", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// These are the program's own column names, ending in a newline. Every case that prepends this
// header writes its rows in this order: name, turn, K1 to K4, I1, I2.
constexpr const char* kHeader = "交点,转向,K1,K2,K3,K4,I1,I2\n";

// Keeps read.problems in their order, so a case compares the whole list, and a failed assertion
// prints what was refused.
std::vector<std::string> Messages(const RouteRead& read) {
  std::vector<std::string> messages;
  for (const RouteProblem& problem : read.problems) {
    messages.push_back(RouteProblemMessage(problem));
  }
  return messages;
}

TEST(ReadRoute, ReadsTheExampleCurveTable) {
  const RouteRead read = ReadRoute(ExampleRoute());
  ASSERT_TRUE(read.ok()) << testing::PrintToString(Messages(read));
  ASSERT_EQ(5u, read.route.curves.size());
  const RouteCurve& jd1 = read.route.curves[0];
  EXPECT_EQ("JD1", jd1.name);
  EXPECT_EQ(2, jd1.line);
  EXPECT_EQ(1.0f, jd1.turn_direction);
  EXPECT_EQ(300.779, jd1.k1);
  EXPECT_EQ(370.779, jd1.k2);
  EXPECT_EQ(466.608, jd1.k3);
  EXPECT_EQ(536.608, jd1.k4);
  EXPECT_EQ(2.0f, jd1.i1);
  EXPECT_EQ(6.0f, jd1.i2);
  // JD2's 转角值 is quoted, with the seconds' double quote doubled; it turns left.
  EXPECT_EQ(-1.0f, read.route.curves[1].turn_direction);
  // Index 4 is the last of the five curves, so this checks the table was read to its end.
  EXPECT_EQ(2714.773, read.route.curves[4].k4);
}

// Only the turn and I1 differ between sheets. The stations 100, 160, 200, 260 and I2 = 6 are the
// same in every case and are checked in the test body.
struct ShapeCase {
  const char* name;
  std::string text;
  float turn_direction;
  float i1;
};

class ReadRouteShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(ReadRouteShape, ReadsTheOneCurve) {
  const RouteRead read = ReadRoute(GetParam().text);
  ASSERT_TRUE(read.ok()) << testing::PrintToString(Messages(read));
  ASSERT_EQ(1u, read.route.curves.size());
  const RouteCurve& curve = read.route.curves[0];
  EXPECT_EQ(GetParam().turn_direction, curve.turn_direction);
  EXPECT_EQ(GetParam().i1, curve.i1);
  EXPECT_EQ(6.0f, curve.i2);
  EXPECT_EQ(100.0, curve.k1);
  EXPECT_EQ(160.0, curve.k2);
  EXPECT_EQ(200.0, curve.k3);
  EXPECT_EQ(260.0, curve.k4);
}

// The cases cover several layouts. ZH/HY/YH/HZ fill K1 to K4 in any column order. Radius and 交点桩号
// columns are skipped, and a 左偏 cell gives −1. Tab-separated CR LF rows with no name column also
// read, and so does the letter R. A number turn like −3 is kept rather than cut to −1. Full-width
// digits, ＋ and ％ read as their ASCII forms. Blank lines and blanks around cells are dropped, and
// a quoted comma stays inside its name.
INSTANTIATE_TEST_SUITE_P(
    Sheets, ReadRouteShape,
    testing::Values(
        ShapeCase{"OwnNames", std::string(kHeader) + "JD1,右,100,160,200,260,2,6\n", 1, 2},
        ShapeCase{"PointNamesShuffledAndExtraColumns",
                  "半径 R,HZ,I2（%）,YH,交点桩号,HY,转向,ZH,I1（%）\n"
                  "400,K0+260,6%,K0+200,K0+180,K0+160,左偏,K0+100,2%\n",
                  -1, 2},
        ShapeCase{"CopiedCellsWithCrLf",
                  "转向\tK1\tK2\tK3\tK4\tI1\tI2\r\nR\t100\t160\t200\t260\t1.5\t6\r\n", 1, 1.5f},
        ShapeCase{"LowerCaseLetterTurn", std::string(kHeader) + "JD1,l,100,160,200,260,2,6\n", -1,
                  2},
        ShapeCase{"NumberTurnKeptAsRead", std::string(kHeader) + "JD1,-3,100,160,200,260,2,6\n", -3,
                  2},
        ShapeCase{"FullWidthCells",
                  std::string(kHeader) + "JD1,右,Ｋ０＋１００,１６０,２００,２６０,２,６％\n", 1,
                  2},
        ShapeCase{"BlankLinesAndBlanksAroundCells",
                  "\n  \n" + std::string(kHeader) + " JD1 , 右 ,100 ,160, 200,260,2,6\n\n", 1, 2},
        ShapeCase{"QuotedCells", std::string(kHeader) + "\"JD,1\",\"右\",100,160,200,260,2,6\n", 1,
                  2}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// JD1 has K2 = K3 = 160, a curve with no arc, and JD2 starts at 260, where JD1 ends. Both are
// accepted, so touching is allowed and only overlap is refused.
TEST(ReadRoute, TakesCurvesWithoutAnArcAndCurvesThatTouch) {
  const RouteRead read =
      ReadRoute(std::string(kHeader) + "JD1,右,100,160,160,260,2,6\nJD2,左,260,300,310,350,2,6\n");
  ASSERT_TRUE(read.ok()) << testing::PrintToString(Messages(read));
  ASSERT_EQ(2u, read.route.curves.size());
  EXPECT_EQ(read.route.curves[0].k4, read.route.curves[1].k1);
}

// A missing name column is no problem; the name is left empty.
TEST(ReadRoute, LeavesNamesEmptyWithoutTheirColumn) {
  const RouteRead read = ReadRoute("转向,K1,K2,K3,K4,I1,I2\n右,100,160,200,260,2,6\n");
  ASSERT_TRUE(read.ok());
  EXPECT_EQ("", read.route.curves[0].name);
}

TEST(ReadRoute, ReadsGbkAsWpsSavesIt) {
  // 交点号,转向,ZH,HY,YH,HZ,I1,I2 then JD1,左,100,160,200,260,2,6 in GB18030.
  const std::string gbk =
      "\xBD\xBB\xB5\xE3\xBA\xC5,\xD7\xAA\xCF\xF2,ZH,HY,YH,HZ,I1,I2\r\n"
      "JD1,\xD7\xF3,100,160,200,260,2,6\r\n";
  // Passes only if the bytes are decoded as the comment above says. The name and the 左 turn (−1)
  // are then found through their Chinese headers.
  const RouteRead read = ReadRoute(gbk);
  ASSERT_TRUE(read.ok()) << testing::PrintToString(Messages(read));
  EXPECT_EQ("JD1", read.route.curves[0].name);
  EXPECT_EQ(-1.0f, read.route.curves[0].turn_direction);
}

// The messages field is the complete list expected, in the order the reader reports them.
struct ProblemCase {
  const char* name;
  std::string text;
  std::vector<std::string> messages;
};

class ReadRouteProblem : public testing::TestWithParam<ProblemCase> {};

// Any problem refuses the whole table: curves that read fine are not returned either.
TEST_P(ReadRouteProblem, RefusesTheTableWithEveryProblem) {
  const RouteRead read = ReadRoute(GetParam().text);
  EXPECT_EQ(GetParam().messages, Messages(read));
  EXPECT_TRUE(read.route.curves.empty());
}

// This hint follows every station message, so it is shared here instead of being repeated in each
// case.
const std::string kStationAccepted =
    "请输入以米计的桩号，例如 12345.678，或桩号写法，例如 K12+345.678。";

INSTANTIATE_TEST_SUITE_P(
    Tables, ReadRouteProblem,
    testing::Values(
        ProblemCase{
            "EveryBadCellOfEveryLine",
            std::string(kHeader) + "JD1,北,100,16O,200,260,2,六\nJD2,0,300,360,400,460,1e39,6\n",
            {"第 2 行 转向：输入的不是有效数值。右偏输入正数，例如 1；左偏输入负数，例如 -1。",
             "第 2 行 K2：输入的不是有效数值。" + kStationAccepted,
             "第 2 行 I2：输入的不是有效数值。请输入以百分数计的横坡，例如 2 或 -1.5。",
             "第 3 行 转向：不能为零。右偏输入正数，例如 1；左偏输入负数，例如 -1。",
             "第 3 行 I1：输入的数值超出允许范围。请输入以百分数计的横坡，例如 2 或 -1.5。"}},
        ProblemCase{"EmptyCellsOfAShortLine",
                    std::string(kHeader) + "JD1,右,100,160\n",
                    {"第 2 行 K3：输入的不是有效数值。" + kStationAccepted,
                     "第 2 行 K4：输入的不是有效数值。" + kStationAccepted,
                     "第 2 行 I1：输入的不是有效数值。请输入以百分数计的横坡，例如 2 或 -1.5。",
                     "第 2 行 I2：输入的不是有效数值。请输入以百分数计的横坡，例如 2 或 -1.5。"}},
        ProblemCase{
            "MissingColumns", "交点,ZH,HY,YH,I1\n", {"缺少列 转向", "缺少列 K4", "缺少列 I2"}},
        ProblemCase{
            "StationsOutOfOrder",
            std::string(kHeader) + "JD1,右,100,160,150,260,2,6\nJD2,右,300,290,400,460,2,6\n"
                                   "JD3,右,500,560,600,600,2,6\n",
            {"第 2 行：桩号须满足 K1 < K2 ≤ K3 < K4。", "第 3 行：桩号须满足 K1 < K2 ≤ K3 < K4。",
             "第 4 行：桩号须满足 K1 < K2 ≤ K3 < K4。"}},
        // Distinct doubles whose differences round to a single-precision 0.
        ProblemCase{"LengthZeroInSinglePrecision",
                    std::string(kHeader) + "JD1,右,0,1e-46,2e-46,3e-46,2,6\n",
                    {"第 2 行 K2：与起点桩号相同，超高渐变段长度不能为零。" + kStationAccepted,
                     "第 2 行 K4：与起点桩号相同，超高渐变段长度不能为零。" + kStationAccepted}},
        ProblemCase{
            "CurvesOverlap",
            std::string(kHeader) + "JD1,右,100,160,200,260,2,6\nJD2,左,250,300,400,450,2,6\n",
            {"第 3 行 K1：在上一曲线的 K4（K0+260.000）之前，两条曲线的超高段重叠。"}},
        // A line whose cells are refused is no curve above the next one.
        ProblemCase{
            "OverlapOnlyWithCurvesThatRead",
            std::string(kHeader) + "JD1,右,100,160,200,260,2,6\nJD2,?,300,360,400,460,2,6\n"
                                   "JD3,左,250,300,400,450,2,6\n",
            {"第 3 行 转向：输入的不是有效数值。右偏输入正数，例如 1；左偏输入负数，例如 -1。",
             "第 4 行 K1：在上一曲线的 K4（K0+260.000）之前，两条曲线的超高段重叠。"}},
        ProblemCase{"HeaderOnly", kHeader, {"曲线表只有表头，没有曲线。"}},
        ProblemCase{"Empty",
                    " \n\n",
                    {"曲线表是空的：第一行应为表头，列出 交点、转向、K1、K2、K3、K4、I1、I2。"}},
        ProblemCase{"NotText",
                    std::string("ZH\0HY", 5),
                    {"第 1 行第 3 个字节：无法读取文件的文字，应为 UTF-8 或 GB18030（GBK）编码的"
                     "文本。Excel 或 WPS 表格文件请先另存为 CSV。"}},
        ProblemCase{"TooLarge",
                    std::string(kMaxTableBytes + 1, ' '),
                    {"文件过大：曲线表不超过 8 MB，请检查是否选错了文件。"}},
        ProblemCase{"UnclosedQuote",
                    std::string(kHeader) + "JD1,\"右,100\n",
                    {"第 2 行的单元格以双引号开头，但引号没有闭合。"}}),
    [](const testing::TestParamInfo<ProblemCase>& info) { return info.param.name; });

}  // namespace
