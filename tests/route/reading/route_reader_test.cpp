// Curve tables read into routes: the example, the shapes sheets come in, and every refusal.
#include "route/reading/route_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "route/presenting/route_messages.h"
#include "route/reading/delimited_text.h"
#include "route/reading/superelevation_criteria.h"

namespace {

// Reads the example curve table in binary mode, so its bytes reach ReadRoute as stored, line ends
// included. EXAMPLES_DIR has to expand to a string literal, because it is joined to the file name
// by literal concatenation. A file that does not open gives an empty string, not an error.
std::string ExampleRoute() {
  std::ifstream file(EXAMPLES_DIR "/route.csv", std::ios::binary);
  // The empty braces are a default-constructed end iterator, so the string takes every byte up to
  // the end of the file.
  return std::string(std::istreambuf_iterator<char>(file), {});
}

constexpr const char* kHeader = "交点,转向,K1,K2,K3,K4,I1,I2\n";

// Renders each problem with RouteProblemMessage, in the order the reader recorded them. Tests
// therefore compare the exact wording and order a user sees. When streamed into a failed
// assertion, the list also shows why a read was refused.
std::vector<std::string> Messages(const RouteRead& read) {
  std::vector<std::string> messages;
  for (const RouteProblem& problem : read.problems) {
    messages.push_back(RouteProblemMessage(problem));
  }
  return messages;
}

TEST(ReadRoute, ReadsTheExampleCurveTable) {
  const RouteRead read = ReadRoute(ExampleRoute());
  // ASSERT rather than EXPECT: the indexing below needs the read to have succeeded with five
  // curves.
  ASSERT_TRUE(read.ok()) << testing::PrintToString(Messages(read));
  ASSERT_EQ(5u, read.route.curves.size());
  const RouteCurve& jd1 = read.route.curves[0];
  EXPECT_EQ("JD1", jd1.name);
  EXPECT_EQ(2, jd1.line);
  EXPECT_EQ(1.0f, jd1.turn_direction);
  // Exact comparison of doubles: the reader must produce the same double as the decimal literal,
  // not merely a close one.
  EXPECT_EQ(300.779, jd1.k1);
  EXPECT_EQ(370.779, jd1.k2);
  EXPECT_EQ(466.608, jd1.k3);
  EXPECT_EQ(536.608, jd1.k4);
  // Slopes are signed percentages held as float: I1 is -2 here and I2 is 6.
  EXPECT_EQ(-2.0f, jd1.i1);
  EXPECT_EQ(6.0f, jd1.i2);
  // JD2's 转角值 is quoted, with the seconds' double quote doubled; it turns left.
  EXPECT_EQ(-1.0f, read.route.curves[1].turn_direction);
  // The last curve's K4 shows that every row through JD5 was read.
  EXPECT_EQ(2714.773, read.route.curves[4].k4);
}

// One sheet in one shape. The test body fixes everything else, so each case's row has to read to
// stations 100, 160, 200, 260 and I2 6, leaving only the turn and I1 to vary.
struct ShapeCase {
  const char* name;
  std::string text;
  float turn_direction;
  float i1;
};

class ReadRouteShape : public testing::TestWithParam<ShapeCase> {};

// Each shape must give exactly one curve; a header row misread as data would fail the size check.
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

// Cases: the reader's own names; ZH, HY, YH, HZ in shuffled order standing for K1 to K4, with the
// radius and point-station columns ignored, 左偏 read as left and 6% as 6; tab-separated cells with
// CRLF and no name column, with R for right; a lower-case l for left; a numeric turn of -3 kept as
// it is rather than reduced to -1; full-width digits, plus and percent signs; blank lines and
// blanks around cells; and a quoted name holding a comma. The lambda names each instance, so every
// name must be a unique identifier that gtest accepts.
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

// K2 equal to K3 is a curve with no arc, which K1 < K2 ≤ K3 < K4 allows. JD2 starts at 260,
// exactly where JD1 ends, and touching is not overlap: the CurvesOverlap case below is refused
// only because its K1 of 250 lies before the previous K4 of 260.
TEST(ReadRoute, TakesCurvesWithoutAnArcAndCurvesThatTouch) {
  const RouteRead read =
      ReadRoute(std::string(kHeader) + "JD1,右,100,160,160,260,2,6\nJD2,左,260,300,310,350,2,6\n");
  ASSERT_TRUE(read.ok()) << testing::PrintToString(Messages(read));
  ASSERT_EQ(2u, read.route.curves.size());
  EXPECT_EQ(read.route.curves[0].k4, read.route.curves[1].k1);
}

// A name with a line break (Alt+Enter in a sheet's cell), a carriage return or a terminal's
// control characters is written by no output as it came: each becomes a blank.
TEST(ReadRoute, NamesLoseTheirControlCharacters) {
  const RouteRead read = ReadRoute(std::string(kHeader) +
                                   "\"JD1\r\n0\r\nLINE\r\n8\",右,100,160,200,260,-2,6\n"
                                   "\"\x1b[2J\aJD2\x7f\xc2\x9b\",左,300,360,400,460,-2,6\n"
                                   "交点\xc2\xa0甲,右,500,560,600,660,-2,6\n");
  ASSERT_TRUE(read.ok()) << Messages(read).front();
  ASSERT_EQ(3u, read.route.curves.size());
  // Each CRLF inside the quoted cell gives two blanks, one per character, hence the double blanks
  // between the parts.
  EXPECT_EQ("JD1  0  LINE  8", read.route.curves[0].name);
  // The leading escape and the characters after JD2 become blanks at the ends, and trimming
  // removes them. The bell between "J" and "JD2" becomes the single inner blank.
  EXPECT_EQ("[2J JD2", read.route.curves[1].name);
  // A no-break space is no control character.
  EXPECT_EQ("交点\xc2\xa0甲", read.route.curves[2].name);
}

// A sheet without a point-name column is read, not refused, unlike a sheet lacking 转向, K4 or I2,
// which the MissingColumns case refuses.
TEST(ReadRoute, LeavesNamesEmptyWithoutTheirColumn) {
  const RouteRead read = ReadRoute("转向,K1,K2,K3,K4,I1,I2\n右,100,160,200,260,2,6\n");
  ASSERT_TRUE(read.ok());
  EXPECT_EQ("", read.route.curves[0].name);
}

// The width heading is matched together with its unit suffix （m）. JD1's 3.75 is kept, while JD2's
// blank cell gives no value (nullopt) rather than zero, so the route's own width applies to that
// curve.
TEST(ReadRoute, ReadsEachCurvesWidthABlankCellLeavingItToTheRoute) {
  const RouteRead read = ReadRoute(
      "交点,转向,K1,K2,K3,K4,I1,I2,半幅宽（m）\nJD1,右,100,160,200,260,-2,6,3.75\n"
      "JD2,左,300,360,400,460,-2,6,\n");
  ASSERT_TRUE(read.ok()) << testing::PrintToString(Messages(read));
  EXPECT_EQ(std::optional<double>(3.75), read.route.curves[0].width);
  EXPECT_EQ(std::nullopt, read.route.curves[1].width);
}

TEST(ReadRoute, ReadsGbkAsWpsSavesIt) {
  // 交点号,转向,ZH,HY,YH,HZ,I1,I2 then JD1,左,100,160,200,260,2,6 in GB18030.
  const std::string gbk =
      "\xBD\xBB\xB5\xE3\xBA\xC5,\xD7\xAA\xCF\xF2,ZH,HY,YH,HZ,I1,I2\r\n"
      "JD1,\xD7\xF3,100,160,200,260,2,6\r\n";
  // These bytes are not UTF-8, so the reader has to fall back to GB18030, the other encoding its
  // NotText refusal names. Read that way, the point-name heading is matched, the CRLF line ends
  // are accepted and the turn cell is read as left, -1.
  const RouteRead read = ReadRoute(gbk);
  ASSERT_TRUE(read.ok()) << testing::PrintToString(Messages(read));
  EXPECT_EQ("JD1", read.route.curves[0].name);
  EXPECT_EQ(-1.0f, read.route.curves[0].turn_direction);
}

// The refusals a table must produce, exactly and in order.
struct ProblemCase {
  const char* name;
  std::string text;
  std::vector<std::string> messages;
};

class ReadRouteProblem : public testing::TestWithParam<ProblemCase> {};

// A refused table yields no curves at all, even where some rows are valid. The expected lists show
// the reader goes on past a first problem and reports each bad cell, ordered by line and, within a
// line, by column.
TEST_P(ReadRouteProblem, RefusesTheTableWithEveryProblem) {
  const RouteRead read = ReadRoute(GetParam().text);
  // The whole list is compared, so a missing, extra or reordered message fails. The overlap
  // messages show the previous K4 in K notation with three decimals: 260 becomes K0+260.000.
  EXPECT_EQ(GetParam().messages, Messages(read));
  EXPECT_TRUE(read.route.curves.empty());
}

// The advice every station refusal ends with; kStationRefusal prefixes it with the not-a-number
// text.
const std::string kStationAccepted =
    "请输入以米计的桩号，例如 12345.678，或桩号写法，例如 K12+345.678。";
const std::string kStationRefusal = "输入的不是有效数值。" + kStationAccepted;
// The line-2 refusal for a blank I2 when no criteria table is given to look it up by radius.
const std::string kBlankI2 =
    "第 2 行 I2：超高横坡为空：请填写全超高横坡 I2，不设超高时填 0 或 不设；或用选项 "
    "--criteria（路线窗口中为 打开超高取值表…）给出超高取值表，按半径查取。";
const std::string kUnsignedAngle =
    "第 2 行 转角：看不出转向：转角没有写明左或右，表中也没有负的转角，无从判断不带符号的转角。"
    "请写明左或右（Z、Y、L、R），或以带符号的转角表示转向（左偏为负数，右偏为正数）。";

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
             "第 3 行 "
             "I1：输入的数值超出允许范围。请输入以百分数计的横坡，路拱横坡边缘低于中线为负，"
             "例如 -2 或 -1.5。"}},
        ProblemCase{"EmptyCellsOfASuperelevatedCurve",
                    std::string(kHeader) + "JD1,右,100,160,,,,6\n",
                    {"第 2 行 K3：输入的不是有效数值。" + kStationAccepted,
                     "第 2 行 K4：输入的不是有效数值。" + kStationAccepted,
                     "第 2 行 I1：缺少路拱横坡：请在曲线表中填写，或用选项 --i1（路线窗口中为 "
                     "路拱横坡 I1）给出。"}},
        // Without I2 the curve keeps the normal crown, which it still needs.
        ProblemCase{"EmptyCellsOfAShortLine",
                    std::string(kHeader) + "JD1,右,100,160\n",
                    // A blank I2 is no value yet: the curve's every cell is looked at.
                    {"第 2 行 K3：" + kStationRefusal, "第 2 行 K4：" + kStationRefusal,
                     "第 2 行 I1：缺少路拱横坡：请在曲线表中填写，或用选项 --i1（路线窗口中为 "
                     "路拱横坡 I1）给出。",
                     kBlankI2}},
        ProblemCase{
            "WidthsThatAreNoLength",
            "交点,转向,K1,K2,K3,K4,I1,I2,B′\nJD1,右,100,160,200,260,-2,6,0\n"
            "JD2,右,300,360,400,460,-2,6,宽\n",
            {"第 2 行 B′：宽度须大于零，以米计（中线至边缘），例如 3.75；留空时用整条路线的宽度。",
             "第 3 行 B′：宽度须大于零，以米计（中线至边缘），例如 "
             "3.75；留空时用整条路线的宽度。"}},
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

