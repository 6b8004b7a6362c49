// A 断链 table file read into the window's rows.
#include "route/reading/equation_file.h"

#include <gtest/gtest.h>

#include "route/reading/delimited_text.h"

#include <string>
#include <vector>

namespace {

// EquationCellsOfFile takes the raw bytes of a file, so the cases vary the encoding (UTF-8 with a
// byte-order mark, GB18030) and the layout (title lines, or a single column of "before=after").
// Each expects only the cell pairs below the header.
TEST(EquationFile, RowsUnderTheHeaderInAnyEncodingOfATable) {
  struct Case {
    const char* name;
    std::string bytes;
    EquationCells cells;
  };
  const std::vector<Case> cases = {
      {"utf8 with its mark",
       "\xEF\xBB\xBF断链前桩号,断链后桩号\r\nK1+500,K1+480\r\n",
       {{"K1+500", "K1+480"}}},
      // 断链前桩号,断链后桩号 in GB18030, as WPS saves it on a Chinese Windows.
      {"gb18030",
       "\xB6\xCF\xC1\xB4\xC7\xB0\xD7\xAE\xBA\xC5,\xB6\xCF\xC1\xB4\xBA\xF3\xD7\xAE\xBA\xC5\n"
       "K1+500,K1+480\nK2+000,K2+010\n",
       {{"K1+500", "K1+480"}, {"K2+000", "K2+010"}}},
      {"title lines above the header",
       "某路断链表\n断链前桩号\t断链后桩号\nK1+500\tK1+480\n",
       {{"K1+500", "K1+480"}}},
      {"one column of equations", "断链\nK3+100=K3+080\n", {{"K3+100", "K3+080"}}},
  };
  for (const Case& c : cases) {
    const EquationFileCells read = EquationCellsOfFile(c.bytes);
    EXPECT_TRUE(read.problem.ok()) << c.name;
    EXPECT_EQ(read.cells, c.cells) << c.name;
  }
}

TEST(EquationFile, BytesThatAreNoTableAreRefusedAsTheCurveTablesAre) {
  // The explicit length of 15 keeps the embedded NUL byte; building the string from the literal
  // alone would stop at the NUL.
  const std::vector<std::string> refused = {std::string("K1+500\0,K1+480\n", 15), ""};
  for (const std::string& bytes : refused) {
    const EquationFileCells read = EquationCellsOfFile(bytes);
    EXPECT_FALSE(read.problem.ok());
    // The fault must match what RowsOfTableBytes gives for the same bytes, so an equation file is
    // refused for the same reasons as a curve table.
    EXPECT_EQ(read.problem.fault, RowsOfTableBytes(bytes).problem.fault);
    EXPECT_TRUE(read.cells.empty());
  }
}

}  // namespace
