// Number texts as the user sees them: the "0.000" pattern, independent of the locale.
#pragma once

#include <string>

// A whole number as digits, a minus sign before a negative one, no grouping: "12345".
std::string WholeNumberText(long long value);

// The value rounded to the given number of decimals (an exact half goes to the even digit),
// with at least one digit before the point and no digit grouping. A value that rounds to
// zero is written without a minus sign.
std::string FormatFixed(double value, int decimals);

// A length in metres to the millimetre without trailing zeros: "20", "2.5", "0.125".
std::string ShortMetres(double metres);

// The "0.000" pattern: FormatFixed with three decimals. A single-precision slope passed here
// is rounded on its exact stored value.
inline std::string FormatThreeDecimals(double value) {
  return FormatFixed(value, 3);
}
