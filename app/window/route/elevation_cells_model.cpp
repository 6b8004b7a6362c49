// A profile table's model: texts as typed and the refused cells' marks.
#include "app/window/route/elevation_cells_model.h"

#include <QColor>

#include "app/route_window_texts.h"

namespace {

// The one colour of every marked cell.
const QColor kRefused(255, 190, 190);

}  // namespace

// caption_ keeps the pointer itself, so the caption's text must outlive the model.
ElevationCellsModel::ElevationCellsModel(ElevationTable table, const char* caption, QObject* parent)
    : QAbstractTableModel(parent), table_(table), caption_(caption) {
  // Even before any cells are set, the table has the default columns.
  cells_.header = DefaultElevationHeader(table);
}

void ElevationCellsModel::setCells(ElevationCells cells) {
  // A reset rather than row signals, since the header, and with it the column count, may change
  // too.
  beginResetModel();
  cells_ = std::move(cells);
  if (cells_.header.empty()) {
    cells_.header = DefaultElevationHeader(table_);
  }
  for (std::vector<std::string>& row : cells_.rows) {
    // Rows are only lengthened: a row already longer than the header keeps its extra cells.
    row.resize(std::max(row.size(), cells_.header.size()));
  }
  // Marks refer to the old cells and are dropped with them.
  marks_.clear();
  endResetModel();
}

void ElevationCellsModel::setMarks(const std::vector<RouteProblem>& problems) {
  marks_.clear();
  for (const RouteProblem& problem : problems) {
    const int row = problem.line - 1;
    if (row < 0 || row >= rowCount()) {
      continue;
    }
    // One tip per problem, shared by every cell it marks.
    const std::string tip = route_note::ElevationProblem(caption_, problem);
    const int column = ElevationColumnOf(table_, cells_.header, problem.column);
    if (column >= 0) {
      marks_.push_back({row, column, tip});
      continue;
    }
    // Reached when the problem names no column of this header: each column of its row gets the
    // tip.
    for (int c = 0; c < columnCount(); ++c) {
      marks_.push_back({row, c, tip});
    }
  }
  // With no rows or no columns, index would be invalid, so nothing is announced.
  if (rowCount() > 0 && columnCount() > 0) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                     {Qt::BackgroundRole, Qt::ToolTipRole});
  }
}

QString ElevationCellsModel::markOf(int row, int column) const {
  QString tip;
  // A linear search over every mark, run for each request of a cell's background or tooltip; a
  // cell's tips join with newlines in the order of the problems.
  for (const Mark& mark : marks_) {
    if (mark.row == row && mark.column == column) {
      tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdString(mark.tip);
    }
  }
  return tip;
}

int ElevationCellsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(cells_.rows.size());
}

int ElevationCellsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(cells_.header.size());
}

QVariant ElevationCellsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) {
    return {};
  }
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    const std::vector<std::string>& row = cells_.rows[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<std::size_t>(index.column());
    // A cell the row lacks reads as empty instead of being indexed past the row.
    return column < row.size() ? QString::fromStdString(row[column]) : QString();
  }
  if (role != Qt::BackgroundRole && role != Qt::ToolTipRole) {
    return {};
  }
  const QString tip = markOf(index.row(), index.column());
  if (tip.isEmpty()) {
    return {};
  }
  // Any non-empty tip colours the cell with kRefused.
  return role == Qt::BackgroundRole ? QVariant(kRefused) : QVariant(tip);
}

QVariant ElevationCellsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Headers give only text, no tooltips.
  if (role != Qt::DisplayRole) {
    return {};
  }
  if (orientation == Qt::Vertical) {
    return section + 1;
  }
  return section >= 0 && section < columnCount()
             ? QString::fromStdString(cells_.header[static_cast<std::size_t>(section)])
             : QVariant();
}

Qt::ItemFlags ElevationCellsModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled
                         : Qt::NoItemFlags;
}

bool ElevationCellsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) {
    return false;
  }
  const QString text = value.toString().trimmed();
  const std::vector<std::string>& row = cells_.rows[static_cast<std::size_t>(index.row())];
  const auto column = static_cast<std::size_t>(index.column());
  // A cell beyond its row counts as different, so any text typed there is emitted.
  if (column >= row.size() || text.toStdString() != row[column]) {
    emit cellEdited(index.row(), index.column(), text);
  }
  // true accepts the edit for the view, though cells_ stays as it was until the window sets new
  // cells.
  return true;
}
