// Reading a route's curve table (直曲表) from the bytes of a CSV file, of copied cells, or from
// the window's cells as they stand.
#pragma once

#include <string_view>
#include <vector>

#include "route/delimited_text.h"
#include "route/route.h"
#include "route/route_columns.h"
#include "route/route_problem.h"

struct RouteRead {
  Route route;                         // empty unless every line was read
  std::vector<RouteProblem> problems;  // all that were found, in line order

  bool ok() const { return problems.empty(); }
};

// A curve table file's cells under its header, before any curve is read.
struct TableCells {
  std::vector<TableRow> rows;  // the header first
  ColumnPlaces places;         // where the header has each column
  std::vector<RouteProblem> problems;

  bool ok() const { return problems.empty(); }
};

// The cells of a curve table in any encoding DecodeTableText takes, split by SplitDelimited, and
// the places of the columns its first line names. A text that cannot be read gives one problem;
// a header without a column but 交点, one problem for each such column.
TableCells ReadTableCells(std::string_view bytes);

// The route of a curve table file (ReadTableCells). Every line after the header is a curve: 转向
// 右, 右偏 or R for a right turn, 左, 左偏 or L for a left one (either case), or a non-zero number
// as the turn-direction prompt takes it; K1 to K4 as the station prompts take them, within
// ±kMaxStationMetres; I1 and I2 as the slope prompts take them, a trailing "%" too, within
// ±kMaxSlopePercent. A text that cannot be read gives one problem; a table, every problem it has.
RouteRead ReadRoute(std::string_view bytes);

// The route the window's cells describe, read and checked as the lines of a file are; the
// problems' lines and the curves' lines are the rows' numbers, from 1. Rows whose cells are all
// blank are left out.
RouteRead ReadCurveCells(const CurveCells& cells);
