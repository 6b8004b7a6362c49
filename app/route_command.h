// The command line: `superelevation route FILE [options]`, --help and --version, without Qt.
//
// How a route flows through the folders:
//   app/    ParseCommandLine reads the arguments, RunCommandLine reads the file's bytes;
//   route/  ReadRoute decodes them (DecodeTableText), splits the cells (SplitDelimited), knows
//           the columns (ColumnOfHeader) and reads and checks the curves; ComputeRouteSections
//           stations the route and takes each section's slopes from ComputeSectionSlopes (calc/);
//           SuperelevationTable writes the cells with FormatStation and FormatFixed (entry/);
//   output/ TabSeparatedText or CsvBytes write the table; app/ hands it to standard output or
//           writes the file named by --output.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "base/report.h"
#include "entry/refusal_texts.h"

// Arguments beyond these are refused before any is read.
inline constexpr std::size_t kMaxArguments = 32;
inline constexpr std::size_t kMaxArgumentBytes = 4096;

struct RouteRequest {
  std::string path;    // "-": standard input (cells pasted from a spreadsheet)
  std::string output;  // empty: standard output
  std::optional<double> interval;
  std::optional<double> from;
  std::optional<double> to;
  std::optional<double> width;     // --width: B′ for the curves without a width of their own
  std::optional<double> max_rate;  // --max-rate (check only)
  std::optional<double> min_rate;  // --min-rate (check only)
};

// Route: the superelevation table; Check: the check of every transition.
enum class CommandKind { Help, Version, Route, Check };

enum class ArgumentFault {
  None,
  TooMany,
  TooLong,
  UnknownCommand,
  UnknownOption,
  MissingValue,
  BadStation,   // --from or --to; `refusal` says why
  BadInterval,  // not a number above zero
  BadWidth,     // --width: not a length above zero
  BadRate,      // --max-rate or --min-rate: neither 1/n nor a decimal above zero
  NoFile,
  TwoFiles,
  EmptyRange,  // --from beyond --to
};

struct ParsedCommand {
  CommandKind kind = CommandKind::Help;
  RouteRequest route;
  ArgumentFault fault = ArgumentFault::None;
  std::string argument;  // the argument at fault
  Refusal refusal = Refusal::NotANumber;

  bool ok() const { return fault == ArgumentFault::None; }
};

// The check's status when a transition is 超限 or 排水不足, so that a script can stop on it.
inline constexpr int kCheckFailedStatus = 3;

struct CommandLineRun {
  int status = 0;   // 0 done; 1 a file that cannot be read or written; 2 refused; 3 check failed
  std::string out;  // for standard output
  std::string err;  // for standard error, one message a line
};

// Whether the arguments (without the program's name) are the command line's rather than the
// window's: a first argument that is a word (a command), --help, -h or --version. Options of Qt
// such as -platform still go to the window.
bool IsCommandLine(const std::vector<std::string>& args);

// The command the arguments ask for, or the first fault in them.
ParsedCommand ParseCommandLine(const std::vector<std::string>& args);

// The command's files, written by the window's layer (QSaveFile: whole or not at all), which the
// core cannot reach. Each answers where the file went, or why not in the user's words.
struct FileWriters {
  std::function<Delivery(const Report& report, const std::string& path)> pdf;
  std::function<Delivery(const std::string& path, const std::string& bytes)> bytes;
};

// Runs the command: the help, the version, or the route's superelevation table from its file
// (standard input for "-"): tab-separated to standard output, or into the --output file through
// `writers`, as CSV when its name ends in .csv, as the route report when it ends in .pdf (a
// writer not given: refused). A refused table writes nothing. `check` writes the check table in
// the same forms (the PDF a route report of the check alone). Curves whose I1 and I2 have the
// same sign are noted on standard error, and nothing is refused for them.
CommandLineRun RunCommandLine(const std::vector<std::string>& args, std::istream& input,
                              const FileWriters& writers = {});

// What the window's own arguments ask for: `--route-window [FILE]` opens the route window, with
// the curve table FILE when one follows. Other arguments are Qt's.
struct WindowRequest {
  bool route_window = false;
  std::string file;     // empty: an empty curve table
  std::string refused;  // why the arguments were refused, in the user's language; empty: not
};
WindowRequest ParseWindowArguments(const std::vector<std::string>& args);
