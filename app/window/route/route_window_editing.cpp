// The route window's edits of its tables: typed cells, pastes, rows inserted and deleted, and the
// steps to undo and redo.
#include "app/window/route/route_window.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

#include "app/route_window_texts.h"
#include "app/window/dialogs/dialog_runner.h"
#include "app/window/route/curve_cells_model.h"
#include "app/window/route/elevation_cells_model.h"
#include "app/window/route/equation_cells_model.h"
#include "app/window/route/route_window_parts.h"
#include "route/presenting/route_messages.h"
#include "route/presenting/speed_texts.h"
#include "route/presenting/table_paste.h"
#include "route/reading/curve_cells.h"
#include "route/reading/section_settings.h"

using namespace route_window_parts;

RouteInputs RouteWindow::inputs() const {
  RouteInputs inputs = settingsInputs();
  inputs.cells = curves_model_->cells();
  return inputs;
}

RouteInputs RouteWindow::settingsInputs() const {
  RouteInputs inputs;
  inputs.equations = equations_model_->cells();
  inputs.texts.interval = interval_->text().toStdString();
  inputs.texts.from = from_->text().toStdString();
  inputs.texts.to = to_->text().toStdString();
  inputs.texts.width = width_->text().toStdString();
  inputs.texts.max_rate = max_rate_->text().toStdString();
  inputs.texts.min_rate = min_rate_->text().toStdString();
  inputs.texts.i1 = i1_->text().toStdString();
  inputs.texts.speed = SpeedTextOfChoice(speed_->currentIndex());
  inputs.texts.crown = crown_.value_or(CrownReading::Ask);
  inputs.criteria = criteria_;
  // Each entry's second element is the field widget, and entry i fills the member that
  // SectionOptions()[i].text points to, so section_fields_ must be in the same order as
  // SectionOptions(). A combo box gives its current text; any other field is cast to QLineEdit
  // without a check.
  for (std::size_t i = 0; i < section_fields_.size(); ++i) {
    QWidget* field = section_fields_[i].second;
    const auto* choice = qobject_cast<const QComboBox*>(field);
    inputs.texts.section.*SectionOptions()[i].text =
        (choice != nullptr ? choice->currentText() : static_cast<QLineEdit*>(field)->text())
            .toStdString();
  }
  return inputs;
}

// The history holds every table's cells as curve rows, so equation and elevation cells are first
// converted into rows. That gives Record the state before the change in the same form as the
// change itself. before points either at the model's cells or at the local rows, and rows lives
// until Record returns.
void RouteWindow::changeCells(CellsChange change) {
  const CurveCells* before = &curves_model_->cells();
  CurveCells rows;
  if (change.table == CellsTable::Equations) {
    rows = EquationsAsRows(equations_model_->cells());
    before = &rows;
  } else if (change.table != CellsTable::Curves) {
    rows = ElevationsAsRows(
        (change.table == CellsTable::Profile ? profile_model_ : ground_model_)->cells());
    before = &rows;
  }
  // Record sees the old cells before showChange alters the model. Recording after applying would
  // store the new state as the state to undo to.
  dropped_steps_ += history_.Record(*before, change);
  showChange(std::move(change));
}

// Applies a change without recording it, so undo and redo can call it too. Profile and ground
// cells go to rows, take the change, and come back through RowsAsElevations with the model's own
// table kind.
void RouteWindow::showChange(CellsChange change) {
  if (change.table == CellsTable::Profile || change.table == CellsTable::Ground) {
    ElevationCellsModel* model =
        change.table == CellsTable::Profile ? profile_model_ : ground_model_;
    CurveCells rows = ElevationsAsRows(model->cells());
    ApplyChange(rows, std::move(change));
    model->setCells(RowsAsElevations(rows, model->table()));
  } else if (change.table == CellsTable::Equations) {
    // A few rows: applied to a copy held as curve rows, as the history holds them.
    CurveCells rows = EquationsAsRows(equations_model_->cells());
    ApplyChange(rows, std::move(change));
    equations_model_->setCells(RowsAsEquations(rows));
  } else {
    // The curve model applies the change itself, and then the columns are refitted to the widest
    // texts now present.
    curves_model_->change(std::move(change));
    FitColumns(*curves_, WidestCellTexts(curves_model_->cells()));
  }
  updateTitle();
  scheduleRecompute();
}

// The whole difference between the current and the given cells becomes one recorded step, so a
// single undo restores them all.
void RouteWindow::setCells(const CurveCells& cells) {
  changeCells(ChangeBetween(curves_model_->cells(), cells));
}

void RouteWindow::undo() {
  // An empty optional, when there is nothing left to undo, leaves the tables as they are.
  // showChange is used rather than changeCells, so the undo itself is never recorded as a new
  // step.
  if (const std::optional<CellsChange> change = history_.Undo()) {
    showChange(*change);
  }
}

void RouteWindow::redo() {
  if (const std::optional<CellsChange> change = history_.Redo()) {
    showChange(*change);
  }
}

void RouteWindow::setEquations(const EquationCells& equations) {
  CellsChange change =
      ChangeBetween(EquationsAsRows(equations_model_->cells()), EquationsAsRows(equations));
  // Marking the change as Equations is what sends it to the equations model in showChange.
  change.table = CellsTable::Equations;
  changeCells(std::move(change));
}

