// Tests of the main window: the form's controls, its painting, focus order and commands.
#include "app/window/calculation/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <map>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTcpServer>
#include <QWindow>
#include <csignal>
#include "app/window/dialogs/input_dialog.h"
#include "app/window/dialogs/report_preview.h"
#include "app/window/drawing/diagram_view.h"
#include "app/window/route/route_window.h"
#include "app/window/start/termination_signals.h"
#include "dialog_script.h"
#include "entry/prompt_texts.h"
#include "main_window_runs.h"
#include "output/section_table.h"
#include "qt_gtest_printers.h"

namespace {

// The form is given in twips; the window works in logical pixels of 15 twips.
QRect Pixels(int left, int top, int width, int height) {
  // Each value must be a multiple of 15, or the integer division below would drop the remainder
  // and the expected rectangle would be off by part of a pixel. The check is non-fatal, so the
  // conversion still returns a rectangle.
  for (int twips : {left, top, width, height})
    EXPECT_EQ(0, twips % 15) << twips << " twips is no whole pixel";
  // For example, Label1's {5040, 4920, 1815, 255} becomes QRect(336, 328, 121, 17).
  return QRect(left / 15, top / 15, width / 15, height / 15);
}

// Looks a child up by object name and type at any depth. findChild returns nullptr when the name
// is absent or the child is of another type, so a failure here names the control before the caller
// uses the pointer.
template <typename Control>
Control* Find(MainWindow& window, const QString& name) {
  auto* control = window.findChild<Control*>(name);
  EXPECT_NE(nullptr, control) << name.toStdString();
  return control;
}

// One row of the form's layout: an object name and its rectangle in twips, which Pixels turns into
// the pixel rectangle the widget must have.
struct ControlCase {
  const char* name;
  int left, top, width, height;  // twips
};

// Twenty-two labels, eleven text fields and three buttons. Every value is a multiple of 15, e.g.
// 1815 → 121, 285 → 19, 375 → 25 pixels.
const ControlCase kControls[] = {
    {"Label1", 5040, 4920, 1815, 255},  {"Label9", 4920, 5160, 255, 255},
    {"Text1", 5160, 5160, 1575, 285},   {"Label3", 6960, 4920, 1815, 255},
    {"Label7", 7080, 5160, 255, 255},   {"Text3", 7320, 5160, 1215, 285},
    {"Label2", 5040, 5880, 1815, 255},  {"Label10", 4920, 6120, 255, 255},
    {"Text2", 5160, 6120, 1575, 285},   {"Label4", 6960, 5880, 1815, 255},
    {"Label8", 7080, 6120, 255, 255},   {"Text4", 7320, 6120, 1215, 285},
    {"Label19", 4200, 6840, 1815, 255}, {"Label20", 4080, 7080, 255, 255},
    {"Text10", 4320, 7080, 1455, 285},  {"Label5", 6360, 6840, 1455, 255},
    {"Label11", 6120, 7080, 255, 255},  {"Text5", 6360, 7080, 1335, 285},
    {"Label17", 8400, 6840, 855, 255},  {"Label18", 7800, 7080, 375, 255},
    {"Text9", 8160, 7080, 1335, 285},   {"Label6", 4680, 8160, 975, 255},
    {"Label12", 4080, 8400, 255, 255},  {"Text6", 4320, 8400, 1575, 285},
    {"Label15", 6240, 8160, 1215, 255}, {"Label16", 6000, 8400, 255, 255},
    {"Text8", 6240, 8400, 1215, 285},   {"Label13", 8160, 7800, 1215, 255},
    {"Label14", 7680, 8040, 495, 255},  {"Text7", 8160, 8040, 1215, 285},
    {"Label21", 8160, 8400, 1215, 255}, {"Label22", 7680, 8640, 495, 255},
    {"Text11", 8160, 8640, 1215, 285},  {"Command1", 5400, 9360, 855, 375},
    {"Command2", 6480, 9360, 855, 375}, {"Command3", 7560, 9360, 855, 375},
};

// geometry() is relative to the control's parent widget, so these rectangles hold only while each
// control sits in a parent whose origin is the form's origin.
TEST(MainWindow, PlacesEveryControlAtItsFormPosition) {
  MainWindow window;
  for (const ControlCase& c : kControls) {
    QWidget* control = Find<QWidget>(window, c.name);
    EXPECT_EQ(Pixels(c.left, c.top, c.width, c.height), control->geometry()) << c.name;
  }
  // The regular-expression counts match the table's 22, 11 and 3, so any Label, Text or Command
  // child the table does not list fails here.
  EXPECT_EQ(22, window.findChildren<QLabel*>(QRegularExpression("^Label")).size());
  EXPECT_EQ(11, window.findChildren<QLineEdit*>(QRegularExpression("^Text")).size());
  EXPECT_EQ(3, window.findChildren<QPushButton*>(QRegularExpression("^Command")).size());
  // The route window's button stands in the free space left of the panel (3480 twips).
  const auto* route = window.findChild<QPushButton*>("RouteWindowButton");
  ASSERT_NE(nullptr, route);
  // QRect::right() is left + width − 1, and 3480 / 15 = 232, so the button's last pixel column
  // must be 231 or less.
  EXPECT_LT(route->geometry().right(), 3480 / 15);
}

// The minimum sizes are 10350 / 15 = 690 by 9750 / 15 = 650 pixels.
TEST(MainWindow, OpensTitledAndLargeEnoughForTheWholeForm) {
  MainWindow window;
  EXPECT_EQ(QString("超高渐变段横坡计算"), window.windowTitle());
  // Only a lower bound: a window opened larger than the form still passes.
  EXPECT_GE(window.width(), 10350 / 15);
  EXPECT_GE(window.height(), 9750 / 15);
}

// An object name and the exact caption its label must show, leading spaces included.
struct LabelCase {
  const char* name;
  const char* text;
};

// Captions checked against the 9-point serif request in CaptionLabelsAreSongtiNinePointBold.
const LabelCase kCaptionLabels[] = {
    {"Label1", "超高渐变段起点桩号"},  {"Label3", "超高渐变段起点横坡"},
    {"Label2", "超高渐变段终点桩号"},  {"Label4", "超高渐变段终点横坡"},
    {"Label19", "第一个计算断面桩号"}, {"Label5", "超高渐变段长度"},
    {"Label17", "断面间距"},           {"Label6", "待定点桩号"},
    {"Label15", "计算中线长度"},       {"Label13", "左侧断面横坡"},
    {"Label21", "右侧断面横坡"},
};

// Symbol captions; " I1", " L" and others keep a leading space, and the comparison with
// label->text() is exact.
const LabelCase kSymbolLabels[] = {
    {"Label9", "K1"},  {"Label7", " I1"},    {"Label10", "K2"},    {"Label8", " I2"},
    {"Label20", "KI"}, {"Label11", " L"},    {"Label18", " DL"},   {"Label12", "Kp"},
    {"Label16", "Lp"}, {"Label14", "Ip(L)"}, {"Label22", "Ip(R)"},
};

// The requested face, its size and weight, and the installed face that stands in for it.
void ExpectFont(const QFont& font, const QString& family, double points, const QString& face,
                const char* control) {
  // The first three checks test what the window asked for. The last tests what QFontInfo resolves
  // it to, which depends on the fonts installed where the tests run.
  EXPECT_EQ(family, font.family()) << control;
  // 8.25 and 9 are exact in binary, so EXPECT_DOUBLE_EQ can match them exactly.
  EXPECT_DOUBLE_EQ(points, font.pointSizeF()) << control;
  EXPECT_EQ(QFont::Bold, font.weight()) << control;
  EXPECT_EQ(face, QFontInfo(font).family()) << control;
}

// Checks one label's text, its left alignment, that it has no frame and no word wrap, and that it
// fills no background of its own.
void ExpectPlainLabel(QLabel* label, const char* text, const char* name) {
  EXPECT_EQ(QString(text), label->text()) << name;
  // Masking with AlignHorizontal_Mask ignores the vertical flags, so AlignLeft | AlignVCenter
  // still passes.
  EXPECT_EQ(Qt::AlignLeft, label->alignment() & Qt::AlignHorizontal_Mask) << name;
  EXPECT_EQ(QFrame::NoFrame, label->frameShape()) << name;
  EXPECT_FALSE(label->wordWrap()) << name;
  // With autoFillBackground off, the label paints nothing behind its text. The colour around it
  // comes from what its parent paints.
  EXPECT_FALSE(label->autoFillBackground()) << name;
  // The palette the label resolves must still carry the form's cream colour in its background
  // role.
  EXPECT_EQ(QColor(255, 255, 192), label->palette().color(label->backgroundRole())) << name;
  // Not cut off at the right edge.
  EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << name;
}

// Runs ExpectPlainLabel and ExpectFont over every caption label.
TEST(MainWindow, CaptionLabelsAreSongtiNinePointBold) {
  MainWindow window;
  for (const LabelCase& c : kCaptionLabels) {
    auto* label = Find<QLabel>(window, c.name);
    ExpectPlainLabel(label, c.text, c.name);
    ExpectFont(label->font(), "宋体", 9, "Noto Serif CJK SC", c.name);
  }
}

// The same checks as the caption labels, against the 8.25-point sans-serif request.
TEST(MainWindow, SymbolLabelsAreSansSerifEightPointBold) {
  MainWindow window;
  for (const LabelCase& c : kSymbolLabels) {
    auto* label = Find<QLabel>(window, c.name);
    ExpectPlainLabel(label, c.text, c.name);
    ExpectFont(label->font(), "MS Sans Serif", 8.25, "Liberation Sans Narrow", c.name);
  }
}

// Goes by number through Text1 to Text11, the eleven fields the placement test counts.
TEST(MainWindow, FieldsStartEmptySingleLineFramedWhiteAndReadOnly) {
  MainWindow window;
  for (int number = 1; number <= 11; ++number) {
    const QString name = QString("Text%1").arg(number);
    auto* field = Find<QLineEdit>(window, name);
    const std::string label = name.toStdString();
    EXPECT_EQ(QString(), field->text()) << label;
    EXPECT_TRUE(field->hasFrame()) << label;
    // Read-only is what keeps typing from changing a field in
    // TypingEnterAndEscapeInAFieldChangeAndClickNothing.
    EXPECT_TRUE(field->isReadOnly()) << label;
    EXPECT_EQ(Qt::AlignLeft, field->alignment() & Qt::AlignHorizontal_Mask) << label;
    // QPalette::Base is the colour a QLineEdit fills behind its text; QPalette::Text is the colour
    // of the text itself.
    EXPECT_EQ(QColor(Qt::white), field->palette().color(QPalette::Base)) << label;
    EXPECT_EQ(QColor(Qt::black), field->palette().color(QPalette::Text)) << label;
    ExpectFont(field->font(), "MS Sans Serif", 8.25, "Liberation Sans Narrow", label.c_str());
  }
}

// A button's name, its caption and the fill colour the colour test samples.
struct ButtonCase {
  const char* name;
  const char* text;
  QColor colour;  // invalid: the style's own button colour
};

// Command3 carries an invalid QColor, so ArePaintedUnderTheApplicationStyle expects the style
// palette's Button colour for it.
const ButtonCase kButtons[] = {
    {"Command1", "计 算", QColor(192, 255, 192)},
    {"Command2", "退 出", QColor(255, 192, 192)},
    {"Command3", "打 印", QColor()},
};

// No button is default or auto-default. If one were, Return in a field could click it, and the
// Enter test below would fail.
TEST(MainWindow, ButtonsHaveTheirCaptionsAndFontAndNoneIsDefault) {
  MainWindow window;
  for (const ButtonCase& c : kButtons) {
    auto* button = Find<QPushButton>(window, c.name);
    EXPECT_EQ(QString(c.text), button->text()) << c.name;
    ExpectFont(button->font(), "宋体", 9, "Noto Serif CJK SC", c.name);
    EXPECT_FALSE(button->isDefault()) << c.name;
    EXPECT_FALSE(button->autoDefault()) << c.name;
  }
}

// QApplication::setStyle is application-wide. TearDown puts Fusion back after each style, so later
// tests never run under a style chosen here.
class ButtonColours : public testing::TestWithParam<QString> {
 protected:
  void TearDown() override { QApplication::setStyle("Fusion"); }
};

// Runs once for each style QStyleFactory::keys() reports on the machine, so the number of cases
// depends on the platform.
TEST_P(ButtonColours, ArePaintedUnderTheApplicationStyle) {
  QApplication::setStyle(GetParam());
  MainWindow window;
  window.show();
  for (const ButtonCase& c : kButtons) {
    auto* button = Find<QPushButton>(window, c.name);
    // grab() renders the shown button into a pixmap, and the pixel is read from that image.
    const QImage image = button->grab().toImage();
    // Left of the caption, inside the frame.
    const QColor painted = image.pixelColor(6, image.height() / 2);
    // A valid table colour must appear exactly. Otherwise the button must show the palette colour
    // the application gives it.
    const QColor expected =
        c.colour.isValid() ? c.colour : QApplication::palette(button).color(QPalette::Button);
    EXPECT_EQ(expected, painted) << c.name;
  }
}

// Each case is named after its style key, which becomes part of the test name.
INSTANTIATE_TEST_SUITE_P(MainWindow, ButtonColours, testing::ValuesIn(QStyleFactory::keys()),
                         [](const testing::TestParamInfo<QString>& info) {
                           return info.param.toStdString();
                         });

// A line's two ends in twips and the width in pixels its pen must cover.
struct LineCase {
  const char* name;
  int x1, y1, x2, y2;  // twips
  int penWidth;        // pixels
};

// The four 3-pixel lines frame the panel from (232, 312) to (688, 608) pixels. The 2-pixel lines
// cross it at y = 376, 440 and 504, i.e. 5640, 6600 and 7560 twips.
const LineCase kLines[] = {
    {"Line1", 3480, 4680, 10320, 4680, 3}, {"Line2", 3480, 4680, 3480, 9120, 3},
    {"Line3", 3480, 9120, 10320, 9120, 3}, {"Line4", 10320, 4680, 10320, 9120, 3},
    {"Line7", 3480, 5640, 10320, 5640, 2}, {"Line5", 3480, 6600, 10320, 6600, 2},
    {"Line6", 3480, 7560, 10320, 7560, 2},
};

TEST(MainWindow, PaintsTheBackgroundAndThePanelLines) {
  MainWindow window;
  // The window is grabbed without being shown; the image is the window's own rendering.
  const QImage image = window.grab().toImage();
  const QColor lineColour(192, 64, 0);
  EXPECT_EQ(QColor(255, 255, 192), image.pixelColor(10, 10));
  // (240, 320) lies right of the left border at x = 232 and between the top border at y = 312 and
  // Line7 at y = 376.
  EXPECT_EQ(QColor(255, 255, 192), image.pixelColor(240, 320));  // inside band 1
  for (const LineCase& line : kLines) {
    // Across the line at its middle, the run of line-coloured pixels is the pen width.
    const QPoint middle((line.x1 + line.x2) / 2 / 15, (line.y1 + line.y2) / 2 / 15);
    const bool horizontal = line.y1 == line.y2;
    int run = 0;
    // Counts line-coloured pixels within 5 pixels on either side of the line, not a contiguous
    // run. The nearest other line is 64 pixels away, so it adds nothing. image.valid keeps the
    // samples inside the image.
    for (int offset = -5; offset <= 5; ++offset) {
      const QPoint p = horizontal ? middle + QPoint(0, offset) : middle + QPoint(offset, 0);
      run += image.valid(p) && image.pixelColor(p) == lineColour ? 1 : 0;
    }
    // Only pixels exactly of the line colour are counted. An anti-aliased edge in a blended colour
    // makes the count smaller than the pen width.
    EXPECT_EQ(line.penWidth, run) << line.name;
    // And the line reaches both of its ends.
    EXPECT_EQ(lineColour, image.pixelColor(line.x1 / 15, line.y1 / 15)) << line.name;
    EXPECT_EQ(lineColour, image.pixelColor(line.x2 / 15, line.y2 / 15)) << line.name;
  }
}

// Focus must start on Text1 once the window is active. Fourteen Tabs go through the eleven fields
// and three buttons and wrap back to Text1.
TEST(MainWindow, TabMovesThroughTheFormOrderStartingAtText1) {
  MainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  const QStringList expected = {"Text1", "Text2",  "Text3",    "Text4",    "Text5",
                                "Text6", "Text7",  "Command1", "Command2", "Text8",
                                "Text9", "Text10", "Text11",   "Command3", "Text1"};
  // The starting focus is recorded before any Tab, so fourteen key clicks give the fifteen
  // expected names.
  QStringList visited = {QApplication::focusWidget()->objectName()};
  for (int i = 1; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(expected, visited);
}

// Enter and Escape in a field must click no button and must not close the window. The typed "12"
// must not reach the read-only field.
TEST(MainWindow, TypingEnterAndEscapeInAFieldChangeAndClickNothing) {
  MainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // QSignalSpy cannot be copied, so each spy is held through a unique_ptr. They are pushed in
  // kButtons order, and the count check below uses the same index.
  std::vector<std::unique_ptr<QSignalSpy>> clicks;
  for (const ButtonCase& c : kButtons)
    clicks.push_back(
        std::make_unique<QSignalSpy>(Find<QPushButton>(window, c.name), &QPushButton::clicked));
  auto* text1 = Find<QLineEdit>(window, "Text1");
  QTest::keyClicks(text1, "12");
  QTest::keyClick(text1, Qt::Key_Return);
  QTest::keyClick(text1, Qt::Key_Escape);
  for (std::size_t i = 0; i < clicks.size(); ++i)
    EXPECT_EQ(0, clicks[i]->count()) << kButtons[i].name;
  EXPECT_EQ(QString(), text1->text());
  EXPECT_TRUE(window.isVisible());
}

TEST(MainWindow, AFieldsTextCanBeSelectedAndCopied) {
  MainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Writes the field through the host, since typing into a read-only field changes nothing.
  window.host().SetText(TextField::Text1, " K0+100.000");
  auto* text1 = Find<QLineEdit>(window, "Text1");
  text1->setFocus();
  // Ctrl+A and Ctrl+C must still work on a read-only field.
  QTest::keyClick(text1, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(QString(" K0+100.000"), text1->selectedText());
  // Clearing first makes sure the compared text comes from this copy and not from an earlier test.
  QApplication::clipboard()->clear();
  QTest::keyClick(text1, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QString(" K0+100.000"), QApplication::clipboard()->text());
}

// Runs the event loop until something ends it; a watchdog turns a loop that never ends into
// the exit code 1 instead of a hanging test.
int RunEventLoop() {
  // Stack-owned, so the timer stops with the function whether the loop ends by the window or by
  // timeout.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  // QApplication::exit(1) makes exec() return 1, which the callers' EXPECT_EQ(0, …) reports as a
  // failure.
  QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(1); });
  // The limit is 30 000 ms.
  watchdog.start(30000);
  return QApplication::exec();
}

TEST(MainWindow, ExitButtonEndsTheProgram) {
  MainWindow window;
  window.show();
  // The click is scheduled with a zero timer so it runs inside the loop RunEventLoop starts.
  // QApplication::exit does nothing while no event loop runs, so a click before exec() could not
  // end it.
  QTimer::singleShot(
      0, [&] { QTest::mouseClick(Find<QPushButton>(window, "Command2"), Qt::LeftButton); });
  // 0 is the code exec() returns when the window's own exit path ends the loop.
  EXPECT_EQ(0, RunEventLoop());
}

TEST(MainWindow, ClosingTheWindowEndsTheProgram) {
  MainWindow window;
  window.show();
  // Same pattern as the exit button: close() runs only once the event loop is up.
  QTimer::singleShot(0, [&] { window.close(); });
  EXPECT_EQ(0, RunEventLoop());
}

// One prompt of a Calculate click: the text the command shows, the user's reply, and a field
// that must already show a text while the prompt waits.
struct Step {
  // Compared exactly with the text the dialog recorded, spaces and punctuation included.
  const char* prompt;
  // What DialogScript answers to this prompt.
  Reply reply;
  // nullptr skips the field check for this prompt.
  const char* field = nullptr;
  // The exact text the field must hold while this prompt is open, e.g. " K0+100.000" in Text1 once
  // K1 = 100 is awaiting confirmation.
  const char* shows = nullptr;
};

// Shared by kSingleRun and the runs built from it.
const char kConfirmK1[] = "确认起点桩号输入是否正确 : 输入正确单击 Enter 键 ; 错误输入零";
// Used for both key prompts of the single run, at indices 16 and 18.
const char kKeyPrompt[] = "单击键显示计算结果 :";

// A single run at KI 115 on the transition from K1 100 (I1 2 %) to K2 160 (I2 6 %), on the
// first transition curve of a right-hand curve; its results shown once more on the screen.
const Step kSingleRun[] = {
    {"明确平曲线走向 : 右偏输入大于零的任意正整数 (1,2,3,...), 左偏输入小于零的任意负整数 "
     "(-1,-2,-3,...) ",
     {"1"}},
    {"确认平曲线走向是否正确 : 输入正确单击 Enter 键 ; 错误输入零", {""}},
    {"明确超高渐变段的位置 : 位于第一缓和曲线输入 1 , 位于第二缓和曲线输入 2 ", {"1"}},
    {"确认超高渐变段位于平曲线的位置是否正确 : 输入正确单击 Enter 键 ; 错误输入零", {""}},
    {"输入超高渐变段起点桩号 : ", {"100"}},
    {kConfirmK1, {""}, "Text1", " K0+100.000"},
    {"输入起始横坡 I1 :", {"2"}},
    {"确认起始横坡 I1 输入是否正确 : 输入正确单击 Enter 键 ; 错误输入零",
     {""},
     "Text3",
     " 2.000 %"},
    {"输入超高渐变段终点桩号 :", {"160"}},
    {"确认超高渐变段终点桩号输入是否正确 : 输入正确单击 Enter 键 ; 错误输入零",
     {""},
     "Text2",
     " K0+160.000"},
    {"输入全超高横坡 :", {"6"}},
    {"确认全超高横坡输入是否正确 : 输入正确单击 Enter 键 ; 错误输入零", {""}, "Text4", " 6.000 %"},
    {"输入第 1 个计算断面的桩号 :", {"115"}},
    {"确认计算断面的桩号输入是否正确 : 输入正确单击 Enter 键 ; 错误输入零",
     {""},
     "Text10",
     " K0+115.000"},
    {"如果仅仅是单点计算输入 N ,连续计算输入 Y", {"N"}},
    {"确认输入是否正确 : 输入正确单击 Enter 键 ; 错误输入零", {""}},
    // The immediate display: Lp first, the rest after the key prompt.
    {kKeyPrompt, {""}, "Text8", " 15.000 米"},
    {"现在只需要单点屏幕显示输入 N ，需要立即打印输入 Y ：", {"N"}, "Text7", " 2.625 %"},
    {kKeyPrompt, {""}, "Text11", " 0.750 %"},
};

// These values follow from kSingleRun. Text5 = 160 − 100 = 60.000 and Text8 = 115 − 100 = 15.000.
// Text6 repeats KI because a single run shows its one section. Text9 shows a caption instead of a
// spacing. Text7 ends as " 2.625%", without the space it had while index 17 waited.
const std::map<QString, QString> kAfterSingleRun = {
    {"Text1", " K0+100.000"},  {"Text2", " K0+160.000"}, {"Text3", " 2.000 %"},
    {"Text4", " 6.000 %"},     {"Text5", " 60.000 米"},  {"Text6", " K0+115.000"},
    {"Text7", " 2.625%"},      {"Text8", " 15.000 米"},  {"Text9", "单点计算"},
    {"Text10", " K0+115.000"}, {"Text11", " 0.750 %"},
};

// Keys are object names. Comparing with an std::map is order-independent, and a missing or extra
// field shows up as a difference.
std::map<QString, QString> FieldTexts(MainWindow& window) {
  std::map<QString, QString> texts;
  for (QLineEdit* field : window.findChildren<QLineEdit*>(QRegularExpression("^Text")))
    texts[field->objectName()] = field->text();
  return texts;
}

// Clicks Calculate and answers its prompts with the steps' replies, checking each prompt's
// text and the field that must show a value while it waits.
void ClickCalculate(MainWindow& window, const std::vector<Step>& steps) {
  // DialogScript gets the replies in step order; each prompt uses the reply at its own position.
  std::vector<Reply> replies;
  for (const Step& step : steps)
    replies.push_back(step.reply);
  DialogScript script(replies);
  // index is the number of prompts recorded so far minus one, i.e. the step of the dialog now
  // open. A prompt beyond the table is skipped here and caught by the count check after the click.
  script.setDialogHook([&](QWidget*) {
    const int index = static_cast<int>(script.prompts().size()) - 1;
    if (index >= static_cast<int>(steps.size()))
      return;
    const Step& step = steps[index];
    EXPECT_EQ(QString(step.prompt), script.prompts().back()) << "prompt " << index;
    if (step.field != nullptr) {
      // Checks the field while its prompt waits, so a value that appears only after the whole run
      // finishes fails.
      EXPECT_EQ(QString(step.shows), Find<QLineEdit>(window, step.field)->text())
          << step.field << " at prompt " << index;
    }
  });
  // The checks after the click rely on the whole prompt sequence having run inside this call.
  QTest::mouseClick(Find<QPushButton>(window, "Command1"), Qt::LeftButton);
  EXPECT_TRUE(script.allRepliesUsed());
  // An exact count catches both a prompt too many and one too few.
  EXPECT_EQ(static_cast<int>(steps.size()), script.prompts().size());
}

TEST(MainWindow, CalculateFillsTheFieldsThroughTheDialogs) {
  MainWindow window;
  window.show();
  // Copies the array into the vector ClickCalculate takes.
  ClickCalculate(window, std::vector<Step>(std::begin(kSingleRun), std::end(kSingleRun)));
  EXPECT_EQ(kAfterSingleRun, FieldTexts(window));
}

TEST(MainWindow, F5ClicksCalculateAndItsTooltipSaysSo) {
  MainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* calculate = Find<QPushButton>(window, "Command1");
  EXPECT_TRUE(calculate->toolTip().contains("F5"));
  QSignalSpy clicks(calculate, &QPushButton::clicked);
  // One reply: Escape on the first prompt, which ends the click at once.
  DialogScript script({{"", Answer::Escape}});
  // From a field, as the focus is at start.
  QTest::keyClick(Find<QLineEdit>(window, "Text1"), Qt::Key_F5);
  // QTRY_COMPARE polls until the timeout, so the check also passes when the click arrives through
  // queued events.
  QTRY_COMPARE(clicks.count(), 1);
  QTRY_VERIFY(script.allRepliesUsed());
  // Exactly one prompt, the direction question, proves F5 started a real Calculate click.
  EXPECT_EQ(QStringList{kSingleRun[0].prompt}, script.prompts());
}

// The value prompts of kSingleRun, by their place in it, with what a second click offers.
const std::map<int, QString> kOffered = {{0, "1"},           {2, "1"},          {4, "K0+100.000"},
                                         {6, "2"},           {8, "K0+160.000"}, {10, "6"},
                                         {12, "K0+115.000"}, {14, "N"},         {17, "N"}};

// Nineteen Enters walk the 19 prompts of kSingleRun again. Value prompts must offer the last
// accepted value, fully selected, so typing replaces it. Confirmations and key prompts (indices 1,
// 3, …, 15, 16, 18) offer nothing.
TEST(MainWindow, SecondCalculateOffersTheLastValuesSelectedAndEnterKeepsThem) {
  MainWindow window;
  window.show();
  ClickCalculate(window, std::vector<Step>(std::begin(kSingleRun), std::end(kSingleRun)));

  // Enter alone on every prompt, the output question's too: the step-through again.
  DialogScript script(std::vector<Reply>(19, Reply{""}));
  // Stations come back formatted, e.g. K1 typed as "100" is offered as "K0+100.000".
  script.setDialogHook([&](QWidget* dialog) {
    const int index = static_cast<int>(script.prompts().size()) - 1;
    auto* line = dialog->findChild<QLineEdit*>();
    const auto offered = kOffered.find(index);
    // Indices missing from kOffered expect an empty line edit with no selection.
    const QString expected = offered == kOffered.end() ? QString() : offered->second;
    EXPECT_EQ(expected, line->text()) << "prompt " << index;
    EXPECT_EQ(expected, line->selectedText()) << "prompt " << index;
  });
  QTest::mouseClick(Find<QPushButton>(window, "Command1"), Qt::LeftButton);
  EXPECT_TRUE(script.allRepliesUsed());
  // Accepting every offered value must reproduce the first run's fields exactly.
  EXPECT_EQ(kAfterSingleRun, FieldTexts(window));
}

// A continuous run from K0+100 by 20 m, with no output.
std::vector<Step> ContinuousRun() {
  // Keeps prompts 0–13, up to the KI confirmation. KI is changed to 100, so Text10 must show "
  // K0+100.000" at step 13. Five new steps choose Y, give a 20 m spacing and decline output,
  // making 19 prompts.
  std::vector<Step> steps(std::begin(kSingleRun), std::begin(kSingleRun) + 14);
  steps[12].reply = {"100"};
  steps[13].shows = " K0+100.000";
  steps.push_back({"如果仅仅是单点计算输入 N ,连续计算输入 Y", {"Y"}});
  steps.push_back({"确认输入是否正确 : 输入正确单击 Enter 键 ; 错误输入零", {""}});
  steps.push_back({"输入计算断面的间距 :", {"20"}});
  steps.push_back({"确认断面的间距输入是否正确 : 输入正确单击 Enter 键 ; 错误输入零", {""}});
  // Typed over the offered N of the run before: no output.
  steps.push_back({"现在只需要单点屏幕显示输入 N ，需要立即打印输入 Y ：", {"x"}});
  return steps;
}

// A single run fills the section fields. The continuous run then shows no section, so Text6,
// Text7, Text8 and Text11 must be empty while Text9 shows the spacing.
TEST(MainWindow, ACalculationThatShowsNoSectionClearsTheEarlierSection) {
  MainWindow window;
  window.show();
  ClickCalculate(window, std::vector<Step>(std::begin(kSingleRun), std::end(kSingleRun)));
  ClickCalculate(window, ContinuousRun());
  for (const char* name : {"Text6", "Text7", "Text8", "Text11"})
    EXPECT_EQ(QString(), Find<QLineEdit>(window, name)->text()) << name;
  // Text9 holds the spacing 20 formatted with three decimals and a unit.
  EXPECT_EQ(QString(" 20.000 米"), Find<QLineEdit>(window, "Text9")->text());
}

TEST(MainWindow, CancelInTheMiddleOfACalculationLeavesTheFieldsAsTheyWere) {
  MainWindow window;
  window.show();
  ClickCalculate(window, std::vector<Step>(std::begin(kSingleRun), std::end(kSingleRun)));

  // A new K1 is shown, then the user cancels the prompt for I1.
  std::vector<Step> abandoned(std::begin(kSingleRun), std::begin(kSingleRun) + 7);
  abandoned[4].reply = {"200"};
  abandoned[5].shows = " K0+200.000";
  // Escape on the I1 prompt abandons the click after Text1 has shown K0+200.000.
  abandoned[6].reply = {"", Answer::Escape};
  ClickCalculate(window, abandoned);

  // Every field, Text1 included, must be back to the first run's values.
  EXPECT_EQ(kAfterSingleRun, FieldTexts(window));
}

// Through the window system, as a real click goes, so that a modal dialog can block it.
void ClickThroughWindowSystem(QPushButton* button) {
  // The QWindow overload of QTest::mouseClick takes a position in the top-level window, so the
  // button's centre is mapped from its own coordinates into the window's. windowHandle() is set
  // only for a shown window.
  QWidget* window = button->window();
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                    button->mapTo(window, button->rect().center()));
}

