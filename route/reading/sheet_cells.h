// A spreadsheet sheet's cells as the spreadsheet shows them, from the cells as the workbook stores
// them: the rule every reader of a workbook shares, whatever unpacks the zip and parses the XML.
#pragma once

#include <map>
#include <optional>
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
// What the cells show, counted as they are placed: a shared string of 4 KB shown by every cell
// would otherwise unpack a small file into gigabytes. The sheet's text goes to a table reader,
// which takes no more than kMaxTableBytes, so the shown texts together stay within that too.
inline constexpr long long kMaxWorkbookShownBytes = 8LL * 1024 * 1024;
inline constexpr long long kMaxWorkbookMerges = 100'000;
inline constexpr long long kMaxWorkbookStyles = 65'536;  // cell formats (<xf> of <cellXfs>)
// A number format code longer than this is no format a table of a road uses (the longest built-in
// ones are 40 bytes): it is not interpreted, and its cells show their value as General does.
inline constexpr std::size_t kMaxNumberFormatBytes = 256;

enum class WorkbookFault {
  None,
  Damaged,      // not a zip archive that can be read, or a part that cannot be unpacked
  NotWorkbook,  // a zip archive without a workbook in it
  NoSuchSheet,  // the sheet asked for is not in the workbook
  TooLarge,     // a limit above is passed
  BadPart,      // a part of the workbook is not well-formed XML
  OldWorkbook,  // an .xls (the binary format before .xlsx)
  // The kinds below come after the first ones, whose numbers the page passes.
  Empty,                // no bytes, or a zip archive without any entry
  Encrypted,            // a workbook saved with a password to open it (an encrypted package)
  Doctype,              // a part declares a document type (detail: the part)
  FormulaWithoutValue,  // a formula whose result the workbook does not hold (detail: the cell)
  NoSuchString,         // a cell names a shared string the workbook lacks (detail: the cell)
  BadReference,         // a cell's or merged range's reference that names no place (detail: it)
};

// Which limit a TooLarge workbook passed; `detail` then names the part, cell or range.
enum class WorkbookLimit {
  None,
  FileBytes,     // kMaxWorkbookBytes
  Entries,       // kMaxWorkbookEntries
  PartBytes,     // kMaxWorkbookPartBytes, the part
  TotalBytes,    // kMaxWorkbookTotalBytes, the part that passed it
  Cells,         // kMaxWorkbookCells, the cell that passed it
  Strings,       // kMaxWorkbookCells shared strings
  Styles,        // kMaxWorkbookStyles
  Row,           // kMaxWorkbookRow, the cell beyond it
  Column,        // kMaxWorkbookColumn, the cell beyond it
  CellBytes,     // kMaxWorkbookCellBytes, the cell (or the shared strings' part)
  ShownBytes,    // kMaxWorkbookShownBytes, the cell whose text passed it
  SheetText,     // kMaxTableBytes, the sheet's text for the table reader; the last cell
  Merges,        // kMaxWorkbookMerges
  MergedRow,     // a merged range beyond kMaxWorkbookRow, the range
  MergedColumn,  // a merged range beyond kMaxWorkbookColumn, the range
};

struct SheetRow {
  int line = 0;                    // the sheet's row number, from 1
  std::vector<std::string> cells;  // column A first; cells the sheet leaves empty are ""
};

struct WorkbookSheet {
  WorkbookFault fault = WorkbookFault::None;
  std::string sheet;                          // the sheet read (its name)
  std::vector<std::string> sheets;            // every sheet's name, in the workbook's order
  std::vector<SheetRow> rows;                 // rows holding a cell that shows text, in order
  std::string detail;                         // the part, the cell or the name the fault is about
  WorkbookLimit limit = WorkbookLimit::None;  // for TooLarge

  bool ok() const { return fault == WorkbookFault::None; }
};

// One cell as the sheet's XML stores it (<c r="B3" t="s" s="2"><v>7</v></c>).
struct StoredCell {
  int row = 0;             // from 1
  int column = 0;          // from 0 (column A)
  std::string type = "n";  // the t attribute: n, s, inlineStr, str, e, b
  std::string value;       // <v>'s text (a shared string's index for s), or an inline string's
  std::string format = "General";  // the number format of its style (NumberFormatOfStyle)
  bool uncomputed = false;         // a formula (<f>) without its result (no <v>)
};

// A range of merged cells, corners included.
struct MergedRange {
  int column1 = 0, row1 = 0, column2 = 0, row2 = 0;
};

struct StoredSheet {
  std::vector<StoredCell> cells;            // in any order; a place given twice: the last
  std::vector<MergedRange> merges;          // <mergeCell ref="A1:D1"/>
  std::vector<std::string> shared_strings;  // each <si>'s text runs joined, phonetic runs left out
};

// Whether the bytes begin as a zip archive does (PK\3\4), as every .xlsx does.
bool LooksLikeZip(std::string_view bytes);
// Whether the bytes begin as a compound document (an .xls of Excel 97–2003, or a .et of WPS).
bool LooksLikeOldWorkbook(std::string_view bytes);
// Whether the bytes are a compound document holding an encrypted package: how Excel and WPS save
// an .xlsx with a password to open it (the streams EncryptionInfo and EncryptedPackage).
bool LooksLikeEncryptedWorkbook(std::string_view bytes);

