// Why a route could not be read or computed, and the message that tells the user.
#pragma once

#include <string>

#include "entry/prompt_texts.h"
#include "entry/refusal_texts.h"

enum class RouteFault {
  None,
  TooLarge,  // more bytes than a curve table needs
  TooManyLines,
  TooManyCells,  // on one line
  CellTooLong,
  UnknownEncoding,  // neither UTF-8, UTF-16 with its mark, nor GB18030
  UnclosedQuote,    // a quoted cell runs to the end of the text
  NoHeader,         // no line names the four transition stations
  MissingTurnColumn,
  MissingSlopeColumn,
  BadCell,             // a station or slope that does not read; `refusal` and `kind` say why
  MissingStation,      // a curve line without one of its four transition stations
  BadTurn,             // neither 左 nor 右, nor a signed number
  StationsOutOfOrder,  // K1 < K2 <= K3 < K4 does not hold
  CurvesOverlap,       // a curve begins before the one above it ends
  NoCurves,
  TooManySections,
  SlopeOutOfRange,
};

struct RouteProblem {
  RouteFault fault = RouteFault::None;
  int line = 0;                           // the table's line, from 1; 0 when the fault has none
  std::string curve;                      // the curve's 交点号, if known
  std::string column;                     // the column's header as written
  std::string cell;                       // the refused cell as written
  Refusal refusal = Refusal::NotANumber;  // BadCell: what is wrong with the cell
  const EntryPrompts* kind = &prompt::kStartStation;  // BadCell: the dialogue's step for the value
  long long limit = 0;        // the limit that was passed, for the size faults
  std::string earlier_curve;  // CurvesOverlap: the curve above, and its line
  int earlier_line = 0;

  bool ok() const { return fault == RouteFault::None; }
};

// The problem in Chinese, with its line, curve and column, and what would be accepted:
// "第 7 行（JD3）“HY”列“K1+2x0”：输入的不是有效数值。请输入以米计的桩号，……".
std::string RouteProblemMessage(const RouteProblem& problem);
