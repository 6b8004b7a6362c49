// Tests of the dialog runner offscreen: a window closed as a window manager closes it while each
// of its dialogs runs ends that dialog as Cancel and then closes as a normal close would; the
// lone route window's close ends the program; every dialog stands on the screen.
#include "app/window/dialogs/dialog_runner.h"
#include "app/window/print_service/print_service.h"

#include <gtest/gtest.h>

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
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
#include <QWindow>
#include <functional>
#include <optional>

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStyle>
#include <QSvgRenderer>
#include <QTableView>
#include <QTcpServer>
#include <csignal>
#include "app/route_window_texts.h"
#include "app/window/calculation/main_window.h"
#include "app/window/dialogs/input_dialog.h"
#include "app/window/dialogs/report_preview.h"
#include "app/window/drawing/diagram_view.h"
#include "app/window/route/curve_cells_model.h"
#include "app/window/route/route_window.h"
#include "app/window/start/termination_signals.h"
#include "dialog_script.h"
#include "entry/prompt_texts.h"
#include "main_window_runs.h"
#include "output/section_table.h"
#include "qt_gtest_printers.h"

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
  // The tables below write I1 as the slope itself: read as written.
  window->setCrownReading(CrownReading::AsWritten);
  window->curvesTable()->setCurrentIndex(window->curvesModel()->index(0, 0));
  window->pasteText(QString::fromUtf8(kTwoCurves));
  window->intervalField()->setText(interval);
  window->recomputeNow();
  if (!unsaved) {
    window->history().SetClean();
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
  route->curvesTable()->setCurrentIndex(route->curvesModel()->index(0, 0));
  route->setCrownReading(CrownReading::AsWritten);
  route->pasteText(QString::fromUtf8(kTwoCurves));
  route->history().SetClean();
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
  route->curvesTable()->setCurrentIndex(route->curvesModel()->index(0, 0));
  route->setCrownReading(CrownReading::AsWritten);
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

// Clicks the window's close button as the windowing system hands it on: a spontaneous close
// event to the window's handle, which reaches it also while an earlier close is being handled.
void CloseButtonClicked(QWidget* window) {
  QCloseEvent close;
  QSpontaneKeyEvent::setSpontaneous(&close);
  QApplication::instance()->notify(window->windowHandle(), &close);
}

// The route window's question whether to save, while it is open.
QMessageBox* SaveQuestion(const QPointer<RouteWindow>& route) {
  auto* box = qobject_cast<QMessageBox*>(route ? route->runner().openDialog() : nullptr);
  return box != nullptr && box->button(QMessageBox::Discard) != nullptr ? box : nullptr;
}

struct CloseTwiceCase {
  const char* name;
  bool main_window;  // the route window opened from the main window (Ctrl+R), or alone
  bool close_main;   // the main window's close button clicked twice, or the route window's
};

class SaveQuestionClosedAgain : public testing::TestWithParam<CloseTwiceCase> {};

// A close while the question whether to save is open is the question's Cancel: every window
// stays, with its edit; the edit is asked about again at the next close, and Discard then ends
// the program.
TEST_P(SaveQuestionClosedAgain, IsTheQuestionsCancelAndTheWindowsStay) {
  const CloseTwiceCase& c = GetParam();
  MainWindow window;
  if (c.main_window) {
    window.show();
  }
  QPointer<RouteWindow> route =
      c.main_window ? window.openRouteWindow() : window.openRouteWindowAlone();
  route->curvesTable()->setCurrentIndex(route->curvesModel()->index(0, 0));
  route->setCrownReading(CrownReading::AsWritten);
  route->pasteText(QString::fromUtf8(kTwoCurves));
  ASSERT_TRUE(route->modified());
  QWidget* closed = c.close_main ? static_cast<QWidget*>(&window) : route.data();
  int questions = 0;
  OnDialog again([&] { return SaveQuestion(route); },
                 [&](QDialog*) {
                   ++questions;
                   CloseButtonClicked(closed);
                 });
  // A question left open under a window that went fails the test instead of waiting for ever.
  bool left_open = false;
  QTimer watch;
  watch.setSingleShot(true);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (QMessageBox* question = SaveQuestion(route)) {
      left_open = true;
      question->reject();
    }
  });
  watch.start(10000);
  CloseButtonClicked(closed);
  // A close held until the question had gone would come back now.
  QApplication::processEvents();
  watch.stop();
  EXPECT_TRUE(again.done());
  EXPECT_FALSE(left_open);
  EXPECT_EQ(1, questions);
  ASSERT_FALSE(route.isNull());
  EXPECT_EQ(nullptr, route->runner().openDialog());
  EXPECT_TRUE(route->isVisible());
  ASSERT_NE(nullptr, route->windowHandle());
  EXPECT_NE(nullptr, route->windowHandle()->handle());
  EXPECT_TRUE(route->modified());
  EXPECT_EQ(c.main_window, window.isVisible());
  if (c.main_window) {
    // Ctrl+R shows the same window with its edit.
    EXPECT_EQ(route.data(), window.openRouteWindow());
  }
  // The next close, of the main window when it is shown, asks again; Discard ends the program.
  OnDialog discard([&] { return SaveQuestion(route); },
                   [&](QDialog* box) {
                     ++questions;
                     QTest::mouseClick(
                         qobject_cast<QMessageBox*>(box)->button(QMessageBox::Discard),
                         Qt::LeftButton);
                   });
  QWidget* last = c.main_window ? static_cast<QWidget*>(&window) : route.data();
  QTimer::singleShot(0, [&] { CloseButtonClicked(last); });
  QTimer end;
  end.setSingleShot(true);
  QObject::connect(&end, &QTimer::timeout, [] { QApplication::exit(3); });
  end.start(10000);
  EXPECT_EQ(0, QApplication::exec());
  EXPECT_EQ(2, questions);
  EXPECT_TRUE(route.isNull() || !route->isVisible());
  EXPECT_FALSE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, SaveQuestionClosedAgain,
                         testing::Values(CloseTwiceCase{"LoneRouteWindow", false, false},
                                         CloseTwiceCase{"RouteWindowOfTheMainWindow", true, false},
                                         CloseTwiceCase{"MainWindowWithARouteWindow", true, true}),
                         [](const testing::TestParamInfo<CloseTwiceCase>& info) {
                           return std::string(info.param.name);
                         });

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

