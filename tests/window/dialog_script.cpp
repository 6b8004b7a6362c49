// Answers the program's modal dialogs as they open, so that a command runs through the real
// dialogs.
#include "dialog_script.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "app/window/dialogs/report_preview.h"

namespace {

// Marks a dialog already answered while it closes; the mark goes when it is shown again.
constexpr char kAnswered[] = "answeredByScript";

class ShowWatch : public QObject {
 public:
  ShowWatch() { qApp->installEventFilter(this); }
  ~ShowWatch() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) != nullptr)
      watched->setProperty(kAnswered, false);
    return false;
  }
};

// The dialog on screen that has not been answered yet: the program's prompts are not modal to
// Qt (closing the window must reach it), so they are looked for among the top-level widgets.
QDialog* OpenDialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(widget);
    if (dialog != nullptr && dialog->isVisible() && !dialog->property(kAnswered).toBool())
      return dialog;
  }
  return nullptr;
}

}  // namespace

DialogScript::DialogScript(std::vector<Reply> replies)
    : replies_(std::move(replies)), showWatch_(std::make_unique<ShowWatch>()) {
  // The dialogs run their own event loops, which keep this timer going.
  QObject::connect(&timer_, &QTimer::timeout, [this] { answerOpenDialog(); });
  timer_.start(1);
}

const Reply* DialogScript::next(const QString& what, QWidget* dialog) {
  if (next_ == replies_.size()) {
    ADD_FAILURE() << "unexpected dialog: " << what.toStdString();
    qobject_cast<QDialog*>(dialog)->reject();
    return nullptr;
  }
  return &replies_[next_++];
}

void DialogScript::answerOpenDialog() {
  QDialog* dialog = OpenDialog();
  if (dialog == nullptr)
    return;
  dialog->setProperty(kAnswered, true);
  if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
    messages_ << box->text();
    if (dialogHook_)
      dialogHook_(box);
    if (box->button(QMessageBox::Save) != nullptr) {
      // Save, discard or stay: Yes saves, No discards, anything else stays.
      if (const Reply* reply = next(box->text(), box)) {
        const QMessageBox::StandardButton button = reply->answer == Answer::Yes ? QMessageBox::Save
                                                   : reply->answer == Answer::No
                                                       ? QMessageBox::Discard
                                                       : QMessageBox::Cancel;
        box->button(button)->click();
      }
    } else if (box->button(QMessageBox::Yes) == nullptr) {
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    } else if (const Reply* reply = next(box->text(), box)) {
      if (reply->answer == Answer::DestroyWindow) {
        box->windowHandle()->destroy();
      } else {
        box->button(reply->answer == Answer::Yes ? QMessageBox::Yes : QMessageBox::No)->click();
      }
    }
    return;
  }
  if (auto* progress = qobject_cast<QProgressDialog*>(dialog)) {
    messages_ << progress->labelText();
    if (cancelProgress_ && (cancelLabel_.isEmpty() || progress->labelText() == cancelLabel_)) {
      for (QPushButton* button : progress->findChildren<QPushButton*>())
        button->click();
    }
    return;
  }
  if (auto* preview = qobject_cast<ReportPreview*>(dialog)) {
    messages_ << preview->windowTitle();
    if (dialogHook_)
      dialogHook_(preview);
    const Reply* reply = next(preview->windowTitle(), preview);
    if (reply == nullptr)
      return;
    if (reply->answer == Answer::DestroyWindow) {
      preview->windowHandle()->destroy();
    } else if (reply->answer == Answer::OkButton) {
      for (QPushButton* button : preview->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("打 印"))
          button->click();
      }
    } else {
      preview->reject();
    }
    return;
  }
  if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
    messages_ << QStringLiteral("file dialog");
    if (dialogHook_)
      dialogHook_(files);
    const Reply* reply = next(QStringLiteral("file dialog"), files);
    if (reply == nullptr)
      return;
    if (reply->answer == Answer::DestroyWindow) {
      files->windowHandle()->destroy();
      return;
    }
    if (reply->answer != Answer::SaveAs) {
      files->reject();
      return;
    }
    files->selectFile(reply->typed);
    // The dialog may still be applying its suggested name while its folder loads; the typed
    // name is what a click on Save takes.
    if (auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
      name->setText(reply->typed);
    // QFileDialog makes accept() protected; through QDialog it still runs the file dialog's.
    static_cast<QDialog*>(files)->accept();
    return;
  }
  if (auto* choice = qobject_cast<QInputDialog*>(dialog);
      choice != nullptr && !choice->comboBoxItems().isEmpty()) {
    answerChoice(choice);
    return;
  }
  answerPrompt(dialog);
}

