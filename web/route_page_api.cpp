// The page's C functions: JSON built from the core's answers, so that the page's texts, tables
// and numbers are the program's own.
#include "web/route_page_api.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/calculate_command.h"
#include "app/route_window_texts.h"
#include "entry/slope_sign.h"
#include "notation/number_text.h"
#include "notation/text_columns.h"
#include "output/diagram_model.h"
#include "output/section_table.h"
#include "output/text_table.h"
#include "route/computing/profile_request.h"
#include "route/computing/route_inputs.h"
#include "route/computing/transition_check.h"
#include "route/model/cross_section.h"
#include "route/model/route_columns.h"
#include "route/model/route_limits.h"
#include "route/model/route_note.h"
#include "route/model/route_problem.h"
#include "route/model/station_equations.h"
#include "route/presenting/cells_history.h"
#include "route/presenting/check_table.h"
#include "route/presenting/profile_diagram.h"
#include "route/presenting/route_diagram.h"
#include "route/presenting/route_drawing.h"
#include "route/presenting/route_messages.h"
#include "route/presenting/route_report.h"
#include "route/presenting/route_workbook.h"
#include "route/presenting/section_fields.h"
#include "route/presenting/setting_refusals.h"
#include "route/presenting/speed_texts.h"
#include "route/presenting/subgrade_report.h"
#include "route/presenting/subgrade_table.h"
#include "route/presenting/superelevation_table.h"
#include "route/presenting/table_paste.h"
#include "route/presenting/workbook_table.h"
#include "route/reading/curve_cells.h"
#include "route/reading/delimited_text.h"
#include "route/reading/profile_reader.h"
#include "route/reading/section_settings.h"
#include "route/reading/sheet_cells.h"
#include "route/reading/superelevation_criteria.h"
#include "route/reading/text_decoding.h"
#include "web/json_text.h"

