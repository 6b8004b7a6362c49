// A report as a value: the printer settings and lines in the order they print; and where a
// finished report went, or why it did not.
#pragma once

#include <string>
#include <utility>
#include <vector>

// One text of a printed line: at a character column (1 = left edge), or, with column 0,
// directly after the previous text.
struct PrintText {
  int column = 0;
  std::string text;

  bool operator==(const PrintText&) const = default;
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
    StartPage
  };
  Kind kind = Kind::PrintLine;
  float across = 0;              // SetPrintPosition: from the printable area's left edge
  float down = 0;                // SetPrintPosition: from its top edge
  std::string font_name;         // SetPrintFontName
  float font_size = 0;           // SetPrintFontSize, points
  std::vector<PrintText> texts;  // PrintLine (none: an empty line); SetPageHeading (none: no
                                 // heading)

  bool operator==(const ReportItem&) const = default;
};

// A whole report. Lines that reach the bottom of a page, or follow StartPage, continue on the
// next, under the page heading when one is set (it holds until the report ends), after one empty
// line; every page gets its number at the foot.
struct Report {
  std::string title;  // the document's name, for the print job and the PDF file
  std::string noun;   // what the user calls it in a question: "计算书"
  std::vector<ReportItem> items;

  void SetPrintPosition(float across_twips, float down_twips) {
    items.push_back({ReportItem::Kind::SetPrintPosition, across_twips, down_twips, {}, 0, {}});
  }
  void SetPrintFontName(std::string name) {
    items.push_back({ReportItem::Kind::SetPrintFontName, 0, 0, std::move(name), 0, {}});
  }
  void SetPrintFontSize(float points) {
    items.push_back({ReportItem::Kind::SetPrintFontSize, 0, 0, {}, points, {}});
  }
  void PrintLine(std::vector<PrintText> texts) {
    items.push_back({ReportItem::Kind::PrintLine, 0, 0, {}, 0, std::move(texts)});
  }
  void SetPageHeading(std::vector<PrintText> texts) {
    items.push_back({ReportItem::Kind::SetPageHeading, 0, 0, {}, 0, std::move(texts)});
  }
  // The next line begins a new page, unless the page holds nothing yet.
  void StartPage() { items.push_back({ReportItem::Kind::StartPage, 0, 0, {}, 0, {}}); }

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
