// The curve table's model: cells as texts and marks made from the last computation.
#include "app/window/route/curve_cells_model.h"

#include <QColor>
#include <algorithm>
#include <bit>
#include <map>
#include <tuple>

#include "app/route_window_texts.h"
#include "entry/slope_sign.h"
#include "route/computing/transition_check.h"
#include "route/presenting/check_table.h"

namespace {

// Background colours for refused cells, for curves failing their check, and for the I1 of slopes
// of one sign.
const QColor kRefused(255, 190, 190);
const QColor kOverLimit(240, 150, 150);
const QColor kPoorDrainage(255, 210, 130);

// The cell column of a column a problem names, -1 where the cells have none such.
int CellColumnOf(TableColumn column) {
  const std::optional<RouteColumn> curve = CurveColumnOf(column);
  const int c = curve ? static_cast<int>(*curve) : -1;
  // A column past the cell columns also gives -1, which add in setMarks drops.
  return c < kCurveCellColumnCount ? c : -1;
}

}  // namespace

CurveCellsModel::CurveCellsModel(QObject* parent) : QAbstractTableModel(parent) {}

void CurveCellsModel::setCells(CurveCells cells) {
  // Every current row counts as replaced by the new rows, so change keeps the rows both have in
  // place and inserts or removes only the difference.
  CellsChange whole;
  whole.count = cells_.size();
  whole.rows = std::move(cells);
  change(std::move(whole));
}

void CurveCellsModel::change(CellsChange change) {
  const int first = static_cast<int>(change.first);
  // Example: first 5, count 3 and five new rows give kept 3 and added 2, so rows 8 and 9 are
  // inserted and rows 5 to 7 are announced as changed; count 4 and one new row give kept 1 and
  // added -3, so rows 6 to 8 are removed.
  const int kept = static_cast<int>(std::min(change.count, change.rows.size()));
  const int added = static_cast<int>(change.rows.size()) - static_cast<int>(change.count);
  // Rows changed in place keep the view's current cell and selection; only the surplus is
  // inserted or removed.
  if (added > 0) {
    beginInsertRows({}, first + kept, first + kept + added - 1);
  } else if (added < 0) {
    beginRemoveRows({}, first + kept, first + kept - added - 1);
  }
  ApplyChange(cells_, std::move(change));
  if (added > 0) {
    endInsertRows();
  } else if (added < 0) {
    endRemoveRows();
  }
  if (kept > 0) {
    emit dataChanged(index(first, 0), index(first + kept - 1, kCurveCellColumnCount - 1),
                     {Qt::DisplayRole, Qt::EditRole});
  }
}

void CurveCellsModel::setMarks(const RouteResult& result) {
  marks_.clear();
  problems_.clear();
  notes_.clear();
  check_tips_.clear();
  // Lines count from 1; a line of 0, a line past the cells, or a column of -1 gives no mark,
  // though the problem's kind is still kept.
  const auto add = [this](int line, int column, MarkKind kind, std::size_t index) {
    const int row = line - 1;
    if (row >= 0 && row < static_cast<int>(cells_.size()) && column >= 0) {
      marks_.push_back(
          {row, static_cast<std::int16_t>(column), kind, static_cast<std::int32_t>(index)});
    }
  };
  // A refused table of 80,000 rows has a few kinds of problem over and over.
  using Kind = std::tuple<RouteFault, Refusal, const EntryPrompts*, long long, std::uint64_t,
                          std::string, int>;
  std::map<Kind, std::size_t> kinds;
  for (const RouteProblem& problem : result.problems) {
    // Every field but line and column forms the key, the station compared by its bits; a new key
    // takes the next index in problems_, and a repeated one reuses the index of its first.
    const auto [at, added] = kinds.try_emplace(
        Kind{problem.fault, problem.refusal, problem.kind, problem.limit,
             std::bit_cast<std::uint64_t>(problem.station), problem.text, problem.byte},
        problems_.size());
    if (added) {
      RouteProblem kind = problem;
      // The stored kind drops its place; markText puts back the line and column of each mark.
      kind.line = 0;
      kind.column = TableColumn::None;
      problems_.push_back(std::move(kind));
    }
    add(problem.line, CellColumnOf(problem.column), MarkKind::Problem, at->second);
  }
  // A note of a whole row goes on its 交点.
  for (const RouteNote& note : result.notes) {
    // Each note is kept once, at the index it is about to take.
    add(note.line, note.column == TableColumn::None ? 0 : CellColumnOf(note.column), MarkKind::Note,
        notes_.size());
    notes_.push_back(note);
  }
  // The check and the signs are of a valid route only: a refused table shows its refusals alone.
  if (result.ok()) {
    // Every curve's failures at once: a long table is not searched curve by curve.
    const std::vector<std::string> failing =
        FailuresOfCurves(result.checks, result.route.curves.size());
    for (std::size_t i = 0; i < result.route.curves.size(); ++i) {
      const RouteCurve& curve = result.route.curves[i];
      if (const std::string& failures = failing[i]; !failures.empty()) {
        add(curve.line, static_cast<int>(RouteColumn::Name), MarkKind::FailedCheck,
            check_tips_.size());
        check_tips_.push_back(route_note::CurveCheckNote(failures));
      }
      if (SameSignSlopes(curve.i1, curve.i2)) {
        // The index 0 goes unused: markText gives every such mark the same note.
        add(curve.line, static_cast<int>(RouteColumn::I1), MarkKind::SameSign, 0);
      }
    }
  }
  // Sorting by row, column and kind lets marksOf find a cell's marks by binary search; being
  // stable, it keeps marks of one kind in the order of result.
  std::stable_sort(marks_.begin(), marks_.end(), [](const Mark& a, const Mark& b) {
    return std::tie(a.row, a.column, a.kind) < std::tie(b.row, b.column, b.kind);
  });
  marks_.shrink_to_fit();
  problems_.shrink_to_fit();
  // With no rows, index(rowCount() - 1, ...) would be invalid, so nothing is announced.
  if (!cells_.empty()) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, kCurveCellColumnCount - 1),
                     {Qt::BackgroundRole, Qt::ToolTipRole});
  }
}

