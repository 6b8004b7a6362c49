// Paints report pages: one glyph run per line, the footer centred in the bottom margin.
#include "app/window/printing/report_painting.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <array>

#include "app/window/printing/background_work.h"
#include "app/window/printing/report_chart_painting.h"
#include "output/report_texts.h"

namespace {

// Draws one document's lines with one glyph run per line: most report texts are digits and a
// few Latin signs, so their glyphs are looked up once per font, far cheaper than laying out
// every text.
class PagePainter {
 public:
  PagePainter(QPainter& painter, QPaintDevice& device) : painter_(painter), device_(device) {}

  // Paints the lines of page `page` (from 0) of `pages`, in the fonts and on the printable area
  // of `document`, whose fonts may have grown since the last page.
  void Paint(const LaidOutReport& document, const std::vector<LaidOutLine>& lines, int page,
             int pages) {
    while (fonts_.size() < document.fonts.size()) {
      const QFont device_font(document.fonts[fonts_.size()], &device_);
      fonts_.push_back(
          {device_font, QFontMetricsF(device_font), QRawFont::fromFont(device_font), {}, {}});
    }
    for (const LaidOutLine& line : lines) {
      DrawLine(line);
    }
    const QString footer = QString::fromStdString(PageFooter(page + 1, pages));
    Font& font = fonts_[document.footer_font];
    painter_.setFont(font.font);
    const qreal width = font.metrics.horizontalAdvance(footer);
    // Centred in the bottom margin, below the printable area.
    const qreal margin = kReportMarginMillimetres / 25.4 * kReportResolution;
    const qreal baseline = document.paint_rect.height() + margin / 2 + font.metrics.ascent() / 2;
    painter_.drawText(QPointF((document.paint_rect.width() - width) / 2, baseline), footer);
  }

 private:
  struct Glyph {
    bool looked_up = false;
    quint32 index = 0;  // 0: the font has no glyph for the character
    qreal advance = 0;
  };
  struct Font {
    QFont font;
    QFontMetricsF metrics;
    QRawFont raw;
    std::array<Glyph, 128> ascii;
    QHash<char16_t, Glyph> other;
  };

  static Glyph& GlyphFor(Font& font, char16_t c) {
    Glyph& glyph = c < font.ascii.size() ? font.ascii[c] : font.other[c];
    if (!glyph.looked_up) {
      glyph.looked_up = true;
      const QChar ch(c);
      int count = 1;
      if (font.raw.glyphIndexesForChars(&ch, 1, &glyph.index, &count) && count == 1 &&
          glyph.index != 0) {
        QPointF advance;
        font.raw.advancesForGlyphIndexes(&glyph.index, &advance, 1);
        glyph.advance = advance.x();
      } else {
        glyph.index = 0;
      }
    }
    return glyph;
  }

  // Adds the text's glyphs at x to the line's run; false, adding nothing, when the font lacks
  // one of them and the text needs the painter's font fallback.
  bool AppendGlyphs(Font& font, const QString& text, qreal x) {
    const qsizetype first = glyphs_.size();
    qreal pen = x;
    for (const QChar ch : text) {
      const Glyph* glyph = ch.isSurrogate() ? nullptr : &GlyphFor(font, ch.unicode());
      if (!glyph || glyph->index == 0) {
        glyphs_.resize(first);
        positions_.resize(first);
        return false;
      }
      glyphs_.append(glyph->index);
      positions_.append(QPointF(pen, 0));
      pen += glyph->advance;
    }
    return true;
  }

  void DrawLine(const LaidOutLine& line) {
    Font& font = fonts_[line.font];
    const qreal baseline = line.top + font.metrics.ascent();
    std::vector<const LaidOutLine::Piece*> fallbacks;
    for (const LaidOutLine::Piece& piece : line.pieces) {
      if (!AppendGlyphs(font, piece.text, piece.x)) {
        fallbacks.push_back(&piece);
      }
    }
    if (!glyphs_.isEmpty()) {
      QGlyphRun run;
      run.setRawFont(font.raw);
      run.setGlyphIndexes(glyphs_);
      run.setPositions(positions_);
      painter_.drawGlyphRun(QPointF(0, baseline), run);
    }
    // After the run has let go of them, so that the lists keep their storage for the next line.
    glyphs_.clear();
    positions_.clear();
    if (!fallbacks.empty()) {
      painter_.setFont(font.font);
      for (const LaidOutLine::Piece* piece : fallbacks) {
        painter_.drawText(QPointF(piece->x, baseline), piece->text);
      }
    }
    DrawRules(line.rules);
    if (line.chart) {
      PaintReportChart(painter_, *line.chart, line.chart_box, font.font);
    }
  }

