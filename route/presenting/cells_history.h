// The route window's steps of its curve table, to be undone and redone: each step keeps only the
// rows it changed, packed into one text, and the history is bounded by steps and by bytes held.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "route/computing/profile_request.h"
#include "route/model/route_columns.h"
#include "route/reading/delimited_text.h"
#include "route/reading/equations_table.h"

// The window's tables whose steps the history keeps: the curves, the 断链 table, whose rows are
// held in the first two cells of a curve row, and the profile's two tables, held as curve rows
// under their header's row.
enum class CellsTable { Curves, Equations, Profile, Ground };

// `count` rows from `first` on replaced by `rows`, in `table`.
struct CellsChange {
  std::size_t first = 0;
  std::size_t count = 0;
  CurveCells rows;
  CellsTable table = CellsTable::Curves;
};

// The small tables as the history keeps them, as curve rows: the 断链 table's in the first two
// cells of each row; a profile table's header in the first row, its rows below; and back.
CurveCells EquationsAsRows(const EquationCells& equations);
EquationCells RowsAsEquations(const CurveCells& rows);
CurveCells ElevationsAsRows(const ElevationCells& cells);
ElevationCells RowsAsElevations(const CurveCells& rows, ElevationTable table);
// The history's table of a profile table.
CellsTable HistoryTable(ElevationTable table);

// The change that takes `before` to `after`, holding only the rows between their common first and
// last rows.
CellsChange ChangeBetween(const CurveCells& before, const CurveCells& after);

// Applies the change to the cells; `first` at most the cells' size, the rows it removes within
// them. Cells that shrink to less than half their room give it back.
void ApplyChange(CurveCells& cells, CellsChange change);

struct CellsHistoryLimits {
  std::size_t steps = 200;
  // Three tables as large as a curve table can be: a paste of the largest table can always be
  // undone, and the history never holds much more than the table itself.
  std::size_t bytes = 3 * static_cast<std::size_t>(kMaxTableBytes);
};

class CellsHistory {
 public:
  explicit CellsHistory(CellsHistoryLimits limits = {});

  // Records `change` as made to `cells`, its table's rows (not yet applied): the steps that could
  // be redone go, then the oldest steps beyond the limits, never the new one. Returns how many old
  // steps went.
  std::size_t Record(const CurveCells& cells, const CellsChange& change);
  // The change that undoes the last step done, which is then undone; nothing if there is none.
  std::optional<CellsChange> Undo();
  // The change that does again the step undone last; nothing if there is none.
  std::optional<CellsChange> Redo();

  std::size_t Count() const { return steps_.size(); }
  // The steps done, of Count(): those that can be undone.
  std::size_t Index() const { return index_; }
  // The bytes of cells the steps hold.
  std::size_t Bytes() const { return bytes_; }

  // The cells as they stand are saved; Clean() until a step moves away from them.
  void SetClean() { clean_ = index_; }
  bool Clean() const { return clean_ == index_; }
  // Forgets every step; the cells as they stand are clean.
  void Clear();

 private:
  struct Step {
    CellsTable table = CellsTable::Curves;
    std::size_t first = 0;
    std::size_t before_rows = 0;
    std::size_t after_rows = 0;
    std::string before;  // packed rows
    std::string after;
  };
  static std::size_t BytesOf(const Step& step);

  CellsHistoryLimits limits_;
  std::deque<Step> steps_;
  std::size_t index_ = 0;
  std::optional<std::size_t> clean_ = 0;  // none: the saved cells were in a step dropped
  std::size_t bytes_ = 0;
};
