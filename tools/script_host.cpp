// The scripted host and its event log.
#include "tools/script_host.h"

#include <charconv>

namespace {

// Writes the value with `digits` significant digits in general form, as %g would, but through
// std::to_chars so the locale's decimal mark never enters; "?" when to_chars reports an error.
std::string Number(double value, int digits) {
  char buffer[64];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  return ec == std::errc() ? std::string(buffer, end) : "?";
}

}  // namespace

// The float widens to double exactly, so 9 significant digits still name the float itself: enough
// for any float to read back unchanged.
std::string ExactText(float value) {
  return Number(value, 9);
}

std::string ExactText(double value) {
  return Number(value, 17);
}

// The prompt is logged before the replies are checked, so a run that stops with EXHAUSTED still
// shows which prompt was waiting; the title is kept in `titles` only. With no reply left the
// answer is nullopt, as Cancel, and `exhausted` stays set.
std::optional<std::string> ScriptHost::InputBox(const Prompt& prompt) {
  titles.push_back(prompt.title);
  Log(prompt.offered.empty() ? "INPUT\t" + prompt.text
                             : "INPUT\t" + prompt.text + "\t" + prompt.offered);
  if (replies.empty()) {
    exhausted = true;
    Log("EXHAUSTED");
    return std::nullopt;
  }
  Reply reply = replies.front();
  replies.pop_front();
  // A Cancel (nullopt) never equals kEnter; ⏎ becomes the offered text, so an empty offer yields
  // an empty REPLY.
  if (reply == kEnter) {
    reply = prompt.offered;
  }
  Log(reply ? "REPLY\t" + *reply : "CANCEL");
  return reply;
}

// Only a waiting ⇲ answers Last; any other reply, Cancel included, is consumed by InputBox and
// answers Next, and with no reply left InputBox logs EXHAUSTED.
KeyAnswer ScriptHost::AskForKey(const Prompt& prompt) {
  if (replies.empty() || replies.front() != kEnd) {
    InputBox(prompt);
    return KeyAnswer::Next;
  }
  titles.push_back(prompt.title);
  Log("INPUT\t" + prompt.text);
  replies.pop_front();
  Log("LAST");
  return KeyAnswer::Last;
}

void ScriptHost::SetText(TextField field, const std::string& text) {
  fields[FieldSlot(field)] = text;
  // The field is named by its enum value, e.g. "SET\tText3\t…".
  Log("SET\tText" + std::to_string(static_cast<int>(field)) + "\t" + text);
}

std::string ScriptHost::GetText(TextField field) {
  return Field(field);
}

const std::string& ScriptHost::Field(TextField field) const {
  return fields[FieldSlot(field)];
}

void ScriptHost::ShowMessage(const std::string& text) {
  Log("MESSAGE\t" + text);
}

void ScriptHost::ShowNote(const std::string& text) {
  // An empty note is stored, clearing the line, but not logged.
  note = text;
  if (!text.empty()) {
    Log("NOTE\t" + text);
  }
}

void ScriptHost::ShowCase(const std::string& text) {
  case_line = text;
}

void ScriptHost::ShowCalculation(const CalcRecord&, int section) {
  shown_section = section;
  ++calculations_shown;
}

Delivery ScriptHost::DeliverReport(const Report& report) {
  last_report = report;
  // Post-increment: a failing_report of 0 fails the first report handed over. A failing report
  // logs no items or ENDDOC but is still kept as last_report and counted, and it takes no job
  // number.
  if (reports++ == failing_report) {
    Log("PRINTFAIL");
    return failure;
  }
  for (const ReportItem& item : report.items) {
    LogItem(item);
  }
  Log("ENDDOC");
  // A printer of its own name, so that the note after a print reads as on a real one.
  Delivery sent;
  sent.printer = "Script";
  sent.job = ++documents_printed;
  sent.pages = 1;
  return sent;
}

void ScriptHost::End() {
  ended = true;
  Log("END");
}

void ScriptHost::Log(std::string line) {
  // With keep_log off nothing is logged, prompts and EXHAUSTED included; `exhausted` still records
  // a missing reply.
  if (keep_log) {
    log.push_back(std::move(line));
  }
}

void ScriptHost::LogItem(const ReportItem& item) {
  switch (item.kind) {
    case ReportItem::Kind::SetPrintPosition:
      Log("PRINTPOS\t" + ExactText(item.across) + "\t" + ExactText(item.down));
      return;
    case ReportItem::Kind::SetPrintFontName:
      Log("FONTNAME\t" + item.font_name);
      return;
    case ReportItem::Kind::SetPrintFontSize:
      Log("FONTSIZE\t" + ExactText(item.font_size));
      return;
    case ReportItem::Kind::SetPageHeading:
      page_heading = item.texts;
      return;
    case ReportItem::Kind::StartPage:
      Log("NEWPAGE");
      return;
    case ReportItem::Kind::PrintLine:
      break;
    // The calculation's report has no tables or charts; they are logged by their size.
    case ReportItem::Kind::Table:
      Log("TABLE\t" + std::to_string(item.table ? item.table->rows : 0));
      return;
    case ReportItem::Kind::Chart:
      Log("CHART");
      return;
  }
  // Checked here so no LINE text is built when it would be dropped.
  if (!keep_log) {
    return;
  }
  std::string line = "LINE";
  for (const PrintText& text : item.texts) {
    line += '\t';
    // E.g. texts {column 0, "A"} and {column 12, "B"} give "LINE\t-\tA\t12\tB".
    line += text.centred ? "centre" : text.column == 0 ? "-" : std::to_string(text.column);
    line += '\t';
    line += text.text;
  }
  log.push_back(std::move(line));
}

std::vector<std::string> RecordLines(const CalcRecord& r) {
  std::vector<std::string> lines;
  lines.push_back("RECORD\tCaseText=" + r.CaseText +
                  "\tSectionCount=" + std::to_string(r.SectionCount) + "\tK1=" + ExactText(r.K1) +
                  "\tK2=" + ExactText(r.K2) + "\tI1=" + ExactText(r.I1) +
                  "\tI2=" + ExactText(r.I2) + "\tL=" + ExactText(r.L) + "\tDL=" + ExactText(r.DL) +
                  "\tTurnDirection=" + ExactText(r.TurnDirection) +
                  "\tCurvePosition=" + ExactText(r.CurvePosition) +
                  "\tComputedSections=" + std::to_string(r.ComputedSections));
  // LeftSlopes and RightSlopes are read at each index of Stations, so they must be at least as
  // long.
  for (size_t i = 0; i < r.Stations.size(); ++i) {
    lines.push_back("SLOT\t" + std::to_string(i) + "\t" + ExactText(r.Stations[i]) + "\t" +
                    ExactText(r.LeftSlopes[i]) + "\t" + ExactText(r.RightSlopes[i]));
  }
  return lines;
}
