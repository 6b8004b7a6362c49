// Exact decimal reading and writing over a small unsigned big integer.
#include "notation/exact_decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "notation/number_text.h"

namespace {

// An unsigned integer as 32-bit limbs, least significant first, no zero limb at the top.
using BigInt = std::vector<uint32_t>;

void Trim(BigInt& a) {
  while (!a.empty() && a.back() == 0) {
    a.pop_back();
  }
}

void MultiplyAdd(BigInt& a, uint32_t factor, uint32_t addend) {
  uint64_t carry = addend;
  for (uint32_t& limb : a) {
    const uint64_t product = uint64_t{limb} * factor + carry;
    limb = static_cast<uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) {
    a.push_back(static_cast<uint32_t>(carry));
  }
}

void MultiplyByPower(BigInt& a, uint32_t base, int exponent) {
  // base^13 stays below 2^32 for base 5, base^9 for base 10.
  const int step = base == 5 ? 13 : 9;
  uint32_t chunk = 1;
  for (int i = 0; i < step; ++i) {
    chunk *= base;
  }
  for (; exponent >= step; exponent -= step) {
    MultiplyAdd(a, chunk, 0);
  }
  uint32_t rest = 1;
  for (int i = 0; i < exponent; ++i) {
    rest *= base;
  }
  MultiplyAdd(a, rest, 0);
}

BigInt ShiftedLeft(const BigInt& a, int bits) {
  if (a.empty()) {
    return a;
  }
  BigInt out(static_cast<size_t>(bits / 32), 0);
  const int shift = bits % 32;
  uint32_t carry = 0;
  for (const uint32_t limb : a) {
    out.push_back(shift == 0 ? limb : (limb << shift) | carry);
    carry = shift == 0 ? 0 : limb >> (32 - shift);
  }
  if (carry != 0) {
    out.push_back(carry);
  }
  return out;
}

int Compare(const BigInt& a, const BigInt& b) {
  if (a.size() != b.size()) {
    return a.size() < b.size() ? -1 : 1;
  }
  for (size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) {
      return a[i] < b[i] ? -1 : 1;
    }
  }
  return 0;
}

// a -= b, where a >= b.
void Subtract(BigInt& a, const BigInt& b) {
  int64_t borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int64_t difference = int64_t{a[i]} - borrow - (i < b.size() ? int64_t{b[i]} : 0);
    borrow = difference < 0 ? 1 : 0;
    a[i] = static_cast<uint32_t>(difference + (borrow << 32));
  }
  Trim(a);
}

int BitLength(const BigInt& a) {
  if (a.empty()) {
    return 0;
  }
  int bits = static_cast<int>(a.size() - 1) * 32;
  for (uint32_t top = a.back(); top != 0; top >>= 1) {
    ++bits;
  }
  return bits;
}

std::string DecimalDigits(BigInt a) {
  if (a.empty()) {
    return "0";
  }
  std::string reversed;
  while (!a.empty()) {
    uint64_t remainder = 0;
    for (size_t i = a.size(); i-- > 0;) {
      const uint64_t current = (remainder << 32) | a[i];
      a[i] = static_cast<uint32_t>(current / 1'000'000'000);
      remainder = current % 1'000'000'000;
    }
    Trim(a);
    for (int i = 0; i < 9 && (!a.empty() || remainder != 0); ++i) {
      reversed += static_cast<char>('0' + remainder % 10);
      remainder /= 10;
    }
  }
  return {reversed.rbegin(), reversed.rend()};
}

// A finite value's magnitude as the integer `digits` divided by 10^decimals, exactly.
struct ExactValue {
  std::string digits;
  int decimals = 0;
};

ExactValue ExactDecimal(double magnitude) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  // The 53-bit integer significand and its power of two.
  const auto significand = static_cast<uint64_t>(std::ldexp(fraction, 53));
  int power = exponent - 53;
  BigInt big{static_cast<uint32_t>(significand), static_cast<uint32_t>(significand >> 32)};
  Trim(big);
  if (power >= 0) {
    return {DecimalDigits(ShiftedLeft(big, power)), 0};
  }
  // m / 2^k = m * 5^k / 10^k
  MultiplyByPower(big, 5, -power);
  return {DecimalDigits(big), -power};
}