std::pair<std::vector<CurveCellsModel::Mark>::const_iterator,
          std::vector<CurveCellsModel::Mark>::const_iterator>
CurveCellsModel::marksOf(int row, int column) const {
  struct Key {
    int row;
    int column;
  };
  // Generic, so that it compares a Key with a Mark's row and column in either order.
  const auto before = [](const auto& a, const auto& b) {
    return std::tie(a.row, a.column) < std::tie(b.row, b.column);
  };
  const Key key{row, column};
  // Both bounds together give the cell's marks, an empty range when it has none.
  return {std::lower_bound(marks_.begin(), marks_.end(), key,
                           [&](const Mark& m, const Key& k) {
                             return before(Key{m.row, m.column}, k);
                           }),
          std::upper_bound(marks_.begin(), marks_.end(), key, [&](const Key& k, const Mark& m) {
            return before(k, Key{m.row, m.column});
          })};
}

QString CurveCellsModel::markText(const Mark& mark) const {
  const auto at = static_cast<std::size_t>(mark.index);
  switch (mark.kind) {
    case MarkKind::Problem: {
      RouteProblem problem = problems_[at];
      problem.line = mark.row + 1;
      problem.column = ColumnOf(static_cast<RouteColumn>(mark.column));
      return QString::fromStdString(route_note::CellProblem(problem));
    }
    case MarkKind::Note:
      return QString::fromStdString(route_note::CellNote(notes_[at]));
    case MarkKind::FailedCheck:
      return QString::fromStdString(check_tips_[at]);
    case MarkKind::SameSign:
      return QString::fromUtf8(kSameSignNote);
  }
  // Reached only for a kind outside the enum.
  return {};
}

int CurveCellsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(cells_.size());
}

int CurveCellsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kCurveCellColumnCount;
}

QVariant CurveCellsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) {
    return {};
  }
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    return QString::fromStdString(
        cells_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())]);
  }
  if (role != Qt::BackgroundRole && role != Qt::ToolTipRole) {
    return {};
  }
  const auto [first, last] = marksOf(index.row(), index.column());
  if (first == last) {
    return {};
  }
  if (role == Qt::BackgroundRole) {
    // The last mark that colours the cell: a check's over a refusal's.
    for (auto mark = last; mark != first;) {
      // Kinds sort as Problem, Note, FailedCheck, SameSign, so walking back from the last finds
      // the highest colouring kind first, and SameSign wins over both others.
      switch ((--mark)->kind) {
        case MarkKind::Problem:
          return kRefused;
        case MarkKind::FailedCheck:
          return kOverLimit;
        case MarkKind::SameSign:
          return kPoorDrainage;
        // A note colours nothing: a cell with notes alone keeps its background but still gets a
        // tooltip.
        case MarkKind::Note:
          break;
      }
    }
    return {};
  }
  QString tip;
  for (auto mark = first; mark != last; ++mark) {
    const QString text = markText(*mark);
    const bool replaces = mark->kind == MarkKind::FailedCheck || mark->kind == MarkKind::SameSign;
    // Tips join with newlines in sorted order, and a FailedCheck or SameSign tip replaces all
    // before it: Problem, Note, FailedCheck shows the check's text alone, while Problem then Note
    // shows both.
    tip = replaces || tip.isEmpty() ? text : tip + "\n" + text;
  }
  return tip;
}

QVariant CurveCellsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    // Rows are numbered from 1.
    return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
  }
  if (section < 0 || section >= kCurveCellColumnCount) {
    return {};
  }
  const auto column = static_cast<RouteColumn>(section);
  if (role == Qt::DisplayRole) {
    return QString::fromUtf8(ColumnName(column));
  }
  if (role == Qt::ToolTipRole && (column == RouteColumn::I1 || column == RouteColumn::I2)) {
    // Only the I1 and I2 headings have a tooltip.
    return QString::fromUtf8(kSlopeConvention);
  }
  return {};
}

Qt::ItemFlags CurveCellsModel::flags(const QModelIndex& index) const {
  // Every valid cell is editable; what is typed still goes through setData.
  return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled
                         : Qt::NoItemFlags;
}

bool CurveCellsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) {
    return false;
  }
  const QString text = value.toString().trimmed();
  const std::string& cell =
      cells_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
  // Only a changed text is emitted; typing the same value again does nothing.
  if (text.toStdString() != cell) {
    emit cellEdited(index.row(), index.column(), text);
  }
  // true tells the view the edit was taken, although cells_ changes only when the window applies
  // it through change or setCells.
  return true;
}
