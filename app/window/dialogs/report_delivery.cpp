// Where a finished report goes: the default printer when it can take the job, else a PDF file
// if the user wants one; each step behind the window's dialogs and progress.
#include "app/window/dialogs/report_delivery.h"

#include <QMessageBox>
#include <atomic>
#include <memory>
#include <string_view>

#include "app/messages.h"
#include "app/window/print_service/print_service.h"
#include "app/window/printing/background_work.h"
#include "app/window/printing/report_output.h"

namespace {

QString ToQ(const std::string& text) {
  return QString::fromStdString(text);
}

Delivery SendToPrinter(DialogRunner& runner, const Report& report, const std::string& printer) {
  // The PDF is made on the work's thread too: a long route's report takes seconds to paint.
  auto pdf = std::make_shared<ReportPdf>();
  auto submitted = std::make_shared<SubmitResult>();
  auto cancelled = std::make_shared<std::atomic<bool>>(false);
  const bool done = runner.WaitFor(
      message::SendingReport(report.noun, printer),
      [=, copy = std::make_shared<const Report>(report), title = report.title] {
        *pdf = ReportPdfBytes(*copy);
        // Called off while it was painted: a part of the report is never sent.
        if (WorkCalledOff()) {
          return;
        }
        *submitted = SubmitPdf(
            printer,
            std::string_view(pdf->bytes.constData(), static_cast<std::size_t>(pdf->bytes.size())),
            title);
        // Cancelled while it went: the job that got through is taken back.
        if (*cancelled && submitted->ok()) {
          CancelJob(printer, submitted->job);
        }
      });
  if (!done) {
    *cancelled = true;
    return Delivery::Declined();
  }
  switch (submitted->failure) {
    case SubmitFailure::None:
      break;
    case SubmitFailure::Unresponsive:
      return Delivery::Failed(message::ServiceUnresponsive(PrintServerName(), kServiceWaitSeconds));
    case SubmitFailure::ServiceGone:
      return Delivery::Failed(message::ServiceGone(report.noun, printer));
    case SubmitFailure::PrinterGone:
      return Delivery::Failed(message::PrinterGone(printer));
    case SubmitFailure::Refused:
      return Delivery::Failed(message::JobRefused(printer, submitted->error));
  }
  Delivery sent;
  sent.printer = printer;
  sent.job = submitted->job;
  sent.pages = pdf->pages;
  return sent;
}

std::optional<QString> AskForPdfFile(DialogRunner& runner, const Report& report) {
  QMessageBox question(QMessageBox::Question, ToQ(message::kPrintTitle),
                       ToQ(message::NoPrinterQuestion(report.noun)),
                       QMessageBox::Yes | QMessageBox::No, runner.window());
  question.setDefaultButton(QMessageBox::Yes);
  if (runner.RunDialog(question) != QMessageBox::Yes) {
    return std::nullopt;
  }
  return runner.AskForSaveFile(ToQ(message::SaveReportTitle(report.noun)),
                               ToQ(report.title + ".pdf"), {ToQ(message::kPdfFileType)});
}

}  // namespace

Delivery DeliverReport(DialogRunner& runner, const Report& report) {
  // A printer that cannot take the job is told, and the question for a PDF file asked, before
  // anything is laid out.
  auto check = std::make_shared<PrinterCheck>();
  if (!runner.WaitFor(message::CheckingPrinter(report.noun),
                      [check] { *check = CheckDefaultPrinter(); })) {
    return Delivery::Declined();
  }
  if (check->unresponsive) {
    return Delivery::Failed(message::ServiceUnresponsive(check->server, kServiceWaitSeconds));
  }
  if (check->found && check->stopped) {
    return Delivery::Failed(message::PrinterStopped(check->name));
  }
  if (check->found && !check->accepting) {
    return Delivery::Failed(message::PrinterNotAccepting(check->name));
  }
  if (check->found) {
    return SendToPrinter(runner, report, check->name);
  }
  const std::optional<QString> file = AskForPdfFile(runner, report);
  if (!file) {
    return Delivery::Declined();
  }
  return SaveReportPdf(report, *file);
}
