// The cells a sheet shows, from the cells it stores.
#include "route/reading/sheet_cells.h"

#include <algorithm>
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
  const std::size_t e = text.find('e');
  const std::string_view mantissa = std::string_view(text).substr(0, e);
  const std::size_t point = mantissa.find('.');
  const int digits =
      point == std::string_view::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  int exponent = 0;
  if (e != std::string::npos) {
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
  return FormatFixed(value, std::min(decimals, 30));
}

std::string General(double value) {
  if (!std::isfinite(value)) {
    return "";
  }
  if (value != 0 && (std::fabs(value) >= 1e15 || std::fabs(value) < 1e-9)) {
    return GeneralText(value, 15);
  }
  return Fixed(value, StoredDecimals(value));
}

const char* BuiltInFormatCode(int id) {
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
        ++i;
      } else if (format[i] == ';' && !quoted) {
        first_end = i;
        break;
      }
    }
    if (first_end != std::string_view::npos) {
      section = format.substr(0, first_end);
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
      const std::size_t end = close == std::string_view::npos ? section.size() : close;
      tokens.push_back({'l', std::string(section.substr(i + 1, end - i - 1))});
      i = end;
    } else if (c == '\\' && i + 1 < section.size()) {
      // One character, a whole UTF-8 sequence.
      std::size_t length = 1;
      while (i + 1 + length < section.size() && (section[i + 1 + length] & 0xC0) == 0x80) {
        ++length;
      }
      tokens.push_back({'l', std::string(section.substr(i + 1, length))});
      i += length;
    } else if (c == '[') {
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
  if (first_digit == tokens.end()) {
    return General(value);
  }
  const double shown = percent ? value * 100 : value;
  const double magnitude = std::fabs(shown);
  // The integer template runs from the first placeholder to the point or the last placeholder.
  std::size_t begin = static_cast<std::size_t>(first_digit - tokens.begin());
  std::size_t point = tokens.size();
  std::size_t last = begin;
  int format_decimals = 0;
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
  const int decimals = std::max(format_decimals, StoredDecimals(magnitude));
  const std::string number = Fixed(magnitude, decimals);
  const std::size_t dot = number.find('.');
  std::string integer = number.substr(0, dot);
  const std::string fraction = dot == std::string::npos ? "" : number.substr(dot + 1);
  if (integer == "0") {
    integer.clear();
  }
  const std::size_t integer_end = std::min(point, last + 1);
  // Integer digits placed from the right.
  std::string placed;
  std::size_t digit = integer.size();
  for (std::size_t i = integer_end; i-- > begin;) {
    if (tokens[i].kind == 'd') {
      if (digit > 0) {
        placed.insert(0, 1, integer[--digit]);
      } else if (tokens[i].text == "0") {
        placed.insert(0, 1, '0');
      }
    } else if (tokens[i].kind == 'l') {
      placed.insert(0, tokens[i].text);
    }
  }
  placed.insert(0, integer.substr(0, digit));
  std::string out;
  if (shown < 0 && !own_negative && magnitude > 0 &&
      number.find_first_not_of("0.") != std::string::npos) {
    out += '-';
  }
  for (std::size_t i = 0; i < begin; ++i) {
    out += tokens[i].text;
  }
  out += placed;
  if (decimals > 0) {
    out += '.';
    out += fraction;
  }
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
  while (i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' &&
         col <= kMaxWorkbookColumn) {
    col = col * 26 + (reference[i] - 'A' + 1);
    ++i;
  }
  if (i == 0 || col > 16384) {
    return false;
  }
  int r = 0;
  const auto result = std::from_chars(reference.data() + i, reference.data() + reference.size(), r);
  if (result.ec != std::errc() || result.ptr != reference.data() + reference.size() || r < 1) {
    return false;
  }
  column = static_cast<int>(col - 1);
  row = r;
  return true;
}

}  // namespace

bool LooksLikeZip(std::string_view bytes) {
  return bytes.starts_with(std::string_view("PK\x03\x04", 4));
}

