// The route window's profile offscreen: the 变坡点表 and 地面线 tables pasted, opened, refused
// and undone, the stations table's elevation columns, the diagram's profile panel, and the
// 路基设计表's files against the command line's.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/route_window_texts.h"
#include "app/window/route/elevation_cells_model.h"
#include "app/window/route/route_diagram_view.h"
#include "app/window/route/route_outputs.h"
#include "app/window/route/route_stations_model.h"
#include "app/window/route/route_window.h"
#include "dialog_script.h"
#include "files/workbook_cells.h"
#include "qt_gtest_printers.h"
#include "route/presenting/profile_diagram.h"
#include "route/presenting/subgrade_table.h"
#include "route/reading/sheet_cells.h"

namespace {

const QString kExamples = QStringLiteral(EXAMPLES_DIR);
const QString kProgram = QStringLiteral(PROGRAM);

QString Example(const char* name) {
  return kExamples + QLatin1Char('/') + QString::fromUtf8(name);
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The command line's `subgrade` of the example with the window's settings below and `more`; its
// standard output.
QByteArray CommandLine(const QStringList& more) {
  QProcess process;
  process.start(kProgram,
                QStringList{"subgrade", Example("route.csv"), "--profile", Example("变坡点表.csv"),
                            "--ground", Example("地面线.csv"), "--pavement", "7", "--shoulder",
                            "0.75", "--method", "绕内边线", "--interval", "100"} +
                    more);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    ADD_FAILURE() << process.readAllStandardError().toStdString();
    return {};
  }
  return process.readAllStandardOutput();
}

QByteArray PdfText(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"});
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext " << pdf.toStdString();
    return {};
  }
  return process.readAllStandardOutput();
}

// The stations table's rows as tab-separated lines under its header.
QByteArray StationsText(const RouteWindow& window) {
  const QAbstractItemModel* model = window.stationsTable()->model();
  QStringList lines;
  QStringList header;
  for (int c = 0; c < model->columnCount(); ++c) {
    header << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  }
  lines << header.join('\t');
  for (int r = 0; r < model->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < model->columnCount(); ++c) {
      cells << model->index(r, c).data().toString();
    }
    lines << cells.join('\t');
  }
  return (lines.join('\n') + '\n').toUtf8();
}

class RouteProfileTest : public testing::Test {
 protected:
  RouteProfileTest() {
    window.resize(1280, 720);
    window.show();
    for (const char* name : {"Project", "Section", "Designer", "Checker", "Reviewer", "Date",
                             "Drawing", "From", "To", "Width"}) {
      window.findChild<QLineEdit*>(name)->clear();
    }
    window.intervalField()->setText("100");
    static_cast<QLineEdit*>(window.settingField(SettingField::Pavement))->setText("7");
    static_cast<QLineEdit*>(window.settingField(SettingField::Shoulder))->setText("0.75");
    auto* method = window.findChild<QComboBox*>("method");
    method->setCurrentIndex(method->findText(QStringLiteral("绕内边线")));
    EXPECT_TRUE(window.openFile(Example("route.csv"))) << window.statusLine()->text().toStdString();
  }

  ElevationCellsModel& Profile() { return *window.elevationsModel(ElevationTable::Profile); }
  QVariant ProfileCell(int row, int column, int role) {
    return Profile().data(Profile().index(row, column), role);
  }

  QTemporaryDir dir;
  RouteWindow window;
};

// The PVI table pasted with its header and the ground line opened: the stations table becomes the
// 路基设计表, row for row and cell for cell the command line's, the vertical curves' points among
// its rows.
TEST_F(RouteProfileTest, APastedProfileGivesTheStationsTheCommandLinesElevations) {
  const int route_columns = window.stationsTable()->model()->columnCount();
  window.elevationsTable(ElevationTable::Profile)->setFocus();
  window.pasteElevations(ElevationTable::Profile,
                         QString::fromUtf8(FileBytes(Example("变坡点表.csv"))).replace(',', '\t'));
  ASSERT_TRUE(window.openElevations(ElevationTable::Ground, Example("地面线.csv")))
      << window.statusLine()->text().toStdString();
  ASSERT_NE(nullptr, window.subgrade()) << window.statusLine()->text().toStdString();
  EXPECT_EQ(route_columns + 6, window.stationsTable()->model()->columnCount());
  EXPECT_EQ(CommandLine({}), StationsText(window));
  EXPECT_TRUE(StationsText(window).contains("竖曲线起点"));
  EXPECT_TRUE(window.statusLine()->text().contains(
      QStringLiteral("路基设计表 %1 行").arg(window.subgrade()->stations.size())))
      << window.statusLine()->text().toStdString();
  // A row chosen marks its place on the diagram, a key point's row among them.
  const std::size_t last = window.subgrade()->stations.size() - 1;
  window.stationsTable()->setCurrentIndex(
      window.stationsTable()->model()->index(static_cast<int>(last), 0));
  EXPECT_TRUE(window.diagram()->hasProfile());
}

