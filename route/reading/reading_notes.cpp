// The reader's notes as the designer reads them.
#include "route/reading/reading_notes.h"

#include "notation/number_text.h"

std::string RouteNoteMessage(const RouteNote& note) {
  std::string where;
  if (note.line > 0) {
    where = "第 " + WholeNumberText(note.line) + " 行";
    if (!note.column.empty()) {
      where += " " + note.column;
    }
    where += "：";
  }
  return where + note.text;
}
