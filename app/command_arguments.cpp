// The command line's arguments collected, read once and refused in the user's words.
#include "app/command_arguments.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "notation/number_text.h"
#include "route/presenting/route_messages.h"
#include "route/presenting/setting_refusals.h"

namespace {

// The name and, when the argument holds '=', the text after it, split by SplitOption before the
// option is looked up.
struct OptionValue {
  std::string name;
  std::optional<std::string> value;  // from "--name=value"
};

// Splits at the first '=' only, so "--from=K1=2" gives name "--from" and value "K1=2". "--width="
// gives a present but empty value, which CollectRoute then refuses as missing. Without '=' the
// whole argument is the name and the value is nullopt.
OptionValue SplitOption(const std::string& argument) {
  const std::size_t equals = argument.find('=');
  if (equals == std::string::npos) {
    return {argument, std::nullopt};
  }
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

// Takes the command by value and returns it with the fault and its argument set. Every caller
// returns the result at once, so the first fault found ends the parse.
ParsedCommand Fault(ParsedCommand command, ArgumentFault fault, const std::string& argument) {
  command.fault = fault;
  command.argument = argument;
  return command;
}

// The options of DL, S, E, B′, the gradients, I1 and the design speed, each with the field of its
// text.
constexpr std::pair<const char*, SettingField> kSettingOptions[] = {
    {"--interval", SettingField::Interval},
    {"--from", SettingField::From},
    {"--to", SettingField::To},
    {"--width", SettingField::Width},
    {"--max-rate", SettingField::MaxRate},
    {"--min-rate", SettingField::MinRate},
    {"--i1", SettingField::I1},
    {"--speed", SettingField::Speed}};

// Exact comparison with the table's names, so an argument carrying "=value" must go through
// SplitOption first; nullopt for any other option.
std::optional<SettingField> SettingOfOption(const std::string& name) {
  for (const auto& [option, field] : kSettingOptions) {
    if (name == option) {
      return field;
    }
  }
  return std::nullopt;
}

// The reverse lookup, used to put the option's name in a refusal; an empty text for a field the
// table lacks.
const char* SettingOption(SettingField field) {
  for (const auto& [option, known] : kSettingOptions) {
    if (field == known) {
      return option;
    }
  }
  return "";
}

// The text of one of those fields among the settings' texts.
std::string& SettingText(SettingTexts& texts, SettingField field) {
  // The default case returns the I1 text for any field not named here, Speed included, which is
  // why SetSettingText handles Speed before calling this.
  switch (field) {
    case SettingField::Interval:
      return texts.interval;
    case SettingField::From:
      return texts.from;
    case SettingField::To:
      return texts.to;
    case SettingField::Width:
      return texts.width;
    case SettingField::MaxRate:
      return texts.max_rate;
    case SettingField::MinRate:
      return texts.min_rate;
    default:
      return texts.i1;
  }
}

// Writes the text of one of those fields among the settings' texts: the design speed's, given.
void SetSettingText(SettingTexts& texts, SettingField field, const std::string& text) {
  // Speed first: through SettingText it would land on the I1 text.
  if (field == SettingField::Speed) {
    texts.speed = text;
  } else {
    SettingText(texts, field) = text;
  }
}

// The arguments' texts as given, with the place of each setting's option, up to the first fault
// or --help; nothing is read.
ParsedCommand CollectRoute(const std::vector<std::string>& args, CommandKind kind) {
  // args[0] is the command word that chose `kind`, so the loop starts at 1.
  ParsedCommand command;
  command.kind = kind;
  RouteArguments& arguments = command.route;
  bool have_path = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& argument = args[i];
    // A lone "-" counts as the path (standard input), like any argument not starting with '-'. A
    // second path is refused with that argument as given.
    if (argument == "-" || !argument.starts_with("-")) {
      if (have_path) {
        return Fault(command, ArgumentFault::TwoFiles, argument);
      }
      arguments.path = argument;
      have_path = true;
      continue;
    }
    const OptionValue option = SplitOption(argument);
    // A flag takes no value, not even after "=".
    const bool flag =
        option.name == "--help" || option.name == "-h" || option.name == "--i1-magnitude";
    // Checked before --help is honoured, so "--help=x" is a fault rather than a request for help.
    if (flag && option.value) {
      return Fault(command, ArgumentFault::ValueNotTaken, argument);
    }
    // Arguments after --help are not examined, and faults in them are not reported.
    if (option.name == "--help" || option.name == "-h") {
      command.kind = CommandKind::Help;
      return command;
    }
    // The report's heading: texts taken as given.
    std::string* heading_text = option.name == "--project"    ? &arguments.project
                                : option.name == "--section"  ? &arguments.section
                                : option.name == "--designer" ? &arguments.designer
                                : option.name == "--checker"  ? &arguments.checker
                                : option.name == "--reviewer" ? &arguments.reviewer
                                : option.name == "--drawing"  ? &arguments.drawing
                                : option.name == "--date"     ? &arguments.date
                                                              : nullptr;
    // A flag with nothing to store beyond the crown reading; a later --i1 still sets its own text.
    if (option.name == "--i1-magnitude") {
      arguments.texts.crown = CrownReading::Magnitude;
      continue;
    }
    const std::optional<SettingField> setting = SettingOfOption(option.name);
    const SectionOption* section_option = SectionOptionOf(option.name);
    // --profile and --ground take values only for subgrade. For the other commands they fall
    // through to UnknownOption below.
    const bool subgrade_file =
        kind == CommandKind::Subgrade && (option.name == "--profile" || option.name == "--ground");
    // A table's sheet in its workbook, by the table's option: --breaks-sheet for --breaks.
    std::string* table_sheet = option.name == "--breaks-sheet"     ? &arguments.breaks_sheet
                               : option.name == "--criteria-sheet" ? &arguments.criteria_sheet
                               : kind == CommandKind::Subgrade && option.name == "--profile-sheet"
                                   ? &arguments.profile_sheet
                               : kind == CommandKind::Subgrade && option.name == "--ground-sheet"
                                   ? &arguments.ground_sheet
                                   : nullptr;
    // Anything that neither takes a value nor was handled above is unknown, reported by its name
    // without any "=value".
    const bool takes_value = subgrade_file || section_option != nullptr || table_sheet != nullptr ||
                             setting || option.name == "--output" || option.name == "--criteria" ||
                             option.name == "--breaks" || option.name == "--sheet" ||
                             heading_text != nullptr;
    if (!takes_value) {
      return Fault(command, ArgumentFault::UnknownOption, option.name);
    }
    std::string value;
    // The next argument is taken whatever it starts with: in "--from -5" the value is "-5", and i
    // moves past it so the loop does not read it again.
    if (option.value) {
      value = *option.value;
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      return Fault(command, ArgumentFault::MissingValue, option.name);
    }
    // An empty text, whether "--width=" or an empty next argument, is refused like a missing one.
    if (value.empty()) {
      return Fault(command, ArgumentFault::MissingValue, option.name);
    }
    if (heading_text != nullptr) {
      *heading_text = value;
    } else if (section_option != nullptr) {
      arguments.texts.section.*section_option->text = value;
    } else if (option.name == "--output") {
      arguments.output = value;
    } else if (option.name == "--sheet") {
      arguments.sheet = value;
    } else if (table_sheet != nullptr) {
      *table_sheet = value;
    } else if (setting) {
      SetSettingText(arguments.texts, *setting, value);
      // Besides the text in `texts`, where a later option of the field overwrites it, each
      // occurrence is kept in order; the position is the index of the argument that held the
      // value.
      arguments.given.push_back({*setting, value, i});
    } else if (option.name == "--criteria") {
      arguments.criteria = value;
    } else if (option.name == "--breaks") {
      arguments.breaks = value;
    } else if (subgrade_file) {
      (option.name == "--profile" ? arguments.profile : arguments.ground) = value;
    }
  }
  return command;
}

// The fault of a setting's refused text, at its option.
ParsedCommand SettingFault(ParsedCommand command, const SettingArgument& given,
                           const FieldProblem& problem) {
  // Stations and rates carry "option text" as the argument, for example "--from K1+200", because
  // their messages in ArgumentMessage name no option; the others carry only the text, and their
  // message adds the option.
  command.reason = SettingRefusalReason(problem);
  const std::string option_and_text = std::string(SettingOption(given.field)) + " " + given.text;
  switch (given.field) {
    case SettingField::Interval:
      return Fault(command, ArgumentFault::BadInterval, given.text);
    case SettingField::Width:
      return Fault(command, ArgumentFault::BadWidth, given.text);
    case SettingField::I1:
      return Fault(command, ArgumentFault::BadSlope, given.text);
    case SettingField::MaxRate:
    case SettingField::MinRate:
      return Fault(command, ArgumentFault::BadRate, option_and_text);
    case SettingField::Speed:
      return Fault(command, ArgumentFault::BadSpeed, given.text);
    default:
      return Fault(command, ArgumentFault::BadStation, option_and_text);
  }
}

// The first problem of the field among `problems`, or none.
const FieldProblem* ProblemOf(const std::vector<FieldProblem>& problems, SettingField field) {
  // Only the first problem of the field counts, even when the read found several.
  const auto found = std::find_if(problems.begin(), problems.end(),
                                  [field](const FieldProblem& p) { return p.field == field; });
  return found == problems.end() ? nullptr : &*found;
}

// The arguments collected, their settings read once (ReadSettingTexts), and the first fault: a
// setting's refused text or a fault of the arguments, whichever stands first; then the method's
// and the cross section's (in the order of their options), the missing files and cross section,
// and last the range S..E by number.
ParsedCommand ParseRoute(const std::vector<std::string>& args, CommandKind kind) {
  ParsedCommand command = CollectRoute(args, kind);
  const RouteArguments& arguments = command.route;
  // Read once, from the final texts, even when collecting stopped at a fault; `given` holds only
  // the settings before that fault, so a bad setting standing earlier wins over it.
  command.settings = ReadSettingTexts(arguments.texts);
  for (std::size_t g = 0; g < arguments.given.size(); ++g) {
    const SettingArgument& given = arguments.given[g];
    // Whether a later argument gives the same field, in which case the combined read's problem
    // belongs to that later one.
    const bool replaced = std::any_of(
        arguments.given.begin() + static_cast<std::ptrdiff_t>(g) + 1, arguments.given.end(),
        [&given](const SettingArgument& later) { return later.field == given.field; });
    if (!replaced) {
      if (const FieldProblem* problem = ProblemOf(command.settings.problems, given.field)) {
        return SettingFault(command, given, *problem);
      }
      continue;
    }
    // Given again: the earlier text, which the later one replaced, is read alone in its place.
    SettingTexts alone;
    SetSettingText(alone, given.field, given.text);
    const SettingTextsRead read = ReadSettingTexts(alone);
    if (const FieldProblem* problem = ProblemOf(read.problems, given.field)) {
      return SettingFault(command, given, *problem);
    }
  }
  // Setting faults have been checked already, so a bad setting given before --help is still
  // reported.
  if (!command.ok() || command.kind == CommandKind::Help) {
    return command;
  }
  // The method and the cross section, read together: the widening is bounded by the pavement.
  for (const FieldProblem& problem : command.settings.problems) {
    for (const SectionOption& option : SectionOptions()) {
      if (problem.field == option.id) {
        command.reason = SettingRefusalReason(problem);
        const std::string& value = arguments.texts.section.*option.text;
        // The argument is the option alone when its text is empty, otherwise the option followed
        // by its quoted text.
        return Fault(
            command, ArgumentFault::BadSection,
            value.empty() ? option.option : option.option + std::string(" “") + value + "”");
      }
    }
  }
  // Files and the cross section are checked only once every value has passed.
  if (arguments.path.empty()) {
    return Fault(command, ArgumentFault::NoFile, "");
  }
  if (kind == CommandKind::Subgrade && arguments.profile.empty()) {
    return Fault(command, ArgumentFault::NoProfile, "");
  }
  if (kind == CommandKind::Subgrade && !command.settings.settings.method.section) {
    return Fault(command, ArgumentFault::NoSection, "");
  }
  // Every value read alone; what is left to refuse is the range they make together, by number
  // unless station equations are given, by which a smaller number may lie further on. The check
  // has no range.
  SettingTextsRead range = command.settings;
  // From is cleared in a copy, so command.settings keeps it while no range is checked for the
  // check.
  if (kind == CommandKind::Check) {
    range.settings.from.reset();
  }
  // The last argument is true when no station-equation file was given, which makes the order a
  // plain comparison of numbers.
  const std::vector<FieldProblem> order =
      SettingOrderProblems(range, arguments.texts, arguments.breaks.empty());
  // Of the order problems only the one on To is refused, as an empty range.
  if (const FieldProblem* problem = ProblemOf(order, SettingField::To)) {
    command.reason = SettingRefusalReason(*problem);
    return Fault(command, ArgumentFault::EmptyRange, "");
  }
  return command;
}

}  // namespace

