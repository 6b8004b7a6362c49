// The page's C functions: JSON built from the core's answers, so that the page's texts, tables
// and numbers are the program's own.
#include "web/route_page_api.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "app/calculate_command.h"
#include "app/route_window_texts.h"
#include "output/diagram_model.h"
#include "output/section_table.h"
#include "output/text_table.h"
#include "route/curve_cells.h"
#include "route/route_diagram.h"
#include "route/route_inputs.h"
#include "route/route_report.h"
#include "route/superelevation_table.h"
#include "web/form_host.h"
#include "web/json_text.h"

namespace {

// The last answer, alive until the next call; the page copies it at once.
std::string g_answer;
// The last valid route, which the table, the diagram, the CSV and the report show.
RouteResult g_route;
bool g_route_valid = false;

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

std::string ProblemsJson(const std::vector<RouteProblem>& problems) {
  std::string out = "[";
  for (size_t i = 0; i < problems.size(); ++i) {
    out += i == 0 ? "" : ",";
    out += "{\"line\":" + std::to_string(problems[i].line) +
           ",\"column\":" + JsonString(problems[i].column) +
           ",\"message\":" + JsonString(route_note::CellProblem(problems[i])) + "}";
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
                    ",\"slopeTicks\":" + TicksJson(diagram.slope_ticks) + ",\"spans\":[";
  for (size_t i = 0; i < diagram.spans.size(); ++i) {
    const RouteDiagramSpan& span = diagram.spans[i];
    out += i == 0 ? "" : ",";
    out += "{\"name\":" + JsonString(span.name) + ",\"k\":[" + JsonNumber(span.k1) + "," +
           JsonNumber(span.k2) + "," + JsonNumber(span.k3) + "," + JsonNumber(span.k4) + "]}";
  }
  return out + "]}";
}

TextTable RouteTable() {
  return g_route_valid ? SuperelevationTable(g_route.route, g_route.settings, g_route.sections)
                       : TextTable{};
}

}  // namespace

extern "C" {

// Reads the grid's cells, DL, S and E and computes the route: its refusals by cell and field,
// and when valid its section count, table header and diagram; the table's rows come from
// page_rows.
const char* page_route(const char* grid, const char* interval, const char* from, const char* to) {
  RouteInputs inputs;
  inputs.cells = CellsOfGrid(grid);
  inputs.interval = interval;
  inputs.from = from;
  inputs.to = to;
  const RouteResult result = ComputeRouteInputs(inputs);
  std::string out = "{\"ok\":" + std::string(result.ok() ? "true" : "false") +
                    ",\"status\":" + JsonString(route_note::Status(result)) +
                    ",\"problems\":" + ProblemsJson(result.problems) + ",\"fieldProblems\":[";
  for (size_t i = 0; i < result.field_problems.size(); ++i) {
    out += i == 0 ? "" : ",";
    out += "{\"field\":" + JsonString(result.field_problems[i].field) +
           ",\"message\":" + JsonString(result.field_problems[i].message) + "}";
  }
  out += "]";
  if (result.ok()) {
    g_route = result;
    g_route_valid = true;
  }
  if (g_route_valid) {
    out += ",\"caption\":" + JsonString(route_note::ResultsCaption(g_route, !result.ok()));
    out += ",\"rows\":" + std::to_string(g_route.sections.sections.size()) + ",\"header\":" +
           JsonStrings(SuperelevationHeader(ColumnsOfTable(g_route.route, g_route.settings))) +
           ",\"diagram\":" + RouteDiagramJson(BuildRouteDiagram(g_route.route, g_route.sections));
  }
  return Answer(out + "}");
}

// The table's rows first .. first + count − 1 (from 0) of the last valid route, as cell texts,
// each with its segment's number (0 normal crown, 1 transition, 2 full superelevation).
const char* page_rows(int first, int count) {
  std::string out = "[";
  const auto& sections = g_route.sections.sections;
  for (int i = first; g_route_valid && i < first + count; ++i) {
    if (i < 0 || static_cast<size_t>(i) >= sections.size()) {
      continue;
    }
    out += out.size() == 1 ? "" : ",";
    std::vector<std::string> row = CellTexts(SuperelevationRow(
        g_route.route, g_route.settings, g_route.sections, static_cast<size_t>(i)));
    row.push_back(std::to_string(static_cast<int>(sections[static_cast<size_t>(i)].segment)));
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
// array of station, slope pairs.
const char* page_outline(int left, double from, double to, int columns) {
  std::string out = "[";
  if (g_route_valid) {
    for (const OutlinePoint& point :
         EdgeOutline(g_route.route, g_route.sections, left != 0, from, to, columns)) {
      out += out.size() == 1 ? "" : ",";
      out += JsonNumber(point.station) + "," + JsonNumber(point.slope);
    }
  }
  return Answer(out + "]");
}

// Station ticks between two stations, at most max_ticks, as [value, label] pairs.
const char* page_ticks(double from, double to, int max_ticks) {
  return Answer(TicksJson(RouteStationTicks(g_route.route, from, to, max_ticks)));
}

// The index (from 0) of the section nearest to the station; -1 without a valid route.
int page_nearest(double station) {
  if (!g_route_valid || g_route.sections.sections.empty()) {
    return -1;
  }
  return static_cast<int>(NearestSection(g_route.sections, station));
}

// Copied cells (UTF-8 text) read by the route's rules: whether the first row was a header, the
// rows (in the table's columns when it was), and why they could not be read.
const char* page_paste(const char* text) {
  const PastedCells pasted = CellsOfText(text);
  return Answer("{\"header\":" + std::string(pasted.header ? "true" : "false") +
                ",\"rows\":" + CellsJson(pasted.rows) + ",\"problem\":" +
                (pasted.problem.ok() ? std::string("null")
                                     : JsonString(RouteProblemMessage(pasted.problem))) +
                "}");
}

// A curve table file's bytes, in any encoding the route reads: its cells, or its problems.
const char* page_open(const char* bytes, int size) {
  const OpenedCells opened = CellsOfFile(std::string_view(bytes, static_cast<size_t>(size)));
  std::vector<std::vector<std::string>> rows;
  for (const CurveRow& row : opened.cells) {
    rows.emplace_back(row.begin(), row.end());
  }
  return Answer("{\"cells\":" + CellsJson(rows) + ",\"problems\":" + ProblemsJson(opened.problems) +
                "}");
}

// The route report of the last valid route as lines: those above the page heading (each a list
// of [column, text]), the page heading's texts, and the lines under it.
const char* page_report(const char* file_name) {
  if (!g_route_valid) {
    return Answer("null");
  }
  const Report report =
      BuildRouteReport({file_name, &g_route.route, g_route.settings, &g_route.sections});
  std::string block = "[", heading = "[]", rows = "[";
  const auto add_line = [](std::string& target, const std::vector<PrintText>& texts) {
    target += (target.size() == 1 ? "[" : ",[");
    for (size_t i = 0; i < texts.size(); ++i) {
      target += (i == 0 ? "[" : ",[") + std::to_string(texts[i].column) + "," +
                JsonString(texts[i].text) + "]";
    }
    target += "]";
  };
  // The stations are the last table; those before it (the curves) are lines of the block, each
  // cell at its column's place.
  const ReportItem* stations = nullptr;
  for (const ReportItem& item : report.items) {
    stations = item.table ? &item : stations;
  }
  bool under_heading = false;
  for (const ReportItem& item : report.items) {
    if (item.kind == ReportItem::Kind::SetPageHeading) {
      std::vector<std::string> texts;
      for (const PrintText& text : item.texts) {
        texts.push_back(text.text);
      }
      heading = JsonStrings(texts);
      under_heading = true;
    } else if (item.kind == ReportItem::Kind::Table && item.table && &item != stations) {
      const ReportTable& table = *item.table;
      const auto placed = [&](const std::vector<std::string>& cells) {
        std::vector<PrintText> texts;
        int column = 4;
        for (std::size_t c = 0; c < cells.size() && c < table.widths.size(); ++c) {
          texts.push_back({column, cells[c]});
          column += table.widths[c] + 2;
        }
        return texts;
      };
      std::vector<std::string> names;
      for (std::string text : table.headings) {
        std::erase(text, '\n');
        names.push_back(text);
      }
      add_line(block, placed(names));
      for (std::size_t r = 0; r < table.rows; ++r) {
        add_line(block, placed(table.row(r).cells));
      }
    } else if (item.kind == ReportItem::Kind::Table && item.table) {
      // The table's heading, and its rows with each curve's caption on a line of its own.
      std::vector<std::string> texts;
      for (std::string text : item.table->headings) {
        std::replace(text.begin(), text.end(), '\n', ' ');
        texts.push_back(text);
      }
      heading = JsonStrings(texts);
      for (std::size_t r = 0; r < item.table->rows; ++r) {
        const ReportRow row = item.table->row(r);
        if (!row.group.empty()) {
          rows += (rows.size() == 1 ? "[[2," : ",[[2,") + JsonString(row.group) + "]]";
        }
        rows += (rows.size() == 1 ? "[" : ",[");
        for (size_t i = 0; i < row.cells.size(); ++i) {
          rows += (i == 0 ? "[0," : ",[0,") + JsonString(row.cells[i]) + "]";
        }
        rows += "]";
      }
    } else if (item.kind == ReportItem::Kind::PrintLine) {
      add_line(under_heading ? rows : block, item.texts);
    }
  }
  return Answer("{\"title\":" + JsonString(report.title) + ",\"block\":" + block +
                "],\"heading\":" + heading + ",\"rows\":" + rows + "]}");
}

// One Calculate click answered from the transition form: turn direction, position, K1, I1, K2,
// I2, KI, and DL for a series (empty: one section). The refusal and its prompt, or the case, the
// result fields, the calculation table and the diagram.
const char* page_transition(const char* turn, const char* position, const char* k1, const char* i1,
                            const char* k2, const char* i2, const char* ki, const char* dl) {
  const bool series = dl[0] != '\0';
  // Each value confirmed with Enter; no printing; Enter at the prompt that shows the results, and
  // the step-through ended at its last section.
  std::deque<std::string> replies;
  for (const char* value : {turn, position, k1, i1, k2, i2, ki, series ? "Y" : "N"}) {
    replies.insert(replies.end(), {value, ""});
  }
  if (series) {
    replies.insert(replies.end(), {dl, ""});
  }
  replies.insert(replies.end(), {"N", ""});
  FormHost host(replies);
  CalcRecord record;
  RunCalculateCommand(record, host);
  std::string out = "{\"message\":" + JsonString(host.message) +
                    ",\"prompt\":" + JsonString(host.prompt) +
                    ",\"case\":" + JsonString(host.case_line) +
                    ",\"fields\":" + JsonStrings({host.fields.begin(), host.fields.end()});
  if (host.message.empty() && record.ComputedSections > 0) {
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
// 4 nothing computed yet, 5 a paste refused, 6 a file that could not be opened (`name`: why).
const char* page_note(int what, const char* name, int count) {
  const size_t rows = g_route_valid ? g_route.sections.sections.size() : 0;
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
    default:
      return Answer(std::string(route_note::kOpenFailed) + name);
  }
}

}  // extern "C"
