// The preview: one page painted at the size it is shown, never the whole report at once; of a
// page zoomed in, only the part in view.
#include "app/window/dialogs/report_preview.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/messages.h"
#include "app/window/dialogs/dialog_runner.h"
#include "app/window/printing/report_painting.h"
#include "output/report_texts.h"

namespace {

// Message texts come as std::string; the dialog's widgets take QString.
QString ToQ(const std::string& text) {
  return QString::fromStdString(text);
}

// A zoom multiplies the page's size in points, so at 1 a point is one logical pixel; zoomBy steps
// by 1.25 within 0.25 to 4, so three steps in from 1 give 1.953125.
constexpr double kSmallestZoom = 0.25;
constexpr double kLargestZoom = 4;
constexpr double kZoomStep = 1.25;
// Below this height a whole page is too small to read: the preview opens at the page's width.
constexpr int kReadablePageHeight = 700;

}  // namespace

// paintEvent covers every exposed rectangle itself (white without pages, else the page image), so
// Qt need not clear the background first; setZoom(1) gives the sheet its size before any view
// holds it.
ReportSheet::ReportSheet(const LaidOutReport& report, QWidget* parent)
    : QWidget(parent), report_(report) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setZoom(1);
}

// The full page rectangle of the report's orientation, in points; every zoom and fit is worked out
// from it.
QSizeF ReportSheet::pagePoints() const {
  return ReportPageLayout(report_.landscape).fullRectPoints().size();
}

// The widget's size follows the zoom, which is what gives the scroll area its bars.
void ReportSheet::setZoom(double zoom) {
  zoom_ = zoom;
  resize((pagePoints() * zoom_).toSize());
  update();
}

void ReportSheet::showPage(int page) {
  // Clamped into the report: with 5 pages, 7 shows page 4 and -1 page 0; with none, page 0.
  page_ = std::clamp(page, 0, std::max(0, report_.pageCount() - 1));
  update();
}

void ReportSheet::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect exposed = event->rect();
  if (report_.pageCount() == 0) {
    painter.fillRect(exposed, Qt::white);
    return;
  }
  // Painted at the resolution the widget shows it at, so that the text stays sharp.
  const qreal ratio = devicePixelRatioF();
  // The exposed rectangle in device pixels, rounded outward: at ratio 1.5, logical columns 3 to 10
  // become device columns 4 (floor 4.5) to 16 (ceil 16.5 less 1).
  const QRect part(
      QPoint(qFloor(exposed.left() * ratio), qFloor(exposed.top() * ratio)),
      QPoint(qCeil((exposed.right() + 1) * ratio) - 1, qCeil((exposed.bottom() + 1) * ratio) - 1));
  // Only this part of the page is painted, at 72 per inch times zoom and ratio, so that at zoom 1
  // a point matches the pixel the sheet's size gives it.
  QImage image = ReportPagePart(report_, page_, zoom_ * 72 * ratio, part);
  image.setDevicePixelRatio(ratio);
  // With the image's ratio set it is drawn at its logical size, at the part's corner taken back
  // into logical coordinates.
  painter.drawImage(QPointF(part.left() / ratio, part.top() / ratio), image);
}