// Both clicks happen inside the hook while the first prompt is open. Escape then ends the
// Calculate click.
TEST(MainWindow, ExitAndPrintTakeNoClickWhileAPromptWaits) {
  MainWindow window;
  window.show();
  auto* exit = Find<QPushButton>(window, "Command2");
  auto* print = Find<QPushButton>(window, "Command3");
  QSignalSpy exitClicks(exit, &QPushButton::clicked);
  QSignalSpy printClicks(print, &QPushButton::clicked);

  DialogScript script({{"", Answer::Escape}});
  script.setDialogHook([&](QWidget*) {
    ClickThroughWindowSystem(exit);
    ClickThroughWindowSystem(print);
  });
  ClickThroughWindowSystem(Find<QPushButton>(window, "Command1"));

  // A single prompt shows that neither blocked click opened a dialog of its own.
  EXPECT_EQ(1, script.prompts().size());
  EXPECT_EQ(0, exitClicks.count());
  EXPECT_EQ(0, printClicks.count());
}

// Prints after a full single run so that there is a calculation to print.
TEST(MainWindow, PrintPrintsTheLastCalculation) {
  MainWindow window;
  window.show();
  ClickCalculate(window, std::vector<Step>(std::begin(kSingleRun), std::end(kSingleRun)));
  QTemporaryDir directory;
  const QString pdf = directory.filePath("report.pdf");
  // The tests have no printer: the report is saved as a PDF file instead.
  DialogScript script({{"", Answer::Yes}, {pdf, Answer::SaveAs}});
  QTest::mouseClick(Find<QPushButton>(window, "Command3"), Qt::LeftButton);
  EXPECT_EQ(QStringList({"未找到打印机，是否将计算书保存为 PDF 文件？", "file dialog"}),
            script.messages());
  // QFileInfo::size() is 0 for a file that does not exist, so a size above 0 shows the report was
  // written.
  EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// 退出 with a changed curve table in the route window asks first: Cancel stays with both
// windows, discarding closes the route window and ends the program.
TEST(MainWindow, ExitAsksAboutAChangedCurveTable) {
  MainWindow window;
  window.show();
  // Opens the route window from the main window; the test later checks it closes on exit.
  RouteWindow* route = window.openRouteWindow();
  // The tables below write I1 as the slope itself: read as written.
  route->setCrownReading(CrownReading::AsWritten);
  // One tab-separated row of a curve table; pasting it must leave the route window modified, which
  // the exit question depends on.
  route->pasteText(QStringLiteral("JD1\t右\t100\t160\t300\t360\t2\t6"));
  ASSERT_TRUE(route->modified());
  {
    DialogScript script({{"", Answer::CancelButton}});
    // With Cancel, neither window closes and no dialog stays open in the host.
    QTest::mouseClick(Find<QPushButton>(window, "Command2"), Qt::LeftButton);
    EXPECT_EQ(QStringList({"曲线表已修改，是否保存？"}), script.messages());
  }
  EXPECT_TRUE(route->isVisible());
  EXPECT_EQ(nullptr, window.host().openDialog());
  {
    DialogScript script({{"", Answer::No}});
    // No discards the table, and the exit then goes on and hides the route window.
    QTest::mouseClick(Find<QPushButton>(window, "Command2"), Qt::LeftButton);
    EXPECT_TRUE(script.allRepliesUsed());
  }
  EXPECT_FALSE(route->isVisible());
  // End left every event loop; one run to its end lets the next test's loops run again.
  QTimer::singleShot(0, [] { QApplication::exit(0); });
  QApplication::exec();
}

// A continuous run by 10 m from K0+100 to K0+160: seven sections.
std::vector<Reply> SevenSections(Answer at_second_key) {
  // Nine value/confirmation pairs make 18 replies: direction 1, position 1, K1 100, I1 2, K2 160,
  // I2 6, KI 100, Y for continuous, spacing 10. Then N declines output, Enter passes the first key
  // prompt, and the last reply answers the second one. Stations 100, 110, …, 160 give seven
  // sections.
  std::vector<Reply> replies;
  for (const char* value : {"1", "1", "100", "2", "160", "6", "100", "Y", "10"}) {
    replies.push_back({value});
    replies.push_back({""});
  }
  replies.push_back({"N"});
  replies.push_back({""});
  replies.push_back({"", at_second_key});
  return replies;
}

// Parameterised by the answer given at the second key prompt.
class LastSection : public testing::TestWithParam<Answer> {};

// Either answer must jump from section 2 to the last of seven, ending the step-through there.
TEST_P(LastSection, EndsTheStepThroughWithTheLastSectionShown) {
  MainWindow window;
  window.show();
  DialogScript script(SevenSections(GetParam()));
  QStringList titles;
  script.setDialogHook([&](QWidget* dialog) { titles << dialog->windowTitle(); });
  QTest::mouseClick(Button(window, "Command1"), Qt::LeftButton);
  EXPECT_TRUE(script.allRepliesUsed());
  // Only the last two dialog titles are compared: the key prompts counting 1/7 and 2/7.
  EXPECT_EQ(QStringList({"下一断面 1/7", "下一断面 2/7"}), titles.mid(titles.size() - 2));
  const auto text = [&](const char* name) { return window.findChild<QLineEdit*>(name)->text(); };
  // The last section is K0+160, so Lp = 160 − 100 = 60.000. Text7 ends at the full I2 of 6.000 and
  // Text11 at −6.000.
  EXPECT_EQ(QString(" K0+160.000"), text("Text6"));
  EXPECT_EQ(QString(" 60.000 米"), text("Text8"));
  EXPECT_EQ(QString(" 6.000%"), text("Text7"));
  EXPECT_EQ(QString(" -6.000 %"), text("Text11"));
  const DiagramModel& diagram = window.findChild<DiagramView*>("Diagram")->model();
  ASSERT_TRUE(diagram.shown.has_value());
  // shown->section counts from 1, so the seventh section is 7.
  EXPECT_EQ(7, diagram.shown->section);
}

INSTANTIATE_TEST_SUITE_P(WindowFeatures, LastSection,
                         testing::Values(Answer::LastSectionButton, Answer::EndKey),
                         [](const testing::TestParamInfo<Answer>& info) {
                           // Gives the cases readable names, EndKey and Button.
                           return info.param == Answer::EndKey ? "EndKey" : "Button";
                         });

// The case line stands above the diagram from the moment direction and position are confirmed;
// an abandoned click gives the earlier calculation's back. The slope fields say what a sign means.
TEST(MainWindow, TheCaseIsNamedAboveTheDiagramOnceDirectionAndPositionAreConfirmed) {
  MainWindow window;
  window.show();
  Calculate(window, SingleRun());
  auto* diagram = window.findChild<DiagramView*>("Diagram");
  // The case line after kSingleRun's direction 1 and position 1.
  EXPECT_EQ("第一缓和曲线 · 平曲线右偏 · 外侧：左", diagram->model().case_line);

  std::string at_k1;
  // Direction −1 and its confirmation, position 2 and its confirmation, then Escape on the fifth
  // prompt, the K1 value prompt.
  DialogScript script({{"-1"}, {""}, {"2"}, {""}, {"", Answer::Escape}});
  script.setDialogHook([&](QWidget*) {
    // At the fifth prompt both answers are confirmed, so the case line already names the new case.
    if (script.prompts().size() == 5)
      at_k1 = diagram->model().case_line;
  });
  QTest::mouseClick(Button(window, "Command1"), Qt::LeftButton);
  // The new answers flip all three parts: the other curve, the other direction and the other outer
  // side.
  EXPECT_EQ("第二缓和曲线 · 平曲线左偏 · 外侧：右", at_k1);
  // Escape restores the case line of the calculation before.
  EXPECT_EQ("第一缓和曲线 · 平曲线右偏 · 外侧：左", diagram->model().case_line);

  for (const char* name : {"Text3", "Text4", "Text7", "Text11"}) {
    // Each slope field's tooltip contains the word the case line puts before the outer side.
    EXPECT_TRUE(window.findChild<QLineEdit*>(name)->toolTip().contains("外侧")) << name;
  }
}

// A click on the diagram shows the nearest computed section as the step-through shows it.
TEST(MainWindow, AClickOnTheDiagramShowsTheNearestSection) {
  MainWindow window;
  window.show();
  // Seven sections at 10 m spacing from K0+100, ending with the last one shown.
  Calculate(window, SevenSections(Answer::LastSectionButton));
  auto* diagram = window.findChild<DiagramView*>("Diagram");
  const DiagramMapping map(QRectF(diagram->rect()), diagram->model());
  // Nearer K0+120 than K0+110, between the curves.
  const QPoint at = map.Map(117, 0).toPoint();
  QTest::mouseClick(diagram, Qt::LeftButton, {}, at);
  const auto text = [&](const char* name) { return window.findChild<QLineEdit*>(name)->text(); };
  EXPECT_EQ(QString(" K0+120.000"), text("Text6"));
  // Lp = 120 − 100 = 20.000 for the third section.
  EXPECT_EQ(QString(" 20.000 米"), text("Text8"));
  EXPECT_EQ(QString(" 3.037%"), text("Text7"));
  EXPECT_EQ(QString(" -0.074 %"), text("Text11"));
  ASSERT_TRUE(diagram->model().shown.has_value());
  EXPECT_EQ(3, diagram->model().shown->section);
  // Outside the plot, nothing changes.
  QTest::mouseClick(diagram, Qt::LeftButton, {}, QPoint(2, 2));
  // A click at (2, 2) falls outside the plot, so section 3 stays shown.
  EXPECT_EQ(3, diagram->model().shown->section);
}

// An enlarged window gives the diagram all it grows by; the form keeps its layout below it, and
// the prompts keep their places beside and above the panel.
TEST(MainWindow, TheDiagramGrowsWithTheWindowAndTheFormMovesAlong) {
  MainWindow window;
  window.show();
  auto* diagram = window.findChild<DiagramView*>("Diagram");
  auto* text1 = window.findChild<QLineEdit*>("Text1");
  const QSize before = window.size();
  const QRect band = diagram->geometry();
  const QRect field = text1->geometry();
  // The window grows by 300 × 200 pixels.
  window.resize(before + QSize(300, 200));
  QTRY_COMPARE(window.size(), before + QSize(300, 200));
  // The diagram takes the whole growth in both directions, while Text1 keeps its size and only
  // moves down by 200.
  EXPECT_EQ(band.adjusted(0, 0, 300, 200), diagram->geometry());
  EXPECT_EQ(field.translated(0, 200), text1->geometry());
  const QImage image = window.grab().toImage();
  // The panel's top line moved down with the fields.
  EXPECT_EQ(QColor(192, 64, 0), image.pixelColor(Px(5000), Px(4680) + 200));

  std::vector<Reply> replies = SingleRun();
  DialogScript script(replies);
  script.setDialogHook([&](QWidget* dialog) {
    // The short wait lets the dialog settle into its place before it is measured.
    QTest::qWait(5);
    const QRect place = InWindow(dialog, window);
    // The section dialog must sit at or below the moved Line6. Every value prompt must end in the
    // 100 pixels just above the moved panel top.
    if (dialog->windowTitle() == QString::fromStdString(prompt::SectionTitle(1, 1))) {
      EXPECT_GE(place.bottom(), Px(7560) + 200);
    } else {
      EXPECT_LT(place.bottom(), Px(4680) + 200);
      EXPECT_GT(place.bottom(), Px(4680) + 100);
    }
  });
  QTest::mouseClick(Button(window, "Command1"), Qt::LeftButton);
  EXPECT_TRUE(script.allRepliesUsed());
}

TEST(MainWindow, OpensAtItsLayoutPlusAMarginWithItsIcon) {
  MainWindow window;
  // The form is 10320 by 9735 twips with a 120-twip margin added to each side length. The window
  // opens exactly at this minimum.
  const QSize least(Px(10320 + 120), Px(9735 + 120));
  EXPECT_EQ(least, window.minimumSize());
  EXPECT_EQ(least, window.size());
  EXPECT_FALSE(window.windowIcon().isNull());
  // The icon must also yield a non-null pixmap at 32 × 32.
  EXPECT_FALSE(window.windowIcon().pixmap(32, 32).isNull());
}

// The width of a text at a desktop scale: the font's metrics at that many device pixels per
// logical one, in logical pixels.
qreal WidthAtScale(const QFont& font, const QString& text, int scale) {
  // Multiplies the point size by the scale and divides the width back. At 2×, a 9-point font is
  // measured at 18 points and halved, so hinting that widens text at 2× shows up.
  QFont scaled(font);
  scaled.setPointSizeF(font.pointSizeF() * scale);
  return QFontMetricsF(scaled).horizontalAdvance(text) / scale;
}

TEST(MainWindow, CaptionsHaveARealBoldFaceAndEveryFieldTextFits) {
  MainWindow window;
  // Two caption labels and a button share the serif face whose bold must be a real style.
  for (const char* name : {"Label1", "Label19", "Command1"}) {
    const QFont font = window.findChild<QWidget*>(name)->font();
    const QFontInfo info(font);
    EXPECT_EQ(QString("Noto Serif CJK SC"), info.family()) << name;
    // A face of its own in bold, not a regular one thickened, which scaling loses.
    EXPECT_TRUE(info.bold()) << name;
    // QFontDatabase must list a Bold style for the resolved family, and the style QFontInfo
    // reports must name it.
    EXPECT_TRUE(QFontDatabase::styles(info.family()).contains("Bold")) << name;
    EXPECT_TRUE(info.styleName().contains("Bold")) << name << " " << info.styleName().toStdString();
  }
  struct Fit {
    const char* field;
    const char* text;
  };
  // The widest text each field must hold. Text8 appears twice, for a positive and a negative
  // length, and Text9 for both a spacing and its single-run caption.
  const Fit fits[] = {
      {"Text1", " K9999+999.999"}, {"Text2", " K9999+999.999"},  {"Text10", " K9999+999.999"},
      {"Text6", " K9999+999.999"}, {"Text3", " -12.345 %"},      {"Text4", " -12.345 %"},
      {"Text7", " -12.345 %"},     {"Text11", " -12.345 %"},     {"Text5", " 655320.000 米"},
      {"Text8", " 655320.000 米"}, {"Text8", " -655320.000 米"}, {"Text9", " 20.000 米"},
      {"Text9", "单点计算"},
  };
  for (const Fit& fit : fits) {
    auto* field = window.findChild<QLineEdit*>(fit.field);
    // The frame and the line edit's own margin of 2 pixels on each side.
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    // Room is the width minus both frames and 2 pixels of margin on each side. With a 1-pixel
    // frame, Text1's 105 pixels leave 99.
    const int room = field->width() - 2 * frame - 4;
    for (int scale : {1, 2}) {
      // A text must fit at both 1× and 2×.
      EXPECT_LE(WidthAtScale(field->font(), fit.text, scale), room)
          << fit.field << " \"" << fit.text << "\" at " << scale << "×";
    }
  }
}

TEST(MainWindow, ANoteAfterAPrintStaysUntilTheNextCommand) {
  MainWindow window;
  window.show();
  auto* note = window.findChild<QLabel*>("NoteLine");
  ASSERT_NE(nullptr, note);
  // NoFocus keeps the note out of the Tab order that TabMovesThroughTheFormOrderStartingAtText1
  // checks.
  EXPECT_EQ(Qt::NoFocus, note->focusPolicy());
  EXPECT_GE(note->y(), Px(4380));
  EXPECT_LE(note->geometry().bottom(), Px(4640));
  EXPECT_EQ(Px(240), note->x());
  // The note's left and right edges are the same as the diagram's in
  // TheDiagramFollowsTheCalculationAndTheSectionShown.
  EXPECT_EQ(Px(10320), note->x() + note->width());

  Calculate(window, SingleRun());
  QTemporaryDir dir;
  const QString pdf = dir.filePath("report.pdf");
  {
    // No printer in the tests: the report is saved as a PDF file instead.
    DialogScript script({{"", Answer::Yes}, {pdf, Answer::SaveAs}});
    QTest::mouseClick(Button(window, "Command3"), Qt::LeftButton);
  }
  // The note names the saved file with native separators and the page count, one page for a single
  // run.
  EXPECT_EQ(QString("计算书已保存为 %1（共 1 页）").arg(QDir::toNativeSeparators(pdf)),
            note->text());
  // The next command clears it; an abandoned click leaves no note either.
  Calculate(window, {{"", Answer::Escape}});
  EXPECT_EQ(QString(), note->text());
}

TEST(MainWindow, TheDiagramFollowsTheCalculationAndTheSectionShown) {
  MainWindow window;
  window.show();
  auto* diagram = window.findChild<DiagramView*>("Diagram");
  ASSERT_NE(nullptr, diagram);
  EXPECT_EQ(Qt::NoFocus, diagram->focusPolicy());
  // The diagram spans from 240 to 10320 twips across and from 120 to 4320 down, above the panel.
  EXPECT_EQ(QRect(Px(240), Px(120), Px(10320 - 240), Px(4320 - 120)), diagram->geometry());
  // Before any calculation the model is empty.
  EXPECT_TRUE(diagram->model().empty);

  Calculate(window, SingleRun());
  ASSERT_FALSE(diagram->model().empty);
  ASSERT_TRUE(diagram->model().shown.has_value());
  EXPECT_EQ(1, diagram->model().shown->section);
  // A single run at KI 115 shows section 1 at station 115.
  EXPECT_EQ(115, diagram->model().shown->station);

  // An abandoned click leaves the diagram as it was.
  const DiagramModel before = diagram->model();
  std::vector<Reply> abandoned = SingleRun();
  // Keeps prompts 0–4; the fifth reply, on the K1 value prompt, becomes Escape.
  abandoned.resize(5);
  abandoned.back() = {"", Answer::Escape};
  Calculate(window, abandoned);
  EXPECT_EQ(before.shown->station, diagram->model().shown->station);
  // The same shown station and the same number of samples show that the abandoned click left the
  // diagram as it was.
  EXPECT_EQ(before.left.samples.size(), diagram->model().left.samples.size());
}

}  // namespace
