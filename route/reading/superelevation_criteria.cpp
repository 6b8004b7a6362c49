// Reading the criteria table and looking a radius up in it.
#include "route/reading/superelevation_criteria.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "entry/refusal_texts.h"
#include "notation/number_conversion.h"
#include "notation/number_text.h"
#include "route/model/route_columns.h"
#include "route/model/route_limits.h"
#include "route/reading/curve_headers.h"
#include "route/reading/delimited_text.h"
#include "route/reading/header_search.h"
#include "route/reading/text_decoding.h"
#include "route/reading/value_texts.h"

namespace {

// Which of the two criteria columns a header cell names.
enum class CriteriaColumn { Radius, I2 };

// Only a whole match of the normalized header counts, and the radius names are tried first, so a
// header naming anything else, or only part of a name, gives nothing.
std::optional<CriteriaColumn> CriteriaColumnOf(const std::string& header) {
  const std::string normal = NormalizedHeader(header);
  for (const char* radius : {"半径", "R", "最小半径", "半径R", "圆曲线半径", "最小半径R"}) {
    if (normal == radius) {
      return CriteriaColumn::Radius;
    }
  }
  for (const char* i2 :
       {"超高", "I2", "超高横坡", "超高值", "全超高横坡", "超高横坡I2", "超高I2"}) {
    if (normal == i2) {
      return CriteriaColumn::I2;
    }
  }
  return std::nullopt;
}

// The column indices of the radius and the I2 in one row, with -1 where the row lacks that column.
struct CriteriaPlaces {
  int radius = -1;
  int i2 = -1;
};

CriteriaPlaces PlacesOf(const std::vector<std::string>& cells) {
  CriteriaPlaces places;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::optional<CriteriaColumn> column = CriteriaColumnOf(cells[i]);
    // The reference falls on `i2` for a cell that names neither column too, but the `column &&`
    // test then leaves it untouched; for each column only its first cell counts, and a later cell
    // with the same header changes nothing.
    int& place = column == CriteriaColumn::Radius ? places.radius : places.i2;
    if (column && place < 0) {
      place = static_cast<int>(i);
    }
  }
  return places;
}

// A radius given twice with two values: the look-up takes the first; the designer is told.
// A radius given again with another slope than its first row's, which the look-up takes: noted
// with that row. `first` holds each radius's first row, so that a long table is checked in
// n log n.
void NoteSameRadius(std::map<double, CriteriaRow>& first, const CriteriaRow& row,
                    std::vector<RouteNote>& notes) {
  // try_emplace keeps the first row for each radius, so rows 600 → 4 then 600 → 5 give one note on
  // the second row with other_line at the first and value 4; a repeat with the same slope passes
  // silently. Keys compare exactly, so 600 and 600.0001 are two radii.
  const auto [at, added] = first.try_emplace(row.radius, row);
  if (!added && at->second.i2 != row.i2) {
    RouteNote note = NoteAt(NoteKind::RadiusRepeated, row.line, TableColumn::CriteriaRadius);
    note.other_line = at->second.line;
    note.value = at->second.i2;
    notes.push_back(std::move(note));
  }
}

// A read that holds the one problem, with no criteria and no notes.
CriteriaRead Unreadable(RouteProblem problem) {
  CriteriaRead read;
  read.problems.push_back(std::move(problem));
  return read;
}

}  // namespace

