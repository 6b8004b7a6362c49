// The main window's context menu and its exports: the table on the clipboard and in a CSV
// file, the report as a PDF and in the preview, the diagram as PNG and SVG; failures told.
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
#include "app/window/calculation/main_window.h"
#include "app/window/dialogs/input_dialog.h"
#include "app/window/dialogs/report_preview.h"
#include "app/window/drawing/diagram_view.h"
#include "app/window/start/termination_signals.h"
#include "dialog_script.h"
#include "entry/prompt_texts.h"
#include "main_window_runs.h"
#include "output/diagram_model.h"
#include "output/section_table.h"
#include "qt_gtest_printers.h"

namespace {

// Drives the main window's context menu the way a user would and checks each export's result: menu
// state before any calculation, the clipboard copy and its shortcut, the CSV, PDF, PNG and SVG
// files, the names and folders their save dialogs suggest, the exported diagram's colours and
// contents, a failing save, and the paged print preview. Dialogs are answered by a DialogScript
// built from an ordered list of replies, and each test checks that every reply was consumed. Menu
// entries are reached by index into kMenu, where 1 is the CSV, 2 the PDF, 3 the preview and 4 the
// diagram.
TEST(ExportActions, TheMenuIsDisabledBeforeTheFirstCalculationAndJoinsNoFocusOrder) {
  MainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  bool checked = false;
  // The key press below opens the popup and blocks in its event loop, so this timer fires inside
  // that loop; it inspects the active popup and closes it so that keyClick can return, and checked
  // proves the timer ran.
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
  // No menu bar exists, so the context menu is the only route to these actions.
  EXPECT_EQ(nullptr, window.findChild<QWidget*>("qt_menubar"));
}

TEST(ExportActions, CopiesTheTableWhereverTheFocusIsAndCtrlCStillCopiesAField) {
  MainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  Calculate(window, SingleRun());
  // The calculation runs through scripted dialogs, so the window is made active again before keys
  // are sent to it.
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
  // Two rows: the header line plus the single section.
  EXPECT_EQ(QString("计算表已复制到剪贴板（2 行）"), window.findChild<QLabel*>("NoteLine")->text());
  field->selectAll();
  // With the field's text selected, plain Ctrl+C must still reach the field, so only Ctrl+Shift+C
  // is taken by the table copy.
  QTest::keyClick(window.windowHandle(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QString(" 60.000 米"), QGuiApplication::clipboard()->text());
}

// Returns an empty array when the file cannot be opened, so a missing export fails the content
// checks instead of stopping the test.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ExportActions, ExportsTheTableTheReportAndTheDiagramToFilesThatOpen) {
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
  // The file begins with the UTF-8 byte order mark, then the header row, and ends in a CRLF line
  // break.
  EXPECT_TRUE(table.startsWith("\xEF\xBB\xBF序号,桩号,")) << table.toStdString();
  EXPECT_TRUE(table.endsWith("1,K0+115.000,115.000,15.000,2.625,0.750\r\n")) << table.toStdString();
  EXPECT_EQ(QString("计算表已导出为 %1（2 行）").arg(QDir::toNativeSeparators(csv)), note->text());

  MenuAction(window, kMenu[2])->trigger();
  QProcess pdfinfo;
  pdfinfo.start("pdfinfo", {pdf});
  // The external pdfinfo tool exits with 0 only when it can parse the file.
  ASSERT_TRUE(pdfinfo.waitForFinished(30000));
  EXPECT_EQ(0, pdfinfo.exitCode()) << pdfinfo.readAllStandardError().toStdString();
  EXPECT_TRUE(note->text().startsWith("计算书已保存为 ")) << note->text().toStdString();

  MenuAction(window, kMenu[4])->trigger();
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  auto* diagram = window.findChild<DiagramView*>("Diagram");
  // The PNG is rendered at twice the view's size, the same factor of 2 passed to
  // RenderDiagramImage below.
  EXPECT_EQ(diagram->size() * 2, image.size());
  // The same entry saves the SVG; the format follows the extension of the name given in the save
  // dialog.
  MenuAction(window, kMenu[4])->trigger();
  QSvgRenderer renderer(svg);
  EXPECT_TRUE(renderer.isValid());
  EXPECT_EQ(QString("示意图已保存为 %1").arg(QDir::toNativeSeparators(svg)), note->text());
  EXPECT_TRUE(script.allRepliesUsed());
}

// A day's exports stand side by side, each named after its transition, where the last one went.
TEST(ExportActions, ExportsSuggestTheTransitionsNameInTheFolderLastUsed) {
  MainWindow window;
  window.show();
  Calculate(window, SingleRun());
  QTemporaryDir dir;
  DialogScript script({{dir.filePath("表.csv"), Answer::SaveAs},
                       {"", Answer::Escape},
                       {"", Answer::Escape},
                       {"", Answer::Escape}});
  QStringList suggested;
  // The hook sees each file dialog before its reply is given, so selectedFiles still holds the
  // suggested name; from the second dialog on, the folder must be the one the first save used.
  script.setDialogHook([&](QWidget* dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
      suggested << QFileInfo(files->selectedFiles().value(0)).fileName();
      if (suggested.size() > 1) {
        EXPECT_EQ(QDir(dir.path()).canonicalPath(), QDir(files->directory()).canonicalPath());
      }
    }
  });
  // Entry 4 runs twice and both times suggests a PNG name; the last three dialogs are cancelled
  // with Escape.
  for (const int entry : {1, 2, 4, 4}) {
    MenuAction(window, kMenu[entry])->trigger();
  }
  EXPECT_TRUE(script.allRepliesUsed());
  const QString stem = QStringLiteral("超高渐变段横坡计算表 K0+100.000～K0+160.000");
  EXPECT_EQ(QStringList({stem + ".csv", stem + ".pdf", stem + ".png", stem + ".png"}), suggested);
}

