/*
 * Converts the shared text tables into what a workbook writer needs. A verbatim cell that reads as
 * a plain decimal becomes a number with a matching display format, and every other cell becomes
 * text. Printed lines are collapsed into a single cell's text, and column widths are estimated
 * from UTF-8 lead bytes.
 */
#include "output/workbook_table.h"

#include <algorithm>

#include "notation/number_conversion.h"

WorkbookCell WorkbookCellOf(const TableCell& cell) {
  WorkbookCell out;
  const std::string& text = cell.text;
  // Text cells and empty cells come back with number false.
  if (!cell.verbatim || text.empty()) {
    return out;
  }
  // A plain decimal: an optional minus, digits, an optional point and digits.
  std::size_t i = text[0] == '-' ? 1 : 0;
  const std::size_t digits_start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    ++i;
  }
  if (i == digits_start) {
    return out;
  }
  int decimals = 0;
  if (i < text.size() && text[i] == '.') {
    const std::size_t point = i++;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      ++i;
    }
    // decimals counts the digits after the point: "-2.000" gives 3 and the format "0.000"; a bare
    // trailing point, as in "12.", is refused.
    decimals = static_cast<int>(i - point - 1);
    if (decimals == 0) {
      return out;
    }
  }
  if (i != text.size()) {
    return out;
  }
  const Converted<double> value = ConvertDouble(text);
  if (!value.ok()) {
    return out;
  }
  out.number = true;
  out.value = value.value;
  out.format = decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(decimals), '0');
  return out;
}

std::string PlainLine(const std::vector<PrintText>& texts) {
  std::string line;
  for (std::size_t i = 0; i < texts.size(); ++i) {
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
      // A multibyte UTF-8 lead byte counts 2 and continuation bytes (0x80–0xBF) count nothing, so
      // "横坡" is 6 bytes but width 4.
      width += byte < 0x80 ? 1 : byte >= 0xC0 ? 2 : 0;
    }
    widest = std::max(widest, width);
  }
  return widest + 2;
}
