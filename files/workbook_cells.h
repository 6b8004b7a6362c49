// A spreadsheet workbook (.xlsx) read as the cells its sheet shows, for the readers of tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Limits far above any table a designer keeps, so that a wrong or hostile file is refused
// rather than unpacked for long.
inline constexpr long long kMaxWorkbookBytes = 32LL * 1024 * 1024;  // the file itself
inline constexpr long long kMaxWorkbookEntries = 10'000;
inline constexpr long long kMaxWorkbookPartBytes = 64LL * 1024 * 1024;    // one part, unpacked
inline constexpr long long kMaxWorkbookTotalBytes = 128LL * 1024 * 1024;  // the parts read
inline constexpr long long kMaxWorkbookCells = 2'000'000;
inline constexpr int kMaxWorkbookRow = 100'000;
inline constexpr int kMaxWorkbookColumn = 256;
inline constexpr long long kMaxWorkbookCellBytes = 4096;

enum class WorkbookFault {
  None,
  Damaged,      // not a zip archive that can be read, or a part that cannot be unpacked
  NotWorkbook,  // a zip archive without a workbook in it
  NoSuchSheet,  // the sheet asked for is not in the workbook
  TooLarge,     // a limit above is passed
  BadPart,      // a part of the workbook is not well-formed XML
  OldWorkbook,  // an .xls (the binary format before .xlsx)
};

struct SheetRow {
  int line = 0;                    // the sheet's row number, from 1
  std::vector<std::string> cells;  // column A first; cells the sheet leaves empty are ""
};

struct WorkbookSheet {
  WorkbookFault fault = WorkbookFault::None;
  std::string sheet;                // the sheet read (its name)
  std::vector<std::string> sheets;  // every sheet's name, in the workbook's order
  std::vector<SheetRow> rows;       // rows holding a cell that shows text, in order
  std::string detail;               // the part or the name the fault is about

  bool ok() const { return fault == WorkbookFault::None; }
};

// Whether the bytes begin as a zip archive does (PK\3\4), as every .xlsx does.
bool LooksLikeZip(std::string_view bytes);
// Whether the bytes begin as a compound document (an .xls of Excel 97–2003, or a .et of WPS).
bool LooksLikeOldWorkbook(std::string_view bytes);

// The sheet named `sheet` (empty: the workbook's first) of the .xlsx's bytes, as the spreadsheet
// shows it: shared and inline strings as they are; a number as its format shows it (fixed
// decimals, a percentage, literal text such as a station's "K"0+000.000), with as many decimals as
// the stored value holds, to 15 significant digits; TRUE and FALSE; in a merged range only its
// first cell's text, in that cell. Formulas give their cached value.
WorkbookSheet ReadWorkbookSheet(std::string_view bytes, std::string_view sheet = {});

// The rows as UTF-8 comma-separated text that the table readers split back into the same cells,
// each row on its sheet row's line (empty lines for rows that hold nothing), every cell quoted;
// a tab in a cell is written as a blank.
std::string DelimitedTextOfSheet(const std::vector<SheetRow>& rows);

// The message for a workbook that is not read, in the user's words.
std::string WorkbookFaultMessage(const WorkbookSheet& sheet);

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
