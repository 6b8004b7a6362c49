// The curve table's model alone: its headings, cells, rows announced as they change, edits handed
// on, and the marks of a computation with the core's messages as their tooltips.
#include "app/window/route/curve_cells_model.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QSignalSpy>

#include "app/route_window_texts.h"
#include "entry/slope_sign.h"
#include "qt_gtest_printers.h"
#include "route/presenting/check_table.h"
#include "route/presenting/route_messages.h"
#include "route/route_window_support.h"

namespace {

const QColor kRefused(255, 190, 190);
const QColor kOverLimit(240, 150, 150);
const QColor kPoorDrainage(255, 210, 130);

CurveRow Curve(const char* name, const char* turn, const char* k1, const char* k2, const char* k3,
               const char* k4, const char* i1, const char* i2) {
  CurveRow row;
  row[static_cast<std::size_t>(RouteColumn::Name)] = name;
  row[static_cast<std::size_t>(RouteColumn::Turn)] = turn;
  row[static_cast<std::size_t>(RouteColumn::K1)] = k1;
  row[static_cast<std::size_t>(RouteColumn::K2)] = k2;
  row[static_cast<std::size_t>(RouteColumn::K3)] = k3;
  row[static_cast<std::size_t>(RouteColumn::K4)] = k4;
  row[static_cast<std::size_t>(RouteColumn::I1)] = i1;
  row[static_cast<std::size_t>(RouteColumn::I2)] = i2;
  return row;
}

CurveCells TwoCurves() {
  return {Curve("JD1", "右", "100", "160", "200", "260", "-2", "6"),
          Curve("JD2", "左", "K0+300", "340", "380", "420", "-2", "2")};
}

int Col(RouteColumn column) {
  return static_cast<int>(column);
}

QString Message(const RouteProblem& problem) {
  return QString::fromStdString(RouteProblemMessage(problem));
}

class CurveCellsModelTest : public testing::Test {
 protected:
  QVariant Data(int row, RouteColumn column, int role) const {
    return model.data(model.index(row, Col(column)), role);
  }
  QString Tip(int row, RouteColumn column) const {
    return Data(row, column, Qt::ToolTipRole).toString();
  }
  QColor Background(int row, RouteColumn column) const {
    return Data(row, column, Qt::BackgroundRole).value<QColor>();
  }
  // The number of cells with a tooltip.
  int MarkedCells() const {
    int marked = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
      for (int c = 0; c < model.columnCount(); ++c) {
        marked += model.data(model.index(r, c), Qt::ToolTipRole).isValid() ? 1 : 0;
      }
    }
    return marked;
  }
  const RouteResult& Compute(const CurveCells& cells, const char* width = "",
                             const char* max_rate = "") {
    RouteInputs inputs;
    inputs.texts.width = width;
    inputs.texts.max_rate = max_rate;
    result = ComputeRouteInputs(inputs, cells);
    return result;
  }

  CurveCellsModel model;
  RouteResult result;
};

TEST_F(CurveCellsModelTest, HeadingsAreTheColumnsNamesWithTheSlopesConventionOnI1AndI2) {
  ASSERT_EQ(kCurveCellColumnCount, model.columnCount());
  EXPECT_EQ(0, model.rowCount());
  for (int c = 0; c < kCurveCellColumnCount; ++c) {
    const auto column = static_cast<RouteColumn>(c);
    EXPECT_EQ(QString::fromUtf8(ColumnName(column)),
              model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString())
        << c;
    const bool slope = column == RouteColumn::I1 || column == RouteColumn::I2;
    EXPECT_EQ(slope ? QVariant(QString::fromUtf8(kSlopeConvention)) : QVariant(),
              model.headerData(c, Qt::Horizontal, Qt::ToolTipRole))
        << c;
  }
  EXPECT_EQ("交点", model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString());
  EXPECT_FALSE(model.headerData(kCurveCellColumnCount, Qt::Horizontal, Qt::DisplayRole).isValid());
  EXPECT_FALSE(model.headerData(-1, Qt::Horizontal, Qt::DisplayRole).isValid());
  // Rows are numbered from 1, as the problems name them.
  EXPECT_EQ(1, model.headerData(0, Qt::Vertical, Qt::DisplayRole).toInt());
  EXPECT_EQ(12, model.headerData(11, Qt::Vertical, Qt::DisplayRole).toInt());
  EXPECT_FALSE(model.headerData(0, Qt::Vertical, Qt::ToolTipRole).isValid());
}

