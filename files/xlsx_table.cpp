// The workbook is made in a temporary file (libxlsxwriter writes to a path) and read back.
#include "files/xlsx_table.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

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
    if (!table.groups.empty()) {
      for (const HeadingGroup& group : table.groups) {
        const auto first = static_cast<lxw_col_t>(group.first);
        const auto last =
            static_cast<lxw_col_t>(group.first + std::max<std::size_t>(group.count, 1) - 1);
        if (last > first) {
          ok = worksheet_merge_range(sheet, row, first, row, last, group.caption.c_str(), bold) ==
                   LXW_NO_ERROR &&
               ok;
        } else {
          worksheet_write_string(sheet, row, first, group.caption.c_str(), bold);
        }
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
