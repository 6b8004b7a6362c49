// Tables of text cells and their two written forms: tab-separated lines and CSV files.
#pragma once

#include <string>
#include <vector>

// Rows of cells; the first row is the header.
using TextTable = std::vector<std::vector<std::string>>;

// The byte-order mark that begins a CSV file, so that WPS and Excel read it as UTF-8.
inline constexpr const char* kCsvMark = "\xEF\xBB\xBF";

// One row's cells joined by a tab, without a line break.
std::string TabSeparatedLine(const std::vector<std::string>& row);

// One row as a CSV record, as CsvLines writes it, without a line break.
std::string CsvLine(const std::vector<std::string>& row);

// Each row's cells joined by a tab. The cells are expected to hold no tab or line break.
std::vector<std::string> TabSeparatedLines(const TextTable& table);

// Each row as a CSV record: cells joined by commas, a cell holding a comma, a double quote, CR or
// LF enclosed in double quotes with its quotes doubled.
std::vector<std::string> CsvLines(const TextTable& table);

// The tab-separated lines joined by "\n", without a final line break: what a spreadsheet takes
// from the clipboard, every value in a cell of its own.
std::string TabSeparatedText(const TextTable& table);

// A CSV file as WPS and Excel open it without asking for the encoding: the UTF-8 byte-order
// mark, then every CSV line followed by CR LF.
std::string CsvBytes(const TextTable& table);
