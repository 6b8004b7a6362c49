// The route window's bounded history of steps of its curve table.
#include "route/presenting/cells_history.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Each cell as its length in 7-bit groups, then its bytes: any text packs, tabs and line breaks
// included, and a row of empty cells costs twelve bytes.
void Pack(std::string& packed, const CurveRow& row) {
  // Lengths are written low group first, with the high bit marking that another group follows. A
  // 300-byte cell starts with 0xAC (44 | 0x80), then 0x02; an empty cell takes a single 0 byte.
  for (const std::string& cell : row) {
    std::size_t length = cell.size();
    do {
      const auto low = static_cast<unsigned char>(length & 0x7F);
      length >>= 7;
      packed.push_back(static_cast<char>(length != 0 ? (low | 0x80) : low));
    } while (length != 0);
    packed += cell;
  }
}

template <typename Rows>
std::string Packed(const Rows& rows) {
  // Rows run together with no separator between them. Only the row count, kept beside the text,
  // together with each row's fixed number of cells lets Unpacked split them again.
  std::string packed;
  for (const CurveRow& row : rows) {
    Pack(packed, row);
  }
  // BytesOf counts capacity, so any spare room left over from growing would be charged against the
  // history's byte limit.
  packed.shrink_to_fit();
  return packed;
}

// `rows` must be the number of rows that were packed. Every cell of each row is read in turn, in
// the order Pack wrote them.
CurveCells Unpacked(const std::string& packed, std::size_t rows) {
  CurveCells cells(rows);
  std::size_t at = 0;
  for (CurveRow& row : cells) {
    for (std::string& cell : row) {
      std::size_t length = 0;
      int shift = 0;
      unsigned char byte = 0;
      do {
        byte = static_cast<unsigned char>(packed[at++]);
        // Each group is shifted seven bits further than the last: 0xAC then 0x02 gives 44 | (2 <<
        // 7) = 300.
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        shift += 7;
      } while ((byte & 0x80) != 0);
      cell.assign(packed, at, length);
      at += length;
    }
  }
  return cells;
}

// A range over pointers lets Packed walk a slice of the cells in place, without copying the
// replaced rows into a vector of their own.
struct RowRange {
  const CurveRow* begin_;
  const CurveRow* end_;
  const CurveRow* begin() const { return begin_; }
  const CurveRow* end() const { return end_; }
};

}  // namespace

// The 断链 table's rows as the history keeps them: in the first two cells of curve rows.
CurveCells EquationsAsRows(const EquationCells& equations) {
  // The other cells of each row are left empty.
  CurveCells rows(equations.size());
  for (std::size_t i = 0; i < equations.size(); ++i) {
    rows[i][0] = equations[i][0];
    rows[i][1] = equations[i][1];
  }
  return rows;
}

// A profile table as the history keeps it: its header's cells in the first row, its rows below.
CurveCells ElevationsAsRows(const ElevationCells& cells) {
  CurveCells rows(cells.rows.size() + 1);
  const auto copy = [](const std::vector<std::string>& from, CurveRow& to) {
    // Only as many cells are copied as both rows hold, so cells past a curve row's width are
    // dropped.
    for (std::size_t c = 0; c < from.size() && c < to.size(); ++c) {
      to[c] = from[c];
    }
  };
  copy(cells.header, rows[0]);
  for (std::size_t i = 0; i < cells.rows.size(); ++i) {
    copy(cells.rows[i], rows[i + 1]);
  }
  return rows;
}

ElevationCells RowsAsElevations(const CurveCells& rows, ElevationTable table) {
  ElevationCells cells;
  if (rows.empty()) {
    cells.header = DefaultElevationHeader(table);
    return cells;
  }
  // The width is one past the last header cell that is not empty. With header "a", "b", "", … the
  // width is 2, and every row below is cut to two cells as well. When there are no rows at all,
  // the default header is used.
  std::size_t width = 0;
  for (std::size_t c = 0; c < rows[0].size(); ++c) {
    if (!rows[0][c].empty()) {
      width = c + 1;
    }
  }
  cells.header.assign(rows[0].begin(), rows[0].begin() + static_cast<std::ptrdiff_t>(width));
  for (std::size_t i = 1; i < rows.size(); ++i) {
    cells.rows.emplace_back(rows[i].begin(), rows[i].begin() + static_cast<std::ptrdiff_t>(width));
  }
  return cells;
}

CellsTable HistoryTable(ElevationTable table) {
  // Any table other than Profile maps to Ground.
  return table == ElevationTable::Profile ? CellsTable::Profile : CellsTable::Ground;
}

EquationCells RowsAsEquations(const CurveCells& rows) {
  EquationCells equations(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Only the first two cells of each row are read; the others are ignored.
    equations[i] = {rows[i][0], rows[i][1]};
  }
  return equations;
}

