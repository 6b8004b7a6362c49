// Station equations: the distances of their segments, and stations placed among repeated and
// missing numbers.
#include "route/model/station_equations.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// K3+100 = K3+080 (a long chain of 20 m), then K5+000 = K5+050 (a short chain of 50 m).
const StationEquations kTwoChains{{{3100, 3080, 2}, {5000, 5050, 3}}};

TEST(SegmentOrigins, CountTheTrueDistanceAcrossEachEquation) {
  EXPECT_EQ((std::vector<double>{0}), SegmentOrigins({}));
  const std::vector<double> origins = SegmentOrigins(kTwoChains);
  EXPECT_EQ((std::vector<double>{0, 3100, 3100 + (5000 - 3080)}), origins);
  EXPECT_EQ(3090.0, DistanceInSegment(kTwoChains, origins, 0, 3090));
  EXPECT_EQ(3110.0, DistanceInSegment(kTwoChains, origins, 1, 3090));
  EXPECT_EQ(5030.0, DistanceInSegment(kTwoChains, origins, 2, 5060));
}

struct PlaceCase {
  const char* name;
  StationEquations equations;
  double number;
  std::optional<double> after;
  bool strictly;
  std::optional<PlacedStation> placed;
};

class PlaceStationCase : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceStationCase, GoesIntoTheFirstSegmentThatHoldsItInOrder) {
  const std::optional<PlacedStation> placed =
      PlaceStation(GetParam().equations, SegmentOrigins(GetParam().equations), GetParam().number,
                   GetParam().after, GetParam().strictly);
  ASSERT_EQ(GetParam().placed.has_value(), placed.has_value());
  if (placed) {
    EXPECT_EQ(GetParam().placed->segment, placed->segment);
    EXPECT_EQ(GetParam().placed->distance, placed->distance);
    EXPECT_EQ(GetParam().placed->repeated, placed->repeated);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stations, PlaceStationCase,
    testing::Values(
        PlaceCase{"NoEquations", {}, 500, 400, true, PlacedStation{0, 500, false}},
        PlaceCase{"NoEquationsOutOfOrder", {}, 300, 400, false, std::nullopt},
        // Numbers 3080..3100 occur twice: the first place is taken, and said to be repeated.
        PlaceCase{"LongChainFirstPlace", kTwoChains, 3090, 3000, false,
                  PlacedStation{0, 3090, true}},
        // Below the last station placed in number, but after it along the road.
        PlaceCase{"LongChainAfterTheEquation", kTwoChains, 3090, 3095, false,
                  PlacedStation{1, 3110, false}},
        PlaceCase{"StrictlyAfterTheBackStation", kTwoChains, 3100, 3100, true,
                  PlacedStation{1, 3120, false}},
        PlaceCase{"AtTheBackStation", kTwoChains, 3100, 3100, false, PlacedStation{0, 3100, true}},
        // Numbers 5000..5050 never occur.
        PlaceCase{"ShortChainGap", kTwoChains, 5020, 4000, false, std::nullopt},
        PlaceCase{"BeyondTheShortChain", kTwoChains, 5060, 4000, false,
                  PlacedStation{2, 5030, false}},
        PlaceCase{"NothingBeforeTheStart", kTwoChains, 3000, std::nullopt, false,
                  PlacedStation{0, 3000, false}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

}  // namespace
