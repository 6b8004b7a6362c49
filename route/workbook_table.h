// The program's tables as a workbook's sheets: which rows stand above a table, which cells are
// numbers and with what format, how wide a column is. Any writer of .xlsx files takes these.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/report.h"
#include "output/text_table.h"

struct WorkbookTable {
  std::string sheet;                       // the sheet's name
  std::vector<std::string> heading_lines;  // above the table; the first, the title, in bold
  // Captions over spans of columns, in a row of their own above the table's heading, a span of
  // more than one column merged; none: no such row.
  std::vector<HeadingGroup> groups;
  TextTable table;  // its first row is the table's heading
};

// How a table cell goes into the workbook: a number the program wrote (a verbatim cell reading
// as a plain decimal, "-2.000") as a number whose format shows its decimals ("0.000"); any other
// cell as a text, never a formula.
struct WorkbookCell {
  bool number = false;
  double value = 0;
  std::string format;  // "0", "0.000"; for a number only
};
WorkbookCell WorkbookCellOf(const TableCell& cell);

// The width of a column, in the spreadsheet's character widths, that fits its widest text: a
// character beyond ASCII counts two, and two more for the margins.
double WorkbookColumnWidth(const TextTable& table, std::size_t column);

// A printed line's texts as one cell's text: a text continuing the one before (column 0) follows
// it directly, one at a column of its own after four blanks.
std::string PlainLine(const std::vector<PrintText>& texts);

// A report's first table as a sheet named `sheet`: the lines printed before it (the title
// first, an empty line as an empty row) as its heading lines, the table's groups, its headings
// (a heading's two lines joined), then its rows, a cell of a right-aligned column (a figure) as
// the program wrote it, so that a plain decimal goes in as a number. Nothing without a table.
std::optional<WorkbookTable> WorkbookTableOfReport(const Report& report, const std::string& sheet);
