// The command line's commands, without Qt: `superelevation route FILE [options]`, `check` and
// `subgrade` from the curve table's file to their tables and files, --help and --version; their
// arguments are read by command_arguments.h.
//
// How a route flows through the folders:
//   app/      ParseCommandLine reads the arguments, RunCommandLine reads the file's bytes
//             (ReadFileUpTo) and asks for the route;
//   route/    AnswerRouteRequest reads the table (ReadRoute: DecodeTableText, SplitDelimited,
//             ColumnOfHeader, the curves and their checks) with the settings the command line
//             read (ReadSettingTexts);
//             ForEachRouteSection stations the route and takes each section's slopes from
//             ComputeSectionSlopes (calc/); SuperelevationCells writes a row's cells;
//   notation/ FormatStation, FormatFixed and WholeNumberText write the numbers;
//   output/   TabSeparatedLine or CsvLine write the row; app/ hands each row on to standard
//             output (every byte checked: standard_output.h) or to the file named by --output,
//             which must not be the curve table itself, as it is computed.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_arguments.h"
#include "base/report.h"
#include "route/computing/route_request.h"

// The check's status when a transition is 超限 or 排水不足, so that a script can stop on it.
inline constexpr int kCheckFailedStatus = 3;

struct CommandLineRun {
  int status = 0;   // 0 done; 1 a file that cannot be read or written; 2 refused
  std::string out;  // for standard output
  std::string err;  // for standard error, one message a line
};

// A file written piece by piece that takes the place of the old one only when it is committed
// whole: the old file stays as it was when anything fails or the file is never committed.
class StreamedFile {
 public:
  virtual ~StreamedFile() = default;
  // Appends the bytes; false once a write has failed, whose reason Commit then gives.
  virtual bool Append(std::string_view bytes) = 0;
  // The file written, or why not in the user's words.
  virtual Delivery Commit() = 0;
};

// The command's outputs, written by the window's layer (QSaveFile: whole or not at all), which
// the core cannot reach. Each answers where the file went, or why not in the user's words.
struct FileWriters {
  std::function<Delivery(const Report& report, const std::string& path)> pdf;
  // A file to be written at the path, piece by piece.
  std::function<std::unique_ptr<StreamedFile>(const std::string& path)> open;
  // Standard output, handed the table as it is computed; false when a write failed. Not given:
  // the table is collected in CommandLineRun::out.
  std::function<bool(std::string_view bytes)> out;
};

// Runs the command: the help, the version, or the route's superelevation table from its file
// (standard input for "-"): tab-separated to standard output, or into the --output file through
// `writers`, as CSV when its name ends in .csv, as the route report when it ends in .pdf (a
// writer not given: refused). The table's rows are written as they are computed, so that a route
// of any length takes little memory. A refused table writes nothing. `check` writes the check
// table in the same forms (the PDF a route report of the check alone) and ends with status
// kCheckFailedStatus when a transition is 超限 or 排水不足. Curves whose I1 and I2 have the same
// sign are noted on standard error, and nothing is refused for them.
CommandLineRun RunCommandLine(const std::vector<std::string>& args, std::istream& input,
                              const FileWriters& writers = {});
