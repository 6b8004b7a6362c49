// The route window's history of steps: changes between tables, undo and redo of any change, the
// bound by steps and by bytes that drops the oldest steps first, and the saved state.
#include "route/presenting/cells_history.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

CurveRow Row(const std::string& name, const std::string& k1 = "") {
  CurveRow row;
  row[0] = name;
  row[2] = k1;
  return row;
}

struct ChangeCase {
  const char* name;
  CurveCells before;
  CurveCells after;
  std::size_t first;
  std::size_t count;
  std::size_t rows;
};

class ChangeBetweenTables : public testing::TestWithParam<ChangeCase> {};

// The change holds only the rows between the common first and last rows, and applying it to the
// table before gives the table after.
TEST_P(ChangeBetweenTables, HoldsOnlyTheRowsThatDifferAndMakesTheTableAfter) {
  const ChangeCase& c = GetParam();
  const CellsChange change = ChangeBetween(c.before, c.after);
  EXPECT_EQ(c.first, change.first);
  EXPECT_EQ(c.count, change.count);
  EXPECT_EQ(c.rows, change.rows.size());
  CurveCells cells = c.before;
  ApplyChange(cells, change);
  EXPECT_EQ(c.after, cells);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ChangeBetweenTables,
    testing::Values(
        ChangeCase{"Same", {Row("A"), Row("B")}, {Row("A"), Row("B")}, 2, 0, 0},
        ChangeCase{"OneCellInTheMiddle",
                   {Row("A"), Row("B"), Row("C")},
                   {Row("A"), Row("B", "100"), Row("C")},
                   1,
                   1,
                   1},
        ChangeCase{
            "RowAddedAtTheTop", {Row("A"), Row("B")}, {Row("T"), Row("A"), Row("B")}, 0, 0, 1},
        ChangeCase{"RowsRemovedAtTheEnd", {Row("A"), Row("B"), Row("C")}, {Row("A")}, 1, 2, 0},
        ChangeCase{
            "AllRowsReplaced", {Row("A"), Row("B")}, {Row("X"), Row("Y"), Row("Z")}, 0, 2, 3},
        ChangeCase{"EmptiedTable", {Row("A"), Row("B")}, {}, 0, 2, 0},
        ChangeCase{"FromEmpty", {}, {Row("A")}, 0, 0, 1}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

TEST(ApplyChange, ATableThatShrinksGivesItsRoomBack) {
  CurveCells cells(10'000, Row("JD"));
  ApplyChange(cells, {8, cells.size() - 8, {}});
  EXPECT_EQ(8u, cells.size());
  EXPECT_GT(100u, cells.capacity());
}

// Undoing every step gives back every earlier table, redoing every later one, whatever the cells
// hold: long texts, tabs, line breaks and bytes that are no UTF-8 pack and unpack unchanged.
TEST(CellsHistory, UndoAndRedoGiveBackEveryTable) {
  CurveRow odd;
  odd[0] = std::string(300, 'x');
  odd[1] = "a\tb\nc";
  odd[2] = std::string("\0\xff\x80", 3);
  odd[11] = "R";
  const std::vector<CurveCells> tables{
      {}, {Row("A")}, {Row("A"), odd}, {odd}, {Row("T"), odd, Row("E")}, {Row("T")}, {}};
  CellsHistory history;
  CurveCells cells = tables.front();
  for (std::size_t i = 1; i < tables.size(); ++i) {
    const CellsChange change = ChangeBetween(cells, tables[i]);
    EXPECT_EQ(0u, history.Record(cells, change));
    ApplyChange(cells, change);
  }
  for (std::size_t i = tables.size() - 1; i > 0; --i) {
    const std::optional<CellsChange> change = history.Undo();
    ASSERT_TRUE(change) << "undoing step " << i;
    ApplyChange(cells, *change);
    EXPECT_EQ(tables[i - 1], cells) << "after undoing step " << i;
  }
  EXPECT_FALSE(history.Undo());
  for (std::size_t i = 1; i < tables.size(); ++i) {
    const std::optional<CellsChange> change = history.Redo();
    ASSERT_TRUE(change) << "redoing step " << i;
    ApplyChange(cells, *change);
    EXPECT_EQ(tables[i], cells) << "after redoing step " << i;
  }
  EXPECT_FALSE(history.Redo());
}

// Records `steps` changes of one row's name on `cells`, applied; the dropped steps counted.
std::size_t RecordNames(CellsHistory& history, CurveCells& cells, int steps) {
  std::size_t dropped = 0;
  for (int i = 0; i < steps; ++i) {
    const CellsChange change{0, 1, {Row("JD" + std::to_string(i))}};
    dropped += history.Record(cells, change);
    ApplyChange(cells, change);
  }
  return dropped;
}

TEST(CellsHistory, BeyondItsStepsTheOldestGoFirst) {
  CellsHistory history({3, 1 << 20});
  CurveCells cells{Row("start")};
  EXPECT_EQ(2u, RecordNames(history, cells, 5));
  EXPECT_EQ(3u, history.Count());
  for (int i = 0; i < 3; ++i) {
    ApplyChange(cells, *history.Undo());
  }
  EXPECT_FALSE(history.Undo());
  // The two oldest steps are gone: the table goes back to the name of the second step only.
  EXPECT_EQ(CurveCells{Row("JD1")}, cells);
}

// A step as large as the bound drops every older step, but is itself kept, so that the largest
// paste can be undone; undoing it takes the table back to what it was.
TEST(CellsHistory, BeyondItsBytesTheOldestGoFirstButTheNewStepStays) {
  CellsHistory history({100, 4096});
  CurveCells cells{Row("start")};
  ASSERT_EQ(0u, RecordNames(history, cells, 3));
  const std::size_t small = history.Bytes();
  CellsChange paste{1, 0, CurveCells(200, Row("JD", "K1+100.000"))};
  EXPECT_EQ(3u, history.Record(cells, paste));
  ApplyChange(cells, paste);
  EXPECT_EQ(1u, history.Count());
  EXPECT_LT(4096u, history.Bytes());
  // The rows are packed: about their text, not 12 strings a row.
  EXPECT_GT(200u * (2 + 10 + 12) + 1024, history.Bytes());
  ApplyChange(cells, *history.Undo());
  EXPECT_EQ(CurveCells{Row("JD2")}, cells);
  // A step after the undone paste drops it, as a step that can no longer be redone, not one
  // that was too old: the paste's memory is given back.
  EXPECT_EQ(0u, RecordNames(history, cells, 1));
  EXPECT_EQ(1u, history.Count());
  EXPECT_GT(small, history.Bytes());
}

TEST(CellsHistory, ARecordDropsTheStepsThatCouldBeRedone) {
  CellsHistory history;
  CurveCells cells{Row("start")};
  RecordNames(history, cells, 3);
  ApplyChange(cells, *history.Undo());
  ApplyChange(cells, *history.Undo());
  RecordNames(history, cells, 1);
  EXPECT_EQ(2u, history.Count());
  EXPECT_FALSE(history.Redo());
}

TEST(CellsHistory, TheSavedStateIsCleanWhereverTheStepsLeadBackToIt) {
  CellsHistory history({3, 1 << 20});
  CurveCells cells{Row("start")};
  EXPECT_TRUE(history.Clean());
  RecordNames(history, cells, 1);
  EXPECT_FALSE(history.Clean());
  history.SetClean();
  RecordNames(history, cells, 1);
  EXPECT_FALSE(history.Clean());
  ApplyChange(cells, *history.Undo());
  EXPECT_TRUE(history.Clean());
  ApplyChange(cells, *history.Undo());
  EXPECT_FALSE(history.Clean());
  ApplyChange(cells, *history.Redo());
  // Four more steps drop the saved state and the step after it: nothing leads back to it.
  EXPECT_EQ(2u, RecordNames(history, cells, 4));
  EXPECT_FALSE(history.Clean());
  while (history.Undo()) {
    EXPECT_FALSE(history.Clean());
  }
  history.Clear();
  EXPECT_TRUE(history.Clean());
  EXPECT_EQ(0u, history.Count());
  EXPECT_EQ(0u, history.Bytes());
}

}  // namespace

namespace {

// The history holds the small tables as curve rows; what it gives back is the table it was given.
TEST(HistoryRows, GiveTheSmallTablesBackAsTheyWere) {
  const EquationCells equations = {{"K1+000", "K1+020"}, {"K2+000=K1+990", ""}, {"", ""}};
  EXPECT_EQ(equations, RowsAsEquations(EquationsAsRows(equations)));

  const ElevationCells profile{DefaultElevationHeader(ElevationTable::Profile),
                               {{"K0+000", "100", ""}, {"K0+500", "110", "3000"}}};
  const ElevationCells back = RowsAsElevations(ElevationsAsRows(profile), ElevationTable::Profile);
  EXPECT_EQ(profile.header, back.header);
  EXPECT_EQ(profile.rows, back.rows);
  // A table the history never held starts from its default header.
  EXPECT_EQ(DefaultElevationHeader(ElevationTable::Ground),
            RowsAsElevations({}, ElevationTable::Ground).header);
  EXPECT_EQ(CellsTable::Profile, HistoryTable(ElevationTable::Profile));
  EXPECT_EQ(CellsTable::Ground, HistoryTable(ElevationTable::Ground));
}

}  // namespace
