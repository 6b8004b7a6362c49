// The design speed through the route request: the largest gradient from the speed and the
// method's axis, a given one winning with its note, the speed's refusals, the verdict exactly at
// the standard's figure, and the notes on radii at and around the standard's limits.
#include "route/computing/speed_notes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "route/computing/route_request.h"
#include "route/presenting/setting_refusals.h"
#include "route/reading/route_reader.h"

namespace {

struct RateCase {
  const char* name;
  const char* speed;  // "": not given
  const char* method;
  const char* max_rate;
  std::optional<double> read_max;
  bool given;
  bool noted;  // the given gradient differs from the standard's
};

class SpeedRate : public testing::TestWithParam<RateCase> {};

TEST_P(SpeedRate, FollowsTheMethodUnlessAGradientIsGiven) {
  const RateCase& c = GetParam();
  SettingTexts texts;
  // Assigning even an empty text would make the reader refuse the speed as blank, as the Blank
  // refusal case shows. Leaving the field untouched is what lets GivenWithoutSpeed read cleanly.
  if (*c.speed != '\0') {
    texts.speed = c.speed;
  }
  texts.section.method = c.method;
  texts.max_rate = c.max_rate;
  const SettingTextsRead read = ReadSettingTexts(texts);
  ASSERT_TRUE(read.ok());
  ASSERT_TRUE(read.settings.max_rate.has_value());
  // Worked case Speed60InnerEdge: 60 km/h turned about an edge reads 1/125 = 0.008. That is why
  // the decimal "0.008" counts as equal to the standard's figure and draws no note.
  EXPECT_DOUBLE_EQ(*c.read_max, *read.settings.max_rate);
  EXPECT_EQ(c.given, read.settings.max_rate_given);
  // A note appears only when a gradient is given and it differs from the figure for the speed and
  // axis. With no speed, as in GivenWithoutSpeed, there is no figure to differ from, so there is
  // no note.
  EXPECT_EQ(c.noted, GivenRateNote(read.settings).has_value());
}

// The empty method reads like the centre-line one (1/175 at 60 km/h). All three edge methods share
// the edge figure (1/125 at 60 km/h). The figure falls as the speed rises: 1/250 at 120 km/h
// against 1/50 at 20 km/h.
INSTANTIATE_TEST_SUITE_P(
    Settings, SpeedRate,
    testing::Values(
        RateCase{"Speed60OwnMethod", "60", "", "", 1.0 / 175, false, false},
        RateCase{"Speed60CentreLine", "60", "绕中线", "", 1.0 / 175, false, false},
        RateCase{"Speed60InnerEdge", "60", "绕内边线", "", 1.0 / 125, false, false},
        RateCase{"Speed60OuterEdge", "60", "绕外边线", "", 1.0 / 125, false, false},
        RateCase{"Speed60MedianEdge", "60", "绕中央分隔带边缘", "", 1.0 / 125, false, false},
        RateCase{"Speed120CentreLine", "120", "绕中线", "", 1.0 / 250, false, false},
        RateCase{"Speed20InnerEdge", "20", "绕内边线", "", 1.0 / 50, false, false},
        RateCase{"GivenWinsAndIsNoted", "60", "绕内边线", "1/150", 1.0 / 150, true, true},
        RateCase{"GivenAsTheStandardsIsNotNoted", "60", "绕内边线", "1/125", 1.0 / 125, true,
                 false},
        RateCase{"GivenAsADecimalOfTheStandardsIsNotNoted", "60", "绕内边线", "0.008", 0.008, true,
                 false},
        RateCase{"GivenWithoutSpeed", "", "", "1/175", 1.0 / 175, true, false}),
    [](const testing::TestParamInfo<RateCase>& info) { return info.param.name; });

// An untouched SettingTexts is not refused, unlike an explicitly blank speed. It simply yields
// neither a speed, a gradient nor a note.
TEST(SpeedRate, NoneWithoutASpeedOrAGradient) {
  const SettingTextsRead read = ReadSettingTexts(SettingTexts{});
  EXPECT_TRUE(read.ok());
  EXPECT_FALSE(read.settings.max_rate.has_value());
  EXPECT_FALSE(read.settings.design_speed.has_value());
  EXPECT_FALSE(GivenRateNote(read.settings).has_value());
}

// The note carries the given gradient as value and the standard's figure as limit. The axis is
// reported as Edge because the method turns about the inner edge.
TEST(SpeedRate, GivenNoteNamesBothFiguresAndTheAxis) {
  SettingTexts texts;
  texts.speed = "60";
  texts.section.method = "绕内边线";
  texts.max_rate = "1/150";
  const std::optional<SpeedNote> note = GivenRateNote(ReadSettingTexts(texts).settings);
  ASSERT_TRUE(note.has_value());
  EXPECT_EQ(SpeedNoteKind::GivenRate, note->kind);
  EXPECT_EQ(60, note->kmh);
  EXPECT_DOUBLE_EQ(1.0 / 150, note->value);
  EXPECT_DOUBLE_EQ(1.0 / 125, note->limit);
  EXPECT_EQ(RateAxis::Edge, note->axis);
}

struct SpeedRefusalCase {
  const char* name;
  const char* speed;
  // The full text SettingRefusalMessage must produce, including the field's name in front of the
  // colon.
  const char* message;
};

class SpeedRefusal : public testing::TestWithParam<SpeedRefusalCase> {};

// Besides the single refusal, neither the speed nor a gradient derived from it survives. Later
// checks therefore never see a gradient from a refused speed.
TEST_P(SpeedRefusal, NamesTheFieldAndTheSpeedsAndLeavesTheGradientUnjudged) {
  SettingTexts texts;
  texts.speed = GetParam().speed;
  const SettingTextsRead read = ReadSettingTexts(texts);
  ASSERT_EQ(1u, read.problems.size());
  EXPECT_EQ(SettingField::Speed, read.problems[0].field);
  EXPECT_EQ(GetParam().message, SettingRefusalMessage(read.problems[0]));
  EXPECT_FALSE(read.settings.design_speed.has_value());
  EXPECT_FALSE(read.settings.max_rate.has_value());
}

// "70" is readable as a number but is not one of the listed speeds, so it gets the same message as
// letters. Only the blank text gets its own wording.
INSTANTIATE_TEST_SUITE_P(
    Texts, SpeedRefusal,
    testing::Values(
        SpeedRefusalCase{"NotInTheTable", "70",
                         "设计速度：设计速度须为 120、100、80、60、40、30 或 20（km/h）。"},
        SpeedRefusalCase{"Letters", "abc",
                         "设计速度：设计速度须为 120、100、80、60、40、30 或 20（km/h）。"},
        SpeedRefusalCase{"Blank", "",
                         "设计速度：未给出设计速度；设计速度须为 120、100、80、60、40、30 或 20"
                         "（km/h）。"}),
    [](const testing::TestParamInfo<SpeedRefusalCase>& info) { return info.param.name; });

// Refusals come in field order: interval, I1, then speed. The speed's refusal is listed last here.
TEST(SpeedRefusal, StandsAfterTheOtherFieldsRefusals) {
  SettingTexts texts;
  texts.interval = "0";
  texts.i1 = "x";
  texts.speed = "70";
  const SettingTextsRead read = ReadSettingTexts(texts);
  ASSERT_EQ(3u, read.problems.size());
  EXPECT_EQ(SettingField::Interval, read.problems[0].field);
  EXPECT_EQ(SettingField::I1, read.problems[1].field);
  EXPECT_EQ(SettingField::Speed, read.problems[2].field);
}

// At 120 km/h about the centre line the maximum is 1/250 = 0.004, while the drainage minimum 1/200
// = 0.005 exceeds it. Reading still succeeds; the clash is found only by the separate
// SettingOrderProblems step.
TEST(SpeedRate, DrainageMinimumAboveTheSpeedsIsRefusedNamingIt) {
  SettingTexts texts;
  texts.speed = "120";  // 1/250 about the centre line
  texts.min_rate = "1/200";
  const SettingTextsRead read = ReadSettingTexts(texts);
  ASSERT_TRUE(read.ok());
  const std::vector<FieldProblem> order = SettingOrderProblems(read, texts, true);
  ASSERT_EQ(1u, order.size());
  EXPECT_EQ(
      "最小渐变率：最小渐变率 1/200 大于最大渐变率 1/250：排水所需的最小渐变率须不大于最大渐变率。",
      SettingRefusalMessage(order[0]));
}

// One curve turned about the inner edge of a 7 m pavement, I1 −2 → I2 6: p = 7 · 0.06 / Lc, so
// that Lc = 52.5 m is exactly 1/125, the edge's figure for 60 km/h.
RouteAnswer InnerEdgeCurve(const char* k2, const char* speed) {
  static std::string table;
  // K1 = 100 and K4 = 400 are fixed, so the first transition's length is k2 − 100. For example,
  // "152.5" gives Lc = 52.5 m.
  table = std::string("交点,转向,K1,K2,K3,K4,I1,I2\nJD1,右,100,") + k2 + ",300,400,-2,6\n";
  RouteRequest request;
  request.table_bytes = table;
  request.texts.speed = speed;
  request.texts.section.method = "绕内边线";
  request.texts.section.pavement = "7";
  return AnswerRouteRequest(request);
}

TEST(SpeedRate, ExactlyTheStandardsFigureHoldsAndSteeperIsBeyond) {
  const RouteAnswer exact = InnerEdgeCurve("152.5", "60");
  ASSERT_TRUE(exact.ok());
  // Only checks[0] changes with k2, so that is the K1→K2 transition. The second, over K3→K4 = 100
  // m, is at 0.42 / 100 = 0.0042 and is untouched.
  ASSERT_EQ(2u, exact.checks.size());
  EXPECT_FALSE(exact.checks[0].over_peak);
  EXPECT_FALSE(exact.checks[0].over_mean);
  // Lc = 52.4 m gives 0.42 / 52.4 ≈ 0.00802, just over 1/125. This shows that a rate equal to the
  // figure holds and only a steeper one is flagged.
  const RouteAnswer steeper = InnerEdgeCurve("152.4", "60");
  ASSERT_TRUE(steeper.ok());
  EXPECT_TRUE(steeper.checks[0].over_peak);
  // The same transition about the centre line is judged against 1/175.
  SettingTexts texts;
  texts.speed = "60";
  texts.section.method = "绕中线";
  EXPECT_DOUBLE_EQ(1.0 / 175, *ReadSettingTexts(texts).settings.max_rate);
}

// A curve with a radius, superelevated or not, on a crown of `i1`.
RouteCurve CurveOf(std::optional<double> radius, bool superelevated, float i1) {
  // Superelevated curves get transitions 100→150 and 250→300 up to I2 = 6. Otherwise K2 = K1, K3 =
  // K4 and I2 = 0, so there is no transition. The name and line are what RadiusNotes checks on
  // every note.
  RouteCurve curve;
  curve.name = "JD3";
  curve.line = 5;
  curve.k1 = 100;
  curve.k2 = superelevated ? 150 : 100;
  curve.k3 = superelevated ? 250 : 300;
  curve.k4 = 300;
  curve.i1 = i1;
  curve.i2 = superelevated ? 6 : 0;
  curve.superelevated = superelevated;
  curve.radius = radius;
  return curve;
}

struct RadiusCase {
  const char* name;
  int kmh;
  std::optional<double> radius;
  bool superelevated;
  float i1;
  // Parallel to limits and in the order SpeedNotes must emit them.
  std::vector<SpeedNoteKind> kinds;
  std::vector<double> limits;
  // Only compared when the first note is a plain-radius one.
  bool steep = false;
};

class RadiusNotes : public testing::TestWithParam<RadiusCase> {};

TEST_P(RadiusNotes, BelowALimitOnlyAndNamedWithTheRadiusAndTheLimit) {
  const RadiusCase& c = GetParam();
  RouteSettings settings;
  settings.design_speed = c.kmh;
  const Route route({CurveOf(c.radius, c.superelevated, c.i1)});
  const std::vector<SpeedNote> notes = SpeedNotes(route, settings);
  ASSERT_EQ(c.kinds.size(), notes.size());
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_EQ(c.kinds[i], notes[i].kind) << i;
    // Exact comparison is intended: the limits are whole figures taken from a table.
    EXPECT_EQ(c.limits[i], notes[i].limit) << i;
    // A case with no radius expects no notes, so this dereference never runs for it.
    EXPECT_EQ(*c.radius, notes[i].value) << i;
    EXPECT_EQ(5, notes[i].line);
    EXPECT_EQ("JD3", notes[i].name);
    EXPECT_EQ(c.kmh, notes[i].kmh);
  }
  if (!notes.empty() && notes[0].kind == SpeedNoteKind::BelowPlainRadius) {
    EXPECT_EQ(c.steep, notes[0].steep_crown);
  }
}

