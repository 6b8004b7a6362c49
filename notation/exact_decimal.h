// Decimal texts of binary floating-point values read and written exactly with integer arithmetic
// alone, for C++ libraries without the floating-point std::from_chars and std::to_chars.
#pragma once

#include <string>
#include <string_view>
#include <version>

#include "notation/number_conversion.h"

// Whether the C++ library reads and writes floating-point values itself (std::from_chars and
// std::to_chars); where it does not (Emscripten's), the program uses the functions below, which
// give the same texts and values.
#if defined(__cpp_lib_to_chars)
#define LIBRARY_FLOAT_CHARCONV 1
#else
#define LIBRARY_FLOAT_CHARCONV 0
#endif

// The decimal text ([-] digits [. digits] [e [sign] digits], no plus sign) rounded to the nearest
// single-precision value, a tie to the even one; OutOfRange when it rounds to infinity, or to
// zero from a value that is not zero, as std::from_chars reports it.
Converted<float> ReadExactSingle(std::string_view text);

// As ReadExactSingle, rounded to double precision.
Converted<double> ReadExactDouble(std::string_view text);

// The value with that many decimals, rounded on its exact stored value (a tie to the even
// digit), the sign of a negative value or zero kept: std::to_chars in the fixed format.
std::string ExactFixedText(double value, int decimals);

// The shortest text that reads back as the value (the nearest such text, a tie to the even
// digit), plain or with an exponent, whichever is shorter: std::to_chars without a format.
std::string ShortestText(double value);
std::string ShortestText(float value);

// The value with that many significant digits, as printf's %g writes it: std::to_chars in the
// general format with a precision.
std::string GeneralText(double value, int digits);
