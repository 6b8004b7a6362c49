// The command line's arguments, its help, and the route command from file to table.
#include "app/route_command.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "entry/number_conversion.h"
#include "entry/prompt_texts.h"
#include "output/text_table.h"
#include "route/delimited_text.h"
#include "route/route_reader.h"
#include "route/superelevation_table.h"

namespace {

constexpr const char* kProgram = "superelevation";

constexpr const char* kHelp =
    "超高渐变段横坡计算\n"
    "\n"
    "用法：\n"
    "  superelevation                      打开计算窗口\n"
    "  superelevation route 曲线表 [选项]   计算整条路线的超高横坡表\n"
    "  superelevation --help               显示本说明\n"
    "  superelevation --version            显示版本\n"
    "\n"
    "route 的选项：\n"
    "  --interval 间距       整桩间距，以米计，默认 20\n"
    "  --normal-slope 横坡   直线段的路拱横坡 I1，以百分数计，默认 2\n"
    "  --from 桩号           从此桩号列起，默认为曲线表中最小的桩号，例如 K1+200\n"
    "  --to 桩号             列到此桩号，默认为曲线表中最大的桩号\n"
    "  --csv                 输出 CSV 文件（UTF-8 带标记，CRLF 换行）；默认输出以制表符分隔的文本\n"
    "\n"
    "曲线表为 CSV 或以制表符分隔的文本（从 WPS、Excel 复制的单元格），UTF-8 或 GB18030 编码；"
    "曲线表为 - 时从标准输入读取。\n"
    "表头须有超高渐变段两端的桩号列 ZH、HY、YH、HZ（无缓和曲线时为 K1、K2、K3、K4），转向列"
    "（转向或转角值，以“左”或“右”开头）和超高横坡列（以百分数计，不设超高的曲线留空）；"
    "交点号、QZ、ZY、YZ 等列若有也一并列出，其余列不读。\n"
    "表中列出整桩和各曲线的加桩，每个断面的左右侧横坡：直线段为路拱横坡，ZH → HY 渐变到全超高，"
    "HY → YH 保持全超高，YH → HZ 渐变回路拱横坡。\n";

struct OptionValue {
  std::string name;
  std::optional<std::string> value;  // from "--name=value"
};

OptionValue SplitOption(const std::string& argument) {
  const std::size_t equals = argument.find('=');
  if (equals == std::string::npos) {
    return {argument, std::nullopt};
  }
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

Refusal RefusalOf(NumberOutcome outcome) {
  return outcome == NumberOutcome::OutOfRange ? Refusal::OutOfRange : Refusal::NotANumber;
}

ParsedCommand Fault(ParsedCommand command, ArgumentFault fault, const std::string& argument) {
  command.fault = fault;
  command.argument = argument;
  return command;
}

// The value of option `name` read into `target`; false when it does not read.
template <class T>
bool ReadValue(ParsedCommand& command, const std::string& name, const std::string& value,
               Converted<T> (*convert)(std::string_view), std::optional<T>& target) {
  const Converted<T> read = convert(value);
  if (!read.ok()) {
    command.fault = ArgumentFault::BadValue;
    command.argument = name;
    command.refusal = RefusalOf(read.outcome);
    return false;
  }
  target = read.value;
  return true;
}

ParsedCommand ParseRoute(const std::vector<std::string>& args) {
  ParsedCommand command;
  command.kind = CommandKind::Route;
  RouteRequest& request = command.route;
  bool have_path = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& argument = args[i];
    if (argument == "-" || !argument.starts_with("-")) {
      if (have_path) {
        return Fault(command, ArgumentFault::TwoFiles, argument);
      }
      request.path = argument;
      have_path = true;
      continue;
    }
    const OptionValue option = SplitOption(argument);
    if (option.name == "--help" || option.name == "-h") {
      command.kind = CommandKind::Help;
      return command;
    }
    if (option.name == "--csv" && !option.value) {
      request.csv = true;
      continue;
    }
    const bool takes_value = option.name == "--interval" || option.name == "--normal-slope" ||
                             option.name == "--from" || option.name == "--to";
    if (!takes_value) {
      return Fault(command, ArgumentFault::UnknownOption, argument);
    }
    std::string value;
    if (option.value) {
      value = *option.value;
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      return Fault(command, ArgumentFault::MissingValue, option.name);
    }
    if (option.name == "--interval") {
      // The dialogue's interval may be negative; a route's whole stations are counted forward.
      const Converted<double> interval = ConvertDouble(value);
      if (!interval.ok() || !(interval.value > 0)) {
        return Fault(command, ArgumentFault::BadInterval, value);
      }
      request.interval = interval.value;
      continue;
    }
    bool read = false;
    if (option.name == "--normal-slope") {
      read = ReadValue(command, option.name, value, ConvertSingle, request.normal_slope);
    } else if (option.name == "--from") {
      read = ReadValue(command, option.name, value, ConvertStation, request.from);
    } else {
      read = ReadValue(command, option.name, value, ConvertStation, request.to);
    }
    if (!read) {
      command.argument = option.name + " " + value;
      return command;
    }
  }
  if (!have_path || request.path.empty()) {
    return Fault(command, ArgumentFault::NoFile, "");
  }
  if (request.from && request.to && *request.from > *request.to) {
    return Fault(command, ArgumentFault::EmptyRange, "");
  }
  return command;
}

// The explanation of a refused option value, as the dialogue gives it for that kind of value.
const EntryPrompts& KindOfOption(const std::string& argument) {
  return argument.starts_with("--normal-slope") ? prompt::kStartSlope : prompt::kStartStation;
}

std::string ArgumentMessage(const ParsedCommand& command) {
  const std::string& argument = command.argument;
  switch (command.fault) {
    case ArgumentFault::None:
      return "";
    case ArgumentFault::TooMany:
      return "参数过多：不超过 " + std::to_string(kMaxArguments) + " 个。";
    case ArgumentFault::TooLong:
      return "参数过长：每个参数不超过 " + std::to_string(kMaxArgumentBytes) + " 字节。";
    case ArgumentFault::UnknownCommand:
      return "没有“" + argument + "”这个命令。";
    case ArgumentFault::UnknownOption:
      return "没有“" + argument + "”这个选项。";
    case ArgumentFault::MissingValue:
      return "选项 " + argument + " 后面缺少数值。";
    case ArgumentFault::BadValue:
      return "“" + argument + "”：" + RefusalExplanation(KindOfOption(argument), command.refusal);
    case ArgumentFault::BadInterval:
      return "--interval “" + argument + "”：整桩间距须大于零，以米计，例如 20。";
    case ArgumentFault::NoFile:
      return "缺少曲线表：请给出 CSV 文件，或用 - 从标准输入读取。";
    case ArgumentFault::TwoFiles:
      return "只能给出一个曲线表，多出了“" + argument + "”。";
    case ArgumentFault::EmptyRange:
      return "--from 的桩号在 --to 的桩号之后（未给出的，为曲线表中最小或最大的桩号），没有要列出的"
             "断面。";
  }
  return "";
}

struct InputBytes {
  std::string bytes;
  bool ok = false;
};

// At most one byte more than a curve table may have, so that a huge file or an endless stream
// is refused without being read to its end.
InputBytes ReadLimited(std::istream& stream) {
  InputBytes input;
  input.bytes.resize(static_cast<std::size_t>(kMaxTableBytes) + 1);
  stream.read(input.bytes.data(), static_cast<std::streamsize>(input.bytes.size()));
  input.bytes.resize(static_cast<std::size_t>(stream.gcount()));
  input.ok = !stream.bad();
  return input;
}

InputBytes ReadInput(const std::string& path, std::istream& standard_input) {
  if (path == "-") {
    return ReadLimited(standard_input);
  }
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    return {};
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return {};
  }
  return ReadLimited(file);
}

