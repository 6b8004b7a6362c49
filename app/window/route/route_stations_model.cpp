// The stations table's cells, shading and headings, from the core's table rows.
#include "app/window/route/route_stations_model.h"

#include <QColor>

#include "app/window/route/route_diagram_view.h"
#include "route/superelevation_table.h"

std::vector<std::string> RouteStationsModel::header() const {
  return SuperelevationHeader(result_ ? ColumnsOfTable(result_->route, result_->settings)
                                      : TableColumns{});
}

void RouteStationsModel::setResult(std::shared_ptr<const RouteResult> result) {
  beginResetModel();
  result_ = std::move(result);
  endResetModel();
}

int RouteStationsModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !result_) {
    return 0;
  }
  return static_cast<int>(result_->sections.sections.size());
}

int RouteStationsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(header().size());
}

QVariant RouteStationsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !result_) {
    return {};
  }
  const auto row = static_cast<std::size_t>(index.row());
  if (role == Qt::DisplayRole || role == Qt::TextAlignmentRole) {
    const TextRow cells =
        SuperelevationRow(result_->route, result_->settings, result_->sections, row);
    const TableCell& cell = cells[static_cast<std::size_t>(index.column())];
    if (role == Qt::TextAlignmentRole) {
      return cell.figure ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    }
    return QString::fromStdString(cell.text);
  }
  if (role == Qt::BackgroundRole) {
    const QColor colour = RouteSegmentColour(result_->sections.sections[row].segment);
    return colour.isValid() ? QVariant(colour) : QVariant();
  }
  return {};
}

QVariant RouteStationsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
    return {};
  }
  return QString::fromStdString(header()[static_cast<std::size_t>(section)]);
}