// Closing the window ends the program also while a prompt waits, so a long step-through can be
// left at once.
// A dialog's popup takes the keys while it is open: a combo box's list is chosen from and closes,
// as a file name's completions do in the file dialog.
TEST(DialogRunner, ADialogsPopupTakesTheKeys) {
  QWidget window;
  window.show();
  DialogRunner runner(&window);
  QDialog dialog(&window);
  auto* choice = new QComboBox(&dialog);
  choice->addItems({QStringLiteral("线性"), QStringLiteral("三次")});
  bool popup_closed = false;
  QTimer::singleShot(0, [&] {
    choice->showPopup();
    QWidget* popup = choice->view();
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    popup_closed = !popup->isVisible();
    dialog.accept();
  });
  EXPECT_EQ(QDialog::Accepted, runner.RunDialog(dialog));
  EXPECT_EQ(1, choice->currentIndex());
  EXPECT_TRUE(popup_closed);
}

// A window the dialog opens itself, as the file dialog opens its "文件未找到", takes the keys.
TEST(DialogRunner, AWindowTheDialogOpensItselfTakesTheKeys) {
  QWidget window;
  window.show();
  DialogRunner runner(&window);
  QDialog dialog(&window);
  int answer = -1;
  QTimer::singleShot(0, [&] {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("打开"), QStringLiteral("文件未找到。"),
                    QMessageBox::Ok, &dialog);
    QTimer::singleShot(0, [&box] { QTest::keyClick(&box, Qt::Key_Return); });
    // Were the keys held back, the box would wait for ever: it is given up after a while.
    QTimer::singleShot(10000, &box, [&box] { box.done(QMessageBox::Cancel); });
    answer = box.exec();
    dialog.accept();
  });
  EXPECT_EQ(QDialog::Accepted, runner.RunDialog(dialog));
  EXPECT_EQ(QMessageBox::Ok, answer);
}

