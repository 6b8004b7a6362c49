// A station's and a slope's text: what reads, what does not, and what passes the road's limits.
#include "route/reading/value_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// value is compared only when fault is None, and refusal only when fault is NotRead; the other
// cases pass 0 and the default.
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
    // An exact comparison: the expected numbers read without rounding error here, e.g. K12+345.678
    // is 12 × 1000 + 345.678.
    EXPECT_EQ(c.value, read.value) << c.text;
  }
  if (c.fault == ValueFault::NotRead) {
    EXPECT_EQ(c.refusal, read.refusal) << c.text;
  }
}

// K10000+000 (10 000 000 m) and its negative are inside the limit; one millimetre more is
// BeyondLimit. "2e7" reads but lies beyond the limit. "1e400" overflows a double, so it does not
// read at all (OutOfRange). Spaces around the number are allowed.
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
  // Slopes are read as float, so the expected double is narrowed before the exact comparison.
  const ValueRead<float> read = ReadSlopeText(c.text);
  EXPECT_EQ(c.fault, read.fault) << c.text;
  if (c.fault == ValueFault::None) {
    EXPECT_EQ(static_cast<float>(c.value), read.value) << c.text;
  }
  if (c.fault == ValueFault::NotRead) {
    EXPECT_EQ(c.refusal, read.refusal) << c.text;
  }
}

// A percent sign, a full-width minus and U+2212 each read. ±100 is inside the limit and 100.01 is
// beyond it. "1e39" exceeds the float range, so it is refused as OutOfRange rather than
// BeyondLimit. A Chinese numeral does not read.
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

// word and length are what the text after the stations gives: the chain word found and the length,
// if one reads. back and ahead are checked only when ok.
struct EquationCase {
  const char* text;
  bool ok;
  double back;
  double ahead;
  ChainWord word;
  std::optional<double> length;
};

class EquationText : public testing::TestWithParam<EquationCase> {};

TEST_P(EquationText, ReadsBothStationsAndChecksTheChainAgainstThem) {
  const EquationCase& c = GetParam();
  const EquationRead read = ReadEquationText(c.text);
  EXPECT_EQ(c.ok, read.ok()) << c.text;
  // word and length are checked even for refused equations, so what was read survives a refusal.
  EXPECT_EQ(c.word, read.parts.word) << c.text;
  EXPECT_EQ(c.length, read.length) << c.text;
  if (c.ok) {
    EXPECT_EQ(c.back, read.back.value) << c.text;
    EXPECT_EQ(c.ahead, read.ahead.value) << c.text;
  }
}

// Back 1500 and ahead 1480 leave a 20 m long chain; 3100 to 3120 is a 20 m short chain. A contrary
// word, a length of 30 against 20, or a length written in words refuses the equation. A full-width
// equals sign and 米 after the length both read.
INSTANTIATE_TEST_SUITE_P(
    Equations, EquationText,
    testing::Values(
        EquationCase{"K1+500=K1+480", true, 1500, 1480, ChainWord::None, std::nullopt},
        EquationCase{" K1+500 ＝ K1+480 ", true, 1500, 1480, ChainWord::None, std::nullopt},
        EquationCase{"K1+500=K1+480 长链20m", true, 1500, 1480, ChainWord::Long, 20},
        EquationCase{"K1+500 = K1+480 长链 20 m", true, 1500, 1480, ChainWord::Long, 20},
        EquationCase{"K1+500=K1+480长链20.000米", true, 1500, 1480, ChainWord::Long, 20},
        EquationCase{"K3+100=K3+120 短链 20", true, 3100, 3120, ChainWord::Short, 20},
        EquationCase{"K3+100=K3+120 短链", true, 3100, 3120, ChainWord::Short, std::nullopt},
        // The word or the length says otherwise than the stations.
        EquationCase{"K1+500=K1+480 短链", false, 0, 0, ChainWord::Short, std::nullopt},
        EquationCase{"K3+100=K3+120 长链 20 m", false, 0, 0, ChainWord::Long, 20},
        EquationCase{"K1+500=K1+480 长链 30 m", false, 0, 0, ChainWord::Long, 30},
        EquationCase{"K1+500=K1+480 长链 二十米", false, 0, 0, ChainWord::Long, std::nullopt},
        // No equation at all, or a station beyond the road's.
        EquationCase{"K1+500", false, 0, 0, ChainWord::None, std::nullopt},
        EquationCase{"R=400", false, 0, 0, ChainWord::None, std::nullopt},
        EquationCase{"K20000+000=K1+480", false, 0, 0, ChainWord::None, std::nullopt}),
    [](const testing::TestParamInfo<EquationCase>& info) {
      // Cases are named by index because their texts hold characters that gtest test names do not
      // accept.
      return "Case" + std::to_string(info.index);
    });

TEST(EquationText, NamesWhichStationIsBeyondTheRoads) {
  // A station beyond the limit refuses the equation, and the fault sits on the side that holds it.
  EXPECT_EQ(ValueFault::BeyondLimit, ReadEquationText("K20000+000=K1+480").back.fault);
  const EquationRead ahead = ReadEquationText("K1+500=K20000+000");
  EXPECT_TRUE(ahead.back.ok());
  EXPECT_EQ(ValueFault::BeyondLimit, ahead.ahead.fault);
  // parts keeps the ahead station's text as written, even though its value was refused.
  EXPECT_EQ("K20000+000", ahead.parts.ahead);
}

}  // namespace
