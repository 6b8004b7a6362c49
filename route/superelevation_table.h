// The route's superelevation table (超高表) as rows of text, for the clipboard or a CSV file.
#pragma once

#include "output/text_table.h"
#include "route/route_sections.h"

// The header, then one row per section: its number from 1, the station as the calculation table
// writes it (K12+345.678), the metres with three decimals, Ip(L) and Ip(R) in the "0.000"
// pattern, its curve's 交点, and its segment: 正常路拱, 超高渐变 or 全超高.
TextTable SuperelevationTable(const Route& route, const RouteSections& sections);
