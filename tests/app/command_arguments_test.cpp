// The command line's arguments: which are its, how they are collected and read, and the window's.
#include "app/command_arguments.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// One row of the IsCommandLine table: name becomes the test's suffix, args are the arguments
// without the program's own name, and command_line is the answer IsCommandLine must give for them.
struct WhoseCase {
  const char* name;
  Args args;
  bool command_line;
};

// Holds no state of its own; each test reads its row through GetParam.
class IsCommandLineCase : public testing::TestWithParam<WhoseCase> {};

// The expected split is that toolkit options such as -platform and -style, and no arguments at
// all, leave the window its own, while any other first word, even a misspelt one like "rout",
// counts as the command line's.
TEST_P(IsCommandLineCase, LeavesTheWindowItsOwnArguments) {
  EXPECT_EQ(GetParam().command_line, IsCommandLine(GetParam().args));
}

// The lambda names each instance from the row's name field, so the names must stay distinct and
// contain only letters, digits or underscores.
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
                           // The const char* converts to the std::string that the name generator
                           // must return.
                           return info.param.name;
                         });

TEST(ParseCommandLine, ReadsEveryOptionOfRouteInAnyOrderAndForm) {
  // Spaced and "=" forms are mixed, and the input path sits between options, so no option may
  // depend on its position or on the form of its neighbours.
  const ParsedCommand command =
      ParseCommandLine({"route", "--interval=２5", "路线.csv", "--output", "超高表.csv", "--from",
                        "K1+200", "--to=1300", "--project", "G15 沈海高速",
                        "--section=K1+200～K1+300", "--designer", "张三", "--checker", "李四"});
  // ASSERT rather than EXPECT, so the field checks below never run against a refused parse.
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
  // The workbook is given both as the input path and as the profile, and every sheet option is set
  // once, each reaching its own field.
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
  // For the route, the sheet options that only a subgrade reads are refused as unknown, not
  // silently kept.
  for (const char* option : {"--profile-sheet", "--ground-sheet"}) {
    const ParsedCommand route = ParseCommandLine({"route", "a.xlsx", option, "x"});
    EXPECT_EQ(route.fault, ArgumentFault::UnknownOption) << option;
  }
  // A known option given last with nothing after it is MissingValue, not UnknownOption.
  EXPECT_EQ(ParseCommandLine({"route", "a.xlsx", "--breaks-sheet"}).fault,
            ArgumentFault::MissingValue);
}

TEST(ParseCommandLine, LeavesUnsetOptionsToTheRoute) {
  // "-" is accepted as an ordinary path and is kept unchanged.
  const ParsedCommand command = ParseCommandLine({"route", "-"});
  ASSERT_TRUE(command.ok());
  EXPECT_EQ("-", command.route.path);
  EXPECT_EQ("", command.route.output);
  // Only the interval gets a default text from the parser; from and to stay empty, so choosing the
  // range is left to the route itself.
  EXPECT_EQ("20", command.route.texts.interval);
  EXPECT_EQ("", command.route.texts.from);
  EXPECT_EQ("", command.route.texts.to);
}

TEST(ParseCommandLine, ReadsTheCheckWithItsWidthAndLimits) {
  // The check fills the same texts struct as the route; the limits stay text, so a fraction like
  // "1/175" is passed on unparsed.
  const ParsedCommand command = ParseCommandLine(
      {"check", "路线.csv", "--width", "3.75", "--max-rate=1/175", "--min-rate", "0.003"});
  ASSERT_TRUE(command.ok());
  EXPECT_EQ(CommandKind::Check, command.kind);
  EXPECT_EQ("3.75", command.route.texts.width);
  EXPECT_EQ("1/175", command.route.texts.max_rate);
  EXPECT_EQ("0.003", command.route.texts.min_rate);
}

