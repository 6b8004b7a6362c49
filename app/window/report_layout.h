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

struct LaidOutReport {
  QString title;
  bool landscape = false;
  std::vector<QFont> fonts;
  std::vector<std::vector<LaidOutLine>> pages;
  QRectF paint_rect;  // the printable area in device pixels
  int footer_font = 0;

  int pageCount() const { return static_cast<int>(pages.size()); }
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
