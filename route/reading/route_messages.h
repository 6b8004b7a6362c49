// The route's faults in the user's words: the message of each problem, with its table, line and
// column, and the texts of the limits a value passed.
#pragma once

#include <string>

#include "route/model/route_problem.h"

// The problem in Chinese, with its line and column, and what would be accepted:
// "第 3 行 K2：输入的不是有效数值。请输入以米计的桩号，……", "缺少列 K4".
std::string RouteProblemMessage(const RouteProblem& problem);

// Why a width is no road's: "宽度“1e308”超出范围：……".
std::string WidthBeyondLimitText(const std::string& text);

// The two readings of a positive I1 as written ("2"): the crown's magnitude, −2, or a slope of the
// edges above the centre line, 2.
std::string CrownReadingsText(const std::string& i1);

// Why a station is no road's, after the place it stands: "桩号“2e7”超出 ±10000 km：……", or
// "桩号超出 ……" without a text, where the place shows the value (a field, an argument).
std::string StationBeyondLimitText(const std::string& text);
