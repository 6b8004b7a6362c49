// The workbook is made in a temporary file without a name (libxlsxwriter writes to a path) and
// read back.
#include "files/xlsx_table.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>

#include "files/scratch_file.h"
#include "route/reading/sheet_cells.h"

namespace {

// What failed, in the user's words, where the system gives no error number.
std::string FailureText(lxw_error error) {
  // The four sheet-name errors share one text, and any error not listed here, the zip errors among
  // them, falls to the default text.
  switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
      return "内存不足";
    case LXW_ERROR_CREATING_XLSX_FILE:
      return "无法创建文件";
    case LXW_ERROR_CREATING_TMPFILE:
      return "无法创建临时文件";
    case LXW_ERROR_READING_TMPFILE:
      return "无法读取临时文件";
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
      return "单元格的文字超过 32767 个字符";
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
      return "工作表的名称不能用";
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
      return "表格超出工作表的行数或列数";
    default:
      return "无法写入";
  }
}

// The workbook being written: the first failure kept, every later call skipped.
class Writer {
 public:
  // Holds a reference, so the XlsxWorkbook given must outlive the Writer; every failure is written
  // straight into it.
  explicit Writer(XlsxWorkbook& made) : made_(made) {}
  bool ok() const { return error_ == LXW_NO_ERROR; }
  // Keeps the failure of a call; false when it (or one before) failed.
  bool Check(lxw_error error) {
    // Only the first failure is kept. Once error_ is set, later errors change nothing, so
    // `detail`, `memory` and `system_error` all describe that first failure.
    if (ok() && error != LXW_NO_ERROR) {
      error_ = error;
      made_.memory = error == LXW_ERROR_MEMORY_MALLOC_FAILED;
      // A file's failure has the system's error number; the others have none.
      const bool file = error == LXW_ERROR_CREATING_XLSX_FILE ||
                        error == LXW_ERROR_CREATING_TMPFILE || error == LXW_ERROR_READING_TMPFILE ||
                        (error >= LXW_ERROR_ZIP_FILE_OPERATION && error <= LXW_ERROR_ZIP_CLOSE);
      // errno is read at once after the failing call. The callers clear errno before
      // workbook_new_opt and workbook_close so that an older value is not reported. The zip range
      // rests on the order of lxw_error's values.
      made_.system_error = file ? errno : 0;
      made_.detail = FailureText(error);
    }
    return ok();
  }
  // A call that returns what it made, NULL when memory ran out.
  template <typename T>
  T* Made(T* made) {
    // A NULL result counts as memory running out. The pointer is passed back unchanged so the
    // caller can test it.
    if (made == nullptr) {
      Check(LXW_ERROR_MEMORY_MALLOC_FAILED);
    }
    return made;
  }

 private:
  XlsxWorkbook& made_;
  lxw_error error_ = LXW_NO_ERROR;
};

