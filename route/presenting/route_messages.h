// The route's faults and the readers' notes in the user's words: the message of each problem and
// note, with its table, line and column, the texts of the limits a value passed, the note on
// curves whose slopes have the same sign, the 路基设计表's range beyond the profile and a workbook
// that is not read; and the equations and places as their stations name them. The readers and the
// computation give all of these as data; the front ends and the reports take their texts from here.
#pragma once

#include <string>

#include "route/computing/route_sections.h"
#include "route/computing/subgrade_stations.h"
#include "route/computing/transition_check.h"
#include "route/model/route_note.h"
#include "route/model/route_problem.h"
#include "route/reading/sheet_cells.h"

// The problem in Chinese, with its line and column, and what would be accepted:
// "第 3 行 K2：输入的不是有效数值。请输入以米计的桩号，……", "缺少列 K4".
std::string RouteProblemMessage(const RouteProblem& problem);

// Why a width is no road's: "宽度“1e308”超出范围：……".
std::string WidthBeyondLimitText(const std::string& text);

// Why a station is no road's, after the place it stands: "桩号“2e7”超出 ±10000 km：……", or
// "桩号超出 ……" without a text, where the place shows the value (a field, an argument).
std::string StationBeyondLimitText(const std::string& text);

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

// An equation as the tables, the diagram and the notes give it: "K3+100.000 = K3+080.000 长链
// 20.000 m" (or 短链).
std::string EquationText(const StationEquation& equation);

// A place as its station: "K3+090.000"; where a long chain gives the road that number twice, with
// the place's 累距 after it: "K3+090.000（累距 3110.000 m）".
std::string StationPlaceText(const StationPlace& place);
std::string StationOfPlace(const Route& route, double distance);

// Why the 路基设计表 cannot be made: "桩号 K0+520.000 在纵断面之外（变坡点表自 K0+000.000 至
// K0+500.000），求不出设计高程：……".
std::string SubgradeRangeMessage(const SubgradeRangeFault& fault);

// Where the designer gives the cross section: the command line's options, or the fields of the
// route window and of the page.
enum class SectionGivenIn { Options, Fields };

// Why a 路基设计表 is not made without the cross section, without a full stop:
// "路基设计表须给出路基横断面：请用 --pavement 给出路面宽度（及 --shoulder
// 路肩宽度），以求出路基宽度和 边缘的设计高程", or with the fields' names in the fields' place.
std::string SubgradeWithoutSectionText(SectionGivenIn where);

// The message for a workbook that is not read: "文件是 zip 压缩包，但不是 .xlsx 工作簿。".
std::string WorkbookFaultMessage(const WorkbookSheet& sheet);
