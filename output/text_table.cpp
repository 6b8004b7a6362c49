// Tab-separated and CSV forms of a text table, byte for byte.
#include "output/text_table.h"

#include <cstddef>

namespace {

template <class CellText>
std::vector<std::string> JoinedLines(const TextTable& table, char separator, CellText cell_text) {
  std::vector<std::string> lines;
  lines.reserve(table.size());
  for (const std::vector<std::string>& row : table) {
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

void AppendCsvField(std::string& line, const std::string& cell) {
  if (cell.find_first_of(",\"\r\n") == std::string::npos) {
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

std::vector<std::string> TabSeparatedLines(const TextTable& table) {
  return JoinedLines(table, '\t', [](std::string& line, const std::string& cell) { line += cell; });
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