ReportPreview::ReportPreview(LaidOutReport report, QWidget* parent)
    : QDialog(parent), report_(std::move(report)) {
  // The title names the window the preview was opened from, or the report's own title without one.
  const QString from = parent != nullptr ? parent->window()->windowTitle() : report_.title;
  setWindowTitle(ToQ(message::PreviewTitle(from.toStdString(), report_.pageCount())));
  // Made without a parent: setWidget below gives the scroll area the sheet.
  sheet_ = new ReportSheet(report_);
  view_ = new QScrollArea(this);
  view_->setObjectName(QStringLiteral("PreviewView"));
  view_->setWidget(sheet_);
  view_->setAlignment(Qt::AlignCenter);
  view_->setBackgroundRole(QPalette::Dark);
  // Page Up and Page Down turn pages; the view scrolls with the wheel and its bars.
  view_->setFocusPolicy(Qt::NoFocus);
  // Ctrl with the wheel over the page zooms instead of scrolling (eventFilter).
  view_->viewport()->installEventFilter(this);
  where_ = new QLabel(this);
  where_->setObjectName(QStringLiteral("PreviewPage"));
  scale_ = new QLabel(this);
  scale_->setObjectName(QStringLiteral("PreviewScale"));
  previous_ = new QPushButton(QStringLiteral("上一页"), this);
  next_ = new QPushButton(QStringLiteral("下一页"), this);
  auto* fit_page = new QPushButton(ToQ(message::kPreviewFitPage), this);
  auto* fit_width = new QPushButton(ToQ(message::kPreviewFitWidth), this);
  auto* zoom_in = new QPushButton(ToQ(message::kPreviewZoomIn), this);
  auto* zoom_out = new QPushButton(ToQ(message::kPreviewZoomOut), this);
  fit_page->setObjectName(QStringLiteral("FitPage"));
  fit_width->setObjectName(QStringLiteral("FitWidth"));
  zoom_in->setObjectName(QStringLiteral("ZoomIn"));
  zoom_out->setObjectName(QStringLiteral("ZoomOut"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* print = buttons->addButton(QStringLiteral("打 印"), QDialogButtonBox::ActionRole);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Accepted before the signal, so the dialog has finished when ShowPreview learns of the print.
  connect(print, &QPushButton::clicked, this, [this] {
    accept();
    emit printRequested();
  });
  connect(previous_, &QPushButton::clicked, this, [this] { showPage(page() - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { showPage(page() + 1); });
  connect(fit_page, &QPushButton::clicked, this, [this] { setFit(PreviewFit::Page); });
  connect(fit_width, &QPushButton::clicked, this, [this] { setFit(PreviewFit::Width); });
  connect(zoom_in, &QPushButton::clicked, this, [this] { zoomBy(1); });
  connect(zoom_out, &QPushButton::clicked, this, [this] { zoomBy(-1); });
  // Ctrl++ from the keypad, and from the main keys, where + needs Shift (or as Ctrl+=).
  for (const QKeySequence& keys :
       {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus),
        QKeySequence(Qt::CTRL | Qt::Key_Equal)}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, [this] { zoomBy(1); });
  }
  connect(new QShortcut(QKeySequence::ZoomOut, this), &QShortcut::activated, this,
          [this] { zoomBy(-1); });

  auto* paging = new QHBoxLayout;
  paging->addWidget(previous_);
  paging->addWidget(where_, 1, Qt::AlignCenter);
  paging->addWidget(next_);
  paging->addSpacing(12);
  for (QPushButton* button : {fit_page, fit_width, zoom_out, zoom_in}) {
    paging->addWidget(button);
  }
  paging->addWidget(scale_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  layout->addLayout(paging);
  layout->addWidget(buttons);
  // A sheet as tall as the screen allows.
  const QRect screen = (parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen())
                           ->availableGeometry();
  // At most 900 high and 80 short of the screen; the width is three quarters of that, at least
  // 640, within the screen: a screen 1080 high gives 675 by 900.
  const int height = std::min(900, screen.height() - 80);
  resize(std::min(screen.width() - 40, std::max(height * 3 / 4, 640)), height);
  // The whole page, unless it would come out too small to read.
  layout->activate();
  const QSizeF points = sheet_->pagePoints();
  const double page_zoom = std::min(view_->viewport()->width() / points.width(),
                                    view_->viewport()->height() / points.height());
  // The whole page can never be taller than the viewport, so any viewport under 700 pixels high
  // opens at the page's width.
  fit_ = points.height() * page_zoom < kReadablePageHeight ? PreviewFit::Width : PreviewFit::Page;
  applyFit();
  showPage(0);
}

void ReportPreview::showPage(int page) {
  // The sheet clamps the page, so the label and buttons below read its page, not the argument.
  sheet_->showPage(page);
  const int count = report_.pageCount();
  where_->setText(ToQ(PageFooter(sheet_->page() + 1, count)));
  previous_->setEnabled(sheet_->page() > 0);
  next_->setEnabled(sheet_->page() + 1 < count);
  // A new page is read from its top.
  view_->verticalScrollBar()->setValue(0);
}

void ReportPreview::setFit(PreviewFit fit) {
  fit_ = fit;
  applyFit();
}

void ReportPreview::zoomBy(int steps) {
  // A zoom of the user's own ends any fit, so that a resize keeps it.
  fit_ = PreviewFit::None;
  setZoom(std::clamp(zoom() * std::pow(kZoomStep, steps), kSmallestZoom, kLargestZoom));
}

void ReportPreview::setZoom(double zoom) {
  // The point of the page at the middle of the view stays there.
  QScrollBar* across = view_->horizontalScrollBar();
  QScrollBar* down = view_->verticalScrollBar();
  // The view's middle as a fraction of the sheet: scroll 200, viewport 400 wide, sheet 1000 wide
  // gives 0.4, which at a sheet 2000 wide puts the scroll at 600.
  const double x = (across->value() + view_->viewport()->width() / 2.0) / sheet_->width();
  const double y = (down->value() + view_->viewport()->height() / 2.0) / sheet_->height();
  sheet_->setZoom(zoom);
  across->setValue(qRound(x * sheet_->width() - view_->viewport()->width() / 2.0));
  down->setValue(qRound(y * sheet_->height() - view_->viewport()->height() / 2.0));
  scale_->setText(ToQ(message::PreviewZoom(zoom * 100)));
}

void ReportPreview::applyFit() {
  if (fit_ == PreviewFit::None) {
    return;
  }
  // The view's whole size, less the bar that a page taller than the view will need.
  const QSize room = view_->size() - QSize(2 * view_->frameWidth(), 2 * view_->frameWidth());
  const QSizeF points = sheet_->pagePoints();
  const int bar = view_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
  double zoom = 0;
  if (fit_ == PreviewFit::Page) {
    zoom = std::min(room.width() / points.width(), room.height() / points.height());
  } else {
    zoom = room.width() / points.width();
    if (points.height() * zoom > room.height()) {
      // A page taller than the room brings a vertical bar, which takes its width from the page's
      // room.
      zoom = (room.width() - bar) / points.width();
    }
  }
  // Fitting ignores the 0.25 to 4 range; the floor keeps the sheet from shrinking to nothing in a
  // view with no room.
  setZoom(std::max(zoom, 0.05));
}

void ReportPreview::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // With no fit the zoom stays as it is.
  applyFit();
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      const int delta = wheel->angleDelta().y();
      if (delta != 0) {
        // One step per wheel event whatever its size; an event with no vertical turn is still
        // taken, so the view does not scroll.
        zoomBy(delta > 0 ? 1 : -1);
      }
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void ReportPreview::keyPressEvent(QKeyEvent* event) {
  // Page Down and Page Up turn pages; every other key keeps the dialog's handling, Escape among
  // them.
  if (event->key() == Qt::Key_PageDown) {
    showPage(page() + 1);
  } else if (event->key() == Qt::Key_PageUp) {
    showPage(page() - 1);
  } else {
    QDialog::keyPressEvent(event);
  }
}

void ShowPreview(LaidOutReport report, DialogRunner& runner, const std::function<void()>& print) {
  ReportPreview preview(std::move(report), runner.window());
  bool print_asked = false;
  // Only a flag is set here; the connection lives as long as the preview, which is gone when this
  // function returns.
  QObject::connect(&preview, &ReportPreview::printRequested, [&] { print_asked = true; });
  runner.RunDialog(preview);
  // After the preview has gone, so that the Print command's own dialogs stand alone.
  if (print_asked) {
    // Run only after RunDialog has returned, and only when the print button ended the preview.
    print();
  }
}
