// An .xlsx read with libzip (the container) and expat (its XML parts).
#include "files/workbook_cells.h"

#include <expat.h>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

// --- The container -------------------------------------------------------------------------

class Archive {
 public:
  explicit Archive(std::string_view bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source != nullptr) {
      archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
      if (archive_ == nullptr) {
        zip_source_free(source);
      }
    }
    zip_error_fini(&error);
  }
  ~Archive() {
    if (archive_ != nullptr) {
      zip_discard(archive_);
    }
  }
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  bool open() const { return archive_ != nullptr; }
  long long entries() const { return zip_get_num_entries(archive_, 0); }
  bool has(const std::string& name) const {
    return zip_name_locate(archive_, name.c_str(), 0) >= 0;
  }

  // The part unpacked, or the fault that keeps it from being read.
  WorkbookFault Read(const std::string& name, std::string& part) {
    part.clear();
    const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
    if (index < 0) {
      return WorkbookFault::NotWorkbook;
    }
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr) {
      return WorkbookFault::Damaged;
    }
    char buffer[65536];
    WorkbookFault fault = WorkbookFault::None;
    while (true) {
      const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
      if (got < 0) {
        fault = WorkbookFault::Damaged;
        break;
      }
      if (got == 0) {
        break;
      }
      part.append(buffer, static_cast<std::size_t>(got));
      total_ += got;
      if (static_cast<long long>(part.size()) > kMaxWorkbookPartBytes ||
          total_ > kMaxWorkbookTotalBytes) {
        fault = WorkbookFault::TooLarge;
        break;
      }
    }
    zip_fclose(file);
    return fault;
  }

 private:
  zip_t* archive_ = nullptr;
  long long total_ = 0;
};

// --- The XML parts -------------------------------------------------------------------------

std::string_view LocalName(const char* name) {
  std::string_view view(name);
  const std::size_t colon = view.rfind(':');
  return colon == std::string_view::npos ? view : view.substr(colon + 1);
}

using Attributes = std::map<std::string, std::string, std::less<>>;

struct XmlHandlers {
  std::function<void(std::string_view, const Attributes&)> start;
  std::function<void(std::string_view)> end;
  std::function<void(std::string_view)> text;
  bool stop = false;  // set by a handler: a limit is passed
};

// Parses the part with the handlers; false when it is not well-formed, holds a document type
// declaration (no entity of its own is expanded) or a handler stopped it.
bool ParseXml(const std::string& part, XmlHandlers& handlers) {
  struct Context {
    XmlHandlers* handlers;
    XML_Parser parser;
  };
  std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(
      XML_ParserCreate("UTF-8"), &XML_ParserFree);
  if (!parser) {
    return false;
  }
  Context context{&handlers, parser.get()};
  XML_SetUserData(parser.get(), &context);
  XML_SetStartDoctypeDeclHandler(
      parser.get(), [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        auto* context = static_cast<Context*>(data);
        context->handlers->stop = true;
        XML_StopParser(context->parser, XML_FALSE);
      });
  XML_SetElementHandler(
      parser.get(),
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        auto* context = static_cast<Context*>(data);
        if (context->handlers->stop) {
          return;
        }
        Attributes map;
        for (int i = 0; attributes[i] != nullptr; i += 2) {
          map.emplace(std::string(LocalName(attributes[i])), attributes[i + 1]);
        }
        if (context->handlers->start) {
          context->handlers->start(LocalName(name), map);
        }
        if (context->handlers->stop) {
          XML_StopParser(context->parser, XML_FALSE);
        }
      },
      [](void* data, const XML_Char* name) {
        auto* context = static_cast<Context*>(data);
        if (!context->handlers->stop && context->handlers->end) {
          context->handlers->end(LocalName(name));
        }
      });
  XML_SetCharacterDataHandler(parser.get(), [](void* data, const XML_Char* text, int length) {
    auto* context = static_cast<Context*>(data);
    if (!context->handlers->stop && context->handlers->text) {
      context->handlers->text(std::string_view(text, static_cast<std::size_t>(length)));
      if (context->handlers->stop) {
        XML_StopParser(context->parser, XML_FALSE);
      }
    }
  });
  const bool parsed = XML_Parse(parser.get(), part.data(), static_cast<int>(part.size()),
                                XML_TRUE) == XML_STATUS_OK;
  return parsed && !handlers.stop;
}

