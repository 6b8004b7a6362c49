// Section count, stations and the batch computation of a run.
#include "calc/section_stationing.h"

#include <cmath>

#include "calc/section_slopes.h"
#include "calc/single_precision.h"

namespace {

// Half a millimetre: closer than that, a section is at K2 as far as any display can tell.
constexpr double kReachTolerance = 0.0005;

// Takes the slopes at Stations[i] from the record's transition and writes both into slot i even
// when the computation fails, where they are 0. A turn direction or curve position matching no
// case gives slopes of 0 with no failure, so it returns true.
bool ComputeSection(CalcRecord& record, int i) {
  const SectionSlopes slopes =
      ComputeSectionSlopes(record.TurnDirection, record.CurvePosition, record.K1, record.K2,
                           record.L, record.I1, record.I2, record.Stations[i]);
  record.LeftSlopes[i] = slopes.left;
  record.RightSlopes[i] = slopes.right;
  return slopes.failure == SlopeFailure::None;
}

}  // namespace

IntervalCount ComputeSectionCount(double k2, double ki, float dl) {
  if (dl == 0) {
    return {0, CountFailure::ZeroInterval};
  }
  // The float interval is widened as it is stored. For ki = 0, k2 = 10 and dl = 0.1f, which is
  // 0.100000001490116, q is about 99.9999985. trunc gives 99, while 100 intervals end 1.5e-7 m
  // past k2, within tolerance, so the count is 100.
  const double q = (k2 - ki) / static_cast<double>(dl);
  double count = std::trunc(q);
  const double nearest = std::nearbyint(q);
  if (std::fabs(ki + nearest * static_cast<double>(dl) - k2) <= kReachTolerance) {
    count = nearest;
  }
  if (count > kMaxSectionCount) {
    return {0, CountFailure::TooMany};
  }
  // A q between −1 and 0 truncates to −0, which is not below 0, so it counts as 0 sections rather
  // than Negative.
  if (count < 0) {
    return {0, CountFailure::Negative};
  }
  return {static_cast<int16_t>(count), CountFailure::None};
}

bool SetTransitionLength(CalcRecord& record) {
  const double length = std::fabs(record.K2 - record.K1);
  if (!FitsSingle(length)) {
    return false;
  }
  record.L = static_cast<float>(length);
  return true;
}

std::vector<float> PrepareSectionTables(CalcRecord& record, double ki) {
  // Two more slots than SectionCount, so that slot SectionCount + 1 exists for the last section.
  // The interval table has one fewer, slots 0 to SectionCount, which is what ComputeContinuousRun
  // reads. For example, SectionCount 100 gives 102 station slots and 101 intervals.
  const size_t slots = static_cast<size_t>(record.SectionCount) + 2;
  record.Stations.assign(slots, 0.0);
  record.LeftSlopes.assign(slots, 0.0f);
  record.RightSlopes.assign(slots, 0.0f);
  std::vector<float> intervals(slots - 1, record.DL);
  intervals[0] = 0;
  record.Stations[0] = ki;
  return intervals;
}

RunFailure ComputeSingleRun(CalcRecord& record, double ki) {
  record.Stations[1] = ki;
  if (!ComputeSection(record, 1)) {
    return RunFailure::OutOfRange;
  }
  record.ComputedSections = 1;
  return RunFailure::None;
}

RunFailure ComputeContinuousRun(CalcRecord& record, const std::vector<float>& intervals) {
  const int sections = record.SectionCount + 1;
  // Interval 0 is 0, so section 1 lies at KI and section SectionCount + 1 at KI + SectionCount·DL.
  // On a failure the sections already written stay in the tables, but ComputedSections keeps its
  // old value.
  for (int i = 1; i <= sections; ++i) {
    // Repeated addition, not KI + (i − 1)·DL: each station is the previous one plus its interval.
    record.Stations[i] = record.Stations[i - 1] + static_cast<double>(intervals[i - 1]);
    if (!std::isfinite(record.Stations[i]) || !ComputeSection(record, i)) {
      return RunFailure::OutOfRange;
    }
  }
  record.ComputedSections = sections;
  return RunFailure::None;
}
