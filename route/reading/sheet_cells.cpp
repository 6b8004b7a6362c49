// The cells a sheet shows, from the cells it stores.
#include "route/reading/sheet_cells.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <string>

#include "notation/exact_decimal.h"
#include "notation/number_text.h"
#include "route/reading/delimited_text.h"

namespace {

// The _xHHHH_ escapes of a workbook's strings as the characters they stand for.
std::string Unescaped(std::string_view text) {
  // An escape counts only with exactly four hex digits that from_chars takes in full and a closing
  // "_". Its code is written as UTF-8 of one to three bytes, so "_x0041_" gives "A" and "_x00E9_"
  // gives the two bytes C3 A9. Anything else is copied a byte at a time.
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned code = 0;
    if (text.compare(i, 2, "_x") == 0 && i + 7 <= text.size() && text[i + 6] == '_' &&
        std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16).ptr ==
            text.data() + i + 6) {
      if (code < 0x80) {
        out += static_cast<char>(code);
      } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
      } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
      }
      i += 7;
      continue;
    }
    out += text[i++];
  }
  return out;
}

// The decimals the value holds, to 15 significant digits.
int StoredDecimals(double value) {
  // As printf's %.15g writes it: trailing zeros dropped, an exponent for very large or small.
  const std::string text = GeneralText(value, 15);
  // The decimals are the mantissa's digits after the point less the exponent: "1.25" gives 2,
  // "1.5e-10" gives 1 + 10 = 11, and "1e+20" gives 0 − 20, raised to 0.
  const std::size_t e = text.find('e');
  const std::string_view mantissa = std::string_view(text).substr(0, e);
  const std::size_t point = mantissa.find('.');
  const int digits =
      point == std::string_view::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  int exponent = 0;
  if (e != std::string::npos) {
    // The exponent's sign is stepped over and applied after its digits are read.
    const std::size_t digits_at = e + 1 + (text[e + 1] == '+' || text[e + 1] == '-' ? 1 : 0);
    std::from_chars(text.data() + digits_at, text.data() + text.size(), exponent);
    if (text[e + 1] == '-') {
      exponent = -exponent;
    }
  }
  return std::max(0, digits - exponent);
}

// -0.00 shows as 0.00.
std::string Fixed(double value, int decimals) {
  // StoredDecimals can exceed 30 for a very small magnitude (1.5e-40 gives 41), so the count is
  // capped at 30.
  return FormatFixed(value, std::min(decimals, 30));
}

std::string General(double value) {
  // A non-finite value shows as an empty cell. A non-zero magnitude of at least 1e15 or below 1e-9
  // takes the exponent form. Anything else is written fixed, with just the decimals it holds: 0.1
  // gives "0.1" and 2.0 gives "2".
  if (!std::isfinite(value)) {
    return "";
  }
  if (value != 0 && (std::fabs(value) >= 1e15 || std::fabs(value) < 1e-9)) {
    return GeneralText(value, 15);
  }
  return Fixed(value, StoredDecimals(value));
}

const char* BuiltInFormatCode(int id) {
  // Only these built-in ids have a code here; every other id, the date ids among them, shows as
  // General.
  switch (id) {
    case 1:
      return "0";
    case 2:
      return "0.00";
    case 3:
      return "#,##0";
    case 4:
      return "#,##0.00";
    case 9:
      return "0%";
    case 10:
      return "0.00%";
    default:
      return "General";
  }
}

