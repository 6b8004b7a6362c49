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
  std::optional<float> i1;  // --i1: the normal crown of curves whose I1 is missing
  std::string criteria;     // --criteria: the criteria table's file; empty: none
};

enum class CommandKind { Help, Version, Route };

enum class ArgumentFault {
  None,
  TooMany,
  TooLong,
  UnknownCommand,
  UnknownOption,
  MissingValue,
  BadStation,   // --from or --to; `refusal` says why
  BadInterval,  // not a number above zero
  BadSlope,     // --i1; `refusal` says why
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

struct CommandLineRun {
  int status = 0;   // 0 done; 1 a file that cannot be read or written; 2 refused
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
// writer not given: refused). A refused table writes nothing.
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
