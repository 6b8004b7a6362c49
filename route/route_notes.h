// The route window's texts: its title, its status line, and what each output did.
#pragma once

#include <cstddef>
#include <string>

#include "base/report.h"
#include "route/route_inputs.h"

namespace route_note {

// "路线超高横坡表 — 直曲表.csv", or "— 未命名" before the table has a file.
std::string WindowTitle(const std::string& file_name);

// The status line of a computation: "5 条曲线，136 个断面" when every input is valid, else
// "2 处输入有误：第 3 行 K2：……" with the first problem in full.
std::string Status(const RouteResult& result);

// The results' caption: the range and DL, and, while an input is refused, that they are the
// last valid route's and out of date.
std::string ResultsCaption(const RouteResult& shown, bool out_of_date);

// The message of one cell problem, for its tooltip.
std::string CellProblem(const RouteProblem& problem);

std::string TableCopied(std::size_t rows);
std::string TableExported(const std::string& path, std::size_t rows);
// "路线超高横坡表已保存为 …（共 8 页）", "路线超高横坡表已发送到打印机 PDF（作业 12，共 8 页）".
std::string ReportDelivered(const Delivery& delivery);
std::string RouteSaved(const std::string& path, std::size_t curves);
std::string RouteOpened(const std::string& path, std::size_t curves);
std::string Pasted(std::size_t rows);
// Why an output could not be made: the inputs are refused and nothing was ever computed.
inline constexpr const char* kNothingComputed =
    "尚无有效的计算结果：请先改正曲线表中有误的单元格。";
inline constexpr const char* kOpenFailed = "无法打开曲线表：";
inline constexpr const char* kPasteRefused = "无法粘贴：";
inline constexpr const char* kMakingPdf = "正在生成路线超高横坡表…";
inline constexpr const char* kLayingOut = "正在排版路线超高横坡表…";
inline constexpr const char* kEmptyTable =
    "请输入曲线表，或从 WPS、Excel 复制曲线表后按 Ctrl+V 粘贴（可带表头）。";
// The stations table's entry that copies the rows selected (also Ctrl+C).
inline constexpr const char* kCopyRows = "复制所选行";
inline constexpr const char* kUnsavedQuestion = "曲线表已修改，是否保存？";

}  // namespace route_note