TEST(DialogRunner, ClosingTheWindowWhileAPromptWaitsEndsTheProgram) {
  MainWindow window;
  window.show();
  int prompts = 0;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (window.host().openDialog() != nullptr && ++prompts == 1)
      window.close();
  });
  closer.start(5);
  QTimer::singleShot(0, [&] { QTest::mouseClick(Button(window, "Command1"), Qt::LeftButton); });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(1); });
  watchdog.start(30000);
  EXPECT_EQ(0, QApplication::exec());
  EXPECT_EQ(1, prompts);
}

// Every kind of dialog the program opens counts as cancelled when another program destroys its
// window; the program goes on with its record, and the next command runs as usual.
struct LostDialogCase {
  const char* name;
  int action;  // the menu's action, or -1 for the Print button
  std::vector<Reply> replies;
  QString dialog;  // what the script saw
};

class LostDialogs : public testing::TestWithParam<LostDialogCase> {};

TEST_P(LostDialogs, CountAsCancelledAndTheProgramGoesOn) {
  const LostDialogCase& c = GetParam();
  MainWindow window;
  window.show();
  Calculate(window, SingleRun());
  const QString k1 = window.findChild<QLineEdit*>("Text1")->text();
  // The lost dialog adds no note: the Print command clears the calculation's own (on its slopes'
  // signs), the menu's actions leave it.
  const QString note = c.action < 0 ? QString() : window.findChild<QLabel*>("NoteLine")->text();
  {
    DialogScript script(c.replies);
    if (c.action < 0) {
      QTest::mouseClick(Button(window, "Command3"), Qt::LeftButton);
    } else {
      MenuAction(window, kMenu[c.action])->trigger();
    }
    EXPECT_TRUE(script.allRepliesUsed());
    EXPECT_EQ(c.dialog, script.messages().value(0));
    EXPECT_EQ(note, window.findChild<QLabel*>("NoteLine")->text());
  }
  EXPECT_EQ(nullptr, QApplication::activeModalWidget());
  // The record is kept: the table still copies, and a new click runs.
  MenuAction(window, kMenu[0])->trigger();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(
      "1\tK0+115.000\t115.000\t15.000\t2.625\t0.750"));
  EXPECT_EQ(k1, window.findChild<QLineEdit*>("Text1")->text());
  Calculate(window, SingleRun());
  EXPECT_EQ(QString(" K0+115.000"), window.findChild<QLineEdit*>("Text6")->text());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, LostDialogs,
    testing::Values(
        LostDialogCase{"CsvFileDialog", 1, {{"", Answer::DestroyWindow}}, "file dialog"},
        LostDialogCase{"PdfFileDialog", 2, {{"", Answer::DestroyWindow}}, "file dialog"},
        LostDialogCase{"Preview",
                       3,
                       {{"", Answer::DestroyWindow}},
                       "超高渐变段横坡计算 — 打印预览（共 1 页）"},
        LostDialogCase{"ImageFileDialog", 4, {{"", Answer::DestroyWindow}}, "file dialog"},
        LostDialogCase{"NoPrinterQuestion",
                       -1,
                       {{"", Answer::DestroyWindow}},
                       "未找到打印机，是否将计算书保存为 PDF 文件？"},
        LostDialogCase{"FileDialogAfterTheQuestion",
                       -1,
                       {{"", Answer::Yes}, {"", Answer::DestroyWindow}},
                       "未找到打印机，是否将计算书保存为 PDF 文件？"}),
    [](const auto& info) { return std::string(info.param.name); });

// Closing the window ends the program whatever dialog is open.
class ClosingWithADialog : public testing::TestWithParam<int> {};

