// Cells of CSV files and copied cells: separators, quotes, line ends, and the reader's limits.
#include "route/reading/delimited_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::vector<std::string>>;

// Drops each row's line number so the expected cells compare as plain nested vectors; LinesOf
// keeps the line numbers.
Cells CellsOf(const DelimitedCells& read) {
  Cells cells;
  for (const TableRow& row : read.rows) {
    cells.push_back(row.cells);
  }
  return cells;
}

std::vector<int> LinesOf(const DelimitedCells& read) {
  std::vector<int> lines;
  for (const TableRow& row : read.rows) {
    lines.push_back(row.line);
  }
  return lines;
}

struct SplitCase {
  const char* name;
  std::string text;
  Cells cells;
  std::vector<int> lines;
};

class SplitDelimitedCase : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitDelimitedCase, GivesTheCellsAndTheLineEachRowBeginsOn) {
  const DelimitedCells read = SplitDelimited(GetParam().text);
  // A refused read carries no rows, so the assertion stops the case before comparing cells against
  // an empty result.
  ASSERT_TRUE(read.problem.ok());
  EXPECT_EQ(GetParam().cells, CellsOf(read));
  EXPECT_EQ(GetParam().lines, LinesOf(read));
}

// One separator is chosen for the whole text, from the first line holding a comma or a tab. In
// CommasAboveTabs "a,b" picks the comma, so "c\td" stays a single cell. Inside quotes a doubled
// quote gives one quote; a quote inside an unquoted cell is kept as written; text after a closing
// quote is appended to the cell.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitDelimitedCase,
    testing::Values(
        SplitCase{"CommasAndCrLf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        SplitCase{"TabsOfCopiedCells", "a\tb,c\nd\t", {{"a", "b,c"}, {"d", ""}}, {1, 2}},
        // The first line with more than blanks decides, whatever follows.
        SplitCase{"BlankLineAboveTabs", " \na\tb\nc,d", {{"a", "b"}, {"c,d"}}, {2, 3}},
        // A title alone on its line decides nothing: the header under it does.
        SplitCase{"TitleAboveTabs",
                  "直曲表\na\tb\nc,d\te",
                  {{"直曲表"}, {"a", "b"}, {"c,d", "e"}},
                  {1, 2, 3}},
        SplitCase{"CommasAboveTabs", "a,b\nc\td", {{"a", "b"}, {"c\td"}}, {1, 2}},
        SplitCase{"LoneCrEndsLines", "a,b\rc", {{"a", "b"}, {"c"}}, {1, 2}},
        SplitCase{"BlanksAroundCellsGo", " a , b ", {{"a", "b"}}, {1}},
        SplitCase{"EmptyRowsLeftOut", "a\n\n , ,\nb", {{"a"}, {"b"}}, {1, 4}},
        SplitCase{"QuotedSeparator", "\"a,b\",c", {{"a,b", "c"}}, {1}},
        SplitCase{"DoubledQuote", "\"右 31°12'30\"\"\",x", {{"右 31°12'30\"", "x"}}, {1}},
        SplitCase{"QuoteInsideUnquotedCell", "右 23°45'12\",x", {{"右 23°45'12\"", "x"}}, {1}},
        SplitCase{"LineBreakInQuotes", "\"a\r\nb\",c\nd", {{"a\r\nb", "c"}, {"d"}}, {1, 3}},
        SplitCase{"TextAfterClosingQuote", "\"a\"b,c", {{"ab", "c"}}, {1}},
        SplitCase{"NoFinalLineBreak", "a,", {{"a", ""}}, {1}}, SplitCase{"Nothing", "", {}, {}}),
    [](const testing::TestParamInfo<SplitCase>& info) { return info.param.name; });

struct LimitCase {
  const char* name;
  std::string text;
  RouteFault fault;
  int line;
};

class SplitDelimitedLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(SplitDelimitedLimit, RefusesWithTheFaultAndItsLine) {
  const DelimitedCells read = SplitDelimited(GetParam().text);
  EXPECT_EQ(GetParam().fault, read.problem.fault);
  EXPECT_EQ(GetParam().line, read.problem.line);
  // A refused read must not hand back the rows read before the fault: rows are empty unless the
  // problem is ok.
  EXPECT_TRUE(read.rows.empty() || read.problem.ok());
}

// Repeats piece the given number of times to reach a limit exactly. For example, Repeated(",",
// kMaxCellsPerLine) gives kMaxCellsPerLine commas, which is kMaxCellsPerLine + 1 cells on one
// line.
std::string Repeated(const std::string& piece, long long times) {
  std::string text;
  for (long long i = 0; i < times; ++i) {
    text += piece;
  }
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SplitDelimitedLimit,
    testing::Values(
        LimitCase{"UnclosedQuote", "a\nb,\"c\nd", RouteFault::UnclosedQuote, 2},
        LimitCase{"CellsPerLine", "a\n" + Repeated(",", kMaxCellsPerLine), RouteFault::TooManyCells,
                  2},
        LimitCase{"CellBytes", "a\nb," + std::string(kMaxCellBytes + 1, 'x'),
                  RouteFault::CellTooLong, 2},
        LimitCase{"Lines", Repeated("a\n", kMaxTableLines + 1), RouteFault::TooManyLines, 0},
        LimitCase{"Bytes", std::string(kMaxTableBytes + 1, 'a'), RouteFault::TooLarge, 0}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

// The counterpart of the limit cases: each count sits exactly at its limit and must still be read.
TEST(SplitDelimited, TakesTheLargestTableWithinEveryLimit) {
  // kMaxCellsPerLine - 1 cells of ten x's each end in a comma; the final "y" makes exactly
  // kMaxCellsPerLine cells on this line.
  const std::string line = Repeated(std::string(10, 'x') + ",", kMaxCellsPerLine - 1) + "y\n";
  // The second line is one cell of exactly kMaxCellBytes bytes, with no final line break.
  const DelimitedCells read = SplitDelimited(line + std::string(kMaxCellBytes, 'z'));
  ASSERT_TRUE(read.problem.ok());
  ASSERT_EQ(2u, read.rows.size());
  EXPECT_EQ(static_cast<std::size_t>(kMaxCellsPerLine), read.rows[0].cells.size());
  EXPECT_EQ(static_cast<std::size_t>(kMaxCellBytes), read.rows[1].cells[0].size());
  // kMaxTableLines lines pass; one more is the Lines case above.
  EXPECT_TRUE(SplitDelimited(Repeated("a\n", kMaxTableLines)).problem.ok());
}

}  // namespace