// Sheets in the shapes real curve tables come in, with what is read from them, what they are
// refused for and what the reader noted.
struct ExpectedCurve {
  std::string name;
  // 0 for a blank turn, which ZeroAndWordI2 accepts on a curve without superelevation.
  float turn_direction;
  double k1, k2, k3, k4;
  float i1, i2;
  // False where I2 is 0 or a no-superelevation word. ZeroAndWordI2 shows that such a curve also
  // gets K2 = K1 and K3 = K4, with its transitions collapsed.
  bool superelevated;
};

struct SheetCase {
  const char* name;
  std::string text;
  // nullopt leaves the sheet's I1 cells to supply the crown slope. A value fills an empty I1 cell
  // or a missing I1 column, and each use is noted.
  std::optional<float> i1;  // the default I1
  std::string criteria;     // the criteria table's text; empty: none
  std::vector<ExpectedCurve> curves;
  std::vector<std::string> messages;  // the refusals; the curves are then none
  // Compared only when the read succeeds.
  std::vector<std::string> notes;
};

class ReadRouteSheet : public testing::TestWithParam<SheetCase> {};

// The criteria text is part of the case, so it must read cleanly before the route is read against
// it; hence the ASSERT.
TEST_P(ReadRouteSheet, ReadsTheCurvesOrRefusesTheSheet) {
  RouteDefaults defaults;
  defaults.i1 = GetParam().i1;
  if (!GetParam().criteria.empty()) {
    const CriteriaRead criteria = ReadCriteria(GetParam().criteria);
    ASSERT_TRUE(criteria.ok());
    defaults.criteria = criteria.criteria;
  }
  const RouteRead read = ReadRoute(GetParam().text, defaults);
  EXPECT_EQ(GetParam().messages, Messages(read));
  std::vector<std::string> notes;
  for (const RouteNote& note : read.notes) {
    notes.push_back(RouteNoteMessage(note));
  }
  // Notes are checked only on success; these cases give no notes to compare for a refused sheet.
  if (read.ok()) {
    EXPECT_EQ(GetParam().notes, notes);
  }
  // On refusal, the curve list must be empty, matching the empty curves of those cases.
  ASSERT_EQ(GetParam().curves.size(), read.route.curves.size());
  for (std::size_t i = 0; i < GetParam().curves.size(); ++i) {
    const ExpectedCurve& expected = GetParam().curves[i];
    const RouteCurve& curve = read.route.curves[i];
    EXPECT_EQ(expected.name, curve.name) << i;
    EXPECT_EQ(expected.turn_direction, curve.turn_direction) << i;
    EXPECT_EQ(expected.k1, curve.k1) << i;
    EXPECT_EQ(expected.k2, curve.k2) << i;
    EXPECT_EQ(expected.k3, curve.k3) << i;
    EXPECT_EQ(expected.k4, curve.k4) << i;
    EXPECT_EQ(expected.i1, curve.i1) << i;
    EXPECT_EQ(expected.i2, curve.i2) << i;
    EXPECT_EQ(expected.superelevated, curve.superelevated) << i;
  }
}

