// Fuzzes the reader of a sheet's stored cells handed over as text by the page: any text is read
// or refused, a sheet read stays within the workbook's limits, what it shows within the limit of
// the shown texts, and the text it shows splits back into no more rows than it has.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_properties.h"
#include "route/reading/delimited_text.h"
#include "route/reading/sheet_cells.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The shared strings before the first NUL, the records after it.
  const std::size_t split = input.find('\0');
  const std::string_view strings = input.substr(0, split);
  const std::string_view records =
      split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  WorkbookSheet sheet = ShownSheetOfRecords(strings, records);
  if (!sheet.ok()) {
    CHECK_PROPERTY(sheet.rows.empty(), input);
    return 0;
  }
  const std::vector<SheetRow>& rows = sheet.rows;
  long long shown = 0;
  for (const SheetRow& row : rows) {
    CHECK_PROPERTY(static_cast<long long>(row.cells.size()) <= kMaxWorkbookColumn, input);
    for (const std::string& cell : row.cells) {
      shown += static_cast<long long>(cell.size());
    }
  }
  CHECK_PROPERTY(shown <= kMaxWorkbookShownBytes, input);
  int previous = 0;
  for (const SheetRow& row : rows) {
    CHECK_PROPERTY(row.line > previous && row.line <= kMaxWorkbookRow, input);
    previous = row.line;
  }
  const std::size_t row_count = rows.size();
  std::string text;
  if (!SheetTextWithinLimit(sheet, text)) {
    return 0;
  }
  CHECK_PROPERTY(static_cast<long long>(text.size()) <= kMaxTableBytes, input);
  const DelimitedCells cells = SplitDelimited(text);
  if (cells.problem.ok()) {
    CHECK_PROPERTY(cells.rows.size() <= row_count, input);
  }
  return 0;
}