TEST_F(CurveCellsModelTest, ShowsAndEditsEachCellAsTyped) {
  model.setCells(TwoCurves());
  ASSERT_EQ(2, model.rowCount());
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < kCurveCellColumnCount; ++c) {
      const QString typed = QString::fromStdString(TwoCurves()[r][c]);
      EXPECT_EQ(typed, model.data(model.index(r, c), Qt::DisplayRole).toString()) << r << c;
      EXPECT_EQ(typed, model.data(model.index(r, c), Qt::EditRole).toString()) << r << c;
      EXPECT_EQ(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled,
                model.flags(model.index(r, c)));
    }
  }
  EXPECT_EQ(Qt::NoItemFlags, model.flags({}));
  EXPECT_FALSE(model.data({}, Qt::DisplayRole).isValid());
  // No column holds a number as such: every text stands as typed, aligned by the view.
  EXPECT_FALSE(Data(0, RouteColumn::K1, Qt::TextAlignmentRole).isValid());
  EXPECT_EQ(0, model.rowCount(model.index(0, 0)));
  EXPECT_EQ(0, model.columnCount(model.index(0, 0)));
}

// An edit is handed on, blanks around it taken off, where it differs from the cell; the cell
// itself waits for the step that applies it.
struct EditCase {
  const char* name;
  const char* typed;
  int role;
  bool handed_on;
  const char* text;  // as handed on
};
void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name;
}

class CurveCellsModelEdits : public testing::TestWithParam<EditCase> {};

TEST_P(CurveCellsModelEdits, HandsOnWhatDiffers) {
  const EditCase& c = GetParam();
  CurveCellsModel model;
  model.setCells(TwoCurves());
  QSignalSpy edited(&model, &CurveCellsModel::cellEdited);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  const QModelIndex k2 = model.index(1, Col(RouteColumn::K2));
  EXPECT_EQ(c.role == Qt::EditRole, model.setData(k2, QString::fromUtf8(c.typed), c.role));
  ASSERT_EQ(c.handed_on ? 1 : 0, edited.count());
  if (c.handed_on) {
    EXPECT_EQ(1, edited[0][0].toInt());
    EXPECT_EQ(Col(RouteColumn::K2), edited[0][1].toInt());
    EXPECT_EQ(QString::fromUtf8(c.text), edited[0][2].toString());
  }
  EXPECT_EQ("340", model.data(k2, Qt::DisplayRole).toString());
  EXPECT_EQ(0, changed.count());
}