// The value as the format's first section shows it: literal text kept, digits placed in the
// integer part's placeholders (with literals between them, as in 0+000), the decimals the format
// gives or the value holds, whichever is more, a percentage multiplied by 100. A format this does
// not take (dates, scientific, text) shows the value as General does.
std::string Formatted(double value, std::string_view format) {
  if (!std::isfinite(value)) {
    return "";
  }
  // Only the first section is used, or the second for a negative value when that section is
  // non-empty. A third (zero) section and any text section are never looked at.
  std::string_view section = format;
  bool own_negative = false;
  {
    // The sections are split at a semicolon outside quotes.
    bool quoted = false;
    std::size_t first_end = std::string_view::npos;
    for (std::size_t i = 0; i < format.size(); ++i) {
      if (format[i] == '"') {
        quoted = !quoted;
      } else if (format[i] == '\\') {
        // A backslash escapes the next byte, so an escaped quote or semicolon neither opens a
        // quote nor ends the section.
        ++i;
      } else if (format[i] == ';' && !quoted) {
        first_end = i;
        break;
      }
    }
    if (first_end != std::string_view::npos) {
      section = format.substr(0, first_end);
      // With its own section, a negative value is shown by its magnitude and that section's
      // literals give the sign: -3 under "0.00;(0.00)" shows "(3.00)".
      if (value < 0) {
        std::string_view rest = format.substr(first_end + 1);
        rest = rest.substr(0, rest.find(';'));
        if (!rest.empty()) {
          section = rest;
          own_negative = true;
        }
      }
    }
  }
  // Tokens: literal text, or a digit placeholder ('0', '#', '?'), or the decimal point.
  struct Token {
    char kind;  // 'l' literal, 'd' digit, '.' point
    std::string text;
  };
  std::vector<Token> tokens;
  bool percent = false;
  for (std::size_t i = 0; i < section.size(); ++i) {
    const char c = section[i];
    if (c == '"') {
      const std::size_t close = section.find('"', i + 1);
      // An unclosed quote takes the rest of the section as its literal.
      const std::size_t end = close == std::string_view::npos ? section.size() : close;
      tokens.push_back({'l', std::string(section.substr(i + 1, end - i - 1))});
      i = end;
    } else if (c == '\\' && i + 1 < section.size()) {
      // One character, a whole UTF-8 sequence.
      std::size_t length = 1;
      // Continuation bytes (10xxxxxx) after the escaped byte join it, so an escaped CJK character
      // stays whole.
      while (i + 1 + length < section.size() && (section[i + 1 + length] & 0xC0) == 0x80) {
        ++length;
      }
      tokens.push_back({'l', std::string(section.substr(i + 1, length))});
      i += length;
    } else if (c == '[') {
      // Bracketed parts (colours, conditions, locales) are skipped. An unclosed bracket gives up
      // on the format and shows General.
      const std::size_t close = section.find(']', i);
      if (close == std::string_view::npos) {
        return General(value);
      }
      i = close;
    } else if (c == '_' || c == '*') {
      ++i;  // a space the width of the next character, or a fill
    } else if (c == '0' || c == '#' || c == '?') {
      tokens.push_back({'d', std::string(1, c)});
    } else if (c == '.') {
      tokens.push_back({'.', "."});
    } else if (c == ',') {
      // Thousands are not grouped: the readers take the number without separators.
    } else if (c == '%') {
      percent = true;
      tokens.push_back({'l', "%"});
    } else if (c == 'E' || c == 'e' || c == '@' || c == 'y' || c == 'm' || c == 'd' || c == 'h' ||
               c == 's' || c == 'Y' || c == 'M' || c == 'D' || c == 'H' || c == 'S' || c == 'G') {
      return General(value);
    } else {
      tokens.push_back({'l', std::string(1, c)});
    }
  }
  const auto first_digit =
      std::find_if(tokens.begin(), tokens.end(), [](const Token& t) { return t.kind != 'l'; });
  // A section of literals only, such as "n/a", has no place for the number, so General is shown.
  if (first_digit == tokens.end()) {
    return General(value);
  }
  // A percent sign anywhere multiplies the value by 100: 0.125 under "0.0%" gives 12.5, placed as
  // "12" with ".5", and then "%" is appended: "12.5%".
  const double shown = percent ? value * 100 : value;
  const double magnitude = std::fabs(shown);
  // The integer template runs from the first placeholder to the point or the last placeholder.
  std::size_t begin = static_cast<std::size_t>(first_digit - tokens.begin());
  std::size_t point = tokens.size();
  std::size_t last = begin;
  int format_decimals = 0;
  // The point is the first "." at or after the first placeholder. Only digit placeholders after it
  // count as the format's decimals; last is the last digit placeholder, before or after the point.
  for (std::size_t i = begin; i < tokens.size(); ++i) {
    if (tokens[i].kind == '.' && point == tokens.size()) {
      point = i;
    } else if (tokens[i].kind == 'd') {
      last = i;
      if (point != tokens.size()) {
        ++format_decimals;
      }
    }
  }
  // The format never rounds a value away: 1.2345 under "0.00" shows "1.2345", while 1.5 shows
  // "1.50".
  const int decimals = std::max(format_decimals, StoredDecimals(magnitude));
  const std::string number = Fixed(magnitude, decimals);
  const std::size_t dot = number.find('.');
  std::string integer = number.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? "" : number.substr(dot + 1);
  // A zero integer part is left to the placeholders: "0.00" writes 0.5 as "0.50" through its "0",
  // while "#.00" writes ".50".
  if (integer == "0") {
    integer.clear();
  }
  const std::size_t integer_end = std::min(point, last + 1);
  // Integer digits placed from the right, written backwards and turned round once.
  std::string placed;
  std::size_t digit = integer.size();
  // Placeholders are filled right to left from the integer's last digit, and literals between them
  // stay in place. So "0+000" writes 1500 as "005+1" before the final turn, then "1+500".
  for (std::size_t i = integer_end; i-- > begin;) {
    if (tokens[i].kind == 'd') {
      if (digit > 0) {
        placed += integer[--digit];
      } else if (tokens[i].text == "0") {
        placed += '0';
      }
    } else if (tokens[i].kind == 'l') {
      // A literal is appended reversed, so that the single final reverse puts its bytes back in
      // order.
      placed.append(tokens[i].text.rbegin(), tokens[i].text.rend());
    }
  }
  // Digits beyond the placeholders go to the left of the first one: 12345 under "0+000" shows
  // "12+345".
  while (digit > 0) {
    placed += integer[--digit];
  }
  std::reverse(placed.begin(), placed.end());
  std::string out;
  // The minus is written only when the fixed text holds a non-zero digit, so -0.0 shows with no
  // sign. It comes before any leading literal: -1500 under "K"0+000 shows "-K1+500".
  if (shown < 0 && !own_negative && magnitude > 0 &&
      number.find_first_not_of("0.") != std::string::npos) {
    out += '-';
  }
  // Literals before the first placeholder lead the text: 1500 under "K"0+000 shows "K1+500".
  for (std::size_t i = 0; i < begin; ++i) {
    out += tokens[i].text;
  }
  out += placed;
  if (decimals > 0) {
    out += '.';
    out += fraction;
  }
  // After the integer template only literals are copied, since the decimals were already written
  // from the fixed text; a trailing "%" or unit text lands here.
  for (std::size_t i = integer_end; i < tokens.size(); ++i) {
    if (tokens[i].kind == 'l') {
      out += tokens[i].text;
    }
  }
  return out;
}

