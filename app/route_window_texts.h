// The route window's texts: its title, its status line, and what each output did.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/report.h"
#include "route/computing/profile_request.h"
#include "route/computing/route_inputs.h"
#include "route/presenting/table_paste.h"
#include "route/reading/curve_cells.h"

namespace route_note {

// "路线超高横坡表 — 直曲表.csv", or "— 未命名" before the table has a file.
std::string WindowTitle(const std::string& file_name);

// The status line of a computation: "5 条曲线，136 个断面" when every input is valid, followed by
// "；3 条提示：第 2 行 I2：不设超高" with the first of the reader's notes where it made any, with
// the transitions that fail their check ("；2 个超高渐变段未通过检查"), the first note on slopes of
// the same sign ("；提示：第 2 行 JD1：I1 与 I2 同号……", no input error), the first of the design
// speed's notes ("；提示：第 2 行 JD1：半径 100 m 小于……", the others counted: "（另有 2 条设计速度
// 提示）"); else
// "2 处输入有误：第 3 行 K2：……" with the first problem in full (the curve table's, a field's,
// then the station equations').
std::string Status(const RouteResult& result);

// The results' caption: the range and DL, and, while an input is refused, that they are the
// last valid route's and out of date.
std::string ResultsCaption(const RouteResult& shown, bool out_of_date);

// The message of one cell problem, for its tooltip.
std::string CellProblem(const RouteProblem& problem);

// The question asked once of a table whose every I1 is positive (`i1`: the first such cell as
// written, "2"): the two readings the command line's message names, and the answers that choose
// them: "按大小读取：路拱横坡 -2" and "照写：边缘高于中线 +2".
std::string CrownQuestion(const std::string& i1);
std::string CrownAsMagnitude(const std::string& i1);
std::string CrownAsWritten(const std::string& i1);
// The message of a problem of the 断链 table, whose lines are its rows: "断链表第 2 行
// 断链后桩号：……"; a text too large to be read is refused in words that name the table.
std::string EquationProblem(const RouteProblem& problem);
// The 断链 table's caption, and what its problems' messages begin with.
inline constexpr const char* kEquationsTable = "断链表";
// The message of one of the reader's notes, for the tooltip of its cell.
std::string CellNote(const RouteNote& note);
// The tooltip of a curve whose transitions fail the check (CurveFailures):
// "检查：第一：超限（峰值）".
std::string CurveCheckNote(const std::string& failures);

// The caption beside 打开超高取值表…: "超高取值表：超高取值表.csv（6 行）", or "超高取值表：未选".
std::string CriteriaCaption(const std::string& file_name, std::size_t rows);
std::string CriteriaOpened(const std::string& path, std::size_t rows);
// The criteria table's name where it was pasted rather than opened from a file.
inline constexpr const char* kPastedCriteria = "粘贴的表";

std::string TableCopied(std::size_t rows);
std::string TableExported(const std::string& path, std::size_t rows);
std::string RouteSaved(const std::string& path, std::size_t curves);
// The name 保存 proposes for a curve table opened from a designer's sheet that the window's cells
// do not hold whole: a new file beside it, "直曲表3-超高.csv" for 直曲表3.xlsx or 直曲表3.csv.
std::string SavedBesideName(const std::string& stem);
// The question before 保存 replaces the sheet the table was opened from, naming what it would lose.
std::string SheetLossQuestion(const std::string& file_name, const SheetLoss& loss);
std::string RouteOpened(const std::string& path, std::size_t curves);
std::string Pasted(std::size_t rows);
// "已粘贴 3 行，表头 2 行，列 交点、K1、K2": a paste whose header named the columns.
std::string Pasted(std::size_t rows, std::size_t header_lines,
                   const std::vector<std::string>& columns);
// The undo history was full and its oldest steps went: "撤销记录已满，最早的 3 步已不能撤销".
std::string UndoStepsDropped(std::size_t steps);
// Why an output could not be made: the inputs are refused and nothing was ever computed.
inline constexpr const char* kNothingComputed =
    "尚无有效的计算结果：请先改正曲线表中有误的单元格。";
inline constexpr const char* kOpenFailed = "无法打开曲线表：";
inline constexpr const char* kEquationsOpenFailed = "无法打开断链表：";
// "已打开断链表 /路径/断链.csv（2 行）".
std::string EquationsOpened(const std::string& path, std::size_t rows);
// The tables' files the window opens: CSV or text, and .xlsx workbooks.
inline constexpr const char* kTableFileTypes = "(*.csv *.txt *.xlsx)";
// A workbook of more than one sheet: the question of which one holds the table.
inline constexpr const char* kChooseSheet = "选择工作表";
// "工作簿“直曲表.xlsx”有 3 个工作表，请选择曲线表所在的工作表：" (`table`: "曲线表").
std::string SheetQuestion(const std::string& file_name, std::size_t sheets, const char* table);
// What was read of a workbook, after what was opened: "工作表“平曲线”".
std::string SheetRead(const std::string& sheet);
inline constexpr const char* kReadingWorkbook = "正在读取工作簿…";
inline constexpr const char* kCriteriaOpenFailed = "无法打开超高取值表：";
inline constexpr const char* kPasteRefused = "无法粘贴：";
// A paste that would make the table larger than a curve table can be.
std::string PasteTooLarge();
// A paste into the curve table in the status line: why it was refused ("" when it was not), and
// what was pasted (Pasted; "" when it was refused).
std::string PasteRefusal(const CellsPaste& paste);
std::string PasteNote(const CellsPaste& paste);
// The exports beside the CSV: the tables as an .xlsx workbook, the 超高方式图 as a DXF drawing.
inline constexpr const char* kWorkbookFileType = "Excel 工作簿 (*.xlsx)";
inline constexpr const char* kDrawingFileType = "DXF 图形 (*.dxf)";
inline constexpr const char* kMakingWorkbook = "正在生成超高表工作簿…";
inline constexpr const char* kMakingDrawing = "正在生成超高方式图…";
inline constexpr const char* kWorkbookNotMade = "无法生成工作簿。";
inline constexpr const char* kDrawingNotMade = "无法生成 DXF 图形。";
// "超高表已导出为 /路径/路线超高横坡表.xlsx（21 行，另有检查表）".
std::string WorkbookExported(const std::string& path, std::size_t rows);
// "超高方式图已导出为 /路径/超高方式图.dxf（AutoCAD 2000 DXF，文字用 gbenor.shx 与 gbcbig.shx）".
std::string DrawingExported(const std::string& path);
inline constexpr const char* kMakingPdf = "正在生成路线超高横坡表…";
inline constexpr const char* kLayingOut = "正在排版路线超高横坡表…";
inline constexpr const char* kEmptyTable =
    "请输入曲线表，或从 WPS、Excel 复制曲线表后按 Ctrl+V 粘贴（可带表头）。";
// The page's note when the browser refuses to keep what was typed (its storage is full): a
// reload would otherwise bring back an older table.
inline constexpr const char* kStateNotKept =
    "浏览器的存储空间不足，本页的表格未能保存在浏览器中：重新打开本页时不会恢复，请用“下载 CSV”"
    "或“下载 Excel”保存。";
// The fields of the check, for their tooltips.
inline constexpr const char* kWidthTip =
    "旋转轴（中线）至行车道边缘的宽度 B′，以米计，用于曲线表中 B′ 为空的曲线。\n"
    "给出后超高表加列左、右侧边缘高差，并按渐变率检查每个超高渐变段。";
inline constexpr const char* kMaxRateTip =
    "最大超高渐变率，写成 1/n 或小数，例如 1/175。\n"
    "随设计速度和旋转轴位置而定，请按现行标准取值；不给出时不判超限。";
inline constexpr const char* kMinRateTip =
    "排水所需的最小渐变率，写成 1/n 或小数，默认 1/330：\n"
    "边缘横坡经过水平处的渐变率小于它时判为排水不足。";
// The stations table's entry that copies the rows selected (also Ctrl+C).
inline constexpr const char* kCopyRows = "复制所选行";
// The diagram's switch, shown with a cross section: the halves' slopes or the heights of the
// subgrade edges and the centre line against the design line.
inline constexpr const char* kDiagramSlopes = "横坡";
inline constexpr const char* kDiagramHeights = "高差（m）";
// The profile's tables beside the 断链 table, and what their problems' messages begin with.
inline constexpr const char* kProfileTable = "变坡点表";
inline constexpr const char* kGroundTable = "地面线";
// The message of a problem or note of a profile table (`table`: kProfileTable), whose lines are
// its rows: "变坡点表第 2 行 高程：……".
std::string ElevationProblem(const char* table, const RouteProblem& problem);
// "无法打开变坡点表：".
std::string ElevationOpenFailed(const char* table);
inline constexpr const char* kNoTableRead = "其中没有可读的表格（文本或 .xlsx 工作表）。";
// "已打开变坡点表 /路径/纵断面.csv（5 行）".
std::string ElevationOpened(const char* table, const std::string& path, std::size_t rows);
// What the status line adds for the profile: nothing without one; its first refusal (the range
// beyond it among them), that the table needs the cross section (`section`: one is given), else
// "；路基设计表 N 行".
std::string ProfileStatus(const ProfileAnswer& answer, bool section, std::size_t rows);
// The 路基设计表's outputs, under one button.
inline constexpr const char* kSubgradeButton = "路基设计表";
inline constexpr const char* kNoProfile =
    "没有有效的纵断面：请在变坡点表中输入或打开变坡点（桩号、高程、竖曲线半径）。";
inline constexpr const char* kMakingSubgrade = "正在生成路基设计表…";
inline constexpr const char* kLayingOutSubgrade = "正在排版路基设计表…";
// "路基设计表已导出为 /路径/路基设计表.csv（N 行）".
std::string SubgradeExported(const std::string& path, std::size_t rows);
inline constexpr const char* kUnsavedQuestion = "曲线表已修改，是否保存？";

}  // namespace route_note