CellsChange ChangeBetween(const CurveCells& before, const CurveCells& after) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t first = 0;
  // The common prefix is found first. The suffix is then limited to the `shorter − first` rows the
  // prefix did not take, so the two never overlap.
  while (first < shorter && before[first] == after[first]) {
    ++first;
  }
  std::size_t same_end = 0;
  while (same_end < shorter - first &&
         before[before.size() - 1 - same_end] == after[after.size() - 1 - same_end]) {
    ++same_end;
  }
  CellsChange change;
  change.first = first;
  // Before A B C D and after A X D give first 1 and a common end of 1 (D), so count is 4 − 1 − 1 =
  // 2 and rows is [X]. Equal tables give a count of 0 and no rows.
  change.count = before.size() - first - same_end;
  change.rows.assign(after.begin() + static_cast<std::ptrdiff_t>(first),
                     after.end() - static_cast<std::ptrdiff_t>(same_end));
  return change;
}

void ApplyChange(CurveCells& cells, CellsChange change) {
  const auto at = cells.begin() + static_cast<std::ptrdiff_t>(change.first);
  // The first min(count, rows) replaced rows are overwritten in place. Any extra new rows are then
  // inserted, or else the rest of the old rows are erased. With count 2 and rows [X], X overwrites
  // B and C is erased.
  const std::size_t kept = std::min(change.count, change.rows.size());
  std::move(change.rows.begin(), change.rows.begin() + static_cast<std::ptrdiff_t>(kept), at);
  if (change.rows.size() > change.count) {
    cells.insert(at + static_cast<std::ptrdiff_t>(kept),
                 std::make_move_iterator(change.rows.begin() + static_cast<std::ptrdiff_t>(kept)),
                 std::make_move_iterator(change.rows.end()));
  } else {
    cells.erase(at + static_cast<std::ptrdiff_t>(kept),
                at + static_cast<std::ptrdiff_t>(change.count));
    // A paste undone gives its room back.
    if (cells.capacity() > 2 * cells.size() + 64) {
      cells.shrink_to_fit();
    }
  }
}

CellsHistory::CellsHistory(CellsHistoryLimits limits) : limits_(limits) {}

std::size_t CellsHistory::BytesOf(const Step& step) {
  // Capacities are counted rather than sizes. Because a step's strings do not change after they
  // are stored, the same amount is added when a step is recorded and taken off when it goes.
  return sizeof(Step) + step.before.capacity() + step.after.capacity();
}

std::size_t CellsHistory::Record(const CurveCells& cells, const CellsChange& change) {
  // A new step ends redo: every step past `index_` is discarded first.
  while (steps_.size() > index_) {
    bytes_ -= BytesOf(steps_.back());
    steps_.pop_back();
  }
  // If the saved state was only reachable by redoing a discarded step, it can never be reached
  // again.
  if (clean_ && *clean_ > index_) {
    clean_.reset();
  }
  Step step;
  step.table = change.table;
  step.first = change.first;
  step.before_rows = change.count;
  step.after_rows = change.rows.size();
  // The old rows are read from `cells` as they stand, which is why the change must not have been
  // applied yet. `first + count` must lie within the cells.
  const CurveRow* replaced = cells.data() + change.first;
  step.before = Packed(RowRange{replaced, replaced + change.count});
  step.after = Packed(change.rows);
  bytes_ += BytesOf(step);
  steps_.push_back(std::move(step));
  ++index_;
  std::size_t dropped = 0;
  // The check on more than one step keeps the new step even when it alone is over the byte limit.
  while (steps_.size() > 1 && (steps_.size() > limits_.steps || bytes_ > limits_.bytes)) {
    bytes_ -= BytesOf(steps_.front());
    steps_.pop_front();
    --index_;
    ++dropped;
  }
  if (clean_) {
    // Dropping steps from the front moves the clean index down by the same amount: clean 5 with
    // one step dropped becomes 4. Clean 2 with three dropped becomes none, because that state went
    // with the dropped steps. Clean equal to `dropped` becomes 0, the state before the oldest
    // remaining step.
    clean_ = *clean_ >= dropped ? std::optional(*clean_ - dropped) : std::nullopt;
  }
  return dropped;
}

std::optional<CellsChange> CellsHistory::Undo() {
  if (index_ == 0) {
    return std::nullopt;
  }
  const Step& step = steps_[--index_];
  // The inverse of the recorded change: the `after_rows` rows it put in are replaced by the rows
  // it removed. The caller applies this to `step.table` with ApplyChange.
  return CellsChange{step.first, step.after_rows, Unpacked(step.before, step.before_rows),
                     step.table};
}

std::optional<CellsChange> CellsHistory::Redo() {
  if (index_ == steps_.size()) {
    return std::nullopt;
  }
  const Step& step = steps_[index_++];
  // This replays the recorded change by replacing the restored old rows with the new ones again.
  return CellsChange{step.first, step.before_rows, Unpacked(step.after, step.after_rows),
                     step.table};
}

void CellsHistory::Clear() {
  steps_.clear();
  index_ = 0;
  // With no steps left, the cells as they stand count as saved, so Clean() holds.
  clean_ = 0;
  bytes_ = 0;
}
