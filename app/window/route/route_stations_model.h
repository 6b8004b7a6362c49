// The stations table: the route's superelevation table served row by row, for any number of
// rows, each row's cells written by the core when the view asks for them.
#pragma once

#include <QAbstractTableModel>
#include <memory>
#include <string>
#include <vector>

#include "route/route_inputs.h"

class RouteStationsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Shows the result's sections from now on.
  void setResult(std::shared_ptr<const RouteResult> result);
  const RouteResult* result() const { return result_.get(); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  // The table's headings, with the edge heights when the route has a width.
  std::vector<std::string> header() const;

  std::shared_ptr<const RouteResult> result_;
};
