// Tab-separated and CSV forms of a text table, byte for byte.
#include "output/text_table.h"

#include <cstddef>

namespace {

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

void AppendCsvField(std::string& line, const std::string& cell) {
  if (!NeedsQuotes(cell)) {
    line += cell;
    return;
  }
  line += '"';
  for (const char c : cell) {
    if (c == '"') {
      line += '"';
    }
    line += c;
  }
  line += '"';
}

}  // namespace

std::string TabSeparatedLine(const std::vector<std::string>& row) {
  std::string line;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) {
      line += '\t';
    }
    line += row[i];
  }
  return line;
}

std::string CsvLine(const std::vector<std::string>& row) {
  std::string line;
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (i > 0) {
      line += ',';
    }
    AppendCsvField(line, row[i]);
  }
  return line;
}

std::vector<std::string> TabSeparatedLines(const TextTable& table) {
  std::vector<std::string> lines;
  lines.reserve(table.size());
  for (const std::vector<std::string>& row : table) {
    lines.push_back(TabSeparatedLine(row));
  }
  return lines;
}

std::vector<std::string> CsvLines(const TextTable& table) {
  std::vector<std::string> lines;
  lines.reserve(table.size());
  for (const std::vector<std::string>& row : table) {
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
