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

// Tab-separated text is imported with double quotes as text delimiters (LibreOffice's default),
// which strips the quotes around a cell: such a cell starts a formula when its inside does. In a
// CSV record the program's own quotes enclose the cell, so the quotes a name holds stay in it.
bool StartsFormulaWithinQuotes(std::string_view text) {
  const std::size_t inside = text.find_first_not_of('"');
  return inside != std::string_view::npos && StartsFormula(text.substr(inside));
}

// The apostrophe that keeps a text cell text, where it needs one, as a user would type it;
// verbatim cells go as they are.
std::string_view GuardOf(const TableCell& cell) {
  return !cell.verbatim && StartsFormula(cell.text) ? "'" : "";
}

std::string_view TabSeparatedGuardOf(const TableCell& cell) {
  return !cell.verbatim && StartsFormulaWithinQuotes(cell.text) ? "'" : "";
}

// A plain loop: find_first_of looks each character up in the set with a call of its own, which a
// million-row table feels.
bool NeedsQuotes(const std::string& cell) {
  for (const char c : cell) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') {
      return true;
    }
  }
  return false;
}

void AppendCsvField(std::string& line, const TableCell& cell) {
  if (!NeedsQuotes(cell.text)) {
    line += GuardOf(cell);
    line += cell.text;
    return;
  }
  line += '"';
  line += GuardOf(cell);
  for (const char c : cell.text) {
    line += c;
    if (c == '"') {
      line += '"';
    }
  }
  line += '"';
}

// A tab would move the cells after it into the next column, a line break them into a new row.
void AppendTabSeparatedField(std::string& line, const TableCell& cell) {
  line += TabSeparatedGuardOf(cell);
  for (const char c : cell.text) {
    line += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
  }
}

template <class AppendField>
std::string JoinedLine(const TextRow& row, char separator, AppendField append_field) {
  std::string line;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) {
      line += separator;
    }
    append_field(line, row[i]);
  }
  return line;
}

}  // namespace

TableCell NumberCell(std::string text) {
  TableCell cell(std::move(text));
  cell.verbatim = true;
  cell.figure = true;
  return cell;
}

TableCell FigureCell(std::string text) {
  TableCell cell(std::move(text));
  cell.figure = true;
  return cell;
}

std::vector<std::string> CellTexts(const TextRow& row) {
  std::vector<std::string> texts;
  texts.reserve(row.size());
  for (const TableCell& cell : row) {
    texts.push_back(cell.text);
  }
  return texts;
}

std::string_view UnguardedText(std::string_view cell) {
  if (cell.starts_with('\'') && StartsFormulaWithinQuotes(cell.substr(1))) {
    cell.remove_prefix(1);
  }
  return cell;
}

std::string TabSeparatedLine(const TextRow& row) {
  return JoinedLine(row, '\t', AppendTabSeparatedField);
}

std::string CsvLine(const TextRow& row) {
  return JoinedLine(row, ',', AppendCsvField);
}

std::vector<std::string> TabSeparatedLines(const TextTable& table) {
  std::vector<std::string> lines;
  lines.reserve(table.size());
  for (const TextRow& row : table) {
    lines.push_back(TabSeparatedLine(row));
  }
  return lines;
}

std::vector<std::string> CsvLines(const TextTable& table) {
  std::vector<std::string> lines;
  lines.reserve(table.size());
  for (const TextRow& row : table) {
    lines.push_back(CsvLine(row));
  }
  return lines;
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
  std::string bytes = kCsvMark;
  for (const std::string& line : CsvLines(table)) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}
