// The print service layer against the tests' private CUPS server and its queue PDF.
#include "app/window/print_service/print_service.h"

#include "print_service_support.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

// A one-page A4 PDF with a correct cross-reference table.
std::string OnePagePdf() {
  // Objects 1 to 4 in the order they are written: catalogue, page tree, page, content stream.
  const char* objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R >>",
      "<< /Length 24 >>\nstream\n0 0 m 595 842 l S\n\nendstream",
  };
  // The header is 9 bytes, so the first object's offset is 9.
  std::string pdf = "%PDF-1.4\n";
  std::string xref = "xref\n0 5\n0000000000 65535 f \n";
  int number = 1;
  for (const char* object : objects) {
    char entry[24];
    // The offset is taken before the object is appended, so it points at the object's first byte.
    // Each entry is 20 bytes (10-digit offset, 5-digit generation, "n", space and newline), which
    // fits the 24-byte buffer with its terminator.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", pdf.size());
    xref += entry;
    pdf += std::to_string(number++) + " 0 obj\n" + object + "\nendobj\n";
  }
  // The cross-reference table begins right after the last object; startxref gives this offset.
  const std::size_t start = pdf.size();
  return pdf + xref + "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(start) +
         "\n%%EOF\n";
}

class PrintService : public testing::Test {
 protected:
  void SetUp() override {
    // A failed ASSERT here skips the test body, and reached_ stays false, so TearDown sends no
    // admin commands to a service that did not answer.
    const PrintServiceReach reach = ReachPrintService();
    ASSERT_EQ("", reach.problem);
    server_ = reach.server;
    pdf_ = fs::path(testing::TempDir()) / "print_service_test.pdf";
    std::ofstream(pdf_, std::ios::binary) << OnePagePdf();
    reached_ = true;
  }

  // The queue accepts and prints again, whatever a test did to it.
  void TearDown() override {
    if (reached_) {
      // Undoes cupsreject and cupsdisable, so a test that stopped the queue cannot spoil the tests
      // after it.
      Admin(CUPSACCEPT);
      Admin(CUPSENABLE);
    }
  }

  void Admin(const char* tool) {
    // RunCommand returns pclose's wait status, so 0 means the tool exited with status 0.
    const CommandResult result = RunCommand(std::string(tool) + " -h " + server_ + " PDF");
    EXPECT_EQ(0, result.status) << tool << ": " << result.output;
  }

  std::string server_;
  bool reached_ = false;  // the service answered, so the queue can be restored
  fs::path pdf_;
};

TEST_F(PrintService, DefaultPrinterIsTheIdleAcceptingQueuePdf) {
  const PrinterCheck check = CheckDefaultPrinter();
  EXPECT_EQ("PDF", check.name);
  EXPECT_TRUE(check.accepting);
  EXPECT_FALSE(check.stopped);
  EXPECT_EQ("none", check.state_reason);
  EXPECT_EQ("", check.error);
}

TEST_F(PrintService, SubmittedPdfReachesTheQueuesFileUnchanged) {
  // Removes the output left by an earlier job, so the comparison sees this job's file only.
  fs::remove(kOutput);
  const SubmitResult submitted = SubmitPdf("PDF", FileBytes(pdf_), "超高渐变段横坡计算");
  ASSERT_NE(0, submitted.job) << submitted.error;
  EXPECT_EQ("", submitted.error);
  // Waits up to 20 s for the job to complete; on failure the message carries the job's state and
  // the service's log.
  ASSERT_EQ("", JobNotCompleted(submitted.job));
  const std::string written = FileBytes(kOutput);
  EXPECT_EQ("%PDF", written.substr(0, 4));
  // The queue must write out the submitted bytes unchanged,
  EXPECT_EQ(FileBytes(pdf_), written);
  const CommandResult info = RunCommand("pdfinfo " + kOutput.string());
  EXPECT_EQ(0, info.status) << info.output;
  // and pdfinfo must read the result as one page.
  EXPECT_EQ("1", InfoField(info.output, "Pages")) << info.output;
}

TEST_F(PrintService, RejectingQueueIsReportedAndAddsNoJob) {
  Admin(CUPSREJECT);
  const PrinterCheck check = CheckDefaultPrinter();
  EXPECT_EQ("PDF", check.name);
  EXPECT_FALSE(check.accepting);
  EXPECT_FALSE(check.stopped);
  // The job count before and after must match, so the rejected submission added no job.
  const int jobs_before = JobCount();
  const SubmitResult submitted = SubmitPdf("PDF", FileBytes(pdf_), "rejected");
  EXPECT_EQ(0, submitted.job);
  EXPECT_NE("", submitted.error);
  EXPECT_EQ(jobs_before, JobCount());
}

TEST_F(PrintService, DisabledQueueIsReportedStoppedAndStillAccepting) {
  Admin(CUPSDISABLE);
  const PrinterCheck check = CheckDefaultPrinter();
  EXPECT_EQ("PDF", check.name);
  EXPECT_TRUE(check.stopped);
  EXPECT_TRUE(check.accepting);
  // A disabled queue is stopped and reports "paused", yet still accepts jobs.
  EXPECT_EQ("paused", check.state_reason);
}

// A queue that went away, and a service that stopped, after the printer was checked.
TEST_F(PrintService, AVanishedQueueOrServiceIsToldAsSuch) {
  const SubmitResult gone = SubmitPdf("NoSuchQueue", FileBytes(pdf_), "unknown");
  EXPECT_EQ(0, gone.job);
  EXPECT_EQ(SubmitFailure::PrinterGone, gone.failure);
  EXPECT_NE("", gone.error);

  // The current server is saved, then the client is pointed at port 1. The server is restored
  // before any expectation, so later tests use the real service again.
  const std::string server = cupsServer();
  cupsSetServer("127.0.0.1:1");  // nothing listens there
  const SubmitResult stopped = SubmitPdf("PDF", FileBytes(pdf_), "stopped");
  const PrinterCheck check = CheckDefaultPrinter();
  cupsSetServer(server.c_str());
  EXPECT_EQ(SubmitFailure::ServiceGone, stopped.failure);
  // Nothing answered at all, so the printer is neither found nor reported as unresponsive.
  EXPECT_FALSE(check.found);
  EXPECT_FALSE(check.unresponsive);
}

}  // namespace