// A cell that does not read is marked with the reader's reason, the others not; the stations table
// goes back to the route's columns, and one step back brings the profile back.
TEST_F(RouteProfileTest, ARefusedCellIsMarkedAndUndoBringsTheProfileBack) {
  ASSERT_TRUE(window.openElevations(ElevationTable::Profile, Example("变坡点表.csv")));
  ASSERT_NE(nullptr, window.subgrade());
  const ElevationCells good = Profile().cells();
  // The header as the file writes it; the rows below it.
  EXPECT_EQ("竖曲线半径 R（m）", Profile().headerData(2, Qt::Horizontal, Qt::DisplayRole));
  struct Case {
    int row;
    int column;
    const char* text;
    const char* tip;
  };
  for (const Case& c : {Case{1, 1, "高", "变坡点表第 2 行 高程："},
                        Case{2, 2, "-6000", "变坡点表第 3 行 竖曲线半径："}}) {
    Profile().setData(Profile().index(c.row, c.column), c.text, Qt::EditRole);
    window.recomputeNow();
    EXPECT_EQ(nullptr, window.subgrade()) << c.text;
    EXPECT_TRUE(ProfileCell(c.row, c.column, Qt::ToolTipRole).toString().startsWith(c.tip))
        << ProfileCell(c.row, c.column, Qt::ToolTipRole).toString().toStdString();
    EXPECT_TRUE(ProfileCell(c.row, c.column, Qt::BackgroundRole).value<QColor>().isValid());
    EXPECT_FALSE(ProfileCell(c.row, 0, Qt::BackgroundRole).value<QColor>().isValid());
    EXPECT_TRUE(window.statusLine()->text().contains(QString::fromUtf8(c.tip)));
    EXPECT_FALSE(window.diagram()->hasProfile());
    EXPECT_FALSE(StationsText(window).contains("设计高程"));
    window.undo();
    window.recomputeNow();
    EXPECT_EQ(good, Profile().cells());
    ASSERT_NE(nullptr, window.subgrade());
    EXPECT_FALSE(ProfileCell(c.row, c.column, Qt::BackgroundRole).value<QColor>().isValid());
  }
  // Rows pasted without a header go from the current cell on.
  window.elevationsTable(ElevationTable::Profile)->setCurrentIndex(Profile().index(1, 1));
  window.pasteElevations(ElevationTable::Profile, "120.5\n");
  EXPECT_EQ("120.5", ProfileCell(1, 1, Qt::DisplayRole).toString());
  EXPECT_EQ("K0+650", ProfileCell(1, 0, Qt::DisplayRole).toString());
}

// Without the cross section the 路基设计表 is not made and the status line says what it needs.
TEST_F(RouteProfileTest, WithoutACrossSectionTheStatusLineAsksForIt) {
  auto* pavement = static_cast<QLineEdit*>(window.settingField(SettingField::Pavement));
  pavement->clear();
  static_cast<QLineEdit*>(window.settingField(SettingField::Shoulder))->clear();
  window.recomputeNow();
  ASSERT_TRUE(window.openElevations(ElevationTable::Profile, Example("变坡点表.csv")));
  EXPECT_EQ(nullptr, window.subgrade());
  EXPECT_TRUE(window.statusLine()->text().contains(QStringLiteral("路基设计表须给出路基横断面")))
      << window.statusLine()->text().toStdString();
  pavement->setText("7");
  window.recomputeNow();
  EXPECT_NE(nullptr, window.subgrade());
}

