// Answers the program's modal dialogs as they open, so that a command runs through the real
// dialogs.
#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QInputDialog;
class QWidget;

// How a prompt is answered after its text has been typed, or its native window destroyed as
// another program may do; a key prompt's button to the last section, or the End key; a question
// box with Yes and No (for Save, Discard and Cancel: Yes saves, No discards, others stay); a file
// dialog, with the typed path (SaveAs) or not (Escape); the print preview closed, or its 打 印
// clicked (OkButton). Any dialog may have its window destroyed (DestroyWindow).
enum class Answer {
  Enter,
  Escape,
  OkButton,
  CancelButton,
  Close,
  DestroyWindow,
  LastSectionButton,
  EndKey,
  Yes,
  No,
  SaveAs
};

struct Reply {
  QString typed;
  Answer answer = Answer::Enter;
};

class DialogScript {
 public:
  // One reply per prompt, question or file dialog, in order. Message boxes with only an OK
  // button are acknowledged with it and use no reply.
  explicit DialogScript(std::vector<Reply> replies);

  // Called while each dialog is open, before it is answered; a prompt's text is already the
  // last of prompts(), a message's the last of messages().
  void setDialogHook(std::function<void(QWidget* dialog)> hook) { dialogHook_ = std::move(hook); }

  // Progress dialogs are noted in messages() by their label and left to finish, or cancelled:
  // every one, or, with a label, only the one with that label.
  void setCancelProgress(bool cancel, QString label = {}) {
    cancelProgress_ = cancel;
    cancelLabel_ = std::move(label);
  }

  const QStringList& prompts() const { return prompts_; }
  const QStringList& messages() const { return messages_; }
  bool allRepliesUsed() const { return next_ == replies_.size(); }

 private:
  void answerOpenDialog();
  void answerPrompt(QWidget* dialog);
  // A choice among items (a QInputDialog's list): the reply's text chosen (empty: the one offered),
  // then Enter or OkButton accepts, DestroyWindow takes its window away, anything else cancels.
  void answerChoice(QInputDialog* dialog);
  // The next reply, or none (the dialog is then cancelled as unexpected).
  const Reply* next(const QString& what, QWidget* dialog);

  std::vector<Reply> replies_;
  std::size_t next_ = 0;
  QStringList prompts_;
  QStringList messages_;
  std::function<void(QWidget*)> dialogHook_;
  bool cancelProgress_ = false;
  QString cancelLabel_;
  QTimer timer_;
  // Forgets that a dialog was answered whenever it is shown again: the program shows the same
  // dialog for each of its prompts.
  std::unique_ptr<QObject> showWatch_;
};
