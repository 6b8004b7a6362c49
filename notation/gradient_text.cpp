// Gradients written and read in the "1/n" form of the design standards.
#include "notation/gradient_text.h"

#include <cmath>

#include "notation/number_conversion.h"
#include "notation/number_text.h"

std::string GradientText(double rate) {
  // A rate whose inverse is beyond double's range is no gradient a road can have.
  if (!(rate > 0) || !std::isfinite(1 / rate)) {
    return "0";
  }
  const std::string n = FormatFixed(1 / rate, 0);
  // Steeper than 1/1 by far: no 1/n is near it, the decimal is.
  return n == "0" ? FormatFixed(rate, 3) : "1/" + n;
}

std::optional<double> ConvertGradient(std::string_view text) {
  const std::string normal = NormalizeWidth(text);
  const std::size_t slash = normal.find('/');
  double rate = 0;
  if (slash == std::string::npos) {
    const Converted<double> read = ConvertDouble(normal);
    if (!read.ok()) {
      return std::nullopt;
    }
    rate = read.value;
  } else {
    const Converted<double> one = ConvertDouble(std::string_view(normal).substr(0, slash));
    const Converted<double> n = ConvertDouble(std::string_view(normal).substr(slash + 1));
    // Only 1/n: 2/660 is no way a standard writes a gradient, and likely a typing slip.
    if (!one.ok() || one.value != 1 || !n.ok() || !(n.value > 0)) {
      return std::nullopt;
    }
    rate = 1 / n.value;
  }
  if (!(rate > 0) || !std::isfinite(rate)) {
    return std::nullopt;
  }
  return rate;
}
