// The printed pages of a few calculations, word by word where pdftotext -bbox finds them,
// compared with the pages as they were accepted (tests/window/printing/report_pages/*.bbox). A
// change to the printing code must leave every word in its place.
//   REPORT_PAGES_ACCEPT=1 report_pages_test   writes the current pages as the accepted ones
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/calculate_command.h"
#include "app/window/printing/report_output.h"
#include "base/calc_record.h"
#include "output/print_report.h"
#include "tools/script_host.h"

namespace {

// The record a Calculate click leaves with these values, each confirmed, and no output.
CalcRecord Calculated(const std::vector<std::string>& values) {
  std::vector<ScriptHost::Reply> replies;
  for (const std::string& value : values) {
    replies.emplace_back(value);
    replies.emplace_back("");
  }
  replies.emplace_back("x");  // the output question: no output
  ScriptHost host(replies);
  host.keep_log = false;
  CalcRecord record;
  RunCalculateCommand(record, host);
  return record;
}

struct PagesCase {
  const char* name;
  std::vector<std::string> values;  // direction, position, K1, I1, K2, I2, KI, mode[, DL]
  int first_page = 1;
  int last_page = 0;  // 0: every page; -1: the first pages and the last one
};

// The report of the record as a PDF file.
bool SaveReport(CalcRecord& record, const QString& path) {
  return DeliverCalcReport(record,
                           [&](const Report& report) { return SaveReportPdf(report, path); })
      .ok();
}

// The <page> and <word> lines of pdftotext -bbox for pages first..last.
QByteArray Words(const QString& pdf, int first, int last) {
  QProcess pdftotext;
  pdftotext.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(first),
                   QStringLiteral("-l"), QString::number(last), pdf, QStringLiteral("-")});
  pdftotext.waitForFinished(120000);
  QByteArray words;
  for (const QByteArray& line : pdftotext.readAllStandardOutput().split('\n')) {
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith("<page") || trimmed.startsWith("<word")) {
      words += trimmed + '\n';
    }
  }
  return words;
}

int PageCountOf(const QString& pdf) {
  QProcess pdfinfo;
  pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
  pdfinfo.waitForFinished(60000);
  for (const QByteArray& line : pdfinfo.readAllStandardOutput().split('\n')) {
    if (line.startsWith("Pages:")) {
      return line.mid(6).trimmed().toInt();
    }
  }
  return 0;
}

class ReportPages : public testing::TestWithParam<PagesCase> {};

TEST_P(ReportPages, LeaveEveryWordInItsPlace) {
  const PagesCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
  CalcRecord record = Calculated(c.values);
  ASSERT_GT(record.ComputedSections, 0);
  ASSERT_TRUE(SaveReport(record, pdf));
  const int pages = PageCountOf(pdf);
  ASSERT_GT(pages, 0);
  QByteArray words = "pages " + QByteArray::number(pages) + '\n';
  if (c.last_page == -1) {
    words += Words(pdf, 1, 2) + Words(pdf, pages, pages);
  } else {
    words += Words(pdf, c.first_page, c.last_page == 0 ? pages : c.last_page);
  }
  const QString accepted =
      QStringLiteral(REPORT_PAGES_DIR "/%1.bbox").arg(QString::fromLatin1(c.name));
  QFile file(accepted);
  if (std::getenv("REPORT_PAGES_ACCEPT") != nullptr) {
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(words);
    return;
  }
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << accepted.toStdString();
  const QByteArray expected = file.readAll();
  EXPECT_EQ(expected.toStdString(), words.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Records, ReportPages,
    testing::Values(
        PagesCase{"SingleRun", {"1", "1", "100", "2", "160", "6", "115", "N"}},
        PagesCase{"SeveralPages",
                  {"1", "1", "K12+345.6789", "2", "12405.5", "6", "12345.6789", "Y", "0.5"}},
        PagesCase{"RightTurnSecondCurve", {"3", "2", "100", "-2", "160", "6", "100", "Y", "7.5"}},
        PagesCase{"LeftTurnFirstCurve", {"-1", "1", "100", "-2", "160", "6", "100", "Y", "7.5"}},
        PagesCase{"LeftTurnSecondCurve",
                  {"-1", "2", "1000", "1.5", "1100", "4", "1000", "Y", "10"}},
        PagesCase{"BackwardsStations", {"1", "2", "1100", "2", "1000", "6", "1140", "Y", "-20"}},
        PagesCase{"LargestRun", {"1", "1", "0", "2", "655320", "6", "0", "Y", "20"}, 1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
