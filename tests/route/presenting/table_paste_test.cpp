// Pasted cells placed in the 断链 table and the profile's tables by one rule.
#include "route/presenting/table_paste.h"

#include <gtest/gtest.h>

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

}  // namespace
