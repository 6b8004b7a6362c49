// The texts offered again from the last calculation.
#include "entry/offered_replies.h"

#include <charconv>
#include <cmath>

#include "notation/exact_decimal.h"
#include "notation/number_conversion.h"
#include "notation/station_notation.h"

namespace {

// Beyond this many metres a station in notation is a long row of kilometre digits.
constexpr double kNotationLimit = 1e12;

std::string ShortestDouble(double value) {
#if LIBRARY_FLOAT_CHARCONV
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
#else
  return ShortestText(value);
#endif
}

// Whether the text read back gives the value, the sign of a zero included.
template <class T>
bool ReadsBack(const Converted<T>& back, T value) {
  return back.ok() && back.value == value && std::signbit(back.value) == std::signbit(value);
}

// The shortest text of the value (digits 0), or its text with that many significant digits.
std::string FloatText(float value, int digits) {
#if LIBRARY_FLOAT_CHARCONV
  char buffer[64];
  const auto [end, ec] = digits == 0 ? std::to_chars(buffer, buffer + sizeof buffer, value)
                                     : std::to_chars(buffer, buffer + sizeof buffer, value,
                                                     std::chars_format::general, digits);
  return ec == std::errc() ? std::string(buffer, end) : std::string();
#else
  return digits == 0 ? ShortestText(value) : GeneralText(value, digits);
#endif
}

}  // namespace

bool WasSingleRun(const CalcRecord& record) {
  // A single run leaves the count 1 and one section; a continuous one SectionCount + 1 sections.
  return record.ComputedSections == 1 && record.SectionCount == 1;
}

std::string NumberOffer(float value) {
  const std::string shortest = FloatText(value, 0);
  // The conversion reads through double precision; should that ever round the shortest float
  // text differently, nine digits always tell a float apart.
  return ReadsBack(ConvertSingle(shortest), value) ? shortest : FloatText(value, 9);
}

std::string StationOffer(double station) {
  if (std::fabs(station) < kNotationLimit) {
    for (int decimals = 3; decimals <= 9; ++decimals) {
      std::string text = FormatStation(station, "K", decimals);
      if (ReadsBack(ConvertStation(text), station)) {
        return text;
      }
    }
  }
  return ShortestDouble(station);
}

std::string FirstSectionOffer(const OfferedReplies& offered, double k1) {
  const auto offer = [&offered](const EntryPrompts& step) -> const std::string& {
    return offered[static_cast<std::size_t>(step.step - 1)];
  };
  if (offer(prompt::kFirstSection).empty()) {
    return {};  // nothing is offered before the first calculation
  }
  // The offer texts read back exactly, so equal texts are equal stations.
  std::string typed = StationOffer(k1);
  return typed == offer(prompt::kStartStation) ? offer(prompt::kFirstSection) : typed;
}

OfferedReplies OffersFrom(const CalcRecord& record) {
  OfferedReplies offers;
  if (record.ComputedSections == 0 || record.Stations.empty()) {
    return offers;
  }
  const auto offer = [&offers](const EntryPrompts& step, std::string text) {
    offers[static_cast<std::size_t>(step.step - 1)] = std::move(text);
  };
  offer(prompt::kTurnDirection, NumberOffer(record.TurnDirection));
  offer(prompt::kCurvePosition, NumberOffer(record.CurvePosition));
  offer(prompt::kStartStation, StationOffer(record.K1));
  offer(prompt::kStartSlope, NumberOffer(record.I1));
  offer(prompt::kEndStation, StationOffer(record.K2));
  offer(prompt::kFullSlope, NumberOffer(record.I2));
  offer(prompt::kFirstSection, StationOffer(record.Stations[0]));
  offer(prompt::kMode, WasSingleRun(record) ? "N" : "Y");
  if (record.DL != 0) {
    offer(prompt::kInterval, NumberOffer(record.DL));
  }
  return offers;
}
