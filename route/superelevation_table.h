// The route's superelevation table (超高表) as rows of text, for the terminal or a CSV file.
#pragma once

#include "output/text_table.h"
#include "route/route_sections.h"

// The header, then one row per section: station as the report writes it (K12+345.678), station
// in metres, 交点号, its names, Ip(L), Ip(R), all in the "0.000" pattern.
TextTable SuperelevationTable(const RouteSections& sections);
