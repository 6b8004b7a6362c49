// The result fields: one section shown as the step-through shows it, and the section nearest a
// station.
#include "output/screen_results.h"

#include <gtest/gtest.h>

#include "tools/script_host.h"

namespace {

// Sections at the given stations, slopes 1, 2, 3, … on the left and their negatives on the right.
CalcRecord Sections(std::vector<double> stations) {
  // Slot 0 repeats the first station with zero slopes; section i + 1 lies at stations[i] with left
  // slope i + 1 and right slope -(i + 1), and ComputedSections counts only the real sections.
  CalcRecord r;
  r.K1 = 100;
  r.ComputedSections = static_cast<int>(stations.size());
  r.SectionCount = static_cast<int16_t>(stations.size() - 1);
  r.Stations = {stations.front()};
  r.LeftSlopes = {0};
  r.RightSlopes = {0};
  for (std::size_t i = 0; i < stations.size(); ++i) {
    r.Stations.push_back(stations[i]);
    r.LeftSlopes.push_back(static_cast<float>(i + 1));
    r.RightSlopes.push_back(-static_cast<float>(i + 1));
  }
  return r;
}

struct NearestCase {
  const char* name;
  std::vector<double> stations;
  double station;
  int nearest;
};

// Between two sections the nearer one wins and an exact tie takes the earlier; stations outside
// the run go to the first or last section, and descending stations work the same way.
const NearestCase kNearest[] = {
    {"on_a_section", {100, 110, 120}, 110, 2},
    {"nearer_the_next", {100, 110, 120}, 116, 3},
    {"midway_takes_the_first", {100, 110, 120}, 105, 1},
    {"before_the_first", {100, 110, 120}, -50, 1},
    {"beyond_the_last", {100, 110, 120}, 1e9, 3},
    {"stations_running_backwards", {200, 180, 160, 140}, 165, 3},
    {"single_run", {115}, 160, 1},
};

class Nearest : public testing::TestWithParam<NearestCase> {};

TEST_P(Nearest, IsTheComputedSectionClosestToTheStation) {
  const NearestCase& c = GetParam();
  EXPECT_EQ(c.nearest, NearestSection(Sections(c.stations), c.station));
}

INSTANTIATE_TEST_SUITE_P(ScreenResults, Nearest, testing::ValuesIn(kNearest),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenResults, NoSectionBeforeAnyCalculation) {
  // A default record has no computed sections, so the answer is 0 rather than a section number.
  EXPECT_EQ(0, NearestSection(CalcRecord(), 100));
}

TEST(ScreenResults, ShowSectionWritesTheFieldsAsTheStepThroughAndMarksIt) {
  ScriptHost host;
  ShowSection(Sections({100, 130, 160}), host, 2);
  // Section 2 at 130: Text8 gets the distance from K1 = 100, 30.000 米, and the slopes 2 and -2 go
  // to Text7 and Text11.
  EXPECT_EQ((std::vector<std::string>{"SET\tText6\t K0+130.000", "SET\tText8\t 30.000 米",
                                      "SET\tText7\t 2.000%", "SET\tText11\t -2.000 %"}),
            host.log);
  EXPECT_EQ(2, host.shown_section);
}

}  // namespace
