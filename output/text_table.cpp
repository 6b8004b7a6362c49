// Tab-separated and CSV forms of a text table, byte for byte.
#include "output/text_table.h"

#include <cstddef>
#include <string_view>

namespace {

// The characters with which WPS, Excel and LibreOffice begin a formula when a cell is opened or
// pasted.
bool StartsFormula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

// The apostrophe that keeps a text cell text, where it needs one, as a user would type it;
// verbatim cells go as they are.
std::string_view GuardOf(const TableCell& cell) {
  return !cell.verbatim && StartsFormula(cell.text) ? "'" : "";
}

template <class CellText>
std::vector<std::string> JoinedLines(const TextTable& table, char separator, CellText cell_text) {
  std::vector<std::string> lines;
  lines.reserve(table.size());
  for (const TextRow& row : table) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) {
        line += separator;
      }
      cell_text(line, row[i]);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

void AppendCsvField(std::string& line, const TableCell& cell) {
  if (cell.text.find_first_of(",\"\r\n") == std::string::npos) {
    line += GuardOf(cell);
    line += cell.text;
    return;
  }
  line += '"';
  line += GuardOf(cell);
  for (const char c : cell.text) {
    if (c == '"') {
      line += '"';
    }
    line += c;
  }
  line += '"';
}

// A tab would move the cells after it into the next column, a line break them into a new row.
void AppendTabSeparatedField(std::string& line, const TableCell& cell) {
  line += GuardOf(cell);
  for (const char c : cell.text) {
    line += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
  }
}

}  // namespace

TableCell NumberCell(std::string text) {
  TableCell cell(std::move(text));
  cell.verbatim = true;
  return cell;
}

std::string_view UnguardedText(std::string_view cell) {
  if (cell.starts_with('\'') && StartsFormula(cell.substr(1))) {
    cell.remove_prefix(1);
  }
  return cell;
}

std::vector<std::string> TabSeparatedLines(const TextTable& table) {
  return JoinedLines(table, '\t', AppendTabSeparatedField);
}

std::vector<std::string> CsvLines(const TextTable& table) {
  return JoinedLines(table, ',', AppendCsvField);
}

std::string TabSeparatedText(const TextTable& table) {
  const std::vector<std::string> lines = TabSeparatedLines(table);
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) {
      text += '\n';
    }
    text += lines[i];
  }
  return text;
}

std::string CsvBytes(const TextTable& table) {
  std::string bytes = "\xEF\xBB\xBF";
  for (const std::string& line : CsvLines(table)) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}
