// The program's tables written as an .xlsx workbook, with libxlsxwriter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "route/presenting/workbook_table.h"

// A workbook made, or why not: `memory` when memory ran out, else `system_error` the system's
// error number (errno) of the temporary file that failed, 0 when libxlsxwriter gave no reason.
struct XlsxWorkbook {
  std::optional<std::string> bytes;
  bool memory = false;
  int system_error = 0;
  std::string detail;  // what failed, in the user's words, where there is no error number
};

// The workbook's bytes: a sheet for each table, its heading lines one a row in column A, then
// the groups' row (spans merged) and the table, the groups' and the heading row bold, frozen with
// the rows above them, each column as wide as WorkbookColumnWidth; every text written as it reads
// (EscapedCellText). Every call of libxlsxwriter is checked: a failure gives no bytes and its
// reason, never a crash, and no temporary file is left behind (ScratchFile).
XlsxWorkbook XlsxWorkbookOfTables(const std::vector<WorkbookTable>& tables);
// The bytes alone; nothing when the workbook could not be made.
std::optional<std::string> XlsxBytesOfTables(const std::vector<WorkbookTable>& tables);
