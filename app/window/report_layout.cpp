// Lays report lines out on A4 pages, measuring fonts as a PDF draws them.
#include "app/window/report_layout.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <functional>
#include <memory>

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
    metrics_device_->setPageLayout(ReportPageLayout());
    laid_out_.title = QString::fromStdString(report.title);
    laid_out_.paint_rect = ReportPageLayout().paintRectPixels(kReportResolution);
    laid_out_.pages.emplace_back();
    font_ = QFont(FamilyFor("宋体"));
    font_.setPointSizeF(10);
    UseFont();
    laid_out_.footer_font = font_index_;
  }

  void Apply(const ReportItem& item) {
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
          NewPage();
        }
        return;
    }
  }

  LaidOutReport Take() { return std::move(laid_out_); }

  void countOnly(bool counting) { counting_ = counting; }

  // Hands the last page on; the number of pages.
  int Finish() {
    HandOn();
    return pages_done_;
  }

 private:
  static constexpr qreal kDotsPerTwip = static_cast<qreal>(kReportResolution) / 1440;

  void UseFont() {
    auto found = std::find(laid_out_.fonts.begin(), laid_out_.fonts.end(), font_);
    if (found == laid_out_.fonts.end()) {
      laid_out_.fonts.push_back(font_);
      metrics_.emplace_back(font_, metrics_device_.get());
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
      if (item.column >= 1) {
        x = (item.column - 1) * columns;
      }
      const QString text = QString::fromStdString(item.text);
      line.pieces.push_back({x, text});
      x += in.horizontalAdvance(text);
    }
    laid_out_.pages.back().push_back(std::move(line));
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
    if (page_done_) {
      HandOn();
    } else {
      ++pages_done_;
      laid_out_.pages.emplace_back();
    }
    line_top_ = start_down_;
    page_has_text_ = false;
    if (!heading_.empty()) {
      LayOut(heading_, heading_font_);
      // The heading and the empty line after it.
      line_top_ += 2 * metrics_[heading_font_].lineSpacing();
      page_has_text_ = true;
    }
  }

  std::function<void(const LaidOutReport&)> page_done_;
  int pages_done_ = 0;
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
};

}  // namespace

QPageLayout ReportPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                     QMarginsF(kReportMarginMillimetres, kReportMarginMillimetres,
                               kReportMarginMillimetres, kReportMarginMillimetres),
                     QPageLayout::Millimeter);
}

LaidOutReport LayOutReport(const Report& report) {
  Layout layout(report);
  for (const ReportItem& item : report.items) {
    layout.Apply(item);
  }
  return layout.Take();
}

int LayOutReportPageByPage(const Report& report,
                           const std::function<void(const LaidOutReport&)>& page_done) {
  Layout layout(
      report, page_done ? page_done : [](const LaidOutReport&) {});
  for (const ReportItem& item : report.items) {
    layout.Apply(item);
  }
  return layout.Finish();
}