using K = SpeedNoteKind;
// A note needs a radius strictly below a limit; equal radii pass. The least radius is 125 m at 60
// km/h and 650 m at 120 km/h. The plain limit (1500 m) applies only to curves without
// superelevation and rises to 1900 m on the −2.5 crown, so 1600 m is noted there. Below both
// limits, the plain note precedes the least-radius one.
INSTANTIATE_TEST_SUITE_P(
    Limits, RadiusNotes,
    testing::Values(
        RadiusCase{"AtTheLeastRadius", 60, 125, true, -2, {}, {}},
        RadiusCase{"JustBelowTheLeastRadius", 60, 124.9, true, -2, {K::BelowLeastRadius}, {125}},
        RadiusCase{"AboveTheLeastRadius", 60, 200, true, -2, {}, {}},
        RadiusCase{"AtTheLeastRadiusOf120", 120, 650, true, -2, {}, {}},
        RadiusCase{"BelowTheLeastRadiusOf120", 120, 649, true, -2, {K::BelowLeastRadius}, {650}},
        RadiusCase{"PlainAtItsLimit", 60, 1500, false, -2, {}, {}},
        RadiusCase{"PlainJustBelow", 60, 1499, false, -2, {K::BelowPlainRadius}, {1500}, false},
        RadiusCase{"PlainOnASteepCrownAtItsLimit", 60, 1900, false, -2.5, {}, {}},
        RadiusCase{
            "PlainOnASteepCrownBelow", 60, 1899, false, -2.5, {K::BelowPlainRadius}, {1900}, true},
        RadiusCase{"PlainOnASteepCrownAboveTheFlatLimit",
                   60,
                   1600,
                   false,
                   -2.5,
                   {K::BelowPlainRadius},
                   {1900},
                   true},
        RadiusCase{"PlainBelowBoth",
                   60,
                   100,
                   false,
                   -2,
                   {K::BelowPlainRadius, K::BelowLeastRadius},
                   {1500, 125},
                   false},
        RadiusCase{"SuperelevatedBelowThePlainLimit", 60, 1000, true, -2, {}, {}},
        RadiusCase{"NoRadius", 60, std::nullopt, false, -2, {}, {}}),
    [](const testing::TestParamInfo<RadiusCase>& info) { return info.param.name; });

