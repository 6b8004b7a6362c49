// The calculation's host on Qt: the main window's fields and note line, the prompts and messages
// of the dialogue, the diagram's calculation; its dialogs run, and its reports go, through the
// window's dialog runner.
#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "base/calc_host.h"

class DialogRunner;
class InputDialog;
class QLabel;
class QLineEdit;
class QMessageBox;
class QWidget;

// The parts of the window the host works with.
struct WindowParts {
  QWidget* window = nullptr;                     // the parent and title of every dialog
  std::array<QLineEdit*, kFieldCount> fields{};  // Text1 to Text11
  QLabel* note = nullptr;                        // the note line
  // Window pixels where prompts stand: value prompts with their bottom above prompt_bottom, key
  // prompts at key_prompt_place, left of the panel, as wide as the room there.
  int prompt_bottom = 0;
  QPoint key_prompt_place;
  int key_prompt_width = 0;  // the room left of the panel
  // How far the panel has moved down from its place in the form, in window pixels.
  std::function<int()> panel_shift;
};

class QtHost : public CalcHost {
 public:
  // Its dialogs run through `runner`, which must outlive it.
  QtHost(const WindowParts& window, DialogRunner& runner);
  ~QtHost() override;

  std::optional<std::string> InputBox(const Prompt& prompt) override;
  KeyAnswer AskForKey(const Prompt& prompt) override;
  void SetText(TextField field, const std::string& text) override;
  std::string GetText(TextField field) override;
  void ShowMessage(const std::string& text) override;
  void ShowNote(const std::string& text) override;
  void ShowCase(const std::string& text) override;
  void ShowCalculation(const CalcRecord& record, int shown_section) override;
  // The default printer, when it can take the job; without one, a PDF file if the user wants.
  Delivery DeliverReport(const Report& report) override;
  void End() override;

  // Called with every calculation the window is to draw.
  void setCalculationShown(std::function<void(const CalcRecord&, int)> shown) {
    calculation_shown_ = std::move(shown);
  }
  // Called with every case line the window is to show above the diagram.
  void setCaseShown(std::function<void(const std::string&)> shown) {
    case_shown_ = std::move(shown);
  }

  // The runner of the window's dialogs, files, printing and progress.
  DialogRunner& runner() { return runner_; }
  // The window's newest dialog while one is open, else null.
  QWidget* openDialog() const;

 private:
  // Shows the prompt dialog, with the button to the last section or without; its result.
  int Ask(const Prompt& prompt, bool last_section_button);
  // Key prompts left of the panel beside band 4; every other dialog over the diagram band,
  // its whole frame above the panel.
  void Place(QWidget& dialog, bool key_prompt);

  WindowParts window_;
  DialogRunner& runner_;
  std::unique_ptr<InputDialog> prompt_;
  std::unique_ptr<QMessageBox> message_;
  std::function<void(const CalcRecord&, int)> calculation_shown_;
  std::function<void(const std::string&)> case_shown_;
  int placing_ = 0;  // counts placements, so that a late lift never moves the next prompt
};
