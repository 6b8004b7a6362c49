// The texts of the limits a station or a width passed.
#include "route/reading/limit_texts.h"

#include "notation/number_text.h"
#include "route/model/route_limits.h"

// An empty text names the station without quotes; the limit is shown twice, as kMaxStationMetres
// divided by 1000 in km and whole in metres.
std::string StationBeyondLimitText(const std::string& text) {
  const std::string station = text.empty() ? "桩号" : "桩号“" + text + "”";
  return station + "超出 ±" + WholeNumberText(kMaxStationMetres / 1000) +
         " km：道路的桩号不超过 ±" + WholeNumberText(kMaxStationMetres) + " m。";
}

// The text is always quoted, even when empty; the lower bound prints with three decimals, the
// upper with none.
std::string WidthBeyondLimitText(const std::string& text) {
  return "宽度“" + text + "”超出范围：中线至边缘的宽度须在 " + FormatFixed(kMinWidthMetres, 3) +
         " m 至 " + FormatFixed(kMaxWidthMetres, 0) + " m 之间。";
}
