// Tables of text cells and their two written forms: tab-separated lines and CSV files.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One cell: text (a heading, a name the user typed, a station in notation), or written verbatim
// (a number the program wrote). Only text is guarded against a spreadsheet's taking it for a
// formula, so a cell is text unless marked on purpose: a forgotten mark costs an apostrophe, never
// a formula.
struct TableCell {
  std::string text;
  bool verbatim = false;
  // Shown as figures are, standing right in their column: every number the program wrote, and a
  // station. Every front end aligns a cell by it.
  bool figure = false;

  TableCell(std::string cell_text) : text(std::move(cell_text)) {}
  TableCell(const char* cell_text) : text(cell_text) {}
  bool operator==(const TableCell&) const = default;
};

// A cell holding a number the program formatted ("-2.000", "12"), written verbatim, a figure.
TableCell NumberCell(std::string text);

// A text cell shown as a figure: a station in notation ("K12+345.678").
TableCell FigureCell(std::string text);

using TextRow = std::vector<TableCell>;

// The texts of a row's cells, as they were made (no guard), for a printed page.
std::vector<std::string> CellTexts(const TextRow& row);

// Rows of cells; the first row is the header.
using TextTable = std::vector<TextRow>;

// The byte-order mark that begins a CSV file, so that WPS and Excel read it as UTF-8.
inline constexpr const char* kCsvMark = "\xEF\xBB\xBF";

// A text cell whose first character would start a formula in a spreadsheet (=, +, -, @, a tab
// or a carriage return) is written after an apostrophe, so that WPS and Excel show the text typed.
// In tab-separated text, which a spreadsheet imports with quotes as text delimiters, so is a cell
// whose first such character follows only double quotes, which an import strips.

// The text a cell was typed as, read back from a file this program wrote: without the apostrophe
// put before a first character that would start a formula; any other text as it is.
std::string_view UnguardedText(std::string_view cell);

// One row's cells joined by a tab, without a line break: text cells guarded, and tabs and line
// breaks inside a cell turned into spaces so that every cell stays in its own column.
std::string TabSeparatedLine(const TextRow& row);

// One row as a CSV record, as CsvLines writes it, without a line break.
std::string CsvLine(const TextRow& row);

// Each row as TabSeparatedLine writes it, so that every row stays on its own line.
std::vector<std::string> TabSeparatedLines(const TextTable& table);

// Each row as a CSV record: text cells guarded, cells joined by commas, a cell holding a comma, a
// double quote, CR or LF enclosed in double quotes with its quotes doubled.
std::vector<std::string> CsvLines(const TextTable& table);

// The tab-separated lines joined by "\n", without a final line break: what a spreadsheet takes
// from the clipboard, every value in a cell of its own.
std::string TabSeparatedText(const TextTable& table);

// A CSV file as WPS and Excel open it without asking for the encoding: the UTF-8 byte-order
// mark, then every CSV line followed by CR LF.
std::string CsvBytes(const TextTable& table);
