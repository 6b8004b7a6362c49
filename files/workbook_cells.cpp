// An .xlsx read with libzip (the container) and expat (its XML parts).
#include "files/workbook_cells.h"
#include "route/presenting/route_messages.h"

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

// The reading of one workbook on this thread may be called off (ReadWorkbookSheet's
// `called_off`): the parts are unpacked and parsed in steps that ask it.
thread_local const std::function<bool()>* t_called_off = nullptr;

// True only while ReadWorkbookSheet has installed a callable that is non-empty and returns true.
// Outside a reading, or with an empty std::function, nothing is called off.
bool CalledOff() {
  return t_called_off != nullptr && *t_called_off && (*t_called_off)();
}

// Asked every so many elements, so that asking costs nothing beside the parsing.
constexpr unsigned kElementsBetweenAsking = 4096;

// --- The container -------------------------------------------------------------------------

class Archive {
 public:
  // The buffer source is made with freep 0, so libzip reads `bytes` in place without owning them,
  // and they must outlive the archive. ZIP_CHECKCONS makes a damaged container leave archive_
  // null. The source is freed here only when opening fails, since only a successful open hands it
  // to the archive.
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
    // Cleared first, so nothing of the previously read part remains in the shared buffer.
    part.clear();
    const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
    // A name not in the archive reads as NotWorkbook. The sheet step turns this into Damaged,
    // because the workbook's own relations named that part.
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
      // Asked between chunks, so a call-off is noticed within 64 KiB of unpacking.
      if (CalledOff()) {
        fault = WorkbookFault::Damaged;  // unused: the reading was called off
        break;
      }
      part.append(buffer, static_cast<std::size_t>(got));
      // total_ sums every part read from this archive. kMaxWorkbookTotalBytes therefore bounds the
      // whole reading, while kMaxWorkbookPartBytes bounds each part. The part check comes first,
      // so a chunk passing both limits is named PartBytes.
      total_ += got;
      if (static_cast<long long>(part.size()) > kMaxWorkbookPartBytes) {
        limit_ = WorkbookLimit::PartBytes;
        fault = WorkbookFault::TooLarge;
        break;
      }
      if (total_ > kMaxWorkbookTotalBytes) {
        limit_ = WorkbookLimit::TotalBytes;
        fault = WorkbookFault::TooLarge;
        break;
      }
    }
    zip_fclose(file);
    return fault;
  }
  // The limit the last part read passed.
  WorkbookLimit limit() const { return limit_; }

 private:
  zip_t* archive_ = nullptr;
  long long total_ = 0;
  // Set only together with a TooLarge fault; it stays None otherwise.
  WorkbookLimit limit_ = WorkbookLimit::None;
};

// --- The XML parts -------------------------------------------------------------------------