// A 路基设计表 with its files and sheets, the cross section, the range, the check's limits and
// the report's whole title block: a command as a designer types it in full.
TEST(ParseCommandLine, ReadsAFullSubgradeCommand) {
  // Every option the subgrade takes, each in the spaced form: the path plus 28 option pairs, 58
  // entries in all.
  const Args args = {"subgrade",
                     "直曲表.xlsx",
                     "--sheet",
                     "直曲表",
                     "--profile",
                     "变坡点表.csv",
                     "--ground",
                     "地面线.csv",
                     "--breaks",
                     "断链表.csv",
                     "--criteria",
                     "超高取值表.csv",
                     "--method",
                     "绕内边线",
                     "--shape",
                     "三次",
                     "--pavement",
                     "7",
                     "--shoulder",
                     "0.75",
                     "--shoulder-slope",
                     "-3",
                     "--widening",
                     "0.8",
                     "--widening-shape",
                     "三次",
                     "--design-line",
                     "中线",
                     "--interval",
                     "10",
                     "--from",
                     "K0+000",
                     "--to",
                     "K2+800",
                     "--width",
                     "3.5",
                     "--max-rate",
                     "1/150",
                     "--min-rate",
                     "1/330",
                     "--i1",
                     "-2",
                     "--project",
                     "G15 沈海高速公路改扩建工程",
                     "--section",
                     "K0+000～K2+800",
                     "--designer",
                     "张三",
                     "--checker",
                     "李四",
                     "--reviewer",
                     "王五",
                     "--drawing",
                     "S3-2-1",
                     "--date",
                     "2024.05",
                     "--output",
                     "路基设计表.xlsx"};
  // Guards that the list really is a long command; with 58 entries it passes.
  ASSERT_GT(args.size(), 32u);
  const ParsedCommand command = ParseCommandLine(args);
  // On failure the refusal's message is printed, naming the option that was rejected.
  ASSERT_TRUE(command.ok()) << ArgumentMessage(command);
  EXPECT_EQ(CommandKind::Subgrade, command.kind);
  EXPECT_EQ("路基设计表.xlsx", command.route.output);
  EXPECT_EQ("2024.05", command.route.date);
  // Cross-section values are kept in texts.section, nested under the setting texts.
  EXPECT_EQ("0.75", command.route.texts.section.shoulder);
}

// The cap stands far beyond any command, and still holds.
TEST(ParseCommandLine, RefusesArgumentsOnlyBeyondTheCap) {
  // Starting from 2 entries and adding pairs while size + 2 stays within the cap, the list grows
  // 2, 4, …, 1024, stopping exactly at a cap of 1024; the repeated --interval must not itself
  // cause a refusal.
  Args at_cap = {"route", "a.csv"};
  while (at_cap.size() + 2 <= kMaxArguments) {
    at_cap.insert(at_cap.end(), {"--interval", "10"});
  }
  // Confirms the loop landed on the cap exactly, which holds only for an even cap.
  ASSERT_EQ(kMaxArguments, at_cap.size());
  EXPECT_TRUE(ParseCommandLine(at_cap).ok()) << ArgumentMessage(ParseCommandLine(at_cap));
  Args beyond = at_cap;
  // One more argument, a flag that is valid on its own, makes 1025, so the refusal can only come
  // from the count.
  beyond.push_back("--i1-magnitude");
  const ParsedCommand refused = ParseCommandLine(beyond);
  EXPECT_EQ(ArgumentFault::TooMany, refused.fault);
  // The refusal message states the cap, so it must change along with kMaxArguments.
  EXPECT_EQ("参数过多：不超过 1024 个。", ArgumentMessage(refused));
}

// Everything the command line took from its arguments, for comparing two forms of one command.
std::string Collected(const ParsedCommand& command) {
  // Joins kind, fault, message and crown reading, then 33 string fields, each preceded by "|", so
  // two parses compare equal only if they agree on all of them.
  const RouteArguments& r = command.route;
  const SettingTexts& t = r.texts;
  const SectionTexts& s = t.section;
  std::string text = std::to_string(static_cast<int>(command.kind)) + "|" +
                     std::to_string(static_cast<int>(command.fault)) + "|" +
                     ArgumentMessage(command) + "|" + std::to_string(static_cast<int>(t.crown));
  // A field left out of this list escapes every comparison in the EqualsForm tests, so any new
  // field has to be added here.
  for (const std::string* field :
       {&r.path,         &r.output,         &r.criteria,      &r.breaks,       &r.sheet,
        &r.breaks_sheet, &r.criteria_sheet, &r.profile_sheet, &r.ground_sheet, &r.profile,
        &r.ground,       &r.project,        &r.section,       &r.designer,     &r.checker,
        &r.reviewer,     &r.drawing,        &r.date,          &t.interval,     &t.from,
        &t.to,           &t.width,          &t.max_rate,      &t.min_rate,     &t.i1,
        &s.method,       &s.shape,          &s.pavement,      &s.shoulder,     &s.shoulder_slope,
        &s.widening,     &s.widening_shape, &s.design_line}) {
    // The leading "|" lets a search for "|" + value find a field that starts with that value.
    text += "|" + *field;
  }
  return text;
}

