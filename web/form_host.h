// The host of one Calculate click made from the page's transition form: the prompts answered
// with the form's replies in the dialogue's order, the first refusal kept and the click ended.
#pragma once

#include <array>
#include <deque>
#include <string>

#include "base/calc_host.h"
#include "base/calc_record.h"

class FormHost : public CalcHost {
 public:
  // The replies to the prompts in order (an empty one is Enter); when they run out, Cancel.
  explicit FormHost(std::deque<std::string> replies) : replies_(std::move(replies)) {}

  std::optional<std::string> InputBox(const Prompt& prompt) override;
  KeyAnswer AskForKey(const Prompt& prompt) override;
  void SetText(TextField field, const std::string& text) override;
  std::string GetText(TextField field) override;
  void ShowMessage(const std::string& text) override;
  void ShowNote(const std::string& text) override;
  void ShowCase(const std::string& text) override;
  void ShowCalculation(const CalcRecord& record, int shown_section) override;
  Delivery DeliverReport(const Report& report) override;
  void End() override {}

  std::string message;    // the first message shown: a refusal, or why the run failed
  std::string prompt;     // the prompt whose reply was refused
  std::string case_line;  // as the command named it
  std::string note;       // the note line as the run left it: slopes of the same sign
  std::array<std::string, kFieldCount> fields;
  CalcRecord record;  // the calculation shown
  bool shown = false;

 private:
  std::deque<std::string> replies_;
  std::string last_prompt_;
};
