// Tests of the Qt host: the prompt dialog, the message box, the fields and the end of the program.
#include "app/window/calculation/qt_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStyle>
#include <QSvgRenderer>
#include <QTcpServer>
#include <csignal>
#include "app/window/calculation/main_window.h"
#include "app/window/dialogs/dialog_runner.h"
#include "app/window/dialogs/input_dialog.h"
#include "app/window/dialogs/report_preview.h"
#include "app/window/drawing/diagram_view.h"
#include "app/window/start/termination_signals.h"
#include "dialog_script.h"
#include "entry/prompt_texts.h"
#include "main_window_runs.h"
#include "output/section_table.h"
#include "qt_gtest_printers.h"

namespace {

// Both the message box's title and the prompt titles are checked against this; the step prompt's
// title is this text, " — ", then the step title.
const char kTitle[] = "超高渐变段横坡计算";
// The longest prompt of the parameter dialogue.
const char kLongPrompt[] =
    "明确平曲线走向 : 右偏输入大于零的任意正整数 (1,2,3,...), 左偏输入小于零的任意负整数 "
    "(-1,-2,-3,...) ";

// A bare window with the eleven fields, standing in for the main window.
class HostWindow {
 public:
  // Builds a plain QWidget with the parts QtHost needs. The fields are created before the host so
  // that the host gets their pointers, and they are parented to window_, which owns and deletes
  // them.
  HostWindow() {
    window_.setWindowTitle(kTitle);
    WindowParts parts;
    parts.window = &window_;
    // Names run Text1 to Text11 (i + 1) so that field(number) and TextField::Text10 count the same
    // way; field(10) is the tenth QLineEdit.
    for (std::size_t i = 0; i < parts.fields.size(); ++i) {
      parts.fields[i] = new QLineEdit(&window_);
      parts.fields[i]->setObjectName(QString("Text%1").arg(i + 1));
    }
    // The note label is found by the name "NoteLine" in the main-window tests; here it only has to
    // exist for the host.
    parts.note = new QLabel(&window_);
    parts.note->setObjectName("NoteLine");
    // The host keeps references to runner_ and the parts, so it is made last and, being declared
    // last, is destroyed first.
    host_ = std::make_unique<QtHost>(parts, runner_);
    // 700 by 660 leaves room for the test button at (10, 600) to (90, 630), and it is the width
    // that every prompt dialog must stay within.
    window_.resize(700, 660);
    window_.show();
  }

  QtHost& host() { return *host_; }
  QWidget& widget() { return window_; }
  // Looks the field up by object name, so a number outside 1 to 11 gives nullptr.
  QLineEdit* field(int number) {
    return window_.findChild<QLineEdit*>(QString("Text%1").arg(number));
  }