bool CellPlaceOf(std::string_view reference, int& column, int& row) {
  std::size_t i = 0;
  long long col = 0;
  // Three letters at most, as a sheet's columns take (XFD the last).
  while (i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && i < 3) {
    col = col * 26 + (reference[i] - 'A' + 1);
    ++i;
  }
  if (i == 0) {
    return false;
  }
  int r = 0;
  const auto result = std::from_chars(reference.data() + i, reference.data() + reference.size(), r);
  if (result.ec != std::errc() || result.ptr != reference.data() + reference.size() || r < 1) {
    return false;
  }
  // The column comes back counted from 0 and the row from 1: "AB12" gives column (1 × 26 + 2) − 1
  // = 27 and row 12.
  column = static_cast<int>(col - 1);
  row = r;
  return true;
}

}  // namespace

bool LooksLikeZip(std::string_view bytes) {
  // A zip archive's local file header, with which an Office Open XML workbook starts.
  return bytes.starts_with(std::string_view("PK\x03\x04", 4));
}

bool LooksLikeOldWorkbook(std::string_view bytes) {
  // The signature of a compound document, the container of the older binary workbooks.
  return bytes.starts_with(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}

bool LooksLikeEncryptedWorkbook(std::string_view bytes) {
  // The stream's name in the compound document's directory, in UTF-16LE.
  static constexpr char kName[] = "E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0";
  // sizeof − 1 drops only the literal's terminator, so the pattern keeps the last character's zero
  // high byte.
  return LooksLikeOldWorkbook(bytes) &&
         bytes.find(std::string_view(kName, sizeof kName - 1)) != std::string_view::npos;
}

std::string CellReferenceText(int column, int row) {
  std::string letters;
  // Letters are in bijective base 26, from the column plus 1. Column 27 gives 28; (28 − 1) % 26 =
  // 1 gives "B", then (28 − 1) / 26 = 1 gives "A": "AB".
  for (long long c = static_cast<long long>(column) + 1; c > 0; c = (c - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  }
  return letters + std::to_string(row);
}

bool CellReference(std::string_view reference, int& column, int& row) {
  return CellPlaceOf(reference, column, row);
}

bool MergedRangeOf(std::string_view reference, MergedRange& range) {
  const std::size_t colon = reference.find(':');
  // Both corners must read as cell references; their order is left as given, and Merge puts it
  // right.
  return colon != std::string_view::npos &&
         CellPlaceOf(reference.substr(0, colon), range.column1, range.row1) &&
         CellPlaceOf(reference.substr(colon + 1), range.column2, range.row2);
}

std::string BuiltInNumberFormat(int id) {
  return BuiltInFormatCode(id);
}

std::string UnescapedCellText(std::string_view text) {
  return Unescaped(text);
}

std::string EscapedCellText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only the "_" of a text that Unescaped would read as an escape is itself escaped, so the
    // round trip is exact: "_x0041_" is written "_x005F_x0041_", which Unescaped turns back into
    // "_x0041_".
    if (text.compare(i, 2, "_x") == 0 && i + 7 <= text.size() && text[i + 6] == '_' &&
        std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i) + 2,
                    text.begin() + static_cast<std::ptrdiff_t>(i) + 6,
                    [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; })) {
      out += "_x005F_";
      continue;  // the "_" written as its escape, the rest as it is
    }
    out += text[i];
  }
  return out;
}

