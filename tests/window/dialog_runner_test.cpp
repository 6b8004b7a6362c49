// Tests of the dialog runner offscreen: a window closed as a window manager closes it while each
// of its dialogs runs ends that dialog as Cancel and then closes as a normal close would; the
// lone route window's close ends the program; every dialog stands on the screen.
#include "app/window/dialog_runner.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QWindow>
#include <functional>
#include <optional>

#include "app/window/main_window.h"
#include "app/window/report_preview.h"
#include "app/window/route_window.h"
#include "dialog_script.h"
#include "qt_gtest_printers.h"
#include "route/route_notes.h"

namespace {

const char* kTwoCurves =
    "交点\t转向\tK1\tK2\tK3\tK4\tI1\tI2\n"
    "JD1\t右\t100\t160\t200\t260\t2\t6\n"
    "JD2\t左\tK0+300\t340\t380\t420\t2\t4\n";

// Calls `act` once, on the first tick at which `ready` finds the dialog it waits for.
class OnDialog {
 public:
  OnDialog(std::function<QDialog*()> ready, std::function<void(QDialog*)> act)
      : ready_(std::move(ready)), act_(std::move(act)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (done_) {
        return;
      }
      if (QDialog* dialog = ready_()) {
        done_ = true;
        act_(dialog);
      }
    });
    timer_.start(5);
  }
  bool done() const { return done_; }

 private:
  std::function<QDialog*()> ready_;
  std::function<void(QDialog*)> act_;
  QTimer timer_;
  bool done_ = false;
};

// The newest dialog of the route window if it is of class `kind`.
std::function<QDialog*()> RouteDialogOf(QPointer<RouteWindow> window, const char* kind) {
  return [window, kind]() -> QDialog* {
    if (!window) {
      return nullptr;
    }
    QDialog* dialog = window->runner().openDialog();
    return dialog != nullptr && dialog->inherits(kind) ? dialog : nullptr;
  };
}

// Closes the window as a window manager's close button does: a spontaneous close event.
void CloseAsWindowManager(QWidget* window) {
  window->windowHandle()->close();
}

// A route window with the two curves computed, on the heap as the program makes it; unsaved
// edits or none.
QPointer<RouteWindow> RouteWindowWithTwoCurves(bool unsaved, const char* interval = "20") {
  auto* window = new RouteWindow;
  window->show();
  window->curvesTable()->setCurrentCell(0, 0);
  window->pasteText(QString::fromUtf8(kTwoCurves));
  window->intervalField()->setText(interval);
  window->recomputeNow();
  if (!unsaved) {
    window->undoStack()->setClean();
  }
  return window;
}

struct CloseCase {
  const char* name;
  const char* button;    // the route window's button that opens the dialog
  const char* kind;      // the dialog's class, closed once it runs
  const char* interval;  // DL: a small one makes the long report that shows its progress
  bool answer_file;      // a file dialog comes first and is answered with a path
};

class RouteWindowClosedDuringDialog : public testing::TestWithParam<CloseCase> {};

// No abort and no dialog left: the window is gone, and nothing was asked of the user.
TEST_P(RouteWindowClosedDuringDialog, EndsTheDialogAsCancelAndCloses) {
  QTemporaryDir dir;
  QPointer<RouteWindow> window = RouteWindowWithTwoCurves(false, GetParam().interval);
  ASSERT_TRUE(window->shown());
  // Only the file dialog before the progress is answered; the dialog under test is left to run.
  std::optional<DialogScript> script;
  if (GetParam().answer_file) {
    script.emplace(std::vector<Reply>{{dir.filePath(QStringLiteral("路线.pdf")), Answer::SaveAs}});
  }
  OnDialog close(RouteDialogOf(window, GetParam().kind),
                 [window](QDialog*) { CloseAsWindowManager(window); });
  QTest::mouseClick(window->findChild<QPushButton*>(GetParam().button), Qt::LeftButton);
  EXPECT_TRUE(close.done());
  QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 5000);
  EXPECT_TRUE(!script || script->allRepliesUsed());
}

