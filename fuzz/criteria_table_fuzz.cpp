// Fuzzes the criteria table reader: any bytes are read or refused with messages, and a table
// that is read has radii above 0 and answers every radius at or above its least one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_properties.h"
#include "route/presenting/route_messages.h"
#include "route/reading/superelevation_criteria.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const CriteriaRead read = ReadCriteria(input);
  if (!read.ok()) {
    CHECK_PROPERTY(read.criteria.rows.empty(), input);
    for (const RouteProblem& problem : read.problems) {
      CHECK_PROPERTY(!RouteProblemMessage(problem).empty(), input);
    }
    return 0;
  }
  CHECK_PROPERTY(!read.criteria.rows.empty(), input);
  for (const CriteriaRow& row : read.criteria.rows) {
    CHECK_PROPERTY(row.radius > 0 && std::isfinite(row.radius), input);
    CHECK_PROPERTY(CriteriaSuperelevation(read.criteria, row.radius).has_value(), input);
  }
  const double least = LeastCriteriaRadius(read.criteria);
  CHECK_PROPERTY(!CriteriaSuperelevation(read.criteria, std::nextafter(least, 0.0)), input);
  return 0;
}