std::string ShownNumber(double value, std::string_view format) {
  // A code longer than kMaxNumberFormatBytes is not laid out but shown as General.
  return format == "General" || format.size() > kMaxNumberFormatBytes ? General(value)
                                                                      : Formatted(value, format);
}

std::string ShownCellText(const StoredCell& cell, const std::vector<std::string>& shared_strings) {
  const std::string& value = cell.value;
  // A shared string's index must be all digits and within the table; otherwise the cell shows
  // empty. Place refuses such a cell with a non-empty value before it gets here.
  if (cell.type == "s") {
    std::size_t index = 0;
    const auto result = std::from_chars(value.data(), value.data() + value.size(), index);
    return result.ec == std::errc() && result.ptr == value.data() + value.size() &&
                   index < shared_strings.size()
               ? shared_strings[index]
               : "";
  }
  // Inline, formula-string and error cells show their text with the escapes undone.
  if (cell.type == "inlineStr" || cell.type == "str" || cell.type == "e") {
    return Unescaped(value);
  }
  if (cell.type == "b") {
    // Only "1" is TRUE; any other value, an empty one too, is FALSE.
    return value == "1" ? "TRUE" : "FALSE";
  }
  if (value.empty()) {
    return "";
  }
  const Converted<double> number = ConvertDouble(value);
  // For numbers and any other type, a value ConvertDouble takes is laid out by the cell's format;
  // one it does not take is shown as stored.
  return number.ok() ? ShownNumber(number.value, cell.format) : value;
}

bool SheetPlacement::Refuse(WorkbookFault fault, WorkbookLimit limit, std::string detail) {
  fault_.fault = fault;
  fault_.limit = limit;
  fault_.detail = std::move(detail);
  // Always false, so a caller returns Refuse(...) as its own answer.
  return false;
}

bool SheetPlacement::Place(const StoredCell& cell) {
  // After the first fault every later cell is turned away, so the fault kept is the first one.
  if (!fault_.ok()) {
    return false;
  }
  if (cell.uncomputed) {
    return Refuse(WorkbookFault::FormulaWithoutValue, WorkbookLimit::None,
                  CellReferenceText(cell.column, cell.row));
  }
  if (cell.type == "s" && !cell.value.empty()) {
    std::size_t index = 0;
    const auto result =
        std::from_chars(cell.value.data(), cell.value.data() + cell.value.size(), index);
    if (result.ec != std::errc() || result.ptr != cell.value.data() + cell.value.size() ||
        index >= shared_strings_.size()) {
      return Refuse(WorkbookFault::NoSuchString, WorkbookLimit::None,
                    CellReferenceText(cell.column, cell.row));
    }
  }
  std::string shown = ShownCellText(cell, shared_strings_);
  // A cell that shows nothing removes whatever an earlier cell at the same place left there, and
  // it costs no bytes.
  if (shown.empty()) {
    if (const auto row = cells_.find(cell.row); row != cells_.end()) {
      row->second.erase(cell.column);
    }
    return true;
  }
  // The text with the quotes and the comma that the sheet's text gives it.
  shown_bytes_ += static_cast<long long>(shown.size()) + 3;
  if (shown_bytes_ > kMaxWorkbookShownBytes) {
    return Refuse(WorkbookFault::TooLarge, WorkbookLimit::ShownBytes,
                  CellReferenceText(cell.column, cell.row));
  }
  // A later cell at the same place replaces the earlier one.
  cells_[cell.row][cell.column] = std::move(shown);
  return true;
}

