// The model of a profile table of the route window (the 变坡点表 or the 地面线): its header and
// rows as typed, pasted or opened, and the cells the last reading refused, with their reasons.
#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "route/computing/profile_request.h"

class ElevationCellsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // `caption`: the table's name, with which its problems' tooltips begin ("变坡点表").
  ElevationCellsModel(ElevationTable table, const char* caption, QObject* parent = nullptr);

  ElevationTable table() const { return table_; }
  const ElevationCells& cells() const { return cells_; }
  // Replaces the header and every row; a row shorter than the header is filled with blanks.
  void setCells(ElevationCells cells);
  // Marks the cells of the problems (rows from 1, their columns by their own names): a problem
  // naming no column of the header marks its whole row; one of the table as a whole (row 0)
  // marks none.
  void setMarks(const std::vector<RouteProblem>& problems);
  // Whether the cell is marked, and why.
  QString markOf(int row, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // An edit is handed on as cellEdited, for the window to apply.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 signals:
  // The user typed `text` (blanks around it taken off) into a cell where it differs.
  void cellEdited(int row, int column, const QString& text);

 private:
  struct Mark {
    int row;
    int column;
    std::string tip;
  };

  ElevationTable table_;
  const char* caption_;
  ElevationCells cells_;
  std::vector<Mark> marks_;
};
