// The command line: which arguments are its, how they are read, and the route command's output.
#include "app/route_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// command_line false means the arguments belong to the window, such as Qt's -platform or -style.
struct WhoseCase {
  const char* name;
  Args args;
  bool command_line;
};

class IsCommandLineCase : public testing::TestWithParam<WhoseCase> {};

TEST_P(IsCommandLineCase, LeavesTheWindowItsOwnArguments) {
  EXPECT_EQ(GetParam().command_line, IsCommandLine(GetParam().args));
}

// A misspelt word like "rout" still counts as command line, so it is refused with a message rather
// than opening the window.
INSTANTIATE_TEST_SUITE_P(Arguments, IsCommandLineCase,
                         testing::Values(WhoseCase{"None", {}, false},
                                         WhoseCase{"QtPlatform", {"-platform", "offscreen"}, false},
                                         WhoseCase{"QtStyle", {"-style=fusion"}, false},
                                         WhoseCase{"Route", {"route", "a.csv"}, true},
                                         WhoseCase{"UnknownWord", {"rout"}, true},
                                         WhoseCase{"Help", {"--help"}, true},
                                         WhoseCase{"ShortHelp", {"-h"}, true},
                                         WhoseCase{"Version", {"--version"}, true}),
                         [](const testing::TestParamInfo<WhoseCase>& info) {
                           return info.param.name;
                         });

// Options take both "--name=value" and "--name value", in any order around the file. Full-width
// １.５ reads as 1.5, and K1+200 reads as 1200 m.
TEST(ParseCommandLine, ReadsEveryOptionOfRouteInAnyOrderAndForm) {
  const ParsedCommand command =
      ParseCommandLine({"route", "--interval=25", "--csv", "路线.csv", "--normal-slope", "１.５",
                        "--from", "K1+200", "--to=1300"});
  ASSERT_TRUE(command.ok());
  EXPECT_EQ(CommandKind::Route, command.kind);
  EXPECT_EQ("路线.csv", command.route.path);
  EXPECT_TRUE(command.route.csv);
  EXPECT_EQ(25.0, command.route.interval);
  EXPECT_EQ(1.5f, command.route.normal_slope);
  EXPECT_EQ(1200.0, command.route.from);
  EXPECT_EQ(1300.0, command.route.to);
}

// "-" is taken as the path, which means standard input. Each unset option tests false, so the
// route chooses its own value.
TEST(ParseCommandLine, LeavesUnsetOptionsToTheRoute) {
  const ParsedCommand command = ParseCommandLine({"route", "-"});
  ASSERT_TRUE(command.ok());
  EXPECT_EQ("-", command.route.path);
  EXPECT_FALSE(command.route.csv);
  EXPECT_FALSE(command.route.interval || command.route.normal_slope || command.route.from ||
               command.route.to);
}

// status is the expected exit code: 2 for faults in the arguments, 1 for a table that cannot be
// read.
struct RunCase {
  const char* name;
  Args args;
  int status;
  const char* err;  // the whole of standard error
};

class RunCommandLineFault : public testing::TestWithParam<RunCase> {};