// The window points at the section it shows; a drawing handed on shows the calculation alone.
TEST(ExportActions, TheExportedDiagramHasNoShownSection) {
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
  // Rebuilt from the record alone, so no section is marked; the first check proves the marking
  // changes the picture, which makes the equality with the export meaningful.
  const QImage without = RenderDiagramImage(BuildDiagram(window.record(), 0), diagram->size(), 2)
                             .convertToFormat(QImage::Format_ARGB32);
  const QImage with = RenderDiagramImage(diagram->model(), diagram->size(), 2)
                          .convertToFormat(QImage::Format_ARGB32);
  EXPECT_NE(with, without);
  EXPECT_EQ(without, exported);
}

// Exported pictures go into reports and drawings: white paper and dark text, while the window
// keeps its yellow.
TEST(ExportActions, ExportedDiagramsAreOnWhiteWithDarkText) {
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
  // Rendered onto a transparent canvas, so white corners can only come from the SVG's own
  // background.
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
        // Pixels with a grey level below 60 count as dark.
        dark += qGray(image.pixel(x, y)) < 60 ? 1 : 0;
      }
    }
    EXPECT_GT(dark, 200);  // the texts
  }
  const QImage shown = window.findChild<DiagramView*>("Diagram")->grab().toImage();
  // The on-screen view keeps its yellow background.
  EXPECT_EQ(QColor(255, 255, 192), shown.pixelColor(0, 0));
}

TEST(ExportActions, ASaveThatFailsSaysSoAndLeavesTheOldFile) {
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
  // The parent of this path is a regular file, so opening it for writing fails whatever the
  // permissions.
  const QString path = QDir(old).filePath("表.csv");
  DialogScript script({{path, Answer::SaveAs}});
  MenuAction(window, kMenu[1])->trigger();
  ASSERT_EQ(2, script.messages().size());  // the file dialog, then the message
  EXPECT_TRUE(script.messages().back().startsWith("保存失败：无法写入文件 " + path))
      << script.messages().back().toStdString();
  // A failed save leaves the note line empty.
  EXPECT_EQ(QString(), window.findChild<QLabel*>("NoteLine")->text());
  EXPECT_EQ(QByteArray("old table"), Bytes(old));
  // No stray or temporary file is left beside the old one.
  EXPECT_EQ(QStringList{"old.csv"}, QDir(dir.path()).entryList(QDir::Files));
}

TEST(ExportActions, ThePreviewShowsOnePageAtATimeAndPrintsFromIt) {
  MainWindow window;
  window.show();
  // 121 sections every 0.5 m: two pages.
  std::vector<Reply> replies;
  // From 100 to 160 every 0.5 m gives (160 − 100) / 0.5 + 1 = 121 sections; each value is followed
  // by an empty reply.
  for (const char* value : {"1", "1", "100", "2", "160", "6", "100", "Y", "0.5"}) {
    replies.push_back({value});
    replies.push_back({""});
  }
  replies.push_back({"x"});
  Calculate(window, replies);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("report.pdf");
  QStringList pages;
  // The preview is closed with its OK button, Yes accepts saving as PDF when no printer is found,
  // then the file dialog gets the path.
  DialogScript script({{"", Answer::OkButton}, {"", Answer::Yes}, {pdf, Answer::SaveAs}});
  script.setDialogHook([&](QWidget* dialog) {
    auto* preview = qobject_cast<ReportPreview*>(dialog);
    if (preview == nullptr)
      return;
    // The page label is read before each of the four Page Down presses, so a two-page report
    // repeats its last label twice.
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

}  // namespace
