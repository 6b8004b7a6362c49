// What the curve table's reader passed over or decided on its own, for the designer to check.
#pragma once

#include <string>

// A line skipped or a value the table did not hold: "第 1 行：表头之前的行，未读".
struct RouteNote {
  int line = 0;        // the table's line, from 1; 0 for the table as a whole
  std::string column;  // the column's own name, "I2"; empty for the line as a whole
  std::string text;    // what was done: "不设超高"

  bool operator==(const RouteNote&) const = default;
};

// The note with its place: "第 4 行 I2：不设超高", "第 1 行：表头之前的行，未读".
std::string RouteNoteMessage(const RouteNote& note);