// The magnitude below 2^63 rounded to at most 9 decimals (a tie to even) in 128-bit integer
// arithmetic, which holds its significand times 10^9 exactly; far faster than the big integer.
ExactValue RoundedInTwoWords(double magnitude, int decimals) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  const auto significand = static_cast<uint64_t>(std::ldexp(fraction, 53));
  const int power = exponent - 53;
  unsigned __int128 scaled = significand;
  for (int i = 0; i < decimals; ++i) {
    scaled *= 10;
  }
  if (power >= 0) {
    scaled <<= power;
  } else if (power <= -128) {
    scaled = 0;  // below 2^-75 the value rounds to zero at any of these decimals
  } else {
    const int shift = -power;
    const unsigned __int128 quotient = scaled >> shift;
    const unsigned __int128 remainder = scaled - (quotient << shift);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    scaled = quotient;
    if (remainder > half || (remainder == half && quotient % 2 == 1)) {
      ++scaled;
    }
  }
  std::string reversed;
  do {
    reversed += static_cast<char>('0' + static_cast<int>(scaled % 10));
    scaled /= 10;
  } while (scaled != 0);
  return {std::string(reversed.rbegin(), reversed.rend()), decimals};
}

// Adds one to the decimal digit string; "999" becomes "1000".
void Increment(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// Whether the digits dropped after `kept` round the kept part up: above half, or exactly half
// and the kept part odd.
bool RoundsUp(std::string_view kept, std::string_view dropped) {
  if (dropped.empty() || dropped[0] < '5') {
    return false;
  }
  if (dropped[0] > '5' || dropped.find_first_not_of('0', 1) != std::string_view::npos) {
    return true;
  }
  return !kept.empty() && (kept.back() - '0') % 2 == 1;
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) {
    return std::signbit(value) ? "-nan" : "nan";
  }
  return value < 0 ? "-inf" : "inf";
}

// Significant digits without leading or trailing zeros, and the power of ten of the first.
struct Significant {
  std::string digits;
  int exponent = 0;
};

Significant SignificantOf(const ExactValue& exact) {
  const size_t first = exact.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    return {"0", 0};
  }
  const size_t last = exact.digits.find_last_not_of('0');
  const int exponent = static_cast<int>(exact.digits.size() - first) - 1 - exact.decimals;
  return {exact.digits.substr(first, last - first + 1), exponent};
}

// The digits rounded to `count` significant digits (a tie to even), trailing zeros removed.
Significant RoundedTo(const Significant& exact, size_t count) {
  if (exact.digits.size() <= count) {
    return exact;
  }
  Significant rounded{exact.digits.substr(0, count), exact.exponent};
  if (RoundsUp(rounded.digits, std::string_view(exact.digits).substr(count))) {
    Increment(rounded.digits);
    if (rounded.digits.size() > count) {
      rounded.digits.pop_back();
      ++rounded.exponent;
    }
  }
  rounded.digits.erase(rounded.digits.find_last_not_of('0') + 1);
  return rounded;
}

std::string ExponentText(int exponent) {
  std::string text = exponent < 0 ? "e-" : "e+";
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) {
    text += '0';
  }
  return text + WholeNumberText(magnitude);
}

std::string ScientificText(const Significant& value) {
  std::string text(1, value.digits[0]);
  if (value.digits.size() > 1) {
    text += '.';
    text.append(value.digits, 1);
  }
  return text + ExponentText(value.exponent);
}

std::string PlainText(const Significant& value) {
  const auto count = static_cast<int>(value.digits.size());
  if (value.exponent < 0) {
    return "0." + std::string(static_cast<size_t>(-value.exponent - 1), '0') + value.digits;
  }
  if (count <= value.exponent + 1) {
    return value.digits + std::string(static_cast<size_t>(value.exponent + 1 - count), '0');
  }
  return value.digits.substr(0, static_cast<size_t>(value.exponent + 1)) + "." +
         value.digits.substr(static_cast<size_t>(value.exponent + 1));
}

// The binary format of T: significand bits, the power of two of the least subnormal, the
// largest power of the significand's unit, and the decimal exponents beyond which a value
// surely overflows or surely rounds to zero.
template <class T>
struct Format;
template <>
struct Format<double> {
  static constexpr int kBits = 53, kMinPower = -1074, kMaxPower = 971, kMaxTen = 310,
                       kMinTen = -326;
  static constexpr size_t kExactDigits = 15;  // below 2^53
  static constexpr int kExactTens = 22;
};
template <>
struct Format<float> {
  static constexpr int kBits = 24, kMinPower = -149, kMaxPower = 104, kMaxTen = 40, kMinTen = -47;
  static constexpr size_t kExactDigits = 7;  // below 2^24
  static constexpr int kExactTens = 10;
};

// Enough significant digits to tell apart every tie between two doubles; beyond them only
// whether the rest is zero matters.
constexpr size_t kMaxSignificantDigits = 800;

