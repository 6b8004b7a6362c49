// The rules of a station's and a slope's text.
#include "route/reading/value_texts.h"

#include <cmath>

#include "notation/number_conversion.h"
#include "route/model/route_limits.h"

namespace {

// The converted value is kept even when faulted. A failed conversion is NotRead, with the refusal
// for its failure, and takes precedence, so `within_limit`, which is worked out from that value,
// is judged only for a number that read.
template <class T>
ValueRead<T> Judged(const Converted<T>& converted, bool within_limit) {
  ValueRead<T> read;
  read.value = converted.value;
  if (!converted.ok()) {
    read.fault = ValueFault::NotRead;
    read.refusal = RefusalOfNumber(converted.failure);
  } else if (!within_limit) {
    read.fault = ValueFault::BeyondLimit;
  }
  return read;
}

}  // namespace

ValueRead<double> ReadStationText(std::string_view text) {
  const Converted<double> station = ConvertStation(text);
  return Judged(station, StationWithinLimit(station.value));
}

ValueRead<float> ReadSlopeText(std::string_view text) {
  const Converted<float> slope = ConvertSingle(SlopeText(text));
  return Judged(slope, SlopeWithinLimit(slope.value));
}

namespace {

// Only spaces are trimmed, not tabs. An all-blank text becomes empty, because find_first_not_of
// gives npos and erase(0, npos) removes everything.
std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

bool HasEqualsSign(std::string_view cell) {
  // The full-width sign is sought as its UTF-8 bytes, so the cell is expected as UTF-8.
  return cell.find('=') != std::string_view::npos || cell.find("＝") != std::string_view::npos;
}

EquationParts SplitEquationText(std::string_view cell) {
  EquationParts parts;
  const std::string text = NormalizeWidth(cell);
  const std::size_t equals = text.find('=');
  parts.equals = equals != std::string::npos;
  // Without an equals sign, substr takes the whole text as `back`, and `ahead` stays empty.
  parts.back = Trimmed(text.substr(0, equals));
  if (!parts.equals) {
    return parts;
  }
  std::string ahead = text.substr(equals + 1);
  // 长链 is sought before 短链, and the first one found ends `ahead` at its start. The rest of the
  // text is the length, with at most one unit taken off, so "K1+480 长链 20 m" gives ahead "K1+480"
  // and length "20".
  for (const auto& [word, kind] :
       {std::pair{"长链", ChainWord::Long}, std::pair{"短链", ChainWord::Short}}) {
    if (const std::size_t at = ahead.find(word); at != std::string::npos) {
      std::string length = Trimmed(ahead.substr(at + std::string_view(word).size()));
      for (const std::string_view unit : {"米", "m", "M"}) {
        if (length.ends_with(unit)) {
          length = Trimmed(length.substr(0, length.size() - unit.size()));
          break;
        }
      }
      parts.length = std::move(length);
      parts.word = kind;
      ahead.resize(at);
      break;
    }
  }
  parts.ahead = Trimmed(std::move(ahead));
  return parts;
}

EquationRead ReadEquationText(std::string_view cell) {
  EquationRead read;
  read.parts = SplitEquationText(cell);
  read.back = ReadStationText(read.parts.back);
  if (!read.back.ok()) {
    return read;
  }
  // The ahead station is read only once the back station has read.
  read.ahead = ReadStationText(read.parts.ahead);
  if (!read.parts.equals || !read.ahead.ok()) {
    return read;
  }
  // For "K1+500=K1+480 长链 20" the jump is 20 > 0 and the written 20 agrees within 0.5 mm; the same
  // cell with 短链 is unlike.
  const double jump = read.back.value - read.ahead.value;  // a long chain's length
  if (read.parts.word == ChainWord::Long) {
    read.unlike = !(jump > 0);
  } else if (read.parts.word == ChainWord::Short) {
    read.unlike = !(jump < 0);
  }
  if (!read.parts.length.empty()) {
    const Converted<double> length = ConvertDouble(read.parts.length);
    // The stations are written to the millimetre.
    read.unlike =
        read.unlike || !length.ok() || !(std::fabs(std::fabs(jump) - length.value) < 5e-4);
    if (length.ok()) {
      read.length = length.value;
    }
  }
  return read;
}
