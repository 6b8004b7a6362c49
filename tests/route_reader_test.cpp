// Curve tables read into routes: the example, the shapes sheets come in, and every refusal.
#include "route/route_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "route/delimited_text.h"

namespace {

// Reads the example sheet whole, in binary mode so its line ends reach the reader exactly as
// stored.
std::string ExampleRoute() {
  std::ifstream file(EXAMPLES_DIR "/route.csv", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

constexpr const char* kHeader = "交点号,ZH,HY,QZ,YH,HZ,转角值,超高横坡（%）\n";

TEST(ReadRoute, ReadsTheExampleCurveTable) {
  const RouteRead read = ReadRoute(ExampleRoute());
  ASSERT_TRUE(read.problem.ok()) << RouteProblemMessage(read.problem);
  ASSERT_EQ(5u, read.route.curves.size());
  const RouteCurve& jd1 = read.route.curves[0];
  EXPECT_EQ("JD1", jd1.name);
  // Lines count the sheet's own lines from 1, header included, as the line-2 problems below also
  // show.
  EXPECT_EQ(4, jd1.line);
  // +1 is a right turn and −1 a left one, as the shape cases pair 右 with 1 and 左 with −1.
  EXPECT_EQ(1.0f, jd1.turn_direction);
  EXPECT_EQ(6.0f, jd1.full_slope);
  // k1 to k4 are the ends of the superelevation run, here ZH, HY, YH and HZ. They are compared
  // exactly, so each station must parse to the same double that its literal gives.
  EXPECT_EQ(300.779, jd1.k1);
  EXPECT_EQ(370.779, jd1.k2);
  EXPECT_EQ(466.608, jd1.k3);
  EXPECT_EQ(536.608, jd1.k4);
  // JD2's deflection is quoted, with the seconds' double quote doubled.
  EXPECT_EQ(-1.0f, read.route.curves[1].turn_direction);
  // JD3 has no superelevation and no transition curves: listed by its ZY, QZ and YZ.
  const RouteCurve& jd3 = read.route.curves[2];
  EXPECT_FALSE(jd3.superelevated);
  // Nothing is superelevated here, yet k1 and k4 still bound the curve.
  EXPECT_EQ(1356.020, jd3.k1);
  EXPECT_EQ(1719.630, jd3.k4);
  ASSERT_EQ(3u, jd3.points.size());
  EXPECT_EQ("QZ", jd3.points[1].name);
  // JD4 has no transition curves; its superelevation runs over the K columns, on the tangents.
  const RouteCurve& jd4 = read.route.curves[3];
  EXPECT_EQ(1840.355, jd4.k1);
  EXPECT_EQ(2173.707, jd4.k4);
  // The four K stations and the curve's own points make seven. K1 comes ahead of ZY, so the points
  // are kept in station order with the K columns among them.
  ASSERT_EQ(7u, jd4.points.size());
  EXPECT_EQ("K1", jd4.points.front().name);
  EXPECT_EQ("ZY", jd4.points[1].name);
  // The start and end lines are no curves but mark the range.
  ASSERT_EQ(2u, read.route.marks.size());
  EXPECT_EQ("ZD", read.route.marks[1].name);
  // first is 0 although JD1 starts at 300.779, so the range runs from the start mark, not from the
  // first curve.
  EXPECT_EQ(0.0, read.route.first);
  EXPECT_EQ(3035.747, read.route.last);
}

// One single-curve sheet and what it must read to. Every case gives stations 100, 160, 200 and
// 260, so the K checks are shared by all of them.
struct ShapeCase {
  const char* name;
  std::string text;
  float turn_direction;
  bool superelevated;
  float full_slope;
};

class ReadRouteShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(ReadRouteShape, ReadsTheOneCurve) {
  const RouteRead read = ReadRoute(GetParam().text);
  ASSERT_TRUE(read.problem.ok()) << RouteProblemMessage(read.problem);
  ASSERT_EQ(1u, read.route.curves.size());
  const RouteCurve& curve = read.route.curves[0];
  EXPECT_EQ(GetParam().turn_direction, curve.turn_direction);
  EXPECT_EQ(GetParam().superelevated, curve.superelevated);
  EXPECT_EQ(GetParam().full_slope, curve.full_slope);
  EXPECT_EQ(100.0, curve.k1);
  EXPECT_EQ(160.0, curve.k2);
  EXPECT_EQ(200.0, curve.k3);
  EXPECT_EQ(260.0, curve.k4);
}

// The same stations come in each form: K0+ notation and a slope with %, tab-separated cells under
// title lines with −1 as a turn, full-width digits, and split left/right deflection columns with
// the angle only in the right one. In another, K columns win over the ZY/YZ points (130, 230). A
// slope written as a word, or left empty, reads as no superelevation with slope 0.
INSTANTIATE_TEST_SUITE_P(
    Sheets, ReadRouteShape,
    testing::Values(
        ShapeCase{"PointColumns", std::string(kHeader) + "JD1,100,160,180,200,260,右 10°,6\n", 1,
                  true, 6},
        ShapeCase{"StationNotationAndPercent",
                  std::string(kHeader) + "JD1,K0+100,K0+160,,K0+200.000,K0+260,左,6%\n", -1, true,
                  6},
        ShapeCase{"CopiedCellsWithTitles",
                  "直线、曲线及转角表\n某某公路\n交点号\tZH\tHY\tYH\tHZ\t转向\t超高\nJD1\t100\t"
                  "160\t200\t260\t-1\t4\n",
                  -1, true, 4},
        ShapeCase{"FullWidthCells",
                  std::string(kHeader) + "JD1,１００,１６０,,２００,２６０,右,６\n", 1, true, 6},
        ShapeCase{"LeftAndRightDeflectionColumns",
                  "ZH,HY,YH,HZ,左转角,右转角,I2\n100,160,200,260,,12°30′,5\n", 1, true, 5},
        ShapeCase{"OwnColumnsOverMainPoints",
                  "ZY,YZ,K1,K2,K3,K4,转向,超高\n130,230,100,160,200,260,右,3\n", 1, true, 3},
        ShapeCase{"NoSuperelevation", std::string(kHeader) + "JD1,100,160,,200,260,右,不设\n", 1,
                  false, 0},
        ShapeCase{"EmptySlope", std::string(kHeader) + "JD1,100,160,,200,260,右,\n", 1, false, 0}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

// A line of 0 is expected for faults of the whole input: a header not found, an encoding not
// recognised, or a size over the limit.
struct ProblemCase {
  const char* name;
  std::string text;
  RouteFault fault;
  int line;
  const char* message;  // the whole message, or empty to leave it unchecked
};

class ReadRouteProblem : public testing::TestWithParam<ProblemCase> {};

// Fault and line are always compared. The message is compared only when the case gives one, which
// the guard finds from its first character.
TEST_P(ReadRouteProblem, RefusesTheTableWithItsFirstProblem) {
  const RouteRead read = ReadRoute(GetParam().text);
  EXPECT_EQ(GetParam().fault, read.problem.fault);
  EXPECT_EQ(GetParam().line, read.problem.line);
  if (*GetParam().message != '\0') {
    EXPECT_EQ(GetParam().message, RouteProblemMessage(read.problem));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ReadRouteProblem,
    testing::Values(
        ProblemCase{"BadStation", std::string(kHeader) + "JD1,100,16O,,200,260,右,6\n",
                    RouteFault::BadCell, 2,
                    "第 2 行（JD1）“HY”列“16O”：输入的不是有效数值。请输入以米计的桩号，例如 "
                    "12345.678，或桩号写法，例如 K12+345.678。"},
        ProblemCase{"BadSlope", std::string(kHeader) + "JD1,100,160,,200,260,右,六\n",
                    RouteFault::BadCell, 2,
                    "第 2 行（JD1）“超高横坡（%）”列“六”：输入的不是有效数值。请输入以百分数计的"
                    "横坡，例如 2 或 -1.5。"},
        ProblemCase{"SlopeBeyondSingle", std::string(kHeader) + "JD1,100,160,,200,260,右,1e39\n",
                    RouteFault::BadCell, 2, ""},
        ProblemCase{"MissingStation", std::string(kHeader) + "JD1,100,160,,,260,右,6\n",
                    RouteFault::MissingStation, 2, ""},
        ProblemCase{"SuperelevatedWithoutTransitions",
                    "JD,ZY,YZ,K1,K2,K3,K4,转向,超高\nJD1,100,200,,,,,右,3\n",
                    RouteFault::MissingStation, 2,
                    "第 2 行（JD1）“K1”列为空：设超高的曲线须有超高渐变段两端的全部四个桩号；无缓和"
                    "曲线的，请在 K1、K2、K3、K4 列给出。"},
        ProblemCase{"UnknownTurn", std::string(kHeader) + "JD1,100,160,,200,260,北,6\n",
                    RouteFault::BadTurn, 2, ""},
        ProblemCase{"ZeroTurn", std::string(kHeader) + "JD1,100,160,,200,260,0,6\n",
                    RouteFault::BadTurn, 2, ""},
        ProblemCase{"BothDeflections", "ZH,HY,YH,HZ,左转角,右转角,I2\n100,160,200,260,1°,2°,5\n",
                    RouteFault::BadTurn, 2, ""},
        ProblemCase{"ZeroLengthTransition", std::string(kHeader) + "JD1,100,100,,200,260,右,6\n",
                    RouteFault::BadCell, 2,
                    "第 2 行（JD1）“HY”列“100”：与起点桩号相同，超高渐变段长度不能为零。请输入以米"
                    "计的桩号，例如 12345.678，或桩号写法，例如 K12+345.678。"},
        ProblemCase{"TransitionBackwards", std::string(kHeader) + "JD1,100,160,,200,190,右,6\n",
                    RouteFault::StationsOutOfOrder, 2, ""},
        ProblemCase{"ArcBackwards", std::string(kHeader) + "JD1,100,160,,150,260,右,6\n",
                    RouteFault::StationsOutOfOrder, 2, ""},
        ProblemCase{"CurvesOverlap",
                    std::string(kHeader) + "JD1,100,160,,200,260,右,6\nJD2,250,300,,400,450,左,6\n",
                    RouteFault::CurvesOverlap, 3,
                    "第 3 行（JD2）“ZH”列“250”：在上一曲线（JD1）的超高终点之前，两条曲线的超高段"
                    "重叠；上一曲线在第 2 行。"},
        ProblemCase{"NoHeader", "交点号,半径\nJD1,400\n", RouteFault::NoHeader, 0, ""},
        ProblemCase{"HeaderTooLow", std::string(kHeaderSearchLines, '\n') + kHeader,
                    RouteFault::NoHeader, 0, ""},
        ProblemCase{"NoTurnColumn", "ZH,HY,YH,HZ,超高\n", RouteFault::MissingTurnColumn, 1, ""},
        ProblemCase{"NoSlopeColumn", "ZH,HY,YH,HZ,转向\n", RouteFault::MissingSlopeColumn, 1, ""},
        ProblemCase{"NoCurves", std::string(kHeader) + "QD,,,,,,,\n", RouteFault::NoCurves, 1, ""},
        ProblemCase{"NotText", std::string("ZH\0HY", 5), RouteFault::UnknownEncoding, 0, ""},
        ProblemCase{"TooLarge", std::string(kMaxTableBytes + 1, ' '), RouteFault::TooLarge, 0,
                    "文件过大：曲线表不超过 8 MB，请检查是否选错了文件。"},
        ProblemCase{"UnclosedQuote", std::string(kHeader) + "JD1,\"100,160\n",
                    RouteFault::UnclosedQuote, 2, "第 2 行的单元格以双引号开头，但引号没有闭合。"}),
    [](const testing::TestParamInfo<ProblemCase>& info) { return info.param.name; });

// The first curve's HY equals its YH, so it has no arc, and the second starts exactly at the first
// one's end, 260. Both are accepted: an overlap is refused only when a start lies strictly before
// the previous end, as 250 < 260 does above.
TEST(ReadRoute, TakesCurvesWithoutAnArcAndCurvesThatMeet) {
  const RouteRead read =
      ReadRoute("ZH,HY,YH,HZ,转向,超高\n100,160,160,260,右,6\n260,300,310,350,左,6\n");
  ASSERT_TRUE(read.problem.ok()) << RouteProblemMessage(read.problem);
  ASSERT_EQ(2u, read.route.curves.size());
  EXPECT_EQ(read.route.curves[0].k2, read.route.curves[0].k3);
  EXPECT_EQ(read.route.curves[0].k4, read.route.curves[1].k1);
}

TEST(ReadRoute, ReadsGbkAsWpsSavesIt) {
  // 交点号,ZH,HY,YH,HZ,转向,超高 then JD1,100,160,200,260,左,6 in GB18030.
  const std::string gbk =
      "\xBD\xBB\xB5\xE3\xBA\xC5,ZH,HY,YH,HZ,\xD7\xAA\xCF\xF2,\xB3\xAC\xB8\xDF\r\n"
      "JD1,100,160,200,260,\xD7\xF3,6\r\n";
  // Bytes that are not UTF-8 are read when they decode as GB18030, and CRLF line ends are taken as
  // well.
  const RouteRead read = ReadRoute(gbk);
  ASSERT_TRUE(read.problem.ok()) << RouteProblemMessage(read.problem);
  ASSERT_EQ(1u, read.route.curves.size());
  EXPECT_EQ(-1.0f, read.route.curves[0].turn_direction);
  EXPECT_EQ(6.0f, read.route.curves[0].full_slope);
}

}  // namespace
