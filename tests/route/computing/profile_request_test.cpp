// The profile and ground tables held as cells by the front ends, and read against a route.
#include "route/computing/profile_request.h"
#include "route/computing/subgrade_stations.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A route of one curve, JD1, written with station notation: its transitions run K0+100 → K0+160
// and K0+300 → K0+360. RouteTo puts every profile test below on this route.
constexpr const char* kCurves =
    "交点,转向,K1,K2,K3,K4,I1,I2\n"
    "JD1,右,K0+100,K0+160,K0+300,K0+360,-2,6\n";

// The range is always K0+000 to the given end. EXPECT_TRUE records a failure without stopping, so
// a caller still gets the answer back even when the route was refused.
RouteAnswer RouteTo(const std::string& to) {
  RouteRequest request;
  request.table_bytes = kCurves;
  request.texts.from = "K0+000";
  request.texts.to = to;
  RouteAnswer answer = AnswerRouteRequest(request);
  EXPECT_TRUE(answer.ok());
  return answer;
}

// The title line holds none of the table's column names, so it is skipped: the header comes from
// the second line, and only the two lines under it become rows.
TEST(ElevationCellsOfText, TakesTheHeaderBelowATitleAndTheRowsUnderIt) {
  const std::optional<ElevationCells> cells = ElevationCellsOfText(
      ElevationTable::Profile, "纵断面\n变坡点桩号,高程,R\nK0+000,100,\nK0+230,111.5,2000\n");
  ASSERT_TRUE(cells);
  EXPECT_EQ(cells->header, (std::vector<std::string>{"变坡点桩号", "高程", "R"}));
  ASSERT_EQ(cells->rows.size(), 2u);
  EXPECT_EQ(cells->rows[1], (std::vector<std::string>{"K0+230", "111.5", "2000"}));
}

// A header is recognised with tabs or commas between its names, and below a title line. A first
// line of stations and numbers is taken as data. The ground table knows its own column names (里程,
// 地面标高).
TEST(ElevationTextHasHeader, OnlyAHeaderNamingTheTablesColumnsCounts) {
  EXPECT_TRUE(ElevationTextHasHeader(ElevationTable::Profile, "桩号\t高程\tR\nK0+000\t100\t\n"));
  EXPECT_TRUE(ElevationTextHasHeader(ElevationTable::Profile, "纵断面\n变坡点,高程\nK0+000,100\n"));
  EXPECT_FALSE(ElevationTextHasHeader(ElevationTable::Profile, "K0+000\t100\t\nK0+300\t103\t\n"));
  EXPECT_TRUE(ElevationTextHasHeader(ElevationTable::Ground, "里程\t地面标高\nK0+000\t99\n"));
  EXPECT_FALSE(ElevationTextHasHeader(ElevationTable::Ground, "K0+000\t99\n"));
}

// With no header line, the header is DefaultElevationHeader's, and every line becomes a row.
TEST(ElevationCellsOfText, PastedRowsWithoutHeaderStandUnderTheDefaultColumns) {
  const std::optional<ElevationCells> cells =
      ElevationCellsOfText(ElevationTable::Ground, "K0+000\t99\nK0+300\t104\n");
  ASSERT_TRUE(cells);
  EXPECT_EQ(cells->header, DefaultElevationHeader(ElevationTable::Ground));
  EXPECT_EQ(cells->rows.size(), 2u);
}

