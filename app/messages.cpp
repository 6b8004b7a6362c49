// The notes the commands leave in the window.
#include "app/messages.h"

#include "notation/number_text.h"

namespace message {

// The printer's name goes in as given, between the fixed words with a space on each side, so "P1"
// reads "打印机 P1 已停止".
std::string PrinterStopped(const std::string& printer) {
  return "打印机 " + printer + " 已停止";
}

std::string PrinterNotAccepting(const std::string& printer) {
  return "打印机 " + printer + " 不接受打印作业";
}

// The service's error text is placed verbatim inside full-width parentheses; an empty one leaves
// "（）" at the end.
std::string JobRefused(const std::string& printer, const std::string& service_error) {
  return "打印机 " + printer + " 未接受打印作业（" + service_error + "）";
}

std::string FileNotWritten(const std::string& path, const std::string& system_error) {
  return "无法写入文件 " + path + "（" + system_error + "）";
}

// WholeNumberText writes the seconds, so 10 gives "在 10 秒内没有应答"; the advice to check cupsd is part
// of every such message.
std::string ServiceUnresponsive(const std::string& server, int seconds) {
  return "打印服务无响应：" + server + " 在 " + WholeNumberText(seconds) +
         " 秒内没有应答，请检查打印服务（cupsd）后再打印";
}

// The noun sits straight before "未发送", with no space: "计算书" gives "…，计算书未发送到打印机 …".
std::string ServiceGone(const std::string& noun, const std::string& printer) {
  return "打印服务已停止，" + noun + "未发送到打印机 " + printer;
}

std::string PrinterGone(const std::string& printer) {
  return "打印机 " + printer + " 已不存在";
}

std::string NoPrinterQuestion(const std::string& noun) {
  return "未找到打印机，是否将" + noun + "保存为 PDF 文件？";
}

std::string SaveReportTitle(const std::string& noun) {
  return "保存" + noun;
}

std::string CheckingPrinter(const std::string& noun) {
  return "正在为" + noun + "查询打印机…";
}

std::string SendingReport(const std::string& noun, const std::string& printer) {
  return "正在将" + noun + "发送到打印机 " + printer + "…";
}

namespace {

// Both causes go into one text: the Chinese sentence, a line break, then the English one. Each
// cause takes no closing mark of its own, since the template adds "。" and ".".
std::string NoWindow(const std::string& cause_zh, const std::string& cause_en) {
  return "无法打开窗口：" + cause_zh +
         "。请在桌面会话中启动本程序，或设置 DISPLAY 环境变量（例如 DISPLAY=:0）。\n"
         "Cannot open the window: " +
         cause_en +
         ". Start the program inside a desktop session, or set the DISPLAY environment variable "
         "(for example DISPLAY=:0).";
}

}  // namespace

std::string NoDisplayNamed() {
  return NoWindow("没有图形显示（DISPLAY 和 WAYLAND_DISPLAY 均未设置）",
                  "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
}

// The display's name appears unchanged in both languages.
std::string DisplayRefused(const std::string& display) {
  return NoWindow("显示 " + display + " 拒绝连接",
                  "the display " + display + " refused the connection");
}

// FormatFixed is asked for no decimals, so 125.0 gives "125%".
std::string PreviewZoom(double percent) {
  return FormatFixed(percent, 0) + "%";
}

// The page count goes through WholeNumberText, so 8 pages read "（共 8 页）".
std::string PreviewTitle(const std::string& window_title, int pages) {
  return window_title + " — 打印预览（共 " + WholeNumberText(pages) + " 页）";
}

std::string DiagramSavedNote(const std::string& path) {
  return "示意图已保存为 " + path;
}

}  // namespace message
