// The 断链 table's model alone: its two headings, the stations as typed, edits handed on, and the
// cells a computation refused, with the core's messages as their tooltips.
#include "app/window/route/equation_cells_model.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QSignalSpy>

#include "app/route_window_texts.h"
#include "qt_gtest_printers.h"
#include "route/presenting/route_messages.h"
#include "route/route_window_support.h"

namespace {

const QColor kRefused(255, 190, 190);

// The tooltip of a problem of the 断链 table: the table's caption, then the core's message.
QString TipOf(const RouteProblem& problem) {
  return QString::fromUtf8(route_note::kEquationsTable) +
         QString::fromStdString(RouteProblemMessage(problem));
}

TEST(EquationCellsModelTest, HeadingsCellsAndEdits) {
  EquationCellsModel model;
  const ModelChecks checks(&model);
  EXPECT_EQ(0, model.rowCount());
  ASSERT_EQ(2, model.columnCount());
  EXPECT_EQ(QString::fromUtf8(ColumnName(TableColumn::BackStation)),
            model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString());
  EXPECT_EQ(QString::fromUtf8(ColumnName(TableColumn::AheadStation)),
            model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString());
  EXPECT_EQ("断链前桩号", model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString());
  EXPECT_FALSE(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).isValid());
  EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
  EXPECT_EQ(3, model.headerData(2, Qt::Vertical, Qt::DisplayRole).toInt());

  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  model.setCells({{"K3+100", "K3+080"}, {"K5+000", ""}});
  EXPECT_EQ(1, reset.count());
  ASSERT_EQ(2, model.rowCount());
  EXPECT_EQ(0, model.rowCount(model.index(0, 0)));
  const char* const typed[2][2] = {{"K3+100", "K3+080"}, {"K5+000", ""}};
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 2; ++c) {
      const QModelIndex cell = model.index(r, c);
      EXPECT_EQ(QString::fromUtf8(typed[r][c]), model.data(cell, Qt::DisplayRole).toString());
      EXPECT_EQ(QString::fromUtf8(typed[r][c]), model.data(cell, Qt::EditRole).toString());
      EXPECT_FALSE(model.data(cell, Qt::ToolTipRole).isValid());
      EXPECT_TRUE(model.flags(cell) & Qt::ItemIsEditable);
    }
  }

  // An edit is handed on, blanks taken off, where it differs; the cell waits for the window.
  QSignalSpy edited(&model, &EquationCellsModel::cellEdited);
  EXPECT_TRUE(model.setData(model.index(1, 1), " K4+990 ", Qt::EditRole));
  EXPECT_TRUE(model.setData(model.index(0, 0), "K3+100  ", Qt::EditRole));
  EXPECT_FALSE(model.setData(model.index(0, 1), "K3+000", Qt::DisplayRole));
  ASSERT_EQ(1, edited.count());
  EXPECT_EQ(QVariantList({1, 1, QString("K4+990")}), edited[0]);
  EXPECT_EQ("", model.data(model.index(1, 1), Qt::DisplayRole).toString());
  model.setCells({});
  EXPECT_EQ(QStringList(), checks.found());
}

// The cells a problem marks: its own column's, or both where it names the row, or the single
// 断链 cell of a file, which stands for both stations.
struct MarkCase {
  const char* name;
  TableColumn column;
  bool back;
  bool ahead;
};
void PrintTo(const MarkCase& c, std::ostream* os) {
  *os << c.name;
}

class EquationCellsModelMarks : public testing::TestWithParam<MarkCase> {};