TEST(AnswerProfileRequest, CellsReadAsTheFileWithRefusalsNamingTheRow) {
  const RouteAnswer route = RouteTo("K0+500");
  ElevationCells profile{
      DefaultElevationHeader(ElevationTable::Profile),
      {{"K0+000", "100", ""}, {"K0+230", "高", "2000"}, {"K0+500", "100.7", ""}}};
  ProfileRequest request;
  // The request holds a pointer to profile. Editing profile.rows[1][1] further down changes what
  // the second call reads, without rebuilding the request.
  request.profile_cells = &profile;
  const ProfileAnswer refused = AnswerProfileRequest(request, route);
  EXPECT_TRUE(refused.profile_given);
  ASSERT_EQ(refused.profile.problems.size(), 1u);
  EXPECT_EQ(refused.profile.problems[0].line, 2);
  EXPECT_EQ(refused.profile.problems[0].column, TableColumn::PviElevation);
  EXPECT_FALSE(refused.ok());

  profile.rows[1][1] = "111.5";
  const ProfileAnswer read = AnswerProfileRequest(request, route);
  ASSERT_TRUE(read.ok());
  // The same profile as the same table given as a file's bytes.
  ProfileRequest from_bytes;
  from_bytes.profile_bytes =
      "变坡点桩号,高程,竖曲线半径\nK0+000,100,\nK0+230,111.5,2000\nK0+500,100.7,\n";
  const ProfileAnswer file = AnswerProfileRequest(from_bytes, route);
  ASSERT_TRUE(file.ok());
  // One vertical curve only: the R of 2000 at K0+230. The rows at K0+000 and K0+500 have blank R
  // cells.
  ASSERT_EQ(read.profile.profile.curves.size(), 1u);
  EXPECT_EQ(read.profile.profile.curves[0].start, file.profile.profile.curves[0].start);
  EXPECT_EQ(read.profile.profile.grades, file.profile.profile.grades);
}

TEST(AnswerProfileRequest, BlankCellsAreNoProfileAndARangeBeyondItIsNamed) {
  // A single row of blank cells counts as no profile at all: profile_given is false, not a
  // refusal.
  ElevationCells blank{DefaultElevationHeader(ElevationTable::Profile), {{"", "", ""}}};
  ProfileRequest request;
  request.profile_cells = &blank;
  EXPECT_FALSE(AnswerProfileRequest(request, RouteTo("K0+500")).profile_given);

  // Resetting the request also drops the pointer to the blank cells, so only the bytes are read.
  request = {};
  request.profile_bytes = "桩号,高程\nK0+000,100\nK0+400,104\n";
  // The profile reads without fault but ends at K0+400, while the route runs to K0+500.
  // range_problem names the route's end (500) and the profile's last station (400), as a problem
  // of the whole answer. With the route cut to K0+400 nothing is left uncovered.
  const ProfileAnswer beyond = AnswerProfileRequest(request, RouteTo("K0+500"));
  EXPECT_TRUE(beyond.profile.ok());
  ASSERT_TRUE(beyond.range_problem);
  EXPECT_EQ(500.0, beyond.range_problem->place.number);
  EXPECT_EQ(400.0, beyond.range_problem->last.number);
  EXPECT_FALSE(beyond.range_problem->place.repeated);
  EXPECT_FALSE(beyond.ok());
  EXPECT_TRUE(AnswerProfileRequest(request, RouteTo("K0+400")).ok());
}

TEST(AnswerProfileRequest, TheGroundIsReadWithTheProfileAndGivenToTheTable) {
  const RouteAnswer route = RouteTo("K0+500");
  ProfileRequest request;
  request.profile_bytes = "桩号,高程\nK0+000,100\nK0+500,105\n";
  // Two ground points: 99 at K0+000 and 104 at K0+300.
  ElevationCells ground{DefaultElevationHeader(ElevationTable::Ground),
                        {{"K0+000", "99"}, {"K0+300", "104"}}};
  request.ground_cells = &ground;
  const ProfileAnswer answer = AnswerProfileRequest(request, route);
  ASSERT_TRUE(answer.ok());
  EXPECT_TRUE(answer.ground_given);
  const SubgradeSource source = SubgradeSourceOf(route, answer);
  ASSERT_NE(source.ground, nullptr);
  // Station 150 lies halfway between 0 and 300, and 101.5 lies halfway between 99 and 104.
  EXPECT_EQ(GroundElevation(*source.ground, 150), 101.5);

  ground.rows[1][0] = "K0+-1";
  const ProfileAnswer refused = AnswerProfileRequest(request, route);
  EXPECT_FALSE(refused.ok());
  ASSERT_FALSE(refused.ground.problems.empty());
  EXPECT_EQ(refused.ground.problems[0].line, 2);
}

