// The print service through libcups: the default printer's state, and PDF jobs sent to it.
#pragma once

#include <string>
#include <string_view>

// The default destination as the print service reports it at the time of the call.
struct PrinterCheck {
  bool found = false;        // the service named a default destination
  std::string name;          // its queue name
  bool stopped = false;      // printer-state is stopped (5)
  bool accepting = false;    // printer-is-accepting-jobs
  std::string state_reason;  // printer-state-reasons as the service lists them, e.g. "paused"
  // When no default was found: the service's reason (unreachable, no destinations), if it gave
  // one. Empty when found.
  std::string error;
};

// Asks the print service (CUPS_SERVER, or the client configuration) afresh for its default
// destination and that destination's state.
PrinterCheck CheckDefaultPrinter();

// A submitted job, or why there is none.
struct SubmitResult {
  int job = 0;        // the job id; 0 when no job was submitted
  std::string error;  // the service's reason when job is 0

  bool ok() const { return job != 0; }
};

// Sends the PDF document `pdf` to the queue `printer` as one job named `title`, streamed to the
// service: no copy of it is left on disk. A job that could not be completed is cancelled.
SubmitResult SubmitPdf(const std::string& printer, std::string_view pdf, const std::string& title);
