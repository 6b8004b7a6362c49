// Pasted cells placed in the curve table, the 断链 table and the profile's tables by one rule.
#include "route/presenting/table_paste.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(PasteEquationCells, RowsGoFromTheCurrentCellAndAHeaderTakesItsColumns) {
  const EquationCells before = {{"K1+000", "K1+020"}, {"", ""}};
  RouteProblem problem;
  // Without a header: from row 1, column 1 on; the cell beyond the second column left out.
  EXPECT_EQ((EquationCells{{"K1+000", "K1+020"}, {"", "K2+000"}, {"", "K3+000"}}),
            PasteEquationCells(before, "K2+000\tx\nK3+000\n", {1, 1}, problem));
  EXPECT_TRUE(problem.ok());
  // Under the table's own header the columns are the header's, whatever the current column.
  EXPECT_EQ((EquationCells{{"K1+000", "K1+020"}, {"K2+000", "K1+990"}}),
            PasteEquationCells(before, "断链后桩号,断链前桩号\nK1+990,K2+000\n", {1, 1}, problem));
  // A 断链 written as one cell with its equals sign, at the current row.
  EXPECT_EQ((EquationCells{{"K0+500", "K0+480"}, {"", ""}}),
            PasteEquationCells(before, "断链\nK0+500=K0+480\n", {0, 1}, problem));
}

TEST(PasteElevationCells, PlacedFromTheCurrentCellOrTheWholeTableUnderItsHeader) {
  const ElevationCells before{DefaultElevationHeader(ElevationTable::Profile),
                              {{"K0+000", "100", ""}, {"K0+500", "110", ""}}};
  // Without a header: from row 1, column 1; the fourth cell has no column.
  const std::optional<ElevationCells> placed =
      PasteElevationCells(ElevationTable::Profile, before, "111\t6000\t3\nK1+000\t104\n", {1, 1});
  ASSERT_TRUE(placed);
  EXPECT_EQ(before.header, placed->header);
  EXPECT_EQ((std::vector<std::vector<std::string>>{
                {"K0+000", "100", ""}, {"K0+500", "111", "6000"}, {"", "K1+000", "104"}}),
            placed->rows);
  // Under a header of the table's own the paste is the whole table.
  const std::optional<ElevationCells> whole = PasteElevationCells(
      ElevationTable::Profile, before, "桩号,高程,T\nK0+000,90,\nK1+000,95,\n", {1, 1});
  ASSERT_TRUE(whole);
  EXPECT_EQ((std::vector<std::string>{"桩号", "高程", "T"}), whole->header);
  EXPECT_EQ(2u, whole->rows.size());
  // Text that is no table at all leaves the table as it is.
  EXPECT_FALSE(PasteElevationCells(ElevationTable::Ground, before, "", {0, 0}));
}

CurveRow Row(const std::string& name, const std::string& k1 = "") {
  CurveRow row;
  row[0] = name;
  row[2] = k1;
  return row;
}

struct PasteCase {
  const char* name;
  CurveCells before;
  const char* text;
  std::size_t row;
  std::size_t column;
  CurveCells after;
  std::size_t rows;
};

CurveRow Cells(std::initializer_list<std::pair<std::size_t, const char*>> cells) {
  CurveRow row;
  for (const auto& [column, text] : cells) {
    row[column] = text;
  }
  return row;
}

class PastedIntoTheTable : public testing::TestWithParam<PasteCase> {};

// The route window and the page paste by the same rule: the change holds only the rows the paste
// reaches, and applied it makes the table after.
TEST_P(PastedIntoTheTable, ChangesTheRowsItReaches) {
  const PasteCase& c = GetParam();
  CellsPaste paste = PasteCells(c.before, c.text, {c.row, c.column});
  ASSERT_TRUE(paste.change);
  EXPECT_EQ(c.rows, paste.rows);
  EXPECT_EQ(c.rows, paste.change->rows.size());
  CurveCells cells = c.before;
  ApplyChange(cells, *paste.change);
  EXPECT_EQ(c.after, cells);
}

INSTANTIATE_TEST_SUITE_P(
    Pastes, PastedIntoTheTable,
    testing::Values(
        // Without a header the cells go from the current cell on, the other cells kept.
        PasteCase{"FromTheCurrentCell",
                  {Row("A", "100"), Row("B", "200")},
                  "300\t370\n",
                  1,
                  2,
                  {Row("A", "100"), Cells({{0, "B"}, {2, "300"}, {3, "370"}})},
                  1},
        // Rows below the table's end are added.
        PasteCase{"PastTheEnd", {Row("A")}, "X\nY\nZ\n", 0, 0, {Row("X"), Row("Y"), Row("Z")}, 3},
        // A row past the table's end pastes at its end.
        PasteCase{"RowBeyondTheEnd", {Row("A")}, "X\n", 7, 0, {Row("A"), Row("X")}, 1},
        // Under a header the columns are the header's, from the first column whatever the cell.
        PasteCase{"UnderAHeader",
                  {Row("A", "100")},
                  "K1\t交点\n300\tJD9\n",
                  0,
                  5,
                  {Row("JD9", "300")},
                  1},
        // Cells beyond the table's last column are left out.
        PasteCase{"CutAtTheLastColumn",
                  {},
                  "1\t2\t3\n",
                  0,
                  kCurveCellColumnCount - 1,
                  {Cells({{kCurveCellColumnCount - 1, "1"}})},
                  1}),
    [](const testing::TestParamInfo<PasteCase>& info) { return info.param.name; });

// A paste that would make the table larger than a curve table can be, or whose cells cannot be
// split, is refused and changes nothing.
TEST(PasteCells, RefusesATableTooLargeAndCellsThatCannotBeSplit) {
  const CurveCells half(static_cast<std::size_t>(kMaxTableBytes) / 2 / 13, CurveRow{"JD"});
  // Half a curve table's size in lines of 64 bytes.
  std::string big;
  while (big.size() < static_cast<std::size_t>(kMaxTableBytes) / 2 + 1000) {
    big += std::string(63, 'x') + "\n";
  }
  const CellsPaste large = PasteCells(half, big, {0, 0});
  EXPECT_FALSE(large.change);
  EXPECT_TRUE(large.too_large);
  EXPECT_TRUE(PasteCells({}, big, {0, 0}).change);
  const CellsPaste unsplit = PasteCells({}, "\"JD1\tK1\n", {0, 0});
  EXPECT_FALSE(unsplit.change);
  EXPECT_FALSE(unsplit.too_large);
  EXPECT_EQ(RouteFault::UnclosedQuote, unsplit.problem.fault);
}

// Under a header the paste says which lines and columns it took.
TEST(PasteCells, TellsTheHeadersLinesAndColumns) {
  const CellsPaste paste = PasteCells({}, "交点\tK1\nJD1\t100\nJD2\t300\n", {0, 3});
  ASSERT_TRUE(paste.change);
  EXPECT_EQ(2u, paste.rows);
  EXPECT_TRUE(paste.header);
  EXPECT_EQ(1u, paste.header_lines);
  EXPECT_EQ((std::vector<std::string>{"交点", "K1"}), paste.columns);
}

}  // namespace