 private:
  // The order of declaration matters: runner_ is built from &window_, so window_ must already
  // exist.
  QWidget window_;
  DialogRunner runner_{&window_};
  std::unique_ptr<QtHost> host_;
};

// name becomes the suffix of the test's name; an expected of std::nullopt means the reply must
// count as Cancel.
struct ReplyCase {
  const char* name;
  Reply reply;
  std::optional<std::string> expected;
};

class InputBoxReply : public testing::TestWithParam<ReplyCase> {};

// One scripted reply per case; allRepliesUsed shows that the dialog really was shown and answered,
// not skipped.
TEST_P(InputBoxReply, GivesTheTypedTextOrCancel) {
  HostWindow window;
  DialogScript script({GetParam().reply});
  EXPECT_EQ(GetParam().expected, window.host().InputBox("输入起始横坡 I1 :"));
  EXPECT_TRUE(script.allRepliesUsed());
}

// Enter and OK return the text exactly as typed, leading blanks included, so " N" stays " N".
// Escape, Cancel and closing give std::nullopt even though "3" was typed.
INSTANTIATE_TEST_SUITE_P(
    QtHost, InputBoxReply,
    testing::Values(ReplyCase{"EnterOnEmptyField", {"", Answer::Enter}, ""},
                    ReplyCase{"EnterAfterNumber", {"12.5", Answer::Enter}, "12.5"},
                    ReplyCase{"EnterKeepsBlanks", {" N", Answer::Enter}, " N"},
                    ReplyCase{"OkButton", {"-1", Answer::OkButton}, "-1"},
                    ReplyCase{"Escape", {"3", Answer::Escape}, std::nullopt},
                    ReplyCase{"CancelButton", {"3", Answer::CancelButton}, std::nullopt},
                    ReplyCase{"ClosingTheDialog", {"3", Answer::Close}, std::nullopt}),
    [](const testing::TestParamInfo<ReplyCase>& info) { return info.param.name; });

struct KeyCase {
  const char* name;
  Reply reply;
  KeyAnswer expected;
};

class KeyPromptAnswer : public testing::TestWithParam<KeyCase> {};

// The final true of Prompt asks for the key prompt. The hook checks, while the dialog is open,
// that its LastSection button shows with its label.
TEST_P(KeyPromptAnswer, GoesOnOrToTheLastSection) {
  HostWindow window;
  DialogScript script({GetParam().reply});
  script.setDialogHook([](QWidget* dialog) {
    auto* last = dialog->findChild<QPushButton*>("LastSection");
    ASSERT_NE(nullptr, last);
    EXPECT_TRUE(last->isVisible());
    EXPECT_EQ(QString("显示最后断面"), last->text());
  });
  // Only the LastSection button and the End key give KeyAnswer::Last. Every other way out, Cancel
  // and closing among them, goes on to the next section.
  EXPECT_EQ(GetParam().expected,
            window.host().AskForKey(Prompt(prompt::kKeyPrompt, "下一断面 1/9", {}, true)));
  EXPECT_TRUE(script.allRepliesUsed());
}

INSTANTIATE_TEST_SUITE_P(
    QtHost, KeyPromptAnswer,
    testing::Values(KeyCase{"Enter", {"", Answer::Enter}, KeyAnswer::Next},
                    KeyCase{"TypedAndOk", {"x", Answer::OkButton}, KeyAnswer::Next},
                    KeyCase{"Escape", {"", Answer::Escape}, KeyAnswer::Next},
                    KeyCase{"CancelButton", {"", Answer::CancelButton}, KeyAnswer::Next},
                    KeyCase{"ClosingTheDialog", {"", Answer::Close}, KeyAnswer::Next},
                    KeyCase{"LastSectionButton", {"", Answer::LastSectionButton}, KeyAnswer::Last},
                    KeyCase{"EndKey", {"", Answer::EndKey}, KeyAnswer::Last}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// The counterpart of the key prompt: a value prompt hides LastSection, and End only moves the
// cursor in the line, leaving the dialog open.
TEST(QtHost, ValuePromptsHaveNoButtonToTheLastSectionAndEndStaysInTheLine) {
  HostWindow window;
  DialogScript script({{"12", Answer::Enter}});
  script.setDialogHook([](QWidget* dialog) {
    EXPECT_FALSE(dialog->findChild<QPushButton*>("LastSection")->isVisible());
    QTest::keyClick(dialog->findChild<QLineEdit*>(), Qt::Key_End);
    EXPECT_TRUE(dialog->isVisible());
  });
  EXPECT_EQ("12", window.host().InputBox("输入起始横坡 I1 :"));
  EXPECT_TRUE(script.allRepliesUsed());
}

// The hook runs while the dialog is open, so it can read the label, the focus and the button texts
// before the scripted Enter closes it.
TEST(QtHost, InputBoxShowsItsTitleAndThePromptBrokenOnlyBetweenItsPieces) {
  HostWindow window;
  DialogScript script({{"", Answer::Enter}});
  script.setDialogHook([&](QWidget* dialog) {
    EXPECT_EQ(QString("超高渐变段横坡计算 — 第 1 步：平曲线走向"), dialog->windowTitle());
    auto* label = dialog->findChild<QLabel*>();
    const QStringList lines = label->text().split('\n');
    EXPECT_EQ(2, lines.size()) << label->text().toStdString();
    // Each line is whole pieces, and all of it shows.
    const std::vector<std::string> pieces = prompt::PromptPieces(kLongPrompt);
    // next walks the pieces. For each line, pieces are joined until the trimmed join equals the
    // line. With pieces A, B, C and lines "A B" and "C", the first line takes A and B and the
    // second takes C, leaving next at 3. A line that is not whole pieces runs next to the end and
    // fails the EXPECT below.
    size_t next = 0;
    for (const QString& line : lines) {
      std::string joined;
      while (next < pieces.size() && QString::fromStdString(joined).trimmed() != line) {
        joined += pieces[next++];
      }
      EXPECT_EQ(line, QString::fromStdString(joined).trimmed());
      EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->width());
    }
    // next reaching the end proves that no piece was dropped and that the two lines hold the whole
    // prompt.
    EXPECT_EQ(pieces.size(), next);
    auto* edit = dialog->findChild<QLineEdit*>();
    EXPECT_EQ(QString(), edit->text());
    EXPECT_EQ(edit, dialog->focusWidget());
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    EXPECT_EQ(QString("确定"), buttons->button(QDialogButtonBox::Ok)->text());
    EXPECT_EQ(QString("取消"), buttons->button(QDialogButtonBox::Cancel)->text());
  });
  window.host().InputBox(Prompt(kLongPrompt, prompt::StepTitle(prompt::kTurnDirection)));
  // The script records the prompt unbroken: the line break lives only in the label's text.
  EXPECT_EQ(QStringList{kLongPrompt}, script.prompts());
}

// Gathers the key prompt, the output question and each step's first, reentry and confirm texts.
// Each one is answered with Enter on an empty field, so each InputBox returns "".
TEST(QtHost, EveryPromptOfTheDialogueFitsOnTwoLines) {
  HostWindow window;
  std::vector<std::string> texts = {prompt::kKeyPrompt, prompt::kOutputQuestion};
  for (const EntryPrompts* step : prompt::kSteps) {
    texts.insert(texts.end(), {step->first, step->reentry, step->confirm});
  }
  std::vector<Reply> replies(texts.size(), Reply{"", Answer::Enter});
  DialogScript script(replies);
  script.setDialogHook([&](QWidget* dialog) {
    auto* label = dialog->findChild<QLabel*>();
    // At most one '\n' means at most two lines.
    EXPECT_LE(label->text().count('\n'), 1) << label->text().toStdString();
    EXPECT_LE(dialog->width(), window.widget().width());
  });
  for (const std::string& text : texts) {
    EXPECT_EQ("", window.host().InputBox(Prompt(text, "title"))) << text;
  }
  EXPECT_EQ(static_cast<int>(texts.size()), script.prompts().size());
  EXPECT_TRUE(script.allRepliesUsed());
}

// The third argument of Prompt is the text offered again. The first dialog must show it fully
// selected, so that typing replaces it. The second prompt offers nothing and starts empty.
TEST(QtHost, ARefusedReplyIsOfferedAgainAllSelected) {
  HostWindow window;
  DialogScript script({{"", Answer::Enter}, {"K12+345.678", Answer::Enter}});
  int prompt = 0;
  script.setDialogHook([&](QWidget* dialog) {
    auto* edit = dialog->findChild<QLineEdit*>();
    // prompt++ == 0 tells the first dialog from the second; the counter lives outside the hook
    // because the hook runs once per dialog.
    if (prompt++ == 0) {
      EXPECT_EQ(QString("K12+345.67x"), edit->text());
      EXPECT_EQ(QString("K12+345.67x"), edit->selectedText());
    } else {
      EXPECT_EQ(QString(), edit->text());
    }
  });
  // Enter alone takes the offered text as it stands; typing replaces it.
  EXPECT_EQ("K12+345.67x",
            window.host().InputBox(Prompt("输入超高渐变段起点桩号 :", "t", "K12+345.67x")));
  EXPECT_EQ("K12+345.678", window.host().InputBox(Prompt("输入超高渐变段起点桩号 :", "t")));
}

// The click at (50, 615) falls inside the button, and Space would press it if it had focus.
// Neither may reach it while the prompt is open.
TEST(QtHost, TheWindowTakesNoInputWhileAPromptWaits) {
  HostWindow window;
  auto* button = new QPushButton("button", &window.widget());
  button->setGeometry(10, 600, 80, 30);
  button->show();
  QSignalSpy clicks(button, &QPushButton::clicked);
  DialogScript script({{"", Answer::Enter}});
  script.setDialogHook([&](QWidget*) {
    QTest::mouseClick(window.widget().windowHandle(), Qt::LeftButton, {}, QPoint(50, 615));
    QTest::keyClick(window.widget().windowHandle(), Qt::Key_Space);
  });
  window.host().InputBox("输入起始横坡 I1 :");
  EXPECT_EQ(0, clicks.count());
  // Afterwards it does again.
  QTest::mouseClick(window.widget().windowHandle(), Qt::LeftButton, {}, QPoint(50, 615));
  // Once the prompt has closed, the same click presses the button, which shows that the window was
  // blocked and not broken.
  EXPECT_EQ(1, clicks.count());
}

// The box no longer exists once ShowMessage returns, so its title, its OK text and its icon are
// captured inside the hook.
TEST(QtHost, ShowMessageShowsTheTextWithAnOkButton) {
  HostWindow window;
  QString title;
  QString okText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  DialogScript script({});
  script.setDialogHook([&](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(nullptr, box);
    title = box->windowTitle();
    okText = box->button(QMessageBox::Ok)->text();
    icon = box->icon();
  });
  window.host().ShowMessage("打印机不能使用");
  EXPECT_EQ(QStringList{"打印机不能使用"}, script.messages());
  EXPECT_EQ(QString(kTitle), title);
  EXPECT_EQ(QString("确定"), okText);
  EXPECT_EQ(QMessageBox::Warning, icon);
}

// Every field is filled first so that any stray write to another field would show. The leading
// blank of " K12+345.678" must survive, and GetText reads it back unchanged.
TEST(QtHost, SetTextReplacesTheWholeTextOfItsFieldOnly) {
  HostWindow window;
  for (int number = 1; number <= 11; ++number)
    window.field(number)->setText("typed by the user");
  window.host().SetText(TextField::Text10, " K12+345.678");
  for (int number = 1; number <= 11; ++number) {
    const QString expected = number == 10 ? " K12+345.678" : "typed by the user";
    EXPECT_EQ(expected, window.field(number)->text()) << "Text" << number;
  }
  EXPECT_EQ(" K12+345.678", window.host().GetText(TextField::Text10));
  EXPECT_EQ("typed by the user", window.host().GetText(TextField::Text11));
}

// End is called from a zero-delay timer, so it runs inside the exec below; that exec must then
// return 0.
TEST(QtHost, EndLeavesTheEventLoop) {
  HostWindow window;
  QTimer::singleShot(0, [&] { window.host().End(); });
  // Should End fail, this leaves the loop with another code instead of hanging the test.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(1); });
  watchdog.start(30000);
  EXPECT_EQ(0, QApplication::exec());
}

// A prompt whose native window is destroyed while it waits (as another program may do) counts
// as Cancel, a message as OK; the host makes a new dialog for what comes next.
TEST(QtHost, ADialogWhoseWindowIsDestroyedCountsAsCancelled) {
  // Every 5 ms the timer looks for an open dialog and destroys its native window once per phase.
  // The destroyed flag stops it from destroying the host's next dialog within the same phase.
  HostWindow window;
  bool destroyed = false;
  QTimer destroyer;
  QObject::connect(&destroyer, &QTimer::timeout, [&] {
    if (QWidget* dialog = window.host().openDialog(); dialog != nullptr && !destroyed) {
      destroyed = true;
      dialog->windowHandle()->destroy();
    }
  });
  destroyer.start(5);
  // Even with "2" offered, losing the window yields std::nullopt, the same as Cancel.
  EXPECT_EQ(std::nullopt, window.host().InputBox(Prompt("输入起始横坡 I1 :", "t", "2")));
  EXPECT_TRUE(destroyed);
  // Reset so that the message box, too, is destroyed once.
  destroyed = false;
  window.host().ShowMessage("打印失败：打印机缺纸");  // returns instead of waiting for ever
  EXPECT_TRUE(destroyed);
  // Stopped before the scripted prompt, so that the last dialog is left alone and answered
  // normally.
  destroyer.stop();
  // The next prompt is shown and answered as usual.
  DialogScript script({{"6", Answer::Enter}});
  EXPECT_EQ("6", window.host().InputBox("输入全超高横坡 :"));
}

// End fires after 20 ms, while the first prompt waits, and that prompt returns std::nullopt. The
// counter starts only then, so it counts only dialogs opened later.
TEST(QtHost, EndWhileAPromptWaitsAnswersItAndEveryLaterOneAtOnce) {
  HostWindow window;
  QTimer::singleShot(20, [&] { window.host().End(); });
  int later_prompts = 0;
  QTimer counter;
  QObject::connect(&counter, &QTimer::timeout,
                   [&] { later_prompts += window.host().openDialog() != nullptr ? 1 : 0; });
  EXPECT_EQ(std::nullopt, window.host().InputBox("输入起始横坡 I1 :"));
  counter.start(1);
  for (int i = 0; i < 100; ++i) {
    // After End, each of the 100 prompts returns std::nullopt at once and opens no dialog;
    // later_prompts stays 0.
    EXPECT_EQ(std::nullopt, window.host().InputBox("单击键显示计算结果 :"));
  }
  window.host().ShowMessage("no box");
  counter.stop();
  EXPECT_EQ(0, later_prompts);
  // End left every event loop; one run to its end lets the next test's loops run again.
  QTimer::singleShot(0, [] { QApplication::exit(0); });
  QApplication::exec();
}

// The question each delivery without a printer is expected to ask, as the script records it.
const QString kPdfQuestion = QStringLiteral("未找到打印机，是否将计算书保存为 PDF 文件？");

// Without a printer the host asks whether to save the report as a PDF file, and where; a No or
// a cancelled file dialog declines the whole document, and the next one asks again.
TEST(QtHost, WithoutAPrinterAsksForAPdfFileForEachDocument) {
  // The replies trace three deliveries. No declines the first. Yes, then Escape on the file
  // dialog, declines the second. Yes, then SaveAs with a path, saves the third. The script records
  // each file dialog as "file dialog".
  HostWindow window;
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("计算书"));
  DialogScript script({{"", Answer::No},
                       {"", Answer::Yes},
                       {"", Answer::Escape},
                       {"", Answer::Yes},
                       {pdf, Answer::SaveAs}});
  QtHost& host = window.host();
  Report report;
  report.noun = "计算书";
  report.SetPrintPosition(1500, 1000);
  report.PrintLine({{27, "saved"}});
  EXPECT_EQ(DeliveryFailure::Declined, host.DeliverReport(report).failure);
  EXPECT_EQ(DeliveryFailure::Declined, host.DeliverReport(report).failure);
  const Delivery saved = host.DeliverReport(report);
  ASSERT_TRUE(saved.ok()) << saved.reason;
  EXPECT_EQ(QStringList({kPdfQuestion, kPdfQuestion, "file dialog", kPdfQuestion, "file dialog"}),
            script.messages());
  // The path was given without an extension; the saved file gets ".pdf" added.
  EXPECT_EQ((pdf + ".pdf").toStdString(), saved.file);
  EXPECT_TRUE(QFile::exists(pdf + ".pdf"));
  EXPECT_TRUE(script.allRepliesUsed());
}

// The run of SingleRun opens 18 dialogs, counted in checked. The key prompt, titled
// SectionTitle(1, 1), must lie left of Px(3480). Every other prompt must end above Px(4680),
// inside the window's width.
TEST(QtHost, PromptsStandAboveThePanelAndTheKeyPromptLeftOfIt) {
  MainWindow window;
  window.show();
  DialogScript script(SingleRun());
  int checked = 0;
  script.setDialogHook([&](QWidget* dialog) {
    // Placed after the frame is known: let that happen first.
    QTest::qWait(5);
    const QRect place = InWindow(dialog, window);
    SCOPED_TRACE(dialog->windowTitle().toStdString());
    if (dialog->windowTitle() == QString::fromStdString(prompt::SectionTitle(1, 1))) {
      EXPECT_LT(place.right(), Px(3480));
      // top at most 9120 and bottom at least 7560 means that the prompt overlaps band 4, not that
      // it lies inside it.
      EXPECT_LE(place.top(), Px(9120));  // beside band 4, from 7560 to 9120 twips
      EXPECT_GE(place.bottom(), Px(7560));
    } else {
      EXPECT_LT(place.bottom(), Px(4680));
      EXPECT_GE(place.left(), 0);
      EXPECT_LE(place.right(), window.width());
    }
    ++checked;
  });
  QTest::mouseClick(Button(window, "Command1"), Qt::LeftButton);
  EXPECT_EQ(18, checked);
}

// The small key prompt: its title is read whole at every count, and it stays left of the panel
// beside the result fields.
TEST(QtHost, TheKeyPromptsTitleFitsUpToTheLargestRun) {
  MainWindow window;
  window.show();
  // Titles from the smallest count to the largest, 32767 of 32767. Each is answered with an empty
  // reply.
  const std::pair<int, int> sections[] = {{1, 1}, {999, 1000}, {20000, 32767}, {32767, 32767}};
  std::vector<Reply> replies(std::size(sections), Reply{""});
  DialogScript script(replies);
  script.setDialogHook([&](QWidget* dialog) {
    QTest::qWait(5);
    const QString title = dialog->windowTitle();
    SCOPED_TRACE(title.toStdString());
    // The room the dialog gives its title must hold the bold title plus 60 px, and the frame must
    // be at least that wide.
    const int room = static_cast<InputDialog*>(dialog)->widthForTitle(title);
    // The bold title alone, and room beside it for the title bar's icon and buttons.
    QFont bold = QApplication::font("QMdiSubWindowTitleBar");
    bold.setBold(true);
    EXPECT_GE(room, QFontMetrics(bold).horizontalAdvance(title) + 60);
    EXPECT_GE(dialog->frameGeometry().width(), room);
    EXPECT_LT(InWindow(dialog, window).right(), Px(3480));
  });
  for (const auto& [section, count] : sections) {
    window.host().AskForKey(
        Prompt(prompt::kKeyPrompt, prompt::SectionTitle(section, count), {}, true));
  }
  EXPECT_TRUE(script.allRepliesUsed());
}

// A prompt whose window goes away counts as its Cancel: at a confirmation the value stands and
// the dialogue goes on; at a value prompt the click is abandoned as after Cancel.
TEST(QtHost, APromptWhoseWindowIsDestroyedCountsAsItsCancel) {
  // A first full run fills the fields, and k1 keeps Text1 as that run left it. The second run is
  // cut to 7 replies. The fifth reply types 200, the sixth loses K1's confirmation and the seventh
  // loses I1's prompt.
  MainWindow window;
  window.show();
  Calculate(window, SingleRun());
  const QString k1 = window.findChild<QLineEdit*>("Text1")->text();
  std::vector<Reply> replies = SingleRun();
  replies.resize(7);
  replies[4] = {"200"};
  replies[5] = {"", Answer::DestroyWindow};  // K1's confirmation: K1 200 stands
  replies[6] = {"", Answer::DestroyWindow};  // I1's prompt: the click is abandoned
  DialogScript script(replies);
  QStringList shown;
  script.setDialogHook([&](QWidget*) { shown << window.findChild<QLineEdit*>("Text1")->text(); });
  QTest::mouseClick(Button(window, "Command1"), Qt::LeftButton);
  EXPECT_TRUE(script.allRepliesUsed());
  // K1 as each of its prompts and I1's found it.
  EXPECT_EQ(QStringList({" K0+100.000", " K0+200.000", " K0+200.000"}), shown.mid(4));
  EXPECT_EQ(k1, window.findChild<QLineEdit*>("Text1")->text());
}

// A lost first prompt abandons the click. The next click's full run then gives its usual Text6, "
// K0+115.000".
TEST(QtHost, AfterALostPromptTheNextClickRunsAsUsual) {
  MainWindow window;
  window.show();
  {
    DialogScript script({{"", Answer::DestroyWindow}});
    QTest::mouseClick(Button(window, "Command1"), Qt::LeftButton);
    EXPECT_TRUE(script.allRepliesUsed());
  }
  Calculate(window, SingleRun());
  EXPECT_EQ(QString(" K0+115.000"), window.findChild<QLineEdit*>("Text6")->text());
}

}  // namespace