CommandLineRun Refused(int status, const std::string& message) {
  return {status, "", std::string(kProgram) + "：" + message + "\n"};
}

CommandLineRun RunRoute(const RouteRequest& request, std::istream& input) {
  const std::string source = request.path == "-" ? "标准输入" : request.path;
  const InputBytes bytes = ReadInput(request.path, input);
  if (!bytes.ok) {
    return Refused(1, "无法读取曲线表“" + source + "”。");
  }
  const RouteRead read = ReadRoute(bytes.bytes);
  if (!read.problem.ok()) {
    return Refused(1, source + "：" + RouteProblemMessage(read.problem));
  }
  RouteSettings settings = DefaultRouteSettings(read.route);
  settings.interval = request.interval.value_or(settings.interval);
  settings.normal_slope = request.normal_slope.value_or(settings.normal_slope);
  settings.from = request.from.value_or(settings.from);
  settings.to = request.to.value_or(settings.to);
  if (settings.from > settings.to) {
    return Refused(2, ArgumentMessage(Fault({}, ArgumentFault::EmptyRange, "")));
  }
  const RouteSections sections = ComputeRouteSections(read.route, settings);
  if (!sections.problem.ok()) {
    return Refused(1, source + "：" + RouteProblemMessage(sections.problem));
  }
  const TextTable table = SuperelevationTable(sections);
  return {0, request.csv ? CsvBytes(table) : TabSeparatedText(table) + "\n", ""};
}

}  // namespace

bool IsCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) {
    return false;
  }
  const std::string& first = args.front();
  return !first.starts_with("-") || first == "--help" || first == "-h" || first == "--version";
}

ParsedCommand ParseCommandLine(const std::vector<std::string>& args) {
  if (args.size() > kMaxArguments) {
    return Fault({}, ArgumentFault::TooMany, "");
  }
  for (const std::string& argument : args) {
    if (argument.size() > kMaxArgumentBytes) {
      return Fault({}, ArgumentFault::TooLong, "");
    }
  }
  ParsedCommand command;
  if (args.empty() || args.front() == "--help" || args.front() == "-h" || args.front() == "help") {
    return command;
  }
  if (args.front() == "--version") {
    command.kind = CommandKind::Version;
    return command;
  }
  if (args.front() == "route") {
    return ParseRoute(args);
  }
  return Fault(command, ArgumentFault::UnknownCommand, args.front());
}

CommandLineRun RunCommandLine(const std::vector<std::string>& args, std::istream& input) {
  const ParsedCommand command = ParseCommandLine(args);
  if (!command.ok()) {
    return Refused(2, ArgumentMessage(command) + "用法见 superelevation --help。");
  }
  switch (command.kind) {
    case CommandKind::Help:
      return {0, kHelp, ""};
    case CommandKind::Version:
      return {0, std::string(kProgram) + " " + SUPERELEVATION_VERSION + "\n", ""};
    case CommandKind::Route:
      return RunRoute(command.route, input);
  }
  return {};
}
