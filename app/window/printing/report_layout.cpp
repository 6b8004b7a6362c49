// Lays report lines out on A4 pages, measuring fonts as a PDF draws them.
#include "app/window/printing/report_layout.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/window/printing/background_work.h"

namespace {

// The report asks for 宋体; this Song face has the same half-em average width, so the report's
// columns fit on an A4 page, and its digits extract from a PDF as text.
QString FamilyFor(const std::string& name) {
  if (name == "宋体") {
    return QStringLiteral("AR PL UMing CN");
  }
  return QString::fromStdString(name);
}

// The lines of one report as they are laid out, page after page.
class Layout {
 public:
  // With `page_done`, each page is handed to it as it is finished, as the only page of the
  // laid-out report, and then let go: the report is never held whole.
  explicit Layout(const Report& report, std::function<void(const LaidOutReport&)> page_done = {})
      : page_done_(std::move(page_done)) {
    metrics_device_ = std::make_unique<QPdfWriter>(&metrics_buffer_);
    metrics_device_->setResolution(kReportResolution);
    metrics_device_->setPageLayout(ReportPageLayout(report.landscape));
    laid_out_.title = QString::fromStdString(report.title);
    laid_out_.landscape = report.landscape;
    laid_out_.paint_rect = ReportPageLayout(report.landscape).paintRectPixels(kReportResolution);
    laid_out_.pages.emplace_back();
    font_ = QFont(FamilyFor("宋体"));
    font_.setPointSizeF(10);
    UseFont();
    laid_out_.footer_font = font_index_;
  }

  void Apply(const ReportItem& item) {
    if (stopped_) {
      return;
    }
    switch (item.kind) {
      case ReportItem::Kind::SetPrintPosition:
        start_across_ = item.across * kDotsPerTwip;
        start_down_ = item.down * kDotsPerTwip;
        line_top_ = start_down_;
        return;
      case ReportItem::Kind::SetPrintFontName:
        font_.setFamily(FamilyFor(item.font_name));
        UseFont();
        return;
      case ReportItem::Kind::SetPrintFontSize:
        // A size that is no size leaves the font as it was.
        if (item.font_size > 0) {
          font_.setPointSizeF(item.font_size);
          UseFont();
        }
        return;
      case ReportItem::Kind::SetPageHeading:
        heading_ = item.texts;
        heading_font_ = font_index_;
        return;
      case ReportItem::Kind::PrintLine:
        PrintLine(item.texts);
        return;
      case ReportItem::Kind::StartPage:
        if (page_has_text_) {
          at_start_page_ = true;
          NewPage();
          at_start_page_ = false;
        }
        return;
      case ReportItem::Kind::Table:
        if (item.table) {
          LayOutTable(*item.table);
        }
        return;
      case ReportItem::Kind::Chart:
        if (item.chart && item.chart->height > 0) {
          LayOutChart(item.chart);
        }
        return;
    }
  }

  LaidOutReport Take() { return std::move(laid_out_); }

  void countOnly(bool counting) { counting_ = counting; }

  // Hands the last page on, unless one page was asked for and has gone; the number of pages.
  int Finish() {
    if (!(one_page_ && stopped_)) {
      HandOn();
    }
    return pages_done_;
  }

  // Where a page begins: the item and row that did not fit on the page before, and the state
  // the layout had then.
  struct Checkpoint {
    std::size_t item = 0;
    std::size_t row = 0;
    bool caption_done = false;
    bool in_table = false;
    bool after_item = false;  // the item itself was the page break
    qreal start_across = 0;
    qreal start_down = 0;
    QFont font;
    std::vector<PrintText> heading;
    int heading_font = 0;
  };

  // Records where every page after the first begins.
  void RecordPages(std::vector<Checkpoint>* checkpoints) { checkpoints_ = checkpoints; }
  // Fonts in the order of a layout of the whole report, so that lines laid out from a
  // checkpoint name the same fonts.
  void KnowFonts(const std::vector<QFont>& fonts) {
    const QFont first = font_;
    for (const QFont& font : fonts) {
      font_ = font;
      UseFont();
    }
    font_ = first;
    UseFont();
  }