namespace {

// What the page says when the core fails during a call (a trap of the WebAssembly module): the
// status line's note and the results' caption, the results then those of the last call that
// succeeded.
constexpr const char* kCoreFailed =
    "计算出错，本次修改未能计算，显示的是上一次的结果；若再次出错，请重新载入页面。";
constexpr const char* kCoreFailedCaption = "（已过期：计算出错，显示的是上一次的结果）";
// The question when an opened workbook has several sheets, and its button.
constexpr const char* kSheetChoice = "工作簿中有多个工作表，请选择要读取的工作表：";
constexpr const char* kSheetRead = "读取";
constexpr const char* kBreaksOpenFailed = "无法打开断链表：";
constexpr const char* kProfileOpenFailed = "无法打开变坡点表：";
constexpr const char* kGroundOpenFailed = "无法打开地面线表：";

// The last answer, alive until the next call; the page copies it at once.
std::string g_answer;
// The curve table as the page shows it, without blank rows at its end: the page asks for the
// rows in view, and a paste or an edit changes it here.
CurveCells g_cells;
// The last valid route, which the table, the diagram, the CSV and the report show, its diagram,
// and its check table once asked for.
RouteResult g_route;
bool g_route_valid = false;
RouteDiagram g_diagram;
HeightsDiagram g_heights;
std::optional<TextTable> g_check_table;
// The criteria table pasted or opened, for the curves without I2; none until one is read.
std::optional<SuperelevationCriteria> g_criteria;
// The design speed's text of the 设计速度 field's choice (page_speed); none: 未给出.
std::optional<std::string> g_speed;

// The profile and the ground line as the page's boxes hold them, read along the last valid
// route (a copy of it, which the 路基设计表's source points into), and, when both read and the
// route's range lies within the profile, the 路基设计表's stations and the profile panel.
struct PageProfile {
  RouteAnswer route;
  ElevationCells profile_cells;
  ElevationCells ground_cells;
  ProfileAnswer answer;
  std::string profile_name;  // the files the boxes were filled from; empty: typed or pasted
  std::string ground_name;
  bool valid = false;
  std::vector<SubgradeStation> stations;
  ProfileDiagram diagram;
  SubgradeSource source() const { return SubgradeSourceOf(route, answer); }
};
std::unique_ptr<PageProfile> g_profile;

bool SubgradeShown() {
  return g_route_valid && g_profile && g_profile->valid;
}

// The route's fields in the order page_route takes them; a refusal names its field by its place:
// these seven, then the method's and the cross section's in the order of SectionOptions().
const std::array<SettingField, 7> kFields = {
    SettingField::Interval, SettingField::From,    SettingField::To, SettingField::Width,
    SettingField::MaxRate,  SettingField::MinRate, SettingField::I1};

// Workbook faults as the page names them (page_workbook_fault), in WorkbookFault's order.
constexpr std::array<WorkbookFault, 13> kWorkbookFaults = {WorkbookFault::None,
                                                           WorkbookFault::Damaged,
                                                           WorkbookFault::NotWorkbook,
                                                           WorkbookFault::NoSuchSheet,
                                                           WorkbookFault::TooLarge,
                                                           WorkbookFault::BadPart,
                                                           WorkbookFault::OldWorkbook,
                                                           WorkbookFault::Empty,
                                                           WorkbookFault::Encrypted,
                                                           WorkbookFault::Doctype,
                                                           WorkbookFault::FormulaWithoutValue,
                                                           WorkbookFault::NoSuchString,
                                                           WorkbookFault::BadReference};
// The limits the page itself checks, as it names them (page_workbook_fault).
constexpr std::array<WorkbookLimit, 5> kWorkbookLimits = {
    WorkbookLimit::None, WorkbookLimit::FileBytes, WorkbookLimit::Entries, WorkbookLimit::PartBytes,
    WorkbookLimit::TotalBytes};

// The place of a refused field among the route's fields (kFields, then SectionOptions()); past
// them all when it is none of them.
std::size_t FieldPlace(SettingField field) {
  std::size_t place = 0;
  while (place < kFields.size() && kFields[place] != field) {
    ++place;
  }
  if (place < kFields.size()) {
    return place;
  }
  for (const SectionOption& option : SectionOptions()) {
    if (option.id == field) {
      return place;
    }
    ++place;
  }
  return place;
}

// The method's and the cross section's texts as the page sends them: separated by US (0x1F), in
// the order of SectionOptions(); those missing at the end blank.
SectionTexts SectionTextsOf(std::string_view text) {
  SectionTexts texts;
  for (const SectionOption& option : SectionOptions()) {
    const std::size_t end = text.find('\x1f');
    texts.*option.text = std::string(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return texts;
}

// How the page reads a table whose I1 are all positive: 0 as written (edges above the centre
// line), 2 as the crown's magnitude, otherwise not until the designer says which.
CrownReading CrownReadingOf(int crown) {
  return crown == 0   ? CrownReading::AsWritten
         : crown == 2 ? CrownReading::Magnitude
                      : CrownReading::Ask;
}

// The question the page asks when every curve's I1 is positive (on the I1 cell and in the
// status line, where the command line names its options), and its two readings, each a choice the
// designer clicks: the crown's magnitude, or the slope as written.
std::string CrownQuestion(const RouteProblem& problem) {
  return "曲线表中每条曲线的路拱横坡 I1 都是正值（第 " + WholeNumberText(problem.line) + " 行为 " +
         problem.text + "）。" + CrownReadingsText(problem.text) + "请选择表中 I1 的读法。";
}
std::vector<std::string> CrownReadings(const RouteProblem& problem) {
  std::string magnitude = problem.text;
  magnitude.erase(0, magnitude.find_first_not_of("+ "));
  return {"按大小读取（路拱横坡 -" + magnitude + "）",
          "照写为正值（边缘高于中线，" + problem.text + "）"};
}

const char* Answer(std::string text) {
  g_answer = std::move(text);
  return g_answer.c_str();
}

// The grid's cells: rows separated by RS (0x1E), cells by US (0x1F), in the table's columns.
CurveCells CellsOfGrid(std::string_view text) {
  CurveCells cells;
  while (!text.empty()) {
    const size_t row_end = text.find('\x1e');
    std::string_view row = text.substr(0, row_end);
    CurveRow cells_of_row;
    for (size_t column = 0; column < cells_of_row.size() && !row.empty(); ++column) {
      const size_t cell_end = row.find('\x1f');
      cells_of_row[column] = std::string(row.substr(0, cell_end));
      row = cell_end == std::string_view::npos ? std::string_view() : row.substr(cell_end + 1);
    }
    cells.push_back(cells_of_row);
    text = row_end == std::string_view::npos ? std::string_view() : text.substr(row_end + 1);
  }
  return cells;
}

bool BlankRow(const CurveRow& row) {
  return std::all_of(row.begin(), row.end(), [](const std::string& cell) {
    return cell.find_first_not_of(" \t\r\n") == std::string::npos;
  });
}

// The curve table without the blank rows at its end.
void TrimCells() {
  while (!g_cells.empty() && BlankRow(g_cells.back())) {
    g_cells.pop_back();
  }
}

// The columns beyond 交点 … I2 (B′, Lc, ZY, YZ, R): whether a row fills one of them.
constexpr std::size_t kShownColumns = 8;
bool ExtraColumnsUsed() {
  return std::any_of(g_cells.begin(), g_cells.end(), [](const CurveRow& row) {
    return std::any_of(row.begin() + kShownColumns, row.end(), [](const std::string& cell) {
      return cell.find_first_not_of(" \t\r\n") != std::string::npos;
    });
  });
}

std::vector<std::vector<std::string>> TableTexts(const TextTable& table) {
  std::vector<std::vector<std::string>> rows;
  rows.reserve(table.size());
  for (const TextRow& row : table) {
    rows.push_back(CellTexts(row));
  }
  return rows;
}

std::string CellsJson(const std::vector<std::vector<std::string>>& rows) {
  std::string out = "[";
  for (size_t i = 0; i < rows.size(); ++i) {
    out += i == 0 ? "" : ",";
    out += JsonStrings(rows[i]);
  }
  return out + "]";
}

// The place in the page's curve cells (texts.columns) of the column a problem or a note names: 0
// (the 交点) for the line as a whole, -1 for a column the cells do not have.
int CellColumnOf(TableColumn column) {
  if (column == TableColumn::None) {
    return 0;
  }
  const std::optional<RouteColumn> curve = CurveColumnOf(column);
  return curve && static_cast<int>(*curve) < kCurveCellColumnCount ? static_cast<int>(*curve) : -1;
}

// A stable key of a profile table's column, for the page's script: "pviElevation"; "" for none.
const char* ColumnKey(TableColumn column) {
  switch (column) {
    case TableColumn::PviStation:
      return "pviStation";
    case TableColumn::PviElevation:
      return "pviElevation";
    case TableColumn::VerticalRadius:
      return "verticalRadius";
    case TableColumn::Tangent:
      return "tangent";
    case TableColumn::CurveLength:
      return "curveLength";
    case TableColumn::Grade:
      return "grade";
    case TableColumn::GroundStation:
      return "groundStation";
    case TableColumn::GroundElevation:
      return "groundElevation";
    default:
      return "";
  }
}

std::string ProblemsJson(const std::vector<RouteProblem>& problems) {
  std::string out = "[";
  for (size_t i = 0; i < problems.size(); ++i) {
    out += i == 0 ? "" : ",";
    out += "{\"line\":" + WholeNumberText(problems[i].line) +
           ",\"column\":" + WholeNumberText(CellColumnOf(problems[i].column)) + ",\"message\":" +
           JsonString(problems[i].fault == RouteFault::CrownSignUnknown
                          ? CrownQuestion(problems[i])
                          : route_note::CellProblem(problems[i])) +
           "}";
  }
  return out + "]";
}

std::string TicksJson(const std::vector<DiagramTick>& ticks) {
  std::string out = "[";
  for (size_t i = 0; i < ticks.size(); ++i) {
    out += i == 0 ? "" : ",";
    out += '[';
    out += JsonNumber(ticks[i].value) + "," + JsonString(ticks[i].label) + "]";
  }
  return out + "]";
}

std::string RouteDiagramJson(const RouteDiagram& diagram) {
  std::string out = "{\"stationMin\":" + JsonNumber(diagram.station_min) +
                    ",\"stationMax\":" + JsonNumber(diagram.station_max) +
                    ",\"slopeMin\":" + JsonNumber(diagram.slope_min) +
                    ",\"slopeMax\":" + JsonNumber(diagram.slope_max) + ",\"legends\":" +
                    JsonStrings({diagram.left_legend, diagram.right_legend,
                                 diagram.transition_legend, diagram.full_legend}) +
                    ",\"slopeTicks\":" + TicksJson(diagram.slope_ticks) + ",\"equations\":[";
  for (size_t i = 0; i < diagram.equations.size(); ++i) {
    out += (i == 0 ? "[" : ",[") + JsonNumber(diagram.equations[i].distance) + "," +
           JsonString(diagram.equations[i].text) + "]";
  }
  return out + "]}";
}

// The heights view's axis and legends, or null for a route without a cross section.
std::string HeightsDiagramJson(const HeightsDiagram& heights) {
  if (heights.empty) {
    return "null";
  }
  return "{\"heightMin\":" + JsonNumber(heights.height_min) +
         ",\"heightMax\":" + JsonNumber(heights.height_max) +
         ",\"heightTicks\":" + TicksJson(heights.height_ticks) + ",\"legends\":" +
         JsonStrings({heights.left_legend, heights.centre_legend, heights.right_legend}) + "}";
}

// An outline for a view `columns` pixels wide with at most four points in each pixel column: its
// first, lowest, highest and last, in their order, so that a long route drawn whole keeps every
// extreme while its many corners (K1 … K4 of each curve) are not all drawn.
template <typename Point, typename Value>
std::vector<Point> ThinOutline(std::vector<Point> points, double from, double to, int columns,
                               Value value) {
  if (!(to > from) || columns < 1) {
    return points;
  }
  const double scale = columns / (to - from);
  std::vector<Point> kept;
  size_t i = 0;
  while (i < points.size()) {
    const double column = std::floor((points[i].station - from) * scale);
    size_t end = i + 1;
    size_t low = i;
    size_t high = i;
    while (end < points.size() && std::floor((points[end].station - from) * scale) == column) {
      low = value(points[end]) < value(points[low]) ? end : low;
      high = value(points[end]) > value(points[high]) ? end : high;
      ++end;
    }
    std::vector<size_t> chosen = {i, std::min(low, high), std::max(low, high), end - 1};
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    for (const size_t at : chosen) {
      kept.push_back(points[at]);
    }
    i = end;
  }
  return kept;
}

// How a transition's verdict is shown: "over" (超限), "drain" (排水不足), "pass" (满足), or "none"
// where nothing was judged for want of a width.
const char* VerdictState(const TransitionCheck& check) {
  if (check.over_peak) {
    return "over";
  }
  if (check.poor_drainage) {
    return "drain";
  }
  return check.width ? "pass" : "none";
}

// The notes on curves whose slopes have the same sign, as the page lists them.
std::vector<std::string> SignNotes(const std::vector<SignWarning>& warnings) {
  std::vector<std::string> notes;
  for (const SignWarning& warning : warnings) {
    notes.push_back(SignWarningMessage(warning));
  }
  return notes;
}

// The check's number of transitions (its table's rows come from page_check), the curves whose
// transitions fail (marked on their 交点 cell), the curves whose slopes have the same sign (on
// their I1 cell), and the notes on those slopes.
std::string CheckJson(const RouteResult& result) {
  std::string failing = "[", same_sign = "[";
  const std::vector<std::string> failures_of_curves =
      FailuresOfCurves(result.checks, result.route.curves.size());
  for (size_t i = 0; i < result.route.curves.size(); ++i) {
    const RouteCurve& curve = result.route.curves[i];
    const std::string& failures = failures_of_curves[i];
    if (!failures.empty()) {
      failing += (failing.size() == 1 ? "{\"line\":" : ",{\"line\":") +
                 WholeNumberText(curve.line) +
                 ",\"note\":" + JsonString(route_note::CurveCheckNote(failures)) + "}";
    }
    if (SameSignSlopes(curve.i1, curve.i2)) {
      same_sign += (same_sign.size() == 1 ? "" : ",") + WholeNumberText(curve.line);
    }
  }
  return "{\"count\":" + WholeNumberText(static_cast<long long>(result.checks.size())) +
         ",\"failing\":" + failing + "],\"sameSign\":" + same_sign +
         "],\"signNotes\":" + JsonStrings(SignNotes(result.sign_notes)) + "}";
}

// The reader's notes on cells and lines, each with its message for the cell's tooltip.
std::string NotesJson(const std::vector<RouteNote>& notes) {
  std::string out = "[";
  for (size_t i = 0; i < notes.size(); ++i) {
    out += i == 0 ? "" : ",";
    out += "{\"line\":" + WholeNumberText(notes[i].line) +
           ",\"column\":" + WholeNumberText(CellColumnOf(notes[i].column)) +
           ",\"message\":" + JsonString(route_note::CellNote(notes[i])) + "}";
  }
  return out + "]";
}

// The station equations' problems, each with its message as the status line gives it.
std::string EquationProblemsJson(const std::vector<RouteProblem>& problems) {
  std::vector<std::string> messages;
  for (const RouteProblem& problem : problems) {
    messages.push_back(route_note::EquationProblem(problem));
  }
  return JsonStrings(messages);
}

// The stations table as the page shows it: the 路基设计表 when a profile is read along the route,
// otherwise the route's table.
TextTable RouteTable() {
  if (SubgradeShown()) {
    const SubgradeSource source = g_profile->source();
    const TableColumns columns = ColumnsOfTable(*source.route, source.settings);
    const std::vector<std::string> header = SubgradeHeader(source);
    TextTable table;
    table.reserve(g_profile->stations.size() + 1);
    table.emplace_back(header.begin(), header.end());
    for (std::size_t i = 0; i < g_profile->stations.size(); ++i) {
      table.push_back(SubgradeCells(source, g_profile->stations[i], i + 1, columns));
    }
    return table;
  }
  return g_route_valid ? SuperelevationTable(g_route.route, g_route.settings, g_route.sections)
                       : TextTable{};
}

// The number of rows of the stations table as the page shows it.
std::size_t StationRows() {
  return SubgradeShown() ? g_profile->stations.size()
         : g_route_valid ? g_route.sections.sections.size()
                         : 0;
}

// The refusals or the notes of the profile's or the ground's box, each with its message, its table
// named before its row: "变坡点表第 2 行 高程：……"; one of the table as a whole says which table
// itself.
std::string ElevationMessage(const char* table, const RouteProblem& problem) {
  return ElevationProblemMessage(table, problem);
}
std::string ElevationMessage(const char* table, const RouteNote& note) {
  return ElevationNoteMessage(table, note);
}
template <typename Item>
std::string ElevationNotesJson(const char* table, const std::vector<Item>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    out += i == 0 ? "" : ",";
    out += "{\"line\":" + WholeNumberText(items[i].line) +
           ",\"column\":" + JsonString(ColumnKey(items[i].column)) +
           ",\"message\":" + JsonString(ElevationMessage(table, items[i])) + "}";
  }
  return out + "]";
}

// The profile panel's model: its elevation axis, its vertical curves as [start, end, PVI, PVI's
// elevation, crest, label], its PVIs as [distance, elevation, label], its texts; null when empty.
std::string ProfileDiagramJson(const ProfileDiagram& diagram) {
  if (diagram.empty) {
    return "null";
  }
  std::string curves = "[";
  for (std::size_t i = 0; i < diagram.curves.size(); ++i) {
    const ProfileDiagramCurve& curve = diagram.curves[i];
    curves += (i == 0 ? "[" : ",[") + JsonNumber(curve.start) + "," + JsonNumber(curve.end) + "," +
              JsonNumber(curve.pvi) + "," + JsonNumber(curve.pvi_elevation) + "," +
              (curve.crest ? "true" : "false") + "," + JsonString(curve.label) + "]";
  }
  std::string points = "[";
  for (std::size_t i = 0; i < diagram.points.size(); ++i) {
    const ProfileDiagramPoint& point = diagram.points[i];
    points += (i == 0 ? "[" : ",[") + JsonNumber(point.distance) + "," +
              JsonNumber(point.elevation) + "," + JsonString(point.label) + "]";
  }
  return "{\"elevationMin\":" + JsonNumber(diagram.elevation_min) +
         ",\"elevationMax\":" + JsonNumber(diagram.elevation_max) +
         ",\"elevationTicks\":" + TicksJson(diagram.elevation_ticks) + ",\"curves\":" + curves +
         "],\"points\":" + points + "],\"ground\":" + (diagram.ground ? "true" : "false") +
         ",\"title\":" + JsonString(diagram.title) +
         ",\"legends\":" + JsonStrings({diagram.design_legend, diagram.ground_legend}) +
         ",\"axisCaption\":" + JsonString(diagram.axis_caption) + "}";
}

// A text of the printed report as the page prints it: a negative number's sign is the minus sign
// (U+2212), as wide as a digit in the page's print face, where the hyphen-minus of a Song face
// all but disappears on paper (and "-2.000" would read as "2.000").
std::string PrintedText(std::string text) {
  if (text.size() > 1 && text[0] == '-' && (text[1] == '.' || (text[1] >= '0' && text[1] <= '9'))) {
    text.replace(0, 1, "−");
  }
  return text;
}

// Captions over spans of a table's columns as [caption, first column, columns].
std::string GroupsJson(const std::vector<HeadingGroup>& groups) {
  std::string out = "[";
  for (std::size_t g = 0; g < groups.size(); ++g) {
    out += (g == 0 ? "[" : ",[") + JsonString(groups[g].caption) + "," +
           WholeNumberText(static_cast<long long>(groups[g].first)) + "," +
           WholeNumberText(static_cast<long long>(groups[g].count)) + "]";
  }
  return out + "]";
}

// A table of the report as the page prints it: its heading (a name over its unit on one line),
// then its rows, each cell at its column, each group's caption on a line of its own. With
// `repeated` a ruled table as one step, whose heading the page repeats at the top of every
// printed page: {"table": {"heading": [names], "align": [CSS text-align values], "rows": [...],
// "groups": [[caption, first column, columns]]}}, each row its cells, or a group's caption as one
// text across the table; the groups' captions stand in a line of their own over the heading.
template <typename Texts>
std::string TableSteps(const ReportTable& table, const Texts& texts, bool repeated) {
  std::vector<std::string> names;
  std::vector<int> columns;
  int column = 2;
  for (std::size_t c = 0; c < table.headings.size(); ++c) {
    std::string name = table.headings[c];
    const std::size_t split = name.find('\n');
    if (split != std::string::npos) {
      name.replace(split, 1, name.compare(split + 1, 3, "（") == 0 ? "" : " ");
    }
    columns.push_back(column);
    const int width = c < table.widths.size() ? table.widths[c] : 0;
    column += std::max(width, static_cast<int>(TextColumns(name))) + 2;
    names.push_back(std::move(name));
  }
  const auto placed = [&](const std::vector<std::string>& cells) {
    std::vector<PrintText> line;
    // Empty cells too, so that the page reads a row as a line of the heading's columns.
    for (std::size_t c = 0; c < cells.size() && c < columns.size(); ++c) {
      line.push_back({columns[c], cells[c]});
    }
    return line;
  };
  if (repeated) {
    std::vector<std::string> align;
    for (const CellAlign how : table.align) {
      align.push_back(how == CellAlign::Right  ? "right"
                      : how == CellAlign::Left ? "left"
                                               : "center");
    }
    std::string rows;
    for (std::size_t r = 0; r < table.rows; ++r) {
      const ReportRow row = table.row(r);
      // Appended piece by piece rather than added to a literal: GCC 12 warns of an overlap
      // that cannot happen in operator+(const char*, std::string&&).
      if (!row.group.empty()) {
        rows += rows.empty() ? "" : ",";
        rows += JsonString(PrintedText(row.group));
      }
      std::vector<std::string> cells;
      for (const std::string& cell : row.cells) {
        cells.push_back(PrintedText(cell));
      }
      rows += rows.empty() ? "" : ",";
      rows += JsonStrings(cells);
    }
    std::string json = "{\"table\":{\"heading\":";
    json += JsonStrings(names);
    json += ",\"align\":";
    json += JsonStrings(align);
    json += ",\"rows\":[";
    json += rows;
    json += "],\"groups\":";
    json += GroupsJson(table.groups);
    json += "}}";
    return json;
  }
  std::string steps = "{\"line\":" + texts(placed(names)) + "}";
  for (std::size_t r = 0; r < table.rows; ++r) {
    const ReportRow row = table.row(r);
    if (!row.group.empty()) {
      steps += ",{\"line\":" + texts({{2, row.group}}) + "}";
    }
    steps += ",{\"line\":" + texts(placed(row.cells)) + "}";
  }
  return steps;
}

// The report's chart as the page draws it: its height in twips, the stations' and slopes'
// ranges, both edges' outlines as [x, y] pairs, the shaded spans as [from, to, full], the names,
// the station equations and the ticks as [at, text], and the legend's texts.
std::string ChartJson(const ReportChart& chart) {
  const auto points = [](const std::vector<ReportChart::Point>& outline) {
    std::string out = "[";
    for (size_t i = 0; i < outline.size(); ++i) {
      out +=
          (i == 0 ? "[" : ",[") + JsonNumber(outline[i].x) + "," + JsonNumber(outline[i].y) + "]";
    }
    return out + "]";
  };
  const auto labels = [](const std::vector<ReportChart::Label>& list) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) {
      out += (i == 0 ? "[" : ",[") + JsonNumber(list[i].at) + "," +
             JsonString(PrintedText(list[i].text)) + "]";
    }
    return out + "]";
  };
  std::string bands = "[";
  for (size_t i = 0; i < chart.bands.size(); ++i) {
    bands += (i == 0 ? "[" : ",[") + JsonNumber(chart.bands[i].from) + "," +
             JsonNumber(chart.bands[i].to) + "," + (chart.bands[i].full ? "true" : "false") + "]";
  }
  bands += "]";
  return "{\"height\":" + JsonNumber(chart.height) + ",\"x\":[" + JsonNumber(chart.x_min) + "," +
         JsonNumber(chart.x_max) + "],\"y\":[" + JsonNumber(chart.y_min) + "," +
         JsonNumber(chart.y_max) + "],\"left\":" + points(chart.left) +
         ",\"right\":" + points(chart.right) + ",\"bands\":" + bands +
         ",\"names\":" + labels(chart.names) + ",\"equations\":" + labels(chart.equations) +
         ",\"xTicks\":" + labels(chart.x_ticks) + ",\"yTicks\":" + labels(chart.y_ticks) +
         ",\"legend\":" + JsonStrings(chart.legend) + "}";
}

