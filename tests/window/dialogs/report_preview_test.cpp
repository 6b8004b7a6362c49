// The print preview: the scale it opens at, fitting, zooming by keys and wheel, and the part of
// the page in view painted as on paper.
#include "app/window/dialogs/report_preview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "app/window/printing/report_painting.h"

namespace {

// Three pages of numbered lines.
LaidOutReport ThreePages() {
  // The 150 two-cell lines spread over more than one page, which the tests rely on when
  // showPage(1) shows the second page.
  Report report;
  report.title = "预览";
  report.SetPrintPosition(600, 1000);
  report.SetPrintFontName("宋体");
  report.SetPrintFontSize(12);
  for (int i = 0; i < 150; ++i) {
    report.PrintLine({{4, "第 " + std::to_string(i) + " 行"}, {30, "K0+100.000   -2.000"}});
  }
  return LayOutReport(report);
}

// findChild returns null when no child has this object name, so the tests depend on the preview
// naming its scroll area "PreviewView".
QScrollArea* View(ReportPreview& preview) {
  return preview.findChild<QScrollArea*>("PreviewView");
}

// The label shows the zoom as a percentage, so a zoom of 0.25 reads "25%".
QString Scale(ReportPreview& preview) {
  return preview.findChild<QLabel*>("PreviewScale")->text();
}

// A wheel delta of 120 is one notch. sendEvent delivers the event synchronously, so the zoom can
// be checked on the very next line.
void CtrlWheel(QWidget* widget, int delta) {
  const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
  QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &wheel);
}

}  // namespace

// Offscreen the screen is 800 × 600: a whole page would stand under 700 px high.
TEST(ReportPreview, OpensAtThePagesWidthWhereAWholePageWouldBeTooSmall) {
  ReportPreview preview(ThreePages(), nullptr);
  preview.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
  EXPECT_EQ(PreviewFit::Width, preview.fit());
  QScrollArea* view = View(preview);
  QWidget* sheet = view->widget();
  // Allowing one pixel less than the viewport width leaves room for rounding the fitted scale to
  // whole pixels.
  EXPECT_LE(sheet->width(), view->viewport()->width());
  EXPECT_GE(sheet->width(), view->viewport()->width() - 1);
  // The rest of the page is scrolled to.
  EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
  // A horizontal maximum of 0 means the whole width of the page is in view.
  EXPECT_EQ(0, view->horizontalScrollBar()->maximum());
}

TEST(ReportPreview, FitsTheWholePageAndFollowsTheSize) {
  ReportPreview preview(ThreePages(), nullptr);
  preview.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
  preview.setFit(PreviewFit::Page);
  QScrollArea* view = View(preview);
  EXPECT_LE(view->widget()->height(), view->viewport()->height());
  // With the whole page fitted there is nothing left to scroll vertically.
  EXPECT_EQ(0, view->verticalScrollBar()->maximum());
  const int before = view->widget()->height();
  preview.resize(preview.width(), preview.height() - 100);
  // Lets the resize reach the scroll area, so the page fit is worked out again for the smaller
  // viewport.
  QApplication::processEvents();
  EXPECT_EQ(PreviewFit::Page, preview.fit());
  EXPECT_LT(view->widget()->height(), before);
  EXPECT_LE(view->widget()->height(), view->viewport()->height());
}

TEST(ReportPreview, ZoomsByStepsWithKeysAndTheWheelWithinItsLimits) {
  ReportPreview preview(ThreePages(), nullptr);
  preview.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
  // A step count far past the limit stops at the 0.25 floor. Each step multiplies or divides by
  // 1.25, so 0.25 goes to 0.3125 and back.
  preview.zoomBy(-100);
  EXPECT_DOUBLE_EQ(0.25, preview.zoom());
  EXPECT_EQ(QString("25%"), Scale(preview));
  QTest::keyClick(&preview, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(0.3125, preview.zoom());
  // Any manual zoom leaves the fitted modes for None.
  EXPECT_EQ(PreviewFit::None, preview.fit());
  QTest::keyClick(&preview, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(0.25, preview.zoom());
  // + on the main keys comes with Shift.
  QTest::keyClick(&preview, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_DOUBLE_EQ(0.3125, preview.zoom());
  QTest::keyClick(&preview, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(0.25, preview.zoom());
  CtrlWheel(View(preview)->viewport(), 120);
  CtrlWheel(View(preview)->viewport(), 120);
  // Two notches up give 0.25 × 1.25 × 1.25 = 0.390625, and one notch down returns to 0.3125, so a
  // wheel notch equals one key step.
  EXPECT_DOUBLE_EQ(0.25 * 1.25 * 1.25, preview.zoom());
  CtrlWheel(View(preview)->viewport(), -120);
  EXPECT_DOUBLE_EQ(0.3125, preview.zoom());
  preview.zoomBy(100);
  EXPECT_DOUBLE_EQ(4, preview.zoom());
  EXPECT_EQ(QString("400%"), Scale(preview));
  // At 400% the sheet is four times the page's width in points, so at zoom 1 one point is one
  // pixel.
  EXPECT_EQ(ReportPageLayout().fullRectPoints().width() * 4, View(preview)->widget()->width());
}

// Zoomed in and scrolled, the view shows exactly that part of the page as painted on paper.
TEST(ReportPreview, ShowsThePartOfThePageScrolledTo) {
  ReportPreview preview(ThreePages(), nullptr);
  preview.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
  // Four steps in from the width fit, so the page is larger than the viewport both ways.
  preview.zoomBy(4);
  preview.showPage(1);
  QScrollArea* view = View(preview);
  view->horizontalScrollBar()->setValue(40);
  view->verticalScrollBar()->setValue(300);
  QApplication::processEvents();
  QWidget* sheet = view->widget();
  // Mapping the viewport's origin into the sheet gives the visible part of the sheet. The assert
  // checks that the scroll values move the sheet by exactly that many pixels.
  const QRect part(sheet->mapFrom(view->viewport(), QPoint(0, 0)), view->viewport()->size());
  ASSERT_EQ(QPoint(40, 300), part.topLeft());
  const QImage shown = sheet->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
  // A resolution of zoom × 72 dots per inch matches 72 points per inch. This renders the same
  // rectangle of page index 1 the way it is painted for paper.
  const QImage paper = ReportPagePart(ThreePages(), 1, preview.zoom() * 72, part)
                           .convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(paper, shown);
  // Counting dark pixels ensures that the exact match above is not just two blank areas.
  int dark = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      dark += qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
    }
  }
  EXPECT_GT(dark, 100);  // text of the second page is in view
}
