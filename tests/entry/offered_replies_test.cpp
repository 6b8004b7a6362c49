// The texts a Calculate click offers from the last calculation: each reads back to its value.
#include "entry/offered_replies.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "notation/number_conversion.h"

namespace {

struct NumberCase {
  const char* name;
  float value;
  const char* offered;
};

const NumberCase kNumbers[] = {
    {"whole", 2, "2"},
    {"negative_half", -1.5f, "-1.5"},
    {"tenth_in_single_precision", 0.1f, "0.1"},
    {"two_point_one", 2.1f, "2.1"},
    {"negative_zero", -0.0f, "-0"},
    {"smallest_subnormal", std::numeric_limits<float>::denorm_min(), "1e-45"},
    {"largest", std::numeric_limits<float>::max(), "3.4028235e+38"},
    {"large_whole", 32767, "32767"},
};

class NumberOfferCase : public testing::TestWithParam<NumberCase> {};

// Each row is read back through ConvertSingle, so the text must be exact and must also convert
// back to the same float; for example, 0.1f must be offered as "0.1" and not as its longer
// single-precision expansion.
TEST_P(NumberOfferCase, IsTheShortestTextThatReadsBack) {
  const NumberCase& c = GetParam();
  const std::string offered = NumberOffer(c.value);
  EXPECT_EQ(c.offered, offered);
  const Converted<float> back = ConvertSingle(offered);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(c.value, back.value);
  // Needed for the negative_zero row: EXPECT_EQ on the line above treats -0 and 0 as equal, so
  // only the sign bit shows that "-0" kept its sign.
  EXPECT_EQ(std::signbit(c.value), std::signbit(back.value));
}

INSTANTIATE_TEST_SUITE_P(NumberOffer, NumberOfferCase, testing::ValuesIn(kNumbers),
                         [](const auto& info) { return std::string(info.param.name); });

struct StationCase {
  const char* name;
  double station;
  const char* offered;
};

// Stations are offered in K notation with at least three decimals, and more only where the value
// needs them, as in 100.0004 and 0.000001; a negative station puts the sign in both parts, so
// -1500 gives "K-1+-500.000"; -0, 1e15 and 1/3 are offered as plain numbers instead.
const StationCase kStations[] = {
    {"metres", 100, "K0+100.000"},
    {"kilometres", 12345.678, "K12+345.678"},
    {"fourth_decimal", 100.0004, "K0+100.0004"},
    {"sixth_decimal", 0.000001, "K0+000.000001"},
    {"negative", -1500, "K-1+-500.000"},
    {"negative_metres", -500, "K0+-500.000"},
    {"negative_zero", -0.0, "-0"},
    {"beyond_notation", 1e15, "1e+15"},
    {"finer_than_nine_decimals", 1.0 / 3, "0.3333333333333333"},
};

class StationOfferCase : public testing::TestWithParam<StationCase> {};

TEST_P(StationOfferCase, IsNotationAsTheEchoWritesItWhereThatReadsBack) {
  const StationCase& c = GetParam();
  const std::string offered = StationOffer(c.station);
  EXPECT_EQ(c.offered, offered);
  const Converted<double> back = ConvertStation(offered);
  ASSERT_TRUE(back.ok());
  // Exact equality means the offered text carries every digit the double holds; 1/3 needs all
  // sixteen digits shown.
  EXPECT_EQ(c.station, back.value);
  EXPECT_EQ(std::signbit(c.station), std::signbit(back.value));
}

INSTANTIATE_TEST_SUITE_P(StationOffer, StationOfferCase, testing::ValuesIn(kStations),
                         [](const auto& info) { return std::string(info.param.name); });

// A record as a completed single run at KI 115 leaves it.
CalcRecord SingleRun() {
  // A finished single run: one section asked for and one computed, with DL left at its default.
  CalcRecord r;
  r.TurnDirection = -3;
  r.CurvePosition = 2;
  r.K1 = 100;
  r.I1 = 2;
  r.K2 = 160;
  r.I2 = -6;
  r.L = 60;
  r.SectionCount = 1;
  r.ComputedSections = 1;
  r.Stations = {115, 115, 0};
  r.LeftSlopes = {0, 1, 0};
  r.RightSlopes = {0, 1, 0};
  return r;
}

TEST(OffersFrom, NothingBeforeTheFirstCalculation) {
  EXPECT_EQ(OfferedReplies(), OffersFrom(CalcRecord()));
}

TEST(OffersFrom, SingleRunOffersEveryValueAndN) {
  // The nine offers come in the order of the nine entry steps: direction, position, K1, I1, K2,
  // I2, first section, mode and interval. The first section comes from the stations, as
  // K0+115.000, and the interval is empty because DL was never set.
  const OfferedReplies expected = {"-3", "2",          "K0+100.000", "2", "K0+160.000",
                                   "-6", "K0+115.000", "N",          ""};
  EXPECT_EQ(expected, OffersFrom(SingleRun()));
}

TEST(OffersFrom, ContinuousRunOffersYAndItsInterval) {
  CalcRecord r = SingleRun();
  r.DL = 15;
  r.SectionCount = 3;
  // Three sections asked for and four computed, with DL = 15, give mode "Y" and the interval "15".
  r.ComputedSections = 4;
  const OfferedReplies offers = OffersFrom(r);
  EXPECT_EQ("Y", offers[7]);
  EXPECT_EQ("15", offers[8]);
}

TEST(OffersFrom, ContinuousRunOfOneSectionIsNotTakenForASingleRun) {
  CalcRecord r = SingleRun();
  r.DL = 100;
  // Mode is not judged from the computed count alone: with one section computed and DL set, the
  // offer is still "Y".
  r.SectionCount = 0;
  r.ComputedSections = 1;
  EXPECT_EQ("Y", OffersFrom(r)[7]);
}

TEST(OffersFrom, SingleRunAfterAContinuousOneStillOffersItsInterval) {
  CalcRecord r = SingleRun();
  r.DL = -20;
  // The section counts are 1 and 1, so the mode is "N", but DL is still offered as "-20" for the
  // next continuous run.
  const OfferedReplies offers = OffersFrom(r);
  EXPECT_EQ("N", offers[7]);
  EXPECT_EQ("-20", offers[8]);
}

}  // namespace

