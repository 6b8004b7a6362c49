// Reading a route's curve table (直曲表) from the bytes of a CSV file, of copied cells, or from
// the window's cells as they stand.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "route/model/route.h"
#include "route/model/route_columns.h"
#include "route/model/route_note.h"
#include "route/model/route_problem.h"
#include "route/model/station_equations.h"
#include "route/reading/delimited_text.h"
#include "route/reading/superelevation_criteria.h"

struct RouteRead {
  Route route;                         // empty unless every line was read
  std::vector<RouteProblem> problems;  // all that were found, in line order
  std::vector<RouteNote> notes;        // lines skipped and values decided, in line order

  bool ok() const { return problems.empty(); }
};

// How the I1 cells are read when every curve's I1 is positive: as written (an edge above the
// centre line, noted per curve as slopes of the same sign), refused until the designer says which
// reading holds (the default I1, when there is one, then takes the place of the cells), or as the
// crown's magnitude (−|I1|).
enum class CrownReading { AsWritten, Ask, Magnitude };

// Values for what a curve table does not hold.
struct RouteDefaults {
  std::optional<float> i1;                         // for a curve whose I1 is missing
  CrownReading crown = CrownReading::AsWritten;    // I1 cells that are all positive
  std::optional<SuperelevationCriteria> criteria;  // for a curve whose I2 is missing, by its R
  // Station equations given apart from the table (none: a file's own second table, if it has one)
  const StationEquations* equations = nullptr;
  bool equations_refused = false;  // those given apart were refused: the curves' order is not
                                   // looked at, as they would decide it
};

// A curve table file's cells under its header, before any curve is read.
struct TableCells {
  std::vector<TableRow> rows;  // every row, the lines above the header and the header among them
  std::size_t body = 1;        // the first row below the header
  // The row of the equations table's header (NamesEquations) below the curves; rows.size() when
  // the file has no second table. The curves end above it.
  std::size_t equations = 0;
  ColumnPlaces places;              // where the header has each column
  std::vector<std::string> header;  // the header's cells, two lines merged where it took two
  int header_line = 0;              // the header's (first) line
  std::vector<RouteProblem> problems;
  std::vector<RouteNote> notes;  // the lines above the header, a header of two lines

  bool ok() const { return problems.empty(); }
};

// The cells of a curve table in any encoding DecodeTableText takes, split by SplitDelimited, and
// the places of the columns its header names. The header is the first of the first lines that
// names every column needed with these defaults (a direction: 转向, 转角, or 左偏角 and 右偏角;
// stations: K1 to K4, HY, YH and Lc, or ZY and YZ; I1 unless defaulted; I2, or R with a criteria
// table; 交点 and B′ may be left out), or two lines read as one (FindHeader). A text that cannot be
// read gives one problem; a table without such a header, one problem for each column its nearest
// line lacks.
TableCells ReadTableCells(std::string_view bytes, const RouteDefaults& defaults = {});

// How many of the columns ReadTableCells needs of a header with these defaults its places lack:
// 0 for a header it takes.
std::size_t MissingColumnCount(const ColumnPlaces& places, const RouteDefaults& defaults = {});

// The route of a curve table file (ReadTableCells). Every line after the header is a curve, but
// for start and end rows (交点 起点, QD, 终点, ZD) and rows without a curve's cells, which are
// noted. 转向 右, 右偏 or R for a right turn, 左, 左偏 or L for a left one (either case), or a
// non-zero number as the turn-direction prompt takes it; without 转向, the direction in 转角
// (DirectionOfAngle) or which of 左偏角 and 右偏角 is filled. K1 to K4 as the station prompts take
// them, within ±kMaxStationMetres; with Lc, K1 = HY − Lc and K4 = YH + Lc; a circular curve (ZY
// and YZ, or ZH = HY) needs Lc. I1 and I2 as the slope prompts take them, a trailing "%" too,
// within ±kMaxSlopePercent; a missing I1 takes the default; an I2 empty, 0, 不设 or 无 is a curve
// without superelevation, unless the criteria table gives one by R; B′ blank or a length above 0. A
// text that cannot be read gives one problem; a table, every problem it has.
RouteRead ReadRoute(std::string_view bytes, const RouteDefaults& defaults = {});

// The route the window's cells describe, read and checked as the lines of a file are; the
// problems', the notes' and the curves' lines are the rows' numbers, from 1. Rows whose cells are
// all blank are left out.
RouteRead ReadCurveCells(const CurveCells& cells, const RouteDefaults& defaults = {});

// The direction a 转角 cell carries: 右23°45′12″, 23°45′12″ Z, r 12.5, -12.5 (left), +12.5 (right),
// and, in a table of signed angles (`signed_angles`: one of its angles is negative), 12.5 and
// 23°45′12″ (right): 1 right, -1 left; nothing for none.
std::optional<float> DirectionOfAngle(std::string_view cell, bool signed_angles);

// Whether any of the cells is a negative angle ("-12.5", "−8°20′00″"): the table writes its
// angles signed.
bool HasNegativeAngle(const std::vector<std::string_view>& cells);

// A 断链 in a row of the curve table.
struct RowEquation {
  // The row is a 断链 row, not a curve: its 交点 is 断链 or DL, or the 断链 is all it holds.
  bool row = false;
  // The equation, its line the row's: none where a 断链 row has no cell that reads as one.
  std::optional<StationEquation> equation;
  int place = -1;  // the cell it stands in
  // A 断链 cell whose station lies beyond the road's limits, or whose 长链/短链 or length says
  // otherwise than its stations.
  RouteProblem problem;
};

// The 断链 a row of the curve table holds, its columns at `places`: in a row whose 交点 is 断链 or
// DL, its first cell that reads "K1+500=K1+480" (ReadEquationText); in any other row, a cell that
// reads so (with or without 长链/短链 and a length), outside the curve's columns (备注) when the
// row holds a curve's turn, stations or I2: the row is then a curve, its 断链 read beside it.
RowEquation EquationOfRow(const TableRow& row, const ColumnPlaces& places);