template <class T>
Converted<T> ReadExact(std::string_view text) {
  using F = Format<T>;
  size_t pos = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) {
    ++pos;
  }
  // The mantissa's digits without leading zeros, and the power of ten just above its first
  // digit: the value is 0.digits × 10^above.
  std::string digits;
  int64_t above = 0;
  bool seen_point = false;
  for (; pos < text.size() && text[pos] != 'e' && text[pos] != 'E'; ++pos) {
    const char c = text[pos];
    if (c == '.') {
      seen_point = true;
    } else if (digits.empty() && c == '0') {
      above -= seen_point ? 1 : 0;
    } else {
      if (digits.size() < kMaxSignificantDigits + 1) {
        digits += c;
      } else if (c != '0') {
        digits.back() = '1';  // only whether the rest is zero matters
      }
      above += seen_point ? 0 : 1;
    }
  }
  int64_t exponent = 0;
  if (pos < text.size()) {
    ++pos;
    bool negative_exponent = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
      negative_exponent = text[pos] == '-';
      ++pos;
    }
    for (; pos < text.size() && exponent < 1'000'000'000; ++pos) {
      exponent = exponent * 10 + (text[pos] - '0');
    }
    exponent = negative_exponent ? -exponent : exponent;
  }
  const T sign = negative ? T{-1} : T{1};
  const size_t last = digits.find_last_not_of('0');
  if (last == std::string::npos) {
    return {NumberFailure::None, sign * T{0}};
  }
  digits.erase(last + 1);
  above += exponent;
  if (above > F::kMaxTen) {
    return {NumberFailure::OutOfRange, T{}};
  }
  if (above < F::kMinTen) {
    return {NumberFailure::OutOfRange, T{}};
  }
  // value = D × 10^tens exactly
  const auto tens = static_cast<int>(above) - static_cast<int>(digits.size());
  // Both D and 10^|tens| exact in T: one correctly rounded operation gives the answer.
  if (digits.size() <= F::kExactDigits && std::abs(tens) <= F::kExactTens) {
    T whole = 0;
    for (const char c : digits) {
      whole = whole * 10 + static_cast<T>(c - '0');
    }
    T ten_power = 1;
    for (int i = 0; i < std::abs(tens); ++i) {
      ten_power *= 10;
    }
    return {NumberFailure::None, sign * (tens < 0 ? whole / ten_power : whole * ten_power)};
  }
  BigInt numerator;
  for (const char c : digits) {
    MultiplyAdd(numerator, 10, static_cast<uint32_t>(c - '0'));
  }
  BigInt denominator{1};
  if (tens >= 0) {
    MultiplyByPower(numerator, 10, tens);
  } else {
    MultiplyByPower(denominator, 10, -tens);
  }
  // Find the power of two k with 2^(bits-1) <= value / 2^k < 2^bits (or k at the subnormal
  // floor), then divide bit by bit and round the remainder to nearest, a tie to even.
  int power = std::max(BitLength(numerator) - BitLength(denominator) - F::kBits, F::kMinPower);
  BigInt scaled_numerator, scaled_denominator;
  const auto scale = [&] {
    scaled_numerator = power < 0 ? ShiftedLeft(numerator, -power) : numerator;
    scaled_denominator = power > 0 ? ShiftedLeft(denominator, power) : denominator;
  };
  scale();
  while (Compare(scaled_numerator, ShiftedLeft(scaled_denominator, F::kBits)) >= 0) {
    ++power;
    scale();
  }
  while (power > F::kMinPower &&
         Compare(scaled_numerator, ShiftedLeft(scaled_denominator, F::kBits - 1)) < 0) {
    --power;
    scale();
  }
  uint64_t quotient = 0;
  for (int bit = F::kBits - 1; bit >= 0; --bit) {
    const BigInt step = ShiftedLeft(scaled_denominator, bit);
    if (Compare(scaled_numerator, step) >= 0) {
      Subtract(scaled_numerator, step);
      quotient |= uint64_t{1} << bit;
    }
  }
  const int half = Compare(ShiftedLeft(scaled_numerator, 1), scaled_denominator);
  if (half > 0 || (half == 0 && quotient % 2 == 1)) {
    ++quotient;
    if (quotient == uint64_t{1} << F::kBits) {
      quotient >>= 1;
      ++power;
    }
  }
  if (power > F::kMaxPower) {
    return {NumberFailure::OutOfRange, T{}};
  }
  if (quotient == 0) {
    return {NumberFailure::OutOfRange, T{}};
  }
  return {NumberFailure::None, sign * std::ldexp(static_cast<T>(quotient), power)};
}