  // Lays out the items from `first` on, until the report ends or the layout stops.
  void Run(const Report& report, std::size_t first = 0) {
    for (item_ = first; item_ < report.items.size() && !stopped_; ++item_) {
      Apply(report.items[item_]);
    }
  }

  // Lays out the page that begins at the checkpoint, and stops at its end.
  void RunPage(const Report& report, const Checkpoint& at) {
    one_page_ = true;
    start_across_ = at.start_across;
    start_down_ = at.start_down;
    font_ = at.font;
    UseFont();
    heading_ = at.heading;
    heading_font_ = at.heading_font;
    item_ = at.item;
    const ReportItem& item = report.items[at.item];
    if (at.in_table && item.table) {
      BeginTable(*item.table);
      row_ = at.row;
      caption_done_ = at.caption_done;
    }
    BeginPage();
    if (at.in_table && item.table) {
      TableRows(*item.table);
      Run(report, at.item + 1);
    } else {
      Run(report, at.after_item ? at.item + 1 : at.item);
    }
  }

  void OnePage() { one_page_ = true; }

 private:
  static constexpr qreal kDotsPerTwip = static_cast<qreal>(kReportResolution) / 1440;

  void UseFont() {
    auto found = std::find(laid_out_.fonts.begin(), laid_out_.fonts.end(), font_);
    if (found == laid_out_.fonts.end()) {
      laid_out_.fonts.push_back(font_);
      metrics_.emplace_back(font_, metrics_device_.get());
      advances_.emplace_back(128, -1.0);
      found = laid_out_.fonts.end() - 1;
    }
    font_index_ = static_cast<int>(found - laid_out_.fonts.begin());
    line_spacing_ = metrics_[font_index_].lineSpacing();
  }

  void PrintLine(const std::vector<PrintText>& texts) {
    const bool blank =
        std::all_of(texts.begin(), texts.end(), [](const PrintText& t) { return t.text.empty(); });
    // A blank line only moves down, so that blank lines at the foot of a page never open an
    // empty one.
    if (!blank) {
      if (page_has_text_ && line_top_ + line_spacing_ > laid_out_.paint_rect.height()) {
        NewPage();
      }
      LayOut(texts, font_index_);
      page_has_text_ = true;
    }
    line_top_ += line_spacing_;
  }

  // Lays the texts out at line_top_ in the given font, at its columns.
  void LayOut(const std::vector<PrintText>& texts, int in_font) {
    if (counting_) {
      return;
    }
    const QFontMetricsF& in = metrics_[in_font];
    const qreal columns = in.averageCharWidth();
    LaidOutLine line;
    line.top = line_top_;
    line.font = in_font;
    qreal x = start_across_;
    for (const PrintText& item : texts) {
      const QString text = QString::fromStdString(item.text);
      if (item.centred) {
        x = (laid_out_.paint_rect.width() - in.horizontalAdvance(text)) / 2;
      } else if (item.column >= 1) {
        x = (item.column - 1) * columns;
      }
      line.pieces.push_back({x, text});
      x += in.horizontalAdvance(text);
    }
    laid_out_.pages.back().push_back(std::move(line));
  }

  // The width of the text in the font, from each character's advance as the painter sets them
  // (one glyph after another), looked up once per character.
  qreal Advance(int in_font, const QString& text) {
    std::vector<qreal>& ascii = advances_[static_cast<std::size_t>(in_font)];
    qreal width = 0;
    for (const QChar ch : text) {
      const char16_t c = ch.unicode();
      if (c < 128) {
        if (ascii[c] < 0) {
          ascii[c] = metrics_[in_font].horizontalAdvance(ch);
        }
        width += ascii[c];
      } else {
        width += metrics_[in_font].horizontalAdvance(ch);
      }
    }
    return width;
  }

