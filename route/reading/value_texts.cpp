// The rules of a station's and a slope's text.
#include "route/reading/value_texts.h"

#include "notation/number_conversion.h"
#include "route/model/route_limits.h"

namespace {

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
