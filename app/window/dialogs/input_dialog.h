// The prompt dialog of the host: a prompt over one input line, with OK and Cancel.
#pragma once

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

class InputDialog : public QDialog {
  Q_OBJECT

 public:
  // The dialog's result after its button to the last section, or the End key.
  static constexpr int LastSection = QDialog::Accepted + 1;

  explicit InputDialog(QWidget* parent = nullptr);

  // Sets the dialog up for one prompt: its title; the prompt's pieces (the text cut where a line
  // may break), filled into lines of the wide dialog, or on one line of the small one, which is
  // wide enough for its whole title; the text offered in the input line, all selected, with the
  // focus there; and, when `last_section` is not empty, a button of that caption (and the End
  // key) that ends the dialog with LastSection, with the tip `last_tip`.
  void prepare(const QString& title, const QStringList& pieces, const QString& offered, bool small,
               const QString& last_section = {}, const QString& last_tip = {});

  // The text in the input line, as typed.
  QString reply() const;

  // The width of the wide dialog's prompt, in pixels of the prompt's font.
  int promptWidth() const;

  // The small dialog's width, frame included, where its title allows: the room it stands in.
  void setSmallWidth(int pixels) { smallWidth_ = pixels; }

  // The least width at which a window manager's title bar shows `title` whole beside its icon
  // and buttons.
  int widthForTitle(const QString& title) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* promptLabel_;
  QLineEdit* replyEdit_;
  QDialogButtonBox* buttons_;
  QPushButton* lastButton_;
  int smallWidth_ = 0;
};
