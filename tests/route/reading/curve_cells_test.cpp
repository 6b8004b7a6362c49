// The window's curve cells: pasted text with and without a header, reading by rows, the file.
#include "route/reading/curve_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "route/computing/route_inputs.h"
#include "route/presenting/route_messages.h"
#include "route/reading/equations_table.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(CurveCells, PastedHeaderDecidesTheColumns) {
  const PastedCells pasted = CellsOfText(
      "ZH\tHY\tYH\tHZ\t转向\tI1（%）\tI2\t交点号\t加宽\tR\n"
      "K0+100\t160\t200\t260\t右\t2\t6\tJD1\t0.8\t400\n");
  ASSERT_TRUE(pasted.problem.ok());
  EXPECT_TRUE(pasted.header);
  // The header names no B′: its cell is left empty; 加宽 is the window's last column.
  EXPECT_EQ(
      (Rows{{"JD1", "右", "K0+100", "160", "200", "260", "2", "6", "", "", "", "", "400", "0.8"}}),
      pasted.rows);
}

// The example sheet's cells copied from a spreadsheet: its title line above a two-line header
// whose groups (曲线要素值, 曲线主点桩号) stand over R and ZH..HZ. The paste finds the header as
// the file does and gives the same cells, R and the stations in their columns.
TEST(CurveCells, PastedSheetWithATitleGivesTheFilesCells) {
  std::ifstream file(EXAMPLES_DIR "/直曲表.csv", std::ios::binary);
  const std::string csv{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_EQ(0u, csv.find("直线、曲线及转角表\r\n"));
  std::string copied = csv;
  std::replace(copied.begin(), copied.end(), ',', '\t');
  RouteDefaults lenient;
  lenient.i1 = 0;
  lenient.criteria = SuperelevationCriteria{};
  const OpenedCells opened = CellsOfFile(csv, lenient);
  ASSERT_TRUE(opened.problems.empty());
  ASSERT_EQ(7u, opened.cells.size());
  const PastedCells pasted = CellsOfText(copied);
  ASSERT_TRUE(pasted.problem.ok());
  EXPECT_TRUE(pasted.header);
  EXPECT_EQ(2u, pasted.header_lines);
  Rows expected;
  for (const CurveRow& row : opened.cells) {
    expected.emplace_back(row.begin(), row.end());
  }
  EXPECT_EQ(expected, pasted.rows);
  // JD2: 左, ZH..HZ, R 650 and Lc 60 where the file has them.
  ASSERT_GT(pasted.rows.size(), 2u);
  const std::vector<std::string>& jd2 = pasted.rows[2];
  EXPECT_EQ("左", jd2[static_cast<std::size_t>(RouteColumn::Turn)]);
  EXPECT_EQ("K0+805.743", jd2[static_cast<std::size_t>(RouteColumn::K1)]);
  EXPECT_EQ("K1+239.790", jd2[static_cast<std::size_t>(RouteColumn::K4)]);
  EXPECT_EQ("650", jd2[static_cast<std::size_t>(RouteColumn::Radius)]);
  EXPECT_EQ("60", jd2[static_cast<std::size_t>(RouteColumn::Lc)]);
  // Read with a crown and the criteria table, the paste's route is the file's.
  SuperelevationCriteria criteria;
  criteria.rows = {{250, 6, 1}, {1000, 3, 2}, {2500, 0, 3}};
  RouteDefaults defaults;
  defaults.i1 = -2;
  defaults.criteria = criteria;
  CurveCells cells;
  for (const std::vector<std::string>& row : pasted.rows) {
    CurveRow curve;
    std::copy(row.begin(), row.end(), curve.begin());
    cells.push_back(curve);
  }
  const RouteRead from_paste = ReadCurveCells(cells, defaults);
  const RouteRead from_file = ReadCurveCells(opened.cells, defaults);
  ASSERT_TRUE(from_paste.ok()) << RouteProblemMessage(from_paste.problems.front());
  ASSERT_EQ(5u, from_paste.route.curves.size());
  ASSERT_EQ(from_file.route.curves.size(), from_paste.route.curves.size());
  for (std::size_t i = 0; i < from_file.route.curves.size(); ++i) {
    EXPECT_EQ(from_file.route.curves[i].k1, from_paste.route.curves[i].k1) << i;
    EXPECT_EQ(from_file.route.curves[i].k4, from_paste.route.curves[i].k4) << i;
    EXPECT_EQ(from_file.route.curves[i].i2, from_paste.route.curves[i].i2) << i;
  }
}

TEST(CurveCells, PastedWithoutHeaderKeepsTheCellsInOrder) {
  const PastedCells pasted = CellsOfText("JD1\t右\t100\n\nJD2\t左\t300\t340\n");
  ASSERT_TRUE(pasted.problem.ok());
  EXPECT_FALSE(pasted.header);
  EXPECT_EQ((Rows{{"JD1", "右", "100"}, {"JD2", "左", "300", "340"}}), pasted.rows);
}

TEST(CurveCells, PastedTextOverTheLimitsIsRefused) {
  EXPECT_EQ(RouteFault::CellTooLong, CellsOfText(std::string(5000, '1')).problem.fault);
  EXPECT_EQ(RouteFault::UnclosedQuote, CellsOfText("\"JD1\t右").problem.fault);
}

TEST(CurveCells, ProblemsAreNamedByRowAndColumn) {
  const CurveCells cells = {{"JD1", "右", "100", "160", "200", "260", "2", "6"},
                            {"JD2", "左", "300", "3x0", "380", "420", "2", "4"},
                            {"JD3", "0", "500", "540", "580", "620", "2", "4"}};
  const RouteRead read = ReadCurveCells(cells);
  ASSERT_EQ(2u, read.problems.size());
  EXPECT_EQ(2, read.problems[0].line);
  EXPECT_EQ(TableColumn::K2, read.problems[0].column);
  EXPECT_EQ(3, read.problems[1].line);
  EXPECT_EQ(TableColumn::Turn, read.problems[1].column);
  EXPECT_TRUE(RouteProblemMessage(read.problems[0]).starts_with("第 2 行 K2："));
}

TEST(CurveCells, BlankRowsKeepTheNumbersOfTheRowsBelow) {
  const CurveCells cells = {{"JD1", "右", "100", "160", "200", "260", "2", "6"},
                            {"", "", "", "", "", "", "", ""},
                            {"JD2", "左", "300", "340", "380", "420", "2", "x"}};
  const RouteRead read = ReadCurveCells(cells);
  ASSERT_EQ(1u, read.problems.size());
  EXPECT_EQ(3, read.problems[0].line);
  EXPECT_EQ(TableColumn::I2, read.problems[0].column);
}

// A tab, which would split the name in every tab-separated output, is a blank.
TEST(CurveCells, CellsWithSeparatorsAndQuotesReadAsWritten) {
  const CurveCells cells = {{"JD\"1\", a\tb", "右", "100", "160", "200", "260", "2", "6"}};
  const RouteRead read = ReadCurveCells(cells);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ("JD\"1\", a b", read.route.curves[0].name);
  EXPECT_EQ(1, read.route.curves[0].line);
}

TEST(CurveCells, ReadsTheWidthOfEachCurveThatHasOne) {
  const CurveCells cells = {{"JD1", "右", "100", "160", "200", "260", "-2", "6", "3.75"},
                            {"JD2", "左", "300", "340", "380", "420", "-2", "4", ""}};
  const RouteRead read = ReadCurveCells(cells);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(std::optional<double>(3.75), read.route.curves[0].width);
  EXPECT_EQ(std::nullopt, read.route.curves[1].width);
}

TEST(CurveCells, FileRoundTrip) {
  const CurveCells cells = {{"JD1", "右", "K0+100", "160", "200", "260", "-2", "6%", "3.75"},
                            {"JD,2", "左", "300", "340", "380", "420", "-2", "4"}};
  const std::string file = CurveCellsFile(cells);
  EXPECT_TRUE(file.starts_with("\xEF\xBB\xBF交点,转向,K1,K2,K3,K4,I1,I2,B′\r\n"));
  const OpenedCells opened = CellsOfFile(file);
  ASSERT_TRUE(opened.problems.empty());
  EXPECT_EQ(cells, opened.cells);
}

// Names that a spreadsheet would run are written after an apostrophe, and come back as typed, to
// the window's cells and to the route; the values beside them, signs and all, go as typed.
TEST(CurveCells, FileKeepsNamesThatLookLikeFormulasAsText) {
  const CurveCells cells = {
      {"=HYPERLINK(\"http://x\",\"y\")", "右", "100", "160", "200", "260", "-2", "6"},
      {"@SUM(A1)", "-1", "300", "340", "380", "420", "-2", "+4"},
      {"'plain", "左", "500", "540", "580", "620", "-2", "4"}};
  const std::string file = CurveCellsFile(cells);
  EXPECT_NE(
      std::string::npos,
      file.find("\r\n\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",右,100,160,200,260,-2,6\r\n"));
  EXPECT_NE(std::string::npos, file.find("\r\n'@SUM(A1),-1,300,340,380,420,-2,+4\r\n"));
  EXPECT_NE(std::string::npos, file.find("\r\n'plain,左,"));
  const OpenedCells opened = CellsOfFile(file);
  ASSERT_TRUE(opened.problems.empty());
  EXPECT_EQ(cells, opened.cells);
  const RouteRead read = ReadRoute(file);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ("=HYPERLINK(\"http://x\",\"y\")", read.route.curves[0].name);
  EXPECT_EQ("@SUM(A1)", read.route.curves[1].name);
  EXPECT_EQ("'plain", read.route.curves[2].name);
}

// The 断链 table goes as the file's second table, blank rows left out, and comes back as typed;
// the curves end above it, and the route read from the file has its equations.
TEST(CurveCells, FileRoundTripWithStationEquations) {
  const CurveCells cells = {{"JD1", "右", "100", "160", "200", "260", "-2", "6"},
                            {"JD2", "左", "300", "340", "380", "420", "-2", "4"}};
  const EquationCells equations = {{"K0+270", "K0+250"}, {"", ""}, {"K0+500", "520"}};
  const std::string file = CurveCellsFile(cells, equations);
  EXPECT_NE(std::string::npos,
            file.find("\r\nJD2,左,300,340,380,420,-2,4\r\n断链前桩号,断链后桩号\r\n"
                      "K0+270,K0+250\r\nK0+500,520\r\n"))
      << file;
  const OpenedCells opened = CellsOfFile(file);
  ASSERT_TRUE(opened.problems.empty()) << RouteProblemMessage(opened.problems.front());
  EXPECT_EQ(cells, opened.cells);
  EXPECT_EQ((EquationCells{{"K0+270", "K0+250"}, {"K0+500", "520"}}), opened.equations);
  const RouteRead read = ReadRoute(file);
  ASSERT_TRUE(read.ok()) << RouteProblemMessage(read.problems.front());
  EXPECT_EQ(2u, read.route.equations.equations.size());
  // Without a filled row of equations the file is the curves alone.
  EXPECT_EQ(CurveCellsFile(cells), CurveCellsFile(cells, {{"", ""}}));
}

// A second table of one 断链 column gives its two stations' texts, split at the equals sign.
TEST(CurveCells, FileWithOneEquationsColumnGivesBothStations) {
  const OpenedCells opened = CellsOfFile(
      "交点,转向,K1,K2,K3,K4,I1,I2\nJD1,右,100,160,200,260,-2,6\n断链\nK0+270＝K0+250\n"
      "K0+500=\n");
  ASSERT_TRUE(opened.problems.empty()) << RouteProblemMessage(opened.problems.front());
  EXPECT_EQ(1u, opened.cells.size());
  EXPECT_EQ((EquationCells{{"K0+270", "K0+250"}, {"K0+500", ""}}), opened.equations);
}

// A designer's sheet with a 断链 in a curve's 备注: the curve keeps its own cells (K1 among them),
// its 断链 goes to the 断链 table's cells before the file's second table, and the cells read as
// the file does. A row holding only a 断链 keeps it in its row.
TEST(CurveCells, EquationBesideACurveGoesToTheEquationsTable) {
  const std::string file =
      "交点,转向,K1,K2,K3,K4,I1,I2,备注\n"
      "JD1,右,K1+100,K1+160,K1+200,K1+260,-2,6,\n"
      "JD2,左,K1+520,K1+580,K1+600,K1+660,-2,6,K1+500=K1+480 长链20m\n"
      "断链,,,,,,,,K1+700=K1+690\n"
      "JD3,右,K1+720,K1+760,K1+800,K1+860,-2,4,\n"
      "断链前桩号,断链后桩号\nK2+000,K2+010\n";
  const OpenedCells opened = CellsOfFile(file);
  ASSERT_TRUE(opened.problems.empty()) << RouteProblemMessage(opened.problems.front());
  ASSERT_EQ(4u, opened.cells.size());
  EXPECT_EQ((CurveRow{"JD2", "左", "K1+520", "K1+580", "K1+600", "K1+660", "-2", "6"}),
            opened.cells[1]);
  EXPECT_EQ((CurveRow{"断链", "", "K1+700=K1+690"}), opened.cells[2]);
  EXPECT_EQ((EquationCells{{"K1+500", "K1+480"}, {"K2+000", "K2+010"}}), opened.equations);
  RouteDefaults defaults;
  const EquationsRead equations = ReadEquationCells(opened.equations);
  ASSERT_TRUE(equations.ok());
  defaults.equations = &equations.equations;
  const RouteRead cells = ReadCurveCells(opened.cells, defaults);
  const RouteRead read = ReadRoute(file);
  ASSERT_TRUE(read.ok()) << RouteProblemMessage(read.problems.front());
  ASSERT_TRUE(cells.ok()) << RouteProblemMessage(cells.problems.front());
  ASSERT_EQ(3u, read.route.curves.size());
  ASSERT_EQ(3u, cells.route.curves.size());
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(read.route.curves[i].k1, cells.route.curves[i].k1) << i;
    EXPECT_EQ(read.route.curves[i].k4, cells.route.curves[i].k4) << i;
  }
  EXPECT_EQ(1540, read.route.curves[1].k1);
  EXPECT_EQ(3u, read.route.equations.equations.size());
}

// Pasted cells bring the 断链 beside a curve for the 断链 table, the curve's cells untouched.
TEST(CurveCells, PastedEquationBesideACurve) {
  const PastedCells pasted = CellsOfText(
      "交点\t转向\tK1\tK2\tK3\tK4\tI1\tI2\t备注\n"
      "JD2\t左\tK1+520\tK1+580\tK1+600\tK1+660\t-2\t6\tK1+500=K1+480 长链20m\n");
  ASSERT_EQ(1u, pasted.rows.size());
  EXPECT_EQ("K1+520", pasted.rows[0][static_cast<std::size_t>(RouteColumn::K1)]);
  EXPECT_EQ((EquationCells{{"K1+500", "K1+480"}}), pasted.equations);
}

// A designer's sheet says what saving the window's cells over it would lose: its title and the
// columns the cells have no place for; the program's own file loses nothing.
TEST(CurveCells, LossOnSavingNamesTheTitleAndTheColumnsTheCellsLack) {
  const SheetLoss loss = LossOnSaving(
      "某某公路直线、曲线及转角表\n\n"
      "交点号,交点桩号,转角值,半径,ZH,HY,YH,HZ,I1,I2,备注\n"
      "JD1,K0+180,右8°,400,100,160,200,260,-2,6,\n");
  EXPECT_EQ(1u, loss.lines_above);
  EXPECT_EQ((std::vector<std::string>{"交点桩号", "转角值", "备注"}), loss.columns);
  EXPECT_TRUE(loss.any());
  const CurveCells cells = {
      {"JD1", "右", "100", "160", "200", "260", "-2", "6", "", "", "", "", "400"}};
  EXPECT_FALSE(LossOnSaving(CurveCellsFile(cells, {{"K0+300", "K0+280"}})).any());
}

// A designer's sheet keeps its title, its columns and its lines when the window's cells are
// written into it: only the cells edited change.
const std::string kDesignersSheet =
    "某某公路直线、曲线及转角表\n"
    "\n"
    "交点号,交点桩号,转角值,ZH,HY,YH,HZ,超高,备注\n"
    "起点,K0+000,,,,,,,\n"
    "JD1,K0+180,右8°,100,160,200,260,6,\"见图, 第2页\"\n"
    "JD2,K0+480,左9°,400,460,500,560,4,=SUM(A1)\n"
    "终点,K0+700,,,,,,,\n";

RouteDefaults Lenient() {
  RouteDefaults defaults;
  defaults.i1 = 0;
  defaults.criteria = SuperelevationCriteria{};
  return defaults;
}

TEST(CurveCells, SheetWithCellsChangesOnlyTheCellsEdited) {
  OpenedCells opened = CellsOfFile(kDesignersSheet, Lenient());
  ASSERT_TRUE(opened.problems.empty());
  CurveCells cells = opened.cells;
  cells[2][static_cast<std::size_t>(RouteColumn::I2)] = "5";
  cells[2][static_cast<std::size_t>(RouteColumn::K4)] = "565";
  cells.resize(cells.size() + 3);  // the window's empty rows at the end
  const std::optional<std::string> kept =
      SheetWithCells(kDesignersSheet, Lenient(), cells, opened.equations);
  ASSERT_TRUE(kept);
  EXPECT_EQ(
      "\xEF\xBB\xBF某某公路直线、曲线及转角表\r\n"
      "\r\n"
      "交点号,交点桩号,转角值,ZH,HY,YH,HZ,超高,备注\r\n"
      "起点,K0+000,,,,,,,\r\n"
      "JD1,K0+180,右8°,100,160,200,260,6,\"见图, 第2页\"\r\n"
      "JD2,K0+480,左9°,400,460,500,565,5,'=SUM(A1)\r\n"
      "终点,K0+700,,,,,,,\r\n",
      *kept);
  // Read again, it gives the window's cells.
  EXPECT_EQ(CurveCells(cells.begin(), cells.end() - 3), CellsOfFile(*kept, Lenient()).cells);
}

TEST(CurveCells, SheetWithCellsKeepsTabs) {
  std::string tabs = kDesignersSheet;
  std::replace(tabs.begin(), tabs.end(), ',', '\t');
  OpenedCells opened = CellsOfFile(tabs, Lenient());
  ASSERT_TRUE(opened.problems.empty());
  CurveCells cells = opened.cells;
  cells[1][static_cast<std::size_t>(RouteColumn::Name)] = "JD1a";
  const std::optional<std::string> kept = SheetWithCells(tabs, Lenient(), cells, {});
  ASSERT_TRUE(kept);
  EXPECT_NE(std::string::npos, kept->find("\r\nJD1a\tK0+180\t右8°\t100\t")) << *kept;
}

// Where the cells cannot go back into the sheet, nothing is written into it.
TEST(CurveCells, SheetWithCellsRefusesWhatTheSheetCannotHold) {
  const OpenedCells opened = CellsOfFile(kDesignersSheet, Lenient());
  ASSERT_TRUE(opened.problems.empty());
  const auto edited = [&](auto change) {
    CurveCells cells = opened.cells;
    EquationCells equations = opened.equations;
    change(cells, equations);
    return SheetWithCells(kDesignersSheet, Lenient(), cells, equations).has_value();
  };
  EXPECT_TRUE(edited([](CurveCells&, EquationCells&) {}));
  // A row taken away: JD2 stands in JD1's row.
  EXPECT_FALSE(edited([](CurveCells& cells, EquationCells&) { cells.erase(cells.begin() + 1); }));
  // A row added at the end.
  EXPECT_FALSE(edited([](CurveCells& cells, EquationCells&) {
    cells.push_back({"JD3", "右", "600", "660", "700", "760", "", "4"});
  }));
  // I1 has no column in the sheet; 转向 is written by the angles.
  EXPECT_FALSE(edited([](CurveCells& cells, EquationCells&) {
    cells[1][static_cast<std::size_t>(RouteColumn::I1)] = "-2";
  }));
  EXPECT_FALSE(edited([](CurveCells& cells, EquationCells&) {
    cells[1][static_cast<std::size_t>(RouteColumn::Turn)] = "左";
  }));
  EXPECT_FALSE(edited([](CurveCells&, EquationCells& equations) {
    equations.push_back({"K0+300", "K0+290"});
  }));
}

TEST(CurveCells, FileWithoutAColumnIsRefused) {
  const OpenedCells opened = CellsOfFile("交点,转向,K1,K2,K3,I1,I2\nJD1,右,1,2,3,4,5\n");
  ASSERT_EQ(1u, opened.problems.size());
  EXPECT_EQ("缺少列 K4", RouteProblemMessage(opened.problems[0]));
  EXPECT_TRUE(opened.cells.empty());
}

// Inputs of the window and what the computation makes of them.
struct InputCase {
  const char* name;
  const char* interval;
  const char* from;
  const char* to;
  std::size_t problems;
  std::size_t sections;
};

TEST(RouteInputs, FieldsAreReadAndRefused) {
  const InputCase cases[] = {
      {"defaults", "20", "", "", 0, 17},
      {"range", "10", "K0+150", "200", 0, 6},
      {"zero interval", "0", "", "", 1, 0},
      {"bad start", "20", "K0+1x0", "", 1, 0},
      {"start after end", "20", "300", "200", 1, 0},
  };
  for (const InputCase& c : cases) {
    RouteInputs inputs;
    inputs.cells = {{"JD1", "右", "100", "160", "200", "260", "2", "6"},
                    {"JD2", "左", "300", "340", "380", "420", "2", "4"}};
    inputs.texts.interval = c.interval;
    inputs.texts.from = c.from;
    inputs.texts.to = c.to;
    const RouteResult result = ComputeRouteInputs(inputs);
    EXPECT_EQ(c.problems, result.field_problems.size()) << c.name;
    EXPECT_EQ(c.sections, result.sections.sections.size()) << c.name;
  }
}

}  // namespace

// A column's widest texts count an East Asian wide character as two places: 起点 (four) is as
// wide as JD12, wider than JD1; each text once.
TEST(WidestCellTexts, KeepEachColumnsTextsOfTheMostHalfWidthPlaces) {
  CurveCells cells(5);
  const char* names[] = {"JD1", "JD12", "起点", "JD12", "X"};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    cells[i][0] = names[i];
  }
  cells[1][2] = "K21+191.25";
  cells[3][2] = "100";
  const std::vector<std::vector<std::string>> widest = WidestCellTexts(cells);
  ASSERT_EQ(static_cast<std::size_t>(kCurveCellColumnCount), widest.size());
  EXPECT_EQ((std::vector<std::string>{"JD12", "起点"}), widest[0]);
  EXPECT_EQ((std::vector<std::string>{"K21+191.25"}), widest[2]);
  EXPECT_TRUE(widest[1].empty());
}