// Main-point names stand for the stations: ZH for K1, HY for K2, YH for K3 and HZ for K4, with 交点号
// as the name.
const std::string kSpiralHeader = "交点号,转向,ZH,HY,YH,HZ,I1,I2\n";
// K notation: K0+100 is kilometre 0 plus 100 m, read as 100. K1+100 elsewhere reads as 1100.
const std::string kSpiralRow = "JD1,右,K0+100,K0+160,K0+200,K0+260,-2,6\n";
const ExpectedCurve kSpiralCurve{"JD1", 1, 100, 160, 200, 260, -2, 6, true};
// Radius-to-I2 rows in rising radius. Traced from the cases, a radius takes the row with the
// largest radius not above it: 400 gives 4, 550 also gives 4, and 700 gives 3. 3000 lies above
// 2500 and gets 0, meaning no superelevation. 200 lies below 250 and is refused.
const std::string kCriteria = "半径（m）,超高（%）\n250,6\n400,4\n700,3\n1500,2\n2500,0\n";
// A radius column with its unit, placed before the stations. Radii up to 100000 m are accepted,
// 100000 itself included. 100000.001 and 1e308 are refused instead of being looked up.
const std::string kRadiusHeader = "交点号,转向,半径 R（m）,ZH,HY,YH,HZ,I1,I2\n";
// With an I1 default, the same empty cell or a missing I1 column takes the default instead, and a
// note records the value used.
const std::string kNoI1 =
    "第 2 行 I1：缺少路拱横坡：请在曲线表中填写，或用选项 --i1（路线窗口中为 路拱横坡 I1）给出。";
// Raised when a superelevated curve has no spiral (ZY and YZ only, or ZH equal to HY) and no Lc.
// Lc is measured back from HY and forward from YH: ZY 200 and YZ 300 with Lc 40 give K1 160 and K4
// 340. A 90 m spiral with HY at K0+190 and Lc 70 gives K1 120; Lc 120 on HY 590 gives 470,
// reaching before the spiral's start.
const std::string kCircularWithoutLc = "第 2 行：圆曲线未设缓和曲线，须给出超高渐变段长度 Lc";