  // Each column's left edge and, last, the table's right edge: the printable width shared out in
  // proportion to each column's widest text and room on both sides.
  std::vector<qreal> ColumnEdges(const ReportTable& table) const {
    const qreal columns = metrics_[font_index_].averageCharWidth();
    std::vector<qreal> natural;
    qreal total = 0;
    for (std::size_t c = 0; c < table.headings.size(); ++c) {
      const int width = c < table.widths.size() ? std::max(table.widths[c], 1) : 1;
      natural.push_back((width + 2) * columns);
      total += natural.back();
    }
    const qreal scale = total > 0 ? laid_out_.paint_rect.width() / total : 1;
    std::vector<qreal> edges = {0};
    for (const qreal width : natural) {
      edges.push_back(edges.back() + width * scale);
    }
    return edges;
  }

  // The texts of one table line, each in its cell as the column aligns it, and the rules of its
  // cells: the sides of every cell (or of the line alone, for a caption) and the rule below.
  void TableLine(const std::vector<QString>& texts, const std::vector<CellAlign>& align,
                 qreal height, int lines_of_text, bool caption, qreal rule_above) {
    if (!counting_) {
      const qreal pad = metrics_[font_index_].averageCharWidth();
      const qreal line_height = line_spacing_;
      const qreal text_top = line_top_ + (height - lines_of_text * line_height) / 2;
      const qreal right = edges_.back();
      std::vector<LaidOutLine> lines(static_cast<std::size_t>(lines_of_text));
      for (int l = 0; l < lines_of_text; ++l) {
        lines[l].top = text_top + l * line_height;
        lines[l].font = font_index_;
      }
      LaidOutLine& ruled = lines.front();
      for (std::size_t c = 0; c < texts.size(); ++c) {
        const QStringList parts = texts[c].split(QLatin1Char('\n'));
        for (int l = 0; l < parts.size() && l < lines_of_text; ++l) {
          if (parts[l].isEmpty()) {
            continue;
          }
          // A caption stands from the left edge across the whole table.
          const qreal left = caption ? 0 : edges_[c];
          const qreal width = caption ? right : edges_[c + 1] - left;
          const CellAlign how = caption ? CellAlign::Left : align[c];
          const qreal advance = how == CellAlign::Left ? 0 : Advance(font_index_, parts[l]);
          qreal x = left + pad;
          if (how == CellAlign::Right) {
            x = left + width - pad - advance;
          } else if (how == CellAlign::Centre) {
            x = left + (width - advance) / 2;
          }
          lines[l].pieces.push_back({x, parts[l]});
        }
      }
      const qreal thin = kReportResolution * 0.25 / 72;  // a quarter point
      const qreal bottom = line_top_ + height;
      if (rule_above > 0) {
        ruled.rules.push_back({QLineF(0, line_top_, right, line_top_), rule_above});
      }
      if (caption) {
        ruled.rules.push_back({QLineF(0, line_top_, 0, bottom), thin});
        ruled.rules.push_back({QLineF(right, line_top_, right, bottom), thin});
      } else {
        for (const qreal x : edges_) {
          ruled.rules.push_back({QLineF(x, line_top_, x, bottom), thin});
        }
      }
      ruled.rules.push_back({QLineF(0, bottom, right, bottom), thin});
      for (LaidOutLine& line : lines) {
        laid_out_.pages.back().push_back(std::move(line));
      }
    }
    line_top_ += height;
    page_has_text_ = true;
  }

  qreal RowHeight() const { return line_spacing_ * 1.4; }
  qreal StripHeight() const {
    return table_ != nullptr && table_->strip ? table_->strip_height * kDotsPerTwip + line_spacing_
                                              : 0;
  }

