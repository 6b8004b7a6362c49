// The report's pages on screen, one at a time, each painted only while it is shown.
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

#include "app/window/report_layout.h"

class DialogRunner;
class QLabel;
class QPushButton;

// A sheet of paper that fits its widget, painted from the laid-out report.
class ReportSheet : public QWidget {
 public:
  explicit ReportSheet(const LaidOutReport& report, QWidget* parent = nullptr);

  void showPage(int page);
  int page() const { return page_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Render();

  const LaidOutReport& report_;
  int page_ = 0;
  QImage image_;
};

// The preview: the sheet, the page it shows, paging buttons (also Page Up and Page Down), and
// 打 印, which closes the preview and runs the Print command.
class ReportPreview : public QDialog {
  Q_OBJECT

 public:
  ReportPreview(LaidOutReport report, QWidget* parent);

  int page() const { return sheet_->page(); }
  void showPage(int page);

 signals:
  void printRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  LaidOutReport report_;
  ReportSheet* sheet_;
  QLabel* where_;
  QPushButton* previous_;
  QPushButton* next_;
};

// Shows a laid-out report in the preview, through the runner of the window it belongs to, until
// it is closed; its 打 印 runs `print` once the preview has gone.
void ShowPreview(LaidOutReport report, DialogRunner& runner, const std::function<void()>& print);
