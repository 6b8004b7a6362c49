// The workbook is made in a temporary file (libxlsxwriter writes to a path) and read back.
#include "files/xlsx_table.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

WorkbookCell WorkbookCellOf(const TableCell& cell) {
  WorkbookCell out;
  const std::string& text = cell.text;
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
    decimals = static_cast<int>(i - point - 1);
    if (decimals == 0) {
      return out;
    }
  }
  if (i != text.size()) {
    return out;
  }
  double value = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) {
    return out;
  }
  out.number = true;
  out.value = value;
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
      width += byte < 0x80 ? 1 : byte >= 0xC0 ? 2 : 0;
    }
    widest = std::max(widest, width);
  }
  return widest + 2;
}

std::optional<std::string> XlsxBytesOfTables(const std::vector<WorkbookTable>& tables) {
  std::string path = (std::filesystem::temp_directory_path() / "superelevation-XXXXXX").string();
  const int descriptor = mkstemp(path.data());
  if (descriptor < 0) {
    return std::nullopt;
  }
  close(descriptor);
  lxw_workbook* workbook = workbook_new(path.c_str());
  if (workbook == nullptr) {
    std::filesystem::remove(path);
    return std::nullopt;
  }
  lxw_format* bold = workbook_add_format(workbook);
  format_set_bold(bold);
  // One format for each number of decimals, made once.
  std::vector<std::pair<std::string, lxw_format*>> number_formats;
  const auto number_format = [&](const std::string& code) {
    for (const auto& [known, format] : number_formats) {
      if (known == code) {
        return format;
      }
    }
    lxw_format* format = workbook_add_format(workbook);
    format_set_num_format(format, code.c_str());
    number_formats.emplace_back(code, format);
    return format;
  };
  bool ok = true;
  for (const WorkbookTable& table : tables) {
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, table.sheet.c_str());
    if (sheet == nullptr) {
      ok = false;
      break;
    }
    lxw_row_t row = 0;
    for (const std::string& line : table.heading_lines) {
      if (!line.empty()) {
        worksheet_write_string(sheet, row, 0, line.c_str(), row == 0 ? bold : nullptr);
      }
      ++row;
    }
    const lxw_row_t heading_row = row;
    std::size_t columns = 0;
    for (const TextRow& cells : table.table) {
      columns = std::max(columns, cells.size());
      for (std::size_t c = 0; c < cells.size(); ++c) {
        const auto column = static_cast<lxw_col_t>(c);
        if (row == heading_row) {
          worksheet_write_string(sheet, row, column, cells[c].text.c_str(), bold);
          continue;
        }
        const WorkbookCell cell = WorkbookCellOf(cells[c]);
        if (cell.number) {
          worksheet_write_number(sheet, row, column, cell.value, number_format(cell.format));
        } else if (!cells[c].text.empty()) {
          worksheet_write_string(sheet, row, column, cells[c].text.c_str(), nullptr);
        }
      }
      ++row;
    }
    for (std::size_t c = 0; c < columns; ++c) {
      const auto column = static_cast<lxw_col_t>(c);
      worksheet_set_column(sheet, column, column, WorkbookColumnWidth(table.table, c), nullptr);
    }
    if (!table.table.empty()) {
      worksheet_freeze_panes(sheet, heading_row + 1, 0);
    }
  }
  ok = workbook_close(workbook) == LXW_NO_ERROR && ok;
  std::optional<std::string> bytes;
  if (ok) {
    std::ifstream in(path, std::ios::binary);
    bytes.emplace((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      bytes.reset();
    }
  }
  std::filesystem::remove(path);
  return bytes;
}
