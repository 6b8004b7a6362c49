// A report's ruled table and chart laid out on pages: the grid across the printable width, the
// heading on every page, captions with their rows, landscape pages, one page held at a time, and
// the route report's grid as a PDF shows it.
#include "app/window/printing/report_layout.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>

#include "app/window/printing/background_work.h"
#include "app/window/printing/report_output.h"
#include "app/window/printing/report_painting.h"
#include "route/curve_cells.h"
#include "route/route_report.h"
#include "route/route_report_chart.h"

namespace {

// Rows "r<i>" of three columns, every tenth beginning a group "第<i>组", the others continuing
// it as "第<i>组（续）".
ReportTable Numbered(std::size_t rows, std::size_t* asked = nullptr) {
  ReportTable table;
  table.headings = {"序号", "名称\n（单位）", "数值"};
  table.align = {CellAlign::Right, CellAlign::Centre, CellAlign::Left};
  table.widths = {6, 8, 10};
  table.rows = rows;
  table.row = [asked](std::size_t i) {
    if (asked != nullptr) {
      ++*asked;
    }
    ReportRow row;
    if (i % 10 == 0) {
      row.group = "第" + std::to_string(i / 10) + "组";
    } else {
      row.continued = "第" + std::to_string(i / 10) + "组（续）";
    }
    row.cells = {std::to_string(i + 1), "r" + std::to_string(i), "v"};
    return row;
  };
  return table;
}

Report WithTable(ReportTable table, bool landscape = false) {
  Report report;
  report.title = "表";
  report.landscape = landscape;
  report.SetPrintPosition(600, 1000);
  report.SetPrintFontName("宋体");
  report.SetPrintFontSize(10);
  report.PrintLine({{4, "标题"}});
  report.SetPrintFontSize(9);
  report.AddTable(std::move(table));
  return report;
}

QString Texts(const LaidOutLine& line) {
  QStringList texts;
  for (const LaidOutLine::Piece& piece : line.pieces) {
    texts << piece.text;
  }
  return texts.join(QLatin1Char('|'));
}

// The vertical rules of a line: their x.
std::vector<qreal> Verticals(const LaidOutLine& line) {
  std::vector<qreal> xs;
  for (const LaidOutLine::Rule& rule : line.rules) {
    if (rule.line.x1() == rule.line.x2()) {
      xs.push_back(rule.line.x1());
    }
  }
  return xs;
}

TEST(ReportTableLayout, RulesEveryCellAcrossThePrintableWidth) {
  const LaidOutReport laid_out = LayOutReport(WithTable(Numbered(5)));
  ASSERT_EQ(1, laid_out.pageCount());
  const qreal width = laid_out.paint_rect.width();
  int rows = 0;
  for (const LaidOutLine& line : laid_out.pages[0]) {
    if (line.pieces.size() != 3 || line.pieces[0].text == QStringLiteral("序号")) {
      continue;
    }
    ++rows;
    const std::vector<qreal> xs = Verticals(line);
    ASSERT_EQ(4u, xs.size()) << Texts(line).toStdString();
    EXPECT_EQ(0, xs.front());
    EXPECT_NEAR(width, xs.back(), 1e-6);
    // Each text inside its own cell: right-aligned numbers end near the cell's right side.
    for (std::size_t c = 0; c < 3; ++c) {
      EXPECT_GT(line.pieces[c].x, xs[c]) << c;
      EXPECT_LT(line.pieces[c].x, xs[c + 1]) << c;
    }
  }
  EXPECT_EQ(5, rows);
}

// Every page the table continues on begins with its heading (both lines of a two-line one),
// and the rows follow one another across the pages, none lost or repeated.
TEST(ReportTableLayout, HeadingOnEveryPageAndEveryRowOnce) {
  const LaidOutReport laid_out = LayOutReport(WithTable(Numbered(300)));
  ASSERT_GE(laid_out.pageCount(), 3);
  std::vector<QString> rows;
  for (int page = 0; page < laid_out.pageCount(); ++page) {
    const std::vector<LaidOutLine>& lines = laid_out.pages[static_cast<std::size_t>(page)];
    const std::size_t first = page == 0 ? 1 : 0;  // the title stands above on the first
    ASSERT_GT(lines.size(), first + 1);
    EXPECT_EQ(QStringLiteral("序号|名称|数值"), Texts(lines[first])) << "page " << page;
    EXPECT_EQ(QStringLiteral("（单位）"), Texts(lines[first + 1])) << "page " << page;
    for (const LaidOutLine& line : lines) {
      if (line.pieces.size() == 3 && line.pieces[0].text != QStringLiteral("序号")) {
        rows.push_back(line.pieces[1].text);
      }
    }
  }
  ASSERT_EQ(300u, rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(QStringLiteral("r%1").arg(i), rows[i]);
  }
}

// Captions over spans of columns stand in a line above the headings on every page, each centred
// over its span and ruled at the span's sides only; a column under no caption is ruled alone.
TEST(ReportTableLayout, GroupCaptionsOverTheirColumnsOnEveryPage) {
  ReportTable table = Numbered(300);
  table.groups = {{"编号", 0, 1}, {"取值", 1, 2}};
  ReportTable partly = Numbered(5);
  partly.groups = {{"取值", 1, 2}};
  const LaidOutReport laid_out = LayOutReport(WithTable(std::move(table)));
  ASSERT_GE(laid_out.pageCount(), 3);
  for (int page = 0; page < laid_out.pageCount(); ++page) {
    const std::vector<LaidOutLine>& lines = laid_out.pages[static_cast<std::size_t>(page)];
    const std::size_t first = page == 0 ? 1 : 0;
    ASSERT_GT(lines.size(), first + 2);
    const LaidOutLine& groups = lines[first];
    EXPECT_EQ(QStringLiteral("编号|取值"), Texts(groups)) << "page " << page;
    EXPECT_EQ(QStringLiteral("序号|名称|数值"), Texts(lines[first + 1])) << "page " << page;
    const std::vector<qreal> columns = Verticals(lines[first + 1]);
    ASSERT_EQ(4u, columns.size());
    // 取值 spans 名称 and 数值: no rule between them in the captions' line, its text centred.
    const std::vector<qreal> spans = Verticals(groups);
    EXPECT_EQ(0, std::count(spans.begin(), spans.end(), columns[2])) << "page " << page;
    EXPECT_GT(std::count(spans.begin(), spans.end(), columns[1]), 0) << "page " << page;
    // Centred: it begins inside the span, before the span's middle.
    EXPECT_GT(groups.pieces[1].x, columns[1]);
    EXPECT_LT(groups.pieces[1].x, (columns[1] + columns[3]) / 2);
    // Below the headings' top.
    EXPECT_LT(groups.top, lines[first + 1].top);
  }
  const LaidOutReport alone = LayOutReport(WithTable(std::move(partly)));
  const LaidOutLine& groups = alone.pages[0][1];
  EXPECT_EQ(QStringLiteral("取值"), Texts(groups));
  const std::vector<qreal> columns = Verticals(alone.pages[0][2]);
  const std::vector<qreal> spans = Verticals(groups);
  EXPECT_GT(std::count(spans.begin(), spans.end(), columns[0]), 0);
}

// A group's caption spans the table after a heavier rule, and is never left at a page's foot
// without its first row.
TEST(ReportTableLayout, CaptionSpansTheTableAboveItsFirstRow) {
  const LaidOutReport laid_out = LayOutReport(WithTable(Numbered(300)));
  int captions = 0;
  for (const std::vector<LaidOutLine>& lines : laid_out.pages) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!Texts(lines[i]).startsWith(QStringLiteral("第")) ||
          Texts(lines[i]).endsWith(QStringLiteral("（续）"))) {
        continue;
      }
      ++captions;
      ASSERT_LT(i + 1, lines.size()) << "a caption at the foot of a page";
      EXPECT_EQ((std::vector<qreal>{0, laid_out.paint_rect.width()}), Verticals(lines[i]));
      const qreal heaviest =
          std::max_element(lines[i].rules.begin(), lines[i].rules.end(),
                           [](const auto& a, const auto& b) { return a.width < b.width; })
              ->width;
      const qreal row_rule = lines[i + 1].rules.front().width;
      EXPECT_GT(heaviest, row_rule);
      const int group = Texts(lines[i]).mid(1).chopped(1).toInt();
      EXPECT_EQ(QStringLiteral("r%1").arg(group * 10), lines[i + 1].pieces[1].text);
    }
  }
  EXPECT_EQ(30, captions);
}

