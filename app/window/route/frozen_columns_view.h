// A table view whose first columns stay in sight when it scrolls sideways: the stations table's
// 序号 and 桩号, so that every figure to their right is read against its station.
#pragma once

#include <QTableView>

class FrozenColumnsView : public QTableView {
  Q_OBJECT

 public:
  explicit FrozenColumnsView(QWidget* parent = nullptr);

  void setModel(QAbstractItemModel* model) override;
  // Keeps the first `count` columns over the left of the table, whatever its scrolling.
  void setFrozenColumns(int count);
  // The view that shows the frozen columns over this one's (for tests).
  QTableView* frozenView() const { return frozen_; }

  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void updateGeometries() override;

 private:
  // The frozen view shows the first columns alone, each as wide as this view's.
  void showFrozenColumns();
  void placeFrozenView();
  int frozenWidth() const;

  QTableView* frozen_ = nullptr;
  int count_ = 0;
};