INSTANTIATE_TEST_SUITE_P(
    EveryDialog, RouteWindowClosedDuringDialog,
    testing::Values(CloseCase{"OpenFile", "Open", "QFileDialog", "20", false},
                    CloseCase{"SaveFile", "Save", "QFileDialog", "20", false},
                    CloseCase{"ExportCsv", "ExportCsv", "QFileDialog", "20", false},
                    CloseCase{"SavePdfFile", "SavePdf", "QFileDialog", "20", false},
                    CloseCase{"SavePdfProgress", "SavePdf", "QProgressDialog", "0.002", true},
                    CloseCase{"NoPrinterQuestion", "Print", "QMessageBox", "20", false},
                    CloseCase{"Preview", "Preview", "ReportPreview", "20", false},
                    CloseCase{"PreviewProgress", "Preview", "QProgressDialog", "0.002", false}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// With unsaved edits the close asks whether to save once the file dialog has gone, and the
// question answers keys and the mouse: Escape keeps the window, a click on Discard closes it.
TEST(RouteWindowClose, DuringAFileDialogWithUnsavedEditsAsksAndTakesKeysAndClicks) {
  QPointer<RouteWindow> window = RouteWindowWithTwoCurves(true);
  QStringList asked;
  const auto question = [&]() -> QDialog* {
    auto* box = qobject_cast<QMessageBox*>(window ? window->runner().openDialog() : nullptr);
    return box != nullptr && box->button(QMessageBox::Discard) != nullptr ? box : nullptr;
  };
  {
    OnDialog close(RouteDialogOf(window, "QFileDialog"),
                   [window](QDialog*) { CloseAsWindowManager(window); });
    OnDialog escape(question, [&](QDialog* box) {
      asked << qobject_cast<QMessageBox*>(box)->text();
      QTest::keyClick(box, Qt::Key_Escape);
    });
    QTest::mouseClick(window->findChild<QPushButton*>("SavePdf"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(escape.done(), 5000);
    QTest::qWait(50);
  }
  ASSERT_FALSE(window.isNull());
  EXPECT_TRUE(window->isVisible());
  OnDialog discard(question, [&](QDialog* box) {
    asked << qobject_cast<QMessageBox*>(box)->text();
    QTest::mouseClick(qobject_cast<QMessageBox*>(box)->button(QMessageBox::Discard),
                      Qt::LeftButton);
  });
  CloseAsWindowManager(window);
  QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 5000);
  const QString text = QString::fromUtf8(route_note::kUnsavedQuestion);
  EXPECT_EQ(QStringList({text, text}), asked);
}

// Leaves the event loops that the program's end left, so that the next test's loops run.
void RunOutTheEnd() {
  QTimer::singleShot(0, [] { QApplication::exit(0); });
  QApplication::exec();
}

// The main window closed during one of its value prompts: the prompt ends as Cancel, and the
// window closes and ends the program.
TEST(MainWindowClose, DuringAPromptEndsThePromptAndTheProgram) {
  MainWindow window;
  window.show();
  OnDialog close([&] { return qobject_cast<QDialog*>(window.host().openDialog()); },
                 [&](QDialog*) { CloseAsWindowManager(&window); });
  QTest::mouseClick(window.findChild<QPushButton*>("Command1"), Qt::LeftButton);
  EXPECT_TRUE(close.done());
  RunOutTheEnd();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(nullptr, window.host().openDialog());
}

// The main window closed while its route window shows the preview: the preview ends, and the
// program ends.
TEST(MainWindowClose, DuringTheRouteWindowsPreviewEndsThePreviewAndTheProgram) {
  MainWindow window;
  window.show();
  QPointer<RouteWindow> route = window.openRouteWindow();
  route->curvesTable()->setCurrentCell(0, 0);
  route->pasteText(QString::fromUtf8(kTwoCurves));
  route->undoStack()->setClean();
  OnDialog close(RouteDialogOf(route, "ReportPreview"),
                 [&](QDialog*) { CloseAsWindowManager(&window); });
  QTest::mouseClick(route->findChild<QPushButton*>("Preview"), Qt::LeftButton);
  EXPECT_TRUE(close.done());
  EXPECT_EQ(nullptr, route->runner().openDialog());
  RunOutTheEnd();
  EXPECT_FALSE(window.isVisible());
}

// The route window started alone: its close, after the save question, ends the program's event
// loop with status 0.
TEST(LoneRouteWindow, ItsCloseEndsTheProgram) {
  MainWindow window;
  QPointer<RouteWindow> route = window.openRouteWindowAlone();
  route->curvesTable()->setCurrentCell(0, 0);
  route->pasteText(QString::fromUtf8(kTwoCurves));
  OnDialog discard(
      [&]() -> QDialog* {
        auto* box = qobject_cast<QMessageBox*>(route ? route->runner().openDialog() : nullptr);
        return box != nullptr && box->button(QMessageBox::Discard) != nullptr ? box : nullptr;
      },
      [](QDialog* box) {
        QTest::mouseClick(qobject_cast<QMessageBox*>(box)->button(QMessageBox::Discard),
                          Qt::LeftButton);
      });
  QTimer::singleShot(50, [&] { CloseAsWindowManager(route); });
  // Should the program not end, the test fails rather than waits for ever.
  QTimer::singleShot(10000, [] { QApplication::exit(3); });
  EXPECT_EQ(0, QApplication::exec());
  EXPECT_TRUE(discard.done());
  EXPECT_FALSE(window.isVisible());
}

struct WindowPlace {
  const char* name;
  double across;  // the window's top-left corner, as a fraction of the screen's available area
  double down;
};

class DialogOnScreen : public testing::TestWithParam<WindowPlace> {};

// Print without a printer in a route window standing anywhere, even partly off the screen: the
// question stands wholly on the screen, centred on the window where there is room.
TEST_P(DialogOnScreen, TheNoPrinterQuestionStandsWithinTheAvailableArea) {
  QPointer<RouteWindow> window = RouteWindowWithTwoCurves(false);
  window->resize(500, 400);
  const QRect area = window->screen()->availableGeometry();
  window->move(area.left() + static_cast<int>(GetParam().across * area.width()),
               area.top() + static_cast<int>(GetParam().down * area.height()));
  QRect question;
  OnDialog seen(RouteDialogOf(window, "QMessageBox"), [&](QDialog* box) {
    question = box->frameGeometry();
    box->reject();
  });
  QTest::mouseClick(window->findChild<QPushButton*>("Print"), Qt::LeftButton);
  ASSERT_TRUE(seen.done());
  EXPECT_TRUE(area.contains(question))
      << testing::PrintToString(question) << " in " << testing::PrintToString(area);
  window->close();
}

INSTANTIATE_TEST_SUITE_P(AnyWindowPlace, DialogOnScreen,
                         testing::Values(WindowPlace{"AtTheTop", 0.2, 0.0},
                                         WindowPlace{"AboveTheTop", 0.2, -0.4},
                                         WindowPlace{"PastTheBottomRight", 0.8, 0.9},
                                         WindowPlace{"LeftOfTheScreen", -0.5, 0.3}),
                         [](const testing::TestParamInfo<WindowPlace>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
