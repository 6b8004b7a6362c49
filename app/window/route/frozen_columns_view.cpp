// The frozen columns: a second view of the same model and selection laid over the first columns.
#include "app/window/route/frozen_columns_view.h"

#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>

// frozen_ is a child of this view, so it is deleted with it.
FrozenColumnsView::FrozenColumnsView(QWidget* parent)
    : QTableView(parent), frozen_(new QTableView(this)) {
  frozen_->setObjectName("FrozenColumns");
  // Keyboard focus and editing stay with this view; the frozen view only paints cells and shares
  // the selection.
  frozen_->setFocusPolicy(Qt::NoFocus);
  // Its right click opens this view's menu.
  frozen_->setContextMenuPolicy(Qt::NoContextMenu);
  frozen_->verticalHeader()->hide();
  frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  frozen_->setFrameShape(QFrame::NoFrame);
  // The frozen view lies above the scrolling viewport and hides the first columns drawn beneath
  // it.
  viewport()->stackUnder(frozen_);
  // Hidden until showFrozenColumns finds columns to the right of the frozen ones.
  frozen_->hide();
  // Widening a frozen column in this view's header widens its copy and the overlay; other columns
  // leave frozenWidth unchanged.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int column, int, int size) {
            if (column < count_) {
              frozen_->setColumnWidth(column, size);
              placeFrozenView();
            }
          });
  // Each bar follows the other. setValue with an unchanged value emits nothing, so the pair does
  // not loop.
  connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
          &QAbstractSlider::setValue);
  connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
          &QAbstractSlider::setValue);
}

void FrozenColumnsView::setModel(QAbstractItemModel* model) {
  QTableView::setModel(model);
  frozen_->setModel(model);
  // This must come after QTableView::setModel, which makes a new selection model; sharing it
  // selects a row in both views at once.
  frozen_->setSelectionModel(selectionModel());
  frozen_->setSelectionBehavior(selectionBehavior());
  frozen_->setSelectionMode(selectionMode());
  if (model != nullptr) {
    // Another table has other columns: the first ones are shown again with their widths.
    connect(model, &QAbstractItemModel::modelReset, this, &FrozenColumnsView::showFrozenColumns);
    connect(model, &QAbstractItemModel::columnsInserted, this,
            &FrozenColumnsView::showFrozenColumns);
    connect(model, &QAbstractItemModel::columnsRemoved, this,
            &FrozenColumnsView::showFrozenColumns);
    connect(model, &QAbstractItemModel::headerDataChanged, this,
            &FrozenColumnsView::showFrozenColumns);
  }
  showFrozenColumns();
}

void FrozenColumnsView::setFrozenColumns(int count) {
  count_ = count;
  showFrozenColumns();
}

void FrozenColumnsView::showFrozenColumns() {
  const int columns = model() != nullptr ? model()->columnCount() : 0;
  // The overlay shows only when something scrolls beside it: with count_ 0, or every column
  // frozen, it stays hidden.
  frozen_->setVisible(count_ > 0 && columns > count_);
  frozen_->setSelectionBehavior(selectionBehavior());
  frozen_->setSelectionMode(selectionMode());
  // Rows of both views keep one fixed height, so each frozen cell lines up with the rest of its
  // row.
  frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  frozen_->horizontalHeader()->setDefaultAlignment(horizontalHeader()->defaultAlignment());
  for (int column = 0; column < columns; ++column) {
    frozen_->setColumnHidden(column, column >= count_);
    if (column < count_) {
      frozen_->setColumnWidth(column, columnWidth(column));
    }
  }
  placeFrozenView();
}

int FrozenColumnsView::frozenWidth() const {
  int width = 0;
  const int columns = model() != nullptr ? std::min(count_, model()->columnCount()) : 0;
  for (int column = 0; column < columns; ++column) {
    width += columnWidth(column);
  }
  return width;
}

void FrozenColumnsView::placeFrozenView() {
  frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
  // The overlay starts right of the vertical header and inside the frame, is as wide as the frozen
  // columns, and is as tall as the header plus the viewport.
  frozen_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), frozenWidth(),
                       viewport()->height() + horizontalHeader()->height());
  frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void FrozenColumnsView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  placeFrozenView();
}

void FrozenColumnsView::updateGeometries() {
  QTableView::updateGeometries();
  placeFrozenView();
}

QModelIndex FrozenColumnsView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = QTableView::moveCursor(action, modifiers);
  // A cell reached by the left key that would stand under the frozen columns is scrolled into
  // sight beside them.
  if (action == MoveLeft && current.column() >= count_ &&
      visualRect(current).left() < frozenWidth()) {
    // past is negative. For example, if the cell's left edge is at 30 and the frozen width is 80,
    // past is -50, and the table scrolls back 50 so the cell starts at 80.
    const int past = visualRect(current).left() - frozenWidth();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + past);
  }
  return current;
}

void FrozenColumnsView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (index.column() >= count_) {
    QTableView::scrollTo(index, hint);
    return;
  }
  // A frozen cell is always in sight sideways: only its row is scrolled to.
  const int sideways = horizontalScrollBar()->value();
  QTableView::scrollTo(index, hint);
  horizontalScrollBar()->setValue(sideways);
}
