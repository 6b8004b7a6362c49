// The calculation's host on Qt: the main window's fields and note line, the prompts and messages
// of the dialogue.
#include "app/window/calculation/qt_host.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "app/window/dialogs/dialog_runner.h"
#include "app/window/dialogs/input_dialog.h"
#include "app/window/dialogs/lost_window_watch.h"
#include "app/window/dialogs/report_delivery.h"
#include "entry/prompt_texts.h"

namespace {

QString ToQ(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

QtHost::QtHost(const WindowParts& window, DialogRunner& runner)
    : window_(window), runner_(runner) {}

QtHost::~QtHost() = default;

QWidget* QtHost::openDialog() const {
  return runner_.openDialog();
}

void QtHost::Place(QWidget& dialog, bool key_prompt) {
  const int placing = ++placing_;
  const int shift = window_.panel_shift ? window_.panel_shift() : 0;
  if (key_prompt) {
    dialog.move(window_.window->mapToGlobal(window_.key_prompt_place + QPoint(0, shift)));
    return;
  }
  // Centred across the window, its bottom edge above the panel's top.
  const int prompt_bottom = window_.prompt_bottom + shift;
  const QSize size = dialog.sizeHint();
  const QPoint local((window_.window->width() - size.width()) / 2,
                     std::max(0, prompt_bottom - size.height() - 8));
  dialog.move(window_.window->mapToGlobal(local));
  // Under a window manager the title bar comes on top of that; once the frame is known, the
  // whole frame is lifted above the panel.
  const int panel_top = window_.window->mapToGlobal(QPoint(0, prompt_bottom)).y();
  QPointer<QWidget> shown(&dialog);
  const auto lift = [this, shown, panel_top, placing] {
    if (shown && shown->isVisible() && placing == placing_ &&
        shown->frameGeometry().bottom() >= panel_top) {
      shown->move(shown->pos() - QPoint(0, shown->frameGeometry().bottom() - panel_top + 1));
    }
  };
  QTimer::singleShot(0, &dialog, lift);
  QTimer::singleShot(100, &dialog, lift);
}

int QtHost::Ask(const Prompt& prompt, bool last_section_button) {
  if (!prompt_ || WindowWasLost(prompt_.get())) {
    prompt_ = std::make_unique<InputDialog>(window_.window);
    prompt_->setSmallWidth(window_.key_prompt_width);
  }
  QStringList pieces;
  for (const std::string& piece : prompt::PromptPieces(prompt.text)) {
    pieces << ToQ(piece);
  }
  const QString title = prompt.title.empty() ? window_.window->windowTitle() : ToQ(prompt.title);
  prompt_->prepare(title, pieces, ToQ(prompt.offered), prompt.key_prompt,
                   last_section_button ? ToQ(prompt::kShowLastSection) : QString(),
                   last_section_button ? ToQ(prompt::kShowLastSectionTip) : QString());
  Place(*prompt_, prompt.key_prompt);
  return runner_.RunDialog(*prompt_, DialogRunner::Placement::AsPlaced);
}

std::optional<std::string> QtHost::InputBox(const Prompt& prompt) {
  if (Ask(prompt, false) != QDialog::Accepted) {
    return std::nullopt;
  }
  return prompt_->reply().toStdString();
}

KeyAnswer QtHost::AskForKey(const Prompt& prompt) {
  return Ask(prompt, true) == InputDialog::LastSection ? KeyAnswer::Last : KeyAnswer::Next;
}

void QtHost::SetText(TextField which, const std::string& text) {
  QLineEdit* edit = window_.fields[FieldSlot(which)];
  edit->setText(ToQ(text));
  // Show the start of a text that is wider than its field.
  edit->setCursorPosition(0);
  // The command goes on straight into the next prompt; the user must see the value meanwhile.
  edit->repaint();
}

std::string QtHost::GetText(TextField which) {
  return window_.fields[FieldSlot(which)]->text().toStdString();
}

void QtHost::ShowMessage(const std::string& text) {
  if (!message_ || WindowWasLost(message_.get())) {
    message_ = std::make_unique<QMessageBox>(QMessageBox::Warning, window_.window->windowTitle(),
                                             QString(), QMessageBox::Ok, window_.window);
  }
  message_->setText(ToQ(text));
  message_->adjustSize();
  Place(*message_, false);
  runner_.RunDialog(*message_, DialogRunner::Placement::AsPlaced);
}

void QtHost::ShowNote(const std::string& text) {
  window_.note->setText(ToQ(text));
  window_.note->repaint();
}

void QtHost::ShowCase(const std::string& text) {
  if (case_shown_) {
    case_shown_(text);
  }
}

void QtHost::ShowCalculation(const CalcRecord& record, int shown_section) {
  if (calculation_shown_) {
    calculation_shown_(record, shown_section);
  }
}

Delivery QtHost::DeliverReport(const Report& report) {
  return ::DeliverReport(runner_, report);
}

void QtHost::End() {
  DialogRunner::EndProgram();
}
