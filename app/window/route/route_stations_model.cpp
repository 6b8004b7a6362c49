// The stations table's cells, shading and headings, from the core's table rows.
#include "app/window/route/route_stations_model.h"

#include <QColor>

#include "app/window/route/route_diagram_view.h"
#include "route/presenting/superelevation_table.h"

// With a subgrade table shown, its columns replace the superelevation columns.
std::vector<std::string> RouteStationsModel::header() const {
  if (subgrade_) {
    return SubgradeHeader(subgrade_->source());
  }
  return SuperelevationHeader(columns_);
}

void RouteStationsModel::setResult(std::shared_ptr<const RouteResult> result,
                                   std::shared_ptr<const SubgradeShown> subgrade) {
  // The reset around the swap makes attached views drop every cached row and index.
  beginResetModel();
  result_ = std::move(result);
  // A subgrade table made for another result is dropped, so the rows always belong to the result
  // shown.
  subgrade_ = subgrade && subgrade->result == result_ ? std::move(subgrade) : nullptr;
  // Without a result there are no columns.
  columns_ = result_ ? ColumnsOfTable(result_->route, result_->settings) : TableColumns{};
  endResetModel();
}

// In the superelevation table a section is its own row; in the subgrade table it is the matched
// row, which can be one past the last row.
int RouteStationsModel::rowOfSection(std::size_t section) const {
  return static_cast<int>(subgrade_ ? subgrade_->rowOfSection(section) : section);
}

// Not bounds-checked: `row` must be a row of the table currently shown.
double RouteStationsModel::distanceOfRow(int row) const {
  const auto at = static_cast<std::size_t>(row);
  return subgrade_ ? subgrade_->stations[at].section.distance
                   : result_->sections.sections[at].distance;
}

// A flat table, so any valid parent has no children; without a result the table is empty.
int RouteStationsModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || !result_) {
    return 0;
  }
  return static_cast<int>(subgrade_ ? subgrade_->stations.size()
                                    : result_->sections.sections.size());
}

int RouteStationsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(header().size());
}

// A row's cells are rebuilt by the core on each call, for the alignment role as well as for the
// text; figures are right-aligned.
QVariant RouteStationsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !result_) {
    return {};
  }
  const auto row = static_cast<std::size_t>(index.row());
  if (role == Qt::DisplayRole || role == Qt::TextAlignmentRole) {
    const TextRow cells =
        subgrade_ ? SubgradeCells(subgrade_->source(), subgrade_->stations[row], row + 1, columns_)
                  : SuperelevationRow(result_->route, result_->settings, result_->sections, row);
    const TableCell& cell = cells[static_cast<std::size_t>(index.column())];
    if (role == Qt::TextAlignmentRole) {
      return cell.figure ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    }
    return QString::fromStdString(cell.text);
  }
  if (role == Qt::BackgroundRole) {
    // Normal crown gives an invalid colour, so the row keeps the view's own background.
    const RouteSegment segment = subgrade_ ? subgrade_->stations[row].section.segment
                                           : result_->sections.sections[row].segment;
    const QColor colour = RouteSegmentColour(segment);
    return colour.isValid() ? QVariant(colour) : QVariant();
  }
  return {};
}

// Only the horizontal headings have text; they are rebuilt on each call, and sections out of range
// get an empty value.
QVariant RouteStationsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
    return {};
  }
  const std::vector<std::string> headings = header();
  return section >= 0 && section < static_cast<int>(headings.size())
             ? QString::fromStdString(headings[static_cast<std::size_t>(section)])
             : QVariant();
}