std::string_view LocalName(const char* name) {
  // Drops any namespace prefix after the last colon, so "x:sheet" and "sheet" both give "sheet".
  // The attribute "r:id" likewise becomes "id".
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

enum class Parsed { Read, NotWellFormed, Doctype, Stopped };

// Parses the part with the handlers: whether it is read, or is not well-formed, holds a document
// type declaration (refused, so that no entity of its own is expanded) or a handler stopped it.
Parsed ParseXml(const std::string& part, XmlHandlers& handlers) {
  // The parser's user data: the handlers, the parser itself so that a callback can stop it,
  // whether a doctype was met, and how many elements have started.
  struct Context {
    XmlHandlers* handlers;
    XML_Parser parser;
    bool doctype = false;
    unsigned elements = 0;
  };
  std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(
      XML_ParserCreate("UTF-8"), &XML_ParserFree);
  if (!parser) {
    return Parsed::NotWellFormed;
  }
  Context context{&handlers, parser.get()};
  XML_SetUserData(parser.get(), &context);
  // Any DOCTYPE halts the parse at once and is marked, so no entity that its internal subset
  // declares is ever expanded.
  XML_SetStartDoctypeDeclHandler(
      parser.get(), [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        auto* context = static_cast<Context*>(data);
        context->doctype = true;
        context->handlers->stop = true;
        // XML_FALSE makes the stop final rather than a pause, so XML_Parse returns an error
        // status. ParseXml's outcome is then decided by the doctype and stop flags.
        XML_StopParser(context->parser, XML_FALSE);
      });
  XML_SetElementHandler(
      parser.get(),
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        auto* context = static_cast<Context*>(data);
        // Callbacks that arrive after a stop are ignored, so no handler sees data past the point
        // where reading stopped.
        if (context->handlers->stop) {
          return;
        }
        // Only every 4096th start element asks, at counts 4096, 8192 and so on. A call-off sets
        // stop with no limit recorded, so PartFault reports the part as BadPart.
        if (++context->elements % kElementsBetweenAsking == 0 && CalledOff()) {
          context->handlers->stop = true;
          XML_StopParser(context->parser, XML_FALSE);
          return;
        }
        Attributes map;
        // Expat passes attributes as a null-terminated array of name and value pairs. Keys are
        // stored by local name, and emplace keeps the first of two that share one.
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
  // One text node may arrive in several pieces, which is why the text handlers append.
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
  // Checked before stop, since the doctype handler sets both flags.
  if (context.doctype) {
    return Parsed::Doctype;
  }
  if (handlers.stop) {
    return Parsed::Stopped;
  }
  return parsed ? Parsed::Read : Parsed::NotWellFormed;
}

// --- The workbook --------------------------------------------------------------------------

WorkbookSheet Fault(WorkbookFault fault, std::string detail = {},
                    WorkbookLimit limit = WorkbookLimit::None) {
  WorkbookSheet sheet;
  sheet.fault = fault;
  sheet.detail = std::move(detail);
  sheet.limit = limit;
  return sheet;
}

// The fault of a part that was not read: `limited` the fault when a handler stopped it.
WorkbookSheet PartFault(Parsed parsed, const std::string& part, WorkbookSheet limited = {}) {
  if (parsed == Parsed::Doctype) {
    return Fault(WorkbookFault::Doctype, part);
  }
  // A stop with a recorded limit returns that limit's fault. A stop with none falls through to
  // BadPart.
  if (parsed == Parsed::Stopped && !limited.ok()) {
    return limited;
  }
  return Fault(WorkbookFault::BadPart, part);
}

// A reference as given, a few of its bytes: a name, not a text.
std::string ReferenceDetail(std::string_view reference) {
  // Keeps at most 24 bytes, so a long attribute cannot bloat the message; "AB12" is kept whole.
  return std::string(reference.substr(0, 24));
}

// A target starting with "/" is taken from the package root; any other is relative to xl/.
// "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and "/xl/a.xml" becomes "xl/a.xml".
std::string PartPath(std::string_view target) {
  if (target.starts_with("/")) {
    return std::string(target.substr(1));
  }
  std::string path = "xl/" + std::string(target);
  // "../" parts, as some writers give.
  std::size_t up;
  // Each "/../" is erased together with the segment before it. "xl/a/../b.xml" has up 4 and before
  // 2, so 5 bytes from 3 go, giving "xl/b.xml". "xl/../m.xml" finds no slash before, so it loses
  // its first 6 bytes, giving "m.xml".
  while ((up = path.find("/../")) != std::string::npos) {
    const std::size_t before = path.rfind('/', up == 0 ? 0 : up - 1);
    path.erase(before == std::string::npos ? 0 : before + 1,
               up + 4 - (before == std::string::npos ? 0 : before + 1));
  }
  return path;
}

}  // namespace

WorkbookSheet ReadWorkbookSheet(std::string_view bytes, std::string_view wanted,
                                const std::function<bool()>& called_off) {
  // The thread's reading asks `called_off` until it returns.
  struct Asking {
    // Points this thread's t_called_off at the caller's function. The destructor clears it on
    // every return, so CalledOff never outlives the call.
    explicit Asking(const std::function<bool()>& called_off) { t_called_off = &called_off; }
    ~Asking() { t_called_off = nullptr; }
    Asking(const Asking&) = delete;
    Asking& operator=(const Asking&) = delete;
  } asking(called_off);
  // Cheap checks come before unzipping. Encrypted and old workbooks are recognised before the size
  // check, so a large one still gets its own fault.
  if (bytes.empty()) {
    return Fault(WorkbookFault::Empty);
  }
  if (LooksLikeEncryptedWorkbook(bytes)) {
    return Fault(WorkbookFault::Encrypted);
  }
  if (LooksLikeOldWorkbook(bytes)) {
    return Fault(WorkbookFault::OldWorkbook);
  }
  if (static_cast<long long>(bytes.size()) > kMaxWorkbookBytes) {
    return Fault(WorkbookFault::TooLarge, {}, WorkbookLimit::FileBytes);
  }
  Archive archive(bytes);
  if (!archive.open()) {
    return Fault(WorkbookFault::Damaged);
  }
  if (archive.entries() == 0) {
    return Fault(WorkbookFault::Empty);
  }
  if (archive.entries() > kMaxWorkbookEntries) {
    return Fault(WorkbookFault::TooLarge, {}, WorkbookLimit::Entries);
  }
  // Only the presence of this part tells a workbook from any other zip archive.
  if (!archive.has("xl/workbook.xml")) {
    return Fault(WorkbookFault::NotWorkbook);
  }
  // One buffer serves every part, and each read replaces it. Each part must therefore be parsed
  // before the next is read.
  std::string part;
  // The part unpacked, or why not: the limit it passed named.
  const auto read = [&](const std::string& name) {
    const WorkbookFault fault = archive.Read(name, part);
    return fault == WorkbookFault::None ? WorkbookSheet{} : Fault(fault, name, archive.limit());
  };
  // The sheets and where they are.
  WorkbookSheet result;
  std::vector<std::pair<std::string, std::string>> sheets;  // name, relation id
  if (WorkbookSheet fault = read("xl/workbook.xml"); !fault.ok()) {
    return fault;
  }
  XmlHandlers handlers;
  // Sheet elements lacking a name or an r:id (local name "id") are skipped. The rest keep workbook
  // order, so the first is the default sheet.
  handlers.start = [&](std::string_view name, const Attributes& attributes) {
    if (name == "sheet" && attributes.contains("name") && attributes.contains("id")) {
      sheets.emplace_back(attributes.find("name")->second, attributes.find("id")->second);
    }
  };
  if (const Parsed parsed = ParseXml(part, handlers); parsed != Parsed::Read) {
    return PartFault(parsed, "xl/workbook.xml");
  }
  std::map<std::string, std::string, std::less<>> targets;
  if (WorkbookSheet fault = read("xl/_rels/workbook.xml.rels"); !fault.ok()) {
    return fault;
  }
  handlers = {};
  handlers.start = [&](std::string_view name, const Attributes& attributes) {
    // Maps each relation id to an archive path; a repeated Id keeps its last target.
    if (name == "Relationship" && attributes.contains("Id") && attributes.contains("Target")) {
      targets[attributes.find("Id")->second] = PartPath(attributes.find("Target")->second);
    }
  };
  if (const Parsed parsed = ParseXml(part, handlers); parsed != Parsed::Read) {
    return PartFault(parsed, "xl/_rels/workbook.xml.rels");
  }
  for (const auto& sheet : sheets) {
    result.sheets.push_back(sheet.first);
  }
  if (sheets.empty()) {
    return Fault(WorkbookFault::NotWorkbook);
  }
  // An empty `wanted` takes the first sheet; otherwise the name must match exactly.
  const auto chosen = wanted.empty()
                          ? sheets.begin()
                          : std::find_if(sheets.begin(), sheets.end(),
                                         [&](const auto& s) { return s.first == wanted; });
  // An unknown name and a sheet whose relation has no target both give NoSuchSheet. The fault
  // carries every sheet name so that its message can list them.
  if (chosen == sheets.end() || !targets.contains(chosen->second)) {
    WorkbookSheet missing = Fault(WorkbookFault::NoSuchSheet, std::string(wanted));
    missing.sheets = result.sheets;
    return missing;
  }
  result.sheet = chosen->first;
  const std::string sheet_path = targets[chosen->second];
  // From here on a fault names the sheet it is about.
  const auto of_sheet = [&](WorkbookSheet fault) {
    fault.sheet = result.sheet;
    fault.sheets = result.sheets;
    return fault;
  };

  // The shared strings, with their limit.
  std::vector<std::string> strings;
  if (archive.has("xl/sharedStrings.xml")) {
    if (WorkbookSheet fault = read("xl/sharedStrings.xml"); !fault.ok()) {
      return of_sheet(fault);
    }
    handlers = {};
    // Phonetic runs (rPh) inside an si hold readings, and the depth count keeps their t text out.
    // All other t text of an si is joined, so runs "K1" and "+20" give "K1+20".
    int depth_in_phonetic = 0;
    bool in_text = false;
    std::string current;
    WorkbookSheet limited;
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
      // Each si is pushed once, at its end, so string i is the i-th si. The limit is checked after
      // the push and trips on the string that passes it.
      if (name == "si") {
        strings.push_back(UnescapedCellText(current));
        if (static_cast<long long>(strings.size()) > kMaxWorkbookCells) {
          limited = Fault(WorkbookFault::TooLarge, "xl/sharedStrings.xml", WorkbookLimit::Strings);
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
          limited =
              Fault(WorkbookFault::TooLarge, "xl/sharedStrings.xml", WorkbookLimit::CellBytes);
          handlers.stop = true;
        }
      }
    };
    if (const Parsed parsed = ParseXml(part, handlers); parsed != Parsed::Read) {
      return of_sheet(PartFault(parsed, "xl/sharedStrings.xml", limited));
    }
  }
  // The number formats of the cell styles.
  std::vector<std::string> style_formats;
  if (archive.has("xl/styles.xml")) {
    if (WorkbookSheet fault = read("xl/styles.xml"); !fault.ok()) {
      return of_sheet(fault);
    }
    // Custom formats are keyed by numFmtId. An xf looks up only numFmt elements met before it, and
    // in the usual part numFmts come before cellXfs.
    std::map<int, std::string> own_formats;
    bool in_cell_formats = false;
    WorkbookSheet limited;
    handlers = {};
    handlers.start = [&](std::string_view name, const Attributes& attributes) {
      if (name == "numFmt" && attributes.contains("numFmtId") &&
          attributes.contains("formatCode")) {
        // from_chars leaves id at 0 when the text is not a number.
        int id = 0;
        const std::string& text = attributes.find("numFmtId")->second;
        std::from_chars(text.data(), text.data() + text.size(), id);
        // A code too long to be taken is kept as one, no longer: it shows as General.
        own_formats[id] =
            attributes.find("formatCode")->second.substr(0, kMaxNumberFormatBytes + 1);
        if (static_cast<long long>(own_formats.size()) > kMaxWorkbookStyles) {
          limited = Fault(WorkbookFault::TooLarge, "xl/styles.xml", WorkbookLimit::Styles);
          handlers.stop = true;
        }
      } else if (name == "cellXfs") {
        in_cell_formats = true;
      } else if (name == "xf" && in_cell_formats) {
        int id = 0;
        if (const auto found = attributes.find("numFmtId"); found != attributes.end()) {
          std::from_chars(found->second.data(), found->second.data() + found->second.size(), id);
        }
        // The position in style_formats equals the cell's s value. An id with no custom code takes
        // BuiltInNumberFormat(id).
        style_formats.push_back(own_formats.contains(id) ? own_formats[id]
                                                         : BuiltInNumberFormat(id));
        if (static_cast<long long>(style_formats.size()) > kMaxWorkbookStyles) {
          limited = Fault(WorkbookFault::TooLarge, "xl/styles.xml", WorkbookLimit::Styles);
          handlers.stop = true;
        }
      }
    };
    handlers.end = [&](std::string_view name) {
      if (name == "cellXfs") {
        in_cell_formats = false;
      }
    };
    if (const Parsed parsed = ParseXml(part, handlers); parsed != Parsed::Read) {
      return of_sheet(PartFault(parsed, "xl/styles.xml", limited));
    }
  }

  // The sheet's cells, placed as they are read.
  if (WorkbookSheet fault = read(sheet_path); !fault.ok()) {
    // The workbook's own relations named this part, so its absence means a damaged file rather
    // than a non-workbook.
    if (fault.fault == WorkbookFault::NotWorkbook) {
      fault.fault = WorkbookFault::Damaged;
    }
    return of_sheet(fault);
  }
  SheetPlacement placement(strings);
  WorkbookSheet limited;
  // A stop silences the later callbacks, so `limited` holds the limit that ended the parse.
  const auto refuse = [&](WorkbookSheet fault) {
    limited = std::move(fault);
    handlers.stop = true;
  };
  long long cell_count = 0;
  // Tracks position for rows and cells without r. A row without r follows the previous row; a cell
  // without r takes the next column, counted from 0. A cell before any row goes to row 1.
  int row_number = 0;
  int column = -1;
  StoredCell cell;
  bool in_value = false;
  bool in_inline = false;
  bool in_text = false;
  bool formula = false;
  bool valued = false;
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
      int r = std::max(row_number, 1);
      std::string place;
      if (const auto found = attributes.find("r"); found != attributes.end()) {
        place = ReferenceDetail(found->second);
        if (!CellReference(found->second, c, r)) {
          refuse(Fault(WorkbookFault::BadReference, place));
          return;
        }
      } else {
        place = CellReferenceText(c, r);
      }
      // Stored so that a following cell without r continues from this one.
      column = c;
      row_number = r;
      cell = {};
      cell.row = row_number;
      cell.column = column;
      formula = valued = false;
      if (const auto t = attributes.find("t"); t != attributes.end()) {
        cell.type = t->second;
      }
      int style = 0;
      if (const auto s = attributes.find("s"); s != attributes.end()) {
        std::from_chars(s->second.data(), s->second.data() + s->second.size(), style);
      }
      // A style index outside the table, negative included, leaves the format empty.
      if (style >= 0 && static_cast<std::size_t>(style) < style_formats.size()) {
        cell.format = style_formats[static_cast<std::size_t>(style)];
      }
      // Checked in this order, so a cell passing several limits is named by the first. Columns
      // count from 0 here, hence the >= comparison.
      if (++cell_count > kMaxWorkbookCells) {
        refuse(Fault(WorkbookFault::TooLarge, place, WorkbookLimit::Cells));
      } else if (row_number > kMaxWorkbookRow) {
        refuse(Fault(WorkbookFault::TooLarge, place, WorkbookLimit::Row));
      } else if (column >= kMaxWorkbookColumn) {
        refuse(Fault(WorkbookFault::TooLarge, place, WorkbookLimit::Column));
      }
    } else if (name == "v") {
      in_value = valued = true;
    } else if (name == "f") {
      formula = true;
    } else if (name == "is") {
      in_inline = valued = true;
    } else if (name == "t" && in_inline) {
      in_text = true;
    } else if (name == "mergeCell") {
      MergedRange merge;
      const auto found = attributes.find("ref");
      if (found == attributes.end() || !MergedRangeOf(found->second, merge)) {
        refuse(Fault(WorkbookFault::BadReference,
                     found == attributes.end() ? "" : ReferenceDetail(found->second)));
      } else if (!placement.Merge(merge)) {
        refuse(placement.fault());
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
      // A formula with neither v nor is has no stored result and is marked uncomputed.
      cell.uncomputed = formula && !valued;
      // Placed at the cell's end, when all of its value text has been gathered.
      if (!placement.Place(cell)) {
        refuse(placement.fault());
      }
    }
  };
  handlers.text = [&](std::string_view text) {
    if (in_value || in_text) {
      cell.value += text;
      if (static_cast<long long>(cell.value.size()) > kMaxWorkbookCellBytes) {
        refuse(Fault(WorkbookFault::TooLarge, CellReferenceText(cell.column, cell.row),
                     WorkbookLimit::CellBytes));
      }
    }
  };
  if (const Parsed parsed = ParseXml(part, handlers); parsed != Parsed::Read) {
    return of_sheet(PartFault(parsed, sheet_path, limited));
  }
  result.rows = placement.Rows();
  return result;
}

