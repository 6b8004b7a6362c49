// The program's tables as a workbook's sheets.
#include "route/workbook_table.h"

#include <algorithm>
#include <charconv>

#include "notation/number_conversion.h"

WorkbookCell WorkbookCellOf(const TableCell& cell) {
  WorkbookCell out;
  const std::string& text = cell.text;
  // Only a verbatim cell with text can become a number; any other cell keeps the default, a text
  // cell.
  if (!cell.verbatim || text.empty()) {
    return out;
  }
  // A plain decimal: an optional minus, digits, an optional point and digits.
  std::size_t i = text[0] == '-' ? 1 : 0;
  const std::size_t digits_start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    ++i;
  }
  // No digit before the point, as in "-", ".5" or "+1", leaves the cell as text.
  if (i == digits_start) {
    return out;
  }
  int decimals = 0;
  if (i < text.size() && text[i] == '.') {
    const std::size_t point = i++;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      ++i;
    }
    decimals = static_cast<int>(i - point - 1);
    // A point with no digits after it, as in "5.", leaves the cell as text.
    if (decimals == 0) {
      return out;
    }
  }
  // Anything after the digits, such as an exponent or a blank, leaves the cell as text.
  if (i != text.size()) {
    return out;
  }
  const Converted<double> value = ConvertDouble(text);
  if (!value.ok()) {
    return out;
  }
  out.number = true;
  out.value = value.value;
  // The format repeats the decimals as written: "-2.000" has three, giving -2 with "0.000", while
  // "12" gives "0".
  out.format = decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0');
  return out;
}

std::string PlainLine(const std::vector<PrintText>& texts) {
  std::string line;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The first text never gets the gap, whatever its column. A text "A" at column 0 and "B" at
    // column 3 give "A    B".
    if (i > 0 && texts[i].column > 0) {
      line += "    ";
    }
    line += texts[i].text;
  }
  return line;
}

double WorkbookColumnWidth(const TextTable& table, std::size_t column) {
  int widest = 0;
  for (const TextRow& row : table) {
    if (column >= row.size()) {
      continue;
    }
    int width = 0;
    for (const char c : row[column].text) {
      const auto byte = static_cast<unsigned char>(c);
      // Counts by UTF-8 byte: an ASCII byte counts 1, a lead byte 2, a continuation byte 0. So
      // "桩号", six bytes, counts 4, and the column is 6 wide.
      width += byte < 0x80 ? 1 : byte >= 0xC0 ? 2 : 0;
    }
    widest = std::max(widest, width);
  }
  return widest + 2;
}

std::optional<WorkbookTable> WorkbookTableOfReport(const Report& report, const std::string& sheet) {
  WorkbookTable workbook;
  workbook.sheet = sheet;
  // Print lines before the table become heading lines. The first Table item that holds a table
  // ends the walk, so any later lines and tables are ignored.
  for (const ReportItem& item : report.items) {
    if (item.kind == ReportItem::Kind::PrintLine) {
      workbook.heading_lines.push_back(PlainLine(item.texts));
      continue;
    }
    if (item.kind != ReportItem::Kind::Table || !item.table) {
      continue;
    }
    const ReportTable& table = *item.table;
    workbook.groups = table.groups;
    TextRow heading;
    for (const std::string& text : table.headings) {
      std::string joined = text;
      joined.erase(std::remove(joined.begin(), joined.end(), '\n'), joined.end());
      heading.push_back(TableCell(std::move(joined)));
    }
    workbook.table.push_back(std::move(heading));
    for (std::size_t index = 0; index < table.rows; ++index) {
      const ReportRow row = table.row(index);
      TextRow cells;
      for (std::size_t c = 0; c < row.cells.size(); ++c) {
        TableCell cell(row.cells[c]);
        // Cells in right-aligned columns are marked as figures and verbatim, which lets
        // WorkbookCellOf read them as numbers; a column beyond align stays text.
        cell.figure = cell.verbatim = c < table.align.size() && table.align[c] == CellAlign::Right;
        cells.push_back(std::move(cell));
      }
      workbook.table.push_back(std::move(cells));
    }
    return workbook;
  }
  return std::nullopt;
}
