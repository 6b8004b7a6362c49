// What the parts of the route window share. Each file holds one job of the window: its panels and
// shortcuts (route_window.cpp), the edits and steps of its tables (route_window_editing.cpp), its
// recomputation and marks (route_window_results.cpp), its files and settings
// (route_window_files.cpp).
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "route/computing/profile_request.h"
#include "route/reading/equations_table.h"

class QTableView;

namespace route_window_parts {

inline QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Sets each column of the table as wide as its heading and the widest of its texts, as the
// table's font and style draw them; the width of them all.
int FitColumns(QTableView& table, const std::vector<std::vector<std::string>>& texts);

// An empty row stays below the last one filled, where the next equation or point is typed.
void KeepEmptyLastRow(EquationCells& equations);
void KeepEmptyLastRow(ElevationCells& cells);

// The crown's readings of the tables, by the absolute path of their files.
inline constexpr const char* kCrownReadingsKey = "route/crownReadings";

}  // namespace route_window_parts
