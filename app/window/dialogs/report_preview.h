// The report's pages on screen, one at a time, each painted only while it is shown, at a scale
// the user chooses.
#pragma once

#include <QDialog>
#include <functional>

#include "app/window/printing/report_layout.h"

class DialogRunner;
class QLabel;
class QPushButton;
class QScrollArea;

// A sheet of paper at a scale, painted from the laid-out report: only the part in view.
class ReportSheet : public QWidget {
 public:
  explicit ReportSheet(const LaidOutReport& report, QWidget* parent = nullptr);

  void showPage(int page);
  int page() const { return page_; }
  // Logical pixels per point of paper (1: the page's size on paper at 72 dpi).
  void setZoom(double zoom);
  double zoom() const { return zoom_; }
  // The sheet's size on paper, in points.
  QSizeF pagePoints() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const LaidOutReport& report_;
  int page_ = 0;
  double zoom_ = 1;
};

// How the sheet's scale follows the preview's size.
enum class PreviewFit { Page, Width, None };

// The preview: the sheet in a scrolled view, the page it shows, paging buttons (also Page Up and
// Page Down), the scale (整页, 适合宽度, 放大 and 缩小; Ctrl+wheel, Ctrl++ and Ctrl+−), and 打 印,
// which closes the preview and runs the Print command. It opens at the whole page, or at the
// page's width where a whole page would be too small to read.
class ReportPreview : public QDialog {
  Q_OBJECT

 public:
  ReportPreview(LaidOutReport report, QWidget* parent);

  int page() const { return sheet_->page(); }
  void showPage(int page);
  PreviewFit fit() const { return fit_; }
  double zoom() const { return sheet_->zoom(); }
  // Follows the preview's size as `fit` says; None keeps the present scale.
  void setFit(PreviewFit fit);
  // One step larger (steps > 0) or smaller, within 25 % and 400 %; the scale then stays put.
  void zoomBy(int steps);

 signals:
  void printRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void applyFit();
  void setZoom(double zoom);

  LaidOutReport report_;
  ReportSheet* sheet_;
  QScrollArea* view_;
  QLabel* where_;
  QLabel* scale_;
  QPushButton* previous_;
  QPushButton* next_;
  PreviewFit fit_ = PreviewFit::Page;
};

// Shows a laid-out report in the preview, through the runner of the window it belongs to, until
// it is closed; its 打 印 runs `print` once the preview has gone.
void ShowPreview(LaidOutReport report, DialogRunner& runner, const std::function<void()>& print);
