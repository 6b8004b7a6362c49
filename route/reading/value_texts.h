// A station's and a slope's text read by one rule each, with the limit no road passes: every
// table's cell and every setting's field of a station or a cross slope is read here.
#pragma once

#include <string_view>

#include "entry/refusal_texts.h"

enum class ValueFault {
  None,
  NotRead,      // no number or station: `refusal` says why, as the dialogue would
  BeyondLimit,  // read, but beyond what a road has
};

template <class T>
struct ValueRead {
  T value{};
  ValueFault fault = ValueFault::None;
  Refusal refusal = Refusal::NotANumber;

  bool ok() const { return fault == ValueFault::None; }
};

// A station as the station prompts take it (metres or "K12+345.678"), within ±kMaxStationMetres.
ValueRead<double> ReadStationText(std::string_view text);

// A cross slope in percent as the slope prompts take it, a trailing "%" too ("6%"), within
// ±kMaxSlopePercent.
ValueRead<float> ReadSlopeText(std::string_view text);