  // The top of the table on a page: its strip's place, then its heading.
  void TableTop() {
    if (StripHeight() > 0) {
      strip_line_ = -1;
      if (!counting_) {
        LaidOutLine line;
        line.top = line_top_;
        line.font = font_index_;
        line.chart_box =
            QRectF(0, line_top_, laid_out_.paint_rect.width(), table_->strip_height * kDotsPerTwip);
        laid_out_.pages.back().push_back(std::move(line));
        strip_line_ = static_cast<int>(laid_out_.pages.back().size()) - 1;
      }
      strip_first_ = row_;
      line_top_ += StripHeight();
      page_has_text_ = true;
    }
    TableHeading();
  }

  // The strip of the page's rows, once they are known: from the first laid out on the page to
  // the one before row_.
  void FinishStrip() {
    if (strip_line_ >= 0 && table_ != nullptr && table_->strip && row_ > strip_first_) {
      laid_out_.pages.back()[static_cast<std::size_t>(strip_line_)].chart =
          table_->strip(strip_first_, row_ - 1);
    }
    strip_line_ = -1;
  }
  qreal HeadingHeight() const {
    return line_spacing_ * (heading_lines_ + 0.6) +
           (table_ != nullptr && !table_->groups.empty() ? RowHeight() : 0);
  }

  // The line of captions over spans of columns at line_top_, under a heavier rule: each caption
  // centred over its span, ruled at the span's sides; columns under none ruled alone.
  void GroupLine() {
    const qreal height = RowHeight();
    if (!counting_) {
      const qreal thin = kReportResolution * 0.25 / 72;  // a quarter point
      const qreal right = edges_.back();
      const qreal bottom = line_top_ + height;
      LaidOutLine line;
      line.top = line_top_ + (height - line_spacing_) / 2;
      line.font = font_index_;
      line.rules.push_back({QLineF(0, line_top_, right, line_top_), kHeavyRule});
      std::vector<bool> covered(edges_.size() - 1, false);
      for (const HeadingGroup& group : table_->groups) {
        const std::size_t last = std::min(group.first + group.count, edges_.size() - 1);
        if (group.first >= last) {
          continue;
        }
        const qreal left = edges_[group.first];
        const qreal span_right = edges_[last];
        const QString caption = QString::fromStdString(group.caption);
        line.pieces.push_back(
            {left + (span_right - left - Advance(font_index_, caption)) / 2, caption});
        line.rules.push_back({QLineF(left, line_top_, left, bottom), thin});
        line.rules.push_back({QLineF(span_right, line_top_, span_right, bottom), thin});
        line.rules.push_back({QLineF(left, bottom, span_right, bottom), thin});
        std::fill(covered.begin() + static_cast<std::ptrdiff_t>(group.first),
                  covered.begin() + static_cast<std::ptrdiff_t>(last), true);
      }
      for (std::size_t c = 0; c < covered.size(); ++c) {
        if (!covered[c]) {
          line.rules.push_back({QLineF(edges_[c], line_top_, edges_[c], bottom), thin});
          line.rules.push_back({QLineF(edges_[c + 1], line_top_, edges_[c + 1], bottom), thin});
        }
      }
      laid_out_.pages.back().push_back(std::move(line));
    }
    line_top_ += height;
    page_has_text_ = true;
  }

  // The table's heading at line_top_, under a heavier rule (under its captions' line, if any).
  void TableHeading() {
    const bool grouped = !table_->groups.empty();
    if (grouped) {
      GroupLine();
    }
    std::vector<QString> texts;
    for (const std::string& heading : table_->headings) {
      texts.push_back(QString::fromStdString(heading));
    }
    const std::vector<CellAlign> centred(texts.size(), CellAlign::Centre);
    TableLine(texts, centred, line_spacing_ * (heading_lines_ + 0.6), heading_lines_, false,
              grouped ? 0 : kHeavyRule);
  }

  // Room for `height` below the table's heading, or a new page that repeats the heading.
  void MakeRoom(qreal height) {
    if (line_top_ + height > laid_out_.paint_rect.height()) {
      NewPage();
    }
  }

