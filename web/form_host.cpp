// The transition form's host: the dialogue answered from the form.
#include "web/form_host.h"

std::optional<std::string> FormHost::InputBox(const Prompt& prompt) {
  if (!message.empty()) {
    return std::nullopt;  // a value was refused: the click ends with its message
  }
  if (confirm_next_) {
    confirm_next_ = false;
    return std::string();
  }
  if (values_.empty()) {
    return std::nullopt;
  }
  last_prompt_ = prompt.text;
  confirm_next_ = true;
  std::string value = values_.front();
  values_.pop_front();
  return value;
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

void FormHost::ShowNote(const std::string&) {}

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
