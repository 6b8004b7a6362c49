// CheckDefaultPrinter and SubmitPdf on a connection of their own whose waits are bounded.
#include "app/window/print_service/print_service.h"

#include <cups/cups.h>

#include <chrono>

namespace {

std::string OptionText(const cups_dest_t& dest, const char* name) {
  const char* value = cupsGetOption(name, dest.num_options, dest.options);
  return value ? value : "";
}

// libcups's own connection waits up to a minute for every answer; this one gives up once its
// requests together have waited kServiceWaitSeconds, and remembers that it did.
class Connection {
 public:
  // The budget counts from here, so connecting uses part of it: httpConnect2 itself waits at most
  // kServiceWaitSeconds * 1000 ms, which is 10000 ms for 10 seconds. http_ stays null when no
  // service accepts the connection.
  Connection() : start_(std::chrono::steady_clock::now()) {
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         kServiceWaitSeconds * 1000, nullptr);
    if (http_ != nullptr) {
      // Asked every second, so that one call of several requests keeps to the whole budget.
      httpSetTimeout(http_, 1.0, &Connection::KeepWaiting, this);
    }
  }
  ~Connection() {
    if (http_ != nullptr) {
      httpClose(http_);
    }
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  http_t* http() const { return http_; }
  bool timed_out() const { return timed_out_; }

 private:
  // libcups calls this when a wait has run its second. Returning 1 keeps waiting and 0 gives up.
  // With 10 seconds allowed, a call 10.4 s after start marks timed_out_ and stops the request.
  static int KeepWaiting(http_t*, void* self) {
    auto* connection = static_cast<Connection*>(self);
    const auto waited = std::chrono::steady_clock::now() - connection->start_;
    if (waited < std::chrono::seconds(kServiceWaitSeconds)) {
      return 1;
    }
    connection->timed_out_ = true;
    return 0;
  }

  std::chrono::steady_clock::time_point start_;
  http_t* http_ = nullptr;
  bool timed_out_ = false;
};

// Asks for the queue on the same connection and frees the answer, one destination or none.
bool QueueExists(http_t* http, const std::string& printer) {
  cups_dest_t* dest = cupsGetNamedDest(http, printer.c_str(), nullptr);
  cupsFreeDests(dest == nullptr ? 0 : 1, dest);
  return dest != nullptr;
}

}  // namespace

// A path starting with '/' is a local socket and is given as it is; anything else is a host, given
// as "host:port".
std::string PrintServerName() {
  const char* server = cupsServer();
  if (server[0] == '/') {
    return server;
  }
  return std::string(server) + ":" + std::to_string(ippPort());
}

PrinterCheck CheckDefaultPrinter() {
  PrinterCheck check;
  check.server = PrintServerName();
  // Each call opens and closes its own connection, so its budget starts afresh.
  const Connection connection;
  if (connection.http() == nullptr) {
    // No service listens: the machine has no printer.
    check.error = cupsLastErrorString();
    return check;
  }
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(connection.http(), &dests);
  const ipp_status_t status = cupsLastError();
  // A list gathered from a wait that was cut off is not trusted: the check reports unresponsive,
  // with found false and no error.
  if (connection.timed_out()) {
    check.unresponsive = true;
  } else if (const cups_dest_t* dest = cupsGetDest(nullptr, nullptr, count, dests)) {
    check.found = true;
    check.name = dest->name;
    check.stopped = OptionText(*dest, "printer-state") == "5";
    check.accepting = OptionText(*dest, "printer-is-accepting-jobs") == "true";
    check.state_reason = OptionText(*dest, "printer-state-reasons");
  } else if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
    check.error = cupsLastErrorString();
  }
  cupsFreeDests(count, dests);
  return check;
}

SubmitResult SubmitPdf(const std::string& printer, std::string_view pdf, const std::string& title) {
  const Connection connection;
  http_t* http = connection.http();
  // A null connection means no service accepted it, so no job was attempted.
  if (http == nullptr) {
    return {0, SubmitFailure::ServiceGone, cupsLastErrorString()};
  }
  // The order of checks is deliberate. A timeout outranks every other cause. A missing queue is
  // looked for only when no job was created. The cancel is skipped after a timeout, because the
  // spent budget would make KeepWaiting give up at once.
  const auto failed = [&](int job) {
    SubmitResult result{0, SubmitFailure::Refused, cupsLastErrorString()};
    if (connection.timed_out()) {
      result.failure = SubmitFailure::Unresponsive;
    } else if (job == 0 && !QueueExists(http, printer)) {
      // libcups tells a missing queue as "No such file or directory".
      result.failure = SubmitFailure::PrinterGone;
    }
    if (job != 0 && !connection.timed_out()) {
      cupsCancelJob2(http, printer.c_str(), job, 0);
    }
    return result;
  };
  const int job = cupsCreateJob(http, printer.c_str(), title.c_str(), 0, nullptr);
  if (job == 0) {
    return failed(0);
  }
  if (cupsStartDocument(http, printer.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE) {
    return failed(job);
  }
  if (cupsWriteRequestData(http, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
    cupsFinishDocument(http, printer.c_str());
    return failed(job);
  }
  if (cupsFinishDocument(http, printer.c_str()) != IPP_STATUS_OK) {
    return failed(job);
  }
  // Success carries the job id so that CancelJob can reach the job later.
  return {job, SubmitFailure::None, {}};
}

// This does nothing when no service accepts the connection, and it reports nothing either way.
void CancelJob(const std::string& printer, int job) {
  const Connection connection;
  if (connection.http() != nullptr) {
    cupsCancelJob2(connection.http(), printer.c_str(), job, 0);
  }
}
