// The stations table: the route's superelevation table served row by row, for any number of
// rows, each row's cells written by the core when the view asks for them; with a profile, the
// 路基设计表's rows and columns instead.
#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <string>
#include <vector>

#include "app/window/route/route_outputs.h"
#include "route/computing/route_inputs.h"

class RouteStationsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Shows the result's sections from now on, or, with a 路基设计表 of the same result, its rows.
  void setResult(std::shared_ptr<const RouteResult> result,
                 std::shared_ptr<const SubgradeShown> subgrade = nullptr);
  const RouteResult* result() const { return result_.get(); }
  const SubgradeShown* subgrade() const { return subgrade_.get(); }
  // The row of a section of the result, and the place along the road of a row.
  int rowOfSection(std::size_t section) const;
  double distanceOfRow(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  // The table's headings, with the edge heights when the route has a width.
  std::vector<std::string> header() const;

  std::shared_ptr<const RouteResult> result_;
  std::shared_ptr<const SubgradeShown> subgrade_;
  TableColumns columns_;
};
