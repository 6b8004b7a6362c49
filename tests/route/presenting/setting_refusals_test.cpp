// The settings' refusals in words: every reason with the field's name before it.
#include "route/presenting/setting_refusals.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RefusalCase {
  const char* name;
  FieldProblem problem;
  const char* message;
};

class SettingRefusalText : public testing::TestWithParam<RefusalCase> {};

TEST_P(SettingRefusalText, NamesTheFieldAndTheRule) {
  const FieldProblem& problem = GetParam().problem;
  EXPECT_EQ(GetParam().message, SettingRefusalMessage(problem));
  EXPECT_EQ(SettingFieldName(problem.field) + "：" + SettingRefusalReason(problem),
            SettingRefusalMessage(problem));
}

using F = SettingField;
using R = SettingRefusal;

INSTANTIATE_TEST_SUITE_P(
    EveryReason, SettingRefusalText,
    testing::Values(
        RefusalCase{"IntervalNotANumber",
                    {F::Interval, R::IntervalNotRead, Refusal::NotANumber},
                    "DL：输入的不是有效数值。断面间距须大于零，以米计，例如 20。"},
        RefusalCase{"IntervalOutOfRange",
                    {F::Interval, R::IntervalNotRead, Refusal::OutOfRange},
                    "DL：输入的数值超出允许范围。断面间距须大于零，以米计，例如 20。"},
        RefusalCase{"IntervalNotPositive",
                    {F::Interval, R::IntervalNotPositive},
                    "DL：断面间距须大于零，以米计，例如 20。"},
        RefusalCase{"IntervalBelowMillimetre",
                    {F::Interval, R::IntervalBelowMillimetre},
                    "DL：断面间距小于 0.001 m：桩号写到毫米，断面间距须不小于 0.001 m。"},
        RefusalCase{"IntervalBeyondLimit",
                    {F::Interval, R::IntervalBeyondLimit, Refusal::NotANumber, "1e308"},
                    "DL：断面间距“1e308”超出 10000 km：道路的桩号不超过 ±10000000 m。"},
        RefusalCase{"IntervalTooLargeForRange",
                    {F::Interval, R::IntervalTooLargeForRange, Refusal::NotANumber, "9e6"},
                    "DL：断面间距“9e6”过大：起止桩号取到它的整倍数时超出 ±10000 km。"},
        RefusalCase{"StationNotRead",
                    {F::From, R::StationNotRead, Refusal::NotANumber},
                    "S：输入的不是有效数值。请输入以米计的桩号，例如 12345.678，或桩号写法，例如 "
                    "K12+345.678。"},
        RefusalCase{"StationBeyondLimit",
                    {F::To, R::StationBeyondLimit},
                    "E：桩号超出 ±10000 km：道路的桩号不超过 ±10000000 m。"},
        RefusalCase{"StationInGap",
                    {F::From, R::StationInGap, Refusal::NotANumber, "K1+420"},
                    "S：桩号“K1+420”落在短链缺少的桩号之中，路线上没有这个桩号。"},
        RefusalCase{"DefaultStationInGap",
                    {F::To, R::StationInGap},
                    "E：此桩号落在短链缺少的桩号之中，路线上没有这个桩号。"},
        RefusalCase{
            "EmptyRange", {F::To, R::EmptyRange}, "E：起始桩号在终止桩号之后，没有要列出的断面。"},
        RefusalCase{"WidthNotPositive",
                    {F::Width, R::WidthNotPositive},
                    "B′：宽度须大于零，以米计（中线至边缘），例如 3.75。"},
        RefusalCase{"WidthBeyondLimit",
                    {F::Width, R::WidthBeyondLimit, Refusal::NotANumber, "1e308"},
                    "B′：宽度“1e308”超出范围：中线至边缘的宽度须在 0.001 m 至 100 m 之间。"},
        RefusalCase{"RateNotRead",
                    {F::MaxRate, R::RateNotRead},
                    "最大渐变率：渐变率须大于零，写成 1/n 或小数，例如 1/330 或 0.003。"},
        RefusalCase{"RateTooSteep",
                    {F::MinRate, R::RateTooSteep, Refusal::NotANumber, "1/9"},
                    "最小渐变率：渐变率“1/9”过陡：边缘的渐变率不超过 1/10，写成 1/n 或小数，例如 "
                    "1/330 或 0.003。"},
        RefusalCase{"RateTooFlat",
                    {F::MaxRate, R::RateTooFlat, Refusal::NotANumber, "1e-299"},
                    "最大渐变率：渐变率“1e-299”过缓：边缘的渐变率不小于 1/100000，写成 1/n 或小数，"
                    "例如 1/330 或 0.003。"},
        RefusalCase{
            "MinAboveMax",
            {F::MinRate, R::MinAboveMax, Refusal::NotANumber, "1/100", "1/175"},
            "最小渐变率：最小渐变率 1/100 大于最大渐变率 1/175：排水所需的最小渐变率须不大于"
            "最大渐变率。"},
        RefusalCase{
            "SlopeNotRead",
            {F::I1, R::SlopeNotRead, Refusal::NotANumber},
            "I1：输入的不是有效数值。请输入以百分数计的横坡，路拱横坡边缘低于中线为负，例如 "
            "-2 或 -1.5。"},
        RefusalCase{
            "UnknownMethod",
            {F::Method, R::UnknownMethod, Refusal::NotANumber, "绕边线"},
            "超高方式：没有“绕边线”这种超高方式：可选 同步三次、绕中线、绕内边线、绕外边线、"
            "绕中央分隔带边缘。"},
        RefusalCase{"UnknownShape",
                    {F::WideningShape, R::UnknownShape},
                    "加宽渐变方式：加宽渐变方式须为 线性 或 三次。"},
        RefusalCase{"UnknownDesignLine",
                    {F::DesignLine, R::UnknownDesignLine},
                    "设计高：设计高须为 路基边缘 或 中线。"},
        RefusalCase{"PavementBeyond",
                    {F::Pavement, R::SectionWidthBeyond},
                    "路面宽度：路面宽度须大于零且不超过 100 m，以米计，例如 7。"},
        RefusalCase{"ShoulderBeyond",
                    {F::Shoulder, R::SectionWidthBeyond},
                    "路肩宽度：路肩宽度须不小于零且不超过 100 m，以米计，例如 0.75。"},
        RefusalCase{
            "ShoulderSlopeBeyond",
            {F::ShoulderSlope, R::ShoulderSlopeBeyond},
            "路肩横坡：路肩横坡以百分数计，向外侧下倾，与路拱横坡 I1 同为负值，须在 −100 与 "
            "0 之间，例如 −3。"},
        RefusalCase{"WideningBeyond",
                    {F::Widening, R::WideningBeyond},
                    "加宽：加宽须不小于零，以米计，且不超过半幅路面宽，例如 0.8。"},
        RefusalCase{"ShoulderWithoutPavement",
                    {F::Pavement, R::ShoulderWithoutPavement},
                    "路面宽度：给出路肩宽度或路肩横坡时须给出路面宽度，以米计，例如 7。"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

}  // namespace