TEST(AnswerProfileRequest, ARouteAlreadyReadGivesTheAnswerOfItsRequest) {
  const RouteAnswer route = RouteTo("K0+500");
  ProfileRequest request;
  request.profile_bytes = "桩号,高程,R\nK0+000,100,\nK0+230,111.5,2000\nK0+500,100.7,\n";
  request.ground_bytes = "桩号,地面高程\nK0+000,99\nK0+300,104\n";
  const ProfileAnswer of_request = AnswerProfileRequest(request, route);
  // The overload that takes a route and its settings, already read, must give the same grades as
  // the one that takes the RouteAnswer.
  const ProfileAnswer of_route = AnswerProfileRequest(request, route.route, route.settings);
  ASSERT_TRUE(of_route.ok());
  EXPECT_EQ(of_route.profile.profile.grades, of_request.profile.profile.grades);
  // The source's pointers are the addresses of the route and of the answers' own profile and
  // ground. It is usable only while route and of_route live.
  const SubgradeSource source = SubgradeSourceOf(route.route, route.settings, of_route);
  EXPECT_EQ(source.route, &route.route);
  EXPECT_EQ(source.profile, &of_route.profile.profile);
  EXPECT_EQ(source.ground, &of_route.ground.ground);
  EXPECT_EQ(GroundElevation(*source.ground, 150), 101.5);

  // Beyond the profile, the range is named as the request's answer names it.
  const RouteAnswer longer = RouteTo("K0+600");
  // Past the profile's end (K0+500 against a route to K0+600), both overloads report the same
  // range problem.
  EXPECT_EQ(AnswerProfileRequest(request, longer.route, longer.settings).range_problem,
            AnswerProfileRequest(request, longer).range_problem);
  EXPECT_FALSE(AnswerProfileRequest(request, longer.route, longer.settings).ok());
}

TEST(ElevationColumnOf, TheColumnARefusalNamesAsTheHeaderWritesIt) {
  // One lookup: a table, the header as written, the column asked for, and the header index
  // expected (-1 when none).
  struct Case {
    ElevationTable table;
    std::vector<std::string> header;
    TableColumn column;
    int place;
  };
  // Columns are matched by what the header calls them, not by position. "R" is the vertical radius
  // and "T" the tangent. A header with T has no radius column. TableColumn::None and a profile
  // column asked of the ground table both give -1.
  const Case cases[] = {
      {ElevationTable::Profile, {"桩号", "变坡点高程", "R"}, TableColumn::VerticalRadius, 2},
      {ElevationTable::Profile, {"桩号", "变坡点高程", "R"}, TableColumn::PviElevation, 1},
      {ElevationTable::Profile, {"变坡点", "高程", "T", "坡度(%)"}, TableColumn::Tangent, 2},
      {ElevationTable::Profile, {"变坡点", "高程", "T"}, TableColumn::VerticalRadius, -1},
      {ElevationTable::Profile, {"变坡点", "高程", "R"}, TableColumn::None, -1},
      {ElevationTable::Ground, {"里程", "地面标高"}, TableColumn::GroundElevation, 1},
      {ElevationTable::Ground, {"里程", "地面标高"}, TableColumn::GroundStation, 0},
      // A column of the other table is none of this one's.
      {ElevationTable::Ground, {"桩号", "地面高程"}, TableColumn::PviStation, -1},
  };
  for (const Case& c : cases) {
    // ColumnName is streamed so that a failing case says which column it was.
    EXPECT_EQ(ElevationColumnOf(c.table, c.header, c.column), c.place) << ColumnName(c.column);
  }
  // The refusal of a pasted row names the column its header calls R.
  ElevationCells profile{
      {"桩号", "高程", "R"},
      {{"K0+000", "100", ""}, {"K0+230", "111.5", "-5"}, {"K0+500", "100.7", ""}}};
  ProfileRequest request;
  request.profile_cells = &profile;
  const ProfileAnswer refused = AnswerProfileRequest(request, RouteTo("K0+500"));
  ASSERT_FALSE(refused.profile.problems.empty());
  EXPECT_EQ(ElevationColumnOf(ElevationTable::Profile, profile.header,
                              refused.profile.problems[0].column),
            2);
}

}  // namespace