// The method's and the cross section's fields in the order page_route takes their texts: each
// with its name as refusals give it and, for a choice, its names, the default first.
std::string SectionFieldsJson() {
  std::string out = "[";
  for (const SectionOption& option : SectionOptions()) {
    const std::vector<std::string> choices = SectionFieldChoices(option.id);
    out += (out.size() == 1 ? "" : ",");
    out += "{\"field\":" + JsonString(SectionFieldName(option.id)) +
           ",\"choices\":" + (choices.empty() ? std::string("null") : JsonStrings(choices)) + "}";
  }
  return out + "]";
}

// Which of the stations table's columns stand as figures, as the core's cells say: every row's
// cells are of the same kinds, so the first row tells.
std::string FiguresJson(const RouteResult& route) {
  std::string out = "[";
  if (!route.sections.sections.empty()) {
    const TextRow row = SuperelevationRow(route.route, route.settings, route.sections, 0);
    for (size_t c = 0; c < row.size(); ++c) {
      out += std::string(c == 0 ? "" : ",") + (row[c].figure ? "true" : "false");
    }
  }
  return out + "]";
}

// A report as the page prints it: its title, whether it is laid across the page, and its steps.
std::string ReportJson(const Report& report) {
  std::string items = "[";
  // The last table, the stations, repeats its heading on every printed page.
  const ReportTable* last_table = nullptr;
  for (const ReportItem& item : report.items) {
    last_table = item.table ? item.table.get() : last_table;
  }
  const auto texts = [](const std::vector<PrintText>& line) {
    std::string out = "[";
    for (size_t i = 0; i < line.size(); ++i) {
      out += (i == 0 ? "[" : ",[") + WholeNumberText(line[i].column) + "," +
             JsonString(PrintedText(line[i].text)) + (line[i].centred ? ",true]" : "]");
    }
    return out + "]";
  };
  for (const ReportItem& item : report.items) {
    std::string step;
    switch (item.kind) {
      case ReportItem::Kind::PrintLine:
        step = "{\"line\":" + texts(item.texts) + "}";
        break;
      case ReportItem::Kind::SetPageHeading:
        step = "{\"heading\":" + texts(item.texts) + "}";
        break;
      case ReportItem::Kind::StartPage:
        step = "{\"page\":true}";
        break;
      case ReportItem::Kind::SetPrintFontSize:
        step = "{\"size\":" + JsonNumber(item.font_size) + "}";
        break;
      case ReportItem::Kind::Table:
        if (!item.table) {
          continue;
        }
        step = TableSteps(*item.table, texts, item.table.get() == last_table);
        break;
      case ReportItem::Kind::Chart:
        if (!item.chart) {
          continue;
        }
        step = "{\"chart\":" + ChartJson(*item.chart) + "}";
        break;
      default:
        continue;
    }
    items += (items.size() == 1 ? "" : ",") + step;
  }
  return "{\"title\":" + JsonString(report.title) +
         ",\"landscape\":" + (report.landscape ? "true" : "false") + ",\"items\":" + items + "]}";
}

