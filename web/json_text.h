// Values written as JSON text for the browser page: strings escaped, numbers exact.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text as a JSON string, quotes included.
std::string JsonString(std::string_view text);

// The number with enough digits to be read back as the same double (17 significant digits).
std::string JsonNumber(double value);

// The texts as a JSON array of strings.
std::string JsonStrings(const std::vector<std::string>& texts);
