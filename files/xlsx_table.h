// The program's tables written as an .xlsx workbook, with libxlsxwriter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "output/workbook_table.h"

// The workbook's bytes: a sheet for each table, its heading lines one a row in column A, then
// the table, its heading row bold and frozen with the rows above it, each column as wide as
// WorkbookColumnWidth. Nothing when the workbook could not be made.
std::optional<std::string> XlsxBytesOfTables(const std::vector<WorkbookTable>& tables);