// Workbook sheets as the page's workbook writer takes them (page_workbook).
std::string WorkbookJson(const std::vector<WorkbookTable>& tables) {
  std::string out = "{\"sheets\":[";
  for (std::size_t t = 0; t < tables.size(); ++t) {
    const WorkbookTable& table = tables[t];
    std::size_t columns = 0;
    for (const TextRow& row : table.table) {
      columns = std::max(columns, row.size());
    }
    std::string widths;
    for (std::size_t c = 0; c < columns; ++c) {
      widths += c == 0 ? "" : ",";
      widths += JsonNumber(WorkbookColumnWidth(table.table, c));
    }
    std::string rows;
    for (std::size_t r = 0; r < table.table.size(); ++r) {
      rows += r == 0 ? "[" : ",[";
      for (std::size_t c = 0; c < table.table[r].size(); ++c) {
        const TableCell& cell = table.table[r][c];
        const WorkbookCell shown = r == 0 ? WorkbookCell{} : WorkbookCellOf(cell);
        rows += c == 0 ? "" : ",";
        if (shown.number) {
          rows += '[';
          rows += JsonNumber(shown.value);
          rows += ',';
          rows += JsonString(shown.format);
          rows += ']';
        } else {
          rows += JsonString(cell.text);
        }
      }
      rows += "]";
    }
    out += (t == 0 ? "" : ",") + std::string("{\"name\":") + JsonString(table.sheet) +
           ",\"lines\":" + JsonStrings(table.heading_lines) +
           ",\"groups\":" + GroupsJson(table.groups) + ",\"widths\":[" + widths + "],\"rows\":[" +
           rows + "]}";
  }
  return out + "]}";
}

}  // namespace

