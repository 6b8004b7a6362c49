// A report laid out on A4 pages: where each of its lines stands, in which font.
#pragma once

#include <QFont>
#include <QLineF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "base/report.h"

// Device pixels per inch of a laid-out report; a PDF keeps them exactly.
inline constexpr int kReportResolution = 1200;
// Every edge of the page has this margin around the printable area.
inline constexpr double kReportMarginMillimetres = 10;

// The report's page: A4 with 10 mm margins, upright or laid across.
QPageLayout ReportPageLayout(bool landscape = false);

// One laid-out line: where it stands, in which font, and its texts from left to right; a table's
// line has its rules, a chart's its box.
struct LaidOutLine {
  struct Piece {
    qreal x = 0;  // device pixels from the printable area's left edge
    QString text;
  };
  struct Rule {
    QLineF line;      // device pixels from the printable area's top-left corner
    qreal width = 0;  // device pixels
  };
  qreal top = 0;  // device pixels below the printable area's top edge
  int font = 0;   // index into LaidOutReport::fonts
  std::vector<Piece> pieces;
  std::vector<Rule> rules;
  std::shared_ptr<const ReportChart> chart{};
  QRectF chart_box{};
};

// A laid-out report: every page's lines, or (laid out on demand) its page count and a function
// that lays out one page when it is asked for.
struct LaidOutReport {
  QString title;
  bool landscape = false;
  std::vector<QFont> fonts;
  std::vector<std::vector<LaidOutLine>> pages;
  QRectF paint_rect;  // the printable area in device pixels
  int footer_font = 0;
  int page_count = 0;  // on demand: the number of pages
  std::function<std::vector<LaidOutLine>(int)> lay_out_page{};

  int pageCount() const { return lay_out_page ? page_count : static_cast<int>(pages.size()); }
  // The lines of page `page` (from 0): laid out now when on demand, the last one kept.
  const std::vector<LaidOutLine>& Page(int page) const {
    if (!lay_out_page) {
      return pages[static_cast<std::size_t>(page)];
    }
    if (kept_page_ != page) {
      kept_ = lay_out_page(page);
      kept_page_ = page;
    }
    return kept_;
  }

 private:
  mutable int kept_page_ = -1;
  mutable std::vector<LaidOutLine> kept_;
};

// Lays the report out: positions in twips from the top-left corner of the printable area; a
// column is the current font's average character width, column 1 at the printable area's left
// edge; lines that reach the bottom continue on a new page under the page heading, if one is
// set, and one empty line. "宋体" lays out in AR PL UMing CN, a Song face with half-em columns.
// A table spans the printable width, its columns shared out by their widest texts, each row
// ruled, each group's caption across it after a heavier rule, its heading again at the top of
// every page it continues on; a chart takes a box across the width, on the next page when it
// does not fit.
LaidOutReport LayOutReport(const Report& report);

// Lays the report out as LayOutReport does, handing each page to `page_done` as soon as it is
// finished, as the one page of a laid-out report with the fonts so far, and holding no page
// longer; the number of pages.
int LayOutReportPageByPage(const Report& report,
                           const std::function<void(const LaidOutReport&)>& page_done);

// The report laid out a page at a time, when a page is asked for (LaidOutReport::Page): counted
// and its fonts found at once, each page laid out again from where it begins, so that a report
// of any length is never held whole. The result keeps a copy of the report.
LaidOutReport LayOutReportOnDemand(const Report& report);
