// CheckDefaultPrinter and SubmitPdf on libcups's default connection.
#include "app/window/print_service.h"

#include <cups/cups.h>

namespace {

// The option's value, or an empty string when the destination does not carry that option, so the
// comparisons below just come out false.
std::string OptionText(const cups_dest_t& dest, const char* name) {
  const char* value = cupsGetOption(name, dest.num_options, dest.options);
  return value ? value : "";
}

}  // namespace

PrinterCheck CheckDefaultPrinter() {
  PrinterCheck check;
  cups_dest_t* dests = nullptr;
  // cupsGetDests2 asks the service on every call; cupsGetDests keeps its first answer.
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  const ipp_status_t status = cupsLastError();
  // With no name given, cupsGetDest picks the destination marked as default from the list; it is
  // null when the list is empty or none is marked.
  if (const cups_dest_t* dest = cupsGetDest(nullptr, nullptr, count, dests)) {
    check.found = true;
    check.name = dest->name;
    check.stopped = OptionText(*dest, "printer-state") == "5";
    check.accepting = OptionText(*dest, "printer-is-accepting-jobs") == "true";
    check.state_reason = OptionText(*dest, "printer-state-reasons");
  } else if (status > IPP_STATUS_OK_EVENTS_COMPLETE) {
    // The reason is kept only for a status past the successful range, so a service that answered
    // with no default leaves `error` empty.
    check.error = cupsLastErrorString();
  }
  // Freed on every path, including a count of 0.
  cupsFreeDests(count, dests);
  return check;
}

SubmitResult SubmitPdf(const std::string& printer, std::string_view pdf, const std::string& title) {
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, printer.c_str(), title.c_str(), 0, nullptr);
  if (job == 0) {
    return {0, cupsLastErrorString()};
  }
  // The error text is taken before the cancel, whose own request would replace what
  // cupsLastErrorString reports.
  const auto failed = [&] {
    std::string error = cupsLastErrorString();
    cupsCancelJob2(CUPS_HTTP_DEFAULT, printer.c_str(), job, 0);
    return SubmitResult{0, std::move(error)};
  };
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, printer.c_str(), job, title.c_str(), CUPS_FORMAT_PDF,
                        1) != HTTP_STATUS_CONTINUE) {
    return failed();
  }
  // A failed write still closes the request with cupsFinishDocument before the job is cancelled.
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE) {
    cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.c_str());
    return failed();
  }
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, printer.c_str()) != IPP_STATUS_OK) {
    return failed();
  }
  // A nonzero job id is what ok() reads as success.
  return {job, {}};
}