extern "C" {

// Reads the curve table's cells (page_grid_set, page_cell, page_paste, page_open), DL, S, E, B′,
// the largest and smallest gradients, the default I1 and the station equations' table (text,
// EquationCellsOfText: its rows numbered from 1, a text it cannot read refused as the 断链
// table's one problem), with the criteria table last read
// (page_criteria), the reading of I1 cells that are all positive (`crown`: CrownReadingOf) and
// the method's and the cross section's texts (SectionTextsOf), and computes the route: its
// refusals by cell, by field (its place in this list of arguments, the section's after I1 in
// their order) and by line of the equations, the question on the crown's sign when it must be
// asked ("crown": CrownQuestion and its readings, or null), the reader's notes, and when valid
// its section count, table header and columns, diagram and check; the rows come from page_rows.
const char* page_route(const char* interval, const char* from, const char* to, const char* width,
                       const char* max_rate, const char* min_rate, const char* i1,
                       const char* breaks, int crown, const char* section) {
  RouteInputs inputs;
  inputs.texts.interval = interval;
  inputs.texts.from = from;
  inputs.texts.to = to;
  inputs.texts.width = width;
  inputs.texts.max_rate = max_rate;
  inputs.texts.min_rate = min_rate;
  inputs.texts.i1 = i1;
  inputs.criteria = g_criteria;
  inputs.texts.speed = g_speed;
  inputs.equations = EquationCellsOfText(breaks, inputs.equations_problem);
  inputs.texts.crown = CrownReadingOf(crown);
  inputs.texts.section = SectionTextsOf(section);
  const RouteResult result = ComputeRouteInputs(inputs, g_cells);
  // A table whose I1 are all positive: the page asks which reading holds, on the I1 cell and in
  // the status line, where the command line names its options.
  std::string crown_question = "null";
  std::string status = route_note::Status(result);
  for (const RouteProblem& problem : result.problems) {
    if (problem.fault == RouteFault::CrownSignUnknown) {
      crown_question = "{\"question\":" + JsonString(CrownQuestion(problem)) +
                       ",\"readings\":" + JsonStrings(CrownReadings(problem)) + "}";
      const std::size_t count =
          result.problems.size() + result.field_problems.size() + result.equation_problems.size();
      status =
          WholeNumberText(static_cast<long long>(count)) + " 处输入有误：" + CrownQuestion(problem);
      break;
    }
  }
  std::string out = "{\"ok\":" + std::string(result.ok() ? "true" : "false") +
                    ",\"status\":" + JsonString(status) + ",\"crown\":" + crown_question +
                    ",\"problems\":" + ProblemsJson(result.problems) +
                    ",\"notes\":" + NotesJson(result.notes) +
                    ",\"equationProblems\":" + EquationProblemsJson(result.equation_problems) +
                    ",\"fieldProblems\":[";
  for (size_t i = 0; i < result.field_problems.size(); ++i) {
    const std::size_t field = FieldPlace(result.field_problems[i].field);
    out += i == 0 ? "" : ",";
    out += "{\"field\":" + WholeNumberText(static_cast<long long>(field)) +
           ",\"message\":" + JsonString(SettingRefusalMessage(result.field_problems[i])) + "}";
  }
  out += "]";
  if (result.ok()) {
    g_route = result;
    g_route_valid = true;
    g_diagram = BuildRouteDiagram(g_route.route, g_route.sections);
    g_heights = BuildHeightsDiagram(g_route.route, g_route.sections);
    g_check_table.reset();
    // The profile is read along the new route by the page_profile that follows.
    g_profile.reset();
  }
  if (g_route_valid) {
    out += ",\"caption\":" + JsonString(route_note::ResultsCaption(g_route, !result.ok()));
    const TableColumns columns = ColumnsOfTable(g_route.route, g_route.settings);
    out +=
        ",\"rows\":" + WholeNumberText(static_cast<long long>(g_route.sections.sections.size())) +
        ",\"header\":" + JsonStrings(SuperelevationHeader(columns)) +
        ",\"columns\":{\"heights\":" + (columns.heights ? "true" : "false") +
        ",\"equations\":" + (columns.equations ? "true" : "false") +
        ",\"section\":" + (columns.section ? "true" : "false") + "}" +
        ",\"figures\":" + FiguresJson(g_route) + ",\"diagram\":" + RouteDiagramJson(g_diagram) +
        ",\"heightsDiagram\":" + HeightsDiagramJson(g_heights) + ",\"check\":" + CheckJson(g_route);
  }
  return Answer(out + "}");
}

// What the diagram shades between two places along the road in a view `columns` pixels wide:
// the bands of the curves that reach into it as [from, to, full] (none for a curve without
// superelevation, as the window shades them), a band less than a pixel wide joined to the one
// before it when that ends within a pixel; the curves' names as [K1, K4, name] for the curves at
// least 24 pixels wide; and the transitions there that fail their check, as [from, to], joined
// likewise. A long route drawn whole so stays a few thousand bands.
const char* page_spans(double from, double to, int columns) {
  const double pixel = columns > 0 && to > from ? (to - from) / columns : 0;
  std::vector<std::array<double, 3>> bands;
  const auto add = [&](std::vector<std::array<double, 3>>& list, double a, double b, double kind) {
    if (!list.empty() && b - a < pixel && a - list.back()[1] <= pixel) {
      list.back()[1] = std::max(list.back()[1], b);
    } else {
      list.push_back({a, b, kind});
    }
  };
  std::string names = "[";
  if (g_route_valid) {
    for (const RouteDiagramSpan& span : g_diagram.spans) {
      if (span.k4 < from || span.k1 > to) {
        continue;
      }
      if (span.superelevated) {
        add(bands, span.k1, span.k2, 0);
        add(bands, span.k2, span.k3, 1);
        add(bands, span.k3, span.k4, 0);
      }
      if (span.k4 - span.k1 >= 24 * pixel) {
        names += (names.size() == 1 ? "[" : ",[") + JsonNumber(span.k1) + "," +
                 JsonNumber(span.k4) + "," + JsonString(span.name) + "]";
      }
    }
  }
  std::vector<std::array<double, 3>> failing;
  if (g_route_valid) {
    for (const TransitionCheck& check : g_route.checks) {
      if (check.fails() && check.end >= from && check.start <= to) {
        add(failing, check.start, check.end, 0);
      }
    }
  }
  std::string out = "{\"bands\":[";
  for (size_t i = 0; i < bands.size(); ++i) {
    out += (i == 0 ? "[" : ",[") + JsonNumber(bands[i][0]) + "," + JsonNumber(bands[i][1]) +
           (bands[i][2] != 0 ? ",true]" : ",false]");
  }
  out += "],\"names\":" + names + "],\"failing\":[";
  for (size_t i = 0; i < failing.size(); ++i) {
    out +=
        (i == 0 ? "[" : ",[") + JsonNumber(failing[i][0]) + "," + JsonNumber(failing[i][1]) + "]";
  }
  return Answer(out + "]}");
}

// The labels of the diagram's view between two places along the road, the plot `columns` pixels
// wide, placed as the route window places them (PlaceDiagramLabels) for texts `em` pixels high
// (a CJK character em wide, any other half as wide): "names" and "points" as [left, top, width,
// text], from the plot's top left; "equations" as [left, top, width, height, text], top counted up
// from the plot's foot.
const char* page_labels(double from, double to, int columns, double em) {
  std::string out = "{\"names\":[";
  std::string points;
  std::string equations;
  if (g_route_valid && em > 0) {
    const auto measure = [em](const std::string& text) {
      return TextSize{static_cast<double>(TextColumns(text)) * em / 2 + 2, em * 1.3};
    };
    const RouteDiagramLabels labels = PlaceDiagramLabels(g_diagram, from, to, columns, measure);
    const auto box = [](const PointLabel& label, bool height) {
      return "[" + JsonNumber(label.box.left) + "," + JsonNumber(label.box.top) + "," +
             JsonNumber(label.box.width) + (height ? "," + JsonNumber(label.box.height) : "") +
             "," + JsonString(label.text) + "]";
    };
    for (const PointLabel& name : labels.names) {
      out += (out.back() == '[' ? "" : ",") + box(name, false);
    }
    for (const PointLabel& point : labels.points) {
      points += (points.empty() ? "" : ",") + box(point, false);
    }
    for (const PointLabel& equation : labels.equations) {
      equations += (equations.empty() ? "" : ",") + box(equation, true);
    }
  }
  return Answer(out + "],\"points\":[" + points + "],\"equations\":[" + equations + "]}");
}

// The check table's heading and its rows first .. first + count − 1 (from 0) of the last valid
// route, each with its verdict's state (VerdictState).
const char* page_check(int first, int count) {
  if (!g_route_valid) {
    return Answer("{\"header\":[],\"rows\":[],\"states\":[]}");
  }
  if (!g_check_table) {
    g_check_table = CheckTable(g_route.route, g_route.checks);
  }
  const TextTable& table = *g_check_table;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> states;
  for (int i = std::max(first, 0); i < first + count && static_cast<size_t>(i) + 1 < table.size();
       ++i) {
    rows.push_back(CellTexts(table[static_cast<size_t>(i) + 1]));
    states.emplace_back(VerdictState(g_route.checks[static_cast<size_t>(i)]));
  }
  return Answer("{\"header\":" + JsonStrings(CellTexts(table.front())) +
                ",\"rows\":" + CellsJson(rows) + ",\"states\":" + JsonStrings(states) + "}");
}

// The table's rows first .. first + count − 1 (from 0) of the last valid route (the 路基设计表's
// while a profile is read along it), as cell texts, each followed by its segment's number (0
// normal crown, 1 transition, 2 full superelevation) and its place on the diagram's axis (its
// distance along the road).
const char* page_rows(int first, int count) {
  std::string out = "[";
  if (SubgradeShown()) {
    const SubgradeSource source = g_profile->source();
    const TableColumns columns = ColumnsOfTable(*source.route, source.settings);
    const std::vector<SubgradeStation>& stations = g_profile->stations;
    for (int i = std::max(first, 0); i < first + count && static_cast<size_t>(i) < stations.size();
         ++i) {
      const SubgradeStation& station = stations[static_cast<size_t>(i)];
      std::vector<std::string> row =
          CellTexts(SubgradeCells(source, station, static_cast<size_t>(i) + 1, columns));
      row.push_back(WholeNumberText(static_cast<int>(station.section.segment)));
      row.push_back(JsonNumber(station.section.distance));
      out += out.size() == 1 ? "" : ",";
      out += JsonStrings(row);
    }
    return Answer(out + "]");
  }
  const auto& sections = g_route.sections.sections;
  for (int i = first; g_route_valid && i < first + count; ++i) {
    if (i < 0 || static_cast<size_t>(i) >= sections.size()) {
      continue;
    }
    out += out.size() == 1 ? "" : ",";
    std::vector<std::string> row = CellTexts(SuperelevationRow(
        g_route.route, g_route.settings, g_route.sections, static_cast<size_t>(i)));
    const RouteSection& section = sections[static_cast<size_t>(i)];
    row.push_back(WholeNumberText(static_cast<int>(section.segment)));
    row.push_back(JsonNumber(section.distance));
    out += JsonStrings(row);
  }
  return Answer(out + "]");
}

// The last valid route's table as a CSV file (the command line's bytes); its length from
// page_answer_size.
const char* page_csv() {
  return Answer(CsvBytes(RouteTable()));
}

// The same table for the clipboard: tab-separated, its header first.
const char* page_tsv() {
  return Answer(TabSeparatedText(RouteTable()));
}

// The length in bytes of the last answer.
int page_answer_size() {
  return static_cast<int>(g_answer.size());
}

// One edge's outline between two stations for a view `columns` pixels wide, as a flat JSON
// array of station, slope pairs (ThinOutline).
const char* page_outline(int left, double from, double to, int columns) {
  std::string out = "[";
  if (g_route_valid) {
    for (const OutlinePoint& point :
         ThinOutline(EdgeOutline(g_route.route, g_route.sections, left != 0, from, to, columns),
                     from, to, columns, [](const OutlinePoint& p) { return p.slope; })) {
      out += out.size() == 1 ? "" : ",";
      out += JsonNumber(point.station) + "," + JsonNumber(point.slope);
    }
  }
  return Answer(out + "]");
}

// The three heights (left subgrade edge, centre line, right subgrade edge) between two stations
// for a view `columns` pixels wide, each a flat JSON array of station, height pairs (ThinOutline);
// three empty arrays without a cross section.
const char* page_heights(double from, double to, int columns) {
  HeightOutlines outlines;
  if (g_route_valid) {
    outlines = HeightOutlinesBetween(g_route.route, g_route.sections, from, to, columns);
  }
  std::string out = "[";
  for (const std::vector<HeightPoint>* outline :
       {&outlines.left, &outlines.centre, &outlines.right}) {
    out += out.size() == 1 ? "[" : ",[";
    bool first = true;
    for (const HeightPoint& point :
         ThinOutline(*outline, from, to, columns, [](const HeightPoint& p) { return p.height; })) {
      out += first ? "" : ",";
      first = false;
      out += JsonNumber(point.station) + "," + JsonNumber(point.height);
    }
    out += "]";
  }
  return Answer(out + "]");
}

// Station ticks between two stations, at most max_ticks, as [value, label] pairs.
const char* page_ticks(double from, double to, int max_ticks) {
  return Answer(TicksJson(RouteStationTicks(g_route.route, from, to, max_ticks)));
}

// The index (from 0) of the row nearest to the station (of the 路基设计表 while a profile is read
// along the route); -1 without a valid route.
int page_nearest(double station) {
  if (SubgradeShown() && !g_profile->stations.empty()) {
    const std::vector<SubgradeStation>& stations = g_profile->stations;
    const auto after = std::lower_bound(
        stations.begin(), stations.end(), station,
        [](const SubgradeStation& s, double at) { return s.section.distance < at; });
    std::size_t index = static_cast<std::size_t>(after - stations.begin());
    if (index == stations.size() || (index > 0 && station - stations[index - 1].section.distance <
                                                      after->section.distance - station)) {
      --index;
    }
    return static_cast<int>(index);
  }
  if (!g_route_valid || g_route.sections.sections.empty()) {
    return -1;
  }
  return static_cast<int>(NearestSection(g_route.sections, station));
}

// The curve table's cells replaced by the grid's text: rows separated by RS (0x1E), cells by US
// (0x1F), in the table's columns. The number of rows kept.
int page_grid_set(const char* text) {
  g_cells = CellsOfGrid(text);
  TrimCells();
  return static_cast<int>(g_cells.size());
}

// The curve table's rows first .. first + count − 1 (from 0) as cell texts, those beyond its end
// left out; its size and whether a row fills a column beyond I2.
const char* page_grid(int first, int count) {
  std::vector<std::vector<std::string>> rows;
  for (int i = std::max(first, 0); i < first + count && static_cast<size_t>(i) < g_cells.size();
       ++i) {
    const CurveRow& row = g_cells[static_cast<size_t>(i)];
    rows.emplace_back(row.begin(), row.end());
  }
  return Answer("{\"size\":" + WholeNumberText(static_cast<long long>(g_cells.size())) +
                ",\"extra\":" + (ExtraColumnsUsed() ? "true" : "false") +
                ",\"rows\":" + CellsJson(rows) + "}");
}

// The curve table as the grid's text (page_grid_set reads it back), for the browser's storage.
const char* page_grid_text() {
  std::string text;
  for (size_t r = 0; r < g_cells.size(); ++r) {
    text += r == 0 ? "" : "\x1e";
    for (size_t c = 0; c < g_cells[r].size(); ++c) {
      text += c == 0 ? "" : "\x1f";
      text += g_cells[r][c];
    }
  }
  return Answer(std::move(text));
}

// One cell typed: row and column from 0, the table grown to reach it. The number of rows.
int page_cell(int row, int column, const char* text) {
  if (row < 0 || column < 0 || column >= kCurveCellColumnCount) {
    return static_cast<int>(g_cells.size());
  }
  if (static_cast<size_t>(row) >= g_cells.size()) {
    g_cells.resize(static_cast<size_t>(row) + 1);
  }
  g_cells[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
  TrimCells();
  return static_cast<int>(g_cells.size());
}

// `count` empty rows inserted before row `at` (from 0), or with a negative count that many rows
// deleted from it. The number of rows.
int page_grid_rows(int at, int count) {
  const size_t place = std::min(static_cast<size_t>(std::max(at, 0)), g_cells.size());
  const auto where = g_cells.begin() + static_cast<std::ptrdiff_t>(place);
  if (count > 0) {
    g_cells.insert(where, static_cast<size_t>(count), CurveRow{});
  } else if (count < 0) {
    const size_t gone =
        std::min(static_cast<size_t>(-static_cast<long long>(count)), g_cells.size() - place);
    g_cells.erase(where, where + static_cast<std::ptrdiff_t>(gone));
  }
  TrimCells();
  return static_cast<int>(g_cells.size());
}

// Copied cells (UTF-8 text) pasted at row `row`, column `column` (from 0) of the curve table, as
// the route window pastes them (PasteCells): the rows pasted and the table's size, or why the
// paste was refused (the status line's note), the table then unchanged. A 断链 written beside a
// pasted curve joins the 断链 box, whose text `breaks` is: "breaks" is then the box's new text,
// else null (also when the box's text cannot be read: the route then refuses it).
const char* page_paste(const char* text, int row, int column, const char* breaks) {
  CellsPaste paste = PasteCells(
      g_cells, text,
      PastePlace{static_cast<size_t>(std::max(row, 0)), static_cast<size_t>(std::max(column, 0))});
  const bool pasted = paste.change.has_value();
  if (pasted) {
    ApplyChange(g_cells, std::move(*paste.change));
    TrimCells();
  }
  // Pasted whole: from the first row to the table's end, so that it is another table.
  const bool whole = pasted && row <= 0 && paste.rows > 0 && paste.rows >= g_cells.size();
  // A box whose text cannot be read stays as it is, for the route to refuse.
  RouteProblem box_problem;
  const EquationCells box_cells = pasted && !paste.equations.empty()
                                      ? EquationCellsOfText(breaks, box_problem)
                                      : EquationCells{};
  const std::string box =
      pasted && !paste.equations.empty() && box_problem.ok()
          ? JsonString(EquationCellsText(WithPastedEquations(box_cells, paste.equations)))
          : std::string("null");
  return Answer("{\"rows\":" + WholeNumberText(static_cast<long long>(paste.rows)) +
                ",\"breaks\":" + box + ",\"note\":" + JsonString(route_note::PasteNote(paste)) +
                ",\"whole\":" + (whole ? "true" : "false") + ",\"size\":" +
                WholeNumberText(static_cast<long long>(g_cells.size())) + ",\"refusal\":" +
                (pasted ? std::string("null") : JsonString(route_note::PasteRefusal(paste))) + "}");
}

// A curve table file's bytes, in any encoding the route reads: its cells become the curve table
// (their number in "count") and its station equations' table comes as text (EquationCellsText);
// or its problems, the curve table then unchanged. The file may lack I1 and I2: the default I1
// and the criteria table give them when it is computed.
const char* page_open(const char* bytes, int size) {
  RouteDefaults lenient;
  lenient.i1 = 0;
  lenient.criteria = SuperelevationCriteria{};
  OpenedCells opened = CellsOfFile(std::string_view(bytes, static_cast<size_t>(size)), lenient);
  const size_t count = opened.cells.size();
  if (opened.problems.empty()) {
    g_cells = std::move(opened.cells);
    TrimCells();
  }
  return Answer("{\"count\":" + WholeNumberText(static_cast<long long>(count)) +
                ",\"breaks\":" + JsonString(EquationCellsText(opened.equations)) +
                ",\"problems\":" + ProblemsJson(opened.problems) + "}");
}

// The route report of the last valid route, with the check of its transitions (while a profile
// is read along the route, the 路基设计表's report, BuildSubgradeReport, in its place), as its
// steps in order: {"line": [[column, text], …]}, {"size": points}, {"page": true} where a page
// begins,
// {"chart": …} (ChartJson), {"table": …} (TableSteps), the stations, whose heading the page
// repeats on every printed page, and {"heading": [[column, text], …]}, a page heading (the route
// report has none); "landscape" when the pages are laid across. A text of a line is [column,
// text], or [column, text, true] when it stands centred (the title). The heading block names the
// project, the section, the designer, the checker, the date, the reviewer and the drawing's
// number as typed.
const char* page_report(const char* file_name, const char* project, const char* section,
                        const char* designer, const char* checker, const char* date,
                        const char* reviewer, const char* drawing) {
  if (!g_route_valid) {
    return Answer("null");
  }
  const RouteReportHeading heading{project, section, designer, checker, date, reviewer, drawing};
  if (SubgradeShown()) {
    SubgradeReportSource source;
    source.table = g_profile->source();
    source.curve_file = file_name;
    source.profile_file = g_profile->profile_name;
    source.ground_file = g_profile->ground_name;
    source.heading = heading;
    return Answer(ReportJson(BuildSubgradeReport(source)));
  }
  RouteReportSource source{file_name, &g_route.route, g_route.settings, &g_route.sections};
  source.checks = &g_route.checks;
  source.heading = heading;
  return Answer(ReportJson(BuildRouteReport(source)));
}

// A criteria table (超高取值表) as the bytes of a file or of pasted cells, in any encoding the
// route reads, named `name` (empty when pasted: kPastedCriteria): kept for the routes computed
// after it. No bytes: no criteria table. The caption beside the field, the note of the status line,
// and the problems; "unreadable" when they are of text that cannot be read as a table at all (too
// large, too many lines, undecodable: IsUnreadable), which the page refuses to paste.
// The 设计速度 field's choice, its place among DesignSpeedChoices (0: 未给出), for the routes
// computed after it (page_route); answers the place taken, 0 for one beyond the choices.
int page_speed(int choice) {
  g_speed = SpeedTextOfChoice(choice);
  return g_speed ? choice : 0;
}

const char* page_criteria(const char* bytes, int size, const char* name) {
  g_criteria.reset();
  if (size <= 0) {
    return Answer("{\"ok\":true,\"caption\":" + JsonString(route_note::CriteriaCaption("", 0)) +
                  ",\"note\":\"\"}");
  }
  const CriteriaRead read = ReadCriteria(std::string_view(bytes, static_cast<size_t>(size)));
  if (!read.ok()) {
    return Answer(
        "{\"ok\":false,\"caption\":" + JsonString(route_note::CriteriaCaption("", 0)) +
        ",\"note\":" +
        JsonString(route_note::kCriteriaOpenFailed + RouteProblemMessage(read.problems.front())) +
        ",\"unreadable\":" + (IsUnreadable(read.problems.front().fault) ? "true" : "false") +
        ",\"problems\":" + ProblemsJson(read.problems) + "}");
  }
  g_criteria = read.criteria;
  const size_t rows = read.criteria.rows.size();
  const std::string shown = name[0] == '\0' ? route_note::kPastedCriteria : name;
  return Answer("{\"ok\":true,\"caption\":" + JsonString(route_note::CriteriaCaption(shown, rows)) +
                ",\"note\":" + JsonString(route_note::CriteriaOpened(shown, rows)) + "}");
}

// The page's fixed texts that the program shares with its windows: the curve table's column
// names, the sign convention (long and short), the tooltips of the check's fields, the note on
// slopes of the same sign and the places of I1 and I2 among the cells, the status of an empty
// table, what the page says when the core fails, the method's and the cross section's fields
// (SectionFieldsJson), the question when a workbook has several sheets and its button, the limits
// of a workbook the page unpacks, and the texts DL and the minimum rate start with.
const char* page_texts() {
  std::vector<std::string> columns;
  for (int c = 0; c < kCurveCellColumnCount; ++c) {
    columns.emplace_back(ColumnName(static_cast<RouteColumn>(c)));
  }
  return Answer(
      "{\"columns\":" + JsonStrings(columns) +
      ",\"slopeConvention\":" + JsonString(kSlopeConvention) + ",\"slopeConventionShort\":" +
      JsonString(kSlopeConventionShort) + ",\"widthTip\":" + JsonString(route_note::kWidthTip) +
      ",\"maxRateTip\":" + JsonString(route_note::kMaxRateTip) + ",\"minRateTip\":" +
      JsonString(route_note::kMinRateTip) + ",\"sameSign\":" + JsonString(kSameSignNote) +
      ",\"i1Column\":" + WholeNumberText(static_cast<int>(RouteColumn::I1)) +
      ",\"i2Column\":" + WholeNumberText(static_cast<int>(RouteColumn::I2)) +
      ",\"emptyTable\":" + JsonString(route_note::kEmptyTable) +
      ",\"stateNotKept\":" + JsonString(route_note::kStateNotKept) +
      ",\"diagramSlopes\":" + JsonString(route_note::kDiagramSlopes) + ",\"diagramHeights\":" +
      JsonString(route_note::kDiagramHeights) + ",\"coreFailed\":" + JsonString(kCoreFailed) +
      ",\"coreFailedCaption\":" + JsonString(kCoreFailedCaption) +
      ",\"section\":" + SectionFieldsJson() + ",\"speeds\":" + JsonStrings(DesignSpeedChoices()) +
      ",\"speedCaption\":" + JsonString(kSpeedFieldCaption) +
      ",\"sheetChoice\":" + JsonString(kSheetChoice) + ",\"sheetRead\":" + JsonString(kSheetRead) +
      ",\"workbookLimits\":{\"bytes\":" + JsonNumber(static_cast<double>(kMaxWorkbookBytes)) +
      ",\"entries\":" + JsonNumber(static_cast<double>(kMaxWorkbookEntries)) +
      ",\"part\":" + JsonNumber(static_cast<double>(kMaxWorkbookPartBytes)) +
      ",\"total\":" + JsonNumber(static_cast<double>(kMaxWorkbookTotalBytes)) + "}" +
      ",\"intervalDefault\":" + JsonString(kDefaultIntervalText) +
      ",\"minRateDefault\":" + JsonString(kDefaultMinRateText) + "}");
}

// One Calculate click answered from the transition form (CalculateTransition): turn direction,
// position, K1, I1, K2, I2, KI, and DL for a series (empty: one section). The refusal and its
// prompt, or the case, the note line, the result fields, the calculation table and the diagram.
const char* page_transition(const char* turn, const char* position, const char* k1, const char* i1,
                            const char* k2, const char* i2, const char* ki, const char* dl) {
  const TransitionResult result = CalculateTransition({turn, position, k1, i1, k2, i2, ki, dl});
  const CalcRecord& record = result.record;
  std::string out =
      "{\"message\":" + JsonString(result.message) + ",\"prompt\":" + JsonString(result.prompt) +
      ",\"case\":" + JsonString(result.case_line) + ",\"note\":" + JsonString(result.note) +
      ",\"fields\":" + JsonStrings({result.fields.begin(), result.fields.end()});
  if (result.message.empty() && record.ComputedSections > 0) {
    out += ",\"table\":" + CellsJson(TableTexts(SectionTable(record)));
    const DiagramModel diagram = BuildDiagram(record, 0);
    out += ",\"diagram\":{\"stationMin\":" + JsonNumber(diagram.station_min) +
           ",\"stationMax\":" + JsonNumber(diagram.station_max) +
           ",\"slopeMin\":" + JsonNumber(diagram.slope_min) +
           ",\"slopeMax\":" + JsonNumber(diagram.slope_max) + ",\"k\":[" + JsonNumber(diagram.k1) +
           "," + JsonNumber(diagram.k2) +
           "],\"kLabels\":" + JsonStrings({diagram.k1_label, diagram.k2_label}) +
           ",\"caseLine\":" + JsonString(diagram.case_line) +
           ",\"stationTicks\":" + TicksJson(diagram.station_ticks) +
           ",\"slopeTicks\":" + TicksJson(diagram.slope_ticks) + ",\"edges\":[";
    for (const DiagramEdge* edge : {&diagram.left, &diagram.right}) {
      out += (edge == &diagram.left ? "" : ",");
      out += "{\"legend\":" + JsonString(edge->legend) + ",\"points\":[";
      for (size_t i = 0; i < edge->samples.size(); ++i) {
        out += i == 0 ? "" : ",";
        out += JsonNumber(edge->samples[i].station) + "," + JsonNumber(edge->samples[i].slope);
      }
      out += "]}";
    }
    out += "]}";
  }
  return Answer(out + "}");
}

// The status line's note after an output or an edit: what = 0 the table copied, 1 the CSV file
// saved as `name`, 2 `count` rows pasted, 3 the curve table `name` opened with `count` curves,
// 4 nothing computed yet, 5 a paste refused, 6 a file that could not be opened (`name`: why;
// `count`: 0 the curve table's, 1 the criteria table's, 2 the 断链 table's), 7 the 断链 table
// `name` opened, 8 the drawing saved as `name`, 9 the 变坡点表 `name` opened, 10 the 地面线表
// `name` opened; a file that could not be opened (6) with `count` 3 is the 变坡点表, 4 the
// 地面线表.
const char* page_note(int what, const char* name, int count) {
  const size_t rows = StationRows();
  switch (what) {
    case 0:
      return Answer(route_note::TableCopied(rows));
    case 1:
      return Answer(route_note::TableExported(name, rows));
    case 2:
      return Answer(route_note::Pasted(static_cast<size_t>(count)));
    case 3:
      return Answer(route_note::RouteOpened(name, static_cast<size_t>(count)));
    case 4:
      return Answer(route_note::kNothingComputed);
    case 5:
      return Answer(std::string(route_note::kPasteRefused) + name);
    case 7:
      return Answer(std::string("已打开断链表“") + name + "”");
    case 8:
      return Answer(std::string("已保存超高方式图“") + name + "”");
    case 9:
      return Answer(std::string("已打开变坡点表“") + name + "”");
    case 10:
      return Answer(std::string("已打开地面线表“") + name + "”");
    default:
      return Answer(std::string(count == 1   ? route_note::kCriteriaOpenFailed
                                : count == 2 ? kBreaksOpenFailed
                                : count == 3 ? kProfileOpenFailed
                                : count == 4 ? kGroundOpenFailed
                                             : route_note::kOpenFailed) +
                    name);
  }
}

// The workbook of the last valid route, as the page's workbook writer takes it: a sheet for the
// 超高表 (while a profile is read along the route, the 路基设计表 from its report) and one for the
// check, each with the report's title and heading block above its table: {"sheets": [{"name",
// "lines": [texts], "groups": [[caption, first column, columns]], "widths": [characters], "rows":
// [[cell, …], …]}]}, the groups a row of merged cells over the table, the table's first row its
// heading; a cell a text, or [value, number format] for a number. The
// heading block names the project, the section, the designer, the checker, the date, the
// reviewer and the drawing's number as typed. null without a valid route.
const char* page_workbook(const char* file_name, const char* project, const char* section,
                          const char* designer, const char* checker, const char* date,
                          const char* reviewer, const char* drawing) {
  if (!g_route_valid) {
    return Answer("null");
  }
  RouteReportSource source{file_name, &g_route.route, g_route.settings, &g_route.sections};
  source.checks = &g_route.checks;
  source.heading = {project, section, designer, checker, date, reviewer, drawing};
  if (!SubgradeShown()) {
    return Answer(WorkbookJson(RouteWorkbookTables(source)));
  }
  // The 路基设计表 from its report, then the check under the same heading lines.
  SubgradeReportSource subgrade;
  subgrade.table = g_profile->source();
  subgrade.curve_file = file_name;
  subgrade.profile_file = g_profile->profile_name;
  subgrade.ground_file = g_profile->ground_name;
  subgrade.heading = source.heading;
  const std::vector<WorkbookTable> tables = SubgradeWorkbookTables(
      BuildSubgradeReport(subgrade), RouteWorkbookHeading(source), g_route.route, g_route.checks);
  return Answer(WorkbookJson(tables));
}

// The 超高方式图 of the last valid route as a drawing for a CAD sheet (BuildRouteDrawing), as the
// page's DXF writer takes it: its layers with their colours (kDrawingLayers), its text style (the
// SHX font and big font), its lines as [layer, closed, x1, y1, x2, y2, …], its texts as [layer,
// x, y, height, text, "left" | "center" | "right", degrees], and the corners of everything drawn.
// null without a valid route.
const char* page_drawing(const char* file_name, const char* project, const char* section,
                         const char* designer, const char* checker, const char* date,
                         const char* reviewer, const char* drawing) {
  if (!g_route_valid) {
    return Answer("null");
  }
  const RouteDrawing model =
      BuildRouteDrawing(g_route.route, g_route.sections,
                        {project, section, designer, checker, date, reviewer, drawing}, file_name);
  std::string out = "{\"layers\":[";
  for (const DrawingLayer& layer : kDrawingLayers) {
    out += (out.back() == '[' ? "[" : ",[") + JsonString(layer.name) + "," +
           WholeNumberText(layer.colour) + "]";
  }
  out += "],\"style\":" + JsonStrings({kDrawingStyle, kDrawingFont, kDrawingBigFont}) +
         ",\"textHeight\":" + JsonNumber(model.text_height) + ",\"lines\":[";
  for (std::size_t i = 0; i < model.lines.size(); ++i) {
    const DrawingPolyline& line = model.lines[i];
    out += (i == 0 ? "[" : ",[") + JsonString(line.layer) + (line.closed ? ",true" : ",false");
    for (const DrawingPoint& point : line.points) {
      out += ',';
      out += JsonNumber(point.x);
      out += ',';
      out += JsonNumber(point.y);
    }
    out += ']';
  }
  out += "],\"texts\":[";
  for (std::size_t i = 0; i < model.texts.size(); ++i) {
    const DrawingText& text = model.texts[i];
    const char* anchor = text.anchor == TextAnchor::Left     ? "left"
                         : text.anchor == TextAnchor::Centre ? "center"
                                                             : "right";
    out += (i == 0 ? "[" : ",[") + JsonString(text.layer) + "," + JsonNumber(text.at.x) + "," +
           JsonNumber(text.at.y) + "," + JsonNumber(text.height) + "," + JsonString(text.text) +
           ",\"" + anchor + "\"," + JsonNumber(text.degrees) + "]";
  }
  return Answer(out + "],\"low\":[" + JsonNumber(model.low.x) + "," + JsonNumber(model.low.y) +
                "],\"high\":[" + JsonNumber(model.high.x) + "," + JsonNumber(model.high.y) + "]}");
}

// A 断链 table file's bytes, in any encoding the route reads, as the text of the page's 断链 box
// (EquationCellsText of the rows EquationCellsOfText takes), or why it cannot be read.
const char* page_breaks(const char* bytes, int size) {
  const std::string_view data(bytes, static_cast<size_t>(std::max(size, 0)));
  const std::optional<std::string> text = DecodeTableText(data);
  if (!text) {
    const EquationsRead read = ReadStationEquations(data);
    return Answer("{\"ok\":false,\"message\":" +
                  JsonString(read.problems.empty() ? std::string()
                                                   : RouteProblemMessage(read.problems.front())) +
                  "}");
  }
  RouteProblem problem;
  const EquationCells cells = EquationCellsOfText(*text, problem);
  if (!problem.ok()) {
    return Answer("{\"ok\":false,\"message\":" + JsonString(RouteProblemMessage(problem)) + "}");
  }
  return Answer("{\"ok\":true,\"text\":" + JsonString(EquationCellsText(cells)) + "}");
}

// A workbook's sheet, unpacked and parsed by the page, as the cells it stores
// (ShownSheetOfRecords: the shared strings, each <si>'s text runs joined, phonetic runs left
// out; the row, number format, cell and merge records), `sheet` its name. The answer: the sheet
// as the text its table's reader takes (DelimitedTextOfSheet), or the message that refuses it.
const char* page_sheet(const char* strings, const char* cells, const char* sheet) {
  WorkbookSheet shown = ShownSheetOfRecords(strings, cells);
  std::string text;
  if (!shown.ok() || !SheetTextWithinLimit(shown, text)) {
    shown.sheet = sheet;
    return Answer("{\"ok\":false,\"message\":" + JsonString(WorkbookFaultMessage(shown)) + "}");
  }
  return Answer("{\"ok\":true,\"text\":" + JsonString(text) + "}");
}

// The message for a workbook the page could not read: `fault` its place in WorkbookFault (1
// damaged, 2 not a workbook, 3 no such sheet, 4 too large, 5 a part that is not well-formed XML,
// 6 an .xls, 7 empty, 8 encrypted, 9 a part with a DOCTYPE), `limit` for 4 the limit passed (1
// the file's bytes, 2 its entries, 3 a part's unpacked bytes, 4 the parts' together), `detail`
// the part or the sheet's name, `sheets` the workbook's sheets separated by US.
const char* page_workbook_fault(int fault, int limit, const char* detail, const char* sheets) {
  WorkbookSheet sheet;
  sheet.fault = fault > 0 && static_cast<std::size_t>(fault) < kWorkbookFaults.size()
                    ? kWorkbookFaults[static_cast<std::size_t>(fault)]
                    : WorkbookFault::Damaged;
  sheet.limit = limit > 0 && static_cast<std::size_t>(limit) < kWorkbookLimits.size()
                    ? kWorkbookLimits[static_cast<std::size_t>(limit)]
                    : WorkbookLimit::None;
  sheet.detail = detail;
  if (sheets[0] != '\0') {
    for (const std::string_view name : SplitAt(sheets, '\x1f')) {
      sheet.sheets.emplace_back(name);
    }
  }
  return Answer(WorkbookFaultMessage(sheet));
}

// The PVI table's and the ground line's boxes as typed, pasted or opened (`profile_name` and
// `ground_name` the files they were opened from, empty when typed), read along the last valid
// route (AnswerProfileRequest, each box's text as its cells: ElevationCellsOfText, rows numbered
// from 1 below the header). "given" when the PVI table has a row, "groundGiven" likewise; the
// refusals and notes of each table with their messages ("变坡点表第 2 行 高程：……"), the range's
// problem, the refusal of a PVI table given for a route without its cross section
// ("sectionProblem": a 路基设计表 needs the pavement), and the status line's text when anything is
// refused. When both read, the route has its cross section and the range lies within the profile
// ("ok"): the 路基设计表's row count, header, figure columns and the profile
// panel (ProfileDiagramJson), which the stations table, the diagram and the outputs then show.
const char* page_profile(const char* profile, const char* ground, const char* profile_name,
                         const char* ground_name) {
  g_profile.reset();
  if (!g_route_valid) {
    return Answer("{\"given\":false,\"groundGiven\":false,\"ok\":false}");
  }
  auto held = std::make_unique<PageProfile>();
  held->route.route = g_route.route;
  held->route.settings = g_route.settings;
  held->profile_name = profile_name;
  held->ground_name = ground_name;
  ProfileRequest request;
  // Text that is no table at all goes to the reader as it is, which says why.
  if (std::optional<ElevationCells> cells =
          ElevationCellsOfText(ElevationTable::Profile, profile)) {
    held->profile_cells = std::move(*cells);
    request.profile_cells = &held->profile_cells;
  } else {
    request.profile_bytes = profile;
  }
  if (std::optional<ElevationCells> cells = ElevationCellsOfText(ElevationTable::Ground, ground)) {
    held->ground_cells = std::move(*cells);
    request.ground_cells = &held->ground_cells;
  } else {
    request.ground_bytes = ground;
  }
  held->answer = AnswerProfileRequest(request, held->route);
  const ProfileAnswer& answer = held->answer;
  std::string status;
  std::vector<std::string> refusals;
  for (const RouteProblem& problem : answer.profile.problems) {
    refusals.push_back(ElevationMessage("变坡点表", problem));
  }
  for (const RouteProblem& problem : answer.ground.problems) {
    refusals.push_back(ElevationMessage("地面线表", problem));
  }
  const std::string range_problem =
      answer.range_problem ? SubgradeRangeMessage(*answer.range_problem) : std::string();
  if (!range_problem.empty()) {
    refusals.push_back(range_problem);
  }
  // A 路基设计表 has the subgrade's edges: without the cross section it is refused, as the route
  // window and the command line refuse it.
  const bool section = g_route.settings.method.section.has_value();
  const std::string section_problem =
      answer.profile_given && !section ? SubgradeWithoutSectionText(SectionGivenIn::Fields) + "。"
                                       : std::string();
  if (!section_problem.empty()) {
    refusals.push_back(section_problem);
  }
  if (!refusals.empty()) {
    status = WholeNumberText(static_cast<long long>(refusals.size())) + " 处输入有误：" +
             refusals.front();
  }
  std::string out =
      std::string("{\"given\":") + (answer.profile_given ? "true" : "false") +
      ",\"groundGiven\":" + (answer.ground_given ? "true" : "false") +
      ",\"profileProblems\":" + ElevationNotesJson("变坡点表", answer.profile.problems) +
      ",\"groundProblems\":" + ElevationNotesJson("地面线表", answer.ground.problems) +
      ",\"profileNotes\":" + ElevationNotesJson("变坡点表", answer.profile.notes) +
      ",\"groundNotes\":" + ElevationNotesJson("地面线表", answer.ground.notes) +
      ",\"rangeProblem\":" + JsonString(range_problem) +
      ",\"sectionProblem\":" + JsonString(section_problem) + ",\"status\":" + JsonString(status);
  if (answer.ok() && section) {
    const SubgradeSource source = held->source();
    const RouteProblem problem = ForEachSubgradeStation(
        source, [&](const SubgradeStation& station) { held->stations.push_back(station); });
    held->valid = problem.ok();
    if (held->valid) {
      held->diagram = BuildProfileDiagram(source, g_route.sections);
    }
  }
  out += std::string(",\"ok\":") + (held->valid ? "true" : "false");
  if (held->valid) {
    const SubgradeSource source = held->source();
    const TableColumns columns = ColumnsOfTable(*source.route, source.settings);
    std::string figures = "[";
    if (!held->stations.empty()) {
      const TextRow row = SubgradeCells(source, held->stations.front(), 1, columns);
      for (std::size_t c = 0; c < row.size(); ++c) {
        figures += std::string(c == 0 ? "" : ",") + (row[c].figure ? "true" : "false");
      }
    }
    out += ",\"title\":" + JsonString(kSubgradeTitle) +
           ",\"rows\":" + WholeNumberText(static_cast<long long>(held->stations.size())) +
           ",\"header\":" + JsonStrings(SubgradeHeader(source)) + ",\"figures\":" + figures +
           "],\"diagram\":" + ProfileDiagramJson(held->diagram);
  }
  g_profile = std::move(held);
  return Answer(out + "}");
}

// The profile panel's lines between two places for a view `columns` pixels wide: the design line
// and the ground line, each a flat JSON array of distance, elevation pairs (ThinOutline); two
// empty arrays while no profile is read along the route.
const char* page_profile_lines(double from, double to, int columns) {
  ProfileOutlines outlines;
  if (SubgradeShown()) {
    outlines = ProfileOutlinesBetween(g_profile->source(), g_route.sections, from, to, columns);
  }
  std::string out = "[";
  for (const std::vector<ElevationPoint>* line : {&outlines.design, &outlines.ground}) {
    out += out.size() == 1 ? "[" : ",[";
    bool first = true;
    for (const ElevationPoint& point : ThinOutline(
             *line, from, to, columns, [](const ElevationPoint& p) { return p.elevation; })) {
      out += first ? "" : ",";
      first = false;
      out += JsonNumber(point.station) + "," + JsonNumber(point.elevation);
    }
    out += "]";
  }
  return Answer(out + "]");
}

// A PVI table's (`table` 0) or a ground line's (1) file, in any encoding the route reads, as the
// text of its box (ElevationCellsText: the header the reader finds, then the rows below it), or
// why it cannot be read.
const char* page_elevation_file(int table, const char* bytes, int size) {
  const std::string_view data(bytes, static_cast<size_t>(std::max(size, 0)));
  const ElevationTable kind = table == 0 ? ElevationTable::Profile : ElevationTable::Ground;
  const std::optional<ElevationCells> cells = ElevationCellsOfText(kind, data);
  if (!cells) {
    const std::vector<RouteProblem> problems = kind == ElevationTable::Profile
                                                   ? ReadProfile(data, Route{}).problems
                                                   : ReadGround(data, Route{}).problems;
    return Answer(
        "{\"ok\":false,\"message\":" +
        JsonString(problems.empty() ? std::string() : RouteProblemMessage(problems.front())) + "}");
  }
  return Answer("{\"ok\":true,\"text\":" + JsonString(ElevationCellsText(*cells)) + "}");
}

}  // extern "C"
