// The preview: one page painted at the size it is shown, never the whole report at once.
#include "app/window/report_preview.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "app/messages.h"
#include "app/window/dialog_runner.h"
#include "app/window/report_painting.h"
#include "output/report_texts.h"

namespace {

// Converts a UTF-8 std::string from the message and footer helpers into a QString.
QString ToQ(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

ReportSheet::ReportSheet(const LaidOutReport& report, QWidget* parent)
    : QWidget(parent), report_(report) {
  // Keeps the sheet at least 210 by 297 pixels, the proportions of an A4 page.
  setMinimumSize(210, 297);
  // paintEvent fills the whole rectangle, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReportSheet::showPage(int page) {
  // A page out of range is pulled back to the first or the last; with no pages the result is 0.
  page_ = std::clamp(page, 0, std::max(0, report_.pageCount() - 1));
  Render();
  update();
}

void ReportSheet::Render() {
  if (report_.pageCount() == 0) {
    image_ = QImage();
    return;
  }
  // Painted at the resolution the widget shows it at, so that the text stays sharp.
  const QSizeF sheet = ReportPageLayout().fullRectPoints().size();
  const qreal ratio = devicePixelRatioF();
  // Dots per inch at which the page fits the widget: a 420 by 594 widget is about 0.706 of the 595
  // by 842 point sheet, which gives about 51 dpi; on a display of ratio 2 the image is then
  // painted at about 102 dpi.
  const qreal fit = std::min(width() / sheet.width(), height() / sheet.height()) * 72.0;
  // Never below 36 dpi, however small the widget.
  image_ = ReportPageImage(report_, page_, std::max(36, qRound(fit * ratio)));
  // With the ratio set, the image's device-independent size is the size the page fits in, and
  // paintEvent centres that size.
  image_.setDevicePixelRatio(ratio);
}

void ReportSheet::resizeEvent(QResizeEvent*) {
  // The image depends on the widget's size, so each resize paints the page again.
  Render();
}

void ReportSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The dark fill shows around the centred sheet, and is all that shows when there is no page.
  painter.fillRect(rect(), palette().color(QPalette::Dark));
  const QSizeF shown = image_.deviceIndependentSize();
  painter.drawImage(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                    image_);
}

ReportPreview::ReportPreview(LaidOutReport report, QWidget* parent)
    : QDialog(parent), report_(std::move(report)) {
  // The title names the window the preview was opened from, or the report itself when there is no
  // parent.
  const QString from = parent != nullptr ? parent->window()->windowTitle() : report_.title;
  setWindowTitle(ToQ(message::PreviewTitle(from.toStdString(), report_.pageCount())));
  sheet_ = new ReportSheet(report_, this);
  where_ = new QLabel(this);
  previous_ = new QPushButton(QStringLiteral("上一页"), this);
  next_ = new QPushButton(QStringLiteral("下一页"), this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* print = buttons->addButton(QStringLiteral("打 印"), QDialogButtonBox::ActionRole);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // accept closes the preview before printRequested is emitted.
  connect(print, &QPushButton::clicked, this, [this] {
    accept();
    emit printRequested();
  });
  connect(previous_, &QPushButton::clicked, this, [this] { showPage(page() - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { showPage(page() + 1); });

  auto* paging = new QHBoxLayout;
  paging->addWidget(previous_);
  paging->addWidget(where_, 1, Qt::AlignCenter);
  paging->addWidget(next_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(sheet_, 1);
  layout->addLayout(paging);
  layout->addWidget(buttons);
  // A sheet as tall as the screen allows.
  const QRect screen = (parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen())
                           ->availableGeometry();
  // A screen 1080 pixels high gives 900, one 700 high gives 620; the width is three quarters of
  // that height, narrowed only when the screen is narrower.
  const int height = std::min(900, screen.height() - 80);
  resize(std::min(screen.width() - 40, height * 3 / 4), height);
  showPage(0);
}

void ReportPreview::showPage(int page) {
  sheet_->showPage(page);
  const int count = report_.pageCount();
  // The label and the buttons read the sheet's page after it has been clamped, so paging past
  // either end changes nothing.
  where_->setText(ToQ(PageFooter(sheet_->page() + 1, count)));
  previous_->setEnabled(sheet_->page() > 0);
  next_->setEnabled(sheet_->page() + 1 < count);
}

void ReportPreview::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_PageDown) {
    showPage(page() + 1);
  } else if (event->key() == Qt::Key_PageUp) {
    showPage(page() - 1);
  } else {
    // Other keys go on to QDialog, so Escape still closes the preview.
    QDialog::keyPressEvent(event);
  }
}

void ShowPreview(LaidOutReport report, DialogRunner& runner, const std::function<void()>& print) {
  ReportPreview preview(std::move(report), runner.window());
  bool print_asked = false;
  // The flag only records the request; printing waits until RunDialog has returned.
  QObject::connect(&preview, &ReportPreview::printRequested, [&] { print_asked = true; });
  runner.RunDialog(preview);
  // After the preview has gone, so that the Print command's own dialogs stand alone.
  if (print_asked) {
    print();
  }
}
