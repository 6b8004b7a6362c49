// The equations table read from a file, from text or from cells, written back as text, or
// refused naming its line.
#include "route/reading/equations_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "route/presenting/route_messages.h"

namespace {

// Turns each problem into the text users see, so tests compare exact wording and a failing
// assertion prints readable messages.
std::vector<std::string> Messages(const EquationsRead& read) {
  std::vector<std::string> messages;
  for (const RouteProblem& problem : read.problems) {
    messages.push_back(RouteProblemMessage(problem));
  }
  return messages;
}

TEST(ReadStationEquations, ReadsTwoColumnsBelowATitle) {
  const EquationsRead read =
      ReadStationEquations("断链表\n序号,断链前桩号,断链后桩号\n1,K3+100,K3+080\n2,5000,K5+050\n");
  ASSERT_TRUE(read.ok()) << testing::PrintToString(Messages(read));
  ASSERT_EQ(2u, read.equations.equations.size());
  // back is the station before the equation and ahead the one after: K3+100 reads as 3100 m.
  EXPECT_EQ(3100.0, read.equations.equations[0].back);
  EXPECT_EQ(3080.0, read.equations.equations[0].ahead);
  EXPECT_EQ(3, read.equations.equations[0].line);
  EXPECT_EQ(5050.0, read.equations.equations[1].ahead);
  EXPECT_EQ((std::vector<RouteNote>{NoteAt(NoteKind::LineAboveHeader, 1)}), read.notes);
}

TEST(ReadStationEquations, ReadsOneColumnOfEquations) {
  // A single-column cell is split at an ASCII "=" or a full-width "＝", and the stations may carry
  // decimals.
  const EquationsRead read = ReadStationEquations("断链\nK3+100.000=K3+080.000\nK5+000＝K5+050\n");
  ASSERT_TRUE(read.ok()) << testing::PrintToString(Messages(read));
  ASSERT_EQ(2u, read.equations.equations.size());
  EXPECT_EQ(3080.0, read.equations.equations[0].ahead);
  EXPECT_EQ(5000.0, read.equations.equations[1].back);
}

struct TextCase {
  const char* name;
  std::string text;
  EquationCells cells;
};

class EquationCellsOfTextCase : public testing::TestWithParam<TextCase> {};

// EquationCellsOfText only splits text into cell pairs, reporting through the out-parameter; it
// does not parse stations, so "5000" stays as text.
TEST_P(EquationCellsOfTextCase, TakesTheRowsBelowTheHeaderOrEveryLine) {
  RouteProblem problem;
  EXPECT_EQ(GetParam().cells, EquationCellsOfText(GetParam().text, problem));
  EXPECT_TRUE(problem.ok()) << RouteProblemMessage(problem);
}

// A text past the table's limits gives no rows and says why, naming the 断链 table, as a file
// of the table would be refused; never the rows that happened to be read.
TEST(EquationCellsOfText, RefusesATextPastTheTablesLimits) {
  const std::string row = "K3+100\tK3+080\n";
  std::string many_lines = "断链前桩号\t断链后桩号\n";
  // kMaxTableLines data rows plus the header make one line more than the limit.
  for (long long i = 0; i < kMaxTableLines; ++i) {
    many_lines += row;
  }
  std::string too_large = row;
  // Pads with spaces to one byte past kMaxTableBytes.
  too_large.resize(static_cast<std::size_t>(kMaxTableBytes) + 1, ' ');
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {many_lines, "行数过多：断链表不超过 100000 行，请检查是否选错了文件。"},
      {too_large, "文件过大：断链表不超过 8 MB，请检查是否选错了文件。"},
      {row + "\"K3+200\tK3+210\n", "第 2 行的单元格以双引号开头，但引号没有闭合。"},
  };
  for (const auto& c : cases) {
    RouteProblem problem;
    EXPECT_TRUE(EquationCellsOfText(c.text, problem).empty()) << c.message;
    // The problem must name the Equations table so its message speaks of the 断链 table.
    EXPECT_EQ(TableKind::Equations, problem.table) << c.message;
    EXPECT_EQ(c.message, RouteProblemMessage(problem));
  }
  // The last line the table holds is read.
  many_lines.resize(many_lines.size() - row.size());
  // Dropping one row leaves exactly kMaxTableLines lines, header included, which must read as
  // kMaxTableLines - 1 pairs.
  RouteProblem problem;
  EXPECT_EQ(static_cast<std::size_t>(kMaxTableLines - 1),
            EquationCellsOfText(many_lines, problem).size());
  EXPECT_TRUE(problem.ok()) << RouteProblemMessage(problem);
}

