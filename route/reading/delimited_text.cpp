// A CSV and tab-separated text reader that refuses what passes its limits.
#include "route/reading/delimited_text.h"

#include <optional>

#include "route/reading/text_decoding.h"

// Scans lines split at CR or LF (a CR LF pair leaves an empty line between, skipped as blank) and
// stops at the first line holding a non-blank and a tab or a comma. A tab anywhere on that line
// wins even beside commas, and quotes are not looked at. Example: "Title\nA\tB,C" gives a tab,
// since the title holds neither.
char ChooseSeparator(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      end = text.size();
    }
    const std::string_view line = text.substr(start, end - start);
    if (line.find_first_not_of(" \t") != std::string_view::npos &&
        line.find_first_of("\t,") != std::string_view::npos) {
      return line.find('\t') != std::string_view::npos ? '\t' : ',';
    }
    start = end + 1;
  }
  return ',';
}

namespace {

// A refused text gives no rows at all, not the ones before the problem.
DelimitedCells Refused(RouteFault fault, int line, long long limit) {
  DelimitedCells refused;
  refused.problem.fault = fault;
  refused.problem.line = line;
  refused.problem.limit = limit;
  return refused;
}

}  // namespace

DelimitedCells SplitDelimited(std::string_view text) {
  DelimitedCells result;
  if (static_cast<long long>(text.size()) > kMaxTableBytes) {
    return Refused(RouteFault::TooLarge, 0, kMaxTableBytes);
  }
  const char separator = ChooseSeparator(text);
  int line = 1;
  std::size_t pos = 0;
  while (pos < text.size()) {
    TableRow row;
    row.line = line;
    bool row_done = false;
    while (!row_done) {
      std::string cell;
      // Blanks before an opening quote do not make the quote part of the text.
      std::size_t start = pos;
      while (start < text.size() && text[start] == ' ') {
        ++start;
      }
      // The opening line is kept so that an unclosed quote is reported where it opened. Breaks
      // inside the quotes stay in the cell and advance the line count, with a CR LF counted once
      // through its LF.
      if (start < text.size() && text[start] == '"') {
        const int opened_on = line;
        pos = start + 1;
        bool closed = false;
        while (pos < text.size()) {
          const char c = text[pos++];
          if (c == '"') {
            // A doubled quote is one quote in the cell and does not close it.
            if (pos < text.size() && text[pos] == '"') {
              cell += '"';
              ++pos;
              continue;
            }
            closed = true;
            break;
          }
          if (c == '\n' || (c == '\r' && (pos >= text.size() || text[pos] != '\n'))) {
            ++line;
          }
          cell += c;
        }
        if (!closed) {
          return Refused(RouteFault::UnclosedQuote, opened_on, 0);
        }
        // Anything after the closing quote up to the separator belongs to the cell, as a
        // spreadsheet would read it.
      }
      // For an unquoted cell pos was not moved, so this reads the whole cell, leading blanks
      // included, to be trimmed below.
      while (pos < text.size() && text[pos] != separator && text[pos] != '\n' &&
             text[pos] != '\r') {
        cell += text[pos++];
      }
      if (static_cast<long long>(cell.size()) > kMaxCellBytes) {
        return Refused(RouteFault::CellTooLong, row.line, kMaxCellBytes);
      }
      // Trimming also strips blanks just inside the quotes, so a quoted " a " becomes a.
      row.cells.emplace_back(TrimBlanks(cell));
      // Checked after adding, so kMaxCellsPerLine cells pass and one more is refused.
      if (static_cast<long long>(row.cells.size()) > kMaxCellsPerLine) {
        return Refused(RouteFault::TooManyCells, row.line, kMaxCellsPerLine);
      }
      // A separator continues the row; a separator just before the line's end yields a last empty
      // cell.
      if (pos < text.size() && text[pos] == separator) {
        ++pos;
        continue;
      }
      if (pos < text.size() && text[pos] == '\r') {
        ++pos;
        if (pos < text.size() && text[pos] == '\n') {
          ++pos;
        }
      } else if (pos < text.size() && text[pos] == '\n') {
        ++pos;
      }
      row_done = true;
    }
    ++line;
    // line is now one past the row's last line, so a row ending on line kMaxTableLines passes and
    // one ending on the next line is refused.
    if (line > kMaxTableLines + 1) {
      return Refused(RouteFault::TooManyLines, 0, kMaxTableLines);
    }
    // Blank rows are dropped only after the line count has moved on, so later rows keep their
    // lines in the file.
    bool empty = true;
    for (const std::string& cell : row.cells) {
      empty = empty && cell.empty();
    }
    if (!empty) {
      result.rows.push_back(std::move(row));
    }
  }
  return result;
}

std::string_view TrimBlanks(std::string_view cell) {
  while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) {
    cell.remove_prefix(1);
  }
  while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) {
    cell.remove_suffix(1);
  }
  return cell;
}

// The raw size is checked before decoding, and SplitDelimited checks the decoded text again. A
// text that splits into no rows becomes NoHeader, so a caller gets either rows or a problem.
DelimitedCells RowsOfTableBytes(std::string_view bytes) {
  DelimitedCells refused;
  if (static_cast<long long>(bytes.size()) > kMaxTableBytes) {
    refused.problem.fault = RouteFault::TooLarge;
    refused.problem.limit = kMaxTableBytes;
    return refused;
  }
  const std::optional<std::string> text = DecodeTableText(bytes);
  if (!text) {
    refused.problem.fault = RouteFault::UnknownEncoding;
    const TextPlace place = UndecodablePlace(bytes);
    refused.problem.line = place.line;
    refused.problem.byte = place.byte;
    return refused;
  }
  DelimitedCells cells = SplitDelimited(*text);
  if (cells.problem.ok() && cells.rows.empty()) {
    cells.problem.fault = RouteFault::NoHeader;
  }
  return cells;
}

std::string_view CellAt(const TableRow& row, int place) {
  if (place < 0 || static_cast<std::size_t>(place) >= row.cells.size()) {
    return {};
  }
  return row.cells[static_cast<std::size_t>(place)];
}

// An empty text gives one empty part, and a trailing separator gives a last empty part: "a,b,"
// split at ',' gives "a", "b" and "".
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t end = text.find(separator);
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) {
      return parts;
    }
    text = text.substr(end + 1);
  }
}