// The _xHHHH_ escapes of a workbook's strings as the characters they stand for.
std::string Unescaped(const std::string& text) {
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

// --- Numbers as their format shows them ----------------------------------------------------

// The decimals the value holds, to 15 significant digits.
int StoredDecimals(double value) {
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = text.find('e');
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);
  std::string_view mantissa = text.substr(0, e);
  while (mantissa.size() > 1 && (mantissa.back() == '0' || mantissa.back() == '.')) {
    mantissa.remove_suffix(1);
  }
  const std::size_t point = mantissa.find('.');
  const int digits =
      point == std::string_view::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  return std::max(0, digits - exponent);
}

std::string Fixed(double value, int decimals) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                    std::min(decimals, 30));
  if (result.ec != std::errc()) {
    return "";
  }
  std::string text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  if (text.find_first_not_of("-0.") == std::string::npos && text.starts_with("-")) {
    text.erase(0, 1);  // -0.00 shows as 0.00
  }
  return text;
}

std::string General(double value) {
  if (!std::isfinite(value)) {
    return "";
  }
  if (value != 0 && (std::fabs(value) >= 1e15 || std::fabs(value) < 1e-9)) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, static_cast<std::size_t>(result.ptr - buffer));
  }
  return Fixed(value, StoredDecimals(value));
}