// Writes one table to a new sheet and returns at the first failed call, leaving the failure in
// `writer`. Rows run heading lines, then the groups' row, then the table, whose first row is the
// heading row. Example: two heading lines and groups put the groups on row 2, the heading row on
// row 3, and the freeze below row 3.
void WriteTable(lxw_workbook* workbook, const WorkbookTable& table, lxw_format* bold,
                const std::function<lxw_format*(const std::string&)>& number_format,
                Writer& writer) {
  lxw_worksheet* sheet = writer.Made(workbook_add_worksheet(workbook, table.sheet.c_str()));
  if (sheet == nullptr) {
    return;
  }
  // Returns false when this write or any earlier call failed, so each caller can stop at once.
  const auto text = [&](lxw_row_t row, lxw_col_t column, const std::string& cell,
                        lxw_format* format) {
    return writer.Check(
        worksheet_write_string(sheet, row, column, EscapedCellText(cell).c_str(), format));
  };
  lxw_row_t row = 0;
  // An empty heading line writes nothing but still takes its row; only row 0 is bold.
  for (const std::string& line : table.heading_lines) {
    if (!line.empty() && !text(row, 0, line, row == 0 ? bold : nullptr)) {
      return;
    }
    ++row;
  }
  if (!table.groups.empty()) {
    for (const HeadingGroup& group : table.groups) {
      const auto first = static_cast<lxw_col_t>(group.first);
      // A count of 0 is taken as 1. Example: first 2, count 3 gives last 4, merged across C to E;
      // count 1 gives last equal to first, written as a single bold cell.
      const auto last =
          static_cast<lxw_col_t>(group.first + std::max<std::size_t>(group.count, 1) - 1);
      const bool written =
          last > first
              ? writer.Check(worksheet_merge_range(sheet, row, first, row, last,
                                                   EscapedCellText(group.caption).c_str(), bold))
              : text(row, first, group.caption, bold);
      if (!written) {
        return;
      }
    }
    // The groups take a row only when there are groups.
    ++row;
  }
  const lxw_row_t heading_row = row;
  std::size_t columns = 0;
  for (const TextRow& cells : table.table) {
    // Tracks the widest row, so widths cover ragged rows too.
    columns = std::max(columns, cells.size());
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const auto column = static_cast<lxw_col_t>(c);
      bool written = true;
      // The heading row is always bold text, even where a cell would read as a number.
      if (row == heading_row) {
        written = text(row, column, cells[c].text, bold);
      } else if (const WorkbookCell cell = WorkbookCellOf(cells[c]); cell.number) {
        // One format per format code, shared through `number_format`. A NULL format means memory
        // ran out, which Made has already recorded, so the table stops.
        lxw_format* format = number_format(cell.format);
        written = format != nullptr &&
                  writer.Check(worksheet_write_number(sheet, row, column, cell.value, format));
      } else if (!cells[c].text.empty()) {
        written = text(row, column, cells[c].text, nullptr);
      }
      if (!written) {
        return;
      }
    }
    ++row;
  }
  for (std::size_t c = 0; c < columns; ++c) {
    const auto column = static_cast<lxw_col_t>(c);
    if (!writer.Check(worksheet_set_column(sheet, column, column,
                                           WorkbookColumnWidth(table.table, c), nullptr))) {
      return;
    }
  }
  if (!table.table.empty()) {
    // Freezes the rows up to and including the heading row. With heading_row 3, rows 0 to 3 stay
    // in view.
    worksheet_freeze_panes(sheet, heading_row + 1, 0);
  }
}

}  // namespace

XlsxWorkbook XlsxWorkbookOfTables(const std::vector<WorkbookTable>& tables) {
  XlsxWorkbook made;
  ScratchFile scratch;
  // The scratch file is opened first; its error number is the only reason given when it fails.
  if (!scratch.open()) {
    made.system_error = scratch.error();
    return made;
  }
  // libxlsxwriter's own temporary files beside it (each removed as it is made).
  std::string folder = scratch.folder();
  lxw_workbook_options options{};
  // `options.tmpdir` points into `folder`'s storage, so `folder` stays in scope until
  // workbook_close.
  options.tmpdir = folder.data();
  errno = 0;
  Writer writer(made);
  lxw_workbook* workbook = writer.Made(workbook_new_opt(scratch.path().c_str(), &options));
  if (workbook == nullptr) {
    // workbook_new_opt gives no lxw_error, only NULL. ENOMEM or no error number counts as memory;
    // any other errno is kept, e.g. ENOENT gives system_error ENOENT and memory false.
    made.system_error = errno == ENOMEM ? 0 : errno;
    made.memory = made.system_error == 0;
    return made;
  }
  // If this fails, Made records it, the loop below writes no table, and the workbook is still
  // closed.
  lxw_format* bold = writer.Made(workbook_add_format(workbook));
  if (bold != nullptr) {
    format_set_bold(bold);
  }
  // One format for each number of decimals, made once.
  std::vector<std::pair<std::string, lxw_format*>> number_formats;
  const std::function<lxw_format*(const std::string&)> number_format =
      [&](const std::string& code) -> lxw_format* {
    for (const auto& [known, format] : number_formats) {
      if (known == code) {
        return format;
      }
    }
    lxw_format* format = writer.Made(workbook_add_format(workbook));
    if (format != nullptr) {
      format_set_num_format(format, code.c_str());
      number_formats.emplace_back(code, format);
    }
    return format;
  };
  for (const WorkbookTable& table : tables) {
    // Stops before the next table once any call has failed.
    if (!writer.ok()) {
      break;
    }
    WriteTable(workbook, table, bold, number_format, writer);
  }
  // Closing writes the file and frees the workbook, whatever failed before.
  errno = 0;
  const lxw_error closed = workbook_close(workbook);
  // The close's result is checked only when nothing failed before it. The bytes are read only
  // after closing, when the file is complete; if reading them fails, the scratch file's error is
  // kept.
  if (writer.ok() && writer.Check(closed)) {
    made.bytes = scratch.Bytes();
    if (!made.bytes) {
      made.system_error = scratch.error();
    }
  }
  return made;
}

std::optional<std::string> XlsxBytesOfTables(const std::vector<WorkbookTable>& tables) {
  // Drops the reason; failure of any kind gives an empty optional.
  return XlsxWorkbookOfTables(tables).bytes;
}