// A page that begins within a group names it continued, under the heading and above its first
// row; a page that begins with a group's own caption, and every line below the first row, does
// not.
TEST(ReportTableLayout, APageBegunWithinAGroupNamesItContinued) {
  const LaidOutReport laid_out = LayOutReport(WithTable(Numbered(300)));
  ASSERT_GE(laid_out.pageCount(), 3);
  int continued_pages = 0;
  for (int page = 1; page < laid_out.pageCount(); ++page) {
    const std::vector<LaidOutLine>& lines = laid_out.pages[static_cast<std::size_t>(page)];
    ASSERT_GT(lines.size(), 3u);
    // The heading's two lines, then a caption or the first row.
    const QString first = Texts(lines[2]);
    int first_row = 0;
    if (first.startsWith(QStringLiteral("第"))) {
      ASSERT_EQ(3u, lines[3].pieces.size()) << "page " << page;
      first_row = lines[3].pieces[1].text.mid(1).toInt();
      const QString group = QStringLiteral("第%1组").arg(first_row / 10);
      EXPECT_EQ(first_row % 10 == 0 ? group : group + QStringLiteral("（续）"), first)
          << "page " << page;
      continued_pages += first_row % 10 == 0 ? 0 : 1;
      EXPECT_EQ((std::vector<qreal>{0, laid_out.paint_rect.width()}), Verticals(lines[2]));
    } else {
      ADD_FAILURE() << "page " << page << " begins with " << first.toStdString();
    }
    for (std::size_t i = 4; i < lines.size(); ++i) {
      EXPECT_FALSE(Texts(lines[i]).endsWith(QStringLiteral("（续）"))) << "page " << page;
    }
  }
  EXPECT_GT(continued_pages, 0);
}