const char* BuiltInFormat(int id) {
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

// --- The workbook --------------------------------------------------------------------------

WorkbookSheet Fault(WorkbookFault fault, std::string detail = {}) {
  WorkbookSheet sheet;
  sheet.fault = fault;
  sheet.detail = std::move(detail);
  return sheet;
}

// A cell reference's column (from 0) and row (from 1); false for none.
bool CellPlace(std::string_view reference, int& column, int& row) {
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

std::string PartPath(std::string_view target) {
  if (target.starts_with("/")) {
    return std::string(target.substr(1));
  }
  std::string path = "xl/" + std::string(target);
  // "../" parts, as some writers give.
  std::size_t up;
  while ((up = path.find("/../")) != std::string::npos) {
    const std::size_t before = path.rfind('/', up == 0 ? 0 : up - 1);
    path.erase(before == std::string::npos ? 0 : before + 1,
               up + 4 - (before == std::string::npos ? 0 : before + 1));
  }
  return path;
}

}  // namespace

bool LooksLikeZip(std::string_view bytes) {
  return bytes.starts_with(std::string_view("PK\x03\x04", 4));
}

bool LooksLikeOldWorkbook(std::string_view bytes) {
  return bytes.starts_with(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
}

WorkbookSheet ReadWorkbookSheet(std::string_view bytes, std::string_view wanted) {
  if (LooksLikeOldWorkbook(bytes)) {
    return Fault(WorkbookFault::OldWorkbook);
  }
  Archive archive(bytes);
  if (!archive.open()) {
    return Fault(WorkbookFault::Damaged);
  }
  if (archive.entries() > kMaxWorkbookEntries) {
    return Fault(WorkbookFault::TooLarge);
  }
  if (!archive.has("xl/workbook.xml")) {
    return Fault(WorkbookFault::NotWorkbook);
  }
  std::string part;
  const auto read = [&](const std::string& name) { return archive.Read(name, part); };
  // The sheets and where they are.
  WorkbookSheet result;
  std::vector<std::pair<std::string, std::string>> sheets;  // name, relation id
  if (WorkbookFault fault = read("xl/workbook.xml"); fault != WorkbookFault::None) {
    return Fault(fault, "xl/workbook.xml");
  }
  XmlHandlers handlers;
  handlers.start = [&](std::string_view name, const Attributes& attributes) {
    if (name == "sheet" && attributes.contains("name") && attributes.contains("id")) {
      sheets.emplace_back(attributes.find("name")->second, attributes.find("id")->second);
    }
  };
  if (!ParseXml(part, handlers)) {
    return Fault(WorkbookFault::BadPart, "xl/workbook.xml");
  }
  std::map<std::string, std::string, std::less<>> targets;
  if (WorkbookFault fault = read("xl/_rels/workbook.xml.rels"); fault != WorkbookFault::None) {
    return Fault(fault, "xl/_rels/workbook.xml.rels");
  }
  handlers = {};
  handlers.start = [&](std::string_view name, const Attributes& attributes) {
    if (name == "Relationship" && attributes.contains("Id") && attributes.contains("Target")) {
      targets[attributes.find("Id")->second] = PartPath(attributes.find("Target")->second);
    }
  };
  if (!ParseXml(part, handlers)) {
    return Fault(WorkbookFault::BadPart, "xl/_rels/workbook.xml.rels");
  }
  for (const auto& sheet : sheets) {
    result.sheets.push_back(sheet.first);
  }
  if (sheets.empty()) {
    return Fault(WorkbookFault::NotWorkbook);
  }
  const auto chosen = wanted.empty()
                          ? sheets.begin()
                          : std::find_if(sheets.begin(), sheets.end(),
                                         [&](const auto& s) { return s.first == wanted; });
  if (chosen == sheets.end() || !targets.contains(chosen->second)) {
    WorkbookSheet missing = Fault(WorkbookFault::NoSuchSheet, std::string(wanted));
    missing.sheets = result.sheets;
    return missing;
  }
  result.sheet = chosen->first;
  const std::string sheet_path = targets[chosen->second];

  // The shared strings, with their limit.
  std::vector<std::string> strings;
  if (archive.has("xl/sharedStrings.xml")) {
    if (WorkbookFault fault = read("xl/sharedStrings.xml"); fault != WorkbookFault::None) {
      return Fault(fault, "xl/sharedStrings.xml");
    }
    handlers = {};
    int depth_in_phonetic = 0;
    bool in_text = false;
    std::string current;
    handlers.start = [&](std::string_view name, const Attributes&) {
      if (name == "si") {
        current.clear();
      } else if (name == "rPh") {
        ++depth_in_phonetic;
      } else if (name == "t" && depth_in_phonetic == 0) {
        in_text = true;
      }
    };
    handlers.end = [&](std::string_view name) {
      if (name == "si") {
        strings.push_back(Unescaped(current));
        if (static_cast<long long>(strings.size()) > kMaxWorkbookCells) {
          handlers.stop = true;
        }
      } else if (name == "rPh") {
        --depth_in_phonetic;
      } else if (name == "t") {
        in_text = false;
      }
    };
    handlers.text = [&](std::string_view text) {
      if (in_text) {
        current += text;
        if (static_cast<long long>(current.size()) > kMaxWorkbookCellBytes) {
          handlers.stop = true;
        }
      }
    };
    if (!ParseXml(part, handlers)) {
      return Fault(handlers.stop ? WorkbookFault::TooLarge : WorkbookFault::BadPart,
                   "xl/sharedStrings.xml");
    }
  }
  // The number formats of the cell styles.
  std::vector<std::string> style_formats;
  if (archive.has("xl/styles.xml")) {
    if (WorkbookFault fault = read("xl/styles.xml"); fault != WorkbookFault::None) {
      return Fault(fault, "xl/styles.xml");
    }
    std::map<int, std::string> own_formats;
    bool in_cell_formats = false;
    handlers = {};
    handlers.start = [&](std::string_view name, const Attributes& attributes) {
      if (name == "numFmt" && attributes.contains("numFmtId") &&
          attributes.contains("formatCode")) {
        int id = 0;
        const std::string& text = attributes.find("numFmtId")->second;
        std::from_chars(text.data(), text.data() + text.size(), id);
        own_formats[id] = attributes.find("formatCode")->second;
      } else if (name == "cellXfs") {
        in_cell_formats = true;
      } else if (name == "xf" && in_cell_formats) {
        int id = 0;
        if (const auto found = attributes.find("numFmtId"); found != attributes.end()) {
          std::from_chars(found->second.data(), found->second.data() + found->second.size(), id);
        }
        style_formats.push_back(own_formats.contains(id) ? own_formats[id] : BuiltInFormat(id));
        if (static_cast<long long>(style_formats.size()) > kMaxWorkbookCells) {
          handlers.stop = true;
        }
      }
    };
    handlers.end = [&](std::string_view name) {
      if (name == "cellXfs") {
        in_cell_formats = false;
      }
    };
    if (!ParseXml(part, handlers)) {
      return Fault(handlers.stop ? WorkbookFault::TooLarge : WorkbookFault::BadPart,
                   "xl/styles.xml");
    }
  }

  // The sheet's cells.
  if (WorkbookFault fault = read(sheet_path); fault != WorkbookFault::None) {
    return Fault(fault == WorkbookFault::NotWorkbook ? WorkbookFault::Damaged : fault, sheet_path);
  }
  std::map<int, std::map<int, std::string>> cells;  // row, column, text
  struct Merge {
    int column1, row1, column2, row2;
  };
  std::vector<Merge> merges;
  long long cell_count = 0;
  int row_number = 0;
  int column = -1;
  std::string type;
  int style = 0;
  std::string value;
  bool in_value = false;
  bool in_inline = false;
  bool in_text = false;
  bool limit_passed = false;
  handlers = {};
  handlers.start = [&](std::string_view name, const Attributes& attributes) {
    if (name == "row") {
      int r = row_number + 1;
      if (const auto found = attributes.find("r"); found != attributes.end()) {
        std::from_chars(found->second.data(), found->second.data() + found->second.size(), r);
      }
      row_number = r;
      column = -1;
    } else if (name == "c") {
      int c = column + 1;
      int r = row_number;
      if (const auto found = attributes.find("r"); found != attributes.end()) {
        if (!CellPlace(found->second, c, r)) {
          c = kMaxWorkbookColumn + 1;
        }
      }
      column = c;
      row_number = std::max(row_number, r);
      const auto t = attributes.find("t");
      type = t == attributes.end() ? "n" : t->second;
      style = 0;
      if (const auto s = attributes.find("s"); s != attributes.end()) {
        std::from_chars(s->second.data(), s->second.data() + s->second.size(), style);
      }
      value.clear();
      if (++cell_count > kMaxWorkbookCells || column >= kMaxWorkbookColumn ||
          row_number > kMaxWorkbookRow || row_number < 1) {
        limit_passed = handlers.stop = true;
      }
    } else if (name == "v") {
      in_value = true;
    } else if (name == "is") {
      in_inline = true;
    } else if (name == "t" && in_inline) {
      in_text = true;
    } else if (name == "mergeCell") {
      const auto found = attributes.find("ref");
      if (found != attributes.end()) {
        const std::string& ref = found->second;
        const std::size_t colon = ref.find(':');
        Merge merge{};
        if (colon != std::string::npos &&
            CellPlace(std::string_view(ref).substr(0, colon), merge.column1, merge.row1) &&
            CellPlace(std::string_view(ref).substr(colon + 1), merge.column2, merge.row2)) {
          merges.push_back(merge);
        }
      }
    }
  };
  handlers.end = [&](std::string_view name) {
    if (name == "v") {
      in_value = false;
    } else if (name == "is") {
      in_inline = false;
    } else if (name == "t") {
      in_text = false;
    } else if (name == "c") {
      std::string shown;
      if (type == "s") {
        std::size_t index = 0;
        const auto result = std::from_chars(value.data(), value.data() + value.size(), index);
        shown = result.ec == std::errc() && index < strings.size() ? strings[index] : "";
      } else if (type == "inlineStr") {
        shown = Unescaped(value);
      } else if (type == "str" || type == "e") {
        shown = Unescaped(value);
      } else if (type == "b") {
        shown = value == "1" ? "TRUE" : "FALSE";
      } else if (!value.empty()) {
        double number = 0;
        const auto result = std::from_chars(value.data(), value.data() + value.size(), number);
        if (result.ec == std::errc()) {
          const std::string format =
              style >= 0 && static_cast<std::size_t>(style) < style_formats.size()
                  ? style_formats[static_cast<std::size_t>(style)]
                  : "General";
          shown = format == "General" ? General(number) : Formatted(number, format);
        } else {
          shown = value;
        }
      }
      if (!shown.empty()) {
        cells[row_number][column] = std::move(shown);
      }
    }
  };
  handlers.text = [&](std::string_view text) {
    if (in_value || in_text) {
      value += text;
      if (static_cast<long long>(value.size()) > kMaxWorkbookCellBytes) {
        limit_passed = handlers.stop = true;
      }
    }
  };
  if (!ParseXml(part, handlers)) {
    return Fault(limit_passed ? WorkbookFault::TooLarge : WorkbookFault::BadPart, sheet_path);
  }
  // A merged range shows its first cell's text alone.
  for (const Merge& merge : merges) {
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
    result.rows.push_back(std::move(sheet_row));
  }
  return result;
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

std::string WorkbookFaultMessage(const WorkbookSheet& sheet) {
  switch (sheet.fault) {
    case WorkbookFault::None:
      return "";
    case WorkbookFault::Damaged:
      return "文件是损坏的 .xlsx 工作簿（zip 压缩包无法解开）。请在 Excel 或 WPS 中打开后重新保存，"
             "或另存为 CSV。";
    case WorkbookFault::NotWorkbook:
      return "文件是 zip 压缩包，但不是 .xlsx 工作簿。";
    case WorkbookFault::NoSuchSheet: {
      std::string names;
      for (const std::string& name : sheet.sheets) {
        names += (names.empty() ? "“" : "、“") + name + "”";
      }
      return "工作簿中没有名为“" + sheet.detail + "”的工作表；工作表有：" + names + "。";
    }
    case WorkbookFault::TooLarge:
      return "工作簿过大（解压后的内容或单元格数超出限度），不予读取。";
    case WorkbookFault::BadPart:
      return "工作簿的“" + sheet.detail +
             "”部分已损坏，无法读取。请在 Excel 或 WPS 中打开后重新保存，"
             "或另存为 CSV。";
    case WorkbookFault::OldWorkbook:
      return "文件是旧版 Excel 工作簿（.xls），不能直接读取。请在 Excel 或 WPS 中用“另存为”保存为 "
             "Excel 工作簿（.xlsx）或 CSV（逗号分隔）（.csv）后再读取。";
  }
  return "";
}

bool IsWorkbookFile(std::string_view bytes, std::string_view path) {
  const bool named_xlsx = path.ends_with(".xlsx") || path.ends_with(".XLSX");
  const bool named_xls = path.ends_with(".xls") || path.ends_with(".XLS");
  return LooksLikeZip(bytes) || LooksLikeOldWorkbook(bytes) || named_xlsx ||
         (named_xls && !bytes.empty() && bytes.find('\0') != std::string_view::npos);
}

TableFileText TableTextOfFile(std::string bytes, std::string_view path, std::string_view sheet) {
  TableFileText file;
  if (IsWorkbookFile(bytes, path)) {
    const WorkbookSheet read = ReadWorkbookSheet(bytes, sheet);
    if (!read.ok()) {
      file.ok = false;
      file.why = WorkbookFaultMessage(read);
      return file;
    }
    file.bytes = DelimitedTextOfSheet(read.rows);
    return file;
  }
  file.bytes = std::move(bytes);
  return file;
}
