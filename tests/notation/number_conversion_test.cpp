// Reading replies as numbers and stations: lenient forms, full width, the three outcomes.
#include "notation/number_conversion.h"

#include <gtest/gtest.h>

#include <utility>

#include <clocale>
#include <cmath>

namespace {

struct NumberCase {
  const char* name;
  const char* reply;
  NumberFailure failure;
  double value;  // for a number: the expected value, before rounding to single precision
};

// Short names that keep each case on one line.
constexpr auto kNumber = NumberFailure::None;
constexpr auto kNaN = NumberFailure::NotANumber;
constexpr auto kRange = NumberFailure::OutOfRange;

class SingleReply : public testing::TestWithParam<NumberCase> {};

TEST_P(SingleReply, Converts) {
  const NumberCase& c = GetParam();
  const Converted<float> result = ConvertSingle(c.reply);
  EXPECT_EQ(c.failure, result.failure);
  // The value is checked only when a number is expected; the expected double is rounded to float
  // first, so "0.1" must give the float nearest 0.1.
  if (c.failure == kNumber) {
    EXPECT_EQ(static_cast<float>(c.value), result.value);
  }
}

// As these cases read, U+2212 and the en dash count as minus signs but the em dash does not; the
// ideographic full stop is a point; a comma, hex, "inf" and "nan" are refused; going beyond the
// float range is OutOfRange, while 1e-50 reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SingleReply,
    testing::Values(
        NumberCase{"Integer", "2", kNumber, 2}, NumberCase{"Negative", "-1.5", kNumber, -1.5},
        NumberCase{"PlusSign", "+3", kNumber, 3},
        NumberCase{"BlanksAround", "  20 \t", kNumber, 20},
        NumberCase{"LeadingPoint", ".5", kNumber, 0.5},
        NumberCase{"TrailingPoint", "5.", kNumber, 5},
        NumberCase{"Exponent", "1.5E2", kNumber, 150},
        NumberCase{"NegativeExponent", "25e-1", kNumber, 2.5},
        NumberCase{"RoundedToSingle", "0.1", kNumber, 0.1},
        NumberCase{"LargestSingle", "3.4028234e38", kNumber, 3.4028234e38},
        NumberCase{"TooSmallIsZero", "1e-50", kNumber, 0},
        NumberCase{"FullWidth", "１２３．５", kNumber, 123.5},
        NumberCase{"FullWidthMinus", "－２", kNumber, -2},
        NumberCase{"MinusSign", "\u22122.5", kNumber, -2.5},
        NumberCase{"EnDash", "\u20131.5", kNumber, -1.5},
        NumberCase{"MinusSignInTheExponent", "25e\u22121", kNumber, 2.5},
        NumberCase{"EmDashIsNoMinus", "\u20142", kNaN, 0},
        NumberCase{"FullWidthBlanks", "\u3000７\u3000", kNumber, 7},
        NumberCase{"IdeographicStop", "1。5", kNumber, 1.5}, NumberCase{"Empty", "", kNaN, 0},
        NumberCase{"OnlyBlanks", "   ", kNaN, 0}, NumberCase{"Word", "abc", kNaN, 0},
        NumberCase{"TrailingText", "12abc", kNaN, 0}, NumberCase{"BlankInside", "1 2", kNaN, 0},
        NumberCase{"TwoSigns", "+-1", kNaN, 0}, NumberCase{"SignOnly", "-", kNaN, 0},
        NumberCase{"PointOnly", ".", kNaN, 0}, NumberCase{"ExponentWithoutDigits", "1e", kNaN, 0},
        NumberCase{"Infinity", "inf", kNaN, 0}, NumberCase{"NotANumberWord", "nan", kNaN, 0},
        NumberCase{"Hexadecimal", "0x10", kNaN, 0}, NumberCase{"CommaDecimal", "1,5", kNaN, 0},
        NumberCase{"BeyondSingle", "3.5e38", kRange, 0},
        NumberCase{"FarBeyond", "-1e39", kRange, 0},
        NumberCase{"HugeExponent", "1e99999999999", kRange, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberConversion, DoubleHasItsOwnRange) {
  // 3.5e38 is beyond the float range but well within the double one.
  EXPECT_EQ(kNumber, ConvertDouble("3.5e38").failure);
  EXPECT_EQ(3.5e38, ConvertDouble("3.5e38").value);
  EXPECT_EQ(kNumber, ConvertDouble("1.7976931348623157e308").failure);
  EXPECT_EQ(kRange, ConvertDouble("1.8e308").failure);
  EXPECT_EQ(kRange, ConvertDouble("-1e400").failure);
  const Converted<double> tiny = ConvertDouble("-1e-400");
  EXPECT_EQ(kNumber, tiny.failure);
  EXPECT_EQ(0, tiny.value);
  // -1e-400 underflows to a negative zero; signbit is needed because 0 == -0.
  EXPECT_TRUE(std::signbit(tiny.value));
}

TEST(NumberConversion, KeepsDoublePrecisionForStations) {
  EXPECT_EQ(12345.678, ConvertDouble("12345.678").value);
  // Rounding 12345.678 to float loses the thousandths, so the double reader must not pass through
  // float.
  EXPECT_NE(static_cast<double>(static_cast<float>(12345.678)), ConvertDouble("12345.678").value);
}

TEST(NumberConversion, IgnoresACommaLocale) {
  // Copied, because the pointer setlocale returns may be overwritten by the next call.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(nullptr, std::setlocale(LC_ALL, "de_DE.UTF-8")) << "the locale de_DE.UTF-8 is missing";
  const Converted<double> point = ConvertDouble("1.5");
  const Converted<double> comma = ConvertDouble("1,5");
  // Restored before the EXPECTs, so that a failure does not leave the comma locale in force for
  // later tests.
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(1.5, point.value);
  EXPECT_EQ(kNaN, comma.failure);
}

TEST(NumberConversion, NormalizesOnlyFullWidthForms) {
  EXPECT_EQ("K12+345.678 e", NormalizeWidth("Ｋ１２＋３４５．６７８\u3000ｅ"));
  EXPECT_EQ("超高 1", NormalizeWidth("超高 1"));
  // U+2212, the en dash and the full-width minus all become the ASCII minus; the blanks between
  // them stay.
  EXPECT_EQ("-2 -1.5 -3", NormalizeWidth("\u22122 \u20131.5 －3"));
}

struct StationCase {
  const char* name;
  const char* reply;
  NumberFailure failure;
  double metres;
};

class StationReply : public testing::TestWithParam<StationCase> {};

// Compared exactly: "K12+345.678" must give the same double as 12345.678.
TEST_P(StationReply, Converts) {
  const StationCase& c = GetParam();
  const Converted<double> result = ConvertStation(c.reply);
  EXPECT_EQ(c.failure, result.failure);
  if (c.failure == kNumber) {
    EXPECT_EQ(c.metres, result.value);
  }
}

// The metres part must stay below 1000, though leading zeros are allowed; the signs of kilometres
// and metres must agree, so "K-1+-500" is -1500 while "K-1+500" is refused; "K3+5" is 3 × 1000 + 5
// = 3005.
INSTANTIATE_TEST_SUITE_P(
    Cases, StationReply,
    testing::Values(StationCase{"Metres", "12345.678", kNumber, 12345.678},
                    StationCase{"Notation", "K12+345.678", kNumber, 12345.678},
                    StationCase{"LowerCaseK", "k12+345.678", kNumber, 12345.678},
                    StationCase{"WithoutK", "12+345.678", kNumber, 12345.678},
                    StationCase{"ShortMetres", "K0+045.6", kNumber, 45.6},
                    StationCase{"UnpaddedMetres", "K3+5", kNumber, 3005},
                    StationCase{"BlanksAroundParts", " K 12 + 345.678 ", kNumber, 12345.678},
                    StationCase{"FullWidth", "Ｋ１２＋３４５．６７８", kNumber, 12345.678},
                    StationCase{"AsTheWindowWritesIt", " K1+000.000", kNumber, 1000},
                    StationCase{"NegativeAsWritten", " K-1+-500.000", kNumber, -1500},
                    StationCase{"NegativeBelowOneKilometre", "K0+-500.000", kNumber, -500},
                    StationCase{"NegativeWholeKilometre", "K-2+000", kNumber, -2000},
                    StationCase{"MinusSigns", "K\u22121+\u2013500", kNumber, -1500},
                    StationCase{"MinusSignMetres", "\u2212120.5", kNumber, -120.5},
                    StationCase{"MetresOf1000", "K12+1000", kNaN, 0},
                    StationCase{"MetresPaddedBelow1000", "K12+0999.5", kNumber, 12999.5},
                    StationCase{"NoMetres", "K12+", kNaN, 0},
                    StationCase{"TwoPluses", "12++3", kNaN, 0},
                    StationCase{"NoKilometres", "K+5", kNaN, 0}, StationCase{"OnlyK", "K", kNaN, 0},
                    StationCase{"FractionalKilometres", "K1.5+200", kNaN, 0},
                    StationCase{"OppositeSigns", "K-1+500", kNaN, 0},
                    StationCase{"OppositeSignsTheOtherWay", "K1+-500", kNaN, 0},
                    StationCase{"Empty", "", kNaN, 0}, StationCase{"Word", "起点", kNaN, 0},
                    StationCase{"ExponentInKilometres", "K1e3+0", kNaN, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumberConversion, StationNotationBeyondDoubleIsOutOfRange) {
  // "K2" and 310 zeros make 2e310 kilometres, beyond the largest double (about 1.8e308), so the
  // result is OutOfRange rather than NotANumber.
  EXPECT_EQ(kRange, ConvertStation("K2" + std::string(310, '0') + "+0").failure);
}

// A slope's text as every reader takes it: the width normalised, blanks and a trailing "%" gone.
TEST(SlopeText, TakesTheUnitAndTheBlanksAway) {
  const std::pair<const char*, const char*> cases[] = {
      {"6%", "6"}, {" -2 % ", "-2"}, {"－２％", "-2"}, {"\u22121.5", "-1.5"},
      {"", ""},    {" % ", ""},      {"6%%", "6%"},    {"2.5", "2.5"}};
  for (const auto& [text, slope] : cases) {
    EXPECT_EQ(slope, SlopeText(text)) << text;
  }
}

}  // namespace
