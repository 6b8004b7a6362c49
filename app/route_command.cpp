// The command line's arguments, its help, and the route command from file to table.
#include "app/route_command.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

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
#include "route/presenting/subgrade_report.h"
#include "route/presenting/subgrade_table.h"
#include "route/presenting/superelevation_table.h"
#include "route/reading/delimited_text.h"
#include "route/reading/profile_reader.h"
#include "route/reading/superelevation_criteria.h"

namespace {

constexpr const char* kProgram = "superelevation";

constexpr const char* kHelp =
    "超高渐变段横坡计算\n"
    "\n"
    "用法：\n"
    "  superelevation                        打开计算窗口\n"
    "  superelevation route 曲线表 [选项]     计算整条路线的超高横坡表\n"
    "  superelevation check 曲线表 [选项]     检查每个超高渐变段的渐变率\n"
    "  superelevation subgrade 曲线表 --profile 变坡点表 [--ground 地面线] [选项]\n"
    "                                        计算路基设计表\n"
    "  superelevation --route-window [曲线表]  打开路线超高表窗口\n"
    "  superelevation --help                 显示本说明\n"
    "  superelevation --version              显示版本\n"
    "\n"
    "route 和 check 的选项：\n"
    "  --interval 间距      断面间距 DL，以米计，大于零，默认 20\n"
    "  --from 桩号          起始桩号 S，默认为第一条曲线的 K1 向下取到 DL 的整倍数\n"
    "  --to 桩号            终止桩号 E，默认为最后一条曲线的 K4 向上取到 DL 的整倍数\n"
    "  --width 宽度         旋转轴（中线）至行车道边缘的宽度 B′，以米计；用于没有 B′ 列或\n"
    "                       B′ 为空的曲线。route 给出宽度时，超高表加列左侧、右侧边缘高差（m）\n"
    "  --output 文件        写入文件：以 .csv 结尾的为 CSV 文件（UTF-8 带标记，CRLF 换行），\n"
    "                       以 .pdf 结尾的为路线超高横坡表（PDF），\n"
    "                       以 .xlsx 结尾的为 Excel 工作簿（数字为数值，表头加粗并冻结；\n"
    "                       route 为 超高表 与 检查 两个工作表，check 为 检查，\n"
    "                       subgrade 为 路基设计表 与 检查），\n"
    "                       以 .dxf 结尾的为超高方式图（DXF 图形，route 与 subgrade；\n"
    "                       给出路面宽度时为左侧边缘、中线、右侧边缘与设计高之差）\n"
    "                       其余为以制表符分隔的文本；不给出时写到标准输出\n"
    "  --i1 横坡            路拱横坡 I1（%），用于曲线表中没有 I1 的曲线；表中的 I1 全为正值时\n"
    "                       代替表中的 I1\n"
    "  --i1-magnitude       表中的 I1 全为正值时，按路拱横坡的大小读取（取负值，如 2 为 -2）；\n"
    "                       表中的 I1 全为正值而未给出此选项或 --i1 时不予计算\n"
    "  --criteria 文件      超高取值表：列 半径（R）与 超高（I2），每行表示半径不小于该值的曲线\n"
    "                       取该超高；用于曲线表中没有 I2 的曲线，按其半径 R 查取\n"
    "  --sheet 名称         曲线表为 .xlsx 工作簿时读取的工作表，默认为第一个工作表；\n"
    "                       其余各表同此：--criteria-sheet、--breaks-sheet，subgrade 另有\n"
    "                       --profile-sheet、--ground-sheet\n"
    "  --breaks 文件        断链表：列 断链前桩号 与 断链后桩号（或一列 断链，如\n"
    "                       K3+100=K3+080），按路线次序；曲线表文件中曲线之后的断链表同此\n"
    "  --method 方式        超高方式：同步三次（默认，绕中线、两侧边缘同时按三次曲线渐变）、\n"
    "                       绕中线、绕内边线、绕外边线（先将外侧半幅转至路拱横坡成单向横坡，\n"
    "                       再整体绕旋转轴转至全超高）、绕中央分隔带边缘（有中间带的公路，\n"
    "                       两侧行车道各绕其中央分隔带边缘旋转）\n"
    "  --shape 线性|三次    后四种超高方式的渐变方式，默认 线性\n"
    "  --pavement 宽度      路面宽度 B，以米计（有中间带时为单侧行车道宽 b1）；给出时超高表\n"
    "                       加列左右侧路基宽度及左侧边缘、中线、右侧边缘与设计高之差（m）\n"
    "  --shoulder 宽度      路肩宽度 b_J，以米计，默认 0\n"
    "  --shoulder-slope 横坡  路肩横坡（%），与 I1 同号，为负值，默认同路拱横坡\n"
    "  --widening 加宽      内侧加宽值 b，以米计，用于曲线表中没有 加宽 列或该列为空的曲线\n"
    "  --widening-shape 线性|三次  加宽在渐变段内的过渡方式，默认 线性\n"
    "  --design-line 路基边缘|中线  设计高所在位置：超高加宽前的路基边缘（默认）或中线\n"
    "  --project 名称       PDF 表头的项目名称\n"
    "  --section 路段       PDF 表头的路段\n"
    "  --designer 姓名      PDF 表头的设计人\n"
    "  --checker 姓名       PDF 表头的复核人\n"
    "  --reviewer 姓名      PDF 表头的审核人\n"
    "  --drawing 图号       PDF 表头的图号\n"
    "  --date 日期          PDF 表头的日期\n"
    "  --max-rate 渐变率    最大超高渐变率 p_max，写成 1/n 或小数（如 1/175 或 0.0057）；\n"
    "                       随设计速度和旋转轴位置而定，请按现行标准取值，不给出时不判超限\n"
    "  --min-rate 渐变率    排水所需的最小渐变率 p_min，默认 1/330；route 的 PDF 按两者检查\n"
    "\n"
    "subgrade 另有选项（并须给出 --pavement）：\n"
    "  --profile 文件       变坡点表：列 变坡点桩号（桩号）、高程、竖曲线半径（R；或 切线长 T、\n"
    "                       曲线长 L），可有 坡度（%）列，与由桩号和高程算得的坡度核对；\n"
    "                       首末两行不设竖曲线，中间行留空为不设竖曲线的变坡点\n"
    "  --ground 文件        地面线表：列 桩号、地面高程；其间按直线内插，其外不列\n"
    "路基设计表在超高表各列之后加列 设计高程、地面高程、填挖高度（设计高程减地面高程，\n"
    "填为正）、左侧边缘、中线、右侧边缘设计高程（设计高程加其与设计高之差），单位 m，\n"
    "三位小数；断面另含各竖曲线的起点、变坡点和终点，名称列入 主点 列。\n"
    "桩号可写成以米计的数，或 K12+345.678。\n"
    "\n"
    "曲线表：CSV 文件或从 WPS、Excel 复制的单元格（以制表符分隔），UTF-8 或 GB18030 编码；"
    "写 - 时从标准输入读取。\n"
    "表头可在标题行之下（前 20 行内），也可占上下两行；列的次序不限，其余列不读：\n"
    "  交点（交点号、JD，可无）  曲线名称\n"
    "  转向                      右、右偏、R 为右偏，左、左偏、L 为左偏，或正数右偏、负数左偏\n"
    "                            （无转向列时，取 转角 列中的 左/右、Z/Y、L/R 或负号，\n"
    "                            或 左偏角/右偏角 两列中填写的一列）\n"
    "  K1（ZH）、K2（HY）        第一缓和曲线上超高渐变段的起点、终点桩号\n"
    "  K3（YH）、K4（HZ）        第二缓和曲线上超高渐变段的起点、终点桩号\n"
    "  I1、I2                    路拱横坡与全超高横坡，以百分数计，可带 %；\n"
    "                            I2 为 0、不设 或 无 为不设超高的曲线；I2 空时按超高取值表查取，\n"
    "                            没有超高取值表时不予计算\n"
    "  Lc（超高渐变段长度）      给出时超高渐变段止于 HY、始于 YH：K1 = HY − Lc，K4 = YH + Lc\n"
    "  ZY、YZ                    圆曲线（或 ZH = HY），须给出 Lc\n"
    "  R（半径）                 用 --criteria 查取 I2 时需要\n"
    "  B′（B、半幅宽、旋转轴至边缘宽度，可无）  该曲线的宽度 B′，以米计，可留空\n"
    "  加宽（可无）              该曲线内侧的全加宽 b，以米计，可留空\n"
    "以下每行一条曲线，按路线次序，K1 < K2 ≤ K3 < K4，且不早于上一曲线的 K4；\n"
    "交点为 起点、QD、终点、ZD 的行不读。\n"
    "未读的行和程序代为取定的数值逐条写到标准错误，以“提示：”开头。\n"
    "\n"
    "横坡的符号：边缘高于中线为正，低于中线为负。路拱横坡 I1 因此为负值（通常 −1.5～−2.5），"
    "I2 为外侧边缘的全超高（正值）；外侧边缘由 I1 经水平升至 I2，内侧边缘由 I1 降至 −I2，"
    "绕中线旋转。I1 与 I2 同号时在标准错误输出上提示，但照常计算。\n"
    "\n"
    "超高表列出 S、S + DL、S + 2DL …… 直到 E 的各断面，以及各曲线的 K1～K4 和 E，"
    "每个断面的左右侧横坡、交点、主点和段落（正常路拱、超高渐变、全超高）。\n"
    "边缘高差：边缘高出中线的高度 h = B′ × Ip / 100，以米计，负值为低于中线。"
    "横坡取表中的数值，高差保留三位小数。\n"
    "\n"
    "check 对每条曲线的两个超高渐变段（第一 K1→K2，第二 K3→K4）各列一行，不受 --interval、"
    "--from、--to 影响：\n"
    "  Lc          渐变段长度，终点桩号减起点桩号。每条曲线有第一、第二两个渐变段。\n"
    "  Δi          边缘横坡在渐变段内的变化（终值减初值，%）。外侧由 I1 变到 I2，"
    "内侧由 I1 变到 −I2，第二渐变段相反。\n"
    "  平均渐变率  边缘相对中线的高差变化 B′ × |Δi| / 100 除以 Lc，取 |Δi| 较大的一侧。"
    "这是标准公式 Lc = B′ × Δi / p 按直线渐变所假定的渐变率。\n"
    "  最大渐变率  本程序的三次曲线在渐变段中点最陡，为平均渐变率的 1.5 倍。"
    "两端的渐变率为零，超限按此值判断。\n"
    "  过零桩号    边缘横坡经过水平（0 %）的桩号，过零边为该边缘（外侧或内侧）。"
    "每个渐变段至多一侧边缘过零。\n"
    "  过零处渐变率  过零处该边缘的渐变率。横坡为零处只有渐变率不小于最小渐变率才能排水。\n"
    "  结论        "
    "满足；超限（平均）即平均渐变率已大于最大渐变率，超限（峰值）即仅最大渐变率大于它；"
    "排水不足即过零处渐变率小于最小渐变率。未给出宽度时各渐变率以横坡变化率（%/m）列出，"
    "结论为“未给出宽度”。\n"
    "渐变率写成 1/n，n 为其倒数取整。\n"
    "\n"
    "表中有误时逐条列出有误之处，不输出超高表，退出状态为 2；文件无法读写时退出状态为 1。"
    "check 有超限或排水不足的渐变段时退出状态为 3，否则为 0。\n";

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

ParsedCommand Fault(ParsedCommand command, ArgumentFault fault, const std::string& argument) {
  command.fault = fault;
  command.argument = argument;
  return command;
}

// The options of DL, S, E, B′, the gradients and I1, each with the field of its text.
constexpr std::pair<const char*, SettingField> kSettingOptions[] = {
    {"--interval", SettingField::Interval},
    {"--from", SettingField::From},
    {"--to", SettingField::To},
    {"--width", SettingField::Width},
    {"--max-rate", SettingField::MaxRate},
    {"--min-rate", SettingField::MinRate},
    {"--i1", SettingField::I1}};

std::optional<SettingField> SettingOfOption(const std::string& name) {
  for (const auto& [option, field] : kSettingOptions) {
    if (name == option) {
      return field;
    }
  }
  return std::nullopt;
}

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

// The arguments' texts as given, with the place of each setting's option, up to the first fault
// or --help; nothing is read.
ParsedCommand CollectRoute(const std::vector<std::string>& args, CommandKind kind) {
  ParsedCommand command;
  command.kind = kind;
  RouteArguments& arguments = command.route;
  bool have_path = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& argument = args[i];
    if (argument == "-" || !argument.starts_with("-")) {
      if (have_path) {
        return Fault(command, ArgumentFault::TwoFiles, argument);
      }
      arguments.path = argument;
      have_path = true;
      continue;
    }
    const OptionValue option = SplitOption(argument);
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
    if (option.name == "--i1-magnitude" && !option.value) {
      arguments.texts.crown = CrownReading::Magnitude;
      continue;
    }
    const std::optional<SettingField> setting = SettingOfOption(option.name);
    const SectionOption* section_option = SectionOptionOf(option.name);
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
    const bool takes_value = subgrade_file || section_option != nullptr || table_sheet != nullptr ||
                             setting || option.name == "--output" || option.name == "--criteria" ||
                             option.name == "--breaks" || option.name == "--sheet" ||
                             heading_text != nullptr;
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
      SettingText(arguments.texts, *setting) = value;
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
    default:
      return Fault(command, ArgumentFault::BadStation, option_and_text);
  }
}

