// Why a station or a width is no road's, in the user's words: the texts the route's messages and
// the settings' refusals share.
#pragma once

#include <string>

// Why a width is no road's: "宽度“1e308”超出范围：……".
std::string WidthBeyondLimitText(const std::string& text);

// Why a station is no road's, after the place it stands: "桩号“2e7”超出 ±10000 km：……", or
// "桩号超出 ……" without a text, where the place shows the value (a field, an argument).
std::string StationBeyondLimitText(const std::string& text);