// When a header is found, it and every line above it are dropped. Without one, every line is data,
// whether it holds two cells or one cell containing "=".
INSTANTIATE_TEST_SUITE_P(
    Texts, EquationCellsOfTextCase,
    testing::Values(TextCase{"TwoColumnsBelowATitle",
                             "断链表\n序号\t断链前桩号\t断链后桩号\n1\tK3+100\tK3+080\n",
                             {{"K3+100", "K3+080"}}},
                    TextCase{"OneColumn", "断链\nK3+100＝K3+080\n", {{"K3+100", "K3+080"}}},
                    TextCase{"NoHeaderTwoCells",
                             "K3+100,K3+080\n5000,5050\n",
                             {{"K3+100", "K3+080"}, {"5000", "5050"}}},
                    TextCase{"NoHeaderOneCell", "K3+100=K3+080\n", {{"K3+100", "K3+080"}}},
                    TextCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// EquationCellsText writes a header line and tab-separated pairs, skips a pair whose cells are
// both empty, and ends without a line break. Reading that text back must give the same equations
// as reading the cells directly.
TEST(EquationCellsText, IsReadAsTheRowsAre) {
  const EquationCells cells = {{"K3+100", "K3+080"}, {"", ""}, {"5000", "K5+050"}};
  const std::string text = EquationCellsText(cells);
  EXPECT_EQ("断链前桩号\t断链后桩号\nK3+100\tK3+080\n5000\tK5+050", text);
  const EquationsRead from_text = ReadStationEquations(text);
  const EquationsRead from_cells = ReadEquationCells(cells);
  ASSERT_TRUE(from_text.ok()) << testing::PrintToString(Messages(from_text));
  ASSERT_EQ(from_cells.equations.equations.size(), from_text.equations.equations.size());
  for (std::size_t i = 0; i < from_cells.equations.equations.size(); ++i) {
    EXPECT_EQ(from_cells.equations.equations[i].back, from_text.equations.equations[i].back);
    EXPECT_EQ(from_cells.equations.equations[i].ahead, from_text.equations.equations[i].ahead);
  }
  // A pair of blanks alone also counts as empty, and with no pair left the whole text is empty,
  // header included.
  EXPECT_EQ("", EquationCellsText({{"", " "}}));
}

struct RefusedCase {
  const char* name;
  std::string text;
  std::vector<std::string> messages;
};

class ReadStationEquationsRefusal : public testing::TestWithParam<RefusedCase> {};

TEST_P(ReadStationEquationsRefusal, NamesEveryFault) {
  const EquationsRead read = ReadStationEquations(GetParam().text);
  EXPECT_EQ(GetParam().messages, Messages(read));
  // A refused table yields no equations at all, even when some of its rows were valid.
  EXPECT_TRUE(read.equations.equations.empty());
}

// The suffix shared by every message about a station cell that does not read as a number.
const std::string kStationAccepted =
    "请输入以米计的桩号，例如 12345.678，或桩号写法，例如 K12+345.678。";

// The cases check that each missing column is named on its own, and that other header wordings
// such as 等号前桩号 or 断前桩号 are taken. In BadCells, "K3+1OO" is written with letter O. The remaining
// cases cover a station past ±10000 km in either form, a blank text, and a header with no rows.
INSTANTIATE_TEST_SUITE_P(
    Tables, ReadStationEquationsRefusal,
    testing::Values(
        RefusedCase{"NoColumns", "桩号,说明\n1,2\n", {"缺少列 断链前桩号", "缺少列 断链后桩号"}},
        RefusedCase{"BadCells",
                    "等号前桩号,等号后桩号\nK3+1OO,3080\n",
                    {"第 2 行 断链前桩号：输入的不是有效数值。" + kStationAccepted}},
        RefusedCase{"EquationWithoutAnEqualsSign",
                    "断链\nK3+100\n",
                    {"第 2 行 断链：输入的不是有效数值。" + kStationAccepted}},
        RefusedCase{"NoJump",
                    "断前桩号,断后桩号\n3100,K3+100\n",
                    {"第 2 行：断链前后桩号相同，不是断链。"}},
        RefusedCase{"OutOfOrder",
                    "断链前桩号,断链后桩号\n3100,3080\n3000,3020\n",
                    {"第 3 行：断链须按路线次序：其断链前桩号须在上一断链的断链后桩号之后。"}},
        RefusedCase{"StationsNoRoadHas",
                    "断链前桩号,断链后桩号\nK20000+000,K3+080\n",
                    {"第 2 行 断链前桩号：桩号“K20000+000”超出 ±10000 km：道路的桩号不超过 "
                     "±10000000 m。"}},
        RefusedCase{"OneColumnBeyondTheLimit",
                    "断链\nK3+100=1e8\n",
                    {"第 2 行 断链：桩号“1e8”超出 ±10000 km：道路的桩号不超过 ±10000000 m。"}},
        RefusedCase{"Empty",
                    " \n",
                    {"断链表是空的：第一行应为表头，列出 断链前桩号、断链后桩号（或一列 断链）。"}},
        RefusedCase{"HeaderOnly", "断链前桩号,断链后桩号\n", {"断链表只有表头，没有断链。"}}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

}  // namespace