// The first problem of the field among `problems`, or none.
const FieldProblem* ProblemOf(const std::vector<FieldProblem>& problems, SettingField field) {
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
  command.settings = ReadSettingTexts(arguments.texts);
  for (std::size_t g = 0; g < arguments.given.size(); ++g) {
    const SettingArgument& given = arguments.given[g];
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
    SettingText(alone, given.field) = given.text;
    const SettingTextsRead read = ReadSettingTexts(alone);
    if (const FieldProblem* problem = ProblemOf(read.problems, given.field)) {
      return SettingFault(command, given, *problem);
    }
  }
  if (!command.ok() || command.kind == CommandKind::Help) {
    return command;
  }
  // The method and the cross section, read together: the widening is bounded by the pavement.
  for (const FieldProblem& problem : command.settings.problems) {
    for (const SectionOption& option : SectionOptions()) {
      if (problem.field == option.id) {
        command.reason = SettingRefusalReason(problem);
        const std::string& value = arguments.texts.section.*option.text;
        return Fault(
            command, ArgumentFault::BadSection,
            value.empty() ? option.option : option.option + std::string(" “") + value + "”");
      }
    }
  }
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
  if (kind == CommandKind::Check) {
    range.settings.from.reset();
  }
  const std::vector<FieldProblem> order =
      SettingOrderProblems(range, arguments.texts, arguments.breaks.empty());
  if (const FieldProblem* problem = ProblemOf(order, SettingField::To)) {
    command.reason = SettingRefusalReason(*problem);
    return Fault(command, ArgumentFault::EmptyRange, "");
  }
  return command;
}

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
    case ArgumentFault::NoFile:
      return "缺少曲线表：请给出 CSV 文件，或用 - 从标准输入读取。";
    case ArgumentFault::TwoFiles:
      return "只能给出一个曲线表，多出了“" + argument + "”。";
    case ArgumentFault::EmptyRange:
      return command.reason;
    case ArgumentFault::NoProfile:
      return "缺少变坡点表：路基设计表须用 --profile 给出纵断面的变坡点表。";
    case ArgumentFault::NoSection:
      return "路基设计表须给出路基横断面：请用 --pavement 给出路面宽度（及 --shoulder 路肩宽度），"
             "以求出路基宽度和边缘的设计高程。";
  }
  return "";
}

// At most one byte more than a curve table may have, so that an endless stream is refused
// without being read to its end.
FileRead ReadLimited(std::istream& stream) {
  FileRead input;
  input.bytes.resize(static_cast<std::size_t>(kMaxTableBytes) + 1);
  errno = 0;
  stream.read(input.bytes.data(), static_cast<std::streamsize>(input.bytes.size()));
  input.bytes.resize(static_cast<std::size_t>(stream.gcount()));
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
  const std::optional<std::string> bytes = XlsxBytesOfTables(tables);
  std::unique_ptr<StreamedFile> file =
      bytes && writers.open ? writers.open(arguments.output) : nullptr;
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

CommandLineRun RunCommandLine(const std::vector<std::string>& args, std::istream& input,
                              const FileWriters& writers) {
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
    case CommandKind::Check:
    case CommandKind::Subgrade:
      return RunRoute(command.kind, command.route, command.settings, input, writers);
  }
  return {};
}

WindowRequest ParseWindowArguments(const std::vector<std::string>& args) {
  WindowRequest request;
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