// Title and unit lines above the header are noted and skipped. A group line over the point names
// merges into a two-line header, with the direction taken from 右 in the angle. Rows such as 起点, ＺＤ
// or a total without curve cells are noted and skipped. One blank I2 refuses the whole sheet even
// though its 0 and 不设超高 rows read. Left and right angle columns give the direction by whichever
// one is filled; filling both is refused.
INSTANTIATE_TEST_SUITE_P(
    RealShapes, ReadRouteSheet,
    testing::Values(
        SheetCase{"TitleAndUnitLinesAboveTheHeader",
                  "直线、曲线及转角表\n单位：m\n" + kSpiralHeader + kSpiralRow,
                  {},
                  "",
                  {{"JD1", 1, 100, 160, 200, 260, -2, 6, true}},
                  {},
                  {"第 1 行：表头之前的行，未读", "第 2 行：表头之前的行，未读"}},
        // A group header over the point names, as spreadsheets export merged cells; the
        // direction is in the angle.
        SheetCase{"TwoLineHeader",
                  "交点号,转角值,曲线要素（m）,,主点桩号,,,,超高（%）,\n"
                  ",,半径,缓和曲线长度,ZH,HY,YH,HZ,I1,I2\n"
                  "JD1,右23°45′12″,400,70,K0+300.779,K0+370.779,K0+466.608,K0+536.608,-2,6\n",
                  {},
                  "",
                  {{"JD1", 1, 300.779, 370.779, 466.608, 536.608, -2, 6, true}},
                  {},
                  {"第 1 行：与下一行合为表头"}},
        SheetCase{"StartAndEndRows",
                  kSpiralHeader + "起点,,K0+000,,,,,\n" + kSpiralRow + "ＺＤ,,K0+900,,,,,\n",
                  {},
                  "",
                  {kSpiralCurve},
                  {},
                  {"第 2 行：起点，不是曲线，未读", "第 4 行：ＺＤ，不是曲线，未读"}},
        SheetCase{"RowWithoutCurveCells",
                  kSpiralHeader + kSpiralRow + "合计,,,,,,,\n",
                  {},
                  "",
                  {kSpiralCurve},
                  {},
                  {"第 3 行：没有曲线的转向、桩号和超高，未读"}},
        SheetCase{
            "BlankZeroAndWordI2",
            kSpiralHeader + kSpiralRow + "JD2,左,K0+400,K0+450,K0+700,K0+750,-2,\n" +
                "JD3,右,K0+800,K0+850,K0+900,K0+950,-2,0\n" +
                "JD4,,K1+000,K1+050,K1+100,K1+150,-2,不设超高\n",
            {},
            "",
            {},
            {"第 3 行 I2：超高横坡为空：请填写全超高横坡 I2，不设超高时填 0 或 不设；或用选项 "
             "--criteria（路线窗口中为 打开超高取值表…）给出超高取值表，按半径查取。"},
            {}},
        SheetCase{"ZeroAndWordI2",
                  kSpiralHeader + kSpiralRow + "JD2,左,K0+400,K0+450,K0+700,K0+750,-2,无\n" +
                      "JD3,右,K0+800,K0+850,K0+900,K0+950,-2,0\n" +
                      "JD4,,K1+000,K1+050,K1+100,K1+150,-2,不设超高\n",
                  {},
                  "",
                  {kSpiralCurve,
                   {"JD2", -1, 400, 400, 750, 750, -2, 0, false},
                   {"JD3", 1, 800, 800, 950, 950, -2, 0, false},
                   {"JD4", 0, 1000, 1000, 1150, 1150, -2, 0, false}},
                  {},
                  {"第 3 行 I2：不设超高", "第 4 行 I2：不设超高", "第 5 行 I2：不设超高"}},
        SheetCase{"CurveWithoutSuperelevationOrStations",
                  kSpiralHeader + kSpiralRow + "JD2,左,,,,,-2,不设\n",
                  {},
                  "",
                  {kSpiralCurve},
                  {},
                  {"第 3 行 I2：不设超高，没有桩号，不列入超高表"}},
        SheetCase{"CircularCurvesWithLc",
                  "交点,转向,ZH,HY,YH,HZ,ZY,YZ,Lc,I1,I2\n"
                  "JD1,右,,,,,K0+200,K0+300,40,-2,6\n"
                  "JD2,左,K0+500,K0+500,K0+600,K0+600,,,50,-2,4\n",
                  {},
                  "",
                  {{"JD1", 1, 160, 200, 300, 340, -2, 6, true},
                   {"JD2", -1, 450, 500, 600, 650, -2, 4, true}},
                  {},
                  {}},
        SheetCase{"CircularCurveWithoutLc",
                  "交点,转向,ZY,YZ,I1,I2\nJD1,右,K0+200,K0+300,-2,6\n",
                  {},
                  "",
                  {},
                  {kCircularWithoutLc},
                  {}},
        SheetCase{"ZhEqualToHyWithoutLc",
                  kSpiralHeader + "JD1,右,K0+200,K0+200,K0+300,K0+300,-2,6\n",
                  {},
                  "",
                  {},
                  {kCircularWithoutLc},
                  {}},
        SheetCase{"CircularCurveWithoutSuperelevationNeedsNoLc",
                  "交点,转向,ZY,YZ,I1,I2\nJD1,右,K0+200,K0+300,-2,0\n",
                  {},
                  "",
                  {{"JD1", 1, 200, 200, 300, 300, -2, 0, false}},
                  {},
                  {"第 2 行 I2：不设超高"}},
        SheetCase{"LcShorterAndLongerThanTheSpiral",
                  "交点,转向,ZH,HY,YH,HZ,超高渐变段长度（m）,I1,I2\n"
                  "JD1,右,K0+100,K0+190,K0+300,K0+390,70,-2,6\n"
                  "JD2,左,K0+500,K0+590,K0+700,K0+790,120,-2,6\n",
                  {},
                  "",
                  {{"JD1", 1, 120, 190, 300, 370, -2, 6, true},
                   {"JD2", -1, 470, 590, 700, 820, -2, 6, true}},
                  {},
                  {}},
        SheetCase{"BadLc",
                  "交点,转向,ZH,HY,YH,HZ,Lc,I1,I2\nJD1,右,K0+100,K0+190,K0+300,K0+390,0,-2,6\n",
                  {},
                  "",
                  {},
                  {"第 2 行 Lc：须为大于零的长度，以米计，例如 70。"},
                  {}},
        SheetCase{"DirectionInTheAngleEveryWay",
                  "交点,转角,ZH,HY,YH,HZ,I1,I2\n"
                  "JD1,右23°45′12″,100,160,200,260,-2,6\n"
                  "JD2,23°45′12″ Z,300,360,400,460,-2,6\n"
                  "JD3,ｙ８.５,500,560,600,660,-2,6\n"
                  "JD4,-12.3,700,760,800,860,-2,6\n"
                  "JD5,12.3,900,960,1000,1060,-2,6\n"
                  "JD6,8°20′00″(L),1100,1160,1200,1260,-2,6\n",
                  {},
                  "",
                  {{"JD1", 1, 100, 160, 200, 260, -2, 6, true},
                   {"JD2", -1, 300, 360, 400, 460, -2, 6, true},
                   {"JD3", 1, 500, 560, 600, 660, -2, 6, true},
                   {"JD4", -1, 700, 760, 800, 860, -2, 6, true},
                   {"JD5", 1, 900, 960, 1000, 1060, -2, 6, true},
                   {"JD6", -1, 1100, 1160, 1200, 1260, -2, 6, true}},
                  {},
                  {}},
        SheetCase{"AngleWithoutDirection",
                  "交点,偏角,ZH,HY,YH,HZ,I1,I2\nJD1,23°45′12″,100,160,200,260,-2,6\n",
                  {},
                  "",
                  {},
                  {kUnsignedAngle},
                  {}},
        SheetCase{"LeftAndRightAngleColumns",
                  "交点,左偏角,右偏角,ZH,HY,YH,HZ,I1,I2\n"
                  "JD1,,23°45′12″,100,160,200,260,-2,6\n"
                  "JD2,31°12′30″,,300,360,400,460,-2,6\n",
                  {},
                  "",
                  {{"JD1", 1, 100, 160, 200, 260, -2, 6, true},
                   {"JD2", -1, 300, 360, 400, 460, -2, 6, true}},
                  {},
                  {}},
        SheetCase{"BothAngleColumnsFilled",
                  "交点,左偏角,右偏角,ZH,HY,YH,HZ,I1,I2\nJD1,1°,2°,100,160,200,260,-2,6\n",
                  {},
                  "",
                  {},
                  {"第 2 行：左偏角与右偏角须填且只填一个。"},
                  {}},
        SheetCase{"NoI1ColumnWithoutDefault",
                  "交点,转向,ZH,HY,YH,HZ,I2\nJD1,右,100,160,200,260,6\n",
                  {},
                  "",
                  {},
                  {"缺少列 I1"},
                  {}},
        SheetCase{"NoI1ColumnWithDefault",
                  "交点,转向,ZH,HY,YH,HZ,I2\nJD1,右,100,160,200,260,6\n",
                  -2.5f,
                  "",
                  {{"JD1", 1, 100, 160, 200, 260, -2.5f, 6, true}},
                  {},
                  {"第 2 行 I1：路拱横坡取 -2.5"}},
        SheetCase{"EmptyI1CellWithoutDefault",
                  kSpiralHeader + "JD1,右,100,160,200,260,,6\n",
                  {},
                  "",
                  {},
                  {kNoI1},
                  {}},
        SheetCase{"EmptyI1CellWithDefault",
                  kSpiralHeader + kSpiralRow + "JD2,右,300,360,400,460,,6\n",
                  -1.5f,
                  "",
                  {kSpiralCurve, {"JD2", 1, 300, 360, 400, 460, -1.5f, 6, true}},
                  {},
                  {"第 3 行 I1：路拱横坡取 -1.5"}},
        SheetCase{"RadiusAtBetweenAndAboveCriteriaRows",
                  kRadiusHeader + "JD1,右,400,100,160,200,260,-2,\n" +
                      "JD2,左,550,300,360,400,460,-2,\n" + "JD3,右,3000,500,560,600,660,-2,\n" +
                      "JD4,左,200,700,760,800,860,-2,5\n",
                  {},
                  kCriteria,
                  {{"JD1", 1, 100, 160, 200, 260, -2, 4, true},
                   {"JD2", -1, 300, 360, 400, 460, -2, 4, true},
                   {"JD3", 1, 500, 500, 660, 660, -2, 0, false},
                   {"JD4", -1, 700, 760, 800, 860, -2, 5, true}},
                  {},
                  {"第 2 行 I2：按半径 400 m 查超高取值表，取 4",
                   "第 3 行 I2：按半径 550 m 查超高取值表，取 4",
                   "第 4 行 I2：按半径 3000 m 查超高取值表：不设超高"}},
        SheetCase{"RadiusBelowEveryCriteriaRow",
                  kRadiusHeader + "JD1,右,200,100,160,200,260,-2,\n",
                  {},
                  kCriteria,
                  {},
                  {"第 2 行 R：半径小于超高取值表的最小半径 250 m，表中查不到 I2。"},
                  {}},
        // A radius no road has is refused, not looked up (it lies above every row).
        SheetCase{"RadiusNoRoadHas",
                  kRadiusHeader + "JD1,右,100000,100,160,200,260,-2,\n" +
                      "JD2,左,1e308,300,360,400,460,-2,\n" +
                      "JD3,右,100000.001,500,560,600,660,-2,\n",
                  {},
                  kCriteria,
                  {},
                  {"第 3 行 R：半径“1e308”超出 100000 m：道路的圆曲线半径不超过 100000 m。",
                   "第 4 行 R：半径“100000.001”超出 100000 m：道路的圆曲线半径不超过 100000 m。"},
                  {}},
        SheetCase{"CriteriaWithoutRadius",
                  kRadiusHeader + "JD1,右,,100,160,200,260,-2,\n",
                  {},
                  kCriteria,
                  {},
                  {"第 2 行 R：缺少半径，无法从超高取值表查得 I2。"},
                  {}},
        SheetCase{"CriteriaWithoutRadiusColumn",
                  "交点,转向,ZH,HY,YH,HZ,I1\nJD1,右,100,160,200,260,-2\n",
                  {},
                  kCriteria,
                  {},
                  {"缺少列 R"},
                  {}},
        SheetCase{"CriteriaForAMissingI2Column",
                  "交点,转向,R,ZH,HY,YH,HZ\nJD1,右,700,100,160,200,260\n",
                  -2.0f,
                  kCriteria,
                  {{"JD1", 1, 100, 160, 200, 260, -2, 3, true}},
                  {},
                  {"第 2 行 I2：按半径 700 m 查超高取值表，取 3", "第 2 行 I1：路拱横坡取 -2"}}),
    [](const testing::TestParamInfo<SheetCase>& info) { return info.param.name; });