// One option tried in both forms: command is the first word, and read says whether the value must
// be accepted.
struct EqualsCase {
  const char* command;
  const char* option;
  const char* value;
  bool read;  // the value is taken (not refused)
};

class EqualsForm : public testing::TestWithParam<EqualsCase> {};

// --option=value is --option value: the same value taken, or the same refusal naming the option.
TEST_P(EqualsForm, IsTheOptionFollowedByItsValue) {
  const EqualsCase& c = GetParam();
  // A 路基设计表 needs its profile and cross section; the options are given after them.
  Args base = {c.command, "直曲表.csv"};
  // Without --profile and --pavement a subgrade is refused anyway, which would hide whether the
  // option under test was read.
  if (std::string(c.command) == "subgrade") {
    base.insert(base.end(), {"--profile", "p.csv", "--pavement", "7"});
  }
  Args spaced = base;
  spaced.insert(spaced.end(), {c.option, c.value});
  Args joined = base;
  // Only the first "=" splits option from value: "--output=表=1.csv" must give the value "表=1.csv",
  // the same as the spaced form.
  joined.push_back(std::string(c.option) + "=" + c.value);
  const ParsedCommand by_space = ParseCommandLine(spaced);
  const ParsedCommand by_equals = ParseCommandLine(joined);
  // Compares fault and message too, so a refusal must be worded identically in both forms.
  EXPECT_EQ(Collected(by_space), Collected(by_equals));
  EXPECT_EQ(c.read, by_equals.ok()) << ArgumentMessage(by_equals);
  if (c.read) {
    // For "--interval" "10", the collected text must contain "|10".
    EXPECT_NE(std::string::npos, Collected(by_equals).find(std::string("|") + c.value))
        << Collected(by_equals);
  } else {
    // A refused value's message must name the option, whichever form carried it.
    EXPECT_NE(std::string::npos, ArgumentMessage(by_equals).find(c.option))
        << ArgumentMessage(by_equals);
  }
}

// The empty --output case makes "--output=" carry an empty value that must be refused just as a
// spaced empty string is.
INSTANTIATE_TEST_SUITE_P(
    EveryOptionWithAValue, EqualsForm,
    testing::Values(
        EqualsCase{"route", "--interval", "10", true},
        EqualsCase{"route", "--from", "K0+100", true}, EqualsCase{"route", "--to", "-100", true},
        EqualsCase{"route", "--width", "3.75", true},
        EqualsCase{"check", "--max-rate", "1/175", true},
        EqualsCase{"check", "--min-rate", "0.003", true}, EqualsCase{"route", "--i1", "-2", true},
        EqualsCase{"route", "--output", "表=1.csv", true},
        EqualsCase{"route", "--criteria", "超高取值表.csv", true},
        EqualsCase{"route", "--breaks", "断链.csv", true},
        EqualsCase{"route", "--sheet", "直曲表", true},
        EqualsCase{"route", "--breaks-sheet", "断链", true},
        EqualsCase{"route", "--criteria-sheet", "取值", true},
        EqualsCase{"subgrade", "--profile-sheet", "变坡点", true},
        EqualsCase{"subgrade", "--ground-sheet", "地面线", true},
        EqualsCase{"subgrade", "--ground", "地面线.csv", true},
        EqualsCase{"route", "--method", "绕内边线", true},
        EqualsCase{"route", "--shape", "三次", true}, EqualsCase{"route", "--pavement", "7", true},
        EqualsCase{"subgrade", "--shoulder", "0.75", true},
        EqualsCase{"subgrade", "--shoulder-slope", "-3", true},
        EqualsCase{"subgrade", "--widening", "0.8", true},
        EqualsCase{"subgrade", "--widening-shape", "三次", true},
        EqualsCase{"subgrade", "--design-line", "中线", true},
        EqualsCase{"route", "--project", "G15 沈海高速", true},
        EqualsCase{"route", "--section", "K0+000～K2+800", true},
        EqualsCase{"route", "--designer", "张三", true},
        EqualsCase{"route", "--checker", "李四", true},
        EqualsCase{"route", "--reviewer", "王五", true},
        EqualsCase{"route", "--drawing", "S3-2-1", true},
        EqualsCase{"route", "--date", "2024.05", true},
        // Refused values, named by their option as in the spaced form.
        EqualsCase{"route", "--interval", "0", false},
        EqualsCase{"route", "--from", "K1+2x", false}, EqualsCase{"route", "--width", "-1", false},
        EqualsCase{"check", "--max-rate", "2", false}, EqualsCase{"route", "--i1", "abc", false},
        EqualsCase{"route", "--pavement", "0", false},
        EqualsCase{"route", "--method", "绕内线", false},
        EqualsCase{"route", "--output", "", false},
        // A subgrade's file is no option of the route's.
        EqualsCase{"route", "--profile", "变坡点表.csv", false},
        EqualsCase{"route", "--ground-sheet", "地面线", false}),
    [](const testing::TestParamInfo<EqualsCase>& info) {
      // Prefixes the outcome, so the same option read and refused gets different names.
      std::string name = std::string(info.param.read ? "Read" : "Refused") + "_";
      for (const char c : std::string(info.param.option)) {
        // Each character outside letters and digits becomes "_": "--max-rate" turns into
        // "__max_rate".
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      }
      // The index keeps names unique; the first row becomes "Read___interval_0".
      return name + "_" + std::to_string(info.index);
    });