  // A table line's rules, those of one width drawn together.
  void DrawRules(const std::vector<LaidOutLine::Rule>& rules) {
    std::size_t done = 0;
    while (done < rules.size()) {
      const qreal width = rules[done].width;
      lines_.clear();
      for (std::size_t i = done; i < rules.size() && rules[i].width == width; ++i) {
        lines_.append(rules[i].line);
      }
      painter_.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::FlatCap));
      painter_.drawLines(lines_);
      done += static_cast<std::size_t>(lines_.size());
    }
  }

  QPainter& painter_;
  QPaintDevice& device_;
  std::vector<Font> fonts_;
  QList<quint32> glyphs_;
  QList<QPointF> positions_;
  QList<QLineF> lines_;
};

}  // namespace

bool PaintReport(const LaidOutReport& document, QPagedPaintDevice& device) {
  QPainter painter;
  if (!painter.begin(&device)) {
    return false;
  }
  // The document was laid out at its own resolution; a device of another one is scaled to it.
  const qreal scale = static_cast<qreal>(device.logicalDpiX()) / kReportResolution;
  PagePainter pages(painter, device);
  for (int page = 0; page < document.pageCount(); ++page) {
    if (page > 0 && !device.newPage()) {
      return false;
    }
    painter.save();
    painter.scale(scale, scale);
    pages.Paint(document, document.Page(page), page, document.pageCount());
    painter.restore();
  }
  return painter.end();
}

QImage ReportPageImage(const LaidOutReport& report, int page, int dots_per_inch) {
  const QSizeF size =
      ReportPageLayout(report.landscape).fullRectPoints().size() * dots_per_inch / 72.0;
  return ReportPagePart(report, page, dots_per_inch, QRect(QPoint(0, 0), size.toSize()));
}

QImage ReportPagePart(const LaidOutReport& report, int page, qreal dots_per_inch, QRect part) {
  QImage image(part.size(), QImage::Format_RGB32);
  // The image claims the resolution the report was laid out in, so that every font, the
  // footer's too, is taken as on paper; the painter scales it all down to the image's pixels.
  const int layout_dots_per_metre = qRound(kReportResolution / 0.0254);
  image.setDotsPerMeterX(layout_dots_per_metre);
  image.setDotsPerMeterY(layout_dots_per_metre);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The printable area starts inside the margins, as on paper.
  const qreal margin = kReportMarginMillimetres / 25.4 * dots_per_inch;
  painter.translate(margin - part.left(), margin - part.top());
  painter.scale(dots_per_inch / kReportResolution, dots_per_inch / kReportResolution);
  PagePainter(painter, image).Paint(report, report.Page(page), page, report.pageCount());
  return image;
}

int WriteReportPdfPageByPage(const Report& report, QIODevice& device) {
  // The footer names the number of pages, so they are counted first.
  const int pages = LayOutReportPageByPage(report, {});
  if (WorkCalledOff()) {
    return 0;
  }
  const QString title = QString::fromStdString(report.title);
  QPdfWriter writer(&device);
  writer.setResolution(kReportResolution);
  writer.setPageLayout(ReportPageLayout(report.landscape));
  writer.setTitle(title);
  writer.setCreator(title);
  QPainter painter;
  if (!painter.begin(&writer)) {
    return 0;
  }
  const qreal scale = static_cast<qreal>(writer.logicalDpiX()) / kReportResolution;
  PagePainter painting(painter, writer);
  int page = 0;
  bool written = true;
  LayOutReportPageByPage(report, [&](const LaidOutReport& one_page) {
    if (!written || (page > 0 && !writer.newPage())) {
      written = false;
      return;
    }
    painter.save();
    painter.scale(scale, scale);
    painting.Paint(one_page, one_page.pages.front(), page, pages);
    painter.restore();
    ++page;
  });
  // Called off, the pages are not all there.
  return painter.end() && written && !WorkCalledOff() ? pages : 0;
}

bool WriteReportPdf(const LaidOutReport& report, QIODevice& device) {
  QPdfWriter writer(&device);
  writer.setResolution(kReportResolution);
  writer.setPageLayout(ReportPageLayout(report.landscape));
  writer.setTitle(report.title);
  writer.setCreator(report.title);
  return PaintReport(report, writer);
}
