// The program's host on Qt: the window's fields and note line, the prompt and message dialogs,
// the diagram's calculation, and where reports go.
#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "base/calc_host.h"

class InputDialog;
class QDialog;
class PromptGuard;
class QLabel;
class QLineEdit;
class QMessageBox;
class QWidget;

// The parts of the window the host works with.
struct WindowParts {
  QWidget* window = nullptr;                     // the parent and title of every dialog
  std::array<QLineEdit*, kFieldCount> fields{};  // Text1 to Text11
  QLabel* note = nullptr;                        // the note line, or none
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
  explicit QtHost(const WindowParts& window);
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

  // The prompt dialog while one is open, else null.
  QWidget* openDialog() const;

  // Runs any dialog of the program until it is answered, with the window taking no input
  // meanwhile but a close, which ends the program. A dialog whose window is lost counts as
  // rejected; so does every dialog once the program ends. The dialog's result.
  int RunDialog(QDialog& dialog);

  // Runs `work` on a thread of its own while the window stays painted and takes no input; after
  // half a second a progress dialog with `label` offers Cancel. False when the user cancelled
  // or the program ended: the work then ends on its own, so it must own what it uses.
  bool WaitFor(const std::string& label, std::function<void()> work);

  // Asks where to save a file: the save dialog in the folder last saved to (at first the
  // documents folder) with the suggested name,
  // the file types as Qt's name filters; the chosen path, ending in the suffix of one of the
  // types (the chosen one's when the name has none), or nullopt when the user cancels.
  std::optional<QString> AskForSaveFile(const QString& title, const QString& suggested_name,
                                        const QStringList& filters);
  // Asks which file to open: the open dialog in `folder` (empty: the documents folder), the file
  // types as Qt's name filters; the chosen path, or nullopt when the user cancels.
  std::optional<QString> AskForOpenFile(const QString& title, const QString& folder,
                                        const QStringList& filters);

 private:
  // Sends the report to the printer off the window's thread.
  Delivery SendToPrinter(const Report& report, const std::string& printer);
  // No printer installed: asks whether to save the report as a PDF file instead, and where.
  std::optional<QString> AskForPdfFile(const Report& report);
  // Shows the prompt dialog, with the button to the last section or without; its result.
  int Ask(const Prompt& prompt, bool last_section_button);
  // Key prompts left of the panel beside band 4; every other dialog over the diagram band,
  // its whole frame above the panel.
  void Place(QWidget& dialog, bool key_prompt);

  WindowParts window_;
  QString save_folder_;  // where the last file was saved
  std::unique_ptr<InputDialog> prompt_;
  std::unique_ptr<QMessageBox> message_;
  QPointer<QDialog> open_;
  std::function<void(const CalcRecord&, int)> calculation_shown_;
  std::function<void(const std::string&)> case_shown_;
  bool ending_ = false;
  int placing_ = 0;  // counts placements, so that a late lift never moves the next prompt
};