template <class T>
std::string Shortest(T value) {
  if (!std::isfinite(value)) {
    return NonFiniteText(value);
  }
  const std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) {
    return sign + "0";
  }
  const Significant exact = SignificantOf(ExactDecimal(std::fabs(static_cast<double>(value))));
  const auto reads_back = [&](const Significant& candidate) {
    const Converted<T> back = ReadExact<T>(ScientificText(candidate));
    return back.ok() && back.value == std::fabs(value);
  };
  Significant chosen = exact;
  for (size_t count = 1; count < exact.digits.size(); ++count) {
    // The two neighbours at this many digits, the nearest one tried first.
    Significant down{exact.digits.substr(0, count), exact.exponent};
    Significant up = down;
    Increment(up.digits);
    if (up.digits.size() > count) {
      up.digits.pop_back();
      ++up.exponent;
    }
    const bool nearest_up = RoundsUp(down.digits, std::string_view(exact.digits).substr(count));
    for (Significant candidate : {nearest_up ? up : down, nearest_up ? down : up}) {
      candidate.digits.erase(candidate.digits.find_last_not_of('0') + 1);
      if (reads_back(candidate)) {
        chosen = candidate;
        break;
      }
    }
    if (chosen.digits.size() <= count) {
      break;
    }
  }
  // A whole number is written plain with all its digits, not the shortest ones padded with zeros.
  const std::string plain = chosen.exponent + 1 >= static_cast<int>(chosen.digits.size())
                                ? PlainText(exact)
                                : PlainText(chosen);
  const std::string scientific = ScientificText(chosen);
  return sign + (plain.size() <= scientific.size() ? plain : scientific);
}

}  // namespace

Converted<float> ReadExactSingle(std::string_view text) {
  return ReadExact<float>(text);
}

Converted<double> ReadExactDouble(std::string_view text) {
  return ReadExact<double>(text);
}

std::string ExactFixedText(double value, int decimals) {
  if (!std::isfinite(value)) {
    return NonFiniteText(value);
  }
  const ExactValue exact = std::fabs(value) < 0x1p63 && decimals >= 0 && decimals <= 9
                               ? RoundedInTwoWords(std::fabs(value), decimals)
                               : ExactDecimal(std::fabs(value));
  const auto wanted = static_cast<size_t>(std::max(decimals, 0));
  std::string scaled;  // the value × 10^decimals, rounded to an integer
  if (static_cast<size_t>(exact.decimals) <= wanted) {
    scaled = exact.digits + std::string(wanted - static_cast<size_t>(exact.decimals), '0');
  } else {
    const size_t dropped = static_cast<size_t>(exact.decimals) - wanted;
    const size_t kept = exact.digits.size() > dropped ? exact.digits.size() - dropped : 0;
    const std::string_view all = exact.digits;
    const std::string_view dropped_digits = exact.digits.size() >= dropped ? all.substr(kept) : all;
    scaled = kept > 0 ? exact.digits.substr(0, kept) : std::string(1, '0');
    // Digits dropped beyond the ones the value has are zeros before them.
    const std::string padded =
        std::string(dropped - dropped_digits.size(), '0') + std::string(dropped_digits);
    if (RoundsUp(scaled, padded)) {
      Increment(scaled);
    }
  }
  if (scaled.size() < wanted + 1) {
    scaled.insert(0, wanted + 1 - scaled.size(), '0');
  }
  const size_t first = std::min(scaled.find_first_not_of('0'), scaled.size() - wanted - 1);
  std::string text = std::signbit(value) ? "-" : "";
  text.append(scaled, first, scaled.size() - wanted - first);
  if (wanted > 0) {
    text += '.';
    text.append(scaled, scaled.size() - wanted, wanted);
  }
  return text;
}

std::string ShortestText(double value) {
  return Shortest(value);
}

std::string ShortestText(float value) {
  return Shortest(value);
}

std::string GeneralText(double value, int digits) {
  if (!std::isfinite(value)) {
    return NonFiniteText(value);
  }
  const auto precision = static_cast<size_t>(std::max(digits, 1));
  const std::string sign = std::signbit(value) ? "-" : "";
  if (value == 0) {
    return sign + "0";
  }
  const Significant rounded = RoundedTo(SignificantOf(ExactDecimal(std::fabs(value))), precision);
  if (rounded.exponent >= -4 && rounded.exponent < static_cast<int>(precision)) {
    return sign + PlainText(rounded);
  }
  return sign + ScientificText(rounded);
}
