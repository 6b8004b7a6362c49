// A station's, a slope's and a station equation's text read by one rule each, with the limit no
// road passes: every table's cell and every setting's field of a station, a cross slope or a 断链
// is read here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "entry/refusal_texts.h"
#include "route/model/station_equations.h"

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

// The word a 断链 cell may carry after its stations.
enum class ChainWord { None, Long, Short };  // 长链, 短链

// A 断链 cell cut at its equals sign (a full-width one too): "K1+500=K1+480",
// "K1+500 = K1+480 长链 20 m", "K3+100＝K3+120短链20米".
struct EquationParts {
  bool equals = false;  // the cell has an equals sign
  std::string back;     // the text before it
  std::string ahead;    // the text after it, up to the chain's word
  ChainWord word = ChainWord::None;
  std::string
      length;  // the chain's length after its word, its unit (m, 米) taken off; empty if none
};
EquationParts SplitEquationText(std::string_view cell);

// Whether a cell holds an equals sign, half or full width: only such a cell may be a 断链.
bool HasEqualsSign(std::string_view cell);

// A 断链 cell read: both stations by ReadStationText, the chain's word and length checked against
// them (a long chain's ahead station is before its back station, by the length written).
struct EquationRead {
  EquationParts parts;
  ValueRead<double> back;
  ValueRead<double> ahead;  // read only where the back station read; without "=", not a station
  std::optional<double> length;  // the length written, where it reads as a number
  bool unlike = false;           // the word or the length says otherwise than the stations

  // Both stations read within the road's limits, and the word and length agree with them.
  bool ok() const { return parts.equals && back.ok() && ahead.ok() && !unlike; }
  StationEquation equation(int line) const { return {back.value, ahead.value, line}; }
};
EquationRead ReadEquationText(std::string_view cell);
