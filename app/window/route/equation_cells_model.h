// The 断链 table's model: each row's 断链前桩号 and 断链后桩号 as typed, and the cells the last
// computation refused, with their reasons.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "route/route_inputs.h"

class EquationCellsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit EquationCellsModel(QObject* parent = nullptr);

  const EquationCells& cells() const { return cells_; }
  // Replaces every row.
  void setCells(EquationCells cells);
  // Marks the cells of the 断链 table's problems in `result`; a problem of a whole row (no jump,
  // out of order) marks both of its cells.
  void setMarks(const RouteResult& result);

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

  EquationCells cells_;
  std::vector<Mark> marks_;  // few: a 断链 table has a few rows
};