void RouteWindow::equationEdited(int row, int column, const QString& text) {
  EquationCells equations = equations_model_->cells();
  equations[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text.toStdString();
  // A typed cell in the blank last row would leave no blank row below, so one is kept after each
  // edit.
  KeepEmptyLastRow(equations);
  setEquations(equations);
}

void RouteWindow::setElevations(ElevationTable table, const ElevationCells& cells) {
  CellsChange change =
      ChangeBetween(ElevationsAsRows(elevationsModel(table)->cells()), ElevationsAsRows(cells));
  change.table = HistoryTable(table);
  changeCells(std::move(change));
}

void RouteWindow::elevationEdited(ElevationTable table, int row, int column, const QString& text) {
  ElevationCells cells = elevationsModel(table)->cells();
  std::vector<std::string>& cells_row = cells.rows[static_cast<std::size_t>(row)];
  // An elevation row may hold fewer cells than the edited column. The row only grows, to column +
  // 1. For example, a row of 2 cells edited in column 3 becomes 4 cells, and cell 2 stays blank.
  cells_row.resize(std::max(cells_row.size(), static_cast<std::size_t>(column) + 1));
  cells_row[static_cast<std::size_t>(column)] = text.toStdString();
  KeepEmptyLastRow(cells);
  setElevations(table, cells);
}

void RouteWindow::pasteElevations(ElevationTable table, const QString& text) {
  const QModelIndex current = elevationsTable(table)->currentIndex();
  // The paste starts at the current cell. With no current cell it starts at a default-constructed
  // PastePlace.
  const PastePlace place = current.isValid()
                               ? PastePlace{static_cast<std::size_t>(current.row()),
                                            static_cast<std::size_t>(current.column())}
                               : PastePlace{};
  std::optional<ElevationCells> cells =
      PasteElevationCells(table, elevationsModel(table)->cells(), text.toStdString(), place);
  // No cells read means the paste is refused with a note, and the table is left untouched.
  if (!cells) {
    showNote(route_note::kPasteRefused + std::string(route_note::kNoTableRead));
    return;
  }
  KeepEmptyLastRow(*cells);
  setElevations(table, *cells);
  // A paste recomputes at once, while a typed edit only schedules it.
  recomputeNow();
}

void RouteWindow::pasteEquations(const QString& text) {
  const QModelIndex current = equations_->currentIndex();
  const PastePlace place = current.isValid()
                               ? PastePlace{static_cast<std::size_t>(current.row()),
                                            static_cast<std::size_t>(current.column())}
                               : PastePlace{};
  RouteProblem problem;
  EquationCells equations =
      PasteEquationCells(equations_model_->cells(), text.toStdString(), place, problem);
  // Any problem found while pasting discards the result, so the equations stay as they were.
  if (!problem.ok()) {
    showNote(route_note::kPasteRefused + RouteProblemMessage(problem));
    return;
  }
  KeepEmptyLastRow(equations);
  setEquations(equations);
  recomputeNow();
}

void RouteWindow::cellEdited(int row, int column, const QString& text) {
  // The change replaces one row at row with a copy of that row holding the new text in column.
  CellsChange change{
      static_cast<std::size_t>(row), 1, {curves_model_->cells()[static_cast<std::size_t>(row)]}};
  change.rows.front()[static_cast<std::size_t>(column)] = text.toStdString();
  changeCells(std::move(change));
}

void RouteWindow::pasteText(const QString& text) {
  CellsPaste paste = PasteCells(
      curves_model_->cells(), text.toStdString(),
      PastePlace{static_cast<std::size_t>(std::max(0, curves_->currentIndex().row())),
                 static_cast<std::size_t>(std::max(0, curves_->currentIndex().column()))});
  if (!paste.change) {
    showNote(route_note::PasteRefusal(paste));
    return;
  }
  // The curve change is recorded first and the pasted 断链 after it as a separate step, so undoing
  // such a paste takes two undos.
  changeCells(std::move(*paste.change));
  if (!paste.equations.empty()) {
    // The curve table has no column for a 断链 written beside a curve: it joins the 断链 table.
    EquationCells equations = WithPastedEquations(equations_model_->cells(), paste.equations);
    KeepEmptyLastRow(equations);
    setEquations(equations);
  }
  recomputeNow();
  // The paste note joins the status only when the latest result is ok. Otherwise no note about the
  // paste is shown here.
  if (latest_->ok()) {
    showNote(route_note::PasteNote(paste) + "；" + statusNote());
  }
}

void RouteWindow::insertRow(bool below) {
  const std::size_t size = curves_model_->cells().size();
  const int current = curves_->currentIndex().row();
  // With no current row, the new row goes at the end. Below goes after the current row, and above
  // takes its place. For example, with 5 rows and current row 2, above inserts at 2 and below at
  // 3. min keeps the index within size.
  const std::size_t at = below || current < 0
                             ? (current < 0 ? size : static_cast<std::size_t>(current) + 1)
                             : static_cast<std::size_t>(current);
  // The change removes zero rows and inserts one empty CurveRow.
  changeCells({std::min(at, size), 0, {CurveRow{}}});
}

void RouteWindow::deleteRows() {
  std::vector<int> rows;
  for (const QModelIndex& index : curves_->selectionModel()->selectedRows()) {
    rows.push_back(index.row());
  }
  // With no row selected, the current row is deleted. With neither, the cells stay the same.
  if (rows.empty() && curves_->currentIndex().row() >= 0) {
    rows.push_back(curves_->currentIndex().row());
  }
  // Rows are erased from the highest index down, so each erase leaves the lower indexes still to
  // erase where they were. Selected rows 1 and 3 erase 3, then 1. An index past the end is
  // skipped.
  std::sort(rows.rbegin(), rows.rend());
  CurveCells cells = curves_model_->cells();
  for (const int row : rows) {
    if (static_cast<std::size_t>(row) < cells.size()) {
      cells.erase(cells.begin() + row);
    }
  }
  // All the deletions go through setCells as one recorded step.
  setCells(cells);
}