  // The table's columns and heading, for its rows and the heading on every page.
  void BeginTable(const ReportTable& table) {
    table_ = &table;
    edges_ = ColumnEdges(table);
    heading_lines_ = 1;
    for (const std::string& heading : table.headings) {
      heading_lines_ = std::max(
          heading_lines_, static_cast<int>(std::count(heading.begin(), heading.end(), '\n')) + 1);
    }
  }

  void LayOutTable(const ReportTable& table) {
    BeginTable(table);
    row_ = 0;
    caption_done_ = false;
    rows_on_page_ = 0;
    if (page_has_text_ && line_top_ + StripHeight() + HeadingHeight() + 2 * RowHeight() >
                              laid_out_.paint_rect.height()) {
      NewPage();
    } else {
      TableTop();
    }
    TableRows(table);
  }

  // The rows from row_ on (its caption already laid out when caption_done_).
  void TableRows(const ReportTable& table) {
    std::vector<QString> texts;
    for (; row_ < table.rows && !stopped_; ++row_, caption_done_ = false) {
      const ReportRow row = table.row(row_);
      if (!row.group.empty() && !caption_done_) {
        // A caption keeps its first row on its page.
        MakeRoom(2 * RowHeight());
        if (stopped_) {
          return;
        }
        TableLine({QString::fromStdString(row.group)}, {}, RowHeight(), 1, true, kHeavyRule);
        caption_done_ = true;
        ++rows_on_page_;
      }
      const bool continues = row.group.empty() && !row.continued.empty();
      // The continued caption keeps its row on its page, as a caption does.
      MakeRoom((continues && rows_on_page_ == 0 ? 2 : 1) * RowHeight());
      if (stopped_) {
        return;
      }
      if (continues && rows_on_page_ == 0) {
        TableLine({QString::fromStdString(row.continued)}, {}, RowHeight(), 1, true, kHeavyRule);
      }
      ++rows_on_page_;
      texts.clear();
      if (!counting_) {
        for (const std::string& cell : row.cells) {
          texts.push_back(QString::fromStdString(cell));
        }
      }
      TableLine(texts, table.align, RowHeight(), 1, false, 0);
    }
    if (stopped_) {
      return;
    }
    FinishStrip();
    table_ = nullptr;
    // Room below the table, as after a paragraph.
    line_top_ += line_spacing_;
  }

  void LayOutChart(const std::shared_ptr<const ReportChart>& chart) {
    const qreal height = chart->height * kDotsPerTwip;
    if (page_has_text_ && line_top_ + height > laid_out_.paint_rect.height()) {
      NewPage();
    }
    if (!counting_) {
      LaidOutLine line;
      line.top = line_top_;
      line.font = font_index_;
      line.chart = chart;
      line.chart_box = QRectF(0, line_top_, laid_out_.paint_rect.width(), height);
      laid_out_.pages.back().push_back(std::move(line));
    }
    line_top_ += height + line_spacing_;
    page_has_text_ = true;
  }

  void HandOn() {
    ++pages_done_;
    if (page_done_) {
      page_done_(laid_out_);
      laid_out_.pages.back().clear();
      laid_out_.pages.back().shrink_to_fit();
    }
  }

  void NewPage() {
    if (checkpoints_ != nullptr) {
      checkpoints_->push_back({item_, row_, caption_done_, table_ != nullptr, at_start_page_,
                               start_across_, start_down_, font_, heading_, heading_font_});
    }
    FinishStrip();
    // Work called off stops here, a page at a time.
    stopped_ = WorkCalledOff();
    if (page_done_) {
      HandOn();
      stopped_ = stopped_ || one_page_;
    } else {
      ++pages_done_;
      laid_out_.pages.emplace_back();
    }
    if (!stopped_) {
      BeginPage();
    }
  }