namespace {

// Pasted headers of one and two lines, by the reader's header rule.
struct PasteCase {
  const char* name;
  std::string text;
  std::size_t header_lines;
  std::vector<std::string> columns;
  Rows rows;
};

class PastedHeader : public testing::TestWithParam<PasteCase> {};

TEST_P(PastedHeader, IsRecognisedWithItsColumns) {
  const PastedCells pasted = CellsOfText(GetParam().text);
  ASSERT_TRUE(pasted.problem.ok());
  EXPECT_EQ(GetParam().header_lines, pasted.header_lines);
  EXPECT_EQ(GetParam().columns, pasted.columns);
  // The cases' rows end before the window's last column, 加宽, which no case's header names.
  Rows expected = GetParam().rows;
  for (std::vector<std::string>& row : expected) {
    row.resize(kCurveCellColumnCount);
  }
  EXPECT_EQ(expected, pasted.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PastedHeader,
    testing::Values(
        PasteCase{"GroupLineAbove",
                  "交点号\t曲线主点桩号\t\t\t\t超高横坡\n\tZH\tHY\tYH\tHZ\t\n"
                  "JD1\t100\t160\t200\t260\t6\n",
                  2,
                  {"交点", "K1", "K2", "K3", "K4", "I2"},
                  {{"JD1", "", "100", "160", "200", "260", "", "6", "", "", "", "", ""}}},
        PasteCase{"TurnColumnsUnderTheAngle",
                  "交点\t转角值\t\tZH\tHY\tYH\tHZ\n\t左\t右\t\t\t\t\n"
                  "JD1\t\t8°\t100\t160\t200\t260\n",
                  2,
                  {"交点", "K1", "K2", "K3", "K4", "左偏角", "右偏角"},
                  {{"JD1", "右", "100", "160", "200", "260", "", "", "", "", "", "", ""}}},
        PasteCase{"OneLineAboveValues",
                  "交点\t转向\tK1\nJD1\tR\t100\n",
                  1,
                  {"交点", "转向", "K1"},
                  {{"JD1", "R", "100", "", "", "", "", "", "", "", "", "", ""}}},
        PasteCase{"SignedAngles",
                  "交点\t转角\tZH\nJD1\t8°\t100\nJD2\t\u22129°\t300\n",
                  1,
                  {"交点", "K1", "转角"},
                  {{"JD1", "右", "100", "", "", "", "", "", "", "", "", "", ""},
                   {"JD2", "左", "300", "", "", "", "", "", "", "", "", "", ""}}}),
    [](const testing::TestParamInfo<PasteCase>& info) { return info.param.name; });

}  // namespace

// A 断链 row among the window's curves is read as a file's is: the equation in its place along
// the route, noted; a 断链 row without an equation, or one out of order, is refused at its row.
struct EquationRowCells {
  const char* name;
  CurveCells cells;
  std::size_t equations;  // read into the route; with a refusal, none
  int refused_row;        // 0: none
};

class CellsEquationRow : public testing::TestWithParam<EquationRowCells> {};

TEST_P(CellsEquationRow, IsReadInItsPlace) {
  const EquationRowCells& c = GetParam();
  StationEquations none;
  RouteDefaults defaults;
  defaults.equations = &none;
  const RouteRead read = ReadCurveCells(c.cells, defaults);
  if (c.refused_row > 0) {
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(c.refused_row, read.problems.front().line)
        << RouteProblemMessage(read.problems.front());
    return;
  }
  ASSERT_TRUE(read.ok()) << RouteProblemMessage(read.problems.front());
  EXPECT_EQ(2u, read.route.curves.size());
  ASSERT_EQ(c.equations, read.route.equations.equations.size());
  EXPECT_EQ(270, read.route.equations.equations.front().back);
  EXPECT_EQ(250, read.route.equations.equations.front().ahead);
  EXPECT_TRUE(std::any_of(read.notes.begin(), read.notes.end(), [](const RouteNote& note) {
    return note.line == 2 && RouteNoteMessage(note).find("按断链读入") != std::string::npos;
  }));
}

const CurveRow kFirst = {"JD1", "右", "100", "160", "200", "260", "-2", "6"};
const CurveRow kSecond = {"JD2", "左", "K0+300", "340", "380", "420", "-2", "4"};

INSTANTIATE_TEST_SUITE_P(
    Rows, CellsEquationRow,
    testing::Values(
        EquationRowCells{"Named", {kFirst, {"断链", "", "K0+270=K0+250"}, kSecond}, 1, 0},
        EquationRowCells{
            "NamedDl", {kFirst, {"dl", "", "", "", "K0+270 ＝ K0+250"}, kSecond}, 1, 0},
        EquationRowCells{"Worded", {kFirst, {"", "", "K0+270=K0+250 长链 20 m"}, kSecond}, 1, 0},
        EquationRowCells{"WithoutEquation", {kFirst, {"断链", "", "K0+270"}, kSecond}, 0, 2},
        EquationRowCells{
            "OutOfOrder",
            {kFirst, {"断链", "", "K0+270=K0+250"}, {"断链", "", "K0+240=K0+230"}, kSecond},
            0,
            3}),
    [](const testing::TestParamInfo<EquationRowCells>& info) { return info.param.name; });

// A pasted 断链 row keeps its equation where it stood under a column the window lacks.
TEST(CurveCells, PastedEquationRowKeepsItsEquation) {
  const PastedCells pasted = CellsOfText(
      "交点号\t交点桩号\tZH\tHY\tYH\tHZ\t转向\tI1\tI2\n"
      "JD1\tK0+180\t100\t160\t200\t260\t右\t-2\t6\n"
      "断链\tK0+270=K0+250\t\t\t\t\t\t\t\n");
  ASSERT_EQ(2u, pasted.rows.size());
  EXPECT_EQ("断链", pasted.rows[1][0]);
  EXPECT_EQ("K0+270=K0+250", pasted.rows[1][static_cast<std::size_t>(RouteColumn::K1)]);
  EXPECT_EQ("100", pasted.rows[0][static_cast<std::size_t>(RouteColumn::K1)]);
}