// Every fault leaves standard output empty. Standard input is empty because none of these cases
// should read it.
TEST_P(RunCommandLineFault, SaysWhatIsWrongAndWritesNoTable) {
  std::istringstream input("");
  const CommandLineRun run = RunCommandLine(GetParam().args, input);
  EXPECT_EQ(GetParam().status, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_EQ(GetParam().err, run.err);
}

// Argument faults end with the --help hint; the unreadable file and folder do not. An empty file
// name counts as no file. Counts of one past kMaxArguments and one byte past kMaxArgumentBytes are
// refused.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RunCommandLineFault,
    testing::Values(
        RunCase{"UnknownCommand",
                {"rout"},
                2,
                "superelevation：没有“rout”这个命令。用法见 superelevation --help。\n"},
        RunCase{"UnknownOption",
                {"route", "a.csv", "--step", "20"},
                2,
                "superelevation：没有“--step”这个选项。用法见 superelevation --help。\n"},
        RunCase{"MissingValue",
                {"route", "a.csv", "--interval"},
                2,
                "superelevation：选项 --interval 后面缺少数值。用法见 superelevation --help。\n"},
        RunCase{"BadStation",
                {"route", "a.csv", "--from", "K1+2000"},
                2,
                "superelevation：“--from K1+2000”：输入的不是有效数值。请输入以米计的桩号，例如 "
                "12345.678，或桩号写法，例如 K12+345.678。用法见 superelevation --help。\n"},
        RunCase{"BadSlope",
                {"route", "a.csv", "--normal-slope=1e39"},
                2,
                "superelevation：“--normal-slope 1e39”：输入的数值超出允许范围。请输入以百分数计的"
                "横坡，例如 2 或 -1.5。用法见 superelevation --help。\n"},
        RunCase{"ZeroInterval",
                {"route", "a.csv", "--interval", "0"},
                2,
                "superelevation：--interval “0”：整桩间距须大于零，以米计，例如 20。用法见 "
                "superelevation --help。\n"},
        RunCase{"NoFile",
                {"route", "--csv"},
                2,
                "superelevation：缺少曲线表：请给出 CSV 文件，或用 - 从标准输入读取。用法见 "
                "superelevation --help。\n"},
        RunCase{"EmptyFileName",
                {"route", ""},
                2,
                "superelevation：缺少曲线表：请给出 CSV 文件，或用 - 从标准输入读取。用法见 "
                "superelevation --help。\n"},
        RunCase{
            "TwoFiles",
            {"route", "a.csv", "b.csv"},
            2,
            "superelevation：只能给出一个曲线表，多出了“b.csv”。用法见 superelevation --help。\n"},
        RunCase{"EmptyRange",
                {"route", "a.csv", "--from", "200", "--to", "100"},
                2,
                "superelevation：--from 的桩号在 --to "
                "的桩号之后（未给出的，为曲线表中最小或最大的桩号），"
                "没有要列出的断面。用法见 superelevation --help。\n"},
        RunCase{"TooManyArguments", Args(kMaxArguments + 1, "route"), 2,
                "superelevation：参数过多：不超过 32 个。用法见 superelevation --help。\n"},
        RunCase{"ArgumentTooLong",
                {"route", std::string(kMaxArgumentBytes + 1, 'a')},
                2,
                "superelevation：参数过长：每个参数不超过 4096 字节。用法见 superelevation "
                "--help。\n"},
        RunCase{"UnreadableFile",
                {"route", "/nonexistent/路线.csv"},
                1,
                "superelevation：无法读取曲线表“/nonexistent/路线.csv”。\n"},
        RunCase{"Folder", {"route", "/"}, 1, "superelevation：无法读取曲线表“/”。\n"}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

// Output is tab-separated by default. At a 100 m interval the grid points 100 and 200 fall on ZH
// and YH, so only the four main points are listed. Turning right to 6 % gives +6 on the left and
// −6 on the right.
TEST(RunCommandLine, WritesTheTableOfATablePastedOnStandardInput) {
  std::istringstream input("交点号\tZH\tHY\tYH\tHZ\t转向\t超高\nJD1\t100\t160\t200\t260\t右\t6\n");
  const CommandLineRun run = RunCommandLine({"route", "-", "--interval", "100"}, input);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("", run.err);
  EXPECT_EQ(
      "桩号\t桩号（米）\t交点\t加桩\t左侧横坡 Ip(L)（%）\t右侧横坡 Ip(R)（%）\n"
      "K0+100.000\t100.000\tJD1\tZH\t2.000\t2.000\n"
      "K0+160.000\t160.000\tJD1\tHY\t6.000\t-6.000\n"
      "K0+200.000\t200.000\tJD1\tYH\t6.000\t-6.000\n"
      "K0+260.000\t260.000\tJD1\tHZ\t2.000\t2.000\n",
      run.out);
}

// --csv output begins with a UTF-8 byte-order mark and ends its lines in CR LF. Only 110 to 130
// are listed. The 交点 and 加桩 cells are empty because the table has no name column and none of these
// stations is a main point.
TEST(RunCommandLine, WritesACsvFileOfTheRangeAsked) {
  std::istringstream input("ZH,HY,YH,HZ,转向,超高\n100,160,200,260,左,6\n");
  const CommandLineRun run = RunCommandLine({"route", "--csv", "-", "--from=K0+110", "--to", "130",
                                             "--normal-slope", "1", "--interval", "10"},
                                            input);
  EXPECT_EQ(0, run.status);
  // Turning left from 1 % to 6 %: 1 − 7b on the left, 1 + 5b on the right, where b is 2/27,
  // 7/27 and 1/2 at a sixth, a third and half of the transition.
  EXPECT_EQ(
      "\xEF\xBB\xBF桩号,桩号（米）,交点,加桩,左侧横坡 Ip(L)（%）,右侧横坡 Ip(R)（%）\r\n"
      "K0+110.000,110.000,,,0.481,1.370\r\n"
      "K0+120.000,120.000,,,-0.815,2.296\r\n"
      "K0+130.000,130.000,,,-2.500,3.500\r\n",
      run.out);
}

// With --to unset it falls back to the table's last station, 260. A start of 300 is after it, so
// the range is empty and the exit code is 2.
TEST(RunCommandLine, RefusesAStartBeyondTheTablesLastStation) {
  std::istringstream input("ZH,HY,YH,HZ,转向,超高\n100,160,200,260,左,6\n");
  const CommandLineRun run = RunCommandLine({"route", "-", "--from", "K0+300"}, input);
  EXPECT_EQ(2, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_NE(std::string::npos, run.err.find("--from 的桩号在 --to 的桩号之后"));
}

// A refused table exits with 1, and its message names standard input as the source.
TEST(RunCommandLine, NamesTheSourceOfARefusedTable) {
  std::istringstream input("ZH,HY,YH,HZ,转向,超高\n100,160,200,260,北,6\n");
  const CommandLineRun run = RunCommandLine({"route", "-"}, input);
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_EQ(
      "superelevation：标准输入：第 2 行“转向”列“北”：无法判断平曲线走向，请以“左”或“右”开头，"
      "例如 右 23°45′12″，或写正负数：右偏为正，左偏为负。\n",
      run.err);
}

// The rows between 360 and 380 include JD1's HY at 370.779, listed in station order.
TEST(RunCommandLine, ReadsTheExampleFromItsFile) {
  std::istringstream input("");
  const CommandLineRun run = RunCommandLine(
      {"route", EXAMPLES_DIR "/route.csv", "--from", "K0+360", "--to", "K0+380"}, input);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(
      "桩号\t桩号（米）\t交点\t加桩\t左侧横坡 Ip(L)（%）\t右侧横坡 Ip(R)（%）\n"
      "K0+360.000\t360.000\tJD1\t\t5.745\t-5.489\n"
      "K0+370.779\t370.779\tJD1\tHY\t6.000\t-6.000\n"
      "K0+380.000\t380.000\tJD1\t\t6.000\t-6.000\n",
      run.out);
}

// -h after other arguments gives the same help text as --help. The version line uses a version
// macro given for the tests.
TEST(RunCommandLine, AnswersHelpAndVersion) {
  std::istringstream input("");
  const CommandLineRun help = RunCommandLine({"--help"}, input);
  EXPECT_EQ(0, help.status);
  EXPECT_NE(std::string::npos, help.out.find("superelevation route 曲线表 [选项]"));
  EXPECT_EQ(help.out, RunCommandLine({"route", "a.csv", "-h"}, input).out);
  const CommandLineRun version = RunCommandLine({"--version"}, input);
  EXPECT_EQ(0, version.status);
  EXPECT_EQ("superelevation " SUPERELEVATION_VERSION_FOR_TESTS "\n", version.out);
}

}  // namespace
