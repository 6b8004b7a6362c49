// A report as a value: the printer settings, lines, ruled tables and charts in the order they
// print; and where a finished report went, or why it did not.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One text of a printed line: at a character column (1 = left edge), or, with column 0,
// directly after the previous text; or centred, as a title stands.
struct PrintText {
  int column = 0;
  std::string text;
  bool centred = false;  // in the middle of the printable width, its column not looked at

  bool operator==(const PrintText&) const = default;
};

// How a table column's texts stand in their cells.
enum class CellAlign { Left, Centre, Right };

// One row of a ruled table: its cells, and the caption of the group it begins (empty: it
// continues the group before), printed across the whole table above it.
struct ReportRow {
  std::string group;
  std::vector<std::string> cells;
  // Within a group, the caption printed above the row when it is the first on its page, so
  // that a page read alone still says whose rows it holds (empty: none).
  std::string continued;

  bool operator==(const ReportRow&) const = default;
};

struct ReportChart;

// A caption over a span of a table's columns, in a line above their headings: 路基宽度 over its
// 左 and 右.
struct HeadingGroup {
  std::string caption;
  std::size_t first = 0;  // the first column it stands over
  std::size_t count = 1;  // how many columns

  bool operator==(const HeadingGroup&) const = default;
};

// A ruled table across the printable width, its heading repeated at the top of every page it
// continues on. Its rows are read one at a time as the table is laid out, so that a table of any
// length is never held whole.
struct ReportTable {
  std::vector<std::string> headings;  // a line break splits a heading over two lines
  std::vector<CellAlign> align;       // of each column
  // Captions over spans of columns, left to right, repeated with the heading; none: one line of
  // headings. A column under no caption has an empty cell in that line.
  std::vector<HeadingGroup> groups;
  // Each column's widest text, its heading's lines included, in character columns (two for a
  // Chinese character): the share of the width it gets.
  std::vector<int> widths;
  std::size_t rows = 0;
  std::function<ReportRow(std::size_t)> row;  // row `index` (from 0, below `rows`)
  // A chart over the table's heading on every page it stands on, of the rows on that page
  // (`first` to `last`, both laid out there), `strip_height` twips high; none when empty.
  float strip_height = 0;
  std::function<std::shared_ptr<const ReportChart>(std::size_t first, std::size_t last)> strip;

  // The same columns and the same texts in every row.
  bool operator==(const ReportTable& other) const {
    if (headings != other.headings || align != other.align || groups != other.groups ||
        widths != other.widths || rows != other.rows) {
      return false;
    }
    for (std::size_t i = 0; i < rows; ++i) {
      if (row(i) != other.row(i)) {
        return false;
      }
    }
    return true;
  }
};

// A chart of both edges' cross slopes along the stations, drawn in a box across the printable
// width: shaded spans, names over them, ticks on both axes, the 0 % line and a legend.
struct ReportChart {
  struct Point {
    double x = 0;  // station, metres
    double y = 0;  // slope, percent
    bool operator==(const Point&) const = default;
  };
  struct Label {
    double at = 0;  // a station, or a slope for the slope axis
    std::string text;
    bool operator==(const Label&) const = default;
  };
  struct Band {
    double from = 0;
    double to = 0;
    bool full = false;  // full superelevation; otherwise a transition
    bool operator==(const Band&) const = default;
  };
  float height = 0;  // twips
  double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
  std::vector<Point> left;   // the left edge's outline
  std::vector<Point> right;  // the right edge's
  std::vector<Band> bands;
  std::vector<Label> names;      // each centred over its station
  std::vector<Label> equations;  // where the station numbers jump: a thin line and its text
  std::vector<Label> x_ticks;
  std::vector<Label> y_ticks;
  // The legend's texts: the left edge, the right edge, a transition, full superelevation.
  std::vector<std::string> legend;

  bool operator==(const ReportChart&) const = default;
};

