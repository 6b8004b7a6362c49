// The exact decimal reading and writing against the C++ library's from_chars and to_chars, over
// the floats and doubles near every value a designer types, and over random bit patterns.
#include "notation/exact_decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Writes the value with exactly `decimals` digits after the point through to_chars in fixed form,
// or "?" when to_chars fails; 1200 characters hold the largest double's 309 whole digits with a
// sign, a point and the nine decimals Disagreement asks for at most.
template <class T>
std::string LibraryFixed(T value, int decimals) {
  char buffer[1200];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return ec == std::errc() ? std::string(buffer, end) : "?";
}

// The shortest text that to_chars guarantees reads back to the same value; "?" marks a failure so
// the caller can skip it.
template <class T>
std::string LibraryShortest(T value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : "?";
}

// Takes a float, so any double passed in is first rounded to float; `digits` counts significant
// digits in general form.
std::string LibraryGeneral(float value, int digits) {
  char buffer[64];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  return ec == std::errc() ? std::string(buffer, end) : "?";
}

// from_chars as the conversion uses it: OutOfRange on overflow and on rounding to zero.
template <class T>
Converted<T> LibraryRead(std::string_view text) {
  // Zero-initialised so the failure results carry T{}; from_chars leaves the value untouched when
  // it fails.
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Checked before the other errors: from_chars reports overflow through ec, and it is mapped to
  // OutOfRange so it can be compared with the exact readers' failure.
  if (ec == std::errc::result_out_of_range) {
    return {NumberFailure::OutOfRange, T{}};
  }
  // Any other error, or text left unread after the number (as in "12abc"), counts as NotANumber:
  // the whole text must be consumed.
  if (ec != std::errc() || end != text.data() + text.size()) {
    return {NumberFailure::NotANumber, T{}};
  }
  return {NumberFailure::None, value};
}

// Compares bit patterns rather than using ==, so that 0 and -0 count as different and a NaN can
// equal itself.
template <class T>
bool SameBits(T a, T b) {
  if constexpr (sizeof(T) == 4) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
  } else {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
  }
}

// Every text the program writes of the value, and every text of it read back, agree with the
// library; returns the first disagreement, or an empty text.
template <class T>
std::string Disagreement(T value) {
  // Decimal counts 0 to 4, 6 and 9; ExactFixedText is called a second time only to build the
  // message.
  for (const int decimals : {0, 1, 2, 3, 4, 6, 9}) {
    const std::string expected = LibraryFixed(value, decimals);
    if (expected != ExactFixedText(value, decimals)) {
      return "fixed " + std::to_string(decimals) + ": " + expected + " vs " +
             ExactFixedText(value, decimals);
    }
  }
  // Kept, because the same shortest text is read back in the loop below.
  const std::string shortest = LibraryShortest(value);
  if (shortest != ShortestText(value)) {
    return "shortest: " + shortest + " vs " + ShortestText(value);
  }
  // The general texts are compared only for floats, matching LibraryGeneral's float parameter.
  if constexpr (sizeof(T) == 4) {
    for (const int digits : {1, 3, 6, 9}) {
      if (LibraryGeneral(value, digits) != GeneralText(value, digits)) {
        return "general " + std::to_string(digits) + ": " + LibraryGeneral(value, digits) + " vs " +
               GeneralText(value, digits);
      }
    }
  }
  // Texts near the value read back: the shortest, three decimals, nine significant digits.
  for (const std::string& text : {shortest, LibraryFixed(value, 3), LibraryFixed(value, 1),
                                  LibraryGeneral(value, 9), LibraryGeneral(value, 17)}) {
    // A "?" means the library wrote nothing, and texts of infinities or NaNs are not read back, so
    // all of them are skipped.
    if (text == "?" || text.find("inf") != std::string::npos ||
        text.find("nan") != std::string::npos) {
      continue;
    }
    const Converted<T> library = LibraryRead<T>(text);
    // Filled by the reader of T's own precision, chosen at compile time by the size of T.
    Converted<T> exact;
    if constexpr (sizeof(T) == 4) {
      exact = ReadExactSingle(text);
    } else {
      exact = ReadExactDouble(text);
    }
    // The failure kinds must match; values are compared only when the library succeeded, since
    // both failure results hold T{}.
    if (library.failure != exact.failure ||
        (library.ok() && !SameBits(library.value, exact.value))) {
      return "read " + text;
    }
  }
  // An empty text means full agreement, which CheckRange asserts with ASSERT_EQ("", fault).
  return {};
}

