// The criteria table read from files as designers make them, and radii looked up in it.
#include "route/reading/superelevation_criteria.h"
#include "route/presenting/route_messages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Turns each problem of a read into its message text, so a failed assertion prints readable
// messages and the refusal cases can compare whole lists of messages in order.
std::vector<std::string> Messages(const CriteriaRead& read) {
  std::vector<std::string> messages;
  for (const RouteProblem& problem : read.problems) {
    messages.push_back(RouteProblemMessage(problem));
  }
  return messages;
}

TEST(ReadCriteria, ReadsRowsBelowANoteAndTheHeader) {
  // The first line names no column, so it is taken as a note above the header. The second line is
  // the header, and rows are read from the third. "4%" and "6" both read as slopes, so the percent
  // sign is optional.
  const CriteriaRead read =
      ReadCriteria("示例数值\r\n最小半径 R（m）\t超高横坡（%）\r\n650\t4%\r\n250\t6\r\n");
  ASSERT_TRUE(read.ok()) << testing::PrintToString(Messages(read));
  ASSERT_EQ(2u, read.criteria.rows.size());
  EXPECT_EQ(650.0, read.criteria.rows[0].radius);
  EXPECT_EQ(4.0f, read.criteria.rows[0].i2);
  EXPECT_EQ(3, read.criteria.rows[0].line);
  EXPECT_EQ(250.0, read.criteria.rows[1].radius);
  // A line above the header gives a note rather than a problem, so read.ok() still holds.
  EXPECT_EQ((std::vector<RouteNote>{NoteAt(NoteKind::LineAboveHeader, 1)}), read.notes);
}

// name becomes the test's suffix; messages are the exact problem texts expected, in order.
struct RefusedCase {
  const char* name;
  std::string text;
  std::vector<std::string> messages;
};

class ReadCriteriaRefusal : public testing::TestWithParam<RefusedCase> {};

TEST_P(ReadCriteriaRefusal, NamesEveryFault) {
  const CriteriaRead read = ReadCriteria(GetParam().text);
  EXPECT_EQ(GetParam().messages, Messages(read));
  // A table with any fault yields no rows at all. RadiusNoRoadHas holds two acceptable rows (250
  // and 100000, exactly the limit), and they are dropped too.
  EXPECT_TRUE(read.criteria.rows.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ReadCriteriaRefusal,
    testing::Values(
        RefusedCase{"NoRadiusColumn", "速度,超高\n60,6\n", {"缺少列 半径"}},
        RefusedCase{"NoSuperelevationColumn", "R,速度\n250,60\n", {"缺少列 超高"}},
        RefusedCase{"BadCells",
                    "半径,超高\n0,6\n250,六\n",
                    {"第 2 行 半径：须为大于零的长度，以米计，例如 70。",
                     "第 3 行 超高：输入的不是有效数值。请输入以百分数计的横坡，例如 2 或 -1.5。"}},
        RefusedCase{"HeaderOnly", "半径,超高\n", {"超高取值表只有表头，没有数值。"}},
        // 100 km is the largest radius taken; beyond it no road has.
        RefusedCase{"RadiusNoRoadHas",
                    "半径,超高\n250,6\n100000,0\n1e308,0\n100000.5,0\n",
                    {"第 4 行 半径：半径“1e308”超出 100000 m：道路的圆曲线半径不超过 100000 m。",
                     "第 5 行 半径：半径“100000.5”超出 100000 m：道路的圆曲线半径不超过 100000 "
                     "m。"}},
        RefusedCase{"SuperelevationNoRoadHas",
                    "半径,超高\n250,500\n400,-100.5%\n700,100\n",
                    {"第 2 行 超高：横坡“500”超出 ±100 %：道路的横坡不超过 ±100 %。",
                     "第 3 行 超高：横坡“-100.5%”超出 ±100 %：道路的横坡不超过 ±100 %。"}},
        // The messages of a table's size and emptiness name the criteria table.
        RefusedCase{"Empty", "\n \n", {"超高取值表是空的：第一行应为表头，列出 半径、超高。"}},
        RefusedCase{"TooManyLines",
                    std::string("半径,超高\n") + std::string(100001, '\n'),
                    {"行数过多：超高取值表不超过 100000 行，请检查是否选错了文件。"}},
        RefusedCase{"NotText",
                    std::string("R\0I2", 4),
                    {"第 1 行第 2 个字节：无法读取文件的文字，应为 UTF-8 或 GB18030（GBK）编码的"
                     "文本。Excel 或 WPS 表格文件请先另存为 CSV。"}}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// The look-up takes the first of two rows with one radius; two values for it are noted.
TEST(ReadCriteria, NotesARadiusGivenTwiceWithTwoValues) {
  const CriteriaRead read = ReadCriteria("半径,超高\n250,6\n400,4\n250,5\n400,4\n");
  ASSERT_TRUE(read.ok()) << testing::PrintToString(Messages(read));
  ASSERT_EQ(1u, read.notes.size());
  EXPECT_EQ(NoteKind::RadiusRepeated, read.notes[0].kind);
  EXPECT_EQ(TableColumn::CriteriaRadius, read.notes[0].column);
  EXPECT_EQ("第 4 行 半径：半径与第 2 行相同而超高不同，取第 2 行的超高 6.000 %，本行未用",
            RouteNoteMessage(read.notes[0]));
  EXPECT_EQ(6.0f, CriteriaSuperelevation(read.criteria, 300));
}

// Every later row of a radius is held against the first, whose slope is taken: a third row with
// the first's slope is no other value.
TEST(ReadCriteria, NotesEachRowUnlikeTheFirstOfItsRadius) {
  const CriteriaRead read = ReadCriteria("半径,超高\n250,4\n250,6\n250,4\n250,5\n");
  ASSERT_TRUE(read.ok()) << testing::PrintToString(Messages(read));
  ASSERT_EQ(2u, read.notes.size());
  EXPECT_EQ(3, read.notes[0].line);
  EXPECT_EQ(5, read.notes[1].line);
  for (const RouteNote& note : read.notes) {
    EXPECT_EQ(2, note.other_line);
    // value is the slope that was taken, the first row's 4, not the slope on the noted row.
    EXPECT_EQ(4, note.value);
  }
  EXPECT_EQ(4.0f, CriteriaSuperelevation(read.criteria, 300));
}

TEST(CriteriaSuperelevation, TakesTheRowOfTheLargestRadiusNotAbove) {
  // Each row is {radius, i2, line}. The rows are out of order, so the look-up cannot depend on the
  // order of the file.
  const SuperelevationCriteria criteria{{{400, 4, 2}, {250, 6, 3}, {2500, 0, 4}, {700, 3, 5}}};
  struct Case {
    double radius;
    std::optional<float> i2;
  };
  // 550 and 699.999 fall to 400, giving 4. 700 takes its own row exactly. 3000 lies above 2500,
  // giving 0. 249.99 lies below every radius, giving no value.
  const Case cases[] = {{400, 4.0f}, {550, 4.0f},  {699.999, 4.0f},       {700, 3.0f},
                        {250, 6.0f}, {3000, 0.0f}, {249.99, std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.i2, CriteriaSuperelevation(criteria, c.radius)) << c.radius;
  }
  // The least radius is found whatever the order of the rows.
  EXPECT_EQ(250.0, LeastCriteriaRadius(criteria));
}

}  // namespace