// The panel draws the core's design and ground lines on the superelevation panel's station axis,
// whole and zoomed, in the design line's colour where it says.
TEST_F(RouteProfileTest, ThePanelsLinesAreTheCoresOnTheSameAxis) {
  ASSERT_TRUE(window.openElevations(ElevationTable::Profile, Example("变坡点表.csv")));
  ASSERT_TRUE(window.openElevations(ElevationTable::Ground, Example("地面线.csv")));
  RouteDiagramView& view = *window.diagram();
  ASSERT_TRUE(view.hasProfile());
  const std::shared_ptr<const SubgradeShown> shown = window.subgrade();
  EXPECT_EQ(view.plot().left(), view.profilePlot().left());
  EXPECT_EQ(view.plot().right(), view.profilePlot().right());
  EXPECT_LT(view.plot().bottom(), view.profilePlot().top());
  for (const auto& [from, to] :
       {std::pair{view.shownFrom(), view.shownTo()}, std::pair{600.0, 900.0}}) {
    view.showRange(from, to);
    const ProfileOutlines core =
        ProfileOutlinesBetween(shown->source(), shown->result->sections, from, to,
                               static_cast<int>(view.profilePlot().width()));
    ASSERT_FALSE(core.design.empty());
    ASSERT_FALSE(core.ground.empty());
    for (const auto& [line, points] : {std::pair{&core.design, view.designPolyline()},
                                       std::pair{&core.ground, view.groundPolyline()}}) {
      ASSERT_EQ(line->size(), points.size());
      for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_DOUBLE_EQ(view.X((*line)[i].station), points[i].x());
        EXPECT_DOUBLE_EQ(view.profileY((*line)[i].elevation), points[i].y());
      }
    }
    // The design line within the plot, and painted where the core puts it.
    QImage image(view.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    view.paintOn(painter);
    painter.end();
    const QPointF middle = view.designPolyline()[view.designPolyline().size() / 2];
    EXPECT_TRUE(view.profilePlot().contains(middle));
    bool found = false;
    for (int dy = -2; dy <= 2 && !found; ++dy) {
      const QColor c =
          image.pixelColor(static_cast<int>(middle.x()), static_cast<int>(middle.y()) + dy);
      found = c.red() > 120 && c.green() < 90 && c.blue() < 90;
    }
    EXPECT_TRUE(found) << from;
  }
  // The three vertical curves, and the PVIs within the route's range: not K0+000 and K3+000.
  EXPECT_EQ(3u, view.profileModel().curves.size());
  EXPECT_EQ(3u, view.profileModel().points.size());
}

// The 路基设计表's CSV and PDF are the command line's for the same inputs.
TEST_F(RouteProfileTest, TheExportsAreTheCommandLinesFiles) {
  ASSERT_TRUE(window.openElevations(ElevationTable::Profile, Example("变坡点表.csv")));
  ASSERT_TRUE(window.openElevations(ElevationTable::Ground, Example("地面线.csv")));
  ASSERT_NE(nullptr, window.subgrade());
  const QString csv = dir.filePath("路基设计表.csv");
  const QString pdf = dir.filePath("路基设计表.pdf");
  {
    DialogScript script({{csv, Answer::SaveAs}});
    window.findChild<QAction*>("SubgradeCsv")->trigger();
    EXPECT_TRUE(script.allRepliesUsed());
  }
  EXPECT_TRUE(window.statusLine()->text().startsWith(QStringLiteral("路基设计表已导出为")))
      << window.statusLine()->text().toStdString();
  const QString expected_csv = dir.filePath("command.csv");
  CommandLine({"--output", expected_csv});
  EXPECT_EQ(FileBytes(expected_csv), FileBytes(csv));
  EXPECT_GT(FileBytes(csv).count("\r\n"), 30);
  {
    DialogScript script({{pdf, Answer::SaveAs}});
    window.findChild<QAction*>("SubgradePdf")->trigger();
    EXPECT_TRUE(script.allRepliesUsed());
  }
  const QString expected_pdf = dir.filePath("command.pdf");
  CommandLine({"--output", expected_pdf});
  const QString xlsx = dir.filePath("路基设计表.xlsx");
  {
    DialogScript script({{xlsx, Answer::SaveAs}});
    window.findChild<QAction*>("SubgradeXlsx")->trigger();
    EXPECT_TRUE(script.allRepliesUsed());
  }
  const QString expected_xlsx = dir.filePath("command.xlsx");
  CommandLine({"--output", expected_xlsx});
  // Sheet by sheet, the same cells as the command line's workbook.
  for (const char* sheet : {"路基设计表", "检查"}) {
    const WorkbookSheet written = ReadWorkbookSheet(FileBytes(xlsx).toStdString(), sheet);
    const WorkbookSheet expected = ReadWorkbookSheet(FileBytes(expected_xlsx).toStdString(), sheet);
    ASSERT_TRUE(written.ok()) << sheet;
    ASSERT_TRUE(expected.ok()) << sheet;
    EXPECT_EQ(DelimitedTextOfSheet(expected.rows), DelimitedTextOfSheet(written.rows)) << sheet;
    EXPECT_GT(written.rows.size(), 10u) << sheet;
  }
  const QByteArray text = PdfText(pdf);
  EXPECT_TRUE(text.contains("路基设计表"));
  EXPECT_TRUE(text.contains("变坡点表：变坡点表.csv"));
  EXPECT_EQ(PdfText(expected_pdf), text);
}

// Without a valid profile the outputs say why and ask nothing.
TEST_F(RouteProfileTest, OutputsWithoutAProfileSayWhy) {
  DialogScript script({});
  window.findChild<QAction*>("SubgradeCsv")->trigger();
  EXPECT_TRUE(script.messages().isEmpty());
  EXPECT_EQ(QString::fromUtf8(route_note::kNoProfile), window.statusLine()->text());
}

}  // namespace
