// The command line's arguments: which are its, how they are collected and read, and the window's.
#include "app/command_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

struct WhoseCase {
  const char* name;
  Args args;
  bool command_line;
};

class IsCommandLineCase : public testing::TestWithParam<WhoseCase> {};

TEST_P(IsCommandLineCase, LeavesTheWindowItsOwnArguments) {
  EXPECT_EQ(GetParam().command_line, IsCommandLine(GetParam().args));
}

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

TEST(ParseCommandLine, ReadsEveryOptionOfRouteInAnyOrderAndForm) {
  const ParsedCommand command =
      ParseCommandLine({"route", "--interval=２5", "路线.csv", "--output", "超高表.csv", "--from",
                        "K1+200", "--to=1300", "--project", "G15 沈海高速",
                        "--section=K1+200～K1+300", "--designer", "张三", "--checker", "李四"});
  ASSERT_TRUE(command.ok());
  EXPECT_EQ(CommandKind::Route, command.kind);
  EXPECT_EQ("路线.csv", command.route.path);
  EXPECT_EQ("超高表.csv", command.route.output);
  // As given: the route request reads them.
  EXPECT_EQ("２5", command.route.texts.interval);
  EXPECT_EQ("K1+200", command.route.texts.from);
  EXPECT_EQ("1300", command.route.texts.to);
  EXPECT_EQ("G15 沈海高速", command.route.project);
  EXPECT_EQ("K1+200～K1+300", command.route.section);
  EXPECT_EQ("张三", command.route.designer);
  EXPECT_EQ("李四", command.route.checker);
}

TEST(ParseCommandLine, ReadsTheValuesATableMayLack) {
  const ParsedCommand command =
      ParseCommandLine({"route", "直曲表.csv", "--i1", "－2.5%", "--criteria=超高取值表.csv"});
  ASSERT_TRUE(command.ok());
  EXPECT_EQ("－2.5%", command.route.texts.i1);
  EXPECT_EQ("超高取值表.csv", command.route.criteria);
}

// Each table's sheet by its own option; a subgrade file's only where the subgrade reads it.
TEST(ParseCommandLine, ReadsEachTablesSheet) {
  const ParsedCommand command =
      ParseCommandLine({"subgrade", "各表.xlsx", "--profile", "各表.xlsx", "--pavement", "7",
                        "--sheet", "直曲表", "--criteria-sheet=取值", "--breaks-sheet", "断链",
                        "--profile-sheet", "变坡点", "--ground-sheet", "地面线"});
  ASSERT_TRUE(command.ok());
  EXPECT_EQ("直曲表", command.route.sheet);
  EXPECT_EQ("取值", command.route.criteria_sheet);
  EXPECT_EQ("断链", command.route.breaks_sheet);
  EXPECT_EQ("变坡点", command.route.profile_sheet);
  EXPECT_EQ("地面线", command.route.ground_sheet);
  for (const char* option : {"--profile-sheet", "--ground-sheet"}) {
    const ParsedCommand route = ParseCommandLine({"route", "a.xlsx", option, "x"});
    EXPECT_EQ(route.fault, ArgumentFault::UnknownOption) << option;
  }
  EXPECT_EQ(ParseCommandLine({"route", "a.xlsx", "--breaks-sheet"}).fault,
            ArgumentFault::MissingValue);
}

TEST(ParseCommandLine, LeavesUnsetOptionsToTheRoute) {
  const ParsedCommand command = ParseCommandLine({"route", "-"});
  ASSERT_TRUE(command.ok());
  EXPECT_EQ("-", command.route.path);
  EXPECT_EQ("", command.route.output);
  EXPECT_EQ("20", command.route.texts.interval);
  EXPECT_EQ("", command.route.texts.from);
  EXPECT_EQ("", command.route.texts.to);
}

TEST(ParseCommandLine, ReadsTheCheckWithItsWidthAndLimits) {
  const ParsedCommand command = ParseCommandLine(
      {"check", "路线.csv", "--width", "3.75", "--max-rate=1/175", "--min-rate", "0.003"});
  ASSERT_TRUE(command.ok());
  EXPECT_EQ(CommandKind::Check, command.kind);
  EXPECT_EQ("3.75", command.route.texts.width);
  EXPECT_EQ("1/175", command.route.texts.max_rate);
  EXPECT_EQ("0.003", command.route.texts.min_rate);
}

struct WindowArgumentsCase {
  std::vector<std::string> args;
  bool route_window;
  std::string file;
};

TEST(ParseWindowArguments, FindsTheRouteWindowAndItsFile) {
  const WindowArgumentsCase cases[] = {
      {{}, false, ""},
      {{"--route-window"}, true, ""},
      {{"--route-window", "直曲表.csv"}, true, "直曲表.csv"},
      {{"-platform", "offscreen", "--route-window", "-style", "fusion"}, true, ""},
  };
  for (const WindowArgumentsCase& c : cases) {
    const WindowRequest request = ParseWindowArguments(c.args);
    EXPECT_TRUE(request.refused.empty());
    EXPECT_EQ(c.route_window, request.route_window) << c.args.size();
    EXPECT_EQ(c.file, request.file);
  }
  EXPECT_FALSE(ParseWindowArguments(std::vector<std::string>(40, "-x")).refused.empty());
  EXPECT_FALSE(ParseWindowArguments({"--route-window", std::string(5000, 'a')}).refused.empty());
}

}  // namespace
