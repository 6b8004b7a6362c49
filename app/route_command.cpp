// The route, check and subgrade commands from the curve table's file to their tables and files.
#include "app/route_command.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "app/command_help.h"
#include "app/file_faults.h"
#include "app/file_reading.h"
#include "files/route_dxf.h"
#include "files/workbook_cells.h"
#include "files/xlsx_table.h"
#include "notation/number_text.h"
#include "output/text_table.h"
#include "route/computing/route_request.h"
#include "route/computing/subgrade_stations.h"
#include "route/computing/transition_check.h"
#include "route/presenting/check_table.h"
#include "route/presenting/route_messages.h"
#include "route/presenting/route_report.h"
#include "route/presenting/route_workbook.h"
#include "route/presenting/setting_refusals.h"
#include "route/presenting/speed_texts.h"
#include "route/presenting/subgrade_report.h"
#include "route/presenting/subgrade_table.h"
#include "route/presenting/superelevation_table.h"
#include "route/reading/delimited_text.h"
#include "route/reading/profile_reader.h"
#include "route/reading/superelevation_criteria.h"

namespace {

constexpr const char* kProgram = "superelevation";

// At most one byte more than a curve table may have, so that an endless stream is refused
// without being read to its end.
FileRead ReadLimited(std::istream& stream) {
  FileRead input;
  // Read in pieces: the room grows with what comes, never to the limit for a small table.
  const std::size_t most = static_cast<std::size_t>(kMaxTableBytes) + 1;
  char piece[64 * 1024];
  errno = 0;
  while (input.bytes.size() < most && stream) {
    stream.read(piece,
                static_cast<std::streamsize>(std::min(sizeof piece, most - input.bytes.size())));
    input.bytes.append(piece, static_cast<std::size_t>(stream.gcount()));
  }
  input.ok = !stream.bad();
  if (!input.ok) {
    input.why = FileFaultReason(errno != 0 ? errno : EIO, FileAccess::Read);
  }
  return input;
}

// Why the --output file must not be written, before anything is read: it is the curve table
// itself (the same file, through a link or another name too). Empty when it may be.
std::string OutputRefusal(const RouteArguments& arguments) {
  if (arguments.output.empty()) {
    return "";
  }
  const auto same = [&arguments](const std::string& input) {
    std::error_code error;
    return !input.empty() && input != "-" &&
           std::filesystem::equivalent(input, arguments.output, error) && !error;
  };
  if (same(arguments.path)) {
    return "--output “" + arguments.output + "”就是曲线表“" + arguments.path +
           "”本身，写入会覆盖曲线表。请另给一个文件名。";
  }
  for (const auto& [input, what] :
       {std::pair{&arguments.breaks, "断链表"}, std::pair{&arguments.criteria, "超高取值表"},
        std::pair{&arguments.profile, "变坡点表"}, std::pair{&arguments.ground, "地面线表"}}) {
    if (same(*input)) {
      return "--output “" + arguments.output + "”就是" + what + "“" + *input + "”本身，写入会覆盖" +
             what + "。请另给一个文件名。";
    }
  }
  return "";
}

CommandLineRun Refused(int status, const std::string& message) {
  return {status, "", std::string(kProgram) + "：" + message + "\n"};
}

// Rows gathered into pieces of about this size before they are handed on.
constexpr std::size_t kPieceBytes = 1 << 16;

// The table's rows as text (tab-separated, or CSV with its mark and CR LF), handed to `write` piece
// by piece as they are computed.
class RowWriter {
 public:
  RowWriter(bool csv, std::function<bool(std::string_view)> write)
      : csv_(csv), write_(std::move(write)) {
    if (csv_) {
      piece_ = kCsvMark;
    }
  }

  void Add(const TextRow& cells) {
    piece_ += csv_ ? CsvLine(cells) : TabSeparatedLine(cells);
    piece_ += csv_ ? "\r\n" : "\n";
    if (piece_.size() >= kPieceBytes) {
      Flush();
    }
  }

  // Hands on what is left; false when any piece was not taken.
  bool Flush() {
    if (ok_ && !piece_.empty()) {
      ok_ = write_(piece_);
    }
    piece_.clear();
    return ok_;
  }

