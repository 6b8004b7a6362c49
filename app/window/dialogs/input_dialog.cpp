// The prompt dialog of the host: a prompt over one input line, with OK and Cancel.
#include "app/window/dialogs/input_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Wide enough that every prompt of the dialogue fits on two lines.
constexpr int kPromptWidthInCharacters = 40;
// Room a title bar takes beside its text, in title-bar heights: the window icon, the close
// button, and the gaps and margins.
constexpr int kTitleBarExtraHeights = 4;

// The pieces one after another, broken into lines no wider than `width` between pieces only;
// the blanks a line ends in are dropped.
QString FillLines(const QStringList& pieces, const QFontMetrics& metrics, int width) {
  QString text;
  QString line;
  for (const QString& piece : pieces) {
    const QString longer = line + piece;
    if (!line.isEmpty() && metrics.horizontalAdvance(longer.trimmed()) > width) {
      text += line.trimmed() + QLatin1Char('\n');
      line = piece;
    } else {
      line = longer;
    }
  }
  return text + line.trimmed();
}

}  // namespace

InputDialog::InputDialog(QWidget* parent)
    : QDialog(parent),
      promptLabel_(new QLabel(this)),
      replyEdit_(new QLineEdit(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      lastButton_(new QPushButton(this)) {
  // A prompt is answered, not minimised or maximised; without those buttons a narrow title bar
  // keeps room for its title.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  promptLabel_->setTextFormat(Qt::PlainText);
  promptLabel_->setWordWrap(false);
  lastButton_->setObjectName(QStringLiteral("LastSection"));
  lastButton_->setAutoDefault(false);
  lastButton_->hide();
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(lastButton_, &QPushButton::clicked, this, [this] { done(LastSection); });
  replyEdit_->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(promptLabel_);
  layout->addWidget(replyEdit_);
  // A row of its own: beside OK and Cancel it would widen the small dialog over the panel.
  layout->addWidget(lastButton_);
  layout->addWidget(buttons_);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

int InputDialog::widthForTitle(const QString& title) const {
  // The window manager draws the title in a font of its own, seldom larger than the
  // application's title font in bold.
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int bar_height = metrics.height() + 8;
  return metrics.horizontalAdvance(title) + kTitleBarExtraHeights * bar_height;
}

bool InputDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == replyEdit_ && event->type() == QEvent::KeyPress && !lastButton_->isHidden()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_End && key->modifiers() == Qt::NoModifier) {
      lastButton_->click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

int InputDialog::promptWidth() const {
  return promptLabel_->fontMetrics().horizontalAdvance(QChar(0x6C49)) * kPromptWidthInCharacters;
}

void InputDialog::prepare(const QString& title, const QStringList& pieces, const QString& offered,
                          bool small, const QString& last_section, const QString& last_tip) {
  setWindowTitle(title);
  setProperty("promptText", pieces.join(QString()));
  lastButton_->setText(last_section);
  lastButton_->setToolTip(last_tip);
  lastButton_->setVisible(!last_section.isEmpty());
  if (small) {
    // The label sets the dialog's width, so the room goes there, less margins and frame.
    const QMargins margins = layout()->contentsMargins();
    const int frame = frameGeometry().width() - geometry().width();
    promptLabel_->setMinimumWidth(std::max(
        0, std::max(smallWidth_, widthForTitle(title)) - margins.left() - margins.right() - frame));
    promptLabel_->setText(pieces.join(QString()).trimmed());
  } else {
    promptLabel_->setMinimumWidth(promptWidth());
    promptLabel_->setText(FillLines(pieces, promptLabel_->fontMetrics(), promptWidth()));
  }
  replyEdit_->setText(offered);
  replyEdit_->selectAll();
  replyEdit_->setFocus();
  adjustSize();
}

QString InputDialog::reply() const {
  return replyEdit_->text();
}
