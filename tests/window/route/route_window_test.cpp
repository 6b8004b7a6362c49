// The route window offscreen: paste, refused cells, recompute, undo, files, the diagram and the
// tables linked, copy.
#include "app/window/route/route_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/route_window_texts.h"
#include "app/window/calculation/qt_host.h"
#include "app/window/drawing/diagram_view.h"
#include "app/window/route/curve_cells_model.h"
#include "app/window/route/equation_cells_model.h"
#include "app/window/route/route_diagram_view.h"
#include "app/window/route/route_outputs.h"
#include "dialog_script.h"
#include "entry/slope_sign.h"
#include "files/workbook_cells.h"
#include "files/xlsx_table.h"
#include "route/computing/section_heights.h"
#include "route/computing/transition_check.h"
#include "route/model/cross_section.h"
#include "route/presenting/check_table.h"
#include "route/presenting/route_diagram.h"
#include "route/presenting/route_messages.h"
#include "route/presenting/superelevation_table.h"
#include "route/reading/curve_cells.h"
#include "route/reading/delimited_text.h"
#include "route/route_window_support.h"
#include "tools/long_route.h"

namespace {

const char* kHeaderAndTwoCurves =
    "交点\t转向\tK1\tK2\tK3\tK4\tI1\tI2\n"
    "JD1\t右\t100\t160\t200\t260\t2\t6\n"
    "JD2\t左\tK0+300\t340\t380\t420\t2\t4\n";

QVariant CellData(const RouteWindow& window, int row, int column, int role) {
  return window.curvesModel()->data(window.curvesModel()->index(row, column), role);
}
QString Cell(const RouteWindow& window, int row, int column) {
  return CellData(window, row, column, Qt::DisplayRole).toString();
}
QString Tip(const RouteWindow& window, int row, int column) {
  return CellData(window, row, column, Qt::ToolTipRole).toString();
}
// The cell's colour; invalid where it has none.
QColor Background(const RouteWindow& window, int row, int column) {
  return CellData(window, row, column, Qt::BackgroundRole).value<QColor>();
}
// The text typed into a cell, as the table's editor hands it on.
void Edit(RouteWindow& window, int row, int column, const QString& text) {
  window.curvesModel()->setData(window.curvesModel()->index(row, column), text, Qt::EditRole);
}

class RouteWindowTest : public testing::Test {
 protected:
  RouteWindowTest() {
    window.resize(1200, 700);
    window.show();
    // The tables below write I1 as the slope itself: read as written.
    window.setCrownReading(CrownReading::AsWritten);
    window.curvesTable()->setCurrentIndex(window.curvesModel()->index(0, 0));
  }
  RouteWindow window;
};

TEST_F(RouteWindowTest, PasteWithHeaderPlacesColumnsByName) {
  window.pasteText("HZ\tZH\tHY\tYH\t转向\tI1\tI2\tJD\n260\t100\t160\t200\t右\t2\t6\tA\n");
  window.recomputeNow();
  EXPECT_EQ("A", Cell(window, 0, 0));
  EXPECT_EQ("100", Cell(window, 0, 2));
  EXPECT_EQ("260", Cell(window, 0, 5));
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  EXPECT_EQ(9u, window.shown()->sections.sections.size());
}

// A paste that would make the table larger than a curve table can be is refused as a paste, and
// the table and its steps stay as they were.
TEST_F(RouteWindowTest, APasteBeyondTheTablesSizeIsRefusedBeforeItEntersTheTable) {
  window.pasteText(kHeaderAndTwoCurves);
  const int steps = static_cast<int>(window.history().Count());
  const CurveCells before = window.inputs().cells;
  const QString row = QStringLiteral("JD\t右\t100\t160\t200\t260\t2\t6\n");
  const QString large = row.repeated(static_cast<int>(kMaxTableBytes / row.toUtf8().size()));
  window.curvesTable()->setCurrentIndex(window.curvesModel()->index(2, 0));
  window.pasteText(large);
  EXPECT_EQ(QString::fromStdString(route_note::PasteTooLarge()), window.statusLine()->text());
  EXPECT_TRUE(window.statusLine()->text().startsWith(QStringLiteral("无法粘贴：粘贴的内容过大")));
  EXPECT_EQ(steps, static_cast<int>(window.history().Count()));
  EXPECT_EQ(before, window.inputs().cells);
  EXPECT_EQ(static_cast<int>(before.size()), window.curvesModel()->rowCount());
}

TEST_F(RouteWindowTest, PasteWithoutHeaderFillsFromTheCurrentCell) {
  window.pasteText(kHeaderAndTwoCurves);
  window.curvesTable()->setCurrentIndex(window.curvesModel()->index(1, 2));
  window.pasteText("K0+310\t350\n");
  EXPECT_EQ("K0+310", Cell(window, 1, 2));
  EXPECT_EQ("350", Cell(window, 1, 3));
  EXPECT_EQ("380", Cell(window, 1, 4));
  window.recomputeNow();
  EXPECT_TRUE(window.latest().ok());
  EXPECT_EQ(310, window.shown()->route.curves[1].k1);
}

TEST_F(RouteWindowTest, RefusedCellIsRedWithItsReasonAndResultsMarkedOutOfDate) {
  window.pasteText(kHeaderAndTwoCurves);
  window.recomputeNow();
  const auto valid = window.shown();
  Edit(window, 1, 3, "3x0");
  window.recomputeNow();
  EXPECT_EQ(QColor(255, 190, 190), Background(window, 1, 3));
  EXPECT_TRUE(Tip(window, 1, 3).startsWith("第 2 行 K2：")) << Tip(window, 1, 3).toStdString();
  EXPECT_TRUE(window.statusLine()->text().startsWith("1 处输入有误：第 2 行 K2："));
  EXPECT_FALSE(Background(window, 1, 2).isValid());
  EXPECT_TRUE(window.outOfDate());
  EXPECT_EQ(valid, window.shown());
  // Fixed again: the cell is plain and the results follow.
  Edit(window, 1, 3, "330");
  window.recomputeNow();
  EXPECT_FALSE(Background(window, 1, 3).isValid());
  EXPECT_FALSE(window.outOfDate());
  EXPECT_EQ(330, window.shown()->route.curves[1].k2);
}

// The out-of-date caption never widens the window: at 1366 px a window that grew with it ran
// past the screen's edge; its whole text stays in its tooltip.
TEST_F(RouteWindowTest, TheOutOfDateCaptionDoesNotWidenTheWindow) {
  window.pasteText(kHeaderAndTwoCurves);
  window.recomputeNow();
  Edit(window, 1, 3, "3x0");
  window.recomputeNow();
  ASSERT_TRUE(window.outOfDate());
  auto* caption = window.findChild<QLabel*>("ResultsCaption");
  ASSERT_NE(nullptr, caption);
  // The least width the window's layout gives the caption, whatever its text.
  EXPECT_LE(QWidgetItem(caption).minimumSize().width(), 1);
  EXPECT_TRUE(caption->text().contains(QStringLiteral("已过期")));
  EXPECT_EQ(caption->text(), caption->toolTip());
}

TEST_F(RouteWindowTest, IntervalEditRecomputes) {
  window.pasteText(kHeaderAndTwoCurves);
  window.recomputeNow();
  const std::size_t every_20 = window.shown()->sections.sections.size();
  window.intervalField()->setText("5");
  window.recomputeNow();
  EXPECT_EQ(65u, window.shown()->sections.sections.size());
  EXPECT_NE(every_20, window.shown()->sections.sections.size());
}

// The window asks the same route request as the command line: a value that is no road's is
// refused in its field or cell with the rule it breaks, and the last valid results stay.
TEST_F(RouteWindowTest, NumbersThatAreNoRoadsAreRefusedWhereTheyStand) {
  window.pasteText(kHeaderAndTwoCurves);
  window.recomputeNow();
  const auto valid = window.shown();
  window.intervalField()->setText("1e-320");
  window.recomputeNow();
  EXPECT_EQ("DL：断面间距小于 0.001 m：桩号写到毫米，断面间距须不小于 0.001 m。",
            window.intervalField()->toolTip().toStdString());
  EXPECT_EQ(valid, window.shown());
  EXPECT_TRUE(window.outOfDate());
  window.intervalField()->setText("20");
  Edit(window, 1, 7, "1e30");
  window.recomputeNow();
  EXPECT_EQ("第 2 行 I2：横坡“1e30”超出 ±100 %：道路的横坡不超过 ±100 %。",
            Tip(window, 1, 7).toStdString());
  EXPECT_EQ(QColor(255, 190, 190), Background(window, 1, 7));
}

// Steps that change rows at the top, in the middle and at the end, grow and shrink the table:
// undoing them one by one gives back every earlier table exactly, and redoing every later one.
TEST_F(RouteWindowTest, UndoAndRedoGiveBackEveryTableOfAMixOfSteps) {
  std::vector<CurveCells> tables{window.inputs().cells};
  const auto step = [&](const std::function<void()>& change) {
    change();
    tables.push_back(window.inputs().cells);
  };
  const auto row = [](const char* name) {
    CurveRow cells;
    cells[0] = name;
    return cells;
  };
  step([&] { window.pasteText(kHeaderAndTwoCurves); });
  step([&] { Edit(window, 1, 3, "345"); });
  step([&] { window.setCells({row("A"), row("B"), row("C"), row("D")}); });
  step([&] { window.setCells({row("top"), row("A"), row("B"), row("C"), row("D")}); });
  step([&] { window.setCells({row("top"), row("A"), row("D")}); });
  step([&] { window.setCells({row("top"), row("A"), row("D"), row("end"), row("end")}); });
  step([&] { window.setCells({row("A"), row("A"), row("D"), row("end")}); });
  step([&] { window.setCells({}); });
  for (std::size_t i = tables.size() - 1; i > 0; --i) {
    window.undo();
    EXPECT_EQ(tables[i - 1], window.inputs().cells) << "after undoing step " << i;
  }
  for (std::size_t i = 1; i < tables.size(); ++i) {
    window.redo();
    EXPECT_EQ(tables[i], window.inputs().cells) << "after redoing step " << i;
  }
}

// A text typed into a cell through the table's editor is one step, marked when it is refused;
// Enter on an unchanged cell makes no step.
TEST_F(RouteWindowTest, TypingIntoACellIsOneStepAndItsRefusalIsMarked) {
  window.pasteText(kHeaderAndTwoCurves);
  window.recomputeNow();
  const std::size_t steps = window.history().Count();
  QTableView* table = window.curvesTable();
  const auto type = [&](int row, int column, const QString& text) {
    table->setFocus();
    table->setCurrentIndex(window.curvesModel()->index(row, column));
    table->edit(table->currentIndex());
    auto* editor = qobject_cast<QLineEdit*>(table->indexWidget(table->currentIndex()));
    ASSERT_NE(nullptr, editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor hands its text on after the key has been handled.
    QCoreApplication::processEvents();
  };
  type(1, 3, "3x0");
  window.recomputeNow();
  EXPECT_EQ("3x0", Cell(window, 1, 3));
  EXPECT_EQ(steps + 1, window.history().Count());
  EXPECT_EQ(QColor(255, 190, 190), Background(window, 1, 3));
  EXPECT_TRUE(Tip(window, 1, 3).startsWith("第 2 行 K2：")) << Tip(window, 1, 3).toStdString();
  type(1, 3, "3x0");
  EXPECT_EQ(steps + 1, window.history().Count());
  window.undo();
  window.recomputeNow();
  EXPECT_EQ("340", Cell(window, 1, 3));
  EXPECT_FALSE(Background(window, 1, 3).isValid());
}

// Every cell of a long refused paste is marked with its own line in its tooltip, and undoing the
// paste gives its rows back: the table and the history hold no more than the rows before.
TEST_F(RouteWindowTest, ALongRefusedPasteIsMarkedCellByCellAndUndoingItGivesItsRowsBack) {
  QString text;
  for (int i = 0; i < 3000; ++i) {
    text += QStringLiteral("JD%1\t右\tK%1+100x\t160\t200\t260\t2\t6\n").arg(i);
  }
  window.pasteText(text);
  EXPECT_TRUE(window.statusLine()->text().startsWith("3000 处输入有误：第 1 行 K1："))
      << window.statusLine()->text().toStdString();
  for (const int row : {0, 1234, 2999}) {
    EXPECT_EQ(QColor(255, 190, 190), Background(window, row, 2)) << row;
    EXPECT_TRUE(Tip(window, row, 2).startsWith(QStringLiteral("第 %1 行 K1：").arg(row + 1)))
        << Tip(window, row, 2).toStdString();
    EXPECT_FALSE(Background(window, row, 3).isValid()) << row;
  }
  EXPECT_EQ(3000, window.curvesModel()->rowCount());
  window.undo();
  window.recomputeNow();
  EXPECT_EQ(8, window.curvesModel()->rowCount());
  EXPECT_GT(100u, window.curvesModel()->cells().capacity());
  EXPECT_FALSE(Background(window, 0, 2).isValid());
  EXPECT_EQ(QString::fromUtf8(route_note::kEmptyTable), window.statusLine()->text());
}

// Beyond the history's steps the oldest step goes, and the status line says so once.
TEST_F(RouteWindowTest, AFullHistoryDropsItsOldestStepAndSaysSo) {
  const std::size_t limit = CellsHistoryLimits{}.steps;
  CurveRow row;
  for (std::size_t i = 0; i <= limit; ++i) {
    row[0] = "JD" + std::to_string(i);
    window.setCells({row});
  }
  window.recomputeNow();
  EXPECT_TRUE(window.statusLine()->text().endsWith(
      QString::fromStdString("；" + route_note::UndoStepsDropped(1))))
      << window.statusLine()->text().toStdString();
  EXPECT_EQ(limit, window.history().Count());
  window.recomputeNow();
  EXPECT_FALSE(window.statusLine()->text().contains(QStringLiteral("撤销")));
  while (window.history().Index() > 0) {
    window.undo();
  }
  // The first step, from the eight empty rows to JD0, is gone: the oldest table left is JD0's.
  EXPECT_EQ(CurveCells{[] {
              CurveRow first;
              first[0] = "JD0";
              return first;
            }()},
            window.inputs().cells);
}

TEST_F(RouteWindowTest, UndoAndRedoOfEditsAndPastes) {
  window.pasteText(kHeaderAndTwoCurves);
  Edit(window, 0, 0, "JD9");
  EXPECT_TRUE(window.modified());
  window.undo();
  EXPECT_EQ("JD1", Cell(window, 0, 0));
  window.undo();
  EXPECT_EQ("", Cell(window, 0, 0));
  window.redo();
  window.redo();
  EXPECT_EQ("JD9", Cell(window, 0, 0));
}

QString EquationCell(const RouteWindow& window, int row, int column, int role = Qt::DisplayRole) {
  return window.equationsModel()
      ->data(window.equationsModel()->index(row, column), role)
      .toString();
}

// A long chain pasted into the 断链 table between the two curves: JD2's stations, whose numbers
// follow the ahead station, lie 20 m further along the road than their numbers; the route file
// keeps the table and opens with it; undo takes the paste back.
TEST_F(RouteWindowTest, AStationEquationPastedIntoTheEquationsTableIsComputedSavedAndUndone) {
  window.pasteText(kHeaderAndTwoCurves);
  window.equationsTable()->setCurrentIndex(window.equationsModel()->index(0, 0));
  window.pasteEquations("断链前桩号\t断链后桩号\nK0+270\tK0+250\n");
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  EXPECT_EQ("K0+270", EquationCell(window, 0, 0));
  EXPECT_EQ("K0+250", EquationCell(window, 0, 1));
  ASSERT_EQ(1u, window.shown()->route.equations.equations.size());
  const auto at_300 = std::find_if(
      window.shown()->sections.sections.begin(), window.shown()->sections.sections.end(),
      [](const RouteSection& section) { return section.station == 300 && section.curve == 1; });
  ASSERT_NE(window.shown()->sections.sections.end(), at_300);
  EXPECT_EQ(320, at_300->distance);

  QTemporaryDir dir;
  const QString path = dir.filePath("直曲表.csv");
  ASSERT_TRUE(window.saveFile(path));
  RouteWindow other;
  ASSERT_TRUE(other.openFile(path));
  EXPECT_EQ(2u, other.inputs().cells.size());
  EXPECT_EQ("K0+270", EquationCell(other, 0, 0));
  EXPECT_EQ("K0+250", EquationCell(other, 0, 1));
  EXPECT_EQ(1u, other.shown()->route.equations.equations.size());

  window.undo();
  window.recomputeNow();
  EXPECT_EQ("", EquationCell(window, 0, 0));
  EXPECT_TRUE(window.shown()->route.equations.equations.empty());
  for (const RouteSection& section : window.shown()->sections.sections) {
    EXPECT_EQ(section.station, section.distance);
  }
}

// The 断链 table keeps an empty row below the last one filled, typed or pasted, so that any
// number of equations can be entered; undo takes the row back with the text.
TEST_F(RouteWindowTest, TheEquationsTableGrowsBelowItsLastFilledRow) {
  EquationCellsModel* model = window.equationsModel();
  ASSERT_EQ(3, model->rowCount());
  model->setData(model->index(1, 0), "K0+270", Qt::EditRole);
  EXPECT_EQ(3, model->rowCount());
  model->setData(model->index(2, 0), "K0+500", Qt::EditRole);
  ASSERT_EQ(4, model->rowCount());
  EXPECT_EQ("", EquationCell(window, 3, 0));
  model->setData(model->index(3, 1), "K0+480", Qt::EditRole);
  EXPECT_EQ(5, model->rowCount());
  window.undo();
  EXPECT_EQ(4, model->rowCount());
  EXPECT_EQ("", EquationCell(window, 3, 1));
  window.equationsTable()->setCurrentIndex(model->index(3, 0));
  window.pasteEquations("K0+700\tK0+690\nK0+900\tK0+910\n");
  ASSERT_EQ(6, model->rowCount());
  EXPECT_EQ("K0+910", EquationCell(window, 4, 1));
  EXPECT_EQ("", EquationCell(window, 5, 0));
}

// Ctrl+V pastes into the table that has the focus: the 断链 table's rows go there, the curves'
// rows into the curves.
TEST_F(RouteWindowTest, CtrlVPastesIntoTheTableThatHasTheFocus) {
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QApplication::clipboard()->setText("K0+270\tK0+250\n");
  window.equationsTable()->setFocus();
  window.equationsTable()->setCurrentIndex(window.equationsModel()->index(0, 0));
  QTest::keyClick(window.equationsTable(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ("K0+270", EquationCell(window, 0, 0));
  EXPECT_EQ("K0+250", EquationCell(window, 0, 1));
  EXPECT_EQ("", Cell(window, 0, 0));
  QApplication::clipboard()->setText("JD7\t右\n");
  window.curvesTable()->setFocus();
  window.curvesTable()->setCurrentIndex(window.curvesModel()->index(0, 0));
  QTest::keyClick(window.curvesTable(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ("JD7", Cell(window, 0, 0));
  EXPECT_EQ("K0+270", EquationCell(window, 0, 0));
}

// A station of the 断链 table that does not read is marked on its cell with the table's reason,
// pasted from the current cell or typed; the curves' results stay as they were, out of date.
TEST_F(RouteWindowTest, ARefusedEquationIsMarkedOnItsCell) {
  window.pasteText(kHeaderAndTwoCurves);
  window.recomputeNow();
  const auto valid = window.shown();
  window.equationsTable()->setCurrentIndex(window.equationsModel()->index(1, 1));
  window.pasteEquations("4x0\n");
  EXPECT_EQ("4x0", EquationCell(window, 1, 1));
  EXPECT_EQ("", EquationCell(window, 1, 0));
  EXPECT_FALSE(window.latest().ok());
  EXPECT_TRUE(window.outOfDate());
  EXPECT_EQ(valid, window.shown());
  EXPECT_TRUE(EquationCell(window, 1, 1, Qt::ToolTipRole).startsWith("断链表第 2 行 断链后桩号："))
      << EquationCell(window, 1, 1, Qt::ToolTipRole).toStdString();
  EXPECT_EQ(QColor(255, 190, 190),
            window.equationsModel()
                ->data(window.equationsModel()->index(1, 1), Qt::BackgroundRole)
                .value<QColor>());
  // The row's empty back station is refused with it.
  EXPECT_TRUE(EquationCell(window, 1, 0, Qt::ToolTipRole).startsWith("断链表第 2 行 断链前桩号："));
  // Typed right, the ahead station is plain again; the back station is still refused.
  window.equationsModel()->setData(window.equationsModel()->index(1, 1), "K0+250", Qt::EditRole);
  window.recomputeNow();
  EXPECT_EQ("", EquationCell(window, 1, 1, Qt::ToolTipRole));
  EXPECT_TRUE(EquationCell(window, 1, 0, Qt::ToolTipRole).startsWith("断链表第 2 行 断链前桩号："));
  window.equationsModel()->setData(window.equationsModel()->index(1, 0), "K0+270", Qt::EditRole);
  window.recomputeNow();
  EXPECT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  EXPECT_TRUE(window.modified());
}

TEST_F(RouteWindowTest, SaveAndOpenRoundTrip) {
  QTemporaryDir dir;
  const QString path = dir.filePath("直曲表.csv");
  window.pasteText(kHeaderAndTwoCurves);
  ASSERT_TRUE(window.saveFile(path));
  EXPECT_FALSE(window.modified());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().startsWith("\xEF\xBB\xBF交点,转向,K1,K2,K3,K4,I1,I2\r\nJD1,右,100"));
  RouteWindow other;
  ASSERT_TRUE(other.openFile(path));
  EXPECT_EQ(window.inputs().cells.size() >= 2, true);
  EXPECT_EQ(ReadCurveCells(window.inputs().cells).route.curves.size(), other.inputs().cells.size());
  EXPECT_EQ("K0+300", Cell(other, 1, 2));
  EXPECT_TRUE(other.statusLine()->text().contains("2 条曲线"));
}

TEST_F(RouteWindowTest, OpensARealShapedSheetWithTheDefaultI1AndTheCriteriaTable) {
  window.defaultI1Field()->setText("-2");
  ASSERT_TRUE(window.openCriteria(EXAMPLES_DIR "/超高取值表.csv"));
  EXPECT_EQ("超高取值表：超高取值表.csv（6 行）", window.criteriaCaption()->text());
  ASSERT_TRUE(window.openFile(EXAMPLES_DIR "/直曲表.csv"));
  // 起点, JD1 to JD5 and 终点, below the title and the two-line header.
  ASSERT_EQ(7, window.curvesModel()->rowCount());
  EXPECT_EQ("起点", Cell(window, 0, 0));
  EXPECT_EQ("右", Cell(window, 1, static_cast<int>(RouteColumn::Turn)));
  EXPECT_EQ("左", Cell(window, 2, static_cast<int>(RouteColumn::Turn)));
  EXPECT_EQ("60", Cell(window, 2, static_cast<int>(RouteColumn::Lc)));
  EXPECT_EQ("400", Cell(window, 1, static_cast<int>(RouteColumn::Radius)));
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  EXPECT_TRUE(window.statusLine()->text().contains("5 条曲线"))
      << window.statusLine()->text().toStdString();
  EXPECT_EQ("提示：第 1 行：起点，不是曲线，未读", Tip(window, 0, 0));
  EXPECT_EQ("提示：第 2 行 I2：按半径 400 m 查超高取值表，取 5\n提示：第 2 行 I1：路拱横坡取 -2",
            Tip(window, 1, static_cast<int>(RouteColumn::I2)) + "\n" +
                Tip(window, 1, static_cast<int>(RouteColumn::I1)));
  // A default I1 that does not read is refused in its field, and the curves then lack I1.
  window.defaultI1Field()->setText("x");
  window.recomputeNow();
  EXPECT_FALSE(window.latest().ok());
  EXPECT_TRUE(window.defaultI1Field()->toolTip().startsWith("I1："));
}

TEST_F(RouteWindowTest, DiagramClickSelectsNearestRowAndRowMovesMarker) {
  window.pasteText(kHeaderAndTwoCurves);
  window.recomputeNow();
  RouteDiagramView* diagram = window.diagram();
  QApplication::processEvents();
  const QPoint at(static_cast<int>(diagram->X(201)),
                  static_cast<int>(diagram->plot().center().y()));
  QTest::mouseClick(diagram, Qt::LeftButton, {}, at);
  const QModelIndex current = window.stationsTable()->currentIndex();
  ASSERT_TRUE(current.isValid());
  EXPECT_EQ(200,
            window.shown()->sections.sections[static_cast<std::size_t>(current.row())].station);
  // The marker stands at the row's station: the pixel column there is the marker's grey.
  window.stationsTable()->selectRow(3);
  QImage image(diagram->size(), QImage::Format_RGB32);
  QPainter painter(&image);
  diagram->paintOn(painter);
  painter.end();
  const double station = window.shown()->sections.sections[3].station;
  const int x = static_cast<int>(std::lround(diagram->X(station)));
  EXPECT_EQ(QColor(70, 70, 70), image.pixelColor(x, static_cast<int>(diagram->plot().top()) + 4));
  EXPECT_NE(QColor(70, 70, 70),
            image.pixelColor(x + 3, static_cast<int>(diagram->plot().top()) + 4));
}

// Choosing a curve in the curve table shows it: the diagram from K1 − DL to K4 + DL, the stations
// table from its first row.
TEST_F(RouteWindowTest, SelectingACurveZoomsTheDiagramAndScrollsTheTable) {
  window.intervalField()->setText("1");
  window.pasteText(kHeaderAndTwoCurves);
  window.recomputeNow();
  QApplication::processEvents();
  // Opened or filled, the whole route stays in view.
  EXPECT_EQ(window.shown()->sections.sections.front().station, window.diagram()->shownFrom());
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.curvesTable()->setFocus();
  window.curvesTable()->setCurrentIndex(window.curvesModel()->index(1, 3));
  EXPECT_EQ(299, window.diagram()->shownFrom());
  EXPECT_EQ(421, window.diagram()->shownTo());
  QTableView* stations = window.stationsTable();
  const int top = stations->rowAt(0);
  ASSERT_GE(top, 0);
  EXPECT_EQ(300, window.shown()->sections.sections[static_cast<std::size_t>(top)].station);
  // A click on the diagram still selects the nearest row.
  RouteDiagramView* diagram = window.diagram();
  QTest::mouseClick(
      diagram, Qt::LeftButton, {},
      QPoint(static_cast<int>(diagram->X(350.2)), static_cast<int>(diagram->plot().center().y())));
  const QModelIndex current = stations->currentIndex();
  ASSERT_TRUE(current.isValid());
  EXPECT_EQ(350,
            window.shown()->sections.sections[static_cast<std::size_t>(current.row())].station);
}

QPoint RowCentre(QTableView* table, int row) {
  return table->visualRect(table->model()->index(row, 1)).center();
}

// A range by Shift and a row more by Ctrl, copied with Ctrl+C: the header and those rows.
TEST_F(RouteWindowTest, CtrlCCopiesTheSelectedRowsWithTheHeader) {
  window.pasteText(kHeaderAndTwoCurves);
  window.recomputeNow();
  QApplication::processEvents();
  QTableView* stations = window.stationsTable();
  QTest::mouseClick(stations->viewport(), Qt::LeftButton, {}, RowCentre(stations, 2));
  QTest::mouseClick(stations->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                    RowCentre(stations, 4));
  QTest::mouseClick(stations->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    RowCentre(stations, 7));
  QApplication::clipboard()->clear();
  QTest::keyClick(stations, Qt::Key_C, Qt::ControlModifier);
  const RouteResult& shown = *window.shown();
  const QString expected = QString::fromStdString(TabSeparatedText(
      SuperelevationRows(shown.route, shown.settings, shown.sections, {2, 3, 4, 7})));
  EXPECT_EQ(expected, QApplication::clipboard()->text());
  const QStringList lines = QApplication::clipboard()->text().split('\n');
  ASSERT_EQ(5, lines.size());
  EXPECT_TRUE(lines[0].startsWith("序号\t桩号\t")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith("3\tK0+140.000\t")) << lines[1].toStdString();
  EXPECT_TRUE(lines[4].startsWith("8\tK0+240.000\t")) << lines[4].toStdString();
  EXPECT_EQ(QString("已复制超高表 5 行（含表头），可粘贴到 WPS 或 Excel"),
            window.statusLine()->text());
  // The context menu holds the same entry.
  const QList<QAction*> actions = stations->actions();
  ASSERT_EQ(1, actions.size());
  EXPECT_EQ(QString("复制所选行"), actions[0]->text());
  EXPECT_EQ(Qt::ActionsContextMenu, stations->contextMenuPolicy());
}

TEST_F(RouteWindowTest, CopyPutsTheTableWithItsHeaderOnTheClipboard) {
  window.pasteText(kHeaderAndTwoCurves);
  window.recomputeNow();
  CopyRouteTable({window.shown(), ""}, {window.runner(), *window.statusLine()});
  const QString text = QApplication::clipboard()->text();
  EXPECT_TRUE(text.startsWith("序号\t桩号\t桩号（米）\t左侧横坡 Ip(L)（%）")) << text.toStdString();
  EXPECT_TRUE(text.contains("\n3\tK0+140.000\t140.000\t"));
  EXPECT_EQ(window.shown()->sections.sections.size(), static_cast<std::size_t>(text.count('\n')));
  EXPECT_TRUE(window.statusLine()->text().startsWith("已复制超高表"));
}

// JD1 turns right from −2 to 6 over 60 m, JD2 left from −2 to 2 over 40 m; with B′ = 3.75 their
// peaks are 1/133 and 1/178, and where they pass level 1/152 and 1/178.
const char* kNegativeCrown =
    "交点\t转向\tK1\tK2\tK3\tK4\tI1\tI2\n"
    "JD1\t右\t100\t160\t200\t260\t-2\t6\n"
    "JD2\t左\tK0+300\t340\t380\t420\t-2\t2\n";

int RedPixels(QWidget* widget) {
  const QImage image = widget->grab().toImage();
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      count += c.red() > 190 && c.green() < 70 && c.blue() < 70 ? 1 : 0;
    }
  }
  return count;
}

TEST_F(RouteWindowTest, ChecksEveryTransitionAndMarksWhatFails) {
  window.pasteText(kNegativeCrown);
  window.widthField()->setText("3.75");
  window.findChild<QLineEdit*>("MaxRate")->setText("1/175");
  window.recomputeNow();
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  QTableWidget* checks = window.checksTable();
  ASSERT_EQ(4, checks->rowCount());
  EXPECT_EQ("最大渐变率（三次曲线）", checks->horizontalHeaderItem(9)->text());
  EXPECT_EQ("1/133", checks->item(0, 9)->text());
  EXPECT_EQ("超限（峰值）", checks->item(0, 13)->text());
  EXPECT_EQ(QColor(240, 150, 150), checks->item(0, 13)->background().color());
  EXPECT_EQ("满足", checks->item(2, 13)->text());
  EXPECT_EQ(Qt::NoBrush, checks->item(2, 13)->background().style());
  // JD1's row is marked in the curve table, JD2's is not.
  EXPECT_EQ(QColor(240, 150, 150), Background(window, 0, 0));
  EXPECT_TRUE(Tip(window, 0, 0).contains("第一：超限（峰值）"));
  EXPECT_FALSE(Background(window, 1, 0).isValid());
  EXPECT_TRUE(window.statusLine()->text().contains("2 个超高渐变段未通过检查"));
  // The edge heights join the stations table.
  EXPECT_EQ(10, window.stationsTable()->model()->columnCount());  // after 交点, 主点 and 段落
  const int marked = RedPixels(window.diagram());
  EXPECT_GT(marked, 0);

  // Steeper than the drainage minimum asks: JD2 passes level too gently, in amber. The minimum
  // may not exceed the maximum, which is eased first.
  window.findChild<QLineEdit*>("MaxRate")->setText("1/140");
  window.findChild<QLineEdit*>("MinRate")->setText("1/150");
  window.recomputeNow();
  EXPECT_EQ("排水不足", checks->item(2, 13)->text());
  EXPECT_EQ(QColor(255, 210, 130), checks->item(2, 13)->background().color());
  EXPECT_EQ("超限（峰值）、排水不足", checks->item(0, 13)->text());

  // Nothing fails: no row coloured, no transition underlined.
  window.findChild<QLineEdit*>("MaxRate")->setText("1/100");
  window.findChild<QLineEdit*>("MinRate")->setText("1/330");
  window.recomputeNow();
  EXPECT_EQ(Qt::NoBrush, checks->item(0, 13)->background().style());
  EXPECT_FALSE(Background(window, 0, 0).isValid());
  EXPECT_LT(RedPixels(window.diagram()), marked);
}

TEST_F(RouteWindowTest, RefusesALimitThatIsNoGradientInItsField) {
  window.pasteText(kNegativeCrown);
  QLineEdit* max_rate = window.findChild<QLineEdit*>("MaxRate");
  max_rate->setText("2/175");
  window.recomputeNow();
  EXPECT_FALSE(window.latest().ok());
  EXPECT_TRUE(max_rate->toolTip().startsWith("最大渐变率："));
  EXPECT_TRUE(window.statusLine()->text().startsWith("1 处输入有误：最大渐变率："));
}

TEST_F(RouteWindowTest, NotesSlopesOfTheSameSignWithoutRefusingThem) {
  window.pasteText(kHeaderAndTwoCurves);
  window.recomputeNow();
  ASSERT_TRUE(window.latest().ok());
  EXPECT_TRUE(window.statusLine()->text().contains("提示：第 1 行 JD1：I1 与 I2 同号"));
  EXPECT_EQ(QString::fromUtf8(kSameSignNote), Tip(window, 0, 6));
  // Without a width the check still lists the transitions, in %/m and unjudged.
  EXPECT_EQ("未给出宽度", window.checksTable()->item(0, 13)->text());
  EXPECT_EQ("平均横坡变化率（%/m）", window.checksTable()->horizontalHeaderItem(8)->text());
}

// Every save dialog of the window starts in the folder of the curve table that was opened, or
// saved last, not in the home folder.
struct SaveFolderCase {
  const char* name;
  const char* button;
  std::vector<Reply> replies;  // up to the file dialog, which is cancelled
  bool saved;                  // the table saved into another folder after it was opened
};

class SaveDialogFolder : public testing::TestWithParam<SaveFolderCase> {};

TEST_P(SaveDialogFolder, IsTheCurveTablesFolder) {
  const SaveFolderCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("opened") && QDir(dir.path()).mkpath("saved"));
  const QString opened = dir.filePath("opened/直曲表.csv");
  ASSERT_TRUE(QFile::copy(EXAMPLES_DIR "/route.csv", opened));
  RouteWindow window;
  window.show();
  ASSERT_TRUE(window.openFile(opened));
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  if (c.saved) {
    ASSERT_TRUE(window.saveFile(dir.filePath("saved/路线.csv")));
  }
  QStringList folders;
  DialogScript script(c.replies);
  script.setDialogHook([&](QWidget* dialog) {
    if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
      folders << files->directory().absolutePath();
    }
  });
  QTest::mouseClick(window.findChild<QPushButton*>(c.button), Qt::LeftButton);
  EXPECT_TRUE(script.allRepliesUsed());
  EXPECT_EQ(QStringList({QDir(dir.filePath(c.saved ? "saved" : "opened")).absolutePath()}),
            folders);
}

INSTANTIATE_TEST_SUITE_P(
    EverySaveDialog, SaveDialogFolder,
    testing::Values(SaveFolderCase{"Save", "Save", {{"", Answer::Escape}}, false},
                    SaveFolderCase{"ExportCsv", "ExportCsv", {{"", Answer::Escape}}, false},
                    SaveFolderCase{"SavePdf", "SavePdf", {{"", Answer::Escape}}, false},
                    SaveFolderCase{"ExportXlsx", "ExportXlsx", {{"", Answer::Escape}}, false},
                    SaveFolderCase{"ExportDxf", "ExportDxf", {{"", Answer::Escape}}, false},
                    SaveFolderCase{"SavePdfAfterSaving", "SavePdf", {{"", Answer::Escape}}, true},
                    SaveFolderCase{
                        "ExportCsvAfterSaving", "ExportCsv", {{"", Answer::Escape}}, true}),
    [](const testing::TestParamInfo<SaveFolderCase>& info) {
      return std::string(info.param.name);
    });

// Whether every cell of the table is drawn whole in its column: the width its text needs, with
// the grid line over the cell's right edge, is within the column's.
void ExpectEveryCellWhole(QTableView& table) {
  QAbstractItemModel* model = table.model();
  for (int r = 0; r < model->rowCount(); ++r) {
    for (int c = 0; c < model->columnCount(); ++c) {
      const QModelIndex index = model->index(r, c);
      ASSERT_LE(table.sizeHintForIndex(index).width() + 1, table.columnWidth(c))
          << table.objectName().toStdString() << " row " << r << " column " << c << ": "
          << index.data().toString().toStdString();
    }
  }
}

struct ColumnsCase {
  const char* name;
  const char* width;      // B′: the edges' heights
  const char* equations;  // a station equation: 累距 and 断链
};

class RouteWindowColumns : public testing::TestWithParam<ColumnsCase> {};

// Stations past K10, curves named at length, every column of the route's table: each cell of the
// stations table, the curve table and the check table reads whole, and the check's verdict
// stands beside the transition it judges, in sight without scrolling.
TEST_P(RouteWindowColumns, ShowEveryCellWhole) {
  RouteWindow window;
  window.resize(1280, 700);
  window.show();
  window.widthField()->setText(QString::fromUtf8(GetParam().width));
  window.curvesTable()->setCurrentIndex(window.curvesModel()->index(0, 0));
  window.pasteText(
      "交点\t转向\tK1\tK2\tK3\tK4\tI1\tI2\n"
      "JD118\t右\tK21+100\tK21+160\tK21+191.25\tK21+251.25\t-2\t8\n"
      "交点 JD119\t左\tK21+400\tK21+450\tK21+500\tK21+550\t-2\t10\n");
  window.setEquations(GetParam().equations[0] == '\0' ? EquationCells{}
                                                      : EquationCells{{"K21+300", "K21+280"}});
  window.recomputeNow();
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  QApplication::processEvents();
  ExpectEveryCellWhole(*window.stationsTable());
  ExpectEveryCellWhole(*window.curvesTable());
  QTableWidget* checks = window.checksTable();
  ExpectEveryCellWhole(*checks);
  const int verdict = checks->columnCount() - 1;
  EXPECT_EQ(QStringLiteral("结论"), checks->horizontalHeaderItem(verdict)->text());
  EXPECT_EQ(static_cast<int>(kCheckTransitionColumn) + 1,
            checks->horizontalHeader()->visualIndex(verdict));
  EXPECT_LE(checks->columnViewportPosition(verdict) + checks->columnWidth(verdict),
            checks->viewport()->width());
}

// Every cell stands as the core's cell says: figures right, whatever columns the route adds
// (累距 with a station equation moved the slopes one column on).
TEST_P(RouteWindowColumns, AlignEachCellAsTheCoreSays) {
  RouteWindow window;
  window.show();
  window.widthField()->setText(QString::fromUtf8(GetParam().width));
  window.curvesTable()->setCurrentIndex(window.curvesModel()->index(0, 0));
  window.pasteText(
      "交点\t转向\tK1\tK2\tK3\tK4\tI1\tI2\n"
      "JD1\t右\tK21+100\tK21+160\tK21+191.25\tK21+251.25\t-2\t8\n"
      "JD2\t左\tK21+400\tK21+450\tK21+500\tK21+550\t-2\t10\n");
  window.setEquations(GetParam().equations[0] == '\0' ? EquationCells{}
                                                      : EquationCells{{"K21+300", "K21+280"}});
  window.recomputeNow();
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  const QAbstractItemModel& model = *window.stationsTable()->model();
  const TextRow cells = SuperelevationRow(window.latest().route, window.latest().settings,
                                          window.latest().sections, 0);
  ASSERT_EQ(static_cast<int>(cells.size()), model.columnCount());
  int figures = 0;
  for (int c = 0; c < model.columnCount(); ++c) {
    const QVariant align = model.index(0, c).data(Qt::TextAlignmentRole);
    const bool right = align.isValid() && (align.toInt() & Qt::AlignRight) != 0;
    EXPECT_EQ(cells[static_cast<std::size_t>(c)].figure, right) << c;
    figures += right ? 1 : 0;
    if (model.headerData(c, Qt::Horizontal).toString().startsWith("右侧横坡")) {
      EXPECT_TRUE(right) << "右侧横坡 in column " << c;
    }
  }
  EXPECT_GE(figures, 5);  // 序号, 桩号, 桩号（米）, both slopes
}

INSTANTIATE_TEST_SUITE_P(EveryTable, RouteWindowColumns,
                         testing::Values(ColumnsCase{"Plain", "", ""},
                                         ColumnsCase{"WithEdgeHeights", "3.75", ""},
                                         ColumnsCase{"WithAStationEquation", "", "K21+300"}),
                         [](const testing::TestParamInfo<ColumnsCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

// A table whose every I1 is positive: the window asks once which reading holds, with the same two
// readings the command line's message names, and computes with the answer; later edits ask
// nothing more.
struct CrownCase {
  const char* name;
  Answer answer;
  CrownReading reading;
  float i1;         // of each curve, as read
  bool sign_notes;  // slopes of the same sign noted
};

class CrownWindow : public testing::Test {
 protected:
  CrownWindow() {
    window.resize(1200, 700);
    window.show();
    window.curvesTable()->setCurrentIndex(window.curvesModel()->index(0, 0));
  }
  RouteWindow window;
};

class CrownQuestion : public CrownWindow, public testing::WithParamInterface<CrownCase> {};

TEST_P(CrownQuestion, IsAskedOnceAndTheAnswerReadsTheTable) {
  const CrownCase& c = GetParam();
  DialogScript script({{"", c.answer}});
  window.pasteText(kHeaderAndTwoCurves);
  ASSERT_TRUE(script.allRepliesUsed());
  ASSERT_EQ(1, script.messages().size());
  EXPECT_TRUE(script.messages().front().contains(QStringLiteral("路拱横坡实为 -2")));
  EXPECT_TRUE(script.messages().front().contains(QStringLiteral("照写为正值 2")));
  ASSERT_EQ(c.reading, window.crownReading());
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  ASSERT_EQ(2u, window.shown()->route.curves.size());
  for (const RouteCurve& curve : window.shown()->route.curves) {
    EXPECT_EQ(c.i1, curve.i1);
  }
  EXPECT_EQ(c.sign_notes, !window.shown()->sign_notes.empty());
  // Another curve of the same kind typed in: read by the same answer, with no question.
  Edit(window, 2, 0, "JD3");
  for (int column = 1; column <= 7; ++column) {
    Edit(window, 2, column, QStringList{"右", "500", "560", "600", "660", "2", "3"}[column - 1]);
  }
  window.recomputeNow();
  EXPECT_EQ(1, script.messages().size());
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  EXPECT_EQ(c.i1, window.shown()->route.curves.back().i1);
}

INSTANTIATE_TEST_SUITE_P(
    BothReadings, CrownQuestion,
    testing::Values(CrownCase{"Magnitude", Answer::Yes, CrownReading::Magnitude, -2, false},
                    CrownCase{"AsWritten", Answer::No, CrownReading::AsWritten, 2, true}),
    [](const testing::TestParamInfo<CrownCase>& info) { return info.param.name; });

// The answer is kept with the table's file: the file opened again is read by it without a
// question, and another table opened is asked about anew.
TEST_F(CrownWindow, TheAnswerIsKeptWithTheFileAndAskedAgainForAnotherTable) {
  QTemporaryDir dir;
  const QString kept = dir.filePath("答过.csv");
  const QString other = dir.filePath("未答.csv");
  {
    DialogScript script({{"", Answer::Yes}});
    window.pasteText(kHeaderAndTwoCurves);
    ASSERT_TRUE(window.saveFile(kept));
    ASSERT_TRUE(window.saveFile(other));
  }
  // Saved under a second name after the answer: both files keep it; the second is forgotten.
  QSettings settings;
  QVariantMap readings = settings.value("route/crownReadings").toMap();
  ASSERT_EQ(1, readings.remove(QFileInfo(other).absoluteFilePath()));
  settings.setValue("route/crownReadings", readings);

  RouteWindow reopened;
  reopened.show();
  {
    DialogScript script({});
    ASSERT_TRUE(reopened.openFile(kept));
    EXPECT_TRUE(script.messages().isEmpty());
  }
  EXPECT_EQ(CrownReading::Magnitude, reopened.crownReading());
  ASSERT_TRUE(reopened.latest().ok()) << reopened.statusLine()->text().toStdString();
  EXPECT_EQ(-2, reopened.shown()->route.curves.front().i1);
  {
    DialogScript script({{"", Answer::No}});
    ASSERT_TRUE(reopened.openFile(other));
    EXPECT_EQ(1, script.messages().size());
  }
  EXPECT_EQ(CrownReading::AsWritten, reopened.crownReading());
  EXPECT_EQ(2, reopened.shown()->route.curves.front().i1);
}

// Not answered, the question is not put again for the table: the I1 cell is marked, the status
// line says how the window decides, and the field 路拱横坡 I1 takes the cells' place.
TEST_F(CrownWindow, UnansweredLeavesTheTableRefusedUntilTheFieldDecides) {
  {
    // Its window lost, as another program may destroy it: a question not answered.
    DialogScript script({{"", Answer::DestroyWindow}});
    window.pasteText(kHeaderAndTwoCurves);
    EXPECT_EQ(1, script.messages().size());
  }
  EXPECT_FALSE(window.crownReading());
  ASSERT_FALSE(window.latest().ok());
  EXPECT_TRUE(window.statusLine()->text().contains(QStringLiteral("路拱横坡 I1 中给出路拱横坡")))
      << window.statusLine()->text().toStdString();
  const int i1 = static_cast<int>(RouteColumn::I1);
  EXPECT_TRUE(Background(window, 0, i1).isValid());
  EXPECT_TRUE(Tip(window, 0, i1).contains(QStringLiteral("两种读法")));
  {
    DialogScript script({});
    Edit(window, 1, 7, "5");
    window.recomputeNow();
    EXPECT_TRUE(script.messages().isEmpty());
  }
  window.defaultI1Field()->setText("-1.5");
  window.recomputeNow();
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  EXPECT_EQ(-1.5f, window.shown()->route.curves.front().i1);
}

// A table of mixed signs is read as written, with no question.
TEST_F(CrownWindow, IsNotAskedOfATableWithMixedSigns) {
  DialogScript script({});
  window.pasteText(
      "交点\t转向\tK1\tK2\tK3\tK4\tI1\tI2\n"
      "JD1\t右\t100\t160\t200\t260\t-2\t6\n"
      "JD2\t左\tK0+300\t340\t380\t420\t2\t4\n");
  EXPECT_TRUE(script.messages().isEmpty());
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  EXPECT_FALSE(window.crownReading());
}

// A 断链 row among the curves, pasted with or without a header or typed, is read as a station
// equation in its place, as a file's is: JD2's numbers follow the ahead station, 20 m further
// along the road; the row is noted, not refused; saved and opened, it stays among the curves.
struct EquationRowCase {
  const char* name;
  const char* pasted;  // empty: typed into the third row
  int row;             // of the 断链 row, from 0
};

class EquationRowAmongCurves : public RouteWindowTest,
                               public testing::WithParamInterface<EquationRowCase> {};

TEST_P(EquationRowAmongCurves, IsReadAsAStationEquationInItsPlace) {
  const EquationRowCase& c = GetParam();
  if (std::string(c.pasted).empty()) {
    window.pasteText(kHeaderAndTwoCurves);
    // A row inserted above JD2, and the equation typed into it.
    window.curvesTable()->setCurrentIndex(window.curvesModel()->index(1, 0));
    window.findChild<QPushButton*>("InsertRow")->click();
    Edit(window, 1, 0, "DL");
    Edit(window, 1, static_cast<int>(RouteColumn::K3), "K0+270 = K0+250");
  } else {
    window.pasteText(QString::fromUtf8(c.pasted));
  }
  window.recomputeNow();
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  ASSERT_EQ(1u, window.shown()->route.equations.equations.size());
  EXPECT_EQ(270, window.shown()->route.equations.equations.front().back);
  EXPECT_EQ(250, window.shown()->route.equations.equations.front().ahead);
  EXPECT_EQ(2u, window.shown()->route.curves.size());
  const std::vector<RouteSection>& sections = window.shown()->sections.sections;
  const auto at_300 = std::find_if(sections.begin(), sections.end(), [](const RouteSection& s) {
    return s.station == 300 && s.curve == 1;
  });
  ASSERT_NE(sections.end(), at_300);
  EXPECT_EQ(320, at_300->distance);
  EXPECT_TRUE(Tip(window, c.row, 0).contains(QStringLiteral("按断链读入")))
      << Tip(window, c.row, 0).toStdString();

  QTemporaryDir dir;
  const QString path = dir.filePath("直曲表.csv");
  ASSERT_TRUE(window.saveFile(path));
  RouteWindow other;
  other.setCrownReading(CrownReading::AsWritten);
  ASSERT_TRUE(other.openFile(path));
  ASSERT_TRUE(other.latest().ok()) << other.statusLine()->text().toStdString();
  EXPECT_EQ(1u, other.shown()->route.equations.equations.size());
  EXPECT_EQ(window.shown()->sections.sections.size(), other.shown()->sections.sections.size());
}

INSTANTIATE_TEST_SUITE_P(EveryWay, EquationRowAmongCurves,
                         testing::Values(
                             // The equation under a column the window does not have (交点桩号).
                             EquationRowCase{"PastedUnderAHeader",
                                             "交点号\t交点桩号\tZH\tHY\tYH\tHZ\t转向\tI1\tI2\n"
                                             "JD1\tK0+180\t100\t160\t200\t260\t右\t2\t6\n"
                                             "断链\tK0+270=K0+250\t\t\t\t\t\t\t\n"
                                             "JD2\tK0+360\tK0+300\t340\t380\t420\t左\t2\t4\n",
                                             1},
                             EquationRowCase{"PastedWithAChainsWord",
                                             "JD1\t右\t100\t160\t200\t260\t2\t6\n"
                                             "\t\tK0+270=K0+250 长链 20 m\n"
                                             "JD2\t左\tK0+300\t340\t380\t420\t2\t4\n",
                                             1},
                             EquationRowCase{"Typed", "", 1}),
                         [](const testing::TestParamInfo<EquationRowCase>& info) {
                           return info.param.name;
                         });

QComboBox* Choice(const RouteWindow& window, const char* name) {
  return window.findChild<QComboBox*>(name);
}
QLineEdit* Typed(const RouteWindow& window, const char* name) {
  return window.findChild<QLineEdit*>(name);
}

// The method and the cross section: chosen and typed, they reach the computation, the stations
// table shows the columns the core's table gives with them, and they are kept for the next
// window; the curve table's 加宽 column widens its curve.
TEST_F(RouteWindowTest, MethodAndCrossSectionAreComputedShownAndKept) {
  window.pasteText(kHeaderAndTwoCurves);
  const QStringList methods = {"同步三次", "绕中线", "绕内边线", "绕外边线", "绕中央分隔带边缘"};
  QStringList offered;
  for (int i = 0; i < Choice(window, "method")->count(); ++i) {
    offered << Choice(window, "method")->itemText(i);
  }
  EXPECT_EQ(methods, offered);
  Choice(window, "method")->setCurrentText("绕内边线");
  Choice(window, "shape")->setCurrentText("三次");
  Choice(window, "design-line")->setCurrentText("中线");
  QTest::keyClicks(Typed(window, "pavement"), "7");
  QTest::keyClicks(Typed(window, "shoulder"), "0.75");
  QTest::keyClicks(Typed(window, "shoulder-slope"), "-3");
  QTest::keyClicks(Typed(window, "widening"), "0.6");
  Edit(window, 1, static_cast<int>(RouteColumn::Widening), "1.2");
  window.recomputeNow();
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  const SectionMethod& method = window.shown()->settings.method;
  EXPECT_EQ(SuperelevationMethod::AboutInnerEdge, method.method);
  EXPECT_EQ(TransitionShape::Cubic, method.shape);
  EXPECT_EQ(DesignLine::CentreLine, method.design_line);
  ASSERT_TRUE(method.section);
  EXPECT_EQ(7, method.section->pavement);
  EXPECT_EQ("加宽", window.curvesModel()
                        ->headerData(static_cast<int>(RouteColumn::Widening), Qt::Horizontal,
                                     Qt::DisplayRole)
                        .toString());
  ASSERT_EQ(2u, window.shown()->route.curves.size());
  EXPECT_EQ(1.2, window.shown()->route.curves[1].widening);

  QStringList headings;
  for (int c = 0; c < window.stationsTable()->model()->columnCount(); ++c) {
    headings << window.stationsTable()->model()->headerData(c, Qt::Horizontal).toString();
  }
  for (const char* heading : {"左侧路基宽度（m）", "右侧路基宽度（m）", "左侧边缘与设计高之差（m）",
                              "中线与设计高之差（m）", "右侧边缘与设计高之差（m）"}) {
    EXPECT_TRUE(headings.contains(QString::fromUtf8(heading))) << heading;
  }

  RouteWindow next;
  EXPECT_EQ("绕内边线", Choice(next, "method")->currentText());
  EXPECT_EQ("三次", Choice(next, "shape")->currentText());
  EXPECT_EQ("线性", Choice(next, "widening-shape")->currentText());
  EXPECT_EQ("中线", Choice(next, "design-line")->currentText());
  EXPECT_EQ("7", Typed(next, "pavement")->text());
  EXPECT_EQ("0.75", Typed(next, "shoulder")->text());
  EXPECT_EQ("-3", Typed(next, "shoulder-slope")->text());
  EXPECT_EQ("0.6", Typed(next, "widening")->text());
  // The other tests' windows have the program's own method.
  QSettings().remove("route/section");
}

// The design speed: offered as the core lists the speeds, p_max from it follows the method's
// axis, a largest gradient typed wins with its note in the status line, and the speed is kept.
TEST_F(RouteWindowTest, DesignSpeedGivesTheGradientOfTheMethodsAxisAndIsKept) {
  QComboBox* speed = Choice(window, "DesignSpeed");
  ASSERT_NE(nullptr, speed);
  QStringList offered;
  for (int i = 0; i < speed->count(); ++i) {
    offered << speed->itemText(i);
  }
  EXPECT_EQ((QStringList{"未给出", "120", "100", "80", "60", "40", "30", "20"}), offered);
  window.pasteText(kNegativeCrown);
  window.widthField()->setText("3.75");
  speed->setCurrentText("60");
  window.recomputeNow();
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  EXPECT_DOUBLE_EQ(1.0 / 175, *window.shown()->settings.max_rate);
  // JD1's peak 1/133 is beyond the centre line's 1/175.
  EXPECT_EQ("超限（峰值）", window.checksTable()->item(0, 13)->text());
  // About the inner edge: the edge's 1/125, and p = 3.75 · 0.06 / 60 = 1/267 holds.
  Choice(window, "method")->setCurrentText("绕内边线");
  window.recomputeNow();
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  EXPECT_DOUBLE_EQ(1.0 / 125, *window.shown()->settings.max_rate);
  // The table gains the method's column: the verdict is its last.
  QTableWidget* checks = window.checksTable();
  EXPECT_EQ("满足", checks->item(0, checks->columnCount() - 1)->text());
  // A gradient typed wins, noted with both figures.
  window.findChild<QLineEdit*>("MaxRate")->setText("1/150");
  window.recomputeNow();
  EXPECT_DOUBLE_EQ(1.0 / 150, *window.shown()->settings.max_rate);
  EXPECT_TRUE(window.statusLine()->text().contains(
      "；提示：最大渐变率按给定 1/150，不用设计速度 60 km/h 的标准值 1/125（边线）"))
      << window.statusLine()->text().toStdString();

  RouteWindow next;
  EXPECT_EQ("60", Choice(next, "DesignSpeed")->currentText());
  speed->setCurrentIndex(0);
  window.findChild<QLineEdit*>("MaxRate")->setText("");
  window.recomputeNow();
  EXPECT_FALSE(window.shown()->settings.max_rate.has_value());
  EXPECT_FALSE(window.shown()->settings.design_speed.has_value());
  RouteWindow cleared;
  EXPECT_EQ("未给出", Choice(cleared, "DesignSpeed")->currentText());
  QSettings().remove("route/section");
  QSettings().remove("route/designSpeed");
}

// The switch above the diagram is there only with a cross section; switched to 高差, the diagram
// draws the left subgrade edge, the centre line and the right subgrade edge where the core's
// table puts them, and back at 横坡 the slopes again.
TEST_F(RouteWindowTest, DiagramSwitchesToTheThreeHeightsWithACrossSection) {
  window.pasteText(kHeaderAndTwoCurves);
  window.recomputeNow();
  ASSERT_TRUE(window.latest().ok());
  auto* heights = window.findChild<QRadioButton*>("DiagramHeights");
  auto* slopes = window.findChild<QRadioButton*>("DiagramSlopes");
  ASSERT_NE(nullptr, heights);
  ASSERT_NE(nullptr, slopes);
  EXPECT_TRUE(window.findChild<QWidget*>("DiagramSwitch")->isHidden());
  RouteDiagramView* diagram = window.diagram();
  EXPECT_FALSE(diagram->hasHeights());

  Choice(window, "method")->setCurrentText("绕内边线");
  QTest::keyClicks(Typed(window, "pavement"), "7");
  QTest::keyClicks(Typed(window, "shoulder"), "0.75");
  QTest::keyClicks(Typed(window, "shoulder-slope"), "-3");
  QTest::keyClicks(Typed(window, "widening"), "0.6");
  window.recomputeNow();
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  EXPECT_FALSE(window.findChild<QWidget*>("DiagramSwitch")->isHidden());
  EXPECT_TRUE(slopes->isChecked());
  EXPECT_FALSE(diagram->showsHeights());
  EXPECT_EQ(QString::fromUtf8("高差（m）"), heights->text());

  heights->click();
  ASSERT_TRUE(diagram->showsHeights());
  const HeightOutlines outlines = diagram->heightOutlines();
  ASSERT_FALSE(outlines.left.empty());
  ASSERT_EQ(outlines.left.size(), outlines.centre.size());
  ASSERT_EQ(outlines.left.size(), outlines.right.size());
  // JD1's K2 at K0+160 is one of the outlines' points, with the heights the table gives there.
  const auto k2 = std::find_if(outlines.left.begin(), outlines.left.end(),
                               [](const HeightPoint& p) { return p.station == 160; });
  ASSERT_NE(outlines.left.end(), k2);
  const std::size_t at = static_cast<std::size_t>(k2 - outlines.left.begin());
  const Route& route = window.shown()->route;
  const SectionMethod& method = window.shown()->settings.method;
  const std::optional<RouteSection> section = RouteSectionAt(route, 160, method);
  ASSERT_TRUE(section);
  const SectionGeometry g = SectionAt(route.curves[CurveOfStation(route, 160)], method, 160,
                                      section->left, section->right);
  EXPECT_EQ(g.left_height, outlines.left[at].height);
  EXPECT_EQ(g.centre_height, outlines.centre[at].height);
  EXPECT_EQ(g.right_height, outlines.right[at].height);
  EXPECT_GT(g.left_height, g.right_height + 0.3);

  // Painted: each edge's colour where its height lands, not where its slope would.
  QImage image(diagram->size(), QImage::Format_RGB32);
  QPainter painter(&image);
  diagram->paintOn(painter);
  painter.end();
  const int x = static_cast<int>(diagram->X(180));
  const SectionGeometry full = SectionAt(route.curves[0], method, 180, 0, 0);
  EXPECT_TRUE(NearColour(image, x, static_cast<int>(std::lround(diagram->Y(full.left_height))),
                         DiagramLeftColour()));
  EXPECT_TRUE(NearColour(image, x, static_cast<int>(std::lround(diagram->Y(full.right_height))),
                         DiagramRightColour()));

  slopes->click();
  EXPECT_FALSE(diagram->showsHeights());
  EXPECT_TRUE(diagram->heightOutlines().left.empty());
  // The other tests' windows have the program's own method.
  QSettings().remove("route/section");
}

// A refused text marks its own field, named in its tooltip and in the status line, as DL's does;
// the others stay as they are.
struct SectionRefusalCase {
  const char* name;
  const char* field;  // the field's object name
  const char* text;
  const char* refused;  // the name refusals give it
};

class SectionFieldRefused : public RouteWindowTest,
                            public testing::WithParamInterface<SectionRefusalCase> {
 protected:
  ~SectionFieldRefused() override { QSettings().remove("route/section"); }
};

TEST_P(SectionFieldRefused, IsMarkedAndNamed) {
  const SectionRefusalCase& c = GetParam();
  window.pasteText(kHeaderAndTwoCurves);
  if (std::string(c.field) != "pavement") {
    QTest::keyClicks(Typed(window, "pavement"), "7");
  }
  QTest::keyClicks(Typed(window, c.field), c.text);
  window.recomputeNow();
  ASSERT_FALSE(window.latest().ok());
  QWidget* refused = window.settingField(SectionOptionOf(std::string("--") + c.field)->id);
  ASSERT_EQ(Typed(window, c.field), refused);
  EXPECT_FALSE(refused->styleSheet().isEmpty());
  EXPECT_TRUE(refused->toolTip().startsWith(QString::fromUtf8(c.refused) + "："))
      << refused->toolTip().toStdString();
  EXPECT_TRUE(window.statusLine()->text().contains(QString::fromUtf8(c.refused) + "："));
  for (const char* other : {"pavement", "shoulder", "shoulder-slope", "widening"}) {
    if (std::string(other) != c.field) {
      EXPECT_TRUE(Typed(window, other)->styleSheet().isEmpty()) << other;
    }
  }
  EXPECT_TRUE(window.intervalField()->styleSheet().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    EveryTypedField, SectionFieldRefused,
    testing::Values(SectionRefusalCase{"ZeroPavement", "pavement", "0", "路面宽度"},
                    SectionRefusalCase{"WidePavement", "pavement", "120", "路面宽度"},
                    SectionRefusalCase{"NegativeShoulder", "shoulder", "-1", "路肩宽度"},
                    SectionRefusalCase{"RisingShoulder", "shoulder-slope", "3", "路肩横坡"},
                    SectionRefusalCase{"WideningBeyondHalf", "widening", "4", "加宽"}),
    [](const testing::TestParamInfo<SectionRefusalCase>& info) { return info.param.name; });

// A table opened before the window is shown (as the command line's FILE is) is asked about over
// the window once it is shown, not before.
TEST(CrownQuestionOnOpening, WaitsUntilTheWindowIsShown) {
  QTemporaryDir dir;
  const QString path = dir.filePath("直曲表.csv");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(kHeaderAndTwoCurves).replace('\t', ','));
  file.close();
  RouteWindow window;
  DialogScript script({{"", Answer::Yes}});
  ASSERT_TRUE(window.openFile(path));
  EXPECT_TRUE(script.messages().isEmpty());
  EXPECT_FALSE(window.crownReading());
  window.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(1, script.messages().size());
  EXPECT_EQ(CrownReading::Magnitude, window.crownReading());
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  EXPECT_EQ(-2, window.shown()->route.curves.front().i1);
}

// The tables a designer keeps in a spreadsheet: the examples as LibreOffice saves them as .xlsx
// (headless, with a profile of its own), made once for the tests below.
class WorkbookTables : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new QTemporaryDir;
    QStringList sources;
    for (const char* name : {"route", "直曲表", "超高取值表"}) {
      const QString csv = folder->filePath(QString::fromUtf8(name) + ".csv");
      ASSERT_TRUE(QFile::copy(QString::fromUtf8(EXAMPLES_DIR "/") + name + ".csv", csv));
      sources << csv;
    }
    QFile breaks(folder->filePath("断链.csv"));
    ASSERT_TRUE(breaks.open(QIODevice::WriteOnly));
    breaks.write("断链前桩号,断链后桩号\nK1+500,K1+480\n");
    breaks.close();
    sources << breaks.fileName();
    QProcess office;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", folder->path());
    environment.remove("DISPLAY");
    office.setProcessEnvironment(environment);
    office.start("soffice",
                 QStringList{"-env:UserInstallation=file://" + folder->filePath("profile"),
                             "--headless", "--infilter=Text - txt - csv (StarCalc):44,34,76,1",
                             "--convert-to", "xlsx", "--outdir", folder->path()} +
                     sources);
    ASSERT_TRUE(office.waitForFinished(180000)) << office.errorString().toStdString();
    for (const QString& csv : sources) {
      const QString workbook = csv.chopped(4) + ".xlsx";
      ASSERT_TRUE(QFile::exists(workbook))
          << workbook.toStdString() << ": " << office.readAllStandardError().toStdString();
    }
  }
  static void TearDownTestSuite() {
    delete folder;
    folder = nullptr;
  }
  static QString File(const char* name) { return folder->filePath(QString::fromUtf8(name)); }

  static QTemporaryDir* folder;
};
QTemporaryDir* WorkbookTables::folder = nullptr;

// The window's tables after each file is opened, with the criteria table and the default I1 that
// the real-shaped table needs.
struct OpenedTables {
  CurveCells curves;
  EquationCells equations;
  QString criteria;
  QString status;
  bool ok = false;
};
OpenedTables OpenTables(const QString& curves, const QString& criteria, const QString& breaks) {
  RouteWindow window;
  window.defaultI1Field()->setText("-2");
  window.setCrownReading(CrownReading::AsWritten);
  OpenedTables opened;
  opened.ok = (criteria.isEmpty() || window.openCriteria(criteria)) && window.openFile(curves) &&
              (breaks.isEmpty() || window.openEquations(breaks));
  opened.curves = window.curvesModel()->cells();
  opened.equations = window.equationsModel()->cells();
  opened.criteria = window.criteriaCaption()->text();
  opened.status = window.statusLine()->text();
  return opened;
}

TEST_F(WorkbookTables, AreReadAsTheSameCellsAsTheirCsv) {
  struct Case {
    const char* curves;
    const char* criteria;
    const char* breaks;
  };
  for (const Case& c : {Case{"route", "", "断链"}, Case{"直曲表", "超高取值表", ""}}) {
    const auto path = [](const char* name, const char* suffix) {
      return *name == 0 ? QString() : File(name) + suffix;
    };
    const OpenedTables csv =
        OpenTables(path(c.curves, ".csv"), path(c.criteria, ".csv"), path(c.breaks, ".csv"));
    const OpenedTables xlsx =
        OpenTables(path(c.curves, ".xlsx"), path(c.criteria, ".xlsx"), path(c.breaks, ".xlsx"));
    ASSERT_TRUE(csv.ok) << csv.status.toStdString();
    ASSERT_TRUE(xlsx.ok) << xlsx.status.toStdString();
    EXPECT_GT(csv.curves.size(), 4u) << c.curves;
    EXPECT_EQ(csv.curves, xlsx.curves) << c.curves;
    EXPECT_EQ(csv.equations, xlsx.equations) << c.curves;
    if (*c.criteria != 0) {
      EXPECT_EQ(QString(csv.criteria).replace(".csv", ".xlsx"), xlsx.criteria);
    }
    EXPECT_TRUE(xlsx.status.contains("条曲线")) << xlsx.status.toStdString();
  }
}

// A workbook of two sheets: a note, then the curves.
std::string TwoSheetWorkbook() {
  TextTable curves;
  for (const char* line : {"交点,转向,K1,K2,K3,K4,I1,I2", "JD1,右,100,160,200,260,-2,6",
                           "JD2,左,300,340,380,420,-2,4"}) {
    TextRow& row = curves.emplace_back();
    for (const QString& cell : QString::fromUtf8(line).split(',')) {
      row.emplace_back(cell.toStdString());
    }
  }
  return XlsxBytesOfTables({{"说明", {"本工作簿的第二个工作表为平曲线"}, {}, {{"说明"}}},
                            {"平曲线", {}, {}, curves}})
      .value_or("");
}

struct SheetChoice {
  const char* name;
  Reply reply;
  bool opened;
};

class SheetChooser : public testing::TestWithParam<SheetChoice> {};

TEST_P(SheetChooser, ListsTheSheetsWithTheFirstOfferedAndReadsTheOneChosen) {
  const SheetChoice& c = GetParam();
  QTemporaryDir dir;
  const QString path = dir.filePath("直曲表.xlsx");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(TwoSheetWorkbook()));
  file.close();
  RouteWindow window;
  window.show();
  window.setCrownReading(CrownReading::AsWritten);
  const CurveCells before = window.curvesModel()->cells();
  QStringList offered;
  QString first;
  DialogScript script({c.reply});
  script.setDialogHook([&](QWidget* dialog) {
    if (auto* box = dialog->findChild<QComboBox*>()) {
      for (int i = 0; i < box->count(); ++i) {
        offered << box->itemText(i);
      }
      first = box->currentText();
    }
  });
  EXPECT_EQ(c.opened, window.openFile(path));
  EXPECT_TRUE(script.allRepliesUsed());
  EXPECT_EQ(QStringList({"工作簿“直曲表.xlsx”有 2 个工作表，请选择曲线表所在的工作表："}),
            script.prompts());
  EXPECT_EQ(QStringList({"说明", "平曲线"}), offered);
  EXPECT_EQ("说明", first);
  if (c.opened) {
    ASSERT_EQ(2, window.curvesModel()->rowCount());
    EXPECT_EQ("JD2", Cell(window, 1, 0));
    EXPECT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
    EXPECT_TRUE(window.statusLine()->text().contains("工作表“平曲线”"))
        << window.statusLine()->text().toStdString();
  } else {
    EXPECT_EQ(before, window.curvesModel()->cells());
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryAnswer, SheetChooser,
    testing::Values(SheetChoice{"Chosen", {"平曲线", Answer::OkButton}, true},
                    SheetChoice{"Cancelled", {"平曲线", Answer::Escape}, false},
                    SheetChoice{"WindowLost", {"", Answer::DestroyWindow}, false}),
    [](const testing::TestParamInfo<SheetChoice>& info) { return std::string(info.param.name); });

// A workbook the window cannot read is refused with the core's message, the tables as they were.
TEST(WorkbookRefused, WithTheCoresMessage) {
  QTemporaryDir dir;
  const std::string workbook = TwoSheetWorkbook();
  const std::vector<std::pair<const char*, std::string>> files = {
      {"old.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(64, '\0')},
      {"cut.xlsx", workbook.substr(0, 200)}};
  for (const auto& [name, bytes] : files) {
    const QString path = dir.filePath(name);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(bytes));
    file.close();
    RouteWindow window;
    const CurveCells before = window.curvesModel()->cells();
    EXPECT_FALSE(window.openFile(path));
    EXPECT_EQ(QString::fromStdString(std::string(route_note::kOpenFailed) +
                                     WorkbookFaultMessage(ReadWorkbookSheet(bytes))),
              window.statusLine()->text());
    EXPECT_EQ(before, window.curvesModel()->cells());
    EXPECT_FALSE(window.openEquations(path));
    EXPECT_TRUE(window.statusLine()->text().startsWith(route_note::kEquationsOpenFailed));
  }
}
