// The command line's arguments: `superelevation route FILE [options]`, `check`, `subgrade`,
// --help and --version, and the window's own `--route-window [FILE]`; collected as texts, their
// settings read once (ReadSettingTexts), the first fault found and worded.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "route/computing/route_request.h"
#include "route/reading/section_settings.h"

// Arguments beyond these are refused before any is read: far more than the longest command a
// designer types (a subgrade table with every option and the report's whole title block).
inline constexpr std::size_t kMaxArguments = 1024;
inline constexpr std::size_t kMaxArgumentBytes = 4096;

// The route command's arguments as given; their settings are read once, by ReadSettingTexts.
// The settings' texts before any option: I1 cells that are all positive are a question (refused
// unless --i1 or --i1-magnitude answers it).
inline SettingTexts AskingTexts() {
  SettingTexts texts;
  texts.crown = CrownReading::Ask;
  return texts;
}

// A setting's option as given: the field of its text, the text, and its place among the arguments.
struct SettingArgument {
  SettingField field;
  std::string text;
  std::size_t position = 0;
};

struct RouteArguments {
  std::string path;    // "-": standard input (cells pasted from a spreadsheet)
  std::string output;  // empty: standard output
  // --interval, --from, --to, --width, --max-rate, --min-rate, --i1 (the normal crown of curves
  // whose I1 is missing, and of every curve where the table's I1 are all positive), --speed, and
  // the method's options (--method, --shape, --pavement …: SectionOptions); a table whose I1 are
  // all positive is read only as the designer says: --i1-magnitude reads them as the crown's
  // magnitude.
  SettingTexts texts = AskingTexts();
  // The options of DL, S, E, B′, the gradients, I1 and the design speed in the order given, every
  // one (a later one of a field replaces its text in `texts`): for the order of refusals.
  std::vector<SettingArgument> given;
  std::string criteria;  // --criteria: the criteria table's file; empty: none
  std::string breaks;    // --breaks: the station equations' file; empty: none
  std::string sheet;     // --sheet: the curve table's sheet in a workbook; empty: first
  // --breaks-sheet, --criteria-sheet, --profile-sheet, --ground-sheet: the sheet of that table's
  // workbook; empty: its first
  std::string breaks_sheet;
  std::string criteria_sheet;
  std::string profile_sheet;
  std::string ground_sheet;
  std::string profile;   // subgrade --profile: the PVI table's file
  std::string ground;    // subgrade --ground: the ground line's file; empty: none
  std::string project;   // --project: the report's 项目名称
  std::string section;   // --section: its 路段
  std::string designer;  // --designer: its 设计
  std::string checker;   // --checker: its 复核
  std::string reviewer;  // --reviewer: its 审核
  std::string drawing;   // --drawing: its 图号
  std::string date;      // --date: its 日期
};

// Route: the superelevation table; Check: the check of every transition; Subgrade: the
// 路基设计表.
enum class CommandKind { Help, Version, Route, Check, Subgrade };

enum class ArgumentFault {
  None,
  TooMany,
  TooLong,
  UnknownCommand,
  UnknownOption,
  MissingValue,
  ValueNotTaken,  // a flag given "=value": `argument` is the whole argument
  BadStation,     // --from or --to; `reason` says why
  BadInterval,    // `reason` says why
  BadWidth,       // --width; `reason` says why
  BadRate,        // --max-rate or --min-rate; `reason` says why
  BadSlope,       // --i1; `reason` says why
  BadSection,     // an option of the method or the cross section; `reason` says why
  BadSpeed,       // --speed; `reason` says why
  NoFile,
  TwoFiles,
  EmptyRange,  // --from beyond --to
  NoProfile,   // subgrade without --profile
  NoSection,   // subgrade without the cross section (--pavement)
};

struct ParsedCommand {
  CommandKind kind = CommandKind::Help;
  RouteArguments route;
  ArgumentFault fault = ArgumentFault::None;
  std::string argument;  // the argument at fault
  std::string reason;    // BadStation, BadInterval, BadSlope, EmptyRange: what the request refused
  // The route's settings read from `route.texts` (ReadSettingTexts), handed to the request.
  SettingTextsRead settings;

  bool ok() const { return fault == ArgumentFault::None; }
};

// Whether the arguments (without the program's name) are the command line's rather than the
// window's: a first argument that is a word (a command), --help, -h or --version. Options of Qt
// such as -platform still go to the window.
bool IsCommandLine(const std::vector<std::string>& args);

// The command the arguments ask for, or the first fault in them. An option that takes a value
// takes the next argument or the text after "=" in its own ("--interval=10"), alike; a flag
// (--i1-magnitude, --help) given "=…" is refused.
ParsedCommand ParseCommandLine(const std::vector<std::string>& args);

// The fault of the parsed arguments in the user's words: "没有“--foo”这个选项。".
std::string ArgumentMessage(const ParsedCommand& command);

// What the window's own arguments ask for: `--route-window [FILE]` opens the route window, with
// the curve table FILE when one follows. Other arguments are Qt's.
struct WindowRequest {
  bool route_window = false;
  std::string file;     // empty: an empty curve table
  std::string refused;  // why the arguments were refused, in the user's language; empty: not
};
WindowRequest ParseWindowArguments(const std::vector<std::string>& args);