bool LooksLikeOldWorkbook(std::string_view bytes) {
  return bytes.starts_with(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}

bool CellReference(std::string_view reference, int& column, int& row) {
  return CellPlaceOf(reference, column, row);
}

bool MergedRangeOf(std::string_view reference, MergedRange& range) {
  const std::size_t colon = reference.find(':');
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

std::string ShownNumber(double value, std::string_view format) {
  return format == "General" ? General(value) : Formatted(value, format);
}

std::string ShownCellText(const StoredCell& cell, const std::vector<std::string>& shared_strings) {
  const std::string& value = cell.value;
  if (cell.type == "s") {
    std::size_t index = 0;
    const auto result = std::from_chars(value.data(), value.data() + value.size(), index);
    return result.ec == std::errc() && result.ptr == value.data() + value.size() &&
                   index < shared_strings.size()
               ? shared_strings[index]
               : "";
  }
  if (cell.type == "inlineStr" || cell.type == "str" || cell.type == "e") {
    return Unescaped(value);
  }
  if (cell.type == "b") {
    return value == "1" ? "TRUE" : "FALSE";
  }
  if (value.empty()) {
    return "";
  }
  const Converted<double> number = ConvertDouble(value);
  return number.ok() ? ShownNumber(number.value, cell.format) : value;
}

std::vector<SheetRow> ShownSheetRows(const StoredSheet& sheet) {
  std::map<int, std::map<int, std::string>> cells;  // row, column, text
  for (const StoredCell& cell : sheet.cells) {
    std::string shown = ShownCellText(cell, sheet.shared_strings);
    if (shown.empty()) {
      if (const auto row = cells.find(cell.row); row != cells.end()) {
        row->second.erase(cell.column);
      }
    } else {
      cells[cell.row][cell.column] = std::move(shown);
    }
  }
  // A merged range shows its first cell's text alone.
  for (const MergedRange& merge : sheet.merges) {
    for (auto row = cells.lower_bound(merge.row1); row != cells.end() && row->first <= merge.row2;
         ++row) {
      for (auto cell = row->second.lower_bound(merge.column1);
           cell != row->second.end() && cell->first <= merge.column2;) {
        if (row->first == merge.row1 && cell->first == merge.column1) {
          ++cell;
        } else {
          cell = row->second.erase(cell);
        }
      }
    }
  }
  std::vector<SheetRow> rows;
  for (const auto& [number, row] : cells) {
    if (row.empty()) {
      continue;
    }
    SheetRow sheet_row;
    sheet_row.line = number;
    sheet_row.cells.resize(static_cast<std::size_t>(row.rbegin()->first) + 1);
    for (const auto& [c, text] : row) {
      sheet_row.cells[static_cast<std::size_t>(c)] = text;
    }
    rows.push_back(std::move(sheet_row));
  }
  return rows;
}

std::string DelimitedTextOfSheet(const std::vector<SheetRow>& rows) {
  std::size_t width = 2;
  for (const SheetRow& row : rows) {
    width = std::max(width, row.cells.size());
  }
  std::string text;
  int line = 1;
  for (const SheetRow& row : rows) {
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

std::optional<StoredSheet> StoredSheetOfRecords(std::string_view strings,
                                                std::string_view records) {
  StoredSheet sheet;
  if (!strings.empty()) {
    for (const std::string_view text : SplitAt(strings, '\x1f')) {
      if (static_cast<long long>(sheet.shared_strings.size()) >= kMaxWorkbookCells) {
        return std::nullopt;
      }
      sheet.shared_strings.push_back(UnescapedCellText(text));
    }
  }
  int row = 0;
  int column = -1;
  for (const std::string_view record : SplitAt(records, '\x1e')) {
    const std::vector<std::string_view> fields = SplitAt(record, '\x1f');
    const auto field = [&](std::size_t i) {
      return i < fields.size() ? fields[i] : std::string_view();
    };
    if (field(0) == "r") {
      int place = 0;
      int unused = 0;
      std::string reference = "A";
      reference += field(1);
      row = !field(1).empty() && CellReference(reference, unused, place) ? place : row + 1;
      column = -1;
      if (row > kMaxWorkbookRow) {
        return std::nullopt;
      }
    } else if (field(0) == "c") {
      StoredCell cell;
      cell.row = std::max(row, 1);
      cell.column = column + 1;
      if (!field(1).empty() && !CellReference(field(1), cell.column, cell.row)) {
        return std::nullopt;
      }
      row = cell.row;
      column = cell.column;
      if (column >= kMaxWorkbookColumn || row > kMaxWorkbookRow ||
          static_cast<long long>(sheet.cells.size()) >= kMaxWorkbookCells ||
          static_cast<long long>(field(3).size()) > kMaxWorkbookCellBytes) {
        return std::nullopt;
      }
      cell.type = field(2).empty() ? "n" : std::string(field(2));
      cell.value = field(3);
      int id = 0;
      const std::string_view id_text = field(4);
      std::from_chars(id_text.data(), id_text.data() + id_text.size(), id);
      cell.format = field(5).empty() ? BuiltInNumberFormat(id) : std::string(field(5));
      sheet.cells.push_back(std::move(cell));
    } else if (field(0) == "m") {
      MergedRange range;
      if (MergedRangeOf(field(1), range)) {
        if (static_cast<long long>(sheet.merges.size()) >= kMaxWorkbookCells) {
          return std::nullopt;
        }
        sheet.merges.push_back(range);
      }
    }
  }
  return sheet;
}
