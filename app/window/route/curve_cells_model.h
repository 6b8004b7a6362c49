// The curve table's model: the cells as the window edits them, and each cell's mark (refused,
// failing its check, slopes of one sign) with its tooltip, taken from the last computation.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <vector>

#include "route/presenting/cells_history.h"
#include "route/computing/route_inputs.h"

class CurveCellsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit CurveCellsModel(QObject* parent = nullptr);

  const CurveCells& cells() const { return cells_; }
  // Replaces every cell.
  void setCells(CurveCells cells);
  // Applies the change to the cells, the rows it adds or removes announced to the views.
  void change(CellsChange change);
  // Marks the cells that `result` refuses or notes, and, where it is valid, the curves that fail
  // their check and the I1 of slopes of one sign. What the tooltips need is kept, each kind of
  // problem once, so that a long refused table costs a few bytes a mark.
  void setMarks(const RouteResult& result);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // An edit is not applied here: it is handed on as cellEdited, so that it becomes a step.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 signals:
  // The user typed `text` (blanks around it taken off) into a cell where it differs.
  void cellEdited(int row, int column, const QString& text);

 private:
  // In the order their tooltips are joined; a check's mark replaces the tips before it.
  enum class MarkKind : std::uint8_t { Problem, Note, FailedCheck, SameSign };
  // Twelve bytes a mark, whose text is made only when its tooltip is shown.
  struct Mark {
    std::int32_t row;
    std::int16_t column;
    MarkKind kind;
    std::int32_t index;  // in problems_, notes_ or check_tips_
  };
  std::pair<std::vector<Mark>::const_iterator, std::vector<Mark>::const_iterator> marksOf(
      int row, int column) const;
  QString markText(const Mark& mark) const;

  CurveCells cells_;
  std::vector<Mark> marks_;             // by row, column and kind
  std::vector<RouteProblem> problems_;  // each kind once, without its line and column
  std::vector<RouteNote> notes_;
  std::vector<std::string> check_tips_;
};