INSTANTIATE_TEST_SUITE_P(
    Typed, CurveCellsModelEdits,
    testing::Values(EditCase{"Another", "345", Qt::EditRole, true, "345"},
                    EditCase{"BlanksTakenOff", "  K0+345\t", Qt::EditRole, true, "K0+345"},
                    EditCase{"Emptied", "", Qt::EditRole, true, ""},
                    EditCase{"TheSame", "340", Qt::EditRole, false, ""},
                    EditCase{"TheSameWithinBlanks", " 340 ", Qt::EditRole, false, ""},
                    EditCase{"NotAnEdit", "345", Qt::DisplayRole, false, ""}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// A change announces the rows it adds or removes as such, and those it replaces as changed data,
// so that a view keeps its current cell.
struct ChangeCase {
  const char* name;
  std::size_t first;
  std::size_t count;
  std::size_t rows;  // the rows put in their place
  int inserted[2];   // first and last; {-1, -1}: none
  int removed[2];    // the same
  int changed[2];    // the rows announced as changed data
  int rows_after;
};
void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << c.name;
}

class CurveCellsModelChanges : public testing::TestWithParam<ChangeCase> {};

TEST_P(CurveCellsModelChanges, AnnounceTheRowsAsTheyChange) {
  const ChangeCase& c = GetParam();
  CurveCellsModel model;
  model.setCells({TwoCurves()[0], TwoCurves()[1], TwoCurves()[0]});
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  CellsChange change;
  change.first = c.first;
  change.count = c.count;
  change.rows.assign(c.rows, Curve("JD9", "左", "1", "2", "3", "4", "-2", "3"));
  model.change(std::move(change));

  EXPECT_EQ(c.rows_after, model.rowCount());
  const auto expect_range = [&](QSignalSpy& spy, const int range[2], const char* what) {
    ASSERT_EQ(range[0] < 0 ? 0 : 1, spy.count()) << what;
    if (range[0] >= 0) {
      EXPECT_EQ(range[0], spy[0][1].toInt()) << what;
      EXPECT_EQ(range[1], spy[0][2].toInt()) << what;
    }
  };
  expect_range(inserted, c.inserted, "inserted");
  expect_range(removed, c.removed, "removed");
  ASSERT_EQ(c.changed[0] < 0 ? 0 : 1, changed.count());
  if (c.changed[0] >= 0) {
    const auto top_left = changed[0][0].value<QModelIndex>();
    const auto bottom_right = changed[0][1].value<QModelIndex>();
    EXPECT_EQ(c.changed[0], top_left.row());
    EXPECT_EQ(0, top_left.column());
    EXPECT_EQ(c.changed[1], bottom_right.row());
    EXPECT_EQ(kCurveCellColumnCount - 1, bottom_right.column());
  }
  for (int r = static_cast<int>(c.first); r < static_cast<int>(c.first + c.rows); ++r) {
    EXPECT_EQ("JD9", model.data(model.index(r, 0), Qt::DisplayRole).toString()) << r;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CurveCellsModelChanges,
    testing::Values(ChangeCase{"OneReplaced", 1, 1, 1, {-1, -1}, {-1, -1}, {1, 1}, 3},
                    ChangeCase{"TwoAdded", 3, 0, 2, {3, 4}, {-1, -1}, {-1, -1}, 5},
                    ChangeCase{"OneReplacedByThree", 1, 1, 3, {2, 3}, {-1, -1}, {1, 1}, 5},
                    ChangeCase{"TwoRemoved", 0, 2, 0, {-1, -1}, {0, 1}, {-1, -1}, 1},
                    ChangeCase{"ThreeReplacedByOne", 0, 3, 1, {-1, -1}, {1, 2}, {0, 0}, 1}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// Refused cells of a computation: each marked, its tooltip the core's message of its own
// problem, though the model keeps each kind of problem once.
TEST_F(CurveCellsModelTest, MarksEachRefusedCellWithItsProblemsMessage) {
  CurveCells cells = {TwoCurves()[0], TwoCurves()[1], TwoCurves()[1]};
  cells[0][Col(RouteColumn::K2)] = "abc";
  cells[1][Col(RouteColumn::K3)] = "abc";
  cells[2][Col(RouteColumn::K3)] = "abc";
  model.setCells(cells);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  Compute(cells);
  ASSERT_FALSE(result.ok());
  model.setMarks(result);
  ASSERT_EQ(1, changed.count());
  EXPECT_EQ(QList<int>({Qt::BackgroundRole, Qt::ToolTipRole}), changed[0][2].value<QList<int>>());

  struct Refused {
    int row;
    RouteColumn column;
  };
  for (const Refused& refused :
       {Refused{0, RouteColumn::K2}, Refused{1, RouteColumn::K3}, Refused{2, RouteColumn::K3}}) {
    const auto problem =
        std::find_if(result.problems.begin(), result.problems.end(), [&](const RouteProblem& p) {
          return p.line == refused.row + 1 && p.column == ColumnOf(refused.column);
        });
    ASSERT_NE(result.problems.end(), problem) << refused.row;
    EXPECT_EQ(RouteFault::BadCell, problem->fault);
    EXPECT_EQ(Message(*problem), Tip(refused.row, refused.column)) << refused.row;
    EXPECT_EQ(kRefused, Background(refused.row, refused.column)) << refused.row;
  }
  // Rows 2 and 3 have the same kind of problem, each named by its own row.
  EXPECT_NE(Tip(1, RouteColumn::K3), Tip(2, RouteColumn::K3));
  EXPECT_EQ("", Tip(0, RouteColumn::K3));
  EXPECT_FALSE(Background(0, RouteColumn::K3).isValid());
  EXPECT_EQ(3, MarkedCells());

  // Marks of a later computation replace them.
  model.setCells(TwoCurves());
  model.setMarks(Compute(TwoCurves()));
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(Background(0, RouteColumn::K2).isValid());
  EXPECT_EQ("", Tip(0, RouteColumn::K2));
}

// Several problems and notes of one cell are joined in their order, the notes after the problems
// and uncoloured; a note of a whole row stands on its 交点; what names no cell of the table (the
// row as a whole, a column the window does not edit, a row beyond the table) marks none.
TEST_F(CurveCellsModelTest, JoinsTheProblemsAndNotesOfACell) {
  model.setCells(TwoCurves());
  RouteResult marks;
  RouteProblem beyond = ProblemAt(RouteFault::SlopeBeyondLimit, 2, TableColumn::I2);
  beyond.text = "99";
  marks.problems = {ProblemAt(RouteFault::BadCell, 2, TableColumn::I2), beyond,
                    ProblemAt(RouteFault::StationsOutOfOrder, 1),
                    ProblemAt(RouteFault::BadCell, 1, TableColumn::Angle),
                    ProblemAt(RouteFault::BadCell, 3, TableColumn::K1)};
  const RouteNote i2_note = NoteAt(NoteKind::NoSuperelevation, 2, TableColumn::I2);
  const RouteNote row_note = NoteAt(NoteKind::NoCurveCells, 1);
  marks.notes = {i2_note, row_note};
  model.setMarks(marks);

  EXPECT_EQ(Message(marks.problems[0]) + "\n" + Message(marks.problems[1]) + "\n" +
                QString::fromStdString(route_note::CellNote(i2_note)),
            Tip(1, RouteColumn::I2));
  EXPECT_TRUE(Tip(1, RouteColumn::I2).contains("99"));
  EXPECT_EQ(kRefused, Background(1, RouteColumn::I2));
  EXPECT_EQ(QString::fromStdString(route_note::CellNote(row_note)), Tip(0, RouteColumn::Name));
  EXPECT_FALSE(Background(0, RouteColumn::Name).isValid());
  EXPECT_EQ(2, MarkedCells());
}

// A table whose every I1 is positive, computed before the reading is chosen: its first I1 tells
// what the window asks, in the window's own words rather than the command line's.
TEST_F(CurveCellsModelTest, TellsOnTheFirstI1ThatItsReadingIsToBeChosen) {
  CurveCells cells = TwoCurves();
  cells[0][Col(RouteColumn::I1)] = "2";
  cells[1][Col(RouteColumn::I1)] = "2";
  model.setCells(cells);
  RouteInputs inputs;
  inputs.texts.crown = CrownReading::Ask;
  result = ComputeRouteInputs(inputs, cells);
  const auto crown =
      std::find_if(result.problems.begin(), result.problems.end(),
                   [](const RouteProblem& p) { return p.fault == RouteFault::CrownSignUnknown; });
  ASSERT_NE(result.problems.end(), crown);
  ASSERT_EQ(TableColumn::I1, crown->column);
  model.setMarks(result);
  const QString tip = Tip(crown->line - 1, RouteColumn::I1);
  EXPECT_EQ(QString::fromStdString(route_note::CellProblem(*crown)), tip);
  EXPECT_NE(Message(*crown), tip);
  EXPECT_EQ(kRefused, Background(crown->line - 1, RouteColumn::I1));
}

// Of a valid route, a curve that fails its check is marked on its 交点 and one whose slopes have
// the same sign on its I1, each tooltip its own alone.
TEST_F(CurveCellsModelTest, MarksTheCurvesThatFailTheirCheckAndSlopesOfOneSign) {
  CurveCells cells = TwoCurves();
  cells[1][Col(RouteColumn::I2)] = "-3";  // JD2: I1 and I2 both below zero
  model.setCells(cells);
  model.setMarks(Compute(cells, "3.75", "1/175"));
  ASSERT_TRUE(result.ok());
  const std::string failures = CurveFailures(result.checks, 0);
  ASSERT_FALSE(failures.empty());
  EXPECT_EQ(QString::fromStdString(route_note::CurveCheckNote(failures)),
            Tip(0, RouteColumn::Name));
  EXPECT_EQ(kOverLimit, Background(0, RouteColumn::Name));
  ASSERT_TRUE(SameSignSlopes(result.route.curves[1].i1, result.route.curves[1].i2));
  EXPECT_EQ(QString::fromUtf8(kSameSignNote), Tip(1, RouteColumn::I1));
  EXPECT_EQ(kPoorDrainage, Background(1, RouteColumn::I1));
  EXPECT_EQ(CurveFailures(result.checks, 1).empty() ? 2 : 3, MarkedCells());

  // A refused table shows its refusals alone, though its curves would fail.
  RouteResult refused = result;
  refused.problems = {ProblemAt(RouteFault::BadCell, 2, TableColumn::K1)};
  model.setMarks(refused);
  EXPECT_EQ("", Tip(0, RouteColumn::Name));
  EXPECT_EQ("", Tip(1, RouteColumn::I1));
  EXPECT_EQ(Message(ProblemAt(RouteFault::BadCell, 2, TableColumn::K1)), Tip(1, RouteColumn::K1));
  EXPECT_EQ(1, MarkedCells());
}

// Qt's checks of a model find nothing through every kind of change: cells set, rows replaced,
// added and removed, and the marks of a refused and of a valid computation.
TEST_F(CurveCellsModelTest, PassesQtsModelChecksThroughItsChanges) {
  const ModelChecks checks(&model);
  model.setCells(TwoCurves());
  CellsChange grow;
  grow.first = 1;
  grow.count = 1;
  grow.rows = {TwoCurves()[1], TwoCurves()[0], TwoCurves()[1]};
  model.change(grow);
  CurveCells refused = model.cells();
  refused[2][Col(RouteColumn::K1)] = "abc";
  model.setMarks(Compute(refused));
  CellsChange shrink;
  shrink.count = 3;
  shrink.rows = {TwoCurves()[0]};
  model.change(shrink);
  model.setMarks(Compute(model.cells(), "3.75", "1/175"));
  model.setCells({});
  EXPECT_EQ(0, model.rowCount());
  EXPECT_EQ(QStringList(), checks.found());
}

}  // namespace