std::string ArgumentMessage(const ParsedCommand& command) {
  const std::string& argument = command.argument;
  switch (command.fault) {
    case ArgumentFault::None:
      return "";
    case ArgumentFault::TooMany:
      return "参数过多：不超过 " + WholeNumberText(kMaxArguments) + " 个。";
    case ArgumentFault::TooLong:
      return "参数过长：每个参数不超过 " + WholeNumberText(kMaxArgumentBytes) + " 字节。";
    case ArgumentFault::UnknownCommand:
      return "没有“" + argument + "”这个命令。";
    case ArgumentFault::UnknownOption:
      return "没有“" + argument + "”这个选项。";
    case ArgumentFault::MissingValue:
      return "选项 " + argument + " 后面缺少数值。";
    case ArgumentFault::ValueNotTaken: {
      // This fault is set only when the argument held '=', so `equals` is found; substr(equals)
      // keeps the '=': "--help=x" gives "--help" and "=x".
      const std::size_t equals = argument.find('=');
      return "选项 " + argument.substr(0, equals) + " 不带数值，多出了“" + argument.substr(equals) +
             "”。";
    }
    case ArgumentFault::BadStation:
      return "“" + argument + "”：" + command.reason;
    case ArgumentFault::BadInterval:
      return "--interval “" + argument + "”：" + command.reason;
    case ArgumentFault::BadWidth:
      return "--width “" + argument + "”：" + command.reason;
    case ArgumentFault::BadRate:
      return "“" + argument + "”：" + command.reason;
    case ArgumentFault::BadSlope:
      return "--i1 “" + argument + "”：" + command.reason;
    case ArgumentFault::BadSection:
      return argument + "：" + command.reason;
    case ArgumentFault::BadSpeed:
      return "--speed “" + argument + "”：" + command.reason;
    case ArgumentFault::NoFile:
      return "缺少曲线表：请给出 CSV 文件，或用 - 从标准输入读取。";
    case ArgumentFault::TwoFiles:
      return "只能给出一个曲线表，多出了“" + argument + "”。";
    case ArgumentFault::EmptyRange:
      return command.reason;
    case ArgumentFault::NoProfile:
      return "缺少变坡点表：路基设计表须用 --profile 给出纵断面的变坡点表。";
    case ArgumentFault::NoSection:
      return SubgradeWithoutSectionText(SectionGivenIn::Options) + "。";
  }
  // Reached only by a value outside the enumeration.
  return "";
}