TEST_P(EquationCellsModelMarks, MarkTheCellsOfTheProblemsColumn) {
  const MarkCase& c = GetParam();
  EquationCellsModel model;
  model.setCells({{"K3+100", "K3+080"}, {"K5+000", "K5+000"}});
  RouteResult result;
  const RouteProblem problem = ProblemAt(RouteFault::BadCell, 2, c.column);
  // A problem of a row beyond the table, and one of the table as a whole, mark nothing.
  result.equation_problems = {problem, ProblemAt(RouteFault::BadCell, 3, c.column),
                              ProblemAt(RouteFault::NoEquations, 0)};
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  model.setMarks(result);
  EXPECT_EQ(1, changed.count());
  const bool marked[2] = {c.back, c.ahead};
  for (int column = 0; column < 2; ++column) {
    const QModelIndex cell = model.index(1, column);
    EXPECT_EQ(marked[column] ? QVariant(TipOf(problem)) : QVariant(),
              model.data(cell, Qt::ToolTipRole))
        << column;
    EXPECT_EQ(marked[column] ? QVariant(kRefused) : QVariant(),
              model.data(cell, Qt::BackgroundRole))
        << column;
    EXPECT_FALSE(model.data(model.index(0, column), Qt::ToolTipRole).isValid());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Columns, EquationCellsModelMarks,
    testing::Values(MarkCase{"Back", TableColumn::BackStation, true, false},
                    MarkCase{"Ahead", TableColumn::AheadStation, false, true},
                    MarkCase{"TheRow", TableColumn::None, true, true},
                    MarkCase{"TheFilesEquationCell", TableColumn::Equation, true, true},
                    MarkCase{"ACurveColumn", TableColumn::K1, false, false}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// A computation's own refusals: an equation whose stations are one, and a bad station; two on one
// cell joined in their order; new cells take the marks away.
TEST(EquationCellsModelTest, MarksWhatTheComputationRefuses) {
  const EquationCells cells = {{"K0+250", "K0+250"}, {"K0+380", "abc"}};
  EquationCellsModel model;
  const ModelChecks checks(&model);
  model.setCells(cells);
  RouteInputs inputs;
  inputs.cells = {{"JD1", "右", "100", "160", "200", "260", "-2", "6"}};
  inputs.equations = cells;
  const RouteResult result = ComputeRouteInputs(inputs);
  ASSERT_FALSE(result.equation_problems.empty());
  model.setMarks(result);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 2; ++column) {
      QStringList tips;
      for (const RouteProblem& problem : result.equation_problems) {
        const TableColumn own = column == 0 ? TableColumn::BackStation : TableColumn::AheadStation;
        if (problem.line == row + 1 &&
            (problem.column == TableColumn::None || problem.column == TableColumn::Equation ||
             problem.column == own)) {
          tips << TipOf(problem);
        }
      }
      EXPECT_EQ(tips.join('\n'), model.data(model.index(row, column), Qt::ToolTipRole).toString())
          << row << column;
    }
  }
  EXPECT_TRUE(
      model.data(model.index(0, 0), Qt::ToolTipRole).toString().startsWith("断链表第 1 行"));
  EXPECT_TRUE(
      model.data(model.index(1, 1), Qt::ToolTipRole).toString().startsWith("断链表第 2 行"));

  RouteResult two;
  two.equation_problems = {ProblemAt(RouteFault::EquationWithoutJump, 1),
                           ProblemAt(RouteFault::BadCell, 1, TableColumn::AheadStation)};
  model.setMarks(two);
  EXPECT_EQ(TipOf(two.equation_problems[0]),
            model.data(model.index(0, 0), Qt::ToolTipRole).toString());
  EXPECT_EQ(TipOf(two.equation_problems[0]) + "\n" + TipOf(two.equation_problems[1]),
            model.data(model.index(0, 1), Qt::ToolTipRole).toString());
  EXPECT_FALSE(model.data(model.index(1, 1), Qt::ToolTipRole).isValid());

  model.setCells(cells);
  EXPECT_FALSE(model.data(model.index(0, 1), Qt::ToolTipRole).isValid());
  EXPECT_FALSE(model.data(model.index(0, 1), Qt::BackgroundRole).isValid());
  EXPECT_EQ(QStringList(), checks.found());
}

}  // namespace
