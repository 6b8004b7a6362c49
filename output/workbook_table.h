// The program's tables as a spreadsheet workbook's sheets: how each cell goes in and how wide
// each column stands, whatever writes the workbook's file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/report.h"
#include "output/text_table.h"

struct WorkbookTable {
  std::string sheet;                       // the sheet's name
  std::vector<std::string> heading_lines;  // above the table; the first, the title, in bold
  TextTable table;                         // its first row is the table's heading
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