// Content decides first: a zip or old-workbook signature. An .xlsx name counts whatever the
// content. An .xls name counts only if a NUL byte occurs, so an .xls-named file without one is
// read as text.
bool IsWorkbookFile(std::string_view bytes, std::string_view path) {
  const bool named_xlsx = path.ends_with(".xlsx") || path.ends_with(".XLSX");
  const bool named_xls = path.ends_with(".xls") || path.ends_with(".XLS");
  return LooksLikeZip(bytes) || LooksLikeOldWorkbook(bytes) || named_xlsx ||
         (named_xls && !bytes.empty() && bytes.find('\0') != std::string_view::npos);
}

// A workbook's sheet is turned into text by SheetTextWithinLimit. On any fault the text is cleared
// and `why` is filled, so no partial text is returned. Any other file's bytes pass through
// unchanged.
TableFileText TableTextOfFile(std::string bytes, std::string_view path, std::string_view sheet) {
  TableFileText file;
  if (IsWorkbookFile(bytes, path)) {
    WorkbookSheet read = ReadWorkbookSheet(bytes, sheet);
    if (!read.ok() || !SheetTextWithinLimit(read, file.bytes)) {
      file.ok = false;
      file.why = WorkbookFaultMessage(read);
      file.bytes.clear();
    }
    return file;
  }
  file.bytes = std::move(bytes);
  return file;
}
