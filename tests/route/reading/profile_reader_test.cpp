// The PVI table read as designers keep it, and the design elevations along grade lines and
// vertical curves, against values computed by hand as the textbook computes them.
#include "route/reading/profile_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "route/presenting/route_messages.h"

namespace {

std::vector<std::string> Messages(const std::vector<ProfileProblem>& problems) {
  std::vector<std::string> messages;
  for (const ProfileProblem& problem : problems) {
    messages.push_back(RouteProblemMessage(problem));
  }
  return messages;
}

Profile Read(const std::string& text, const Route& route = {}) {
  const ProfileRead read = ReadProfile(text, route);
  EXPECT_TRUE(read.ok()) << testing::PrintToString(Messages(read.problems));
  return read.profile;
}

struct ElevationCase {
  double distance;
  double elevation;
};

void ExpectElevations(const Profile& profile, const std::vector<ElevationCase>& cases) {
  for (const ElevationCase& c : cases) {
    const std::optional<double> elevation = DesignElevation(profile, c.distance);
    ASSERT_TRUE(elevation.has_value()) << c.distance;
    EXPECT_NEAR(c.elevation, *elevation, 1e-9) << "at " << c.distance;
  }
}

// A crest: PVI K5+030.00 at 427.68, i1 = +5 %, i2 = −4 %, R = 2000: ω = −0.09, L = 180, T = 90,
// E = 2.025. By hand: start K4+940 at 427.68 − 90 × 0.05 = 423.18; K5+000: tangent 426.18,
// y = 60²/4000 = 0.9, 425.28; the PVI 427.68 − 2.025 = 425.655; K5+100: tangent 424.88,
// y = 20²/4000 = 0.1 (from the end), 424.78; end K5+120 at 427.68 − 90 × 0.04 = 424.08.
const char* kCrest =
    "变坡点桩号\t高程\t竖曲线半径\nK4+800\t416.18\t\nK5+030\t427.68\t2000\nK5+300\t416.88\t\n";
const std::vector<ElevationCase> kCrestElevations = {
    {4800, 416.18}, {4900, 421.18}, {4940, 423.18}, {5000, 425.28}, {5030, 425.655},
    {5100, 424.78}, {5120, 424.08}, {5200, 420.88}, {5300, 416.88}};

TEST(DesignElevation, CrestCurveAtItsEndsPviAndBetween) {
  const Profile profile = Read(kCrest);
  ASSERT_EQ(3u, profile.points.size());
  ASSERT_EQ(1u, profile.curves.size());
  const VerticalCurve& curve = profile.curves.front();
  EXPECT_TRUE(curve.crest);
  EXPECT_NEAR(90, curve.tangent, 1e-9);
  EXPECT_NEAR(4940, curve.start, 1e-9);
  EXPECT_NEAR(5120, curve.end, 1e-9);
  EXPECT_NEAR(2.025, CurveExternal(curve), 1e-9);
  EXPECT_NEAR(0.05, profile.grades[0], 1e-12);
  EXPECT_NEAR(-0.04, profile.grades[1], 1e-12);
  ExpectElevations(profile, kCrestElevations);
}

// The same curve given by its tangent length or its length.
TEST(DesignElevation, CurveGivenByTangentOrLength) {
  for (const char* text :
       {"桩号,高程,T\nK4+800,416.18,\nK5+030,427.68,90\nK5+300,416.88,\n",
        "桩号,高程,竖曲线长度\nK4+800,416.18,\nK5+030,427.68,180\nK5+300,416.88,\n"}) {
    const Profile profile = Read(text);
    ASSERT_EQ(1u, profile.curves.size()) << text;
    EXPECT_NEAR(2000, profile.curves.front().radius, 1e-9) << text;
    ExpectElevations(profile, kCrestElevations);
  }
}

// A sag: PVI K1+200 at 100.00, i1 = −3 %, i2 = +2 %, R = 3000: ω = 0.05, T = 75, E = 0.9375.
// Start K1+125 at 102.25; K1+150: tangent 101.5 + 25²/6000 = 101.6041666…; the PVI 100.9375;
// K1+250: tangent 101.0, + 25²/6000 from the end; end K1+275 at 101.5.
TEST(DesignElevation, SagCurve) {
  const Profile profile =
      Read("纵断面\n变坡点桩号,变坡点高程,R（m）\n1000,106,\nK1+200,100.00,3000\n1400,104,\n");
  ASSERT_EQ(1u, profile.curves.size());
  EXPECT_FALSE(profile.curves.front().crest);
  ExpectElevations(profile, {{1125, 102.25},
                             {1150, 101.5 + 625.0 / 6000},
                             {1200, 100.9375},
                             {1250, 101.0 + 625.0 / 6000},
                             {1275, 101.5},
                             {1300, 102.0}});
}

// Two curves meeting tangent to tangent: 2 %, −2 %, 2 %, R = 5000 gives T = 100 on both.
TEST(DesignElevation, AdjacentCurvesMeetTangentToTangent) {
  const Profile profile = Read("桩号\t高程\t半径\n0\t0\t\n200\t4\t5000\n400\t0\t5000\n600\t4\t\n");
  ASSERT_EQ(2u, profile.curves.size());
  EXPECT_EQ(profile.curves[0].end, profile.curves[1].start);
  ExpectElevations(profile, {{100, 2},
                             {200, 4 - 100.0 * 100 / 10000},
                             {300, 2},
                             {400, 0 + 100.0 * 100 / 10000},
                             {500, 2},
                             {550, 3}});
  const std::vector<ProfileKeyPoint> keys = ProfileKeyPoints(profile);
  std::vector<std::string> names;
  for (const ProfileKeyPoint& key : keys) {
    names.push_back(key.name);
  }
  EXPECT_EQ((std::vector<std::string>{"竖曲线起点", "变坡点", "竖曲线终点", "竖曲线起点", "变坡点",
                                      "竖曲线终点"}),
            names);
  EXPECT_EQ(300, keys[2].distance);
  EXPECT_EQ(300, keys[3].distance);
}

TEST(DesignElevation, NoneOutsideTheProfile) {
  const Profile profile = Read(kCrest);
  EXPECT_FALSE(DesignElevation(profile, 4799.999).has_value());
  EXPECT_FALSE(DesignElevation(profile, 5300.001).has_value());
}

// 断链 K5+000 = K4+980 (a long chain of 20 m) inside the crest curve: its PVI is numbered
// K5+010 in the second segment, 5030 m along the road, and its elevations follow distance.
TEST(DesignElevation, StationEquationInsideAVerticalCurve) {
  Route route;
  route.equations.equations = {{5000, 4980, 1}};
  route.origins = SegmentOrigins(route.equations);
  const Profile profile = Read(
      "变坡点桩号\t高程\t竖曲线半径\nK4+800\t416.18\t\nK5+010\t427.68\t2000\nK5+280\t416.88\t\n",
      route);
  ASSERT_EQ(3u, profile.points.size());
  EXPECT_EQ(5030, profile.points[1].distance);
  EXPECT_EQ(5010, profile.points[1].station);
  EXPECT_NEAR(5300, profile.points[2].distance, 1e-9);
  ASSERT_EQ(1u, profile.curves.size());
  // The back station K5+000 and the ahead station K4+980 are one place, 5000 m along.
  ExpectElevations(profile, kCrestElevations);
}

TEST(ReadProfile, NotesAGradeColumnUnlikeTheComputedGrade) {
  const ProfileRead read = ReadProfile(
      "变坡点桩号,高程,竖曲线半径,坡度（%）\nK4+800,416.18,,5\nK5+030,427.68,2000,-4.01\n"
      "K5+300,416.88,,\n",
      {});
  ASSERT_TRUE(read.ok()) << testing::PrintToString(Messages(read.problems));
  ASSERT_EQ(1u, read.notes.size());
  EXPECT_EQ(3, read.notes[0].line);
  EXPECT_EQ(TableColumn::Grade, read.notes[0].column);
  EXPECT_EQ(
      "第 3 行 坡度：表中坡度 -4.0100 %，由桩号和高程算得 -4.0000 %，相差 -0.0100 "
      "%；按算得的坡度计算",
      RouteNoteMessage(read.notes[0]));
  // Within 0.001 % nothing is noted; a grade arriving at its row when only the last is filled.
  EXPECT_TRUE(ReadProfile("桩号,高程,R,纵坡\n4800,416.18,,\n5030,427.68,2000,5.0009\n"
                          "5300,416.88,,-4\n",
                          {})
                  .notes.empty());
}

// A 变坡点表 as designers keep it: a title, 竖曲线 over 凸曲线半径 and 凹曲线半径, the units on a
// line of their own, and the tangent lengths rounded to the centimetre. PVI K0+300: +3 % to −2 %,
// a crest of R 7777 (T = 194.425, written 194.43); PVI K0+700: −2 % to +2 %, a sag of R 5000.
TEST(ReadProfile, ReadsConvexAndConcaveRadiiUnderTheirGroupAsWritten) {
  const ProfileRead read = ReadProfile(
      "纵断面变坡点表\n"
      "变坡点桩号,高程,竖曲线,,,备注\n"
      ",,凸曲线半径,凹曲线半径,切线长 T,\n"
      ",（m）,（m）,（m）,（m）,\n"
      "K0+000,100.000,,,,\n"
      "K0+300,109.000,7777,,194.43,\n"
      "K0+700,101.000,,5000,100.00,\n"
      "K1+200,111.000,,,,\n",
      {});
  ASSERT_TRUE(read.ok()) << testing::PrintToString(Messages(read.problems));
  ASSERT_EQ(4u, read.profile.points.size());
  ASSERT_EQ(2u, read.profile.curves.size());
  EXPECT_EQ(7777.0, read.profile.curves[0].radius);
  EXPECT_TRUE(read.profile.curves[0].crest);
  EXPECT_NEAR(194.425, read.profile.curves[0].tangent, 1e-9);
  EXPECT_EQ(5000.0, read.profile.curves[1].radius);
  EXPECT_FALSE(read.profile.curves[1].crest);
  EXPECT_NEAR(100, read.profile.curves[1].tangent, 1e-9);
  std::vector<std::string> notes;
  for (const RouteNote& note : read.notes) {
    notes.push_back(RouteNoteMessage(note));
  }
  EXPECT_EQ((std::vector<std::string>{"第 1 行：表头之前的行，未读", "第 2 行：与下一行合为表头",
                                      "第 3 行：与下一行合为表头", "第 2 行：列“备注”未识别，未读",
                                      "第 3 行 切线长：未用，竖曲线按列“凸曲线半径（m）”计算"}),
            notes);
}

struct RefusalCase {
  const char* name;
  std::string text;
  std::vector<std::string> messages;
};

class ProfileRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(ProfileRefusal, NamesLineAndColumn) {
  const ProfileRead read = ReadProfile(GetParam().text, {});
  EXPECT_EQ(GetParam().messages, Messages(read.problems));
  EXPECT_TRUE(read.profile.points.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRefusal,
    testing::Values(
        RefusalCase{"OutOfOrder",
                    "桩号,高程,R\n1000,100,\n900,101,\n1200,102,\n",
                    {"第 3 行 变坡点桩号：须在上一行的桩号（K1+000.000）之后：各行按路线次序排列，"
                     "桩号不重复；有断链时，也可能落在短链缺少的桩号之中。"}},
        RefusalCase{
            "RadiusNotAboveZero",
            "桩号,高程,R\n1000,100,\n1100,101,0\n1200,102,-5\n1300,100,\n",
            {"第 3 行 竖曲线半径：须为大于零的长度，以米计，例如 2000；不设竖曲线的变坡点留空。",
             "第 4 行 竖曲线半径：须为大于零的长度，以米计，例如 2000；不设竖曲线的变坡点留空。"}},
        // A metre is the least radius taken, as written or from T: R = 2T/|ω| = 0.1 m here.
        RefusalCase{"VerticalRadiusBelowAMetre",
                    "桩号,高程,R\n1000,100,\n1100,101,0.999\n1200,100,1\n1300,101,1e-9\n"
                    "1400,100,\n",
                    {"第 3 行 竖曲线半径：竖曲线半径“0.999”小于 1 m：道路的竖曲线半径不小于 1 m。",
                     "第 5 行 竖曲线半径：竖曲线半径“1e-9”小于 1 m：道路的竖曲线半径不小于 1 m。"}},
        RefusalCase{"VerticalRadiusFromTangentBelowAMetre",
                    "桩号,高程,T\n1000,100,\n1100,101,0.001\n1200,100,\n",
                    {"第 3 行 切线长：由“0.001”算得的竖曲线半径小于 1 m：道路的竖曲线半径不小于 1 "
                     "m。"}},
        // Stations written to the millimetre: closer PVIs stand at one station; a millimetre
        // apart they do not.
        RefusalCase{
            "PvisAtOneStation",
            "桩号,高程,R\n1000,100,\n1000.0000001,100,\n1000.0009,100,\n1000.001,100,\n"
            "1100,101,\n",
            {"第 3 行 变坡点桩号：与上一变坡点（K1+000.000）在同一桩号：桩号写到毫米，相邻的"
             "变坡点须相距不少于 0.001 m。",
             "第 4 行 变坡点桩号：与上一变坡点（K1+000.000）在同一桩号：桩号写到毫米，相邻的"
             "变坡点须相距不少于 0.001 m。"}},
        // ±30 % is the steepest grade taken, both ways.
        RefusalCase{
            "GradeNoRoadHas",
            "桩号,高程\n1000,100\n1100,130.001\n1200,100\n1300,130\n1300.13,134\n",
            {"第 3 行 高程：与上一变坡点之间的纵坡 30.001 % 超出 ±30 %：道路的纵坡不超过 ±30 "
             "%。",
             "第 4 行 高程：与上一变坡点之间的纵坡 -30.001 % 超出 ±30 %：道路的纵坡不超过 "
             "±30 %。",
             "第 6 行 高程：与上一变坡点之间的纵坡 3076.923 % 超出 ±30 %：道路的纵坡不超过 "
             "±30 %。"}},
        RefusalCase{"CurveOnTheFirstRow",
                    "桩号,高程,R\n1000,100,3000\n1100,101,\n",
                    {"第 2 行 竖曲线半径：起点和终点的变坡点不设竖曲线，应留空。"}},
        // ω = 0.09, R = 3000: T = 135, beyond the 100 m back to K1+000.
        RefusalCase{
            "TangentPastTheNeighbour",
            "桩号,高程,R\n1000,105,\n1100,100,3000\n1400,112,\n",
            {"第 3 行 竖曲线半径：竖曲线切线长 T = 135.000 m，超过至上一变坡点（K1+000.000）"
             "的距离 100.000 m：竖曲线伸过了相邻的变坡点。"}},
        // T = 100.02 each: the second curve starts 0.04 m before the first ends.
        RefusalCase{"CurvesOverlap",
                    "桩号\t高程\t半径\n0\t0\t\n200\t4\t5001\n400\t0\t5001\n600\t4\t\n",
                    {"第 4 行 竖曲线半径：竖曲线切线长 T = 100.020 m，竖曲线起点在上一竖曲线（第 3 "
                     "行）的终点之前 0.040 m：两条竖曲线重叠。"}},
        RefusalCase{"ConvexAndConcaveRadiusBothFilled",
                    "桩号,高程,凸曲线半径,凹曲线半径\n1000,100,,\n1100,101,3000,3000\n"
                    "1200,100,,\n",
                    {"第 3 行：凸曲线半径与凹曲线半径只填一个：凸形竖曲线填前者，凹形填后者。"}},
        RefusalCase{"CellsThatDoNotRead",
                    "桩号,高程\nK1+0x0,100\n1100,高\n",
                    {"第 2 行 变坡点桩号：“K1+0x0”不是桩号：应写成以米计的数或 K12+345.678。",
                     "第 3 行 高程：须为以米计的高程，在 ±10000 m 之内，例如 427.68。"}},
        RefusalCase{"MissingColumns",
                    "里程桩号,地面\n1000,100\n",
                    {"变坡点表缺少列 变坡点桩号", "变坡点表缺少列 高程"}},
        RefusalCase{"OneRow", "桩号,高程\n1000,100\n", {"变坡点表至少须有起点和终点两个变坡点。"}},
        RefusalCase{
            "Empty", "", {"变坡点表是空的：第一行应为表头，列出 变坡点桩号、高程、竖曲线半径。"}}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(ReadGround, InterpolatesBetweenPointsAndGivesNoneBeyond) {
  const GroundRead read = ReadGround("桩号\t地面高程\nK1+000\t100\nK1+050\t101\nK1+150\t99\n", {});
  ASSERT_TRUE(read.ok()) << testing::PrintToString(Messages(read.problems));
  struct Case {
    double distance;
    std::optional<double> elevation;
  };
  for (const Case& c : std::vector<Case>{{999.999, std::nullopt},
                                         {1000, 100},
                                         {1025, 100.5},
                                         {1050, 101},
                                         {1100, 100},
                                         {1150, 99},
                                         {1150.001, std::nullopt}}) {
    const std::optional<double> ground = GroundElevation(read.ground, c.distance);
    ASSERT_EQ(c.elevation.has_value(), ground.has_value()) << c.distance;
    if (c.elevation) {
      EXPECT_NEAR(*c.elevation, *ground, 1e-9) << c.distance;
    }
  }
}

// The long chain K1+500 = K1+480: the ground table lists its place both ways, the back station
// then the ahead station, and goes on in the ahead station's numbers.
Route LongChainRoute() {
  Route route;
  route.equations.equations = {{1500, 1480, 1}};
  route.origins = SegmentOrigins(route.equations);
  return route;
}

TEST(ReadGround, ReadsAStationEquationListedBothWaysAlongTheRoute) {
  const GroundRead read = ReadGround(
      "桩号,地面高程\nK1+400,100\nK1+500,101\nK1+480,101\nK1+560,103\n", LongChainRoute());
  ASSERT_TRUE(read.ok()) << testing::PrintToString(Messages(read.problems));
  EXPECT_TRUE(read.notes.empty());
  ASSERT_EQ(3u, read.ground.points.size());
  EXPECT_EQ(1400, read.ground.points[0].distance);
  EXPECT_EQ(1500, read.ground.points[1].distance);
  EXPECT_EQ(1580, read.ground.points[2].distance);
  EXPECT_EQ(1560, read.ground.points[2].station);
  EXPECT_NEAR(102, *GroundElevation(read.ground, 1540), 1e-9);
  EXPECT_NEAR(100.5, *GroundElevation(read.ground, 1450), 1e-9);
}

TEST(ReadGround, RefusesTwoElevationsAtOneStationEquation) {
  const GroundRead read =
      ReadGround("桩号,地面高程\nK1+400,100\nK1+500,101\nK1+480,101.2\n", LongChainRoute());
  EXPECT_EQ((std::vector<std::string>{
                "第 4 行 地面高程：与第 3 行同为断链处的地面，高程却不同：断链前后桩号是同一处，"
                "地面高程应相同。"}),
            Messages(read.problems));
}

TEST(ReadGround, RefusesStationsOutOfOrderAndCellsThatDoNotRead) {
  const GroundRead read = ReadGround("桩号,地面标高\n1000,100\n1000,101\n1100,abc\n", {});
  EXPECT_EQ((std::vector<std::string>{
                "第 3 行 桩号：须在上一行的桩号（K1+000.000）之后：各行按路线次序排列，桩号不重复；"
                "有断链时，也可能落在短链缺少的桩号之中。",
                "第 4 行 地面高程：须为以米计的高程，在 ±10000 m 之内，例如 427.68。"}),
            Messages(read.problems));
}

}  // namespace