bool IsCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) {
    return false;
  }
  const std::string& first = args.front();
  // A first argument not starting with '-' goes to the command line even if it names no command,
  // so ParseCommandLine can refuse it. "--route-window" starts with '-', so it goes to the window.
  return !first.starts_with("-") || first == "--help" || first == "-h" || first == "--version";
}

ParsedCommand ParseCommandLine(const std::vector<std::string>& args) {
  // Both limits are checked before anything else, --help included.
  if (args.size() > kMaxArguments) {
    return Fault({}, ArgumentFault::TooMany, "");
  }
  for (const std::string& argument : args) {
    if (argument.size() > kMaxArgumentBytes) {
      return Fault({}, ArgumentFault::TooLong, "");
    }
  }
  ParsedCommand command;
  // Empty arguments and every form of help leave the default command: kind Help, no fault.
  if (args.empty() || args.front() == "--help" || args.front() == "-h" || args.front() == "help") {
    return command;
  }
  if (args.front() == "--version") {
    command.kind = CommandKind::Version;
    return command;
  }
  // Route, check and subgrade share the parse, which differs only by `kind`.
  if (args.front() == "route") {
    return ParseRoute(args, CommandKind::Route);
  }
  if (args.front() == "check") {
    return ParseRoute(args, CommandKind::Check);
  }
  if (args.front() == "subgrade") {
    return ParseRoute(args, CommandKind::Subgrade);
  }
  return Fault(command, ArgumentFault::UnknownCommand, args.front());
}

WindowRequest ParseWindowArguments(const std::vector<std::string>& args) {
  WindowRequest request;
  // The same limits as ParseCommandLine, worded directly into `refused` because a WindowRequest
  // carries no fault.
  if (args.size() > kMaxArguments) {
    request.refused = "参数过多：不超过 " + WholeNumberText(kMaxArguments) + " 个。";
    return request;
  }
  for (const std::string& argument : args) {
    if (argument.size() > kMaxArgumentBytes) {
      request.refused =
          "参数过长：每个参数不超过 " + WholeNumberText(kMaxArgumentBytes) + " 字节。";
      return request;
    }
  }
  // Other arguments are skipped, so Qt's options pass through. Each --route-window followed by a
  // word overwrites the file. A following argument starting with '-', a lone "-" included, is not
  // taken as the file.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--route-window") {
      continue;
    }
    request.route_window = true;
    if (i + 1 < args.size() && !args[i + 1].starts_with("-")) {
      request.file = args[++i];
    }
  }
  return request;
}
