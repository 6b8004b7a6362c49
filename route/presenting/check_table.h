// The check of every transition as the designer reads it: the check table and the verdicts.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "output/text_table.h"
#include "route/computing/transition_check.h"
#include "route/model/route.h"

// The check table: 交点, 缓和段, 起点桩号, 终点桩号, Lc（m）, 外侧 Δi（%）, 内侧 Δi（%）, B′（m）,
// 平均渐变率, 最大渐变率（三次曲线）, 过零边, 过零桩号, 过零处渐变率, 结论; rates as "1/233", or,
// when no curve has a width, in %/m under the headings 平均横坡变化率（%/m）and
// 最大横坡变化率（%/m）. Under one of the standard's methods a column 超高方式 ("绕内边线，线性")
// follows 缓和段, the width is headed B′ 旋转轴至行车道外侧边缘（m）, and the largest rate
// 最大渐变率.
TextTable CheckTable(const Route& route, const std::vector<TransitionCheck>& checks);
// The check table's column of the transition (缓和段); the verdict (结论) is its last column. A
// view too narrow for the whole table shows the verdict beside the transition it judges.
inline constexpr std::size_t kCheckTransitionColumn = 1;

// The verdict: 满足; 超限（平均）or 超限（峰值）(超限 of a linear transition) and 排水不足 joined
// by "、"; 未给出宽度.
std::string Verdict(const TransitionCheck& check);

// The verdicts of the curve's transitions that fail, joined by "；": "第一：超限（峰值）"; empty
// when both hold. The checks in route order, as CheckTransitions gives them; each curve's found
// in logarithmic time.
std::string CurveFailures(const std::vector<TransitionCheck>& checks, std::size_t curve);
// The same for every one of `curves` curves at once, by its index: one pass over the checks, for
// long routes.
std::vector<std::string> FailuresOfCurves(const std::vector<TransitionCheck>& checks,
                                          std::size_t curves);
