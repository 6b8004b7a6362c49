// The Print buttons' whole path, the window's host and the printing layer, against the tests'
// own print service: a report of several pages reaches the queue's file, from the main window
// and from the route window; a queue that refuses jobs is told, naming the printer, and the
// record is kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <fstream>

#include <signal.h>

#include "app/calculate_command.h"
#include "app/messages.h"
#include "app/window/calculation/main_window.h"
#include "app/window/print_service/print_service.h"
#include "app/window/route/curve_cells_model.h"
#include "app/window/route/route_window.h"
#include "dialog_script.h"
#include "print_service_support.h"
#include "qt_gtest_printers.h"
#include "route/curve_cells.h"
#include "route/route_report.h"
#include "tools/long_route.h"

namespace {

// A continuous run of 501 sections (K1 1000 to K2 1500 every metre): a report of 8 pages.
std::vector<Reply> LongRun() {
  std::vector<Reply> replies;
  for (const char* value : {"1", "1", "1000", "2", "1500", "6", "1000", "Y", "1"}) {
    replies.push_back({value});
    replies.push_back({""});
  }
  replies.push_back({"x"});  // no output yet
  return replies;
}

void CalculateLongRun(MainWindow& window) {
  DialogScript script(LongRun());
  QTest::mouseClick(window.findChild<QPushButton*>("Command1"), Qt::LeftButton);
  ASSERT_TRUE(script.allRepliesUsed());
}

// The process id of the tests' print service.
pid_t ServicePid() {
  std::ifstream in(fs::path(PRINT_SERVICE_DIR) / "cupsd.pid");
  pid_t pid = 0;
  in >> pid;
  return pid;
}

class PrintToService : public testing::Test {
 protected:
  void SetUp() override {
    const PrintServiceReach reach = ReachPrintService();
    ASSERT_EQ("", reach.problem);
    server_ = reach.server;
    ASSERT_EQ("PDF", CheckDefaultPrinter().name);
    reached_ = true;
  }

  void TearDown() override {
    if (reached_) {
      RunCommand(std::string(CUPSACCEPT) + " -h " + server_ + " PDF");
    }
  }

  std::string server_;
  bool reached_ = false;
};

TEST_F(PrintToService, PrintsAReportOfSeveralPagesAndTellsWhenTheQueueRefusesIt) {
  MainWindow window;
  window.show();
  ASSERT_NO_FATAL_FAILURE(CalculateLongRun(window));
  auto* print = window.findChild<QPushButton*>("Command3");
  auto* note = window.findChild<QLabel*>("NoteLine");
  fs::remove(kOutput);
  const int jobs_before = JobCount();
  {
    DialogScript script({});
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(print, Qt::LeftButton);
    std::printf("click to job accepted: %lld ms\n", static_cast<long long>(clock.elapsed()));
    EXPECT_EQ(QStringList(), script.messages());
  }
  ASSERT_EQ(jobs_before + 1, JobCount());
  const QString sent = note->text();
  EXPECT_TRUE(sent.startsWith(QStringLiteral("计算书已发送到打印机 PDF（作业 ")))
      << sent.toStdString();
  EXPECT_TRUE(sent.endsWith(QStringLiteral("，共 8 页）"))) << sent.toStdString();

  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "PDF", 0, CUPS_WHICHJOBS_ALL);
  int newest = 0;
  for (int i = 0; i < count; ++i) {
    newest = std::max(newest, jobs[i].id);
  }
  cupsFreeJobs(count, jobs);
  ASSERT_EQ("", JobNotCompleted(newest));
  const CommandResult info = RunCommand("pdfinfo " + kOutput.string());
  ASSERT_EQ(0, info.status) << info.output;
  EXPECT_EQ("8", InfoField(info.output, "Pages")) << info.output;

  // The queue refuses jobs now: a message naming the printer, no job, no note, and the record
  // as it was, so that Print can try again.
  ASSERT_EQ(0, RunCommand(std::string(CUPSREJECT) + " -h " + server_ + " PDF").status);
  const int jobs_after = JobCount();
  {
    DialogScript script({});
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(QStringList{QString::fromStdString(message::kPrintFailed +
                                                 message::PrinterNotAccepting("PDF"))},
              script.messages());
  }
  EXPECT_EQ(jobs_after, JobCount());
  EXPECT_EQ(QString(), note->text());

  // Accepting again, the same record prints again.
  ASSERT_EQ(0, RunCommand(std::string(CUPSACCEPT) + " -h " + server_ + " PDF").status);
  {
    DialogScript script({});
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(QStringList(), script.messages());
  }
  EXPECT_EQ(jobs_after + 1, JobCount());
}

