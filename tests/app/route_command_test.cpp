// The command line: which arguments are its, how they are read, and the route command's output.
#include "app/route_command.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tools/long_route.h"

namespace {

using Args = std::vector<std::string>;

// One left-turning curve as pasted spreadsheet cells: a tab-separated header row and one row with
// K1..K4 at 100, 160, 200 and 260, I1 −1 and I2 6. The tests feed it on the input stream, which
// the command reads only when the table argument is "-".
constexpr const char* kOneCurve =
    "交点\t转向\tK1\tK2\tK3\tK4\tI1\tI2\nJD1\t左\t100\t160\t200\t260\t-1\t6\n";

// One command line and what it must produce: the exit status and the exact standard error. The
// precedence suite also reads its cases from this.
struct RunCase {
  // It is returned as the gtest parameter name, so it must be unique within a suite and made only
  // of letters, digits and underscores.
  const char* name;
  Args args;
  int status;
  const char* err;  // the whole of standard error
};

class RunCommandLineFault : public testing::TestWithParam<RunCase> {};

// For every refusal, standard output must stay empty, so no partial table is written before the
// fault is found.
TEST_P(RunCommandLineFault, SaysWhatIsWrongAndWritesNoTable) {
  std::istringstream input(kOneCurve);
  // The two-argument overload is given no file writers, so file cases here act on the real
  // filesystem.
  const CommandLineRun run = RunCommandLine(GetParam().args, input);
  EXPECT_EQ(GetParam().status, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_EQ(GetParam().err, run.err);
}

// Argument faults exit with 2 and end with the pointer to --help. Files that cannot be read or
// written exit with 1 and carry no pointer. StartBeyondTheDefaultEnd also exits with 2 but has no
// pointer, because its empty range comes from the table's own default end, not from the arguments
// alone.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RunCommandLineFault,
    testing::Values(
        RunCase{"UnknownCommand",
                {"rout"},
                2,
                "superelevation：没有“rout”这个命令。用法见 superelevation --help。\n"},
        RunCase{"UnknownOption",
                {"route", "a.csv", "--csv"},
                2,
                "superelevation：没有“--csv”这个选项。用法见 superelevation --help。\n"},
        RunCase{"MissingValue",
                {"route", "a.csv", "--interval"},
                2,
                "superelevation：选项 --interval 后面缺少数值。用法见 superelevation --help。\n"},
        RunCase{"EmptyOutput",
                {"route", "a.csv", "--output="},
                2,
                "superelevation：选项 --output 后面缺少数值。用法见 superelevation --help。\n"},
        RunCase{"BadStation",
                {"route", "a.csv", "--from", "K1+2000"},
                2,
                "superelevation：“--from K1+2000”：输入的不是有效数值。请输入以米计的桩号，例如 "
                "12345.678，或桩号写法，例如 K12+345.678。用法见 superelevation --help。\n"},
        RunCase{
            "BadI1",
            {"route", "a.csv", "--i1", "2..5"},
            2,
            "superelevation：--i1 "
            "“2..5”：输入的不是有效数值。请输入以百分数计的横坡，路拱横坡边缘低于中线为负，例如 -2 "
            "或 -1.5。用法见 superelevation --help。\n"},
        RunCase{"EmptyCriteria",
                {"route", "a.csv", "--criteria="},
                2,
                "superelevation：选项 --criteria 后面缺少数值。用法见 superelevation --help。\n"},
        RunCase{"ZeroInterval",
                {"route", "a.csv", "--interval", "0"},
                2,
                "superelevation：--interval “0”：断面间距须大于零，以米计，例如 20。用法见 "
                "superelevation --help。\n"},
        RunCase{"HexInterval",
                {"route", "a.csv", "--interval", "0x10"},
                2,
                "superelevation：--interval “0x10”：输入的不是有效数值。断面间距须大于零，以米计，"
                "例如 20。用法见 superelevation --help。\n"},
        RunCase{
            "SubnormalInterval",
            {"route", "a.csv", "--interval", "1e-320"},
            2,
            "superelevation：--interval “1e-320”：断面间距小于 0.001 m：桩号写到毫米，断面间距须"
            "不小于 0.001 m。用法见 superelevation --help。\n"},
        RunCase{
            "IntervalBelowAMillimetre",
            {"route", "a.csv", "--from", "300.0000001", "--to", "300.0000002", "--interval=1e-8"},
            2,
            "superelevation：--interval “1e-8”：断面间距小于 0.001 m：桩号写到毫米，断面间距须"
            "不小于 0.001 m。用法见 superelevation --help。\n"},
        RunCase{"EndBeyondTenThousandKilometres",
                {"route", "a.csv", "--to", "1e300", "--interval", "1e295"},
                2,
                "superelevation：“--to 1e300”：桩号超出 ±10000 km：道路的桩号不超过 ±10000000 "
                "m。用法见 "
                "superelevation --help。\n"},
        RunCase{"EmptyStation",
                {"route", "a.csv", "--from="},
                2,
                "superelevation：选项 --from 后面缺少数值。用法见 superelevation --help。\n"},
        RunCase{"NoFile",
                {"route", "--interval", "5"},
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
                "superelevation：起始桩号在终止桩号之后，没有要列出的断面。用法见 superelevation "
                "--help。\n"},
        // The default E of the pasted curve is 260.
        RunCase{"StartBeyondTheDefaultEnd",
                {"route", "-", "--from", "K0+300"},
                2,
                "superelevation：起始桩号在终止桩号之后，没有要列出的断面。\n"},
        RunCase{"TooManyArguments", Args(kMaxArguments + 1, "route"), 2,
                "superelevation：参数过多：不超过 1024 个。用法见 superelevation --help。\n"},
        RunCase{"ArgumentTooLong",
                {"route", std::string(kMaxArgumentBytes + 1, 'a')},
                2,
                "superelevation：参数过长：每个参数不超过 4096 字节。用法见 superelevation "
                "--help。\n"},
        RunCase{"UnreadableFile",
                {"route", "/nonexistent/路线.csv"},
                1,
                "superelevation：无法读取曲线表“/nonexistent/路线.csv”：文件不存在。\n"},
        RunCase{"Folder",
                {"route", "/"},
                1,
                "superelevation：无法读取曲线表“/”：这是一个文件夹，不是文件。\n"},
        RunCase{"InsideAFile",
                {"route", EXAMPLES_DIR "/route.csv/路线.csv"},
                1,
                "superelevation：无法读取曲线表“" EXAMPLES_DIR
                "/route.csv/路线.csv”：路径中有一级不是文件夹。\n"},
        RunCase{"Pdf",
                {"route", "-", "--output", "超高表.pdf"},
                1,
                "superelevation：超高表还不能写成 PDF 文件，请用 .csv 文件或文本。\n"},
        RunCase{"UnwritableOutput",
                {"route", "-", "--output", "/nonexistent/超高表.csv"},
                1,
                "superelevation：无法写入文件“/nonexistent/超高表.csv”。\n"}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

// Which of several faults in the arguments is told: the first in the order of the arguments, a
// value's refusal before a missing or a second file; then the method's and the cross section's
// (in the order of their options), the missing files, and last the range S..E; the gradients'
// order and a range the route's own defaults leave empty are the request's, after the files.
class RunCommandLinePrecedence : public testing::TestWithParam<RunCase> {};

// Only the status and standard error are compared; each case has several faults, and just one must
// be told.
TEST_P(RunCommandLinePrecedence, TellsTheFirstFault) {
  std::istringstream input(kOneCurve);
  const CommandLineRun run = RunCommandLine(GetParam().args, input);
  EXPECT_EQ(GetParam().status, run.status);
  EXPECT_EQ(GetParam().err, run.err);
}

// The suffix every argument fault ends with; the request's own faults and file faults are told
// without it.
constexpr const char* kUsage = "用法见 superelevation --help。\n";
// Cases hold only its c_str(), so this string must live as long as they do; as a namespace-scope
// object it lasts the whole program.
const std::string kZeroInterval =
    std::string("superelevation：--interval “0”：断面间距须大于零，以米计，例如 20。") + kUsage;

// Two cases repeat --interval with a zero in first and in last place; both are refused. A bad
// value is told even when a later or earlier repeat is valid. BadWidthBeforeHelp shows that a
// refused value wins over --help. CheckWithoutARange exits with 0, since check ignores --from and
// --to.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RunCommandLinePrecedence,
    testing::Values(
        RunCase{"BadIntervalBeforeNoFile", {"route", "--interval", "0"}, 2, kZeroInterval.c_str()},
        RunCase{"BadIntervalBeforeAnUnknownOption",
                {"route", "a.csv", "--interval", "0", "--csv"},
                2,
                kZeroInterval.c_str()},
        RunCase{"UnknownOptionBeforeABadInterval",
                {"route", "a.csv", "--csv", "--interval", "0"},
                2,
                "superelevation：没有“--csv”这个选项。用法见 superelevation --help。\n"},
        RunCase{"MissingValueAfterABadInterval",
                {"route", "a.csv", "--interval", "0", "--to"},
                2,
                kZeroInterval.c_str()},
        RunCase{"BadIntervalBeforeASecondFile",
                {"route", "--interval", "0", "a.csv", "b.csv"},
                2,
                kZeroInterval.c_str()},
        RunCase{
            "SecondFileBeforeABadInterval",
            {"route", "a.csv", "b.csv", "--interval", "0"},
            2,
            "superelevation：只能给出一个曲线表，多出了“b.csv”。用法见 superelevation --help。\n"},
        RunCase{"BadWidthBeforeHelp",
                {"check", "a.csv", "--width", "0", "--help"},
                2,
                "superelevation：--width “0”：宽度须大于零，以米计（中线至边缘），例如 3.75。"
                "用法见 superelevation --help。\n"},
        RunCase{"BadStationBeforeABadInterval",
                {"route", "a.csv", "--to", "x", "--interval", "0"},
                2,
                "superelevation：“--to x”：输入的不是有效数值。请输入以米计的桩号，例如 "
                "12345.678，或桩号写法，例如 K12+345.678。用法见 superelevation --help。\n"},
        RunCase{"BadIntervalBeforeABadI1",
                {"route", "a.csv", "--interval", "0", "--i1", "x"},
                2,
                kZeroInterval.c_str()},
        RunCase{"BadRateBeforeABadWidth",
                {"check", "a.csv", "--max-rate", "0", "--width", "0"},
                2,
                "superelevation：“--max-rate 0”：渐变率须大于零，写成 1/n 或小数，例如 1/330 或 "
                "0.003。用法见 superelevation --help。\n"},
        RunCase{"SpeedNotInTheTable",
                {"check", "a.csv", "--speed", "70"},
                2,
                "superelevation：--speed “70”：设计速度须为 120、100、80、60、40、30 或 20"
                "（km/h）。用法见 superelevation --help。\n"},
        RunCase{"SpeedOfLetters",
                {"route", "a.csv", "--speed", "abc"},
                2,
                "superelevation：--speed “abc”：设计速度须为 120、100、80、60、40、30 或 20"
                "（km/h）。用法见 superelevation --help。\n"},
        RunCase{"SpeedEmpty",
                {"subgrade", "a.csv", "--speed="},
                2,
                "superelevation：选项 --speed 后面缺少数值。用法见 superelevation --help。\n"},
        RunCase{"SpeedBlank",
                {"check", "a.csv", "--speed", " "},
                2,
                "superelevation：--speed “ ”：未给出设计速度；设计速度须为 120、100、80、60、40、"
                "30 或 20（km/h）。用法见 superelevation --help。\n"},
        RunCase{"TheFirstOfARepeatedOption",
                {"route", "-", "--interval", "0", "--interval", "5"},
                2,
                kZeroInterval.c_str()},
        RunCase{"TheLastOfARepeatedOption",
                {"route", "-", "--interval", "5", "--interval", "0"},
                2,
                kZeroInterval.c_str()},
        RunCase{"BadIntervalBeforeABadSection",
                {"route", "a.csv", "--pavement", "x", "--interval", "0"},
                2,
                kZeroInterval.c_str()},
        RunCase{"SectionInTheOrderOfItsOptions",
                {"route", "a.csv", "--shoulder", "x", "--pavement", "y"},
                2,
                "superelevation：--pavement “y”：路面宽度须大于零且不超过 100 m，以米计，例如 7。"
                "用法见 superelevation --help。\n"},
        RunCase{"BadSectionBeforeNoFile",
                {"route", "--pavement", "x"},
                2,
                "superelevation：--pavement “x”：路面宽度须大于零且不超过 100 m，以米计，例如 7。"
                "用法见 superelevation --help。\n"},
        RunCase{"NoFileBeforeAnEmptyRange",
                {"route", "--from", "200", "--to", "100"},
                2,
                "superelevation：缺少曲线表：请给出 CSV 文件，或用 - 从标准输入读取。用法见 "
                "superelevation --help。\n"},
        RunCase{"NoSectionBeforeAnEmptyRange",
                {"subgrade", "a.csv", "--profile", "p.csv", "--from", "200", "--to", "100"},
                2,
                "superelevation：路基设计表须给出路基横断面：请用 --pavement 给出路面宽度（及 "
                "--shoulder "
                "路肩宽度），以求出路基宽度和边缘的设计高程。用法见 superelevation --help。\n"},
        RunCase{
            "NoProfileBeforeNoSection",
            {"subgrade", "a.csv"},
            2,
            "superelevation：缺少变坡点表：路基设计表须用 --profile 给出纵断面的变坡点表。用法见 "
            "superelevation --help。\n"},
        RunCase{"EmptyRangeAfterEverythingElse",
                {"route", "-", "--to", "100", "--from", "200", "--width", "3"},
                2,
                "superelevation：起始桩号在终止桩号之后，没有要列出的断面。用法见 superelevation "
                "--help。\n"},
        // With station equations given, S and E are compared on the route, by distance.
        RunCase{"RangeOfNumbersLeftToTheRoutesEquations",
                {"route", "-", "--from", "200", "--to", "100", "--breaks", "/nonexistent/断链.csv"},
                1,
                "superelevation：无法读取断链表“/nonexistent/断链.csv”：文件不存在。\n"},
        RunCase{"FileBeforeTheGradientsOrder",
                {"route", "/nonexistent/a.csv", "--max-rate", "1/330", "--min-rate", "1/100"},
                1,
                "superelevation：无法读取曲线表“/nonexistent/a.csv”：文件不存在。\n"},
        RunCase{"GradientsOrderByTheRequest",
                {"route", "-", "--max-rate", "1/330", "--min-rate", "1/100"},
                2,
                "superelevation：最小渐变率 1/100 大于最大渐变率 "
                "1/330：排水所需的最小渐变率须不大于最大渐变率。\n"},
        // The check has no range.
        RunCase{"CheckWithoutARange",
                {"check", "-", "--from", "200", "--to", "100", "--width", "3.75"},
                0,
                ""}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

// With no --from or --to, the range comes from the curve. The key points HY at 160 and HZ at 260
// are listed among the regular sections, although neither is a multiple of 50. The row at 300 lies
// past the curve, so it carries no JD and no key point.
TEST(RunCommandLine, WritesTheTableOfCellsPastedOnStandardInput) {
  std::istringstream input(kOneCurve);
  const CommandLineRun run = RunCommandLine({"route", "-", "--interval", "50"}, input);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("", run.err);
  // S and E are 100 and 300, the multiples of 50 around K1 and K4. Turning left from −1 % to 6 %:
  // −1 − 5b on the (inside) left and −1 + 7b on the right up the first transition, −6 + 5b and
  // 6 − 7b down the second, with b = 25/27 five sixths of the way.
  EXPECT_EQ(
      "序号\t桩号\t桩号（米）\t左侧横坡 Ip(L)（%）\t右侧横坡 Ip(R)（%）\t交点\t主点\t段落\n"
      "1\tK0+100.000\t100.000\t-1.000\t-1.000\tJD1\tZH\t超高渐变\n"
      "2\tK0+150.000\t150.000\t-5.630\t5.481\tJD1\t\t超高渐变\n"
      "3\tK0+160.000\t160.000\t-6.000\t6.000\tJD1\tHY\t超高渐变\n"
      "4\tK0+200.000\t200.000\t-6.000\t6.000\tJD1\tYH\t超高渐变\n"
      "5\tK0+250.000\t250.000\t-1.370\t-0.481\tJD1\t\t超高渐变\n"
      "6\tK0+260.000\t260.000\t-1.000\t-1.000\tJD1\tHZ\t超高渐变\n"
      "7\tK0+300.000\t300.000\t-1.000\t-1.000\t\t\t正常路拱\n",
      run.out);
}

// What the command hands to its file writer, and what the writer answers: a file is there only
// once it is committed.
struct WrittenFiles {
  // Maps each path to its bytes. An entry appears only when a File is committed, so a refusal that
  // never commits leaves it empty.
  std::map<std::string, std::string> files;
  // Every Commit returns this answer. Left default-constructed, it is treated as success by the
  // tests that expect status 0.
  Delivery answer;

  // Buffers everything appended and accepts every piece. Commit copies the buffer into the owner's
  // map, replacing any earlier file at the same path.
  class File : public StreamedFile {
   public:
    // Holds a reference to its owner, so the WrittenFiles must outlive every File it opens.
    File(WrittenFiles& owner, std::string path) : owner_(owner), path_(std::move(path)) {}
    bool Append(std::string_view bytes) override {
      bytes_ += bytes;
      return true;
    }
    Delivery Commit() override {
      owner_.files[path_] = bytes_;
      return owner_.answer;
    }

   private:
    WrittenFiles& owner_;
    std::string path_;
    std::string bytes_;
  };

  // Sets only the open member; the standard-output and PDF writers stay default, so those outputs
  // go the command's usual way.
  FileWriters Writers() {
    FileWriters writers;
    // The lambda captures this, so the FileWriters returned must not be used after this
    // WrittenFiles is gone.
    writers.open = [this](const std::string& path) { return std::make_unique<File>(*this, path); };
    return writers;
  }
};

// The format follows the extension. A .csv name gets a UTF-8 byte-order mark, commas and CRLF line
// ends. A .txt name gets tabs and LF, the same as standard output.
TEST(RunCommandLine, WritesTheOutputFileAsCsvOrAsText) {
  WrittenFiles written;
  std::istringstream csv_input(kOneCurve);
  const CommandLineRun csv_run = RunCommandLine({"route", "-", "--output", "超高表.csv", "--from",
                                                 "K0+120", "--to", "K0+130", "--interval", "10"},
                                                csv_input, written.Writers());
  EXPECT_EQ(0, csv_run.status);
  // Concatenating the two checks that both are empty in one assertion; with --output nothing goes
  // to standard output.
  EXPECT_EQ("", csv_run.out + csv_run.err);
  // b is 7/27 a third of the way up and 1/2 half-way.
  EXPECT_EQ(
      "\xEF\xBB\xBF序号,桩号,桩号（米）,左侧横坡 Ip(L)（%）,右侧横坡 Ip(R)（%）,交点,主点,段落\r\n"
      "1,K0+120.000,120.000,-2.296,0.815,JD1,,超高渐变\r\n"
      "2,K0+130.000,130.000,-3.500,2.500,JD1,,超高渐变\r\n",
      written.files["超高表.csv"]);
  // A fresh stream, because the first was read to its end. The same WrittenFiles keeps both files
  // under their own paths.
  std::istringstream text_input(kOneCurve);
  // --from and --to equal, with no --interval, give a range of one section, hence a single row.
  ASSERT_EQ(0,
            RunCommandLine({"route", "-", "--output", "超高表.txt", "--from", "130", "--to", "130"},
                           text_input, written.Writers())
                .status);
  EXPECT_EQ(
      "序号\t桩号\t桩号（米）\t左侧横坡 Ip(L)（%）\t右侧横坡 Ip(R)（%）\t交点\t主点\t段落\n"
      "1\tK0+130.000\t130.000\t-3.500\t2.500\tJD1\t\t超高渐变\n",
      written.files["超高表.txt"]);
}

// The writer's reason is the message, as the file unit words it.
TEST(RunCommandLine, SaysWhyTheFileWasNotWritten) {
  WrittenFiles written;
  // The failure text is passed through unchanged. The command only prefixes the program name and
  // adds a newline, and the status becomes 1.
  written.answer = Delivery::Failed("无法写入文件 /x/表.csv（磁盘已满）");
  std::istringstream input(kOneCurve);
  const CommandLineRun run =
      RunCommandLine({"route", "-", "--output", "/x/表.csv"}, input, written.Writers());
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("superelevation：无法写入文件 /x/表.csv（磁盘已满）\n", run.err);
}

// Bytes that read in no encoding are the table's fault: exit 2, with the line and the byte.
TEST(RunCommandLine, RefusesATableInNoEncodingItReadsNamingTheLineAndByte) {
  std::istringstream input("交点,转向,K1,K2,K3,K4,I1,I2\r\nJD1,右\xFF,100,160,200,260,-2,6\r\n");
  WrittenFiles written;
  const CommandLineRun run =
      RunCommandLine({"route", "-", "--output", "超高表.csv"}, input, written.Writers());
  EXPECT_EQ(2, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_EQ(
      "superelevation：标准输入：第 2 行第 8 个字节：无法读取文件的文字，应为 UTF-8 或 GB18030"
      "（GBK）编码的文本。Excel 或 WPS 表格文件请先另存为 CSV。\n",
      run.err);
  // Nothing is committed: the encoding fault stops the run before the output file is opened or
  // finished.
  EXPECT_TRUE(written.files.empty());
}

// --output naming the curve table, by its own name, another one, a link or a second hard link:
// refused before anything is read or written, and the table stays as it was.
TEST(RunCommandLine, RefusesAnOutputThatIsTheCurveTableItself) {
  // The directory is named by process id so that concurrent test runs do not collide. remove_all
  // first clears any leftovers from an earlier run with the same id.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("route_command_test_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "sub");
  const std::filesystem::path table = dir / "直曲表.csv";
  // Written in binary so the bytes compared at the end are exactly kOneCurve's.
  std::ofstream(table, std::ios::binary) << kOneCurve;
  std::filesystem::create_symlink(table, dir / "link.csv");
  std::filesystem::create_hard_link(table, dir / "hard.csv");
  const std::string path = table.string();
  // Four spellings of one file: the path itself, a path through sub/.., a symbolic link and a hard
  // link. A hard link has a different name and no target to resolve, so only comparing file
  // identity can catch it.
  const std::string outputs[] = {path, (dir / "sub" / ".." / "直曲表.csv").string(),
                                 (dir / "link.csv").string(), (dir / "hard.csv").string()};
  for (const std::string& output : outputs) {
    WrittenFiles written;
    // Empty, because the table is read from its path; the input stream is never used.
    std::istringstream input;
    const CommandLineRun run =
        RunCommandLine({"route", path, "--output", output}, input, written.Writers());
    EXPECT_EQ(2, run.status) << output;
    // The message quotes the output exactly as given and the table by the path given for it, not
    // by a resolved form.
    EXPECT_EQ("superelevation：--output “" + output + "”就是曲线表“" + path +
                  "”本身，写入会覆盖曲线表。请另给一个文件名。\n",
              run.err);
    EXPECT_TRUE(written.files.empty());
  }
  // The link given as the table, its target as the output: the same file.
  WrittenFiles written;
  std::istringstream input;
  // The symbolic link is given as the table and its target as the output. This must be caught from
  // the other side too.
  EXPECT_EQ(2, RunCommandLine({"route", (dir / "link.csv").string(), "--output", path}, input,
                              written.Writers())
                   .status);
  // After every refusal the table's bytes must be unchanged, as kOneCurve was written.
  std::ifstream kept(table, std::ios::binary);
  EXPECT_EQ(kOneCurve, std::string(std::istreambuf_iterator<char>(kept), {}));
  // Another file beside it is written as usual.
  EXPECT_EQ(0, RunCommandLine({"route", path, "--output", (dir / "超高表.csv").string()}, input,
                              written.Writers())
                   .status);
  EXPECT_EQ(1u, written.files.size());
  std::filesystem::remove_all(dir);
}

// The header lacks I2, and only that is told: a missing column stops the reading before any cell,
// although the row also has a bad 转向.
TEST(RunCommandLine, RefusesATableWithEveryFaultAndWritesNothing) {
  const std::string path = "超高表.csv";
  std::istringstream input("交点,转向,K1,K2,K3,K4,I1\nJD1,北,100,160,200,260,2\n");
  WrittenFiles written;
  const CommandLineRun run =
      RunCommandLine({"route", "-", "--output", path}, input, written.Writers());
  EXPECT_EQ(2, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_EQ("superelevation：标准输入：缺少列 I2\n", run.err);
  EXPECT_TRUE(written.files.empty());
  // With every column present, each bad cell is told, in column order, 转向 before I2.
  std::istringstream cells("交点,转向,K1,K2,K3,K4,I1,I2\nJD1,北,100,160,200,260,2,x\n");
  EXPECT_EQ(
      "superelevation：标准输入：第 2 行 转向：输入的不是有效数值。右偏输入正数，例如 1；左偏输入负"
      "数，例如 -1。\n"
      "superelevation：标准输入：第 2 行 I2：输入的不是有效数值。请输入以百分数计的横坡，例如 2 或 "
      "-1.5。\n",
      RunCommandLine({"route", "-"}, cells).err);
}

// Numbers that are no road's, in the table itself: refused by line and column, naming the value.
TEST(RunCommandLine, RefusesStationsAndSlopesThatAreNoRoads) {
  // K10000+100 is 10,000,100 m, just past the ±10,000,000 m bound, and 1e30 is far past ±100 %.
  // Faults on different lines and columns are all gathered into one report.
  std::istringstream cells(
      "交点,转向,K1,K2,K3,K4,I1,I2\n"
      "JD1,右,100,160,200,1e300,2,6\n"
      "JD2,左,K10000+100,K10000+160,K10000+200,K10000+260,2,1e30\n");
  const CommandLineRun run = RunCommandLine({"route", "-"}, cells);
  EXPECT_EQ(2, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_EQ(
      "superelevation：标准输入：第 2 行 K4：桩号“1e300”超出 ±10000 km：道路的桩号不超过 "
      "±10000000 m。\n"
      "superelevation：标准输入：第 3 行 K1：桩号“K10000+100”超出 ±10000 km：道路的桩号不超过 "
      "±10000000 m。\n"
      "superelevation：标准输入：第 3 行 K2：桩号“K10000+160”超出 ±10000 km：道路的桩号不超过 "
      "±10000000 m。\n"
      "superelevation：标准输入：第 3 行 K3：桩号“K10000+200”超出 ±10000 km：道路的桩号不超过 "
      "±10000000 m。\n"
      "superelevation：标准输入：第 3 行 K4：桩号“K10000+260”超出 ±10000 km：道路的桩号不超过 "
      "±10000000 m。\n"
      "superelevation：标准输入：第 3 行 I2：横坡“1e30”超出 ±100 %：道路的横坡不超过 ±100 %。\n",
      run.err);
}

// The table goes to standard output piece by piece through the writer given, as it is computed.
TEST(RunCommandLine, HandsTheTableToStandardOutputInPieces) {
  // Without a standard-output writer, the whole table is collected in run.out; this is the
  // reference for the streamed run.
  std::istringstream collected_input(kOneCurve);
  const CommandLineRun collected =
      RunCommandLine({"route", "-", "--interval", "0.01"}, collected_input);
  ASSERT_EQ(0, collected.status);
  std::string streamed;
  int pieces = 0;
  FileWriters writers;
  // Concatenates the pieces and counts the calls, so the test can compare the bytes and check that
  // output was batched.
  writers.out = [&](std::string_view piece) {
    streamed += piece;
    ++pieces;
    return true;
  };
  std::istringstream input(kOneCurve);
  // When an out writer is given, run.out stays empty: every byte goes through the writer.
  const CommandLineRun run = RunCommandLine({"route", "-", "--interval", "0.01"}, input, writers);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("", run.out);
  EXPECT_EQ(collected.out, streamed);
  // 20,001 rows of about 60 bytes: more than one piece, far fewer than one a row.
  EXPECT_GT(pieces, 1);
  EXPECT_LT(pieces, 100);
  // Standard output that takes nothing more is a failed write, told by its writer with the cause.
  writers.out = [](std::string_view) { return false; };
  std::istringstream again(kOneCurve);
  const CommandLineRun failed = RunCommandLine({"route", "-"}, again, writers);
  EXPECT_EQ(1, failed.status);
  EXPECT_EQ("", failed.err);
}

TEST(RunCommandLine, ReadsTheExampleFromItsFile) {
  std::istringstream input("");
  const CommandLineRun run = RunCommandLine(
      {"route", EXAMPLES_DIR "/route.csv", "--from", "K0+360", "--to", "K0+380"}, input);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("", run.err);
  // JD1 turns right from −2 to 6: the left edge −2 + 8b, the right −2 − 4b, b = 0.936 at K0+360.
  EXPECT_EQ(
      "序号\t桩号\t桩号（米）\t左侧横坡 Ip(L)（%）\t右侧横坡 Ip(R)（%）\t交点\t主点\t段落\n"
      "1\tK0+360.000\t360.000\t5.489\t-5.745\tJD1\t\t超高渐变\n"
      "2\tK0+370.779\t370.779\t6.000\t-6.000\tJD1\tHY\t超高渐变\n"
      "3\tK0+380.000\t380.000\t6.000\t-6.000\tJD1\t\t全超高\n",
      run.out);
}

TEST(RunCommandLine, TakesI1AndI2ThatTheTableLacksAndNotesThem) {
  // The table has a title line before its header and gives R and ZH..HZ instead of K1..K4, with no
  // I1 or I2. --i1 supplies the crown, and the criteria table supplies I2 by radius.
  std::istringstream input("直曲表\n交点,转向,R,ZH,HY,YH,HZ\nJD1,左,700,100,160,200,260\n");
  const CommandLineRun run = RunCommandLine(
      {"route", "-", "--i1", "-2", "--criteria", EXAMPLES_DIR "/超高取值表.csv", "--to", "100"},
      input);
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(
      "序号\t桩号\t桩号（米）\t左侧横坡 Ip(L)（%）\t右侧横坡 Ip(R)（%）\t交点\t主点\t段落\n"
      "1\tK0+100.000\t100.000\t-2.000\t-2.000\tJD1\tZH\t超高渐变\n",
      run.out);
  // Notes go to standard error while the status stays 0. The criteria table's note comes first,
  // then the curve table's notes in line order, I2 before I1.
  const std::string criteria = EXAMPLES_DIR "/超高取值表.csv";
  EXPECT_EQ("superelevation：" + criteria + "：提示：第 1 行：表头之前的行，未读\n" +
                "superelevation：标准输入：提示：第 1 行：表头之前的行，未读\n" +
                "superelevation：标准输入：提示：第 3 行 I2：按半径 700 m 查超高取值表，取 3\n" +
                "superelevation：标准输入：提示：第 3 行 I1：路拱横坡取 -2\n",
            run.err);
}

TEST(RunCommandLine, RefusesACriteriaTableItCannotRead) {
  std::istringstream input(kOneCurve);
  // A criteria file that does not exist is a file fault: status 1, no usage pointer.
  const CommandLineRun missing =
      RunCommandLine({"route", "-", "--criteria", "/nonexistent/取值表.csv"}, input);
  EXPECT_EQ(1, missing.status);
  EXPECT_EQ("superelevation：无法读取超高取值表“/nonexistent/取值表.csv”：文件不存在。\n",
            missing.err);
  std::istringstream again(kOneCurve);
  const CommandLineRun refused =
      RunCommandLine({"route", "-", "--criteria", EXAMPLES_DIR "/直曲表.csv"}, again);
  EXPECT_EQ(2, refused.status);
  EXPECT_EQ("", refused.out);
  EXPECT_EQ(std::string("superelevation：") + EXAMPLES_DIR + "/直曲表.csv：缺少列 超高\n",
            refused.err);
}

// The made-up 100 km route of the benchmarks reads as a designer's table does, with no option:
// its crown below the centre line, no question asked and nothing noted.
TEST(RunCommandLine, ReadsTheBenchmarksLongRouteWithNoOption) {
  // The route must read with no crown or gradient options, and nothing may be noted on standard
  // error.
  std::istringstream input(LongRouteCsv(200));
  const CommandLineRun run = RunCommandLine({"route", "-", "--interval", "100"}, input);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ("", run.err);
  // At interval 100, more than 1000 lines show the run covered the route well beyond its first
  // curves.
  EXPECT_GT(std::count(run.out.begin(), run.out.end(), '\n'), 1000);
  // Before the first curve both edges have the normal crown; JD1 turns right to 4 % at its HY.
  EXPECT_NE(std::string::npos,
            run.out.find("\n1\tK0+200.000\t200.000\t-2.000\t-2.000\t\t\t正常路拱\n"
                         "2\tK0+230.000\t230.000\t-2.000\t-2.000\tJD1\tZH\t超高渐变\n"
                         "3\tK0+300.000\t300.000\t4.000\t-4.000\tJD1\tHY\t超高渐变\n"))
      << run.out.substr(0, 400);
}

TEST(RunCommandLine, AnswersHelpAndVersion) {
  std::istringstream input("");
  const CommandLineRun help = RunCommandLine({"--help"}, input);
  EXPECT_EQ(0, help.status);
  EXPECT_NE(std::string::npos, help.out.find("superelevation route 曲线表 [选项]"));
  // The form of an option with its value in one argument is named.
  EXPECT_NE(std::string::npos, help.out.find("--interval=10")) << help.out;
  // -h after a command and its file still gives the same help text; it is not taken as an unknown
  // option.
  EXPECT_EQ(help.out, RunCommandLine({"route", "a.csv", "-h"}, input).out);
  const CommandLineRun version = RunCommandLine({"--version"}, input);
  EXPECT_EQ(0, version.status);
  // The expected version is a string-literal macro joined at compile time to the name and newline.
  EXPECT_EQ("superelevation " SUPERELEVATION_VERSION_FOR_TESTS "\n", version.out);
}

TEST(ParseCommandLine, RefusesWidthsAndLimitsThatAreNone) {
  // ParseCommandLine reads only the arguments and reports the first fault as an ArgumentFault,
  // without reading any file.
  EXPECT_EQ(ArgumentFault::BadWidth, ParseCommandLine({"route", "a.csv", "--width", "0"}).fault);
  EXPECT_EQ(ArgumentFault::BadRate,
            ParseCommandLine({"check", "a.csv", "--max-rate", "2/330"}).fault);
  // The limits judge transitions; the route's table has none to judge.
  // The route takes the check's limits too, for its report.
  EXPECT_EQ(ArgumentFault::None, ParseCommandLine({"route", "a.csv", "--max-rate", "1/175"}).fault);
  std::istringstream input(kOneCurve);
  // A rate that is not a number is told with its option and value quoted together, and with the
  // usage pointer.
  EXPECT_EQ(
      "superelevation：“--min-rate 陡”：渐变率须大于零，写成 1/n 或小数，例如 1/330 或 0.003。"
      "用法见 superelevation --help。\n",
      RunCommandLine({"check", "-", "--min-rate", "陡"}, input).err);
}

// JD1 turns left from −1 to 6 over Lc = 60: the outside edge changes by 7 %, with B′ = 3.75 by
// 0.2625 m, p̄ = 1/228.6 and p̂ = 1/152.4; it is level where x²(3 − 2x) = 1/7, x₀ = 0.23790,
// with p₀ = p̄ · 6x₀(1 − x₀) = 1/210.1.
TEST(RunCommandLine, ChecksEveryTransitionAndSaysByItsStatusWhetherOneFails) {
  // The check's columns, in order; each transition gives one row.
  const std::string header =
      "交点\t缓和段\t起点桩号\t终点桩号\tLc（m）\t外侧 Δi（%）\t内侧 Δi（%）\tB′（m）\t平均渐变率\t"
      "最大渐变率（三次曲线）\t过零边\t过零桩号\t过零处渐变率\t结论\n";
  std::istringstream within(kOneCurve);
  const CommandLineRun passed = RunCommandLine({"check", "-", "--width", "3.75"}, within);
  EXPECT_EQ(0, passed.status);
  EXPECT_EQ("", passed.err);
  // The level point x₀ = 0.23790 of a 60 m transition starting at 100 gives K0+114.274. The second
  // transition mirrors it from the end, 260 − 14.274 = K0+245.726. The figures 1/229, 1/152 and
  // 1/210 are the rounded p̄, p̂ and p₀.
  EXPECT_EQ(header +
                "JD1\t第一\tK0+100.000\tK0+160.000\t60.000\t7.000\t-5.000\t3.75\t1/229\t1/152\t"
                "外侧\tK0+114.274\t1/210\t满足\n"
                "JD1\t第二\tK0+200.000\tK0+260.000\t60.000\t-7.000\t5.000\t3.75\t1/229\t1/152\t"
                "外侧\tK0+245.726\t1/210\t满足\n",
            passed.out);
  std::istringstream beyond(kOneCurve);
  const CommandLineRun failed =
      RunCommandLine({"check", "-", "--width", "3.75", "--max-rate", "1/175"}, beyond);
  EXPECT_EQ(kCheckFailedStatus, failed.status);
  EXPECT_NE(std::string::npos, failed.out.find("\t超限（峰值）\n"));
  // Without a width nothing is judged, and the check passes.
  std::istringstream unjudged(kOneCurve);
  // Even limits that any transition would exceed pass, because without a width there is no edge
  // rise to judge.
  const CommandLineRun without =
      RunCommandLine({"check", "-", "--max-rate", "1/10000", "--min-rate", "1/20000"}, unjudged);
  EXPECT_EQ(0, without.status);
  EXPECT_NE(std::string::npos, without.out.find("\t未给出宽度\n"));
}

// Under a design speed the check takes the standard's gradient for the method's axis and says so;
// a gradient given wins, noted with both figures; a radius below the least is noted on its line.
TEST(RunCommandLine, DesignSpeedGivesTheGradientAndItsNotes) {
  // The same curve with a radius of 120 m, below 125 m, so the radius note appears.
  const char* table =
      "交点\t转向\tK1\tK2\tK3\tK4\tI1\tI2\tR\nJD1\t左\t100\t160\t200\t260\t-1\t6\t120\n";
  std::istringstream speed_only(table);
  // Only --speed gives the limit: 1/175 for the centre-line axis. The cubic's 1/152 exceeds it, so
  // the check fails.
  const CommandLineRun run =
      RunCommandLine({"check", "-", "--width", "3.75", "--speed", "60"}, speed_only);
  EXPECT_EQ(kCheckFailedStatus, run.status);  // 1/152 beyond 1/175
  EXPECT_EQ(
      "superelevation：提示：设计速度 60 km/h，最大超高渐变率 1/175（中线）\n"
      "superelevation：标准输入：提示：第 2 行 JD1：半径 120 m 小于设计速度 60 km/h "
      "圆曲线最小半径的极限值 "
      "125 m\n",
      run.err);
  std::istringstream given(table);
  // A given --max-rate replaces the standard's. Both notes give the given and the standard
  // figures, and 1/152 lies within 1/150.
  const CommandLineRun wins = RunCommandLine(
      {"check", "-", "--width", "3.75", "--speed", "60", "--max-rate", "1/150"}, given);
  EXPECT_EQ(0, wins.status);  // 1/152 within 1/150
  EXPECT_EQ(
      "superelevation：提示：设计速度 60 km/h，最大超高渐变率按给定 1/150（标准为 1/175，中线）\n"
      "superelevation：提示：最大渐变率按给定 1/150，不用设计速度 60 km/h 的标准值 1/175（中线）\n"
      "superelevation：标准输入：提示：第 2 行 JD1：半径 120 m 小于设计速度 60 km/h "
      "圆曲线最小半径的极限值 "
      "125 m\n",
      wins.err);
  // Switched to the inner edge the standard's figure is the edge's, 1/125.
  std::istringstream edge(table);
  const CommandLineRun inner = RunCommandLine(
      {"check", "-", "--width", "3.75", "--speed", "60", "--method", "绕内边线"}, edge);
  EXPECT_EQ(
      0u, inner.err.find("superelevation：提示：设计速度 60 km/h，最大超高渐变率 1/125（边线）\n"));
}

// JD7's I1 is positive like its I2, while JD8 has the usual negative crown. Mixed signs are
// accepted with a note on the odd line only. The CrownRun cases below show that an all-positive
// table is refused.
TEST(RunCommandLine, NotesSlopesOfTheSameSignAndStillWritesTheTable) {
  // A table of mixed signs: the positive I1 is taken as written, and noted.
  std::istringstream input(
      "交点,转向,K1,K2,K3,K4,I1,I2\nJD7,右,100,160,200,260,2,6\nJD8,左,300,360,400,460,-2,6\n");
  // At K0+100, JD7's ZH, both edges carry the crown as written, 2 %, not −2 %.
  const CommandLineRun run = RunCommandLine({"route", "-", "--from", "100", "--to", "100"}, input);
  EXPECT_EQ(0, run.status);
  EXPECT_EQ(
      "superelevation：标准输入：第 2 行 JD7：I1 与 I2 同号：外侧边缘始终不经过水平，与通常的超高"
      "不符；按本程序的约定，路拱横坡 I1 通常为负值。\n",
      run.err);
  EXPECT_NE(std::string::npos, run.out.find("\t2.000\t2.000\tJD7\t"));
}

TEST(RunCommandLine, AddsTheEdgeHeightsToTheRouteTableWithAWidth) {
  std::istringstream input(kOneCurve);
  // --width adds the two edge-height columns. Each is the edge's slope times the width, at the
  // first transition's half-way point, K0+130.
  const CommandLineRun run =
      RunCommandLine({"route", "-", "--from", "130", "--to", "130", "--width", "3.75"}, input);
  EXPECT_EQ(0, run.status);
  // −3.5 % and 2.5 % over 3.75 m: −0.13125 m (stored just below, to −0.131) and 0.09375 m.
  EXPECT_EQ(
      "序号\t桩号\t桩号（米）\t左侧横坡 Ip(L)（%）\t右侧横坡 Ip(R)（%）\t交点\t主点\t段落\t"
      "左侧边缘高差（m）\t右侧边缘高差（m）\n"
      "1\tK0+130.000\t130.000\t-3.500\t2.500\tJD1\t\t超高渐变\t-0.131\t0.094\n",
      run.out);
}

TEST(RunCommandLine, HandsTheRouteReportToThePdfWriter) {
  std::istringstream input;
  Report written;
  std::string written_to;
  const CommandLineRun run =
      RunCommandLine({"route", EXAMPLES_DIR "/route.csv", "--interval", "10", "--output", "表.pdf",
                      "--project", "示例公路", "--designer", "张三"},
                     input,
                     {[&](const Report& report, const std::string& path) {
                        written = report;
                        written_to = path;
                        return Delivery{};
                      },
                      {},
                      {}});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ("表.pdf", written_to);
  EXPECT_EQ("路线超高横坡表", written.title);
  // The stations as a table read a row at a time, after the check's: every section, the last at
  // the range's end.
  const auto table = std::find_if(written.items.rbegin(), written.items.rend(),
                                  [](const ReportItem& item) { return item.table != nullptr; });
  ASSERT_NE(written.items.rend(), table);
  ASSERT_GT(table->table->rows, 250u);
  // The interval of 10 m ends exactly at K2+720, so the last row is the range's end.
  EXPECT_EQ("K2+720.000", table->table->row(table->table->rows - 1).cells.at(1));
  // True when any text piece of any item equals the string exactly.
  const auto printed = [&](const std::string& text) {
    for (const ReportItem& item : written.items) {
      for (const PrintText& piece : item.texts) {
        if (piece.text == text) {
          return true;
        }
      }
    }
    return false;
  };
  EXPECT_TRUE(printed("曲线表：route.csv"));
  EXPECT_TRUE(printed("断面间距 DL：10 m"));
  // The last curve's K4, in the curves' table before the check's.
  const auto curves = std::find_if(written.items.begin(), written.items.end(),
                                   [](const ReportItem& item) { return item.table != nullptr; });
  ASSERT_NE(written.items.end(), curves);
  ASSERT_EQ(5u, curves->table->rows);
  EXPECT_EQ("K2+714.773", curves->table->row(4).cells.at(5));
  EXPECT_TRUE(printed("项目名称：示例公路"));
  EXPECT_TRUE(printed("设计：张三"));
  // The reviewer's line is printed with blank full-width spaces left to be filled in by hand.
  EXPECT_TRUE(printed("复核：　　　　"));
}

TEST(RunCommandLine, SaysWhyThePdfWasNotWritten) {
  std::istringstream input;
  const CommandLineRun run =
      RunCommandLine({"route", EXAMPLES_DIR "/route.csv", "--output", "/x/表.pdf"}, input,
                     {[](const Report&, const std::string&) {
                        return Delivery::Failed("无法写入文件 /x/表.pdf（磁盘已满）");
                      },
                      {},
                      {}});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ("superelevation：无法写入文件 /x/表.pdf（磁盘已满）\n", run.err);
  // Without the printing layer the command line refuses a PDF at once.
  EXPECT_EQ(
      1, RunCommandLine({"route", EXAMPLES_DIR "/route.csv", "--output", "a.pdf"}, input).status);
}

}  // namespace

// --breaks: the station equations from a file of their own, its notes and refusals under its
// name; an --output naming it is refused as the curve table's would be.
TEST(RunCommandLine, TakesStationEquationsFromAFileOfTheirOwn) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("route_breaks_test_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string breaks = (dir / "断链表.csv").string();
  // The file has a title line, then the equation K0+150 = K0+130: the 20 m from 130 to 150 exist
  // twice along the road.
  std::ofstream(breaks, std::ios::binary) << "断链表\n断链前桩号,断链后桩号\nK0+150,K0+130\n";
  std::istringstream input(kOneCurve);
  const CommandLineRun run =
      RunCommandLine({"route", "-", "--breaks", breaks, "--from", "140", "--to", "140"}, input);
  EXPECT_EQ(0, run.status) << run.err;
  // 140 lies in both segments: S is taken in the first, E in the last. K2 (160) lies after the
  // equation, 180 m along the road.
  const auto cells = [](const std::string& out) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      rows.emplace_back();
      std::istringstream fields(line);
      for (std::string field; std::getline(fields, field, '\t');) {
        rows.back().push_back(field);
      }
    }
    return rows;
  };
  const auto rows = cells(run.out);
  ASSERT_EQ(5u, rows.size());
  // With equations, a 累距 column is inserted after 桩号（米） and an equation column follows, so the
  // slopes move to fields 4 and 5.
  EXPECT_EQ("累距（米）", rows[0][3]);
  EXPECT_EQ("断链", rows[0][9]);
  const std::string equation = "K0+150.000 = K0+130.000 长链 20.000 m";
  const std::vector<std::vector<std::string>> places = {{"K0+140.000", "140.000", ""},
                                                        {"K0+150.000", "150.000", equation},
                                                        {"K0+130.000", "150.000", equation},
                                                        {"K0+140.000", "160.000", ""}};
  // The slopes are those of the same curve written in distances, at 140, 150, 150 and 160.
  std::istringstream unrolled_table(
      "交点\t转向\tK1\tK2\tK3\tK4\tI1\tI2\nJD1\t左\t100\t180\t220\t280\t-1\t6\n");
  const auto unrolled =
      cells(RunCommandLine({"route", "-", "--from", "140", "--to", "160", "--interval", "10"},
                           unrolled_table)
                .out);
  ASSERT_EQ(4u, unrolled.size());
  // The two rows at 150 m along, written as K0+150 and as K0+130, both match the unrolled row at
  // 150.
  const std::size_t at[] = {1, 2, 2, 3};
  for (std::size_t r = 0; r < places.size(); ++r) {
    EXPECT_EQ(places[r][0], rows[r + 1][1]);
    EXPECT_EQ(places[r][1], rows[r + 1][3]);
    EXPECT_EQ(unrolled[at[r]][3], rows[r + 1][4]);
    EXPECT_EQ(unrolled[at[r]][4], rows[r + 1][5]);
    // Rows without an equation may lack field 9 altogether, so a missing field counts as empty.
    EXPECT_EQ(places[r][2], rows[r + 1].size() > 9 ? rows[r + 1][9] : "");
  }
  EXPECT_EQ("superelevation：" + breaks + "：提示：第 1 行：表头之前的行，未读\n", run.err);

  // With equations, S may stand after E in number and before it along the road.
  std::istringstream reversed(kOneCurve);
  // 145 is taken at 145 m along and 135 in the last segment at 155 m, so the range runs forward
  // although S > E in number.
  const CommandLineRun by_distance =
      RunCommandLine({"route", "-", "--breaks", breaks, "--from", "145", "--to", "135"}, reversed);
  EXPECT_EQ(0, by_distance.status) << by_distance.err;
  EXPECT_EQ(5u, cells(by_distance.out).size());

  std::ofstream(breaks, std::ios::binary) << "断链前桩号,断链后桩号\nK0+150,K0+150\n";
  std::istringstream again(kOneCurve);
  const CommandLineRun refused = RunCommandLine({"route", "-", "--breaks", breaks}, again);
  EXPECT_EQ(2, refused.status);
  EXPECT_EQ("superelevation：" + breaks + "：第 2 行：断链前后桩号相同，不是断链。\n", refused.err);

  std::istringstream third(kOneCurve);
  // The equations' file is guarded against --output like the curve table: status 2, and no write.
  const CommandLineRun overwrite =
      RunCommandLine({"route", "-", "--breaks", breaks, "--output", breaks}, third);
  EXPECT_EQ(2, overwrite.status);
  EXPECT_EQ("superelevation：--output “" + breaks + "”就是断链表“" + breaks +
                "”本身，写入会覆盖断链表。请另给一个文件名。\n",
            overwrite.err);
  std::filesystem::remove_all(dir);
}

namespace {

// The crown written as a magnitude: refused until an option says how to read it.
struct CrownCase {
  // One run of an all-positive table, with the options that decide how its I1 is read.
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string row;  // the table's row at K0+130, from 交点 on: empty when refused
};

class CrownRun : public testing::TestWithParam<CrownCase> {};

TEST_P(CrownRun, ReadsTheCrownOnlyAsTheDesignerSays) {
  // I1 is 2, positive like I2. Read as written, the crown would slope upward to both edges.
  std::istringstream input("交点,转向,K1,K2,K3,K4,I1,I2\nJD1,右,100,160,200,260,2,6\n");
  const CommandLineRun run = RunCommandLine(GetParam().args, input);
  EXPECT_EQ(GetParam().status, run.status) << run.err;
  // A refusal must write no table and must name --i1-magnitude in its message as the way to accept
  // the table.
  if (GetParam().row.empty()) {
    EXPECT_EQ("", run.out);
    EXPECT_NE(std::string::npos, run.err.find("--i1-magnitude")) << run.err;
  } else {
    EXPECT_NE(std::string::npos, run.out.find(GetParam().row)) << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Options, CrownRun,
    testing::Values(CrownCase{"Refused", {"route", "-", "--from", "100", "--to", "100"}, 2, ""},
                    CrownCase{"AsMagnitude",
                              {"route", "-", "--from", "100", "--to", "100", "--i1-magnitude"},
                              0,
                              "\t-2.000\t-2.000\tJD1\t"},
                    CrownCase{"OverriddenByI1",
                              {"route", "-", "--from", "100", "--to", "100", "--i1", "-1.5"},
                              0,
                              "\t-1.500\t-1.500\tJD1\t"}),
    [](const testing::TestParamInfo<CrownCase>& info) { return info.param.name; });

TEST(RunCommandLine, NamesTheOptionAndTheStationInAShortChainsGap) {
  // The equations follow the curves in the same input under their own header. K1+400 = K1+450 is a
  // short chain, so no station from 1400 to 1450 exists.
  std::istringstream input(
      "交点,转向,K1,K2,K3,K4,I1,I2\nJD1,右,K1+100,K1+160,K1+200,K1+260,-2,6\n"
      "JD2,左,K1+600,K1+660,K1+700,K1+760,-2,6\n断链前桩号,断链后桩号\nK1+400,K1+450\n");
  // 1420 falls in that gap and is refused with status 2; the message names the option it came
  // from.
  const CommandLineRun run = RunCommandLine({"route", "-", "--from", "1420"}, input);
  EXPECT_EQ(2, run.status);
  EXPECT_EQ("superelevation：--from：桩号“1420”落在短链缺少的桩号之中，路线上没有这个桩号。\n",
            run.err);
}

}  // namespace