// One step of a report. Positions are twips; a column is the current font's average character
// width, so it follows the font size.
struct ReportItem {
  enum class Kind {
    SetPrintPosition,
    SetPrintFontName,
    SetPrintFontSize,
    PrintLine,
    SetPageHeading,
    StartPage,
    Table,
    Chart
  };
  Kind kind = Kind::PrintLine;
  float across = 0;              // SetPrintPosition: from the printable area's left edge
  float down = 0;                // SetPrintPosition: from its top edge
  std::string font_name;         // SetPrintFontName
  float font_size = 0;           // SetPrintFontSize, points
  std::vector<PrintText> texts;  // PrintLine (none: an empty line); SetPageHeading (none: no
                                 // heading)
  std::shared_ptr<const ReportTable> table{};  // Table: below the lines before it
  std::shared_ptr<const ReportChart> chart{};  // Chart: below the lines before it

  // Tables and charts compare by what they hold.
  bool operator==(const ReportItem& other) const {
    const auto same = [](const auto& a, const auto& b) { return a == b || (a && b && *a == *b); };
    return kind == other.kind && across == other.across && down == other.down &&
           font_name == other.font_name && font_size == other.font_size && texts == other.texts &&
           same(table, other.table) && same(chart, other.chart);
  }
};

// A whole report. Lines that reach the bottom of a page, or follow StartPage, continue on the
// next, under the page heading when one is set (it holds until the report ends), after one empty
// line; every page gets its number at the foot.
struct Report {
  std::string title;  // the document's name, for the print job and the PDF file
  std::string noun;   // what the user calls it in a question: "计算书"
  std::vector<ReportItem> items;
  bool landscape = false;  // A4 across rather than upright, for a table too wide for it

  void SetPrintPosition(float across_twips, float down_twips) {
    items.push_back(
        {ReportItem::Kind::SetPrintPosition, across_twips, down_twips, {}, 0, {}, {}, {}});
  }
  void SetPrintFontName(std::string name) {
    items.push_back({ReportItem::Kind::SetPrintFontName, 0, 0, std::move(name), 0, {}, {}, {}});
  }
  void SetPrintFontSize(float points) {
    items.push_back({ReportItem::Kind::SetPrintFontSize, 0, 0, {}, points, {}, {}, {}});
  }
  void PrintLine(std::vector<PrintText> texts) {
    items.push_back({ReportItem::Kind::PrintLine, 0, 0, {}, 0, std::move(texts), {}, {}});
  }
  void SetPageHeading(std::vector<PrintText> texts) {
    items.push_back({ReportItem::Kind::SetPageHeading, 0, 0, {}, 0, std::move(texts), {}, {}});
  }
  // The next line begins a new page, unless the page holds nothing yet.
  void StartPage() { items.push_back({ReportItem::Kind::StartPage, 0, 0, {}, 0, {}, {}, {}}); }
  void AddTable(ReportTable table) {
    items.push_back({ReportItem::Kind::Table,
                     0,
                     0,
                     {},
                     0,
                     {},
                     std::make_shared<const ReportTable>(std::move(table)),
                     {}});
  }
  void AddChart(ReportChart chart) {
    items.push_back({ReportItem::Kind::Chart,
                     0,
                     0,
                     {},
                     0,
                     {},
                     {},
                     std::make_shared<const ReportChart>(std::move(chart))});
  }

  bool operator==(const Report&) const = default;
};

// Declined: the user chose not to print (for example refused to save a PDF instead).
enum class DeliveryFailure { None, Declined, Failed };

// Where a finished report (or any file the program writes) went: the printer and the print
// service's job number, or the file it was saved as, with a report's page count; or why it did
// not go out.
struct Delivery {
  DeliveryFailure failure = DeliveryFailure::None;
  std::string reason{};  // for Failed: why, in the user's language
  std::string printer{};
  int job = 0;
  std::string file{};
  int pages = 0;

  bool ok() const { return failure == DeliveryFailure::None; }
  static Delivery Failed(std::string why) { return {DeliveryFailure::Failed, std::move(why)}; }
  static Delivery Declined() { return {DeliveryFailure::Declined}; }
};