TEST(ReportTableLayout, LandscapeLaysThePageAcross) {
  const LaidOutReport upright = LayOutReport(WithTable(Numbered(5)));
  const LaidOutReport across = LayOutReport(WithTable(Numbered(5), true));
  EXPECT_LT(upright.paint_rect.width(), upright.paint_rect.height());
  EXPECT_GT(across.paint_rect.width(), across.paint_rect.height());
  const QImage page = ReportPageImage(across, 0, 20);
  EXPECT_GT(page.width(), page.height());
  // The grid follows the wider page.
  EXPECT_NEAR(across.paint_rect.width(), Verticals(across.pages[0].back()).back(), 1e-6);
}

// Laid out page by page, each page is handed on alone, and every row is asked for once per pass,
// in order: the table is never held whole.
TEST(ReportTableLayout, PageByPageHoldsOnePageAndAsksEachRowOnce) {
  std::size_t asked = 0;
  const Report report = WithTable(Numbered(5000, &asked));
  std::size_t largest = 0;
  int handed = 0;
  const int pages = LayOutReportPageByPage(report, [&](const LaidOutReport& page) {
    ++handed;
    EXPECT_EQ(1, page.pageCount());
    largest = std::max(largest, page.pages.front().size());
  });
  EXPECT_EQ(handed, pages);
  EXPECT_GT(pages, 50);
  EXPECT_EQ(5000u, asked);
  EXPECT_LT(largest, 200u);
}

