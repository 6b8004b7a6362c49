// The window as a person meets it: where prompts stand, its frame and fonts, the note line, the
// diagram, the context menu with its exports, and leaving it at any time.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QSvgRenderer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <csignal>

#include "app/window/diagram_view.h"
#include "app/window/input_dialog.h"
#include "app/window/main_window.h"
#include "app/window/report_preview.h"
#include "app/window/termination_signals.h"
#include "dialog_script.h"
#include "entry/prompt_texts.h"
#include "output/section_table.h"
#include "qt_gtest_printers.h"

namespace {

constexpr int Px(int twips) {
  return twips / 15;
}

// A single run at KI 115 of the transition from K1 100 (2 %) to K2 160 (6 %): every value
// confirmed with Enter, then `output` at the output question and one key prompt after N.
std::vector<Reply> SingleRun(const QString& output = "x") {
  std::vector<Reply> replies;
  for (const char* value : {"1", "1", "100", "2", "160", "6", "115", "N"}) {
    replies.push_back({value});
    replies.push_back({""});
  }
  replies.push_back({""});  // the key prompt of the immediate display
  replies.push_back({output});
  if (output == "N") {
    replies.push_back({""});
  }
  return replies;
}

QPushButton* Button(MainWindow& window, const char* name) {
  return window.findChild<QPushButton*>(name);
}

void Calculate(MainWindow& window, const std::vector<Reply>& replies) {
  DialogScript script(replies);
  QTest::mouseClick(Button(window, "Command1"), Qt::LeftButton);
  EXPECT_TRUE(script.allRepliesUsed());
}

// The dialog's frame in the window's coordinates.
QRect InWindow(QWidget* dialog, MainWindow& window) {
  const QRect frame = dialog->frameGeometry();
  return QRect(window.mapFromGlobal(frame.topLeft()), frame.size());
}

TEST(WindowFeatures, PromptsStandAboveThePanelAndTheKeyPromptLeftOfIt) {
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
TEST(WindowFeatures, TheKeyPromptsTitleFitsUpToTheLargestRun) {
  MainWindow window;
  window.show();
  const std::pair<int, int> sections[] = {{1, 1}, {999, 1000}, {20000, 32767}, {32767, 32767}};
  std::vector<Reply> replies(std::size(sections), Reply{""});
  DialogScript script(replies);
  script.setDialogHook([&](QWidget* dialog) {
    QTest::qWait(5);
    const QString title = dialog->windowTitle();
    SCOPED_TRACE(title.toStdString());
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

// A continuous run by 10 m from K0+100 to K0+160: seven sections.
std::vector<Reply> SevenSections(Answer at_second_key) {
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

class LastSection : public testing::TestWithParam<Answer> {};

TEST_P(LastSection, EndsTheStepThroughWithTheLastSectionShown) {
  MainWindow window;
  window.show();
  DialogScript script(SevenSections(GetParam()));
  QStringList titles;
  script.setDialogHook([&](QWidget* dialog) { titles << dialog->windowTitle(); });
  QTest::mouseClick(Button(window, "Command1"), Qt::LeftButton);
  EXPECT_TRUE(script.allRepliesUsed());
  EXPECT_EQ(QStringList({"下一断面 1/7", "下一断面 2/7"}), titles.mid(titles.size() - 2));
  const auto text = [&](const char* name) { return window.findChild<QLineEdit*>(name)->text(); };
  EXPECT_EQ(QString(" K0+160.000"), text("Text6"));
  EXPECT_EQ(QString(" 60.000 米"), text("Text8"));
  EXPECT_EQ(QString(" 6.000%"), text("Text7"));
  EXPECT_EQ(QString(" -6.000 %"), text("Text11"));
  const DiagramModel& diagram = window.findChild<DiagramView*>("Diagram")->model();
  ASSERT_TRUE(diagram.shown.has_value());
  EXPECT_EQ(7, diagram.shown->section);
}

INSTANTIATE_TEST_SUITE_P(WindowFeatures, LastSection,
                         testing::Values(Answer::LastSectionButton, Answer::EndKey),
                         [](const testing::TestParamInfo<Answer>& info) {
                           return info.param == Answer::EndKey ? "EndKey" : "Button";
                         });

// The case line stands above the diagram from the moment direction and position are confirmed;
// an abandoned click gives the earlier calculation's back. The slope fields say what a sign means.
TEST(WindowFeatures, TheCaseIsNamedAboveTheDiagramOnceDirectionAndPositionAreConfirmed) {
  MainWindow window;
  window.show();
  Calculate(window, SingleRun());
  auto* diagram = window.findChild<DiagramView*>("Diagram");
  EXPECT_EQ("第一缓和曲线 · 平曲线右偏 · 外侧：左", diagram->model().case_line);

  std::string at_k1;
  DialogScript script({{"-1"}, {""}, {"2"}, {""}, {"", Answer::Escape}});
  script.setDialogHook([&](QWidget*) {
    if (script.prompts().size() == 5)
      at_k1 = diagram->model().case_line;
  });
  QTest::mouseClick(Button(window, "Command1"), Qt::LeftButton);
  EXPECT_EQ("第二缓和曲线 · 平曲线左偏 · 外侧：右", at_k1);
  EXPECT_EQ("第一缓和曲线 · 平曲线右偏 · 外侧：左", diagram->model().case_line);

  for (const char* name : {"Text3", "Text4", "Text7", "Text11"}) {
    EXPECT_TRUE(window.findChild<QLineEdit*>(name)->toolTip().contains("外侧")) << name;
  }
}

// A click on the diagram shows the nearest computed section as the step-through shows it.
TEST(WindowFeatures, AClickOnTheDiagramShowsTheNearestSection) {
  MainWindow window;
  window.show();
  Calculate(window, SevenSections(Answer::LastSectionButton));
  auto* diagram = window.findChild<DiagramView*>("Diagram");
  const DiagramMapping map(QRectF(diagram->rect()), diagram->model());
  // Nearer K0+120 than K0+110, between the curves.
  const QPoint at = map.Map(117, 0).toPoint();
  QTest::mouseClick(diagram, Qt::LeftButton, {}, at);
  const auto text = [&](const char* name) { return window.findChild<QLineEdit*>(name)->text(); };
  EXPECT_EQ(QString(" K0+120.000"), text("Text6"));
  EXPECT_EQ(QString(" 20.000 米"), text("Text8"));
  EXPECT_EQ(QString(" 3.037%"), text("Text7"));
  EXPECT_EQ(QString(" -0.074 %"), text("Text11"));
  ASSERT_TRUE(diagram->model().shown.has_value());
  EXPECT_EQ(3, diagram->model().shown->section);
  // Outside the plot, nothing changes.
  QTest::mouseClick(diagram, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(3, diagram->model().shown->section);
}

// An enlarged window gives the diagram all it grows by; the form keeps its layout below it, and
// the prompts keep their places beside and above the panel.
TEST(WindowFeatures, TheDiagramGrowsWithTheWindowAndTheFormMovesAlong) {
  MainWindow window;
  window.show();
  auto* diagram = window.findChild<DiagramView*>("Diagram");
  auto* text1 = window.findChild<QLineEdit*>("Text1");
  const QSize before = window.size();
  const QRect band = diagram->geometry();
  const QRect field = text1->geometry();
  window.resize(before + QSize(300, 200));
  QTRY_COMPARE(window.size(), before + QSize(300, 200));
  EXPECT_EQ(band.adjusted(0, 0, 300, 200), diagram->geometry());
  EXPECT_EQ(field.translated(0, 200), text1->geometry());
  const QImage image = window.grab().toImage();
  // The panel's top line moved down with the fields.
  EXPECT_EQ(QColor(192, 64, 0), image.pixelColor(Px(5000), Px(4680) + 200));

  std::vector<Reply> replies = SingleRun();
  DialogScript script(replies);
  script.setDialogHook([&](QWidget* dialog) {
    QTest::qWait(5);
    const QRect place = InWindow(dialog, window);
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

TEST(WindowFeatures, OpensAtItsLayoutPlusAMarginWithItsIcon) {
  MainWindow window;
  const QSize least(Px(10320 + 120), Px(9735 + 120));
  EXPECT_EQ(least, window.minimumSize());
  EXPECT_EQ(least, window.size());
  EXPECT_FALSE(window.windowIcon().isNull());
  EXPECT_FALSE(window.windowIcon().pixmap(32, 32).isNull());
}

// The width of a text at a desktop scale: the font's metrics at that many device pixels per
// logical one, in logical pixels.
qreal WidthAtScale(const QFont& font, const QString& text, int scale) {
  QFont scaled(font);
  scaled.setPointSizeF(font.pointSizeF() * scale);
  return QFontMetricsF(scaled).horizontalAdvance(text) / scale;
}

TEST(WindowFeatures, CaptionsHaveARealBoldFaceAndEveryFieldTextFits) {
  MainWindow window;
  for (const char* name : {"Label1", "Label19", "Command1"}) {
    const QFont font = window.findChild<QWidget*>(name)->font();
    const QFontInfo info(font);
    EXPECT_EQ(QString("Noto Serif CJK SC"), info.family()) << name;
    // A face of its own in bold, not a regular one thickened, which scaling loses.
    EXPECT_TRUE(info.bold()) << name;
    EXPECT_TRUE(QFontDatabase::styles(info.family()).contains("Bold")) << name;
    EXPECT_TRUE(info.styleName().contains("Bold")) << name << " " << info.styleName().toStdString();
  }
  struct Fit {
    const char* field;
    const char* text;
  };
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
    const int room = field->width() - 2 * frame - 4;
    for (int scale : {1, 2}) {
      EXPECT_LE(WidthAtScale(field->font(), fit.text, scale), room)
          << fit.field << " \"" << fit.text << "\" at " << scale << "×";
    }
  }
}

TEST(WindowFeatures, ANoteAfterAPrintStaysUntilTheNextCommand) {
  MainWindow window;
  window.show();
  auto* note = window.findChild<QLabel*>("NoteLine");
  ASSERT_NE(nullptr, note);
  EXPECT_EQ(Qt::NoFocus, note->focusPolicy());
  EXPECT_GE(note->y(), Px(4380));
  EXPECT_LE(note->geometry().bottom(), Px(4640));
  EXPECT_EQ(Px(240), note->x());
  EXPECT_EQ(Px(10320), note->x() + note->width());

  Calculate(window, SingleRun());
  QTemporaryDir dir;
  const QString pdf = dir.filePath("report.pdf");
  {
    // No printer in the tests: the report is saved as a PDF file instead.
    DialogScript script({{"", Answer::Yes}, {pdf, Answer::SaveAs}});
    QTest::mouseClick(Button(window, "Command3"), Qt::LeftButton);
  }
  EXPECT_EQ(QString("计算书已保存为 %1（共 1 页）").arg(QDir::toNativeSeparators(pdf)),
            note->text());
  // The next command clears it; an abandoned click leaves no note either.
  Calculate(window, {{"", Answer::Escape}});
  EXPECT_EQ(QString(), note->text());
}

TEST(WindowFeatures, TheDiagramFollowsTheCalculationAndTheSectionShown) {
  MainWindow window;
  window.show();
  auto* diagram = window.findChild<DiagramView*>("Diagram");
  ASSERT_NE(nullptr, diagram);
  EXPECT_EQ(Qt::NoFocus, diagram->focusPolicy());
  EXPECT_EQ(QRect(Px(240), Px(120), Px(10320 - 240), Px(4320 - 120)), diagram->geometry());
  EXPECT_TRUE(diagram->model().empty);

  Calculate(window, SingleRun());
  ASSERT_FALSE(diagram->model().empty);
  ASSERT_TRUE(diagram->model().shown.has_value());
  EXPECT_EQ(1, diagram->model().shown->section);
  EXPECT_EQ(115, diagram->model().shown->station);

  // An abandoned click leaves the diagram as it was.
  const DiagramModel before = diagram->model();
  std::vector<Reply> abandoned = SingleRun();
  abandoned.resize(5);
  abandoned.back() = {"", Answer::Escape};
  Calculate(window, abandoned);
  EXPECT_EQ(before.shown->station, diagram->model().shown->station);
  EXPECT_EQ(before.left.samples.size(), diagram->model().left.samples.size());
}

QAction* MenuAction(MainWindow& window, const QString& caption) {
  for (QAction* action : window.findChildren<QAction*>()) {
    if (action->text() == caption)
      return action;
  }
  ADD_FAILURE() << "no action " << caption.toStdString();
  return nullptr;
}

const QStringList kMenu = {"复制计算表", "导出计算表为 CSV 文件…", "保存计算书为 PDF 文件…",
                           "打印预览…", "保存示意图为图片…"};

TEST(WindowFeatures, TheMenuIsDisabledBeforeTheFirstCalculationAndJoinsNoFocusOrder) {
  MainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  bool checked = false;
  QTimer::singleShot(50, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(nullptr, menu);
    QStringList captions;
    bool route_window = false;
    for (QAction* action : menu->actions()) {
      // The route window needs no calculation: its entry stays enabled, below a separator.
      if (action->isSeparator() || action->text() == QStringLiteral("路线超高表…")) {
        route_window = route_window || action->isEnabled();
        continue;
      }
      captions << action->text();
      EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    }
    EXPECT_EQ(kMenu, captions);
    EXPECT_TRUE(route_window);
    checked = true;
    menu->close();
  });
  // The keyboard's menu key, with the focus in a field.
  QTest::keyClick(window.findChild<QLineEdit*>("Text1"), Qt::Key_Menu);
  EXPECT_TRUE(checked);
  EXPECT_EQ(nullptr, window.findChild<QWidget*>("qt_menubar"));
}

TEST(WindowFeatures, CopiesTheTableWhereverTheFocusIsAndCtrlCStillCopiesAField) {
  MainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  Calculate(window, SingleRun());
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto* field = window.findChild<QLineEdit*>("Text5");
  field->setFocus();
  // Through the window system, as a real key press comes, so that shortcuts are looked up.
  QTest::keyClick(window.windowHandle(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_EQ(
      QString("序号\t桩号\t桩号（米）\t距起点 Lp（米）\t左侧横坡 Ip(L)（%）\t右侧横坡 Ip(R)（%）\n"
              "1\tK0+115.000\t115.000\t15.000\t2.625\t0.750"),
      copied);
  EXPECT_EQ(QString("计算表已复制到剪贴板（2 行）"), window.findChild<QLabel*>("NoteLine")->text());
  field->selectAll();
  QTest::keyClick(window.windowHandle(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QString(" 60.000 米"), QGuiApplication::clipboard()->text());
}

QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(WindowFeatures, ExportsTheTableTheReportAndTheDiagramToFilesThatOpen) {
  MainWindow window;
  window.show();
  Calculate(window, SingleRun());
  QTemporaryDir dir;
  const QString csv = dir.filePath("表.csv");
  const QString pdf = dir.filePath("计算书.pdf");
  const QString png = dir.filePath("图.png");
  const QString svg = dir.filePath("图.svg");
  DialogScript script(
      {{csv, Answer::SaveAs}, {pdf, Answer::SaveAs}, {png, Answer::SaveAs}, {svg, Answer::SaveAs}});
  auto* note = window.findChild<QLabel*>("NoteLine");
  MenuAction(window, kMenu[1])->trigger();
  const QByteArray table = Bytes(csv);
  EXPECT_TRUE(table.startsWith("\xEF\xBB\xBF序号,桩号,")) << table.toStdString();
  EXPECT_TRUE(table.endsWith("1,K0+115.000,115.000,15.000,2.625,0.750\r\n")) << table.toStdString();
  EXPECT_EQ(QString("计算表已导出为 %1（2 行）").arg(QDir::toNativeSeparators(csv)), note->text());

  MenuAction(window, kMenu[2])->trigger();
  QProcess pdfinfo;
  pdfinfo.start("pdfinfo", {pdf});
  ASSERT_TRUE(pdfinfo.waitForFinished(30000));
  EXPECT_EQ(0, pdfinfo.exitCode()) << pdfinfo.readAllStandardError().toStdString();
  EXPECT_TRUE(note->text().startsWith("计算书已保存为 ")) << note->text().toStdString();

  MenuAction(window, kMenu[4])->trigger();
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  auto* diagram = window.findChild<DiagramView*>("Diagram");
  EXPECT_EQ(diagram->size() * 2, image.size());
  MenuAction(window, kMenu[4])->trigger();
  QSvgRenderer renderer(svg);
  EXPECT_TRUE(renderer.isValid());
  EXPECT_EQ(QString("示意图已保存为 %1").arg(QDir::toNativeSeparators(svg)), note->text());
  EXPECT_TRUE(script.allRepliesUsed());
}

// A day's exports stand side by side, each named after its transition, where the last one went.
TEST(WindowFeatures, ExportsSuggestTheTransitionsNameInTheFolderLastUsed) {
  MainWindow window;
  window.show();
  Calculate(window, SingleRun());
  QTemporaryDir dir;
  DialogScript script({{dir.filePath("表.csv"), Answer::SaveAs},
                       {"", Answer::Escape},
                       {"", Answer::Escape},
                       {"", Answer::Escape}});
  QStringList suggested;
  script.setDialogHook([&](QWidget* dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
      suggested << QFileInfo(files->selectedFiles().value(0)).fileName();
      if (suggested.size() > 1) {
        EXPECT_EQ(QDir(dir.path()).canonicalPath(), QDir(files->directory()).canonicalPath());
      }
    }
  });
  for (const int entry : {1, 2, 4, 4}) {
    MenuAction(window, kMenu[entry])->trigger();
  }
  EXPECT_TRUE(script.allRepliesUsed());
  const QString stem = QStringLiteral("超高渐变段横坡计算表 K0+100.000～K0+160.000");
  EXPECT_EQ(QStringList({stem + ".csv", stem + ".pdf", stem + ".png", stem + ".png"}), suggested);
}

// The window points at the section it shows; a drawing handed on shows the calculation alone.
TEST(WindowFeatures, TheExportedDiagramHasNoShownSection) {
  MainWindow window;
  window.show();
  Calculate(window, SingleRun());
  auto* diagram = window.findChild<DiagramView*>("Diagram");
  ASSERT_TRUE(diagram->model().shown.has_value());
  QTemporaryDir dir;
  const QString png = dir.filePath("图.png");
  DialogScript script({{png, Answer::SaveAs}});
  MenuAction(window, kMenu[4])->trigger();
  ASSERT_TRUE(script.allRepliesUsed());
  const QImage exported = QImage(png).convertToFormat(QImage::Format_ARGB32);
  const QImage without = RenderDiagramImage(BuildDiagram(window.record(), 0), diagram->size(), 2)
                             .convertToFormat(QImage::Format_ARGB32);
  const QImage with = RenderDiagramImage(diagram->model(), diagram->size(), 2)
                          .convertToFormat(QImage::Format_ARGB32);
  EXPECT_NE(with, without);
  EXPECT_EQ(without, exported);
}

// Exported pictures go into reports and drawings: white paper and dark text, while the window
// keeps its yellow.
TEST(WindowFeatures, ExportedDiagramsAreOnWhiteWithDarkText) {
  MainWindow window;
  window.show();
  Calculate(window, SingleRun());
  QTemporaryDir dir;
  const QString png = dir.filePath("图.png");
  const QString svg = dir.filePath("图.svg");
  DialogScript script({{png, Answer::SaveAs}, {svg, Answer::SaveAs}});
  MenuAction(window, kMenu[4])->trigger();
  MenuAction(window, kMenu[4])->trigger();
  ASSERT_TRUE(script.allRepliesUsed());
  QImage from_svg(QSize(672, 280), QImage::Format_ARGB32);
  from_svg.fill(Qt::transparent);
  QPainter painter(&from_svg);
  QSvgRenderer(svg).render(&painter);
  painter.end();
  for (const QImage& image : {QImage(png), from_svg}) {
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(QColor(Qt::white), image.pixelColor(0, 0));
    EXPECT_EQ(QColor(Qt::white), image.pixelColor(image.width() - 1, image.height() - 1));
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        dark += qGray(image.pixel(x, y)) < 60 ? 1 : 0;
      }
    }
    EXPECT_GT(dark, 200);  // the texts
  }
  const QImage shown = window.findChild<DiagramView*>("Diagram")->grab().toImage();
  EXPECT_EQ(QColor(255, 255, 192), shown.pixelColor(0, 0));
}

TEST(WindowFeatures, ASaveThatFailsSaysSoAndLeavesTheOldFile) {
  MainWindow window;
  window.show();
  Calculate(window, SingleRun());
  QTemporaryDir dir;
  // A name inside a file, as if it were a folder: no one can write there, root neither.
  const QString old = dir.filePath("old.csv");
  {
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old table");
  }
  const QString path = QDir(old).filePath("表.csv");
  DialogScript script({{path, Answer::SaveAs}});
  MenuAction(window, kMenu[1])->trigger();
  ASSERT_EQ(2, script.messages().size());  // the file dialog, then the message
  EXPECT_TRUE(script.messages().back().startsWith("保存失败：无法写入文件 " + path))
      << script.messages().back().toStdString();
  EXPECT_EQ(QString(), window.findChild<QLabel*>("NoteLine")->text());
  EXPECT_EQ(QByteArray("old table"), Bytes(old));
  EXPECT_EQ(QStringList{"old.csv"}, QDir(dir.path()).entryList(QDir::Files));
}

// Closing the window ends the program also while a prompt waits, so a long step-through can be
// left at once.
TEST(WindowFeatures, ClosingTheWindowWhileAPromptWaitsEndsTheProgram) {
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

// A prompt whose window goes away counts as its Cancel: at a confirmation the value stands and
// the dialogue goes on; at a value prompt the click is abandoned as after Cancel.
TEST(WindowFeatures, APromptWhoseWindowIsDestroyedCountsAsItsCancel) {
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

TEST(WindowFeatures, AfterALostPromptTheNextClickRunsAsUsual) {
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
  {
    DialogScript script(c.replies);
    if (c.action < 0) {
      QTest::mouseClick(Button(window, "Command3"), Qt::LeftButton);
    } else {
      MenuAction(window, kMenu[c.action])->trigger();
    }
    EXPECT_TRUE(script.allRepliesUsed());
    EXPECT_EQ(c.dialog, script.messages().value(0));
    EXPECT_EQ(QString(), window.findChild<QLabel*>("NoteLine")->text());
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

TEST(WindowFeatures, ThePreviewShowsOnePageAtATimeAndPrintsFromIt) {
  MainWindow window;
  window.show();
  // 121 sections every 0.5 m: two pages.
  std::vector<Reply> replies;
  for (const char* value : {"1", "1", "100", "2", "160", "6", "100", "Y", "0.5"}) {
    replies.push_back({value});
    replies.push_back({""});
  }
  replies.push_back({"x"});
  Calculate(window, replies);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("report.pdf");
  QStringList pages;
  DialogScript script({{"", Answer::OkButton}, {"", Answer::Yes}, {pdf, Answer::SaveAs}});
  script.setDialogHook([&](QWidget* dialog) {
    auto* preview = qobject_cast<ReportPreview*>(dialog);
    if (preview == nullptr)
      return;
    for (int i = 0; i < 4; ++i) {
      pages << preview->findChild<QLabel*>()->text();
      QTest::keyClick(preview, Qt::Key_PageDown);
    }
  });
  MenuAction(window, kMenu[3])->trigger();
  EXPECT_EQ(QStringList({"超高渐变段横坡计算 — 打印预览（共 2 页）",
                         "未找到打印机，是否将计算书保存为 PDF 文件？", "file dialog"}),
            script.messages());
  // Page Down stops at the last page.
  EXPECT_EQ(
      QStringList({"第 1 页  共 2 页", "第 2 页  共 2 页", "第 2 页  共 2 页", "第 2 页  共 2 页"}),
      pages);
  EXPECT_TRUE(QFile::exists(pdf));
}

// A print service that takes the connection and never answers: the window says so after the
// wait, instead of offering to save a PDF; Cancel on the progress dialog ends the wait at once.
TEST(WindowFeatures, ASilentPrintServiceIsToldAsSuchAndCanBeCancelled) {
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
    EXPECT_EQ(QStringLiteral("正在查询打印机…"), script.messages()[0]);
    EXPECT_TRUE(script.messages()[1].startsWith("打印失败：打印服务无响应：" + server))
        << script.messages()[1].toStdString();
  }
  {
    DialogScript script({});
    script.setCancelProgress(true);
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(Button(window, "Command3"), Qt::LeftButton);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(QStringList({"正在查询打印机…"}), script.messages());
  }
  EXPECT_EQ(QString(), window.findChild<QLabel*>("NoteLine")->text());
  qputenv("CUPS_SERVER", before);
}

// SIGTERM while the report waits on a silent print service: the program ends through its event
// loop at once, and no copy of the report is left anywhere.
TEST(WindowFeatures, SigtermDuringAPrintEndsTheProgramAndLeavesNoFile) {
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  const QByteArray before = qgetenv("CUPS_SERVER");
  qputenv("CUPS_SERVER", "127.0.0.1:" + QByteArray::number(silent.serverPort()));
  const QStringList temporary_before = QDir::temp().entryList({"superelevation-*"});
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
  watchdog.start(5000);
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(0, QApplication::exec());
  EXPECT_LT(clock.elapsed(), 4000);
  RestoreTerminationSignals();
  qputenv("CUPS_SERVER", before);
  EXPECT_EQ(temporary_before, QDir::temp().entryList({"superelevation-*"}));
}

}  // namespace
