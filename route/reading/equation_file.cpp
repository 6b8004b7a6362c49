/*
 * Checks the bytes with RowsOfTableBytes for size, encoding and splitting faults, marking any as
 * the equations table's. It then decodes them again and takes the rows as EquationCellsOfText
 * takes pasted text.
 */
#include "route/reading/equation_file.h"

#include <optional>
#include <string>

#include "route/reading/delimited_text.h"
#include "route/reading/text_decoding.h"

EquationFileCells EquationCellsOfFile(std::string_view bytes) {
  EquationFileCells read;
  const DelimitedCells rows = RowsOfTableBytes(bytes);
  if (!rows.problem.ok()) {
    read.problem = rows.problem;
    read.problem.table = TableKind::Equations;
    return read;
  }
  const std::optional<std::string> text = DecodeTableText(bytes);
  if (text) {
    read.cells = EquationCellsOfText(*text, read.problem);
  }
  return read;
}
