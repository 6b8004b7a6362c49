// A host that answers prompts from a script and logs everything the program does to the world.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/calc_host.h"
#include "base/calc_record.h"

// One log line per event, tab-separated:
//   INPUT prompt [offered] | REPLY reply | CANCEL | LAST | EXHAUSTED | SET TextN text |
//   MESSAGE text |
//   NOTE text | END
//   and for each report handed over, its items and its end:
//   PRINTPOS x y | FONTNAME name | FONTSIZE size | LINE [column text]... (column "-": follows) |
//   ENDDOC, or PRINTFAIL when the report is to fail
// The page heading, the last report, the shown calculation and its case, and the prompts'
// titles are kept in members, not logged.
class ScriptHost : public CalcHost {
 public:
  using Reply = std::optional<std::string>;  // nullopt: Cancel
  // A reply that keeps the text the prompt offers, as Enter alone does in the dialog; logged
  // as the text it gives.
  static constexpr const char* kEnter = "⏎";
  // A reply to a key prompt that takes its button to the last section (the End key); logged as
  // LAST.
  static constexpr const char* kEnd = "⇲";

  ScriptHost() = default;
  explicit ScriptHost(std::vector<Reply> replies) : replies(replies.begin(), replies.end()) {}

  std::deque<Reply> replies;
  std::vector<std::string> log;
  std::array<std::string, kFieldCount> fields;  // what Text1 to Text11 show
  std::string note;                             // the window's note line
  std::string case_line;                        // as the last ShowCase named it
  std::vector<std::string> titles;              // every prompt's title, in order
  std::vector<PrintText> page_heading;          // as the last report set it
  Report last_report;                           // as last handed over
  int documents_printed = 0;                    // each one a job of its own, numbered from 1
  int shown_section = 0;                        // as the last ShowCalculation said
  int calculations_shown = 0;
  bool exhausted = false;  // a prompt found no reply left (and was cancelled)
  bool ended = false;
  bool keep_log = true;  // off: log no report lines, for long runs
  // The report with this number (from 0, counted over the host's life) answers `failure`
  // instead of being printed.
  int failing_report = -1;
  Delivery failure = Delivery::Failed("打印机缺纸");
  int reports = 0;

  std::optional<std::string> InputBox(const Prompt& prompt) override;
  KeyAnswer AskForKey(const Prompt& prompt) override;
  void SetText(TextField field, const std::string& text) override;
  std::string GetText(TextField field) override;
  void ShowMessage(const std::string& text) override;
  void ShowNote(const std::string& text) override;
  void ShowCase(const std::string& text) override;
  void ShowCalculation(const CalcRecord& record, int shown_section) override;
  Delivery DeliverReport(const Report& report) override;
  void End() override;

  const std::string& Field(TextField field) const;

 private:
  void Log(std::string line);
  void LogItem(const ReportItem& item);
};

// A float as %.9g and a double as %.17g would write it, whatever the locale.
std::string ExactText(float value);
std::string ExactText(double value);

// RECORD with every scalar field, then one SLOT line per table slot.
std::vector<std::string> RecordLines(const CalcRecord& record);
