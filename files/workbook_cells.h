// A spreadsheet workbook (.xlsx) read as the cells its sheet shows, for the readers of tables:
// the zip container and the XML parts here, the cells' rule in route/sheet_cells.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "route/reading/sheet_cells.h"

// The sheet named `sheet` (empty: the workbook's first) of the .xlsx's bytes, unpacked with libzip
// and parsed with expat into its stored cells, as the spreadsheet shows them (ShownSheetRows).
// Formulas give their cached value.
// `called_off`, where given, is asked now and then: once it answers true the reading stops at
// once and its result means nothing (the window's 取消).
WorkbookSheet ReadWorkbookSheet(std::string_view bytes, std::string_view sheet = {},
                                const std::function<bool()>& called_off = {});

// Whether a table file is read as a workbook: its bytes begin as a zip archive or an .xls does,
// or `path` names an .xlsx (or an .xls holding a zero byte, which no text table holds).
bool IsWorkbookFile(std::string_view bytes, std::string_view path);

// A table file as the table readers take it: a workbook's sheet as text (DelimitedTextOfSheet),
// other bytes as they are; `path` names the file (".xlsx", ".xls" decide with the bytes).
struct TableFileText {
  bool ok = true;
  std::string bytes;
  std::string why;  // when not ok
};
TableFileText TableTextOfFile(std::string bytes, std::string_view path, std::string_view sheet);