// Values as designers type them: `count` steps of `step` from `first`, and the `ulps` floats or
// doubles on either side of each.
struct TypedRange {
  // Becomes the test's name suffix through the lambda given to INSTANTIATE_TEST_SUITE_P.
  const char* name;
  // Held as a double even for float ranges; each typed value is rounded to T only after the step
  // is added.
  double first;
  double step;
  // Values including `first`: 20001 steps of 0.001 from -10 end at -10 + 0.001 × 20000 = 10.
  int count;
  // Neighbours checked on each side of every typed value.
  int ulps;
};

template <class T>
void CheckRange(const TypedRange& range) {
  for (int i = 0; i < range.count; ++i) {
    // Computed in double and then cast, so a float range checks the float nearest each typed
    // value, e.g. the float nearest -9.999 for i = 1.
    const T typed = static_cast<T>(range.first + range.step * i);
    T below = typed;
    T above = typed;
    // Pass 0 checks the typed value itself; each later pass moves below and above one
    // representable value outward, so ulps = 2 covers five values and their negatives.
    for (int u = 0; u <= range.ulps; ++u) {
      for (const T value : {below, above, -below, -above}) {
        const std::string fault = Disagreement(value);
        // ASSERT stops at the first disagreement, so a bad range reports one value, written as its
        // shortest text.
        ASSERT_EQ("", fault) << "at " << LibraryShortest(value);
      }
      // Starting from the least subnormal, the first step below reaches zero, so zero and negative
      // zero are checked too.
      below = std::nextafter(below, -std::numeric_limits<T>::infinity());
      above = std::nextafter(above, std::numeric_limits<T>::infinity());
    }
  }
}

class SlopesAsFloats : public testing::TestWithParam<TypedRange> {};
class StationsAsDoubles : public testing::TestWithParam<TypedRange> {};

TEST_P(SlopesAsFloats, WriteAndReadAsTheLibrary) {
  CheckRange<float>(GetParam());
}

TEST_P(StationsAsDoubles, WriteAndReadAsTheLibrary) {
  CheckRange<double>(GetParam());
}

