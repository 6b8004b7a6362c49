// The method and the cross section on the command line: the options, the table's columns and the
// refusals naming the option.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/route_command.h"

namespace {

using Args = std::vector<std::string>;

// A right turn from −2 % to 6 % over 60 m, widened by 0.8 m by its own column.
constexpr const char* kWidenedCurve =
    "交点\t转向\tK1\tK2\tK3\tK4\tI1\tI2\t加宽\nJD1\t右\t100\t160\t300\t360\t-2\t6\t0.8\n";

// Prepends the command name and "-" so the route is read from the given table as standard input,
// the widened curve unless a test passes another; the arguments are taken by value, so the
// caller's vector is left as it was.
CommandLineRun RunRoute(Args args, const char* table = kWidenedCurve) {
  std::istringstream input(table);
  args.insert(args.begin(), {"route", "-"});
  return RunCommandLine(args, input);
}

TEST(SectionOptions, AddTheWidthsAndHeightsOfTheTextbooksTable) {
  // About the inner edge, B = 7, b_J = 0.75 at −3 %: x0 = 20 m. On the tangent the edges stand on
  // the design line and the centre 0.0925 above; at K1 the shoulders are turned (0.0075); at x0
  // the outer edge is 0.1675; at 40 m 0.3275, the centre 0.1625, the inner edge −0.0288;
  // at HY 0.4875, 0.2325, −0.0705, the inner side 4.25 + 0.8 wide.
  const CommandLineRun run =
      RunRoute({"--from", "80", "--to", "160", "--method", "绕内边线", "--pavement", "7",
                "--shoulder", "0.75", "--shoulder-slope", "-3"});
  EXPECT_EQ("", run.err);
  EXPECT_EQ(0, run.status);
  // The four section columns appear only because --pavement is given. The left width is 3.5 + 0.75
  // = 4.25 throughout, while the right, inner side grows with the distance from ZH: at 120 m, 20
  // of 60 m in, it is 4.25 + 0.8 × 1/3 = 4.517, at 140 m 4.783, and at HY the whole 0.8 for 5.050.
  EXPECT_EQ(
      "序号\t桩号\t桩号（米）\t左侧横坡 Ip(L)（%）\t右侧横坡 Ip(R)（%）\t交点\t主点\t段落\t"
      "左侧路基宽度（m）\t右侧路基宽度（m）\t左侧边缘与设计高之差（m）\t中线与设计高之差（m）\t"
      "右侧边缘与设计高之差（m）\n"
      "1\tK0+080.000\t80.000\t-2.000\t-2.000\t\t\t正常路拱\t4.250\t4.250\t0.000\t0.093\t0.000\n"
      "2\tK0+100.000\t100.000\t-2.000\t-2.000\tJD1\tZH\t超高渐变\t4.250\t4.250\t0.008\t0.093\t"
      "0.008\n"
      "3\tK0+120.000\t120.000\t1.765\t-2.000\tJD1\t\t超高渐变\t4.250\t4.517\t0.168\t0.093\t0.002\n"
      "4\tK0+140.000\t140.000\t3.882\t-4.000\tJD1\t\t超高渐变\t4.250\t4.783\t0.328\t0.163\t"
      "-0.029\n"
      "5\tK0+160.000\t160.000\t6.000\t-6.000\tJD1\tHY\t超高渐变\t4.250\t5.050\t0.488\t0.233\t"
      "-0.071\n",
      run.out);
}

// A third of the way up, the cubic's share 7/27: −2 + 8 × 7/27 and −2 − 4 × 7/27.
TEST(SectionOptions, LeaveTheTableAsItWasWithoutThem) {
  const CommandLineRun plain = RunRoute({"--from", "120", "--to", "120"});
  const CommandLineRun own = RunRoute({"--from", "120", "--to", "120", "--method", "同步三次"});
  EXPECT_EQ(plain.out, own.out);
  // The plain run keeps only the eight columns ending at 段落, so the section columns are added only
  // when section options ask for them.
  EXPECT_EQ(
      "序号\t桩号\t桩号（米）\t左侧横坡 Ip(L)（%）\t右侧横坡 Ip(R)（%）\t交点\t主点\t段落\n"
      "1\tK0+120.000\t120.000\t0.074\t-3.037\tJD1\t\t超高渐变\n",
      plain.out);
}

// One refusal: name becomes the test's name through the instantiation's lambda, args follow "route
// -", and err is the whole standard error expected.
struct RefusalCase {
  const char* name;
  Args args;
  const char* err;
};

class SectionRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(SectionRefusal, NamesTheOption) {
  const CommandLineRun run = RunRoute(GetParam().args);
  // A refusal gives status 2 and writes no table at all, so no partial output reaches standard
  // output.
  EXPECT_EQ(2, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_EQ(GetParam().err, run.err);
}

const char* const kUsage = "用法见 superelevation --help。\n";

// Each message quotes the option and its text unchanged, as with the trailing % of "-100.5%", then
// states the bound and an example; the last case refuses a shoulder given without --pavement and
// names --pavement with no quoted value.
INSTANTIATE_TEST_SUITE_P(
    Options, SectionRefusal,
    testing::Values(
        RefusalCase{"PavementZero",
                    {"--pavement", "0"},
                    "superelevation：--pavement “0”：路面宽度须大于零且不超过 100 m，以米计，例如 "
                    "7。用法见 superelevation --help。\n"},
        RefusalCase{"PavementBeyondAHundredMetres",
                    {"--pavement", "100.01"},
                    "superelevation：--pavement “100.01”：路面宽度须大于零且不超过 100 m，以米计，"
                    "例如 7。用法见 superelevation --help。\n"},
        RefusalCase{"ShoulderNegative",
                    {"--pavement", "7", "--shoulder", "-0.5"},
                    "superelevation：--shoulder “-0.5”：路肩宽度须不小于零且不超过 100 m，以米计，"
                    "例如 0.75。用法见 superelevation --help。\n"},
        RefusalCase{"ShoulderSlopeAboveZero",
                    {"--pavement", "7", "--shoulder-slope", "0.5"},
                    "superelevation：--shoulder-slope “0.5”：路肩横坡以百分数计，向外侧下倾，与路拱"
                    "横坡 I1 同为负值，须在 −100 与 0 之间，例如 −3。用法见 superelevation "
                    "--help。\n"},
        RefusalCase{"ShoulderSlopeBeyondMinusAHundred",
                    {"--pavement", "7", "--shoulder-slope", "-100.5%"},
                    "superelevation：--shoulder-slope “-100.5%”：路肩横坡以百分数计，向外侧下倾，"
                    "与路拱横坡 I1 同为负值，须在 −100 与 0 之间，例如 −3。用法见 superelevation "
                    "--help。\n"},
        RefusalCase{
            "WideningBeyondHalfThePavement",
            {"--pavement", "7", "--widening", "3.51"},
            "superelevation：--widening “3.51”：加宽须不小于零，以米计，且不超过半幅路面宽，"
            "例如 0.8。用法见 superelevation --help。\n"},
        RefusalCase{"UnknownMethod",
                    {"--method", "绕内线"},
                    "superelevation：--method “绕内线”：没有“绕内线”这种超高方式：可选 同步三次、"
                    "绕中线、绕内边线、绕外边线、绕中央分隔带边缘。用法见 superelevation "
                    "--help。\n"},
        RefusalCase{"UnknownShape",
                    {"--shape", "抛物线"},
                    "superelevation：--shape “抛物线”：渐变方式须为 线性 或 三次。用法见 "
                    "superelevation --help。\n"},
        RefusalCase{"ShoulderWithoutPavement",
                    {"--shoulder", "0.75"},
                    "superelevation：--pavement：给出路肩宽度或路肩横坡时须给出路面宽度，以米计，"
                    "例如 7。用法见 superelevation --help。\n"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(SectionOptions, TakeTheirBoundsThemselves) {
  // The bounds themselves are accepted: a pavement of exactly 100, a widening of 3.5 (half of 7),
  // and shoulder slopes of 0 and of −100 with a % sign, each just inside a refused case above;
  // args[1] names the case on failure.
  for (const Args& args : {Args{"--pavement", "100"}, Args{"--pavement", "7", "--widening", "3.5"},
                           Args{"--pavement", "7", "--shoulder-slope", "0"},
                           Args{"--pavement", "7", "--shoulder-slope", "-100%"}}) {
    EXPECT_EQ(0, RunRoute(args).status) << args[1];
  }
}

// The help's default shoulder typed out: a shoulder of 0 is none, the table the same as without it.
TEST(SectionOptions, TakeAShoulderOfZeroAsNone) {
  const Args section = {"--from", "80", "--to", "160", "--method", "绕内边线", "--pavement", "7"};
  const CommandLineRun without = RunRoute(section);
  ASSERT_EQ(0, without.status) << without.err;
  // Three spellings of zero: the separate value, one with trailing zeros, and the joined
  // --shoulder=0 form, which starts with "--" and so goes in as one argument.
  for (const char* zero : {"0", "0.00", "--shoulder=0"}) {
    Args args = section;
    if (std::string(zero).starts_with("--")) {
      args.push_back(zero);
    } else {
      args.insert(args.end(), {"--shoulder", zero});
    }
    const CommandLineRun run = RunRoute(args);
    EXPECT_EQ(0, run.status) << zero;
    EXPECT_EQ("", run.err) << zero;
    EXPECT_EQ(without.out, run.out) << zero;
  }
  // Its widths are the half pavement's alone.
  EXPECT_NE(std::string::npos, without.out.find("\t3.500\t3.500\t")) << without.out;
}

TEST(SectionOptions, RefuseACurveWidenedBeyondHalfThePavement) {
  // A half pavement of 0.75 is less than the table's widening of 0.8, so the option alone passes
  // and the refusal comes from reading the table: it names standard input, row 2 and the 加宽
  // column, and carries no usage hint.
  const CommandLineRun run = RunRoute({"--pavement", "1.5"});
  EXPECT_EQ(2, run.status);
  EXPECT_EQ(
      "superelevation：标准输入：第 2 行 加宽：加宽须不小于零，以米计，且不超过半幅路面宽，例如 "
      "0.8。\n",
      run.err);
}

}  // namespace
