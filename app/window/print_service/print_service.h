// The print service through libcups: the default printer's state, and PDF jobs sent to it. Every
// wait for the service ends after kServiceWaitSeconds; the calls may run on any thread.
#pragma once

#include <string>
#include <string_view>

inline constexpr int kServiceWaitSeconds = 10;

// The default destination as the print service reports it at the time of the call.
struct PrinterCheck {
  bool found = false;        // the service named a default destination
  std::string name;          // its queue name
  bool stopped = false;      // printer-state is stopped (5)
  bool accepting = false;    // printer-is-accepting-jobs
  std::string state_reason;  // printer-state-reasons as the service lists them, e.g. "paused"
  // The service took the connection but did not answer in time.
  bool unresponsive = false;
  std::string server;  // the service asked: host and port, or its socket
  // When no default was found: the service's reason (unreachable, no destinations), if it gave
  // one. Empty when found.
  std::string error;
};

// The print service the calls ask: host and port, or its socket.
std::string PrintServerName();

// Asks the print service (CUPS_SERVER, or the client configuration) afresh for its default
// destination and that destination's state.
PrinterCheck CheckDefaultPrinter();

enum class SubmitFailure {
  None,
  Refused,       // the service refused the job: `error` says why
  Unresponsive,  // the service took the connection but did not answer in time
  ServiceGone,   // no service answers any more
  PrinterGone,   // the queue no longer exists
};

// A submitted job, or why there is none.
struct SubmitResult {
  int job = 0;  // the job id; 0 when no job was submitted
  SubmitFailure failure = SubmitFailure::None;
  std::string error;  // the service's reason when no job was submitted

  bool ok() const { return failure == SubmitFailure::None; }
};

// Sends the PDF document `pdf` to the queue `printer` as one job named `title`, streamed to the
// service: no copy of it is left on disk. A job that could not be completed is cancelled.
SubmitResult SubmitPdf(const std::string& printer, std::string_view pdf, const std::string& title);

// Cancels job `job` of the queue, as when the user cancelled while it was being sent.
void CancelJob(const std::string& printer, int job);
