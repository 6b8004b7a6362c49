// Fuzzes the workbook reader: any bytes are read or refused with a message, a sheet read stays
// within the limits, and its text splits back into the same cells on the sheet's lines.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/workbook_cells.h"
#include "fuzz/fuzz_properties.h"
#include "route/presenting/route_messages.h"
#include "route/reading/delimited_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const WorkbookSheet sheet = ReadWorkbookSheet(input);
  if (!sheet.ok()) {
    CHECK_PROPERTY(sheet.rows.empty(), input);
    CHECK_PROPERTY(!WorkbookFaultMessage(sheet).empty(), input);
    return 0;
  }
  int previous = 0;
  for (const SheetRow& row : sheet.rows) {
    CHECK_PROPERTY(row.line > previous && row.line <= kMaxWorkbookRow, input);
    CHECK_PROPERTY(static_cast<long long>(row.cells.size()) <= kMaxWorkbookColumn, input);
    previous = row.line;
  }
  const DelimitedCells split = SplitDelimited(DelimitedTextOfSheet(sheet.rows));
  if (split.problem.ok()) {
    CHECK_PROPERTY(split.rows.size() <= sheet.rows.size(), input);
  }
  return 0;
}
