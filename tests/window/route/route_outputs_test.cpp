// The route window's files offscreen, through its buttons and the real file dialogs: the CSV
// export byte for byte, and the route report saved as PDF, read back with pdftotext and pdfinfo.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/window/route/curve_cells_model.h"
#include "app/window/route/route_window.h"
#include "dialog_script.h"
#include "files/route_dxf.h"
#include "files/workbook_cells.h"
#include "qt_gtest_printers.h"
#include "route/presenting/route_messages.h"

namespace {

// Two curves: JD1 turns right with full superelevation 6 % from K0+160 to K0+200, JD2 turns
// left with 4 % from K0+340 to K0+380; the range runs by default from K0+100 to K0+420.
const char* kTwoCurves =
    "交点\t转向\tK1\tK2\tK3\tK4\tI1\tI2\n"
    "JD1\t右\t100\t160\t200\t260\t2\t6\n"
    "JD2\t左\tK0+300\t340\t380\t420\t2\t4\n";

QPushButton* Button(const RouteWindow& window, const char* name) {
  auto* button = window.findChild<QPushButton*>(name);
  EXPECT_NE(nullptr, button) << name;
  return button;
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The standard output of a program run on `arguments`; a test failure if it cannot run.
QString ProgramOutput(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed: " << process.errorString().toStdString()
                  << " " << process.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF's text page by page, each line's words joined by single spaces.
std::vector<QStringList> PdfPages(const QString& pdf) {
  const QString text =
      ProgramOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"});
  std::vector<QStringList> pages;
  const QStringList raw_pages = text.split(QLatin1Char('\f'));
  for (const QString& page : raw_pages) {
    QStringList lines;
    for (const QString& line : page.split(QLatin1Char('\n'))) {
      const QString words = line.simplified();
      if (!words.isEmpty()) {
        lines << words;
      }
    }
    if (!lines.isEmpty()) {
      pages.push_back(lines);
    }
  }
  return pages;
}

int PdfInfoPages(const QString& pdf) {
  const QString info = ProgramOutput(QStringLiteral("pdfinfo"), {pdf});
  const QRegularExpressionMatch pages =
      QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
          .match(info);
  return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

class RouteOutputsTest : public testing::Test {
 protected:
  RouteOutputsTest() {
    window.resize(1200, 700);
    window.show();
    // The tables below write I1 as the slope itself: read as written.
    window.setCrownReading(CrownReading::AsWritten);
    window.curvesTable()->setCurrentIndex(window.curvesModel()->index(0, 0));
  }

  // The two curves pasted and computed every `interval` metres.
  void Compute(const QString& interval) {
    window.pasteText(kTwoCurves);
    window.intervalField()->setText(interval);
    window.recomputeNow();
    ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  }

  QTemporaryDir dir;
  RouteWindow window;
};

TEST_F(RouteOutputsTest, ExportCsvWritesBomCrLfHeaderAndRows) {
  ASSERT_NO_FATAL_FAILURE(Compute("20"));
  const QString path = dir.filePath("超高表.csv");
  QString suggested;
  DialogScript script({{path, Answer::SaveAs}});
  script.setDialogHook([&](QWidget* dialog) {
    suggested = QFileInfo(static_cast<QFileDialog*>(dialog)->selectedFiles().value(0)).fileName();
  });
  QTest::mouseClick(Button(window, "ExportCsv"), Qt::LeftButton);
  EXPECT_TRUE(script.allRepliesUsed());
  EXPECT_EQ(QStringList{"file dialog"}, script.messages());
  EXPECT_EQ("路线超高横坡表.csv", suggested);

  const QByteArray bytes = FileBytes(path);
  const QByteArray header =
      "\xEF\xBB\xBF序号,桩号,桩号（米）,左侧横坡 Ip(L)（%）,右侧横坡 Ip(R)（%）,交点,主点,段落\r\n";
  EXPECT_TRUE(bytes.startsWith(header)) << bytes.left(120).toStdString();
  // K0+100 to K0+420 every 20 m: 17 sections, each line ended by CR LF and no LF alone.
  EXPECT_EQ(18, bytes.count("\r\n"));
  EXPECT_EQ(18, bytes.count('\n'));
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  // Row 5 is K0+180 in JD1's full superelevation; row 10, K0+280, lies between the curves.
  EXPECT_TRUE(bytes.contains("\r\n5,K0+180.000,180.000,6.000,-6.000,JD1,,全超高\r\n"));
  EXPECT_TRUE(bytes.contains("\r\n10,K0+280.000,280.000,2.000,2.000,,,正常路拱\r\n"));
  EXPECT_TRUE(bytes.contains("\r\n14,K0+360.000,360.000,-4.000,4.000,JD2,,全超高\r\n"));
  EXPECT_TRUE(bytes.endsWith("\r\n17,K0+420.000,420.000,2.000,2.000,JD2,HZ,超高渐变\r\n"))
      << bytes.right(80).toStdString();
  EXPECT_EQ("超高表已导出为 " + QDir::toNativeSeparators(path) + "（18 行）",
            window.statusLine()->text());
}

// The 超高表 and the check as an .xlsx workbook: its sheets read back hold the heading block and
// then the same cells as the CSV export.
TEST_F(RouteOutputsTest, ExportXlsxWritesTheTableAndTheCheckAsSheets) {
  ASSERT_NO_FATAL_FAILURE(Compute("20"));
  const QString path = dir.filePath("超高表.xlsx");
  QString suggested;
  DialogScript script({{path, Answer::SaveAs}});
  script.setDialogHook([&](QWidget* dialog) {
    suggested = QFileInfo(static_cast<QFileDialog*>(dialog)->selectedFiles().value(0)).fileName();
  });
  QTest::mouseClick(Button(window, "ExportXlsx"), Qt::LeftButton);
  EXPECT_TRUE(script.allRepliesUsed());
  EXPECT_EQ("路线超高横坡表.xlsx", suggested);
  EXPECT_EQ("超高表已导出为 " + QDir::toNativeSeparators(path) + "（18 行，另有检查表）",
            window.statusLine()->text());
  const std::string bytes = FileBytes(path).toStdString();
  const WorkbookSheet table = ReadWorkbookSheet(bytes, "超高表");
  ASSERT_TRUE(table.ok()) << WorkbookFaultMessage(table);
  EXPECT_EQ(std::vector<std::string>({"超高表", "检查"}), table.sheets);
  EXPECT_EQ("路线超高横坡表", table.rows.front().cells.at(0));
  // The table below the heading block, its rows as the CSV export writes them.
  ASSERT_GT(table.rows.size(), 18u);
  const auto joined = [&](std::size_t from_end) {
    const std::vector<std::string>& cells = table.rows[table.rows.size() - from_end].cells;
    QStringList texts;
    for (const std::string& cell : cells) {
      texts << QString::fromStdString(cell);
    }
    return texts.join(',');
  };
  EXPECT_EQ("序号,桩号,桩号（米）,左侧横坡 Ip(L)（%）,右侧横坡 Ip(R)（%）,交点,主点,段落",
            joined(18));
  EXPECT_EQ("5,K0+180.000,180.000,6.000,-6.000,JD1,,全超高", joined(13));
  EXPECT_EQ("17,K0+420.000,420.000,2.000,2.000,JD2,HZ,超高渐变", joined(1));
  const WorkbookSheet check = ReadWorkbookSheet(bytes, "检查");
  ASSERT_TRUE(check.ok());
  EXPECT_EQ("路线超高横坡表", check.rows.front().cells.at(0));
  // Two curves, each with two transitions, under the check's heading.
  const std::size_t heading = static_cast<std::size_t>(
      std::find_if(check.rows.begin(), check.rows.end(),
                   [](const SheetRow& row) { return row.cells.at(0) == "交点"; }) -
      check.rows.begin());
  ASSERT_LT(heading, check.rows.size());
  EXPECT_EQ(4u, check.rows.size() - heading - 1);
}

// The 超高方式图 as DXF, read back by Debian's ezdxf (its recovering loader decodes the \U+
// escapes as CAD programs do): its layers, and both edges' polylines with as many vertices as the
// core's drawing of the route shown.
TEST_F(RouteOutputsTest, ExportDxfWritesTheDrawingOnItsLayers) {
  ASSERT_NO_FATAL_FAILURE(Compute("20"));
  const QString path = dir.filePath("超高方式图.dxf");
  QString suggested;
  DialogScript script({{path, Answer::SaveAs}});
  script.setDialogHook([&](QWidget* dialog) {
    suggested = QFileInfo(static_cast<QFileDialog*>(dialog)->selectedFiles().value(0)).fileName();
  });
  QTest::mouseClick(Button(window, "ExportDxf"), Qt::LeftButton);
  EXPECT_TRUE(script.allRepliesUsed());
  EXPECT_EQ("超高方式图.dxf", suggested);
  EXPECT_TRUE(window.statusLine()->text().startsWith("超高方式图已导出为 " +
                                                     QDir::toNativeSeparators(path)))
      << window.statusLine()->text().toStdString();
  const RouteResult& shown = *window.shown();
  const RouteDrawing drawing = BuildRouteDrawing(shown.route, shown.sections, {}, "");
  QStringList expected;
  for (const char* layer : {kLeftLayer, kRightLayer}) {
    std::size_t most = 0;
    for (const DrawingPolyline& line : drawing.lines) {
      if (line.layer == layer) {
        most = std::max(most, line.points.size());
      }
    }
    expected << QString::fromUtf8(layer) + " " + QString::number(most);
  }
  const QString read =
      ProgramOutput(QStringLiteral(DEBIAN_PYTHON),
                    {"-c",
                     "import sys\n"
                     "from ezdxf import recover\n"
                     "doc, auditor = recover.readfile(sys.argv[1])\n"
                     "print(' '.join(sorted(l.dxf.name for l in doc.layers)))\n"
                     "for layer in ('左侧', '右侧'):\n"
                     "    print(layer, max(len(p) for p in doc.modelspace().query(\n"
                     "        'LWPOLYLINE[layer==\"%s\"]' % layer)))\n",
                     path});
  QStringList lines = read.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(3, lines.size()) << read.toStdString();
  for (const char* layer : {kLeftLayer, kRightLayer, kCentreLayer, kZeroLayer, kNotesLayer}) {
    EXPECT_TRUE(lines.front().contains(QString::fromUtf8(layer))) << lines.front().toStdString();
  }
  lines.removeFirst();
  EXPECT_EQ(expected, lines);
  EXPECT_GT(expected.front().section(' ', 1).toInt(), 2);
}

// Names that a spreadsheet would run as formulas reach the clipboard and the CSV as text after an
// apostrophe; the slopes beside them, negative ones too, stay numbers.
TEST_F(RouteOutputsTest, NamesThatLookLikeFormulasAreCopiedAndExportedAsText) {
  window.pasteText(
      "交点\t转向\tK1\tK2\tK3\tK4\tI1\tI2\n"
      "=cmd|' /C calc'!A0\t右\t100\t160\t200\t260\t-2\t6\n"
      "-2+3\t左\tK0+300\t340\t380\t420\t-2\t4\n");
  window.intervalField()->setText("20");
  window.recomputeNow();
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();

  QTest::mouseClick(Button(window, "CopyTable"), Qt::LeftButton);
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(
      copied.contains("\n5\tK0+180.000\t180.000\t6.000\t-6.000\t'=cmd|' /C calc'!A0\t\t全超高\n"))
      << copied.toStdString();
  EXPECT_TRUE(copied.contains("\n14\tK0+360.000\t360.000\t-4.000\t4.000\t'-2+3\t\t全超高\n"));

  const QString path = dir.filePath("超高表.csv");
  DialogScript script({{path, Answer::SaveAs}});
  QTest::mouseClick(Button(window, "ExportCsv"), Qt::LeftButton);
  EXPECT_TRUE(script.allRepliesUsed());
  const QByteArray bytes = FileBytes(path);
  EXPECT_TRUE(
      bytes.contains("\r\n5,K0+180.000,180.000,6.000,-6.000,'=cmd|' /C calc'!A0,,全超高\r\n"))
      << bytes.left(400).toStdString();
  EXPECT_TRUE(bytes.contains("\r\n14,K0+360.000,360.000,-4.000,4.000,'-2+3,,全超高\r\n"));
}

TEST_F(RouteOutputsTest, ExportCsvCancelledWritesNothingAndSaysNothing) {
  ASSERT_NO_FATAL_FAILURE(Compute("20"));
  const QString before = window.statusLine()->text();
  DialogScript script({{"", Answer::Escape}});
  QTest::mouseClick(Button(window, "ExportCsv"), Qt::LeftButton);
  EXPECT_TRUE(script.allRepliesUsed());
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
  EXPECT_EQ(before, window.statusLine()->text());
}

// Before any valid result no output asks for a file: each says why it cannot.
TEST_F(RouteOutputsTest, OutputsBeforeAnyValidResultSayWhyAndAskNothing) {
  window.pasteText("JD1\t右\t100\t1x0\t200\t260\t2\t6\n");
  window.recomputeNow();
  ASSERT_FALSE(window.latest().ok());
  for (const char* name : {"CopyTable", "ExportCsv", "SavePdf", "Preview", "Print"}) {
    DialogScript script({});
    window.statusLine()->clear();
    QTest::mouseClick(Button(window, name), Qt::LeftButton);
    EXPECT_EQ(QStringList(), script.messages()) << name;
    EXPECT_EQ("尚无有效的计算结果：请先改正曲线表中有误的单元格。", window.statusLine()->text())
        << name;
  }
}

TEST_F(RouteOutputsTest, SavedPdfHoldsTitleHeadingCurvesRowsAndPageNumbers) {
  ASSERT_NO_FATAL_FAILURE(Compute("1"));
  ASSERT_TRUE(window.saveFile(dir.filePath("直曲表.csv")));
  const QString pdf = dir.filePath("超高表.pdf");
  DialogScript script({{pdf, Answer::SaveAs}});
  QTest::mouseClick(Button(window, "SavePdf"), Qt::LeftButton);
  EXPECT_TRUE(script.allRepliesUsed());

  const int pages = PdfInfoPages(pdf);
  ASSERT_GT(pages, 1) << "321 sections fill more than a page";
  EXPECT_EQ("路线超高横坡表已保存为 " + QDir::toNativeSeparators(pdf) + "（共 " +
                QString::number(pages) + " 页）",
            window.statusLine()->text());

  const std::vector<QStringList> text = PdfPages(pdf);
  ASSERT_EQ(static_cast<std::size_t>(pages), text.size());
  const QStringList& first = text.front();
  EXPECT_TRUE(first.contains("路线超高横坡表")) << first.join('\n').toStdString();
  for (const char* line :
       {"曲线表：直曲表.csv", "曲线数：2", "断面间距 DL：1 m",
        "桩号范围：K0+100.000 --- K0+420.000", "交点 转向 K1 K2 K3 K4 I1 I2", "（%） （%）",
        "JD1 右 K0+100.000 K0+160.000 K0+200.000 K0+260.000 2.000 6.000",
        "JD2 左 K0+300.000 K0+340.000 K0+380.000 K0+420.000 2.000 4.000"}) {
    EXPECT_TRUE(first.contains(QString::fromUtf8(line))) << line;
  }
  // The stations begin a page of their own, after the heading block and the check; from there
  // every page has the column heading above its rows, and every page its number at the bottom.
  const QString heading = QStringLiteral("序号 桩号 桩号 左侧横坡 右侧横坡 交点 主点 段落");
  const auto stations = std::find_if(
      text.begin(), text.end(), [&](const QStringList& lines) { return lines.contains(heading); });
  ASSERT_NE(text.end(), stations);
  EXPECT_FALSE(first.contains(heading));
  EXPECT_TRUE(stations->contains("1 K0+100.000 100.000 2.000 2.000 JD1 ZH 超高渐变"));
  for (int page = 1; page <= pages; ++page) {
    const QStringList& lines = text[static_cast<std::size_t>(page - 1)];
    if (page > stations - text.begin()) {
      EXPECT_TRUE(lines.contains(heading)) << "page " << page;
    }
    EXPECT_EQ(QStringLiteral("第 %1 页 共 %2 页").arg(page).arg(pages), lines.back())
        << "page " << page;
  }
  // Row 81 is K0+180 in JD1's full superelevation; the last row is K0+420, on the last page.
  bool found = false;
  for (const QStringList& lines : text) {
    found = found || lines.contains("81 K0+180.000 180.000 6.000 -6.000 JD1 全超高");
  }
  EXPECT_TRUE(found);
  EXPECT_TRUE(text.back().contains("321 K0+420.000 420.000 2.000 2.000 JD2 HZ 超高渐变"));
}

// Without a curve table file the heading says so, and the range and DL are the fields' own.
// The title block's fields, 审核 and 图号 beside 设计, 复核 and 日期, reach the report's heading
// and are kept with the settings for the next window.
TEST_F(RouteOutputsTest, TitleBlockFieldsReachTheReportAndAreKept) {
  ASSERT_NO_FATAL_FAILURE(Compute("20"));
  const std::pair<const char*, const char*> fields[] = {{"Designer", "王工"},
                                                        {"Checker", "李工"},
                                                        {"Reviewer", "赵总"},
                                                        {"Date", "2026.12"},
                                                        {"Drawing", "S3-5"}};
  for (const auto& [name, text] : fields) {
    auto* field = window.findChild<QLineEdit*>(name);
    ASSERT_NE(nullptr, field) << name;
    field->clear();
    field->setFocus();
    // Typed as an input method commits Chinese text.
    QInputMethodEvent typed;
    typed.setCommitString(QString::fromUtf8(text));
    QApplication::sendEvent(field, &typed);
    ASSERT_EQ(QString::fromUtf8(text), field->text()) << name;
  }
  const QString pdf = dir.filePath("表头.pdf");
  {
    DialogScript script({{pdf, Answer::SaveAs}});
    QTest::mouseClick(Button(window, "SavePdf"), Qt::LeftButton);
    EXPECT_TRUE(script.allRepliesUsed());
  }
  const std::vector<QStringList> text = PdfPages(pdf);
  ASSERT_FALSE(text.empty());
  const QString first = text.front().join('\n');
  for (const char* line :
       {"设计：王工", "复核：李工", "审核：赵总", "图号：S3-5", "日期：2026.12"}) {
    EXPECT_TRUE(first.contains(QString::fromUtf8(line))) << line << "\n" << first.toStdString();
  }
  RouteWindow next;
  for (const auto& [name, text] : fields) {
    EXPECT_EQ(QString::fromUtf8(text), next.findChild<QLineEdit*>(name)->text()) << name;
  }
  // The other tests' reports are of blank fields.
  QSettings().remove("route/heading");
}

TEST_F(RouteOutputsTest, SavedPdfOfAnUnsavedTableWithARange) {
  window.pasteText(kTwoCurves);
  window.findChild<QLineEdit*>("From")->setText("K0+150");
  window.findChild<QLineEdit*>("To")->setText("390");
  window.intervalField()->setText("2.5");
  window.recomputeNow();
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  const QString pdf = dir.filePath("范围.pdf");
  DialogScript script({{pdf, Answer::SaveAs}});
  QTest::mouseClick(Button(window, "SavePdf"), Qt::LeftButton);
  const std::vector<QStringList> text = PdfPages(pdf);
  ASSERT_FALSE(text.empty());
  for (const char* line : {"曲线表：（未保存）", "曲线数：2", "断面间距 DL：2.5 m",
                           "桩号范围：K0+150.000 --- K0+390.000"}) {
    EXPECT_TRUE(text.front().contains(QString::fromUtf8(line)))
        << line << "\n"
        << text.front().join('\n').toStdString();
  }
  // The stations' first page, after the heading block and the check.
  const auto stations = std::find_if(text.begin(), text.end(), [](const QStringList& lines) {
    return !lines.filter(QRegularExpression("^1 K0\\+150\\.000 150\\.000 ")).isEmpty();
  });
  ASSERT_NE(text.end(), stations);
  EXPECT_TRUE(stations->contains("13 K0+180.000 180.000 6.000 -6.000 JD1 全超高"));
  // From S to E every 2.5 m: 97 rows, the first at S and the last at E.
  EXPECT_EQ(1, stations->filter(QRegularExpression("^1 K0\\+150\\.000 150\\.000 ")).size());
  EXPECT_EQ(1, text.back().filter(QRegularExpression("^97 K0\\+390\\.000 390\\.000 ")).size());
  EXPECT_TRUE(text.back().filter(QRegularExpression("^98 ")).isEmpty());
}

}  // namespace
