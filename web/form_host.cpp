// The transition form's host: the dialogue answered from the form.
#include "web/form_host.h"

std::optional<std::string> FormHost::InputBox(const Prompt& prompt) {
  if (!message.empty()) {
    return std::nullopt;  // a value was refused: the click ends with its message
  }
  if (replies_.empty()) {
    return std::nullopt;
  }
  if (!replies_.front().empty()) {
    last_prompt_ = prompt.text;  // a value, not a confirmation: the prompt a refusal is about
  }
  std::string reply = replies_.front();
  replies_.pop_front();
  return reply;
}

KeyAnswer FormHost::AskForKey(const Prompt&) {
  return KeyAnswer::Last;
}

void FormHost::SetText(TextField field, const std::string& text) {
  fields[FieldSlot(field)] = text;
}

std::string FormHost::GetText(TextField field) {
  return fields[FieldSlot(field)];
}

void FormHost::ShowMessage(const std::string& text) {
  if (message.empty()) {
    message = text;
    prompt = last_prompt_;
  }
}

void FormHost::ShowNote(const std::string& text) {
  note = text;
}

void FormHost::ShowCase(const std::string& text) {
  case_line = text;
}

void FormHost::ShowCalculation(const CalcRecord& shown_record, int) {
  record = shown_record;
  shown = true;
}

Delivery FormHost::DeliverReport(const Report&) {
  return {};
}
