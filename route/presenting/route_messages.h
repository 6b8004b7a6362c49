// The route's faults and the readers' notes in the user's words: the message of each problem and
// note, with its table, line and column, the texts of the limits a value passed, and the note on
// curves whose slopes have the same sign. The readers and the computation give them as data; the
// front ends and the reports take their texts from here.
#pragma once

#include <string>

#include "route/computing/transition_check.h"
#include "route/model/route_note.h"
#include "route/model/route_problem.h"
#include "route/reading/limit_texts.h"

// The problem in Chinese, with its line and column, and what would be accepted:
// "第 3 行 K2：输入的不是有效数值。请输入以米计的桩号，……", "缺少列 K4".
std::string RouteProblemMessage(const RouteProblem& problem);

// The two readings of a positive I1 as written ("2"): the crown's magnitude, −2, or a slope of the
// edges above the centre line, 2.
std::string CrownReadingsText(const std::string& i1);

// A refusal of the PVI table or of the ground line read beside the curves, the table's caption
// `table` before its row: "变坡点表第 2 行 高程：……"; one of the table as a whole names its table
// itself.
std::string ElevationProblemMessage(const char* table, const RouteProblem& problem);

// The note with its place: "第 4 行 I2：不设超高", "第 1 行：表头之前的行，未读".
std::string RouteNoteMessage(const RouteNote& note);
// A note of the PVI table or of the ground line, as ElevationProblemMessage names its row.
std::string ElevationNoteMessage(const char* table, const RouteNote& note);

// The note on a curve whose I1 and I2 have the same sign: "第 2 行 JD1：I1 与 I2 同号……".
std::string SignWarningMessage(const SignWarning& warning);