bool SheetPlacement::Merge(const MergedRange& given) {
  if (!fault_.ok()) {
    return false;
  }
  MergedRange range;
  // The corners are put in order, so B2:A1 is kept as A1:B2.
  range.column1 = std::min(given.column1, given.column2);
  range.column2 = std::max(given.column1, given.column2);
  range.row1 = std::min(given.row1, given.row2);
  range.row2 = std::max(given.row1, given.row2);
  const auto text = [&] {
    return CellReferenceText(range.column1, range.row1) + ":" +
           CellReferenceText(range.column2, range.row2);
  };
  if (static_cast<long long>(merges_.size()) >= kMaxWorkbookMerges) {
    return Refuse(WorkbookFault::TooLarge, WorkbookLimit::Merges, text());
  }
  if (range.row2 > kMaxWorkbookRow) {
    return Refuse(WorkbookFault::TooLarge, WorkbookLimit::MergedRow, text());
  }
  // Keeping column2 below kMaxWorkbookColumn keeps column2 + 1 inside Rows' change array of
  // kMaxWorkbookColumn + 1 entries.
  if (range.column2 >= kMaxWorkbookColumn) {
    return Refuse(WorkbookFault::TooLarge, WorkbookLimit::MergedColumn, text());
  }
  merges_.push_back(range);
  return true;
}

std::vector<SheetRow> SheetPlacement::Rows() const {
  // The rows are swept in order, the ranges covering the row kept as counts over its columns.
  std::vector<const MergedRange*> by_start;
  by_start.reserve(merges_.size());
  for (const MergedRange& merge : merges_) {
    by_start.push_back(&merge);
  }
  std::vector<const MergedRange*> by_end = by_start;
  std::sort(by_start.begin(), by_start.end(),
            [](const MergedRange* a, const MergedRange* b) { return a->row1 < b->row1; });
  std::sort(by_end.begin(), by_end.end(),
            [](const MergedRange* a, const MergedRange* b) { return a->row2 < b->row2; });
  std::vector<int> change(kMaxWorkbookColumn + 1, 0);  // of the count, at each column
  std::vector<int> covering(kMaxWorkbookColumn, 0);
  std::vector<int> first_of(kMaxWorkbookColumn, 0);  // ranges beginning at the row's column
  std::size_t started = 0;
  std::size_t ended = 0;
  long long active = 0;
  std::vector<SheetRow> rows;
  // cells_ is ordered by row, so each row number is larger than the last and both sorted lists are
  // walked only once.
  for (const auto& [number, row] : cells_) {
    const std::size_t starting = started;
    for (; started < by_start.size() && by_start[started]->row1 <= number; ++started) {
      ++change[static_cast<std::size_t>(by_start[started]->column1)];
      --change[static_cast<std::size_t>(by_start[started]->column2) + 1];
      ++active;
    }
    for (; ended < by_end.size() && by_end[ended]->row2 < number; ++ended) {
      --change[static_cast<std::size_t>(by_end[ended]->column1)];
      ++change[static_cast<std::size_t>(by_end[ended]->column2) + 1];
      --active;
    }
    if (active > 0) {
      // The sums are rebuilt only while some range is active; with none, every cell is kept and
      // covering is not read.
      int count = 0;
      for (std::size_t c = 0; c < covering.size(); ++c) {
        count += change[c];
        covering[c] = count;
      }
      // first_of counts the ranges whose top-left corner is at this row and column. A cell is kept
      // only when every range covering it begins there: with A1:B2 merged, A1 is kept while B1 and
      // A2 are hidden.
      for (std::size_t i = starting; i < started; ++i) {
        if (by_start[i]->row1 == number) {
          ++first_of[static_cast<std::size_t>(by_start[i]->column1)];
        }
      }
    }
    SheetRow sheet_row;
    sheet_row.line = number;
    for (const auto& [c, text] : row) {
      const auto column = static_cast<std::size_t>(c);
      if (active > 0 && covering[column] > first_of[column]) {
        continue;  // hidden by a range it does not begin
      }
      // The row is as wide as its last shown cell; the columns between hold empty strings.
      sheet_row.cells.resize(column + 1);
      sheet_row.cells[column] = text;
    }
    if (active > 0) {
      for (std::size_t i = starting; i < started; ++i) {
        // Reset, so the next row starts with no top-left corners.
        first_of[static_cast<std::size_t>(by_start[i]->column1)] = 0;
      }
    }
    // A row whose cells are all hidden is left out.
    if (!sheet_row.cells.empty()) {
      rows.push_back(std::move(sheet_row));
    }
  }
  return rows;
}

