// The route window's status line: an empty table asks for curves, a refused cell counts as a
// mistake, a valid table counts its curves and sections.
#include "route/route_notes.h"

#include <gtest/gtest.h>

#include "route/route_inputs.h"

namespace {

struct StatusCase {
  const char* name;
  CurveCells cells;
  std::string status;
};

class RouteStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(RouteStatus, SaysWhatTheTableNeedsOrHolds) {
  RouteInputs inputs;
  inputs.cells = GetParam().cells;
  EXPECT_EQ(GetParam().status, route_note::Status(ComputeRouteInputs(inputs)));
}

const CurveRow kCurve = {"JD1", "右", "100", "160", "300", "360", "2", "6"};

INSTANTIATE_TEST_SUITE_P(
    Tables, RouteStatus,
    testing::Values(StatusCase{"Empty", {}, route_note::kEmptyTable},
                    StatusCase{"BlankRows", {CurveRow{}, CurveRow{}}, route_note::kEmptyTable},
                    // Every 20 m from 100 to 360, and K1 to K4 among them: 14 stations.
                    StatusCase{"OneCurve", {kCurve}, "1 条曲线，14 个断面"},
                    StatusCase{
                        "RefusedStation",
                        {CurveRow{"JD1", "右", "100", "1x0", "300", "360", "2", "6"}},
                        "1 处输入有误：第 1 行 K2：输入的不是有效数值。请输入以米计的桩号，例如 "
                        "12345.678，或桩号写法，例如 K12+345.678。"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