  // The top of a new page: the page heading and the table's, if any.
  void BeginPage() {
    line_top_ = start_down_;
    page_has_text_ = false;
    if (!heading_.empty()) {
      LayOut(heading_, heading_font_);
      // The heading and the empty line after it.
      line_top_ += 2 * metrics_[heading_font_].lineSpacing();
      page_has_text_ = true;
    }
    if (table_ != nullptr) {
      TableTop();
    }
    rows_on_page_ = 0;
  }

  static constexpr qreal kHeavyRule = kReportResolution * 1.0 / 72;  // one point

  std::function<void(const LaidOutReport&)> page_done_;
  int pages_done_ = 0;
  bool stopped_ = false;
  bool one_page_ = false;  // stops at the end of the first page
  std::vector<Checkpoint>* checkpoints_ = nullptr;
  std::size_t item_ = 0;         // the item being laid out
  std::size_t row_ = 0;          // the row of a table being laid out
  bool caption_done_ = false;    // its caption laid out
  int rows_on_page_ = 0;         // the table's rows and captions laid out on this page
  int strip_line_ = -1;          // the line of this page that holds the table's strip, if any
  std::size_t strip_first_ = 0;  // the first row laid out under it
  bool at_start_page_ = false;
  bool counting_ = false;
  LaidOutReport laid_out_;
  QBuffer metrics_buffer_;
  std::unique_ptr<QPdfWriter> metrics_device_;  // measures fonts as the PDF will draw them
  std::vector<QFontMetricsF> metrics_;          // of each of the report's fonts
  qreal start_across_ = 0;
  qreal start_down_ = 0;
  qreal line_top_ = 0;
  bool page_has_text_ = false;
  QFont font_;
  int font_index_ = 0;
  qreal line_spacing_ = 0;
  std::vector<PrintText> heading_;
  int heading_font_ = 0;
  std::vector<std::vector<qreal>> advances_;  // of each font's ASCII characters; -1: not yet
  const ReportTable* table_ = nullptr;        // the table being laid out, whose heading repeats
  std::vector<qreal> edges_;                  // its columns' edges
  int heading_lines_ = 1;
};

}  // namespace

QPageLayout ReportPageLayout(bool landscape) {
  return QPageLayout(QPageSize(QPageSize::A4),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(kReportMarginMillimetres, kReportMarginMillimetres,
                               kReportMarginMillimetres, kReportMarginMillimetres),
                     QPageLayout::Millimeter);
}

LaidOutReport LayOutReport(const Report& report) {
  Layout layout(report);
  layout.Run(report);
  return layout.Take();
}

int LayOutReportPageByPage(const Report& report,
                           const std::function<void(const LaidOutReport&)>& page_done) {
  Layout layout(
      report, page_done ? page_done : [](const LaidOutReport&) {});
  // Without a use for the pages, they are only counted.
  layout.countOnly(!page_done);
  layout.Run(report);
  return layout.Finish();
}

LaidOutReport LayOutReportOnDemand(const Report& report) {
  auto checkpoints = std::make_shared<std::vector<Layout::Checkpoint>>();
  Layout counting(report, [](const LaidOutReport&) {});
  counting.countOnly(true);
  counting.RecordPages(checkpoints.get());
  counting.Run(report);
  const int pages = counting.Finish();
  LaidOutReport laid_out = counting.Take();
  laid_out.pages.clear();
  laid_out.page_count = pages;
  // The closure owns a copy of the report, whose tables keep what their rows are read from.
  laid_out.lay_out_page = [report, checkpoints, fonts = laid_out.fonts](int page) {
    std::vector<LaidOutLine> lines;
    Layout layout(report, [&lines](const LaidOutReport& one) { lines = one.pages.front(); });
    layout.KnowFonts(fonts);
    if (page == 0) {
      layout.OnePage();
      layout.Run(report);
    } else if (static_cast<std::size_t>(page - 1) < checkpoints->size()) {
      layout.RunPage(report, (*checkpoints)[static_cast<std::size_t>(page - 1)]);
    }
    layout.Finish();
    return lines;
  };
  return laid_out;
}