WorkbookSheet ShownSheet(const StoredSheet& sheet) {
  // All cells are placed before any merge, and the first fault ends the reading.
  SheetPlacement placement(sheet.shared_strings);
  for (const StoredCell& cell : sheet.cells) {
    if (!placement.Place(cell)) {
      return placement.fault();
    }
  }
  for (const MergedRange& merge : sheet.merges) {
    if (!placement.Merge(merge)) {
      return placement.fault();
    }
  }
  WorkbookSheet shown;
  shown.rows = placement.Rows();
  return shown;
}

std::vector<SheetRow> ShownSheetRows(const StoredSheet& sheet) {
  return ShownSheet(sheet).rows;
}

bool SheetTextWithinLimit(WorkbookSheet& sheet, std::string& text) {
  // The width matches DelimitedTextOfSheet's: the widest row, and at least 2.
  std::size_t width = 2;
  for (const SheetRow& row : sheet.rows) {
    width = std::max(width, row.cells.size());
  }
  // Its size first, without writing it.
  long long size = 0;
  int line = 1;
  for (const SheetRow& row : sheet.rows) {
    // Each row costs the blank lines before it, width − 1 commas and its newline. Each non-empty
    // cell costs its bytes, two quotes, and one more byte for each doubled quote. A tab becomes
    // one space, so it changes nothing.
    size += row.line - line + static_cast<long long>(width);  // empty lines, commas, the newline
    line = row.line + 1;
    for (const std::string& cell : row.cells) {
      if (!cell.empty()) {
        size += static_cast<long long>(cell.size() + 2) + std::count(cell.begin(), cell.end(), '"');
      }
    }
  }
  // The size is reckoned without building the text. Past kMaxTableBytes the sheet carries the
  // fault instead of rows, and its detail is the reference of the last row's widest column.
  if (size > kMaxTableBytes) {
    sheet.fault = WorkbookFault::TooLarge;
    sheet.limit = WorkbookLimit::SheetText;
    sheet.detail = CellReferenceText(static_cast<int>(width) - 1, sheet.rows.back().line);
    sheet.rows.clear();
    return false;
  }
  text = DelimitedTextOfSheet(sheet.rows);
  return true;
}

std::string DelimitedTextOfSheet(const std::vector<SheetRow>& rows) {
  std::size_t width = 2;
  for (const SheetRow& row : rows) {
    width = std::max(width, row.cells.size());
  }
  std::string text;
  int line = 1;
  for (const SheetRow& row : rows) {
    // Lines are numbered from 1, and a row's line is reached by writing empty lines for the rows
    // without cells.
    for (; line < row.line; ++line) {
      text += "\n";
    }
    for (std::size_t i = 0; i < width; ++i) {
      if (i > 0) {
        text += ',';
      }
      if (i < row.cells.size() && !row.cells[i].empty()) {
        text += '"';
        for (const char c : row.cells[i]) {
          text += c == '"' ? std::string("\"\"") : c == '\t' ? std::string(" ") : std::string(1, c);
        }
        text += '"';
      }
    }
    text += "\n";
    ++line;
  }
  return text;
}