// Same reading as ExampleRoute, for any file in the examples directory; the name is appended at
// run time, so it need not be a literal.
std::string ExampleFile(const char* name) {
  std::ifstream file(std::string(EXAMPLES_DIR "/") + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(ReadRoute, ReadsTheRealShapedExampleWithItsCriteria) {
  const CriteriaRead criteria = ReadCriteria(ExampleFile("超高取值表.csv"));
  ASSERT_TRUE(criteria.ok());
  EXPECT_EQ((std::vector<RouteNote>{NoteAt(NoteKind::LineAboveHeader, 1)}), criteria.notes);
  RouteDefaults defaults;
  // The real-shaped sheet lacks the I1 and I2 columns, as the next test shows, so the I1 default
  // and the criteria table are both needed here.
  defaults.i1 = -2;
  defaults.criteria = criteria.criteria;
  const RouteRead read = ReadRoute(ExampleFile("直曲表.csv"), defaults);
  ASSERT_TRUE(read.ok()) << testing::PrintToString(Messages(read));
  const std::vector<ExpectedCurve> expected = {
      {"JD1", 1, 300.779, 370.779, 466.608, 536.608, -2, 5, true},
      // Lc 60 on an 80 m spiral: the transition ends at HY.
      {"JD2", -1, 825.743, 885.743, 1159.79, 1219.79, -2, 4, true},
      // R 3000: no superelevation over ZH..HZ.
      {"JD3", 1, 1481.43, 1481.43, 1917.76, 1917.76, -2, 0, false},
      // A circular curve (ZH = HY) with Lc 50 on the tangent.
      {"JD4", -1, 2072.85, 2122.85, 2376.34, 2426.34, -2, 2, true},
      {"JD5", 1, 2590.943, 2680.943, 2808.245, 2898.245, -2, 6, true}};
  ASSERT_EQ(expected.size(), read.route.curves.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const RouteCurve& curve = read.route.curves[i];
    EXPECT_EQ(expected[i].name, curve.name);
    EXPECT_EQ(expected[i].turn_direction, curve.turn_direction) << curve.name;
    // DOUBLE_EQ rather than exact equality, because stations placed by Lc come from arithmetic:
    // JD2's K1 is HY 885.743 minus Lc 60, giving 825.743.
    EXPECT_DOUBLE_EQ(expected[i].k1, curve.k1) << curve.name;
    EXPECT_DOUBLE_EQ(expected[i].k2, curve.k2) << curve.name;
    EXPECT_DOUBLE_EQ(expected[i].k3, curve.k3) << curve.name;
    EXPECT_DOUBLE_EQ(expected[i].k4, curve.k4) << curve.name;
    EXPECT_EQ(expected[i].i2, curve.i2) << curve.name;
    EXPECT_EQ(expected[i].superelevated, curve.superelevated) << curve.name;
  }
  // points records which column each station came from: JD2's K1 from Lc and its K2 from the HY
  // column, while JD1's K1 is its own ZH.
  EXPECT_EQ(RouteColumn::Lc, read.route.curves[1].points[0]);
  EXPECT_EQ(RouteColumn::K2, read.route.curves[1].points[1]);
  EXPECT_EQ(RouteColumn::K1, read.route.curves[0].points[0]);
  // lc keeps the Lc cell as read, 60 here.
  EXPECT_EQ(60.0, read.route.curves[1].lc);
}

// Without an I1 default or a criteria table, the same file is refused for both columns it lacks,
// I1 named first.
TEST(ReadRoute, RealShapedExampleWithoutDefaultsNamesWhatItLacks) {
  const RouteRead read = ReadRoute(ExampleFile("直曲表.csv"));
  EXPECT_EQ((std::vector<std::string>{"缺少列 I1", "缺少列 I2"}), Messages(read));
}

}  // namespace

namespace {

// Sheets as designers keep them: each read with the defaults of the command line (criteria or
// not) and of the window (I1 and I2 optional), to the same curves.
struct RealSheetCase {
  const char* name;
  std::string text;
  bool criteria = false;  // with kCriteria and I1 -2
  // How positive I1 cells are read: as written, asked about, or taken as magnitudes and made
  // negative.
  CrownReading crown = CrownReading::AsWritten;
  std::vector<ExpectedCurve> curves;
  std::vector<std::string> problems;
  std::vector<std::string> notes;
};

class ReadRealSheet : public testing::TestWithParam<RealSheetCase> {};

// Unlike ReadRouteSheet, this test compares notes even on refusal; the refusing cases expect none.
TEST_P(ReadRealSheet, ReadsItsCurvesNotesAndRefusals) {
  RouteDefaults defaults;
  defaults.crown = GetParam().crown;
  if (GetParam().criteria) {
    defaults.i1 = -2;
    const CriteriaRead criteria = ReadCriteria(kCriteria);
    ASSERT_TRUE(criteria.ok());
    defaults.criteria = criteria.criteria;
  }
  const RouteRead read = ReadRoute(GetParam().text, defaults);
  EXPECT_EQ(GetParam().problems, Messages(read));
  std::vector<std::string> notes;
  for (const RouteNote& note : read.notes) {
    notes.push_back(RouteNoteMessage(note));
  }
  EXPECT_EQ(GetParam().notes, notes);
  ASSERT_EQ(GetParam().curves.size(), read.route.curves.size());
  for (std::size_t i = 0; i < GetParam().curves.size(); ++i) {
    const ExpectedCurve& expected = GetParam().curves[i];
    const RouteCurve& curve = read.route.curves[i];
    EXPECT_EQ(expected.name, curve.name);
    EXPECT_EQ(expected.turn_direction, curve.turn_direction);
    // Stations are compared after any chain equation. K1+500=K1+480 is a long chain of 20 m, so
    // stations from the equation's row on move 20 m further: K1+520 reads as 1540. The short chain
    // K1+500＝K1+530 moves K1+540 back 30 m to 1510. A remark whose length or word disagrees with
    // its stations refuses the sheet.
    EXPECT_DOUBLE_EQ(expected.k1, curve.k1);
    EXPECT_DOUBLE_EQ(expected.k4, curve.k4);
    // FLOAT_EQ tolerates a difference of a few units in the last place, unlike the exact checks of
    // ReadRouteSheet.
    EXPECT_FLOAT_EQ(expected.i1, curve.i1);
    EXPECT_FLOAT_EQ(expected.i2, curve.i2);
  }
}

// 交点号 and 超高横坡 on the upper line, every other column on the lower.
const std::string kTwoLineHeader =
    "交点号,转角值,,主点桩号,,,,半径,超高横坡\n"
    ",左偏角,右偏角,ZH,HY,YH,HZ,,\n";

// With kTwoLineHeader there is no I1 column, so only the criteria flag's I1 of -2 lets JD1 be
// read. Ask mode refuses a table whose every I1 is positive and quotes the first of them.
// Magnitude negates them, 2 to -2 and 1.5 to -1.5. Mixed signs are read as written. U+2212 and the
// en dash read as minus, and negative stations are accepted. 左 and 右 under 转角值 act as left and
// right angle columns.
INSTANTIATE_TEST_SUITE_P(
    Sheets, ReadRealSheet,
    testing::Values(
        RealSheetCase{"UpperLineAddsNameAndI2",
                      kTwoLineHeader + "JD1,,8°,100,160,200,260,400,6\n",
                      true,
                      CrownReading::AsWritten,
                      {{"JD1", 1, 100, 160, 200, 260, -2, 6, true}},
                      {},
                      {"第 1 行：与下一行合为表头", "第 3 行 I1：路拱横坡取 -2"}},
        RealSheetCase{"UpperLineAddsNameAndI2WithoutCriteria",
                      kTwoLineHeader + "JD1,,8°,100,160,200,260,400,6\n",
                      false,
                      CrownReading::AsWritten,
                      {},
                      {"缺少列 I1"},
                      {}},
        RealSheetCase{"UnknownHeaderLineAboveIsNamed",
                      "曲线要素,主点\n交点,转向,K1,K2,K3,K4,I1,I2\nJD1,右,100,160,200,260,-2,6\n",
                      false,
                      CrownReading::AsWritten,
                      {{"JD1", 1, 100, 160, 200, 260, -2, 6, true}},
                      {},
                      {"第 1 行：表头上方的一行（曲线要素、主点）没有可识别的列名，未读"}},
        RealSheetCase{"BlankI2WithCriteria",
                      "交点,转向,R,K1,K2,K3,K4,I1,I2\nJD1,右,400,100,160,200,260,-2,\n",
                      true,
                      CrownReading::AsWritten,
                      {{"JD1", 1, 100, 160, 200, 260, -2, 4, true}},
                      {},
                      {"第 2 行 I2：按半径 400 m 查超高取值表，取 4"}},
        RealSheetCase{"BlankI2WithoutCriteria",
                      "交点,转向,K1,K2,K3,K4,I1,I2\nJD1,右,100,160,200,260,-2,\n",
                      false,
                      CrownReading::AsWritten,
                      {},
                      {kBlankI2},
                      {}},
        RealSheetCase{
            "CrownAsMagnitudeIsAsked",
            "交点,转向,K1,K2,K3,K4,I1,I2\nJD1,右,100,160,200,260,2,6\n"
            "JD2,左,300,360,400,460,1.5,6\n",
            false,
            CrownReading::Ask,
            {},
            {"曲线表中每条曲线的路拱横坡 I1 都是正值（第 2 行为 2）。可有两种读法：一是表中"
             "写的是路拱横坡的大小，路拱横坡实为 -2（边缘低于中线，通常如此）；二是照写为"
             "正值 2（边缘高于中线，外侧边缘始终不经过水平）。请用选项 --i1-magnitude "
             "按大小读取，或用 --i1 给出路拱横坡（例如 --i1 -2）代替表中的 I1。"},
            {}},
        RealSheetCase{"CrownAsMagnitude",
                      "交点,转向,K1,K2,K3,K4,I1,I2\nJD1,右,100,160,200,260,2,6\n"
                      "JD2,左,300,360,400,460,1.5,6\n",
                      false,
                      CrownReading::Magnitude,
                      {{"JD1", 1, 100, 160, 200, 260, -2, 6, true},
                       {"JD2", -1, 300, 360, 400, 460, -1.5f, 6, true}},
                      {},
                      {"表中路拱横坡 I1 均为正值，按其大小读取：路拱横坡取负值"}},
        RealSheetCase{"CrownOfMixedSignsAsWritten",
                      "交点,转向,K1,K2,K3,K4,I1,I2\nJD1,右,100,160,200,260,2,6\n"
                      "JD2,左,300,360,400,460,-2,6\n",
                      false,
                      CrownReading::Ask,
                      {{"JD1", 1, 100, 160, 200, 260, 2, 6, true},
                       {"JD2", -1, 300, 360, 400, 460, -2, 6, true}},
                      {},
                      {}},
        RealSheetCase{"MinusSignsDesignersType",
                      "交点,转向,K1,K2,K3,K4,I1,I2\nJD1,\u22121,\u2212100,\u221240,0,60,"
                      "\u22122,\u20136%\n",
                      false,
                      CrownReading::AsWritten,
                      {{"JD1", -1, -100, -40, 0, 60, -2, -6, true}},
                      {},
                      {}},
        RealSheetCase{"FullWordMainPoints",
                      "交点,转向,第一缓和曲线起点,第一缓和曲线终点或圆曲线起点,曲线中点,"
                      "第二缓和曲线起点或圆曲线终点,第二缓和曲线终点,I1,I2\n"
                      "JD1,右,100,160,180,200,260,-2,6\n",
                      false,
                      CrownReading::AsWritten,
                      {{"JD1", 1, 100, 160, 200, 260, -2, 6, true}},
                      {},
                      {}},
        // A heading the reader cannot place is noted; one that may hold a width, a widening, a
        // superelevation or a radius refuses the sheet rather than be passed over.
        RealSheetCase{"UnplacedHeadingIsNoted",
                      "交点,转向,K1,K2,K3,K4,I1,I2,桩号偏距\nJD1,右,100,160,200,260,-2,6,3\n",
                      false,
                      CrownReading::AsWritten,
                      {{"JD1", 1, 100, 160, 200, 260, -2, 6, true}},
                      {},
                      {"第 1 行：列“桩号偏距”未识别，未读"}},
        RealSheetCase{"UnplacedWidthHeadingIsRefused",
                      "交点,转向,K1,K2,K3,K4,I1,I2,路面宽度\nJD1,右,100,160,200,260,-2,6,7\n",
                      false,
                      CrownReading::AsWritten,
                      {},
                      {"第 1 行：列“路面宽度”未识别，可能是计算所用的超高、加宽、宽度 B′ 或半径："
                       "请改用可识别的列名（I2、加宽、B′、R），或删去此列。"},
                      {}},
        RealSheetCase{"TurnColumnsUnderTheAngle",
                      "交点,转角值,,ZH点,HY点,YH点,HZ点,I1,I2\n,左,右,,,,,,\n"
                      "JD1,,8°,100,160,200,260,-2,6\nJD2,9°,,300,360,400,460,-2,6\n",
                      false,
                      CrownReading::AsWritten,
                      {{"JD1", 1, 100, 160, 200, 260, -2, 6, true},
                       {"JD2", -1, 300, 360, 400, 460, -2, 6, true}},
                      {},
                      {"第 1 行：与下一行合为表头"}},
        RealSheetCase{"SignedAngles",
                      "交点,转角,ZH,HY,YH,HZ,I1,I2\nJD1,23°45′12″,100,160,200,260,-2,6\n"
                      "JD2,\u22128°20′,300,360,400,460,-2,6\n",
                      false,
                      CrownReading::AsWritten,
                      {{"JD1", 1, 100, 160, 200, 260, -2, 6, true},
                       {"JD2", -1, 300, 360, 400, 460, -2, 6, true}},
                      {},
                      {}},
        RealSheetCase{
            "EquationRowAmongTheCurves",
            "交点,交点桩号,转向,K1,K2,K3,K4,I1,I2\n"
            "JD1,,右,K1+100,K1+160,K1+200,K1+260,-2,6\n"
            "断链,K1+500=K1+480,,,,,,,\n"
            "JD2,,左,K1+520,K1+580,K1+600,K1+660,-2,6\n",
            false,
            CrownReading::AsWritten,
            {{"JD1", 1, 1100, 1160, 1200, 1260, -2, 6, true},
             {"JD2", -1, 1540, 1600, 1620, 1680, -2, 6, true}},
            {},
            {"第 3 行：断链 K1+500.000 = K1+480.000 长链 20.000 m，按断链读入，不是曲线"}},
        // The 断链 in JD2's 备注: JD2 stays a curve after it, K1+520 placed 40 m on.
        RealSheetCase{
            "EquationInACurvesRemarks",
            "交点,转向,K1,K2,K3,K4,I1,I2,备注\n"
            "JD1,右,K1+100,K1+160,K1+200,K1+260,-2,6,\n"
            "JD2,左,K1+520,K1+580,K1+600,K1+660,-2,6,K1+500=K1+480 长链20m\n"
            "JD3,右,K1+700,K1+760,K1+800,K1+860,-2,4,\n",
            false,
            CrownReading::AsWritten,
            {{"JD1", 1, 1100, 1160, 1200, 1260, -2, 6, true},
             {"JD2", -1, 1540, 1600, 1620, 1680, -2, 6, true},
             {"JD3", 1, 1720, 1780, 1820, 1880, -2, 4, true}},
            {},
            {"第 3 行：断链 K1+500.000 = K1+480.000 长链 20.000 m，按断链读入，本行仍为曲线"}},
        RealSheetCase{
            "EquationWithoutAWordInARemarkOfACurve",
            "交点,转向,K1,K2,K3,K4,I1,I2,备注\n"
            "JD1,右,K1+540,K1+580,K1+600,K1+660,-2,6,K1+500＝K1+530\n",
            false,
            CrownReading::AsWritten,
            {{"JD1", 1, 1510, 1550, 1570, 1630, -2, 6, true}},
            {},
            {"第 2 行：断链 K1+500.000 = K1+530.000 短链 30.000 m，按断链读入，本行仍为曲线"}},
        RealSheetCase{
            "RowHoldingOnlyAnEquationInItsRemarks",
            "交点,转向,K1,K2,K3,K4,I1,I2,备注\n"
            "JD1,右,K1+100,K1+160,K1+200,K1+260,-2,6,\n"
            ",,,,,,,,K1+500=K1+480 长链 20 m\n"
            "JD2,左,K1+520,K1+580,K1+600,K1+660,-2,6,\n",
            false,
            CrownReading::AsWritten,
            {{"JD1", 1, 1100, 1160, 1200, 1260, -2, 6, true},
             {"JD2", -1, 1540, 1600, 1620, 1680, -2, 6, true}},
            {},
            {"第 3 行：断链 K1+500.000 = K1+480.000 长链 20.000 m，按断链读入，不是曲线"}},
        RealSheetCase{"EquationWhoseLengthIsUnlikeItsStations",
                      "交点,转向,K1,K2,K3,K4,I1,I2,备注\n"
                      "JD2,左,K1+520,K1+580,K1+600,K1+660,-2,6,K1+500=K1+480 长链30m\n",
                      false,
                      CrownReading::AsWritten,
                      {},
                      {"第 2 行 断链：“K1+500=K1+480 长链30m”与其桩号不符：K1+500.000 = K1+480.000 "
                       "长链 20.000 m。请核对断链的桩号、长链或短链及其长度。"},
                      {}},
        RealSheetCase{"EquationWhoseWordIsUnlikeItsStations",
                      "交点,转向,K1,K2,K3,K4,I1,I2,备注\n"
                      "JD2,左,K1+520,K1+580,K1+600,K1+660,-2,6,K1+500=K1+480 短链\n",
                      false,
                      CrownReading::AsWritten,
                      {},
                      {"第 2 行 断链：“K1+500=K1+480 短链”与其桩号不符：K1+500.000 = K1+480.000 "
                       "长链 20.000 m。请核对断链的桩号、长链或短链及其长度。"},
                      {}},
        RealSheetCase{"EquationBeyondTheRoadsStations",
                      "交点,转向,K1,K2,K3,K4,I1,I2,备注\n"
                      "JD2,左,K1+520,K1+580,K1+600,K1+660,-2,6,K20000+000=K1+480 长链\n",
                      false,
                      CrownReading::AsWritten,
                      {},
                      {"第 2 行 断链：桩号“K20000+000”超出 ±10000 km：道路的桩号"
                       "不超过 ±10000000 m。"},
                      {}},
        RealSheetCase{"RemarkWithAnEqualsSignThatIsNoEquation",
                      "交点,转向,K1,K2,K3,K4,I1,I2,备注\n"
                      "JD1,右,100,160,200,260,-2,6,R=400\n",
                      false,
                      CrownReading::AsWritten,
                      {{"JD1", 1, 100, 160, 200, 260, -2, 6, true}},
                      {},
                      {}}),
    [](const testing::TestParamInfo<RealSheetCase>& info) { return info.param.name; });

}  // namespace

namespace {

// 直曲表 as designers keep them: a title, group captions over their columns, and the units of
// 超高横坡, 加宽值 and 路拱横坡 on a line of their own below the headings.
struct UnitLineCase {
  // The heading lines placed between a title line and the two fixed data rows.
  const char* name;
  std::string header;
  std::vector<std::string> notes;
};

class ReadUnitLines : public testing::TestWithParam<UnitLineCase> {};

// The rows are the same in every case, so each header shape must map the columns alike: I2 from
// 超高横坡, widening from 加宽值 and I1 from 路拱横坡. The unit lines must be taken into the header rather
// than read as curves.
TEST_P(ReadUnitLines, ReadsI2AndTheWideningUnderTheirHeadings) {
  const RouteRead read =
      ReadRoute("直线、曲线及转角表\n" + GetParam().header +
                "JD1,K0+180,右12°,400,60,K0+100,K0+160,K0+180,K0+200,K0+260,6,0.8,-2\n"
                "JD2,K0+480,左9°,650,60,K0+400,K0+460,K0+480,K0+500,K0+560,4,,-2\n");
  ASSERT_TRUE(read.ok()) << testing::PrintToString(Messages(read));
  ASSERT_EQ(2u, read.route.curves.size());
  EXPECT_EQ(6.0f, read.route.curves[0].i2);
  // JD2's blank widening cell gives no value, not 0.
  EXPECT_EQ(std::optional<double>(0.8), read.route.curves[0].widening);
  EXPECT_EQ(4.0f, read.route.curves[1].i2);
  EXPECT_EQ(std::nullopt, read.route.curves[1].widening);
  EXPECT_EQ(-2.0f, read.route.curves[1].i1);
  // K1 comes from the ZH cell, K0+100. The QZ cell between HY and YH is not one of K1 to K4.
  EXPECT_EQ(100.0, read.route.curves[0].k1);
  std::vector<std::string> notes;
  for (const RouteNote& note : read.notes) {
    notes.push_back(RouteNoteMessage(note));
  }
  EXPECT_EQ(GetParam().notes, notes);
}

INSTANTIATE_TEST_SUITE_P(
    DesignersSheets, ReadUnitLines,
    testing::Values(
        UnitLineCase{
            "UnitsUnderTheSecondHeaderLine",
            "交点号,交点桩号,转角值,曲线要素值,,曲线主点桩号,,,,,超高横坡,加宽值,路拱横坡\n"
            ",,,半径,缓和曲线长度,ZH,HY,QZ,YH,HZ,（%）,（m）,(%)\n",
            {"第 1 行：表头之前的行，未读", "第 2 行：与下一行合为表头"}},
        UnitLineCase{
            "UnitLineBelowAOneLineHeader",
            "交点号,交点桩号,转角值,半径,缓和曲线长度,ZH,HY,QZ,YH,HZ,超高横坡,加宽值,路拱横坡\n"
            ",,,m, m ,,,,,,%,（m）,％\n",
            {"第 1 行：表头之前的行，未读", "第 2 行：与下一行合为表头"}},
        UnitLineCase{
            "UnitLineBelowATwoLineHeader",
            "交点号,交点桩号,转角值,曲线要素值,,曲线主点桩号,,,,,超高横坡,加宽值,路拱横坡\n"
            ",,,半径,缓和曲线长度,ZH,HY,QZ,YH,HZ,,,\n"
            ",,,(m),(m),,,,,,（%）,（m）,（%）\n",
            {"第 1 行：表头之前的行，未读", "第 2 行：与下一行合为表头",
             "第 3 行：与下一行合为表头"}},
        UnitLineCase{
            "UnitsInTheHeadingsOwnCells",
            "交点号,交点桩号,转角值,半径（m）,缓和曲线长度(m),ZH,HY,QZ,YH,HZ,超高横坡（%）,"
            "加宽值(m),路拱横坡 (%)\n",
            {"第 1 行：表头之前的行，未读"}}),
    [](const testing::TestParamInfo<UnitLineCase>& info) { return info.param.name; });

}  // namespace