// The print service stopped (SIGSTOP) as the user clicks Print: the window keeps running, shows
// that it waits, and then says that the service does not answer; the record is kept.
TEST_F(PrintToService, AStoppedServiceIsToldAsSilentWhileTheWindowKeepsRunning) {
  MainWindow window;
  window.show();
  ASSERT_NO_FATAL_FAILURE(CalculateLongRun(window));
  const pid_t cupsd = ServicePid();
  ASSERT_GT(cupsd, 0);
  ASSERT_EQ(0, kill(cupsd, SIGSTOP));
  struct Resume {
    pid_t pid;
    ~Resume() { kill(pid, SIGCONT); }
  } resume{cupsd};
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(100);
  DialogScript script({});
  QTest::mouseClick(window.findChild<QPushButton*>("Command3"), Qt::LeftButton);
  ticker.stop();
  ASSERT_EQ(2, script.messages().size()) << script.messages().join(" | ").toStdString();
  EXPECT_EQ(QString::fromStdString(message::CheckingPrinter("计算书")), script.messages()[0]);
  EXPECT_TRUE(script.messages()[1].startsWith("打印失败：打印服务无响应：" +
                                              QString::fromStdString(server_)))
      << script.messages()[1].toStdString();
  // The event loop ran all along: some 100 ticks in 10 s.
  EXPECT_GE(ticks, 50);
  EXPECT_EQ(QString(), window.findChild<QLabel*>("NoteLine")->text());
}

// The route window's Print: its report reaches the queue's file whole, and the note names the
// job and its pages; a queue that refuses jobs is told in the status line, and no job is made.
TEST_F(PrintToService, RouteWindowPrintsItsReportAndTellsWhenTheQueueRefusesIt) {
  RouteWindow window;
  window.show();
  // The tables below write I1 as the slope itself: read as written.
  window.setCrownReading(CrownReading::AsWritten);
  window.curvesTable()->setCurrentIndex(window.curvesModel()->index(0, 0));
  window.pasteText(
      "交点\t转向\tK1\tK2\tK3\tK4\tI1\tI2\n"
      "JD1\t右\t100\t160\t200\t260\t2\t6\n"
      "JD2\t左\tK0+300\t340\t380\t420\t2\t4\n");
  window.intervalField()->setText("1");
  window.recomputeNow();
  ASSERT_TRUE(window.latest().ok());
  auto* print = window.findChild<QPushButton*>("Print");
  ASSERT_NE(nullptr, print);
  fs::remove(kOutput);
  const int jobs_before = JobCount();
  {
    DialogScript script({});
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(QStringList(), script.messages());
  }
  ASSERT_EQ(jobs_before + 1, JobCount());
  const QString sent = window.statusLine()->text();
  const QRegularExpressionMatch told =
      QRegularExpression(
          QStringLiteral("^路线超高横坡表已发送到打印机 PDF（作业 (\\d+)，共 (\\d+) 页）$"))
          .match(sent);
  ASSERT_TRUE(told.hasMatch()) << sent.toStdString();
  ASSERT_EQ("", JobNotCompleted(told.captured(1).toInt()));
  const CommandResult info = RunCommand("pdfinfo " + kOutput.string());
  ASSERT_EQ(0, info.status) << info.output;
  EXPECT_EQ(told.captured(2).toStdString(), InfoField(info.output, "Pages")) << info.output;
  EXPECT_GT(told.captured(2).toInt(), 1);
  const CommandResult text = RunCommand("pdftotext -layout " + kOutput.string() + " -");
  ASSERT_EQ(0, text.status) << text.output;
  EXPECT_NE(std::string::npos, text.output.find("路线超高横坡表"));
  // The footers, first and last, as pdftotext spaces them.
  const QString pages = told.captured(2);
  const QString printed = QString::fromStdString(text.output);
  EXPECT_TRUE(printed.contains(QRegularExpression("第 1 页\\s+共 " + pages + " 页")));
  EXPECT_TRUE(printed.contains(QRegularExpression("第 " + pages + " 页\\s+共 " + pages + " 页")));

  ASSERT_EQ(0, RunCommand(std::string(CUPSREJECT) + " -h " + server_ + " PDF").status);
  const int jobs_after = JobCount();
  {
    DialogScript script({});
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(QStringList(), script.messages());
  }
  EXPECT_EQ(jobs_after, JobCount());
  EXPECT_EQ(QString::fromStdString("打印失败：" + message::PrinterNotAccepting("PDF")),
            window.statusLine()->text());
}

// A long route's report is painted on a thread of its own: the window keeps running while it is
// made, and Cancel on its progress sends no job, not even a part of the report.
TEST_F(PrintToService, ALongRouteReportCancelledWhileItIsMadeSendsNothing) {
  RouteWindow window;
  window.show();
  // The long route writes I1 as the slope itself: read as written.
  window.setCrownReading(CrownReading::AsWritten);
  window.setCells(CellsOfFile(LongRouteCsv(200)).cells);
  window.intervalField()->setText("1");
  window.recomputeNow();
  ASSERT_TRUE(window.latest().ok()) << window.statusLine()->text().toStdString();
  ASSERT_GT(window.latest().sections.sections.size(), 90000u);
  const int jobs_before = JobCount();
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(50);
  DialogScript script({});
  const QString sending = QString::fromStdString(message::SendingReport(kRouteReportTitle, "PDF"));
  script.setCancelProgress(true, sending);
  QTest::mouseClick(window.findChild<QPushButton*>("Print"), Qt::LeftButton);
  ticker.stop();
  ASSERT_FALSE(script.messages().isEmpty());
  EXPECT_EQ(sending, script.messages().back()) << script.messages().join(" | ").toStdString();
  // Half a second before the progress shows: the loop ticked meanwhile.
  EXPECT_GE(ticks, 5);
  EXPECT_EQ(jobs_before, JobCount());
  EXPECT_FALSE(window.statusLine()->text().contains(QStringLiteral("已发送")))
      << window.statusLine()->text().toStdString();
}

}  // namespace