// The strings are split at 0x1F, the records at 0x1E, and a record's fields at 0x1F. A record's
// first field names it: r is a row, n a number format, c a cell, m a merged range; any other
// record is passed over.
WorkbookSheet ShownSheetOfRecords(std::string_view strings, std::string_view records) {
  const auto refused = [](WorkbookFault fault, WorkbookLimit limit, std::string_view detail) {
    WorkbookSheet sheet;
    sheet.fault = fault;
    sheet.limit = limit;
    // A reference as given, a few of its bytes: a name, not a text.
    sheet.detail = detail.substr(0, 24);
    return sheet;
  };
  std::vector<std::string> shared_strings;
  // An empty strings text gives no shared strings at all, not one empty string.
  if (!strings.empty()) {
    for (const std::string_view text : SplitAt(strings, '\x1f')) {
      if (static_cast<long long>(shared_strings.size()) >= kMaxWorkbookCells) {
        return refused(WorkbookFault::TooLarge, WorkbookLimit::Strings, "xl/sharedStrings.xml");
      }
      if (static_cast<long long>(text.size()) > kMaxWorkbookCellBytes) {
        return refused(WorkbookFault::TooLarge, WorkbookLimit::CellBytes, "xl/sharedStrings.xml");
      }
      shared_strings.push_back(UnescapedCellText(text));
    }
  }
  SheetPlacement placement(shared_strings);
  std::map<int, std::string> own_formats;
  long long cells = 0;
  int row = 0;
  int column = -1;
  for (const std::string_view record : SplitAt(records, '\x1e')) {
    const std::vector<std::string_view> fields = SplitAt(record, '\x1f');
    const auto field = [&](std::size_t i) {
      return i < fields.size() ? fields[i] : std::string_view();
    };
    const auto number = [&](std::size_t i) {
      // A field that from_chars cannot read gives 0.
      int id = 0;
      const std::string_view text = field(i);
      std::from_chars(text.data(), text.data() + text.size(), id);
      return id;
    };
    if (field(0) == "r") {
      int place = 0;
      int unused = 0;
      // The row number is checked as a reference by putting a column "A" before it. An empty or
      // unreadable number takes the row after the last one.
      std::string reference = "A";
      reference += field(1);
      row = !field(1).empty() && CellReference(reference, unused, place) ? place : row + 1;
      // A new row starts its cells before column A, so a cell without a reference lands in A.
      column = -1;
    } else if (field(0) == "n") {
      if (static_cast<long long>(own_formats.size()) >= kMaxWorkbookStyles) {
        return refused(WorkbookFault::TooLarge, WorkbookLimit::Styles, "xl/styles.xml");
      }
      // A code too long to be taken is kept as one, no longer: it shows as General.
      own_formats[number(1)] = field(2).substr(0, kMaxNumberFormatBytes + 1);
    } else if (field(0) == "c") {
      StoredCell cell;
      // A cell before any row record is on row 1. A cell with a reference moves both the row and
      // the column that the following cells without one count on from.
      cell.row = std::max(row, 1);
      cell.column = column + 1;
      if (!field(1).empty() && !CellReference(field(1), cell.column, cell.row)) {
        return refused(WorkbookFault::BadReference, WorkbookLimit::None, field(1));
      }
      row = cell.row;
      column = cell.column;
      const std::string place =
          field(1).empty() ? CellReferenceText(column, row) : std::string(field(1));
      if (++cells > kMaxWorkbookCells) {
        return refused(WorkbookFault::TooLarge, WorkbookLimit::Cells, place);
      }
      if (row > kMaxWorkbookRow) {
        return refused(WorkbookFault::TooLarge, WorkbookLimit::Row, place);
      }
      if (column >= kMaxWorkbookColumn) {
        return refused(WorkbookFault::TooLarge, WorkbookLimit::Column, place);
      }
      if (static_cast<long long>(field(3).size()) > kMaxWorkbookCellBytes) {
        return refused(WorkbookFault::TooLarge, WorkbookLimit::CellBytes, place);
      }
      // An empty type is read as a number.
      cell.type = field(2).empty() ? "n" : std::string(field(2));
      cell.value = field(3);
      const int id = number(4);
      // The format comes from the cell's own code; failing that, from the code an n record gave
      // for its id; failing that, from the built-in code of the id.
      if (!field(5).empty()) {
        cell.format = field(5).substr(0, kMaxNumberFormatBytes + 1);
      } else if (const auto own = own_formats.find(id); own != own_formats.end()) {
        cell.format = own->second;
      } else {
        cell.format = BuiltInNumberFormat(id);
      }
      // A seventh field of "f" marks a formula without a stored value, which Place refuses.
      cell.uncomputed = field(6) == "f";
      if (!placement.Place(cell)) {
        return placement.fault();
      }
    } else if (field(0) == "m") {
      MergedRange range;
      if (!MergedRangeOf(field(1), range)) {
        return refused(WorkbookFault::BadReference, WorkbookLimit::None, field(1));
      }
      if (!placement.Merge(range)) {
        return placement.fault();
      }
    }
  }
  WorkbookSheet sheet;
  sheet.rows = placement.Rows();
  return sheet;
}