// A cell reference's column (from 0) and row (from 1), "B3" → 1, 3; false for none.
bool CellReference(std::string_view reference, int& column, int& row);
// A merged range's reference, "A1:D1"; false for none.
bool MergedRangeOf(std::string_view reference, MergedRange& range);
// The reference of a cell, column from 0 and row from 1: 1, 3 → "B3".
std::string CellReferenceText(int column, int row);

// The format code of a built-in number format (numFmtId below 164 that the workbook does not
// define itself): 0, 0.00, #,##0, #,##0.00, 0%, 0.00%; General for the others.
std::string BuiltInNumberFormat(int id);

// The _xHHHH_ escapes of a workbook's strings as the characters they stand for.
std::string UnescapedCellText(std::string_view text);
// A text as a workbook's string stores it: each "_x" that begins what reads as an escape
// (_xHHHH_) with its underscore escaped, "_x005F_x0041_", so that a reader shows the text as it
// is; UnescapedCellText gives it back.
std::string EscapedCellText(std::string_view text);

// A number as the format's first section (its second for a negative number, where given) shows
// it: literal text kept, digits placed in the integer part's placeholders (with literals between
// them, as in "K"0+000.000), the decimals the format gives or the value holds, whichever is more,
// a percentage multiplied by 100, thousands not grouped. General, and a format this does not take
// (dates, scientific, text, a code longer than kMaxNumberFormatBytes), shows the value to 15
// significant digits.
std::string ShownNumber(double value, std::string_view format);

// The text a stored cell shows: a shared string, an inline string or a formula's text result as
// it is; a boolean as TRUE or FALSE; a number as ShownNumber with the cell's format; a value that
// is no number as it is.
std::string ShownCellText(const StoredCell& cell, const std::vector<std::string>& shared_strings);

// The cells of a sheet placed one by one as the sheet shows them (ShownCellText), within the
// limits: the texts shown, counted as they are placed, within kMaxWorkbookShownBytes; no more than
// kMaxWorkbookMerges merged ranges, none beyond kMaxWorkbookRow or kMaxWorkbookColumn. A cell
// placed again replaces the one before (its text counted again). Refused: a formula without its
// result (FormulaWithoutValue), a shared string the workbook lacks (NoSuchString); the fault
// names the cell.
class SheetPlacement {
 public:
  explicit SheetPlacement(const std::vector<std::string>& shared_strings)
      : shared_strings_(shared_strings) {}
  // False when refused: fault() tells why.
  bool Place(const StoredCell& cell);
  bool Merge(const MergedRange& range);
  const WorkbookSheet& fault() const { return fault_; }
  // The rows the sheet shows: in a merged range only its first cell's text, in that cell; rows
  // holding no text left out. In time linear in the cells and merges (and their sorting).
  std::vector<SheetRow> Rows() const;

 private:
  bool Refuse(WorkbookFault fault, WorkbookLimit limit, std::string detail);

  const std::vector<std::string>& shared_strings_;
  std::map<int, std::map<int, std::string>> cells_;  // row, column, text
  std::vector<MergedRange> merges_;
  long long shown_bytes_ = 0;
  WorkbookSheet fault_;
};

// The rows of the sheet as it shows them (SheetPlacement), or the fault that refuses it.
WorkbookSheet ShownSheet(const StoredSheet& sheet);

// A sheet's stored cells handed over as text by a reader that unpacked and parsed the workbook
// itself (the page): `strings` the shared strings (each <si>'s text runs joined), separated by US
// (0x1F); `records` separated by RS (0x1E), each its fields separated by US: "r" and a <row>'s r
// attribute; "n" and a <numFmt>'s numFmtId and formatCode; "c" and a cell's r, t, its <v> or
// inline string's text, its style's numFmtId, the format code (empty: the "n" record's or the
// built-in one of that id) and "f" for a formula without a <v>; "m" and a <mergeCell>'s ref. A
// cell without a reference stands after the one before it, a row without one after the row
// before it. The sheet as it shows them (SheetPlacement), or the fault: a cell's place beyond
// kMaxWorkbookRow or kMaxWorkbookColumn, a reference that names no place, more than
// kMaxWorkbookCells cells or shared strings, a value or shared string longer than
// kMaxWorkbookCellBytes.
WorkbookSheet ShownSheetOfRecords(std::string_view strings, std::string_view records);

// The rows of the sheet as it shows them (ShownSheet), none when it is refused.
std::vector<SheetRow> ShownSheetRows(const StoredSheet& sheet);

// The sheet's text for its table reader (DelimitedTextOfSheet), or false, with `sheet` refused as
// TooLarge (SheetText, the last row's last cell), when it passes kMaxTableBytes: a few cells far
// apart make many empty ones between them.
bool SheetTextWithinLimit(WorkbookSheet& sheet, std::string& text);

// The rows as UTF-8 comma-separated text that the table readers split back into the same cells,
// each row on its sheet row's line (empty lines for rows that hold nothing), every cell quoted;
// a tab in a cell is written as a blank.
std::string DelimitedTextOfSheet(const std::vector<SheetRow>& rows);
