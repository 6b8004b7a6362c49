// The 断链 table's model: texts as typed and the refused cells' marks.
#include "app/window/route/equation_cells_model.h"

#include <QColor>

#include "app/route_window_texts.h"
#include "route/model/route_columns.h"
#include "route/reading/equations_table.h"

namespace {

const QColor kRefused(255, 190, 190);
const char* const kHeaders[] = {ColumnName(TableColumn::BackStation),
                                ColumnName(TableColumn::AheadStation)};
// The columns as refusals name them, in the order of kHeaders.
constexpr TableColumn kColumns[] = {TableColumn::BackStation, TableColumn::AheadStation};

}  // namespace

EquationCellsModel::EquationCellsModel(QObject* parent) : QAbstractTableModel(parent) {}

// Marks are dropped with the rows because they name rows of the old table; the reset makes views
// reread the row count and every cell.
void EquationCellsModel::setCells(EquationCells cells) {
  beginResetModel();
  cells_ = std::move(cells);
  marks_.clear();
  endResetModel();
}

void EquationCellsModel::setMarks(const RouteResult& result) {
  marks_.clear();
  for (const RouteProblem& problem : result.equation_problems) {
    const int row = problem.line - 1;
    if (row < 0 || row >= rowCount()) {
      continue;
    }
    for (int column = 0; column < 2; ++column) {
      // A 断链 cell of a file stands for both stations.
      if (problem.column == TableColumn::None || problem.column == TableColumn::Equation ||
          problem.column == kColumns[column]) {
        marks_.push_back({row, column, route_note::EquationProblem(problem)});
      }
    }
  }
  // With no rows, rowCount() - 1 is -1 and the range would be invalid. Marks change no rows or
  // text, so only colours and tips are announced.
  if (!cells_.empty()) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, 1), {Qt::BackgroundRole, Qt::ToolTipRole});
  }
}

int EquationCellsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(cells_.size());
}

int EquationCellsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

QVariant EquationCellsModel::data(const QModelIndex& index, int role) const {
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
  // Marks on one cell join their tips one per line; any mark at all gives the cell the refused
  // colour.
  QString tip;
  for (const Mark& mark : marks_) {
    if (mark.row == index.row() && mark.column == index.column()) {
      tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdString(mark.tip);
    }
  }
  if (tip.isEmpty()) {
    return {};
  }
  return role == Qt::BackgroundRole ? QVariant(kRefused) : QVariant(tip);
}

QVariant EquationCellsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) {
    return {};
  }
  if (orientation == Qt::Vertical) {
    // Rows are numbered from 1, as the problems' lines are.
    return section + 1;
  }
  return section >= 0 && section < 2 ? QString::fromUtf8(kHeaders[section]) : QVariant();
}

Qt::ItemFlags EquationCellsModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled
                         : Qt::NoItemFlags;
}

bool EquationCellsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) {
    return false;
  }
  // An edit whose trimmed text equals the stored one sends nothing. true is returned either way,
  // and the text is not stored here: cells_ changes only through setCells.
  const QString text = value.toString().trimmed();
  if (text.toStdString() !=
      cells_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())]) {
    emit cellEdited(index.row(), index.column(), text);
  }
  return true;
}