 private:
  bool csv_;
  std::function<bool(std::string_view)> write_;
  std::string piece_;
  bool ok_ = true;
};

CommandLineRun WriteRows(bool check, const RouteAnswer& answer, const std::string& source,
                         const RouteArguments& arguments, const FileWriters& writers,
                         const SubgradeSource* subgrade = nullptr);

// A table's file as the text its reader takes, a workbook's sheet (`sheet`; empty: its first) as
// the text of its cells; or the refusal naming the table (`what`: "超高取值表") and why the file
// cannot be read.
struct TableFile {
  TableFileText text;
  std::optional<CommandLineRun> refused;
};

TableFile ReadTableFile(const std::string& path, const std::string& sheet, const char* what) {
  TableFile file;
  const FileRead read = ReadFileUpTo(path, kMaxWorkbookBytes);
  if (!read.ok) {
    file.refused =
        Refused(1, std::string("无法读取") + what + "“" + path + "”：" + read.why + "。");
    return file;
  }
  file.text = TableTextOfFile(read.bytes, path, sheet);
  if (!file.text.ok) {
    file.refused = Refused(1, std::string("无法读取") + what + "“" + path + "”：" + file.text.why);
  }
  return file;
}

// The profile and the ground line of the 路基设计表, read along the route.
struct SubgradeInputs {
  Profile profile;
  std::optional<GroundLine> ground;
};

// Reads the --profile and --ground files into `inputs`, their notes into `notes`; the refusal
// when a file cannot be read or holds faults.
std::optional<CommandLineRun> ReadSubgradeInputs(const RouteArguments& arguments,
                                                 const Route& route, SubgradeInputs& inputs,
                                                 std::string& notes) {
  const auto refused = [](const std::string& path, const std::vector<ProfileProblem>& problems,
                          bool unreadable) {
    CommandLineRun run{unreadable ? 1 : 2, "", ""};
    for (const ProfileProblem& problem : problems) {
      run.err += std::string(kProgram) + "：" + path + "：" + RouteProblemMessage(problem) + "\n";
    }
    return run;
  };
  const auto add_notes = [&notes](const std::string& path, const std::vector<RouteNote>& read) {
    for (const RouteNote& note : read) {
      notes += std::string(kProgram) + "：" + path + "：提示：" + RouteNoteMessage(note) + "\n";
    }
  };
  const TableFile profile_file =
      ReadTableFile(arguments.profile, arguments.profile_sheet, "变坡点表");
  if (profile_file.refused) {
    return profile_file.refused;
  }
  ProfileRead profile = ReadProfile(profile_file.text.bytes, route);
  if (!profile.ok()) {
    return refused(arguments.profile, profile.problems, profile.unreadable);
  }
  add_notes(arguments.profile, profile.notes);
  inputs.profile = std::move(profile.profile);
  if (!arguments.ground.empty()) {
    const TableFile ground_file =
        ReadTableFile(arguments.ground, arguments.ground_sheet, "地面线表");
    if (ground_file.refused) {
      return ground_file.refused;
    }
    GroundRead ground = ReadGround(ground_file.text.bytes, route);
    if (!ground.ok()) {
      return refused(arguments.ground, ground.problems, ground.unreadable);
    }
    add_notes(arguments.ground, ground.notes);
    inputs.ground = std::move(ground.ground);
  }
  return std::nullopt;
}

CommandLineRun WriteWorkbook(bool check, const RouteAnswer& answer, const RouteArguments& arguments,
                             const FileWriters& writers, const std::optional<Report>& subgrade);
CommandLineRun WriteDrawing(const RouteAnswer& answer, const RouteArguments& arguments,
                            const FileWriters& writers);

CommandLineRun RunRoute(CommandKind kind, const RouteArguments& arguments,
                        const SettingTextsRead& settings, std::istream& input,
                        const FileWriters& writers) {
  const bool pdf = arguments.output.ends_with(".pdf");
  if (pdf && !writers.pdf) {
    return Refused(1, "超高表还不能写成 PDF 文件，请用 .csv 文件或文本。");
  }
  if (const std::string refusal = OutputRefusal(arguments); !refusal.empty()) {
    return Refused(2, refusal);
  }
  const std::string source = arguments.path == "-" ? "标准输入" : arguments.path;
  const FileRead read_bytes =
      arguments.path == "-" ? ReadLimited(input) : ReadFileUpTo(arguments.path, kMaxWorkbookBytes);
  if (!read_bytes.ok) {
    return Refused(1, "无法读取曲线表“" + source + "”：" + read_bytes.why + "。");
  }
  // A workbook's sheet is read as the text of its cells.
  const TableFileText bytes = TableTextOfFile(read_bytes.bytes, arguments.path, arguments.sheet);
  if (!bytes.ok) {
    return Refused(1, "无法读取曲线表“" + source + "”：" + bytes.why);
  }
  // What the reader skipped and decided: told on standard error when the table is written.
  std::string notes;
  std::optional<SuperelevationCriteria> criteria;
  if (!arguments.criteria.empty()) {
    const TableFile criteria_file =
        ReadTableFile(arguments.criteria, arguments.criteria_sheet, "超高取值表");
    if (criteria_file.refused) {
      return *criteria_file.refused;
    }
    const CriteriaRead read = ReadCriteria(criteria_file.text.bytes);
    if (!read.ok()) {
      CommandLineRun refused{IsFileFault(read.problems.front().fault) ? 1 : 2, "", ""};
      for (const RouteProblem& problem : read.problems) {
        refused.err += std::string(kProgram) + "：" + arguments.criteria + "：" +
                       RouteProblemMessage(problem) + "\n";
      }
      return refused;
    }
    criteria = read.criteria;
    for (const RouteNote& note : read.notes) {
      notes += std::string(kProgram) + "：" + arguments.criteria + "：提示：" +
               RouteNoteMessage(note) + "\n";
    }
  }
  TableFileText breaks_bytes;
  if (!arguments.breaks.empty()) {
    TableFile breaks_file = ReadTableFile(arguments.breaks, arguments.breaks_sheet, "断链表");
    if (breaks_file.refused) {
      return *breaks_file.refused;
    }
    breaks_bytes = std::move(breaks_file.text);
  }
  RouteRequest request;
  request.table_bytes = bytes.bytes;
  request.breaks_bytes = breaks_bytes.bytes;
  request.texts = arguments.texts;
  // The settings as the arguments were read, not read again.
  SettingTextsRead read_settings = settings;
  // The check looks at whole transitions: S and E have no part in it.
  if (kind == CommandKind::Check) {
    request.texts.from.clear();
    request.texts.to.clear();
    read_settings.settings.from.reset();
    read_settings.settings.to.reset();
  }
  request.settings_read = &read_settings;
  request.criteria = criteria ? &*criteria : nullptr;
  const RouteAnswer answer = AnswerRouteRequest(request);
  for (const RouteNote& note : answer.equation_notes) {
    notes += std::string(kProgram) + "：" + arguments.breaks + "：提示：" + RouteNoteMessage(note) +
             "\n";
  }
  for (const RouteNote& note : answer.notes) {
    notes += std::string(kProgram) + "：" + source + "：提示：" + RouteNoteMessage(note) + "\n";
  }
  // Under a design speed: the speed and where the largest gradient came from, and a gradient
  // given that is not the standard's.
  if (const std::string speed = DesignSpeedStatement(answer.settings); !speed.empty()) {
    notes += std::string(kProgram) + "：提示：" + speed + "\n";
  }
  if (const std::optional<SpeedNote> rate = GivenRateNote(answer.settings)) {
    notes += std::string(kProgram) + "：提示：" + SpeedNoteMessage(*rate) + "\n";
  }
  if (!answer.ok()) {
    // A table's faults are refusals, each on its own line.
    const auto file_fault = [](const std::vector<RouteProblem>& problems) {
      return !problems.empty() && IsFileFault(problems.front().fault);
    };
    CommandLineRun refused{
        file_fault(answer.problems) || file_fault(answer.equation_problems) ? 1 : 2, "", ""};
    for (const RouteProblem& problem : answer.equation_problems) {
      refused.err += std::string(kProgram) + "：" + arguments.breaks + "：" +
                     RouteProblemMessage(problem) + "\n";
    }
    for (const RouteProblem& problem : answer.problems) {
      refused.err +=
          std::string(kProgram) + "：" + source + "：" + RouteProblemMessage(problem) + "\n";
    }
    // The arguments' own refusals were told; what is left is their order and the range with the
    // route's defaults.
    for (const FieldProblem& problem : answer.field_problems) {
      // A station the route does not have is named by its option.
      const bool gap = problem.why == SettingRefusal::StationInGap && !problem.typed.empty();
      const std::string option = !gap                                  ? ""
                                 : problem.field == SettingField::From ? "--from："
                                                                       : "--to：";
      refused.err += std::string(kProgram) + "：" + option + SettingRefusalReason(problem) + "\n";
    }
    return refused;
  }
  // Slopes of the same sign are noted, never refused: the table is written as they were typed.
  for (const SignWarning& warning : answer.sign_notes) {
    notes += std::string(kProgram) + "：" + source + "：" + SignWarningMessage(warning) + "\n";
  }
  // Radii below the design speed's, noted on the curves' lines.
  for (const SpeedNote& note : answer.speed_notes) {
    if (note.kind != SpeedNoteKind::GivenRate) {
      notes += std::string(kProgram) + "：" + source + "：提示：" + SpeedNoteMessage(note) + "\n";
    }
  }
  const bool check = kind == CommandKind::Check;
  // The 路基设计表: the profile and the ground along the route just read.
  const auto subgrade_inputs = std::make_shared<SubgradeInputs>();
  std::optional<SubgradeSource> subgrade;
  if (kind == CommandKind::Subgrade) {
    if (std::optional<CommandLineRun> refused =
            ReadSubgradeInputs(arguments, answer.route, *subgrade_inputs, notes)) {
      refused->err = notes + refused->err;
      return *refused;
    }
    subgrade = SubgradeSource{&answer.route, answer.settings, &subgrade_inputs->profile,
                              subgrade_inputs->ground ? &*subgrade_inputs->ground : nullptr};
    if (const std::optional<SubgradeRangeFault> problem = SubgradeRangeProblem(*subgrade)) {
      CommandLineRun refused = Refused(2, SubgradeRangeMessage(*problem));
      refused.err = notes + refused.err;
      return refused;
    }
  }
  const int status = check && FailingCount(answer.checks) > 0 ? kCheckFailedStatus : 0;
  const auto after_notes = [&](CommandLineRun run) {
    run.err = notes + run.err;
    if (run.status == 0) {
      run.status = status;
    }
    return run;
  };
  const auto subgrade_report = [&] {
    SubgradeReportSource report;
    report.table = *subgrade;
    report.curve_file =
        arguments.path == "-" ? "" : std::filesystem::path(arguments.path).filename().string();
    report.profile_file = std::filesystem::path(arguments.profile).filename().string();
    report.ground_file =
        arguments.ground.empty() ? "" : std::filesystem::path(arguments.ground).filename().string();
    report.heading = {arguments.project, arguments.section,  arguments.designer, arguments.checker,
                      arguments.date,    arguments.reviewer, arguments.drawing};
    report.owner = subgrade_inputs;
    return BuildSubgradeReport(report);
  };
  if (pdf && subgrade) {
    const Delivery written = writers.pdf(subgrade_report(), arguments.output);
    return after_notes(written.ok() ? CommandLineRun{} : Refused(1, written.reason));
  }
  if (arguments.output.ends_with(".xlsx")) {
    return after_notes(
        WriteWorkbook(check, answer, arguments, writers,
                      subgrade ? std::optional<Report>(subgrade_report()) : std::nullopt));
  }
  if (arguments.output.ends_with(".dxf")) {
    return after_notes(WriteDrawing(answer, arguments, writers));
  }
  if (pdf) {
    // The report reads its rows as its pages are written, whenever its writer asks: it holds
    // what they are read from.
    struct Computed {
      Route route;
      RouteSections sections;
      std::vector<TransitionCheck> checks;
    };
    const auto computed = std::make_shared<const Computed>(Computed{
        answer.route, check ? RouteSections{} : ComputeRouteSections(answer.route, answer.settings),
        answer.checks});
    const std::string name =
        arguments.path == "-" ? "" : std::filesystem::path(arguments.path).filename().string();
    RouteReportSource report{name, &computed->route, answer.settings,
                             check ? nullptr : &computed->sections};
    report.checks = &computed->checks;
    report.owner = computed;
    report.heading = {arguments.project, arguments.section,  arguments.designer, arguments.checker,
                      arguments.date,    arguments.reviewer, arguments.drawing};
    const Delivery written = writers.pdf(BuildRouteReport(report), arguments.output);
    return after_notes(written.ok() ? CommandLineRun{} : Refused(1, written.reason));
  }
  return after_notes(
      WriteRows(check, answer, source, arguments, writers, subgrade ? &*subgrade : nullptr));
}

// The tables as sheets of an .xlsx workbook, each under the report's title and heading block:
// the check's table alone (检查); the route's table (超高表) or the 路基设计表 from its report,
// then the check's.
CommandLineRun WriteWorkbook(bool check, const RouteAnswer& answer, const RouteArguments& arguments,
                             const FileWriters& writers, const std::optional<Report>& subgrade) {
  const std::string name =
      arguments.path == "-" ? "" : std::filesystem::path(arguments.path).filename().string();
  RouteReportSource source{name, &answer.route, answer.settings, nullptr};
  source.checks = &answer.checks;
  source.heading = {arguments.project, arguments.section,  arguments.designer, arguments.checker,
                    arguments.date,    arguments.reviewer, arguments.drawing};
  std::vector<std::string> heading_lines = RouteWorkbookHeading(source);
  std::vector<WorkbookTable> tables;
  RouteProblem problem;
  if (subgrade) {
    tables = SubgradeWorkbookTables(*subgrade, heading_lines, answer.route, answer.checks);
  } else if (!check) {
    WorkbookTable table;
    table.sheet = kRouteTableSheet;
    table.heading_lines = heading_lines;
    const TableColumns columns = ColumnsOfTable(answer.route, answer.settings);
    const std::vector<std::string> header = SuperelevationHeader(columns);
    table.table.push_back(TextRow(header.begin(), header.end()));
    std::size_t number = 0;
    problem = ForEachRouteSection(answer.route, answer.settings, [&](const RouteSection& section) {
      table.table.push_back(
          SuperelevationCells(answer.route, answer.settings, section, ++number, columns));
    });
    tables.push_back(std::move(table));
  }
  if (!problem.ok()) {
    return Refused(2, (arguments.path == "-" ? "标准输入" : arguments.path) + "：" +
                          RouteProblemMessage(problem));
  }
  if (!subgrade) {
    tables.push_back(
        {kRouteCheckSheet, heading_lines, {}, CheckTable(answer.route, answer.checks)});
  }
  const XlsxWorkbook made = XlsxWorkbookOfTables(tables);
  if (!made.bytes) {
    // The workbook is made in a temporary file before it is written: say why it could not be.
    return Refused(
        1, "无法在临时文件夹中生成工作簿“" + arguments.output + "”：" +
               (made.memory              ? std::string("内存不足")
                : made.system_error != 0 ? FileFaultReason(made.system_error, FileAccess::Write)
                                         : made.detail) +
               "。");
  }
  const std::optional<std::string>& bytes = made.bytes;
  std::unique_ptr<StreamedFile> file = writers.open ? writers.open(arguments.output) : nullptr;
  if (!file || !file->Append(*bytes)) {
    return Refused(1, "无法写入文件“" + arguments.output + "”。");
  }
  const Delivery delivered = file->Commit();
  return delivered.ok() ? CommandLineRun{} : Refused(1, delivered.reason);
}

// The 超高方式图 of the route's sections as a DXF drawing.
CommandLineRun WriteDrawing(const RouteAnswer& answer, const RouteArguments& arguments,
                            const FileWriters& writers) {
  const RouteSections sections = ComputeRouteSections(answer.route, answer.settings);
  if (!sections.problem.ok()) {
    return Refused(2, (arguments.path == "-" ? "标准输入" : arguments.path) + "：" +
                          RouteProblemMessage(sections.problem));
  }
  const std::string name =
      arguments.path == "-" ? "" : std::filesystem::path(arguments.path).filename().string();
  const RouteReportHeading heading{arguments.project, arguments.section, arguments.designer,
                                   arguments.checker, arguments.date,    arguments.reviewer,
                                   arguments.drawing};
  const std::optional<std::string> bytes =
      DxfBytes(BuildRouteDrawing(answer.route, sections, heading, name));
  std::unique_ptr<StreamedFile> file =
      bytes && writers.open ? writers.open(arguments.output) : nullptr;
  if (!file || !file->Append(*bytes)) {
    return Refused(1, "无法写入文件“" + arguments.output + "”。");
  }
  const Delivery delivered = file->Commit();
  return delivered.ok() ? CommandLineRun{} : Refused(1, delivered.reason);
}

// The check table, or the route's rows as they are computed, to standard output or the file.
CommandLineRun WriteRows(bool check, const RouteAnswer& answer, const std::string& source,
                         const RouteArguments& arguments, const FileWriters& writers,
                         const SubgradeSource* subgrade) {
  CommandLineRun run;
  std::unique_ptr<StreamedFile> file;
  std::function<bool(std::string_view)> write;
  if (!arguments.output.empty()) {
    file = writers.open ? writers.open(arguments.output) : nullptr;
    if (!file) {
      return Refused(1, "无法写入文件“" + arguments.output + "”。");
    }
    write = [&file](std::string_view piece) { return file->Append(piece); };
  } else if (writers.out) {
    write = writers.out;
  } else {
    write = [&run](std::string_view piece) {
      run.out += piece;
      return true;
    };
  }
  RowWriter rows(arguments.output.ends_with(".csv"), write);
  RouteProblem problem;
  if (check) {
    for (const TextRow& row : CheckTable(answer.route, answer.checks)) {
      rows.Add(row);
    }
  } else if (subgrade != nullptr) {
    const TableColumns columns = ColumnsOfTable(answer.route, answer.settings);
    const std::vector<std::string> header = SubgradeHeader(*subgrade);
    rows.Add(TextRow(header.begin(), header.end()));
    std::size_t number = 0;
    problem = ForEachSubgradeStation(*subgrade, [&](const SubgradeStation& station) {
      rows.Add(SubgradeCells(*subgrade, station, ++number, columns));
    });
  } else {
    const TableColumns columns = ColumnsOfTable(answer.route, answer.settings);
    const std::vector<std::string> header = SuperelevationHeader(columns);
    rows.Add(TextRow(header.begin(), header.end()));
    std::size_t number = 0;
    problem = ForEachRouteSection(answer.route, answer.settings, [&](const RouteSection& section) {
      rows.Add(SuperelevationCells(answer.route, answer.settings, section, ++number, columns));
    });
  }
  const bool written = rows.Flush();
  if (!problem.ok()) {
    // Nothing is committed: the file named stays as it was.
    return Refused(2, source + "：" + RouteProblemMessage(problem));
  }
  if (file) {
    const Delivery delivered = file->Commit();
    return delivered.ok() ? run : Refused(1, delivered.reason);
  }
  // Standard output's writer knows why it failed and tells it (WriteCommandLineRun).
  return written ? run : CommandLineRun{1, "", ""};
}

}  // namespace

CommandLineRun RunCommandLine(const std::vector<std::string>& args, std::istream& input,
                              const FileWriters& writers) {
  const ParsedCommand command = ParseCommandLine(args);
  if (!command.ok()) {
    return Refused(2, ArgumentMessage(command) + "用法见 superelevation --help。");
  }
  switch (command.kind) {
    case CommandKind::Help:
      return {0, CommandLineHelp(), ""};
    case CommandKind::Version:
      return {0, std::string(kProgram) + " " + SUPERELEVATION_VERSION + "\n", ""};
    case CommandKind::Route:
    case CommandKind::Check:
    case CommandKind::Subgrade:
      return RunRoute(command.kind, command.route, command.settings, input, writers);
  }
  return {};
}
