// Superelevation gradients (超高渐变率) as designers write them: "1/330", or a decimal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The gradient as "1/n", n = 1/rate rounded to a whole number: "1/233"; "0" for no gradient, and
// a rate above 2 (n would be 0) as a decimal with three places.
std::string GradientText(double rate);

// A gradient typed as "1/n" (n above 0) or as a decimal (0.003), full-width forms and blanks
// around the parts too; nothing for any other text, for 0 or below, or beyond double's range.
std::optional<double> ConvertGradient(std::string_view text);