// One flag misused with "=": the arguments, the expected fault and the exact message.
struct FlagCase {
  Args args;
  ArgumentFault fault;
  const char* message;
};

// A flag takes no value: one given after "=" is refused, naming the flag and what is too much; an
// option that does not exist is named without its value.
TEST(ParseCommandLine, RefusesAValueAfterAFlag) {
  // Even an empty "=" is too much for a flag, --help and -h with "=" are refused instead of asking
  // for help, and an unknown option is quoted without its "=1".
  const FlagCase cases[] = {
      {{"route", "a.csv", "--i1-magnitude=yes"},
       ArgumentFault::ValueNotTaken,
       "选项 --i1-magnitude 不带数值，多出了“=yes”。"},
      {{"route", "a.csv", "--i1-magnitude="},
       ArgumentFault::ValueNotTaken,
       "选项 --i1-magnitude 不带数值，多出了“=”。"},
      {{"check", "a.csv", "--help=1"},
       ArgumentFault::ValueNotTaken,
       "选项 --help 不带数值，多出了“=1”。"},
      {{"subgrade", "a.csv", "-h=x"},
       ArgumentFault::ValueNotTaken,
       "选项 -h 不带数值，多出了“=x”。"},
      {{"route", "a.csv", "--csv=1"}, ArgumentFault::UnknownOption, "没有“--csv”这个选项。"},
  };
  for (const FlagCase& c : cases) {
    const ParsedCommand command = ParseCommandLine(c.args);
    // The last argument is the one under test, so printing it shows which row failed.
    EXPECT_EQ(c.fault, command.fault) << c.args.back();
    EXPECT_EQ(c.message, ArgumentMessage(command)) << c.args.back();
  }
  // Without "=" the flags are what they always were.
  EXPECT_EQ(CrownReading::Magnitude,
            ParseCommandLine({"route", "a.csv", "--i1-magnitude"}).route.texts.crown);
  // A --help after the command and its path still makes the whole command Help.
  EXPECT_EQ(CommandKind::Help, ParseCommandLine({"check", "a.csv", "--help"}).kind);
}

// The expected outcome of one window argument list: whether --route-window is present and which
// file follows it.
struct WindowArgumentsCase {
  std::vector<std::string> args;
  bool route_window;
  std::string file;
};

TEST(ParseWindowArguments, FindsTheRouteWindowAndItsFile) {
  // Toolkit options and their values may surround --route-window, and a word after a later toolkit
  // option, like "fusion", is not taken as the file.
  const WindowArgumentsCase cases[] = {
      {{}, false, ""},
      {{"--route-window"}, true, ""},
      {{"--route-window", "直曲表.csv"}, true, "直曲表.csv"},
      {{"-platform", "offscreen", "--route-window", "-style", "fusion"}, true, ""},
  };
  for (const WindowArgumentsCase& c : cases) {
    const WindowRequest request = ParseWindowArguments(c.args);
    // None of these lists is refused, so an empty refused text means acceptance.
    EXPECT_TRUE(request.refused.empty());
    EXPECT_EQ(c.route_window, request.route_window) << c.args.size();
    EXPECT_EQ(c.file, request.file);
  }
  // Exactly at the cap the window arguments pass; one more gives the same message as the command
  // line.
  EXPECT_TRUE(ParseWindowArguments(std::vector<std::string>(kMaxArguments, "-x")).refused.empty());
  EXPECT_EQ("参数过多：不超过 1024 个。",
            ParseWindowArguments(std::vector<std::string>(kMaxArguments + 1, "-x")).refused);
  // A single 5000-character argument is refused even though the count is only two.
  EXPECT_FALSE(ParseWindowArguments({"--route-window", std::string(5000, 'a')}).refused.empty());
}

}  // namespace
