// The messages and notes of the commands (the dialogue's refusals are in entry/refusal_texts.h).
#pragma once

#include <string>

#include "base/report.h"

namespace message {

inline constexpr const char* kComputationOutOfRange = "计算结果超出数值范围，本次计算已取消。";
inline constexpr const char* kNothingToPrint = "尚无计算结果，无法打印。";
inline constexpr const char* kPrintFailed = "打印失败：";  // followed by the printer's reason
inline constexpr const char* kSaveFailed = "保存失败：";   // followed by the reason
// Why the window writes no file over a device, a FIFO or a terminal.
inline constexpr const char* kNotARegularFile = "这不是普通文件（而是设备、管道或终端）";

inline constexpr const char* kAll[] = {kComputationOutOfRange, kNothingToPrint};

// Why a report did not go out, following kPrintFailed.
std::string PrinterStopped(const std::string& printer);
std::string PrinterNotAccepting(const std::string& printer);
std::string JobRefused(const std::string& printer, const std::string& service_error);
std::string FileNotWritten(const std::string& path, const std::string& system_error);
// The print service took the connection but gave no answer within `seconds`.
std::string ServiceUnresponsive(const std::string& server, int seconds);
// The print service stopped, or the printer went away, between the check and the job; the
// report is called `noun`.
std::string ServiceGone(const std::string& noun, const std::string& printer);
std::string PrinterGone(const std::string& printer);

// No printer: save the report (called `noun`) as a PDF file instead?
std::string NoPrinterQuestion(const std::string& noun);
// The save dialog's title for it: "保存计算书".
std::string SaveReportTitle(const std::string& noun);

// What the window says while it waits on the print service with the report called `noun`.
std::string CheckingPrinter(const std::string& noun);
std::string SendingReport(const std::string& noun, const std::string& printer);

// The dialogs' own words: the progress's button, the no-printer question's title, and the file
// type of a report saved as PDF.
inline constexpr const char* kCancelCaption = "取消";
inline constexpr const char* kPrintTitle = "打印";
inline constexpr const char* kPdfFileType = "PDF 文件 (*.pdf)";

// Why the window cannot open, in Chinese and then English, with what to do: no display is named
// (DISPLAY and WAYLAND_DISPLAY unset), or the X display `display` refuses the connection.
std::string NoDisplayNamed();
std::string DisplayRefused(const std::string& display);

// The print preview's buttons.
inline constexpr const char* kPreviewFitPage = "整页";
inline constexpr const char* kPreviewFitWidth = "适合宽度";
inline constexpr const char* kPreviewZoomIn = "放大";
inline constexpr const char* kPreviewZoomOut = "缩小";
// The preview's scale: "125%" of the page's size on paper.
std::string PreviewZoom(double percent);

// The print preview's title after the title of the window it comes from:
// "超高渐变段横坡计算 — 打印预览（共 8 页）".
std::string PreviewTitle(const std::string& window_title, int pages);

// The note after the diagram was saved: "示意图已保存为 /home/…/超高渐变段横坡示意图.png".
std::string DiagramSavedNote(const std::string& path);

}  // namespace message