struct FirstSectionCase {
  const char* name;
  double k1;
  const char* offered;
};

// The last calculation ran from K1 = 100 with its first section at 105.
const FirstSectionCase kFirstSections[] = {
    {"same_k1_keeps_last_ki", 100, "K0+105.000"},
    {"new_k1_is_offered", 300.779, "K0+300.779"},
    {"k1_a_tenth_of_a_millimetre_away", 100.0001, "K0+100.0001"},
};

class FirstSectionOfferCase : public testing::TestWithParam<FirstSectionCase> {};

// The last KI, 105, is offered only when the typed K1 equals the last K1 exactly; a K1 0.0001 away
// is offered as its own station.
TEST_P(FirstSectionOfferCase, IsTheTypedK1UnlessTheTransitionIsTheLastOne) {
  CalcRecord last;
  last.K1 = 100;
  last.K2 = 160;
  last.Stations = {105, 105};
  last.LeftSlopes = {0, 0};
  last.RightSlopes = {0, 0};
  last.SectionCount = 1;
  last.ComputedSections = 1;
  EXPECT_EQ(GetParam().offered, FirstSectionOffer(OffersFrom(last), GetParam().k1));
}

INSTANTIATE_TEST_SUITE_P(FirstSectionOffer, FirstSectionOfferCase,
                         testing::ValuesIn(kFirstSections),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FirstSectionOffer, IsNothingBeforeAnyCalculation) {
  // Before any calculation the offers are empty, so no first section is offered, whatever K1 is
  // typed.
  EXPECT_EQ("", FirstSectionOffer(OffersFrom(CalcRecord{}), 12345.678));
}
