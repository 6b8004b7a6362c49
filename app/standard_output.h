// The command line's standard output, every write checked, so that a full disk or a closed pipe
// is told rather than leaving a truncated table behind with status 0.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "app/route_command.h"

// A stream written by the command line, and the first failure of a write, flush or close.
struct CheckedOutput {
  std::FILE* file = nullptr;
  int error = 0;  // the errno value of the first failure; 0: none

  bool ok() const { return error == 0; }
};

// Writes the bytes unless an earlier write failed; whether everything written so far arrived.
bool WriteChecked(CheckedOutput& out, std::string_view bytes);

// Flushes and closes the stream, which nothing may write after; whether everything arrived.
bool CloseChecked(CheckedOutput& out);

// "写入标准输出失败：" and the reason, for standard error.
std::string StandardOutputFailed(int error);

// Writes the run's output to `out` (which may already hold the rows streamed during the run) and
// closes it, then its messages to `err`: the run's status, or 1 with StandardOutputFailed on
// `err` when the output did not all arrive.
int WriteCommandLineRun(const CommandLineRun& run, CheckedOutput& out, std::FILE* err);
int WriteCommandLineRun(const CommandLineRun& run, std::FILE* out, std::FILE* err);
