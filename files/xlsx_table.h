// The program's tables written as an .xlsx workbook, with libxlsxwriter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "route/workbook_table.h"

// The workbook's bytes: a sheet for each table, its heading lines one a row in column A, then
// the groups' row (spans merged) and the table, the groups' and the heading row bold, frozen with
// the rows above them, each column as wide as WorkbookColumnWidth. Nothing when the workbook could
// not be made.
std::optional<std::string> XlsxBytesOfTables(const std::vector<WorkbookTable>& tables);