TEST_P(ClosingWithADialog, EndsTheProgram) {
  const int action = GetParam();
  MainWindow window;
  window.show();
  Calculate(window, SingleRun());
  bool closed = false;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (!closed && qobject_cast<QDialog*>(widget) != nullptr && widget->isVisible()) {
        closed = true;
        // Qt drops a window manager's close request to a window that a modal dialog blocks.
        EXPECT_EQ(nullptr, QApplication::activeModalWidget());
        window.close();
      }
    }
  });
  closer.start(20);
  QTimer::singleShot(0, [&] {
    if (action < 0) {
      QTest::mouseClick(Button(window, "Command3"), Qt::LeftButton);
    } else {
      MenuAction(window, kMenu[action])->trigger();
    }
  });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(1); });
  watchdog.start(30000);
  EXPECT_EQ(0, QApplication::exec());
  EXPECT_TRUE(closed);
}

// The CSV file dialog, the preview, and the no-printer question of Print.
INSTANTIATE_TEST_SUITE_P(Dialogs, ClosingWithADialog, testing::Values(1, 3, -1));

// A print service that takes the connection and never answers: the window says so after the
// wait, instead of offering to save a PDF; Cancel on the progress dialog ends the wait at once.
TEST(DialogRunner, ASilentPrintServiceIsToldAsSuchAndCanBeCancelled) {
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  const QByteArray server = "127.0.0.1:" + QByteArray::number(silent.serverPort());
  const QByteArray before = qgetenv("CUPS_SERVER");
  qputenv("CUPS_SERVER", server);
  MainWindow window;
  window.show();
  Calculate(window, SingleRun());
  {
    DialogScript script({});
    QTest::mouseClick(Button(window, "Command3"), Qt::LeftButton);
    ASSERT_EQ(2, script.messages().size()) << script.messages().join(" | ").toStdString();
    EXPECT_EQ(QStringLiteral("正在为计算书查询打印机…"), script.messages()[0]);
    EXPECT_TRUE(script.messages()[1].startsWith("打印失败：打印服务无响应：" + server))
        << script.messages()[1].toStdString();
  }
  {
    DialogScript script({});
    script.setCancelProgress(true);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(Button(window, "Command3"), Qt::LeftButton);
    // Well before the wait for the service would have ended, on a machine busy with builds too.
    EXPECT_LT(clock.elapsed(), kServiceWaitSeconds * 1000 - 1000);
    EXPECT_EQ(QStringList({"正在为计算书查询打印机…"}), script.messages());
  }
  EXPECT_EQ(QString(), window.findChild<QLabel*>("NoteLine")->text());
  qputenv("CUPS_SERVER", before);
}

// SIGTERM while the report waits on a silent print service: the program ends through its event
// loop at once, and no copy of the report is left anywhere.
TEST(DialogRunner, SigtermDuringAPrintEndsTheProgramAndLeavesNoFile) {
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  const QByteArray before = qgetenv("CUPS_SERVER");
  qputenv("CUPS_SERVER", "127.0.0.1:" + QByteArray::number(silent.serverPort()));
  // The program's own temporary files, not the tests' print service's folder, which ctest may
  // make meanwhile.
  const auto temporary = [] {
    QStringList names = QDir::temp().entryList({"superelevation-*"});
    names.removeIf(
        [](const QString& name) { return name.startsWith("superelevation-print-service."); });
    return names;
  };
  const QStringList temporary_before = temporary();
  MainWindow window;
  window.show();
  Calculate(window, SingleRun());
  CloseOnTerminationSignals(&window);
  DialogScript script({});
  QTimer::singleShot(0, [&] { QTest::mouseClick(Button(window, "Command3"), Qt::LeftButton); });
  QTimer::singleShot(1000, [] { raise(SIGTERM); });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(1); });
  watchdog.start(20000);
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(0, QApplication::exec());
  // A program that waited out the silent service would end only after kServiceWaitSeconds past
  // the signal; the margin below that is for a machine busy with other builds.
  EXPECT_LT(clock.elapsed(), 1000 + kServiceWaitSeconds * 1000 - 2000);
  RestoreTerminationSignals();
  qputenv("CUPS_SERVER", before);
  EXPECT_EQ(temporary_before, temporary());
}

}  // namespace