void DialogScript::answerChoice(QInputDialog* dialog) {
  prompts_ << dialog->labelText();
  if (dialogHook_)
    dialogHook_(dialog);
  const Reply* reply = next(dialog->labelText(), dialog);
  if (reply == nullptr)
    return;
  if (!reply->typed.isEmpty()) {
    auto* items = dialog->findChild<QComboBox*>();
    const int at = items != nullptr ? items->findText(reply->typed) : -1;
    if (at < 0) {
      ADD_FAILURE() << "no choice " << reply->typed.toStdString();
      dialog->reject();
      return;
    }
    items->setCurrentIndex(at);
  }
  switch (reply->answer) {
    case Answer::Enter:
    case Answer::OkButton:
      dialog->accept();
      break;
    case Answer::DestroyWindow:
      dialog->windowHandle()->destroy();
      break;
    default:
      dialog->reject();
      break;
  }
}

void DialogScript::answerPrompt(QWidget* dialog) {
  auto* label = dialog->findChild<QLabel*>();
  auto* edit = dialog->findChild<QLineEdit*>();
  auto* buttons = dialog->findChild<QDialogButtonBox*>();
  // The prompt as the program asked it; the label shows it broken into lines.
  const QVariant asked = dialog->property("promptText");
  const QString prompt = asked.isValid()    ? asked.toString()
                         : label != nullptr ? label->text()
                                            : QString();
  prompts_ << prompt;
  if (edit == nullptr || buttons == nullptr || next_ == replies_.size()) {
    ADD_FAILURE() << "unexpected prompt: " << prompt.toStdString();
    QTest::keyClick(dialog, Qt::Key_Escape);
    return;
  }
  if (dialogHook_)
    dialogHook_(dialog);
  const Reply& reply = replies_[next_++];
  QTest::keyClicks(edit, reply.typed);
  switch (reply.answer) {
    case Answer::Enter:
      QTest::keyClick(edit, Qt::Key_Return);
      break;
    case Answer::Escape:
      QTest::keyClick(edit, Qt::Key_Escape);
      break;
    case Answer::OkButton:
      QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
      break;
    case Answer::CancelButton:
      QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
      break;
    case Answer::Close:
      dialog->close();
      break;
    case Answer::LastSectionButton:
      QTest::mouseClick(dialog->findChild<QPushButton*>("LastSection"), Qt::LeftButton);
      break;
    case Answer::EndKey:
      QTest::keyClick(edit, Qt::Key_End);
      break;
    case Answer::DestroyWindow:
      // The program notices on its own, a moment later.
      dialog->windowHandle()->destroy();
      return;
    case Answer::Yes:
    case Answer::No:
    case Answer::SaveAs:
      ADD_FAILURE() << "a prompt cannot be answered as a question or a file dialog";
      QTest::keyClick(edit, Qt::Key_Escape);
      break;
  }
  // A dialog left open would hold the test for ever.
  if (dialog->isVisible()) {
    ADD_FAILURE() << "the answer did not close the prompt: " << prompt.toStdString();
    if (auto* asDialog = qobject_cast<QDialog*>(dialog))
      asDialog->reject();
  }
}
