// A station's and a slope's text: what reads, what does not, and what passes the road's limits.
#include "route/reading/value_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ValueCase {
  std::string text;
  ValueFault fault;
  double value;  // when read
  Refusal refusal = Refusal::NotANumber;
};

class StationText : public testing::TestWithParam<ValueCase> {};

TEST_P(StationText, ReadsAsTheStationPromptWithinTheLimit) {
  const ValueCase& c = GetParam();
  const ValueRead<double> read = ReadStationText(c.text);
  EXPECT_EQ(c.fault, read.fault) << c.text;
  if (c.fault == ValueFault::None) {
    EXPECT_EQ(c.value, read.value) << c.text;
  }
  if (c.fault == ValueFault::NotRead) {
    EXPECT_EQ(c.refusal, read.refusal) << c.text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stations, StationText,
    testing::Values(ValueCase{"K12+345.678", ValueFault::None, 12345.678},
                    ValueCase{" 420 ", ValueFault::None, 420},
                    ValueCase{"K10000+000", ValueFault::None, 10'000'000},
                    ValueCase{"-10000000", ValueFault::None, -10'000'000},
                    ValueCase{"K10000+000.001", ValueFault::BeyondLimit, 0},
                    ValueCase{"K20000+000", ValueFault::BeyondLimit, 0},
                    ValueCase{"2e7", ValueFault::BeyondLimit, 0},
                    ValueCase{"JD1", ValueFault::NotRead, 0, Refusal::NotANumber},
                    ValueCase{"", ValueFault::NotRead, 0, Refusal::NotANumber},
                    ValueCase{"1e400", ValueFault::NotRead, 0, Refusal::OutOfRange}));

class SlopeText : public testing::TestWithParam<ValueCase> {};

TEST_P(SlopeText, ReadsAsTheSlopePromptWithinTheLimit) {
  const ValueCase& c = GetParam();
  const ValueRead<float> read = ReadSlopeText(c.text);
  EXPECT_EQ(c.fault, read.fault) << c.text;
  if (c.fault == ValueFault::None) {
    EXPECT_EQ(static_cast<float>(c.value), read.value) << c.text;
  }
  if (c.fault == ValueFault::NotRead) {
    EXPECT_EQ(c.refusal, read.refusal) << c.text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Slopes, SlopeText,
    testing::Values(ValueCase{"6", ValueFault::None, 6}, ValueCase{"6%", ValueFault::None, 6},
                    ValueCase{"－2 %", ValueFault::None, -2},
                    ValueCase{"\u22122.5", ValueFault::None, -2.5},
                    ValueCase{"100", ValueFault::None, 100},
                    ValueCase{"-100", ValueFault::None, -100},
                    ValueCase{"100.01", ValueFault::BeyondLimit, 0},
                    ValueCase{"500", ValueFault::BeyondLimit, 0},
                    ValueCase{"六", ValueFault::NotRead, 0, Refusal::NotANumber},
                    ValueCase{"1e39", ValueFault::NotRead, 0, Refusal::OutOfRange}));

}  // namespace
