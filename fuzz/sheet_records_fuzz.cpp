// Fuzzes the reader of a sheet's stored cells handed over as text by the page: any text is read
// or refused, a sheet read stays within the workbook's limits, and the text it shows splits back
// into no more rows than it has.
#include <cstddef>
#include <cstdint>
#include <optional>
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
  const std::optional<StoredSheet> sheet = StoredSheetOfRecords(strings, records);
  if (!sheet) {
    return 0;
  }
  CHECK_PROPERTY(static_cast<long long>(sheet->cells.size()) <= kMaxWorkbookCells, input);
  for (const StoredCell& cell : sheet->cells) {
    CHECK_PROPERTY(cell.row >= 1 && cell.row <= kMaxWorkbookRow, input);
    CHECK_PROPERTY(cell.column >= 0 && cell.column < kMaxWorkbookColumn, input);
  }
  const std::vector<SheetRow> rows = ShownSheetRows(*sheet);
  int previous = 0;
  for (const SheetRow& row : rows) {
    CHECK_PROPERTY(row.line > previous && row.line <= kMaxWorkbookRow, input);
    previous = row.line;
  }
  const DelimitedCells cells = SplitDelimited(DelimitedTextOfSheet(rows));
  if (cells.problem.ok()) {
    CHECK_PROPERTY(cells.rows.size() <= rows.size(), input);
  }
  return 0;
}
