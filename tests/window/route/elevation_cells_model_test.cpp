// The profile tables' model alone (the 变坡点表 and the 地面线): the header as the table names its
// columns, rows filled out to it, edits handed on, and the refused cells found by their columns'
// own names, with the core's messages as their tooltips.
#include "app/window/route/elevation_cells_model.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QSignalSpy>

#include "app/route_window_texts.h"
#include "qt_gtest_printers.h"
#include "route/computing/route_inputs.h"
#include "route/presenting/route_messages.h"
#include "route/route_window_support.h"

namespace {

const QColor kRefused(255, 190, 190);

// The tooltip of a problem of the table with the caption: the caption, then the core's message.
QString TipOf(const char* caption, const RouteProblem& problem) {
  return QString::fromUtf8(caption) + QString::fromStdString(RouteProblemMessage(problem));
}

QStringList Header(const ElevationCellsModel& model) {
  QStringList header;
  for (int c = 0; c < model.columnCount(); ++c) {
    header << model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
  }
  return header;
}

struct DefaultCase {
  const char* name;
  ElevationTable table;
  const char* caption;
  QStringList header;
};
void PrintTo(const DefaultCase& c, std::ostream* os) {
  *os << c.name;
}

class ElevationCellsModelDefaults : public testing::TestWithParam<DefaultCase> {};

// An empty table has the default header, which a table given without one takes again.
TEST_P(ElevationCellsModelDefaults, HaveTheTablesOwnHeader) {
  const DefaultCase& c = GetParam();
  ElevationCellsModel model(c.table, c.caption);
  EXPECT_EQ(c.table, model.table());
  EXPECT_EQ(0, model.rowCount());
  EXPECT_EQ(c.header, Header(model));
  EXPECT_FALSE(model.headerData(model.columnCount(), Qt::Horizontal, Qt::DisplayRole).isValid());
  EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

  ElevationCells cells;
  cells.header = {"x"};
  model.setCells(cells);
  EXPECT_EQ(QStringList({"x"}), Header(model));
  cells.header.clear();
  cells.rows = {{"K0+000"}};
  model.setCells(cells);
  EXPECT_EQ(c.header, Header(model));
  EXPECT_EQ(static_cast<std::size_t>(c.header.size()), model.cells().rows[0].size());
}

INSTANTIATE_TEST_SUITE_P(Tables, ElevationCellsModelDefaults,
                         testing::Values(DefaultCase{"Profile",
                                                     ElevationTable::Profile,
                                                     route_note::kProfileTable,
                                                     {"变坡点桩号", "高程", "竖曲线半径"}},
                                         DefaultCase{"Ground",
                                                     ElevationTable::Ground,
                                                     route_note::kGroundTable,
                                                     {"桩号", "地面高程"}}),
                         [](const testing::TestParamInfo<DefaultCase>& info) {
                           return std::string(info.param.name);
                         });

// A profile table as a file may give it: the columns in another order, one more, one fewer.
ElevationCells ReorderedProfile() {
  ElevationCells cells;
  cells.header = {"坡度（%）", "变坡点桩号", "高程（m）"};
  cells.rows = {{"3", "K0+000", "100"}, {"", "K0+300"}, {"-2", "K0+600", "101", "note"}};
  return cells;
}

TEST(ElevationCellsModelTest, ShowsTheRowsFilledOutToTheHeaderAndHandsEditsOn) {
  ElevationCellsModel model(ElevationTable::Profile, route_note::kProfileTable);
  const ModelChecks checks(&model);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  model.setCells(ReorderedProfile());
  EXPECT_EQ(1, reset.count());
  EXPECT_EQ(QStringList({"坡度（%）", "变坡点桩号", "高程（m）"}), Header(model));
  ASSERT_EQ(3, model.rowCount());
  ASSERT_EQ(3, model.columnCount());
  EXPECT_EQ(0, model.columnCount(model.index(0, 0)));
  EXPECT_EQ(2, model.headerData(1, Qt::Vertical, Qt::DisplayRole).toInt());
  EXPECT_EQ("K0+300", model.data(model.index(1, 1), Qt::DisplayRole).toString());
  EXPECT_EQ("100", model.data(model.index(0, 2), Qt::EditRole).toString());
  // The short row is filled with blanks; the long one keeps its cell beyond the header.
  EXPECT_EQ(3U, model.cells().rows[1].size());
  EXPECT_EQ("", model.data(model.index(1, 2), Qt::DisplayRole).toString());
  EXPECT_EQ(4U, model.cells().rows[2].size());
  EXPECT_EQ(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled,
            model.flags(model.index(1, 2)));
  EXPECT_FALSE(model.data(model.index(0, 0), Qt::TextAlignmentRole).isValid());

  QSignalSpy edited(&model, &ElevationCellsModel::cellEdited);
  EXPECT_TRUE(model.setData(model.index(1, 2), " 103.5 ", Qt::EditRole));
  EXPECT_TRUE(model.setData(model.index(1, 1), "K0+300", Qt::EditRole));
  EXPECT_FALSE(model.setData(model.index(1, 0), "1", Qt::DisplayRole));
  ASSERT_EQ(1, edited.count());
  EXPECT_EQ(QVariantList({1, 2, QString("103.5")}), edited[0]);
  EXPECT_EQ("", model.data(model.index(1, 2), Qt::DisplayRole).toString());
  model.setMarks({ProblemAt(RouteFault::BadElevation, 2)});
  model.setCells({});
  EXPECT_EQ(QStringList(), checks.found());
}

// The cells a problem of row 2 marks: its column found by its own name wherever the header has
// it; the whole row where the header has no such column or the problem names none.
struct MarkCase {
  const char* name;
  TableColumn column;
  std::vector<int> marked;
};
void PrintTo(const MarkCase& c, std::ostream* os) {
  *os << c.name;
}

class ElevationCellsModelMarks : public testing::TestWithParam<MarkCase> {};

TEST_P(ElevationCellsModelMarks, FindTheColumnByItsName) {
  const MarkCase& c = GetParam();
  ElevationCellsModel model(ElevationTable::Profile, route_note::kProfileTable);
  model.setCells(ReorderedProfile());
  const RouteProblem problem = ProblemAt(RouteFault::BadElevation, 2, c.column);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  // One of the table as a whole, and one of a row beyond it, mark nothing.
  model.setMarks({problem, ProblemAt(RouteFault::TooFewPoints, 0),
                  ProblemAt(RouteFault::BadElevation, 4, c.column)});
  EXPECT_EQ(1, changed.count());
  for (int row = 0; row < model.rowCount(); ++row) {
    for (int column = 0; column < model.columnCount(); ++column) {
      const bool marked =
          row == 1 && std::find(c.marked.begin(), c.marked.end(), column) != c.marked.end();
      const QModelIndex cell = model.index(row, column);
      EXPECT_EQ(marked ? TipOf(route_note::kProfileTable, problem) : QString(),
                model.markOf(row, column))
          << row << column;
      EXPECT_EQ(marked ? QVariant(TipOf(route_note::kProfileTable, problem)) : QVariant(),
                model.data(cell, Qt::ToolTipRole))
          << row << column;
      EXPECT_EQ(marked ? QVariant(kRefused) : QVariant(), model.data(cell, Qt::BackgroundRole))
          << row << column;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Columns, ElevationCellsModelMarks,
    testing::Values(MarkCase{"Elevation", TableColumn::PviElevation, {2}},
                    MarkCase{"Station", TableColumn::PviStation, {1}},
                    MarkCase{"Grade", TableColumn::Grade, {0}},
                    MarkCase{"RadiusNotInTheHeader", TableColumn::VerticalRadius, {0, 1, 2}},
                    MarkCase{"TheRow", TableColumn::None, {0, 1, 2}}),
    [](const testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

// The ground line's refusals as the core reads them, each tooltip beginning with the table's own
// caption; two on one cell are joined; new cells take the marks away.
TEST(ElevationCellsModelTest, MarksTheGroundLinesRefusals) {
  RouteInputs inputs;
  inputs.cells = {{"JD1", "右", "100", "160", "200", "260", "-2", "6"}};
  const RouteResult route = ComputeRouteInputs(inputs);
  ASSERT_TRUE(route.ok());
  ElevationCells ground;
  ground.header = DefaultElevationHeader(ElevationTable::Ground);
  ground.rows = {{"K0+000", "98"}, {"K0+100", "abc"}, {"K0+200", "99"}};
  ElevationCells profile;
  profile.header = DefaultElevationHeader(ElevationTable::Profile);
  profile.rows = {{"K0+000", "100", ""}, {"K0+500", "101", ""}};
  ProfileRequest request;
  request.profile_cells = &profile;
  request.ground_cells = &ground;
  const ProfileAnswer answer = AnswerProfileRequest(request, route.route, route.settings);
  ASSERT_TRUE(answer.ground_given);
  ASSERT_FALSE(answer.ground.problems.empty());
  const RouteProblem& problem = answer.ground.problems.front();
  ASSERT_EQ(2, problem.line);

  ElevationCellsModel model(ElevationTable::Ground, route_note::kGroundTable);
  model.setCells(ground);
  model.setMarks(answer.ground.problems);
  const int column = ElevationColumnOf(ElevationTable::Ground, ground.header, problem.column);
  ASSERT_EQ(1, column);
  EXPECT_EQ(TipOf(route_note::kGroundTable, problem), model.markOf(1, 1));
  EXPECT_TRUE(model.markOf(1, 1).startsWith("地面线第 2 行"));
  EXPECT_EQ("", model.markOf(1, 0));

  const RouteProblem station =
      ProblemAt(RouteFault::StationUnread, 2, TableColumn::GroundElevation);
  model.setMarks({problem, station});
  EXPECT_EQ(
      TipOf(route_note::kGroundTable, problem) + "\n" + TipOf(route_note::kGroundTable, station),
      model.markOf(1, 1));

  model.setCells(ground);
  EXPECT_EQ("", model.markOf(1, 1));
  EXPECT_FALSE(model.data(model.index(1, 1), Qt::BackgroundRole).isValid());
}

}  // namespace