CriteriaRead ReadCriteria(std::string_view bytes) {
  const DelimitedCells cells = RowsOfTableBytes(bytes);
  if (!cells.problem.ok()) {
    RouteProblem problem = cells.problem;
    problem.table = TableKind::Criteria;
    return Unreadable(std::move(problem));
  }
  // Scores a row by how many of the two columns it lacks: 0 when it names both, 2 when it names
  // neither.
  const FoundHeader header = FindHeader(cells.rows, [](const std::vector<std::string>& row) {
    const CriteriaPlaces places = PlacesOf(row);
    return static_cast<std::size_t>(places.radius < 0) + static_cast<std::size_t>(places.i2 < 0);
  });
  CriteriaRead read;
  const CriteriaPlaces places = PlacesOf(header.cells);
  if (places.radius < 0) {
    read.problems.push_back(ProblemAt(RouteFault::MissingColumn, 0, TableColumn::CriteriaRadius));
  }
  if (places.i2 < 0) {
    read.problems.push_back(ProblemAt(RouteFault::MissingColumn, 0, TableColumn::CriteriaSlope));
  }
  if (!read.ok()) {
    return read;
  }
  // The header search's notes are kept here but cleared again below if any row fails.
  read.notes = header.notes;
  SuperelevationCriteria criteria;
  std::map<double, CriteriaRow> seen;
  // Each body row is checked in both cells, so one line can give two problems; only a row where
  // both pass enters the criteria.
  for (std::size_t i = header.body; i < cells.rows.size(); ++i) {
    const TableRow& row = cells.rows[i];
    const Converted<double> radius = ConvertDouble(CellAt(row, places.radius));
    // A radius of 0 or less is a bad length, the same as one that does not read; a positive radius
    // beyond RadiusWithinLimit is reported with its trimmed text instead.
    const bool radius_ok = radius.ok() && radius.value > 0;
    if (!radius_ok) {
      read.problems.push_back(
          ProblemAt(RouteFault::BadLength, row.line, TableColumn::CriteriaRadius));
    } else if (!RadiusWithinLimit(radius.value)) {
      RouteProblem problem =
          ProblemAt(RouteFault::RadiusBeyondLimit, row.line, TableColumn::CriteriaRadius);
      problem.text = TrimBlanks(CellAt(row, places.radius));
      read.problems.push_back(std::move(problem));
    }
    const ValueRead<float> i2 = ReadSlopeText(CellAt(row, places.i2));
    bool i2_ok = i2.ok();
    // An unreadable slope carries its refusal and the full-slope prompt's kind, as the dialogue
    // would give it; one beyond the limit carries its cell text as written.
    if (i2.fault == ValueFault::NotRead) {
      RouteProblem problem = ProblemAt(RouteFault::BadCell, row.line, TableColumn::CriteriaSlope);
      problem.refusal = i2.refusal;
      problem.kind = &prompt::kFullSlope;
      read.problems.push_back(std::move(problem));
    } else if (i2.fault == ValueFault::BeyondLimit) {
      RouteProblem problem =
          ProblemAt(RouteFault::SlopeBeyondLimit, row.line, TableColumn::CriteriaSlope);
      problem.text = CellAt(row, places.i2);
      read.problems.push_back(std::move(problem));
      i2_ok = false;
    }
    if (radius_ok && RadiusWithinLimit(radius.value) && i2_ok) {
      NoteSameRadius(seen, {radius.value, i2.value, row.line}, read.notes);
      criteria.rows.push_back({radius.value, i2.value, row.line});
    }
  }
  // A header with no body rows that read, and no other problem, is its own problem.
  if (read.ok() && criteria.rows.empty()) {
    read.problems.push_back(ProblemAt(RouteFault::NoCriteria, 0));
  }
  // On any problem the criteria stay empty and the notes are dropped, so a caller gets either a
  // whole table or only problems.
  if (read.ok()) {
    read.criteria = std::move(criteria);
  } else {
    read.notes.clear();
  }
  return read;
}

// Scans every row; the strict `>` keeps the first of rows with equal radii. With rows 250 → 6, 400
// → 4 and 600 → 3, radius 500 gives 4, radius 600 gives 3, and radius 200 gives nothing.
std::optional<float> CriteriaSuperelevation(const SuperelevationCriteria& criteria, double radius) {
  const CriteriaRow* best = nullptr;
  for (const CriteriaRow& row : criteria.rows) {
    if (row.radius <= radius && (best == nullptr || row.radius > best->radius)) {
      best = &row;
    }
  }
  if (best == nullptr) {
    return std::nullopt;
  }
  return best->i2;
}

double LeastCriteriaRadius(const SuperelevationCriteria& criteria) {
  // 0 means "none yet"; ReadCriteria admits only radii above 0, so it never hides a row.
  double least = 0;
  for (const CriteriaRow& row : criteria.rows) {
    if (least == 0 || row.radius < least) {
      least = row.radius;
    }
  }
  return least;
}