// Without a design speed there is no limit, so even a 10 m radius is not noted.
TEST(RadiusNotes, NoneWithoutASpeed) {
  const Route route({CurveOf(10, false, -2)});
  EXPECT_TRUE(SpeedNotes(route, RouteSettings{}).empty());
}

// A 100 m superelevated curve at 60 km/h is below 125 m. It is still listed after the given
// gradient's note.
TEST(RadiusNotes, TheGivenGradientsNoteComesFirst) {
  SettingTexts texts;
  texts.speed = "60";
  texts.max_rate = "1/150";
  const RouteSettings settings = ReadSettingTexts(texts).settings;
  const Route route({CurveOf(100, true, -2)});
  const std::vector<SpeedNote> notes = SpeedNotes(route, settings);
  ASSERT_EQ(2u, notes.size());
  EXPECT_EQ(SpeedNoteKind::GivenRate, notes[0].kind);
  EXPECT_EQ(SpeedNoteKind::BelowLeastRadius, notes[1].kind);
}

TEST(RadiusNotes, TheReaderKeepsTheRadiusWhereTheCellGivesOne) {
  // JD1 a radius below 125 m, JD2 its R cell blank, JD3 no superelevation on a 1200 m radius,
  // JD4 an R cell that is no number: kept as none, not refused.
  RouteRequest request;
  const std::string table =
      "交点,转向,K1,K2,K3,K4,I1,I2,R\n"
      "JD1,右,100,150,200,250,-2,6,120\n"
      "JD2,左,300,350,400,450,-2,6,\n"
      "JD3,右,500,500,600,600,-2,不设,1200\n"
      "JD4,右,700,750,800,850,-2,6,abc\n";
  request.table_bytes = table;
  request.texts.speed = "60";
  const RouteAnswer answer = AnswerRouteRequest(request);
  ASSERT_TRUE(answer.ok());
  ASSERT_EQ(4u, answer.route.curves.size());
  EXPECT_EQ(std::optional<double>(120), answer.route.curves[0].radius);
  EXPECT_EQ(std::nullopt, answer.route.curves[1].radius);
  EXPECT_EQ(std::optional<double>(1200), answer.route.curves[2].radius);
  EXPECT_EQ(std::nullopt, answer.route.curves[3].radius);
  // JD1 (120 m) is below the 125 m least radius, and JD3 (1200 m, no superelevation) is below the
  // 1500 m plain limit. JD2 and JD4 have no radius and so draw no note.
  ASSERT_EQ(2u, answer.speed_notes.size());
  EXPECT_EQ(SpeedNoteKind::BelowLeastRadius, answer.speed_notes[0].kind);
  EXPECT_EQ(2, answer.speed_notes[0].line);
  EXPECT_EQ(SpeedNoteKind::BelowPlainRadius, answer.speed_notes[1].kind);
  EXPECT_EQ(4, answer.speed_notes[1].line);
}

}  // namespace