// HalvesOfThousandths types values halfway between thousandths, which puts three-decimal rounding
// at or just beside a tie; Huge ends at 3.0e38 + 40 × 1e36 = 3.4e38, just under the largest float.
INSTANTIATE_TEST_SUITE_P(Typed, SlopesAsFloats,
                         testing::Values(TypedRange{"PercentInThousandths", -10, 0.001, 20001, 1},
                                         TypedRange{"PercentInHundredthsToAHundred", 0, 0.01, 10001,
                                                    2},
                                         TypedRange{"HalvesOfThousandths", 0.0005, 0.001, 2000, 2},
                                         TypedRange{"LengthsInCentimetres", 0, 0.01, 10001, 1},
                                         TypedRange{"TurnDirections", -10, 1, 21, 4},
                                         TypedRange{"Tiny", 1e-30, 1e-31, 100, 2},
                                         TypedRange{"Huge", 3.0e38, 1e36, 41, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Subnormal starts and steps at the least subnormal double, so its 100 values are 1 to 100 times
// that value.
INSTANTIATE_TEST_SUITE_P(
    Typed, StationsAsDoubles,
    testing::Values(TypedRange{"MillimetresOfTheFirstMetres", 0, 0.001, 10001, 1},
                    TypedRange{"MillimetresFarAlong", 123456.0, 0.001, 5001, 1},
                    TypedRange{"HalfMillimetres", 0.0005, 0.001, 5000, 1},
                    TypedRange{"IntervalsOfARoute", 0, 20, 5001, 1},
                    TypedRange{"Subnormal", 4.9406564584124654e-324, 4.9406564584124654e-324, 100,
                               1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExactDecimal, AgreesWithTheLibraryOnRandomBitPatterns) {
  // A fixed seed makes every run draw the same bit patterns.
  std::mt19937_64 random(20261213);
  for (int i = 0; i < 10000; ++i) {
    const uint64_t bits = random();
    // The low 32 bits of each draw become a float and all 64 become a double, so NaNs, infinities
    // and subnormals turn up among them.
    const auto single = std::bit_cast<float>(static_cast<uint32_t>(bits));
    const auto dbl = std::bit_cast<double>(bits);
    ASSERT_EQ("", Disagreement(single)) << LibraryShortest(single);
    // Fixed texts of doubles far from 1 are hundreds of digits long: a few of them suffice.
    if (i % 20 == 0 || std::fabs(dbl) < 1e30) {
      // A NaN fails the fabs test, so NaN doubles are checked only on every twentieth draw.
      ASSERT_EQ("", Disagreement(dbl)) << LibraryShortest(dbl);
    }
  }
}

struct ReadCase {
  const char* name;
  const char* text;
};

class ReadsAsTheLibrary : public testing::TestWithParam<ReadCase> {};

// The same text is read in both precisions; bits are compared only where the library accepted the
// text.
TEST_P(ReadsAsTheLibrary, BothPrecisions) {
  const std::string_view text = GetParam().text;
  const Converted<float> single = LibraryRead<float>(text);
  const Converted<double> dbl = LibraryRead<double>(text);
  const Converted<float> exact_single = ReadExactSingle(text);
  const Converted<double> exact_double = ReadExactDouble(text);
  EXPECT_EQ(single.failure, exact_single.failure);
  EXPECT_EQ(dbl.failure, exact_double.failure);
  if (single.ok()) {
    EXPECT_TRUE(SameBits(single.value, exact_single.value)) << exact_single.value;
  }
  if (dbl.ok()) {
    EXPECT_TRUE(SameBits(dbl.value, exact_double.value)) << exact_double.value;
  }
}

// 16777217 is 2^24 + 1, halfway between the floats 2^24 and 2^24 + 2, and goes to the even 2^24;
// 16777219 lies between 16777218 and 16777220 and goes up to the even 16777220. 9007199254740993
// is the same kind of tie for doubles, and a 1 far behind it breaks the tie upward.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadsAsTheLibrary,
    testing::Values(
        ReadCase{"Zero", "0"}, ReadCase{"NegativeZero", "-0.000"}, ReadCase{"Slope", "-2.0"},
        ReadCase{"LeadingZeros", "000012.5000"}, ReadCase{"PointFirst", ".5"},
        ReadCase{"PointLast", "5."}, ReadCase{"FloatTieToEven", "16777217"},
        ReadCase{"FloatTieUp", "16777219"}, ReadCase{"DoubleTie", "9007199254740993"},
        ReadCase{"JustAboveDoubleTie", "9007199254740993.0000000000000000000000000001"},
        ReadCase{"LargestFloat", "3.4028235e38"}, ReadCase{"BeyondFloat", "3.4028236e38"},
        ReadCase{"LargestDouble", "1.7976931348623157e308"},
        ReadCase{"BeyondDouble", "1.7976931348623159e308"},
        ReadCase{"LeastSubnormalDouble", "4.9e-324"}, ReadCase{"RoundsToZeroDouble", "2e-324"},
        ReadCase{"HalfLeastSubnormalDouble", "2.4703282292062327e-324"},
        ReadCase{"AboveHalfLeastSubnormalDouble", "2.4703282292062328e-324"},
        ReadCase{"LeastSubnormalFloat", "1.4e-45"}, ReadCase{"RoundsToZeroFloat", "7e-46"},
        ReadCase{"HugeExponent", "1e999999999999"}, ReadCase{"TinyExponent", "1e-999999999999"},
        ReadCase{"ManyDigits",
                 "1.0000000000000000000000000000000000000000000000000000000000000000000000000"
                 "000000000000000000000000000000000000000000000000000000000000000000000000001"},
        ReadCase{"Station", "123456.789"}, ReadCase{"ExponentOnly", "1E+2"}),
    [](const auto& info) { return std::string(info.param.name); });

// Decimal text of 1 + 2^-53, exactly halfway between 1 and the next double, so only the digits
// after it decide the rounding.
TEST(ExactDecimal, ReadsEightHundredDigitsAndAStickyTail) {
  // The exact half between 1 and the next double, followed far behind by a 1: rounds up.
  std::string text = "1.00000000000000011102230246251565404236316680908203125";
  // Nine hundred zeros and then a 1 put the value just above the half, so it must round up.
  text += std::string(900, '0') + "1";
  ASSERT_TRUE(LibraryRead<double>(text).ok());
  EXPECT_TRUE(SameBits(LibraryRead<double>(text).value, ReadExactDouble(text).value));
  // Checked against nextafter as well, so that the two readers cannot agree on a wrong result.
  EXPECT_TRUE(SameBits(std::nextafter(1.0, 2.0), ReadExactDouble(text).value));
}

}  // namespace