// Work called off stops at its next page: a long report's PDF, called off as it starts, has
// ended well within the wait and says it was not written.
TEST(ReportTableLayout, ACalledOffPdfStopsAtItsNextPage) {
  auto pages = std::make_shared<std::atomic<int>>(-1);
  const std::shared_ptr<BackgroundWork> work = StartBackgroundWork([pages] {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    *pages = WriteReportPdfPageByPage(WithTable(Numbered(400'000)), pdf);
  });
  CallOffAndWait(*work);
  EXPECT_TRUE(work->finished);
  EXPECT_EQ(0, *pages);
  // Not called off, the same work writes its pages.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  const Report report = WithTable(Numbered(100));
  EXPECT_EQ(LayOutReport(report).pageCount(), WriteReportPdfPageByPage(report, pdf));
  EXPECT_GT(pdf.size(), 0);
}

// Every line of two laid-out pages alike: where, in which font, what, and its rules.
void ExpectSamePage(const std::vector<LaidOutLine>& expected, const std::vector<LaidOutLine>& page,
                    int number) {
  ASSERT_EQ(expected.size(), page.size()) << "page " << number;
  for (std::size_t i = 0; i < page.size(); ++i) {
    EXPECT_EQ(expected[i].top, page[i].top) << "page " << number << " line " << i;
    EXPECT_EQ(expected[i].font, page[i].font) << "page " << number << " line " << i;
    EXPECT_EQ(Texts(expected[i]), Texts(page[i])) << "page " << number << " line " << i;
    ASSERT_EQ(expected[i].pieces.size(), page[i].pieces.size());
    for (std::size_t p = 0; p < page[i].pieces.size(); ++p) {
      EXPECT_EQ(expected[i].pieces[p].x, page[i].pieces[p].x);
    }
    ASSERT_EQ(expected[i].rules.size(), page[i].rules.size());
    for (std::size_t r = 0; r < page[i].rules.size(); ++r) {
      EXPECT_EQ(expected[i].rules[r].line, page[i].rules[r].line);
      EXPECT_EQ(expected[i].rules[r].width, page[i].rules[r].width);
    }
    // The same chart: the one item of the report, or a page's strip made again.
    EXPECT_EQ(expected[i].chart == nullptr, page[i].chart == nullptr);
    if (expected[i].chart && page[i].chart) {
      EXPECT_EQ(*expected[i].chart, *page[i].chart) << "page " << number << " line " << i;
    }
    EXPECT_EQ(expected[i].chart_box, page[i].chart_box);
  }
}

// Laid out on demand, in any order, each page is the page the whole layout makes: lines before
// and after the table, a page heading, a page break, a table whose pages begin with a caption
// or within a group.
TEST(ReportOnDemand, EveryPageAsTheWholeLayoutMakesIt) {
  Report report = WithTable(Numbered(700));
  report.SetPrintFontSize(10);
  for (int i = 0; i < 80; ++i) {
    report.PrintLine({{4, "之后 " + std::to_string(i)}});
  }
  report.StartPage();
  report.SetPageHeading({{4, "页眉"}});
  for (int i = 0; i < 120; ++i) {
    report.PrintLine({{6, "再之后 " + std::to_string(i)}});
  }
  const LaidOutReport whole = LayOutReport(report);
  const LaidOutReport on_demand = LayOutReportOnDemand(report);
  ASSERT_GE(whole.pageCount(), 10);
  ASSERT_EQ(whole.pageCount(), on_demand.pageCount());
  EXPECT_TRUE(on_demand.pages.empty());
  EXPECT_EQ(whole.fonts, on_demand.fonts);
  for (const int page : {3, 0, whole.pageCount() - 1, 1}) {
    ExpectSamePage(whole.pages[static_cast<std::size_t>(page)], on_demand.Page(page), page);
  }
  for (int page = 0; page < whole.pageCount(); ++page) {
    ExpectSamePage(whole.pages[static_cast<std::size_t>(page)], on_demand.Page(page), page);
  }
}

// The example route's report as a PDF: the grid across the page; the heading again on the
// stations' second page.
class RouteReportPages : public testing::Test {
 protected:
  void SetUp() override {
    const RouteRead read =
        ReadCurveCells({{"JD1", "右", "100", "160", "200", "260", "-2", "6"},
                        {"JD2", "左", "K0+300", "340", "380", "420", "-2", "4"}});
    ASSERT_TRUE(read.ok());
    route = read.route;
    settings.interval = 2;
    sections = ComputeRouteSections(route, settings);
    report = BuildRouteReport({"直曲表.csv", &route, settings, &sections});
  }

  Route route;
  RouteSettings settings;
  RouteSections sections;
  Report report;
};

QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(0, process.exitCode()) << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Words of a page with their left and right edges, from pdftotext -bbox.
struct Word {
  QString text;
  double left = 0;
  double right = 0;
  double top = 0;
};
std::vector<Word> PageWords(const QString& pdf, int page) {
  const QString html = Run(QStringLiteral("pdftotext"),
                           {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                            QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
  static const QRegularExpression word(
      QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>"
                     "([^<]*)</word>"));
  std::vector<Word> words;
  for (auto match = word.globalMatch(html); match.hasNext();) {
    const QRegularExpressionMatch m = match.next();
    words.push_back({m.captured(4), m.captured(1).toDouble(), m.captured(3).toDouble(),
                     m.captured(2).toDouble()});
  }
  return words;
}

// The stations' headings stand across the whole printable width (A4: 595 pt, 10 mm margins of
// 28.3 pt): the first column's in its left tenth, the last column's in its right tenth; and the
// stations' second page begins with them again.
TEST_F(RouteReportPages, OnDemandAsTheWholeLayout) {
  const LaidOutReport whole = LayOutReport(report);
  const LaidOutReport on_demand = LayOutReportOnDemand(report);
  ASSERT_EQ(whole.pageCount(), on_demand.pageCount());
  for (int page = whole.pageCount() - 1; page >= 0; --page) {
    ExpectSamePage(whole.pages[static_cast<std::size_t>(page)], on_demand.Page(page), page);
  }
}

// Every page of the stations has a strip of the diagram above its heading, across the page,
// from the first row's station on the page to the last's, on the whole route's slope axis.
TEST_F(RouteReportPages, EachPageOfStationsHasAStripOfItsRows) {
  const LaidOutReport laid_out = LayOutReport(report);
  const ReportChart whole = RouteReportChart(route, sections);
  int strips = 0;
  for (const std::vector<LaidOutLine>& lines : laid_out.pages) {
    const auto heading = std::find_if(lines.begin(), lines.end(), [](const LaidOutLine& line) {
      return !line.pieces.empty() && line.pieces[0].text == QStringLiteral("序号");
    });
    if (heading == lines.end()) {
      continue;
    }
    std::vector<std::size_t> rows;
    for (auto line = heading + 1; line != lines.end(); ++line) {
      bool number = !line->pieces.empty() && line->pieces.size() > 2;
      const int row = number ? line->pieces[0].text.toInt(&number) : 0;
      if (number) {
        rows.push_back(static_cast<std::size_t>(row - 1));
      }
    }
    ASSERT_FALSE(rows.empty());
    const auto strip = std::find_if(lines.begin(), heading,
                                    [](const LaidOutLine& line) { return line.chart != nullptr; });
    ASSERT_NE(heading, strip) << "a page of stations without its strip";
    ++strips;
    EXPECT_EQ(sections.sections[rows.front()].distance, strip->chart->x_min);
    EXPECT_EQ(sections.sections[rows.back()].distance, strip->chart->x_max);
    EXPECT_EQ(whole.y_min, strip->chart->y_min);
    EXPECT_EQ(whole.y_max, strip->chart->y_max);
    EXPECT_EQ(laid_out.paint_rect.width(), strip->chart_box.width());
    EXPECT_LT(strip->chart_box.bottom(), heading->top);
    EXPECT_GT(strip->chart->left.size(), 100u);
    EXPECT_TRUE(strip->chart->legend.empty());
  }
  EXPECT_GE(strips, 3);
}

TEST_F(RouteReportPages, PdfGridSpansThePageAndRepeatsItsHeading) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("路线.pdf"));
  const Delivery saved = SaveReportPdf(report, pdf);
  ASSERT_TRUE(saved.ok()) << saved.reason;
  ASSERT_GE(saved.pages, 4);
  const auto find = [](const std::vector<Word>& words, const QString& text) {
    return std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.text == text; });
  };
  int heading_pages = 0;
  for (int page = 2; page <= saved.pages; ++page) {
    const std::vector<Word> words = PageWords(pdf, page);
    const auto number = find(words, QStringLiteral("序号"));
    const auto segment = find(words, QStringLiteral("段落"));
    if (number == words.end()) {
      continue;
    }
    ++heading_pages;
    ASSERT_NE(words.end(), segment) << "page " << page;
    EXPECT_LT(number->left, 28.35 + 54) << "page " << page;
    EXPECT_GT(segment->right, 595 - 28.35 - 54) << "page " << page;
    // The heading leads the rows: no station of a row stands above it (the strip's ticks, round
    // stations without decimals, do).
    for (const Word& w : words) {
      if (w.text.startsWith(QStringLiteral("K0+")) && w.text.contains(QLatin1Char('.'))) {
        EXPECT_GT(w.top, number->top) << w.text.toStdString() << " on page " << page;
      }
    }
  }
  EXPECT_EQ(saved.pages - 1, heading_pages);
}

}  // namespace
