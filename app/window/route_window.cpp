// The route window: its parts, the edits and steps of the curve table, and its recomputation.
#include "app/window/route_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include "app/file_reading.h"
#include "app/messages.h"
#include "app/route_window_texts.h"
#include "app/window/dialog_runner.h"
#include "app/window/file_writing.h"
#include "app/window/route_diagram_view.h"
#include "app/window/route_outputs.h"
#include "app/window/route_stations_model.h"
#include "entry/slope_sign.h"
#include "route/delimited_text.h"
#include "route/route_diagram.h"
#include "route/transition_check.h"

namespace {

// Background of refused curve cells. The fields get the same colour through a style sheet in
// showProblems.
const QColor kRefused(255, 190, 190);
// The check's rows: red for 超限, amber for 排水不足.
const QColor kOverLimit(240, 150, 150);
const QColor kPoorDrainage(255, 210, 130);
// Beyond this many sections an edit waits for a pause in typing before it recomputes.
constexpr std::size_t kImmediateSections = 200'000;
constexpr int kPauseMilliseconds = 250;
// QString::fromStdString reads the bytes as UTF-8, which the Chinese captions and notes rely on.
QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// One step of the curve table: the rows it changed, before and after it. The rows it left alone
// are not kept, so that an edit of one cell in a long table costs one row, not two tables.
class CellsStep : public QUndoCommand {
 public:
  // Finds the common prefix and suffix of before and after, and keeps only the rows between them.
  // For example, 10 rows before and 11 after with one row inserted at index 4 give first_ 4 and
  // same_end 6, so before_ holds 0 rows and after_ holds 1.
  CellsStep(RouteWindow* window, const CurveCells& before, const CurveCells& after)
      : window_(window) {
    const std::size_t shorter = std::min(before.size(), after.size());
    while (first_ < shorter && before[first_] == after[first_]) {
      ++first_;
    }
    std::size_t same_end = 0;
    // The suffix is capped at shorter - first_, so it never overlaps the prefix. For identical
    // tables first_ equals shorter, and both kept ranges are empty.
    while (same_end < shorter - first_ &&
           before[before.size() - 1 - same_end] == after[after.size() - 1 - same_end]) {
      ++same_end;
    }
    // Cuts out the rows from first_ up to, but not including, the last same_end rows of the given
    // table.
    const auto rows = [&](const CurveCells& cells) {
      return CurveCells(cells.begin() + static_cast<std::ptrdiff_t>(first_),
                        cells.end() - static_cast<std::ptrdiff_t>(same_end));
    };
    before_ = rows(before);
    after_ = rows(after);
  }

  // Undo removes the after_.size() rows at first_ and puts before_ back; redo does the reverse.
  // Both go through showCells, which updates cells_ and schedules a recomputation but pushes no
  // new step.
  void undo() override { window_->showCells(Replaced(after_.size(), before_)); }
  void redo() override { window_->showCells(Replaced(before_.size(), after_)); }

 private:
  // The window's cells with `count` rows from first_ on replaced by `rows`.
  CurveCells Replaced(std::size_t count, const CurveCells& rows) const {
    // Works from the window's current cells_, so first_ points at the right rows only when steps
    // are undone and redone in stack order.
    CurveCells cells = window_->cells_;
    const auto at = cells.begin() + static_cast<std::ptrdiff_t>(first_);
    cells.erase(at, at + static_cast<std::ptrdiff_t>(count));
    cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(first_), rows.begin(), rows.end());
    return cells;
  }

  // Not owned; the window owns the undo stack that holds this step.
  RouteWindow* window_;
  // Index of the first row that differs; before_ and after_ replace the rows from here on.
  std::size_t first_ = 0;
  CurveCells before_;
  CurveCells after_;
};

RouteWindow::RouteWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  // With WA_DeleteOnClose, an accepted close also destroys the window, so the accept in closeEvent
  // is final.
  setAttribute(Qt::WA_DeleteOnClose);
  runner_ = std::make_unique<DialogRunner>(this);
  status_ = new QLabel(this);
  status_->setObjectName("RouteStatus");
  status_->setTextFormat(Qt::PlainText);
  undo_ = new QUndoStack(this);
  // One single-shot timer carries every scheduled recomputation; restarting it replaces the
  // pending run.
  recompute_ = new QTimer(this);
  recompute_->setSingleShot(true);
  connect(recompute_, &QTimer::timeout, this, &RouteWindow::recomputeNow);

  auto* results = new QSplitter(Qt::Horizontal, this);
  auto* left = new QSplitter(Qt::Vertical, this);
  // createCurves must run before createResults, whose connections use curves_.
  left->addWidget(createCurves());
  left->addWidget(createChecks());
  left->setStretchFactor(0, 2);
  left->setStretchFactor(1, 1);
  results->addWidget(left);
  results->addWidget(createResults());
  results->setStretchFactor(0, 1);
  results->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(this);
  // The settings row is made after the tables but before showCells below, whose scheduled
  // recomputation reads these fields.
  layout->addWidget(createSettings());
  layout->addWidget(createHeading());
  layout->addWidget(results, 1);
  layout->addWidget(createButtons());
  layout->addWidget(status_);
  createShortcuts();
  // The " *" in the title follows the undo stack's clean state.
  connect(undo_, &QUndoStack::cleanChanged, this, &RouteWindow::updateTitle);

  // Fits a 1366 × 768 screen at 1× and a 2560 × 1440 screen at 2×, and grows with the screen.
  const QRect screen = this->screen()->availableGeometry();
  // For example, a 1366 × 768 area gives min(1280, 1326) by min(700, 708), which is 1280 × 700.
  resize(std::min(1280, screen.width() - 40), std::min(700, screen.height() - 60));
  // Starts with eight empty rows to type into. showCells schedules a recomputation with no delay,
  // since nothing is shown yet.
  showCells(CurveCells(8));
  // Current before the table takes the focus, which would otherwise make its first cell current
  // as if the user had chosen that curve.
  curves_->setCurrentCell(0, 0);
  // showCells pushes no step, so this leaves the stack empty and clean, and a new window is not
  // marked modified.
  undo_->clear();
  updateTitle();
  // Reopens the last criteria file. A failure only leaves a note and keeps the window without
  // criteria.
  const QString criteria = QSettings().value("route/criteriaFile").toString();
  if (!criteria.isEmpty()) {
    openCriteria(criteria);
  }
}

RouteWindow::~RouteWindow() = default;

QWidget* RouteWindow::createSettings() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  // Each field recomputes only on the user's edits: textEdited, unlike textChanged, does not fire
  // for the setText calls below.
  const auto field = [&](const char* label, const char* name, QLineEdit*& edit) {
    row->addWidget(new QLabel(QString::fromUtf8(label), box));
    edit = new QLineEdit(box);
    edit->setObjectName(name);
    edit->setMaximumWidth(130);
    row->addWidget(edit);
    connect(edit, &QLineEdit::textEdited, this, &RouteWindow::scheduleRecompute);
  };
  field("断面间距 DL（m）", "Interval", interval_);
  field("起始桩号 S", "From", from_);
  field("终止桩号 E", "To", to_);
  field("B′（m）", "Width", width_);
  field("最大渐变率", "MaxRate", max_rate_);
  field("最小渐变率", "MinRate", min_rate_);
  // The width and the limits are the designer's for every table: kept with the settings.
  QSettings settings;
  width_->setText(settings.value("route/width").toString());
  max_rate_->setText(settings.value("route/maxRate").toString());
  // When nothing is stored, the minimum rate starts at 1/330.
  min_rate_->setText(settings.value("route/minRate", QStringLiteral("1/330")).toString());
  // These three also write each keystroke to the settings, so the next window starts with the same
  // values.
  for (const auto& [edit, key] :
       {std::pair{width_, "route/width"}, std::pair{max_rate_, "route/maxRate"},
        std::pair{min_rate_, "route/minRate"}}) {
    connect(
        edit, &QLineEdit::textEdited, this,
        [key = QString::fromLatin1(key)](const QString& text) { QSettings().setValue(key, text); });
  }
  width_->setPlaceholderText(QStringLiteral("未给出"));
  max_rate_->setPlaceholderText(QStringLiteral("1/n，未给出"));
  width_->setToolTip(QString::fromUtf8(route_note::kWidthTip));
  max_rate_->setToolTip(QString::fromUtf8(route_note::kMaxRateTip));
  min_rate_->setToolTip(QString::fromUtf8(route_note::kMinRateTip));
  // I1 is added after the tooltips are set, and it keeps its value under its own key, set just
  // below.
  field("路拱横坡 I1（%）", "DefaultI1", i1_);
  // The interval starts at 20 each time. S and E are not stored, so they start empty.
  interval_->setText(QStringLiteral("20"));
  from_->setPlaceholderText(QStringLiteral("默认"));
  to_->setPlaceholderText(QStringLiteral("默认"));
  // For the curves whose I1 cell is empty; kept with the settings.
  i1_->setPlaceholderText(QStringLiteral("表中无 I1 时"));
  i1_->setText(QSettings().value("route/defaultI1").toString());
  connect(i1_, &QLineEdit::textEdited, this,
          [](const QString& text) { QSettings().setValue("route/defaultI1", text); });
  auto* criteria = new QPushButton(QStringLiteral("打开超高取值表…"), box);
  criteria->setObjectName("OpenCriteria");
  criteria->setAutoDefault(false);
  connect(criteria, &QPushButton::clicked, this, &RouteWindow::openCriteriaClicked);
  row->addWidget(criteria);
  // The caption starts with no file and zero rows until openCriteria fills it in.
  criteria_caption_ = new QLabel(Q(route_note::CriteriaCaption("", 0)), box);
  criteria_caption_->setObjectName("CriteriaCaption");
  criteria_caption_->setTextFormat(Qt::PlainText);
  row->addWidget(criteria_caption_);
  caption_ = new QLabel(box);
  caption_->setObjectName("ResultsCaption");
  // The results caption takes the row's leftover width.
  row->addWidget(caption_, 1);
  return box;
}

QWidget* RouteWindow::createHeading() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  // Kept with the window's settings, so that the next report carries them too.
  const auto field = [&](const char* label, const char* name, int stretch) {
    row->addWidget(new QLabel(QString::fromUtf8(label), box));
    auto* edit = new QLineEdit(box);
    edit->setObjectName(name);
    // Each field's key is route/heading/ plus its object name, for example route/heading/Project.
    const QString key = QStringLiteral("route/heading/") + QString::fromUtf8(name);
    edit->setText(QSettings().value(key).toString());
    connect(edit, &QLineEdit::textEdited, this,
            [key](const QString& text) { QSettings().setValue(key, text); });
    row->addWidget(edit, stretch);
    return edit;
  };
  project_ = field("项目名称", "Project", 3);
  section_ = field("路段", "Section", 2);
  designer_ = field("设计", "Designer", 1);
  checker_ = field("复核", "Checker", 1);
  date_ = field("日期", "Date", 1);
  return box;
}

// Reads the heading fields when called, so each output carries the heading as it stands at that
// moment. The file name is empty for an unsaved table.
RouteOutputSource RouteWindow::outputSource() const {
  return {shown_,
          QFileInfo(path_).fileName().toStdString(),
          {project_->text().toStdString(), section_->text().toStdString(),
           designer_->text().toStdString(), checker_->text().toStdString(),
           date_->text().toStdString()}};
}

QWidget* RouteWindow::createCurves() {
  curves_ = new QTableWidget(0, kCurveCellColumnCount, this);
  curves_->setObjectName("Curves");
  QStringList headers;
  for (int c = 0; c < kCurveCellColumnCount; ++c) {
    headers << QString::fromUtf8(ColumnName(static_cast<RouteColumn>(c)));
  }
  curves_->setHorizontalHeaderLabels(headers);
  // Both slope columns show the sign convention as their heading's tooltip.
  for (const RouteColumn slope : {RouteColumn::I1, RouteColumn::I2}) {
    curves_->horizontalHeaderItem(static_cast<int>(slope))
        ->setToolTip(QString::fromUtf8(kSlopeConvention));
  }
  // Stations read whole; the other columns share what is left.
  curves_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // The width of a full station text in the window's font plus 12 px. It is fixed for every column
  // from K1 through K4.
  const int station = fontMetrics().horizontalAdvance(QStringLiteral("K00+000.000")) + 12;
  for (int c = static_cast<int>(RouteColumn::K1); c <= static_cast<int>(RouteColumn::K4); ++c) {
    curves_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
    curves_->setColumnWidth(c, station);
  }
  // cellChanged also fires for changes made in code; cellEdited drops those through filling_.
  connect(curves_, &QTableWidget::cellChanged, this, &RouteWindow::cellEdited);
  return curves_;
}

QWidget* RouteWindow::createResults() {
  auto* split = new QSplitter(Qt::Vertical, this);
  diagram_ = new RouteDiagramView(split);
  diagram_->setObjectName("RouteDiagram");
  model_ = new RouteStationsModel(this);
  stations_ = new QTableView(split);
  stations_->setObjectName("Stations");
  stations_->setModel(model_);
  stations_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Rows and ranges of rows (Shift, Ctrl), for copying one curve's rows into a design table.
  stations_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* copy_rows = new QAction(Q(route_note::kCopyRows), stations_);
  copy_rows->setObjectName("CopyRows");
  // Ctrl+C is bound only while the stations view has the focus, so it does not clash with the
  // window-wide shortcuts.
  copy_rows->setShortcut(QKeySequence::Copy);
  copy_rows->setShortcutContext(Qt::WidgetShortcut);
  connect(copy_rows, &QAction::triggered, this, &RouteWindow::copySelectedRows);
  stations_->addAction(copy_rows);
  stations_->setContextMenuPolicy(Qt::ActionsContextMenu);
  stations_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Fixed heights: a million rows are never measured one by one.
  stations_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The row height is the font's height plus 6 px.
  stations_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  stations_->verticalHeader()->hide();
  stations_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  stations_->horizontalHeader()->setStretchLastSection(true);
  // Each column as wide as its heading or its widest cell, measured on the texts alone so that
  // a million rows are never looked at.
  const int widths[] = {60, 100, 80, 130, 130, 60, 80};
  QHeaderView* heading = stations_->horizontalHeader();
  for (int c = 0; c < static_cast<int>(std::size(widths)); ++c) {
    const QString title = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // The heading text's width, plus the style's header margin on both sides, plus 8 px.
    const int title_width = heading->fontMetrics().horizontalAdvance(title) +
                            2 * heading->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    stations_->setColumnWidth(
        c, std::max(title_width, widths[c] * fontMetrics().averageCharWidth() / 7));
  }
  // The sign convention under the diagram, so that its curves read one way only.
  auto* drawing = new QWidget(split);
  auto* under = new QVBoxLayout(drawing);
  under->setContentsMargins(0, 0, 0, 0);
  under->addWidget(diagram_, 1);
  auto* legend = new QLabel(QString::fromUtf8(kSlopeConventionShort), drawing);
  legend->setObjectName("SlopeLegend");
  legend->setToolTip(QString::fromUtf8(kSlopeConvention));
  under->addWidget(legend);
  split->addWidget(drawing);
  split->addWidget(stations_);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  // A section clicked in the diagram selects its row in the station table and scrolls it to the
  // centre.
  connect(diagram_, &RouteDiagramView::sectionClicked, this, [this](int row) {
    stations_->selectRow(row);
    stations_->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtCenter);
  });
  // The current row's distance moves the diagram's marker; no valid row or no result removes it.
  // The row indexes result->sections directly, so the model's rows must match the sections one for
  // one.
  connect(stations_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            const RouteResult* result = model_->result();
            if (!current.isValid() || result == nullptr) {
              diagram_->setMarker(std::nullopt);
              return;
            }
            diagram_->setMarker(
                result->sections.sections[static_cast<std::size_t>(current.row())].distance);
          });
  // Only the user's choice moves the views: a table filled or opened leaves the whole route.
  connect(curves_, &QTableWidget::currentCellChanged, this, [this](int row, int, int before) {
    // hasFocus tells the user's move apart from one made while the table is filled.
    if (row != before && curves_->hasFocus()) {
      focusOnCurve(row);
    }
  });
  // A click on the curve that is already current shows it again.
  connect(curves_, &QTableWidget::cellClicked, this, [this](int row) { focusOnCurve(row); });
  return split;
}

// The table row counts from 0, while FocusOnCurve takes the 1-based line, hence row + 1. A row it
// cannot place gives no focus, and nothing moves.
void RouteWindow::focusOnCurve(int row) {
  if (!shown_) {
    return;
  }
  const std::optional<CurveFocus> focus =
      FocusOnCurve(shown_->route, shown_->sections, shown_->settings.interval, row + 1);
  if (!focus) {
    return;
  }
  // The diagram shows the curve's range, and the table scrolls the curve's first row to the top.
  diagram_->showRange(focus->from, focus->to);
  stations_->scrollTo(model_->index(static_cast<int>(focus->first_row), 0),
                      QAbstractItemView::PositionAtTop);
}

void RouteWindow::copySelectedRows() {
  // Selection ranges can overlap or arrive in click order. Sorting and then unique give each row
  // once, from top to bottom, as CopyRouteRows expects.
  std::vector<std::size_t> rows;
  for (const QItemSelectionRange& range : stations_->selectionModel()->selection()) {
    for (int r = range.top(); r <= range.bottom(); ++r) {
      rows.push_back(static_cast<std::size_t>(r));
    }
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  CopyRouteRows(outputSource(), rows, {*runner_, *status_});
}

QWidget* RouteWindow::createButtons() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  // Called when a button is pressed, so each output uses the result shown at that moment, not at
  // construction.
  const auto source = [this] { return outputSource(); };
  const RouteOutputPlace place{*runner_, *status_};
  struct Button {
    const char* caption;
    const char* name;
    std::function<void()> run;
  };
  // Every output button gets its own copy of source and place; the file and row buttons act on the
  // window itself.
  const Button buttons[] = {
      {"打开…", "Open", [this] { openClicked(); }},
      {"保存…", "Save", [this] { saveClicked(); }},
      {"插入行", "InsertRow", [this] { insertRow(false); }},
      {"添加行", "AddRow", [this] { insertRow(true); }},
      {"删除行", "DeleteRows", [this] { deleteRows(); }},
      {"复制超高表", "CopyTable", [source, place] { CopyRouteTable(source(), place); }},
      {"导出 CSV…", "ExportCsv", [source, place] { ExportRouteCsv(source(), place); }},
      {"保存 PDF…", "SavePdf", [source, place] { SaveRouteReportPdf(source(), place); }},
      {"打印预览…", "Preview", [source, place] { PreviewRouteReport(source(), place); }},
      {"打 印", "Print", [source, place] { PrintRouteReport(source(), place); }},
  };
  for (const Button& spec : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(spec.caption), box);
    button->setObjectName(spec.name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, spec.run);
    row->addWidget(button);
  }
  row->addStretch(1);
  return box;
}

// With WindowShortcut, the keys work wherever the focus is inside this window. A paste goes to
// pasteText at the curve table's current cell.
void RouteWindow::createShortcuts() {
  const auto add = [this](QKeySequence keys, std::function<void()> run) {
    auto* action = new QAction(this);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, std::move(run));
    addAction(action);
  };
  add(QKeySequence::Paste, [this] { pasteText(QApplication::clipboard()->text()); });
  add(QKeySequence::Undo, [this] { undo_->undo(); });
  // Redo is bound to Ctrl+Y by its keys rather than through a standard key sequence.
  add(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { undo_->redo(); });
  add(QKeySequence::Open, [this] { openClicked(); });
  add(QKeySequence::Save, [this] { saveClicked(); });
  add(QKeySequence::Print, [this] { PrintRouteReport(outputSource(), {*runner_, *status_}); });
}

// The texts are passed raw. Parsing and refusals belong to ComputeRouteInputs, so an empty field
// reaches it as an empty string.
RouteInputs RouteWindow::inputs() const {
  RouteInputs inputs;
  inputs.cells = cells_;
  inputs.interval = interval_->text().toStdString();
  inputs.from = from_->text().toStdString();
  inputs.to = to_->text().toStdString();
  inputs.width = width_->text().toStdString();
  inputs.max_rate = max_rate_->text().toStdString();
  inputs.min_rate = min_rate_->text().toStdString();
  inputs.i1 = i1_->text().toStdString();
  inputs.criteria = criteria_;
  return inputs;
}

CurveCells RouteWindow::cellsShown() const {
  // Reads every cell back, trimmed. A cell with no item reads as an empty string.
  CurveCells cells(static_cast<std::size_t>(curves_->rowCount()));
  for (int r = 0; r < curves_->rowCount(); ++r) {
    for (int c = 0; c < kCurveCellColumnCount; ++c) {
      const QTableWidgetItem* item = curves_->item(r, c);
      cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
          item == nullptr ? std::string() : item->text().trimmed().toStdString();
    }
  }
  return cells;
}

// filling_ brackets the writes, so cellChanged does not turn them into new undo steps. Only cells
// whose text differs are set, so a one-row step on a long table touches one row's items.
void RouteWindow::showCells(const CurveCells& cells) {
  filling_ = true;
  curves_->setRowCount(static_cast<int>(cells.size()));
  for (int r = 0; r < curves_->rowCount(); ++r) {
    for (int c = 0; c < kCurveCellColumnCount; ++c) {
      const QString text = Q(cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
      QTableWidgetItem* item = curves_->item(r, c);
      if (item == nullptr) {
        curves_->setItem(r, c, new QTableWidgetItem(text));
      } else if (item->text() != text) {
        item->setText(text);
      }
    }
  }
  filling_ = false;
  // cells_ is updated only after the table is filled, so it matches what is shown once filling
  // ends.
  cells_ = cells;
  scheduleRecompute();
}

void RouteWindow::setCells(const CurveCells& cells) {
  // QUndoStack::push runs the step's redo at once, which shows the new cells. This is how every
  // edit reaches cells_.
  undo_->push(new CellsStep(this, cells_, cells));
}

void RouteWindow::cellEdited(int, int) {
  if (filling_) {
    return;
  }
  // A user's edit compares the whole table with cells_, and CellsStep keeps only the rows that
  // changed.
  setCells(cellsShown());
}

void RouteWindow::pasteText(const QString& text) {
  const std::string bytes = text.toStdString();
  // The size is checked before parsing. A paste that is too large or is refused changes nothing
  // and says why.
  if (!PasteFits(cells_, bytes)) {
    showNote(route_note::PasteTooLarge());
    return;
  }
  const PastedCells pasted = CellsOfText(bytes);
  if (!pasted.problem.ok()) {
    showNote(route_note::kPasteRefused + RouteProblemMessage(pasted.problem));
    return;
  }
  // The paste is placed at the current cell, or at row 0 and column 0 when there is none. A pasted
  // heading row always starts at column 0.
  const int top = std::max(0, curves_->currentRow());
  const int left = pasted.header ? 0 : std::max(0, curves_->currentColumn());
  CurveCells cells = cells_;
  for (std::size_t i = 0; i < pasted.rows.size(); ++i) {
    const std::size_t r = static_cast<std::size_t>(top) + i;
    if (r >= cells.size()) {
      // Rows past the end are added. For example, 5 rows pasted at row 6 of an 8-row table grow it
      // to 11 rows.
      cells.resize(r + 1);
    }
    const std::vector<std::string>& row = pasted.rows[i];
    // Pasted columns beyond the table's last column are dropped.
    for (std::size_t c = 0; c < row.size() && left + c < kCurveCellColumnCount; ++c) {
      cells[r][static_cast<std::size_t>(left) + c] = row[c];
    }
  }
  setCells(cells);
  // Runs now rather than on the timer, so the note below reports the new status. After a refused
  // result, recomputeNow's own note stays.
  recomputeNow();
  if (latest_->ok()) {
    showNote(route_note::Pasted(pasted.rows.size()) + "；" + route_note::Status(*latest_));
  }
}

void RouteWindow::insertRow(bool below) {
  CurveCells cells = cells_;
  const int current = curves_->currentRow();
  // Inserts above the current row, or below it when below is set; with no current row, both append
  // at the end. For example, with current row 3, insert puts the new row at 3 and add puts it at
  // 4.
  const std::size_t at = below || current < 0
                             ? (current < 0 ? cells.size() : static_cast<std::size_t>(current) + 1)
                             : static_cast<std::size_t>(current);
  // The min with size keeps the insertion point inside the table.
  cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(std::min(at, cells.size())), CurveRow{});
  setCells(cells);
}

void RouteWindow::deleteRows() {
  // Uses the fully selected rows, or the current row when none is fully selected.
  std::vector<int> rows;
  for (const QModelIndex& index : curves_->selectionModel()->selectedRows()) {
    rows.push_back(index.row());
  }
  if (rows.empty() && curves_->currentRow() >= 0) {
    rows.push_back(curves_->currentRow());
  }
  // Rows are deleted from the bottom up, so each erase leaves the indices still to be deleted
  // unchanged.
  std::sort(rows.rbegin(), rows.rend());
  CurveCells cells = cells_;
  for (const int row : rows) {
    if (static_cast<std::size_t>(row) < cells.size()) {
      cells.erase(cells.begin() + row);
    }
  }
  setCells(cells);
}

void RouteWindow::scheduleRecompute() {
  const bool large = shown_ && shown_->sections.sections.size() > kImmediateSections;
  recompute_->start(large ? kPauseMilliseconds : 0);
}

void RouteWindow::recomputeNow() {
  recompute_->stop();
  // This run's inputs include the curve cells, and its note is the full status of latest_ every
  // time.
  latest_ = std::make_shared<const RouteResult>(ComputeRouteInputs(inputs()));
  showProblems(*latest_);
  if (latest_->ok()) {
    shown_ = latest_;
    out_of_date_ = false;
    // The stations model takes a result only when it is accepted.
    model_->setResult(shown_);
    diagram_->setResult(shown_);
    showChecks(*shown_);
  } else {
    out_of_date_ = shown_ != nullptr;
  }
  caption_->setText(shown_ ? Q(route_note::ResultsCaption(*shown_, out_of_date_)) : QString());
  showNote(route_note::Status(*latest_));
}

QWidget* RouteWindow::createChecks() {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new QLabel(QStringLiteral("检查"), box));
  checks_ = new QTableWidget(0, 0, box);
  checks_->setObjectName("Checks");
  checks_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  checks_->verticalHeader()->hide();
  column->addWidget(checks_, 1);
  return box;
}

void RouteWindow::showChecks(const RouteResult& result) {
  const TextTable table = CheckTable(result.route, result.checks);
  // After the check table, the curve table is marked: each curve with a failing transition on its
  // first cell, and each curve with same-sign slopes on its I1 cell.
  checks_->clear();
  checks_->setColumnCount(static_cast<int>(table.front().size()));
  checks_->setRowCount(static_cast<int>(table.size()) - 1);
  QStringList headers;
  for (const TableCell& heading : table.front()) {
    headers << Q(heading.text);
  }
  checks_->setHorizontalHeaderLabels(headers);
  for (std::size_t r = 1; r < table.size(); ++r) {
    const TransitionCheck& check = result.checks[r - 1];
    const QColor colour =
        check.over_peak ? kOverLimit : (check.poor_drainage ? kPoorDrainage : QColor());
    for (std::size_t c = 0; c < table[r].size(); ++c) {
      auto* item = new QTableWidgetItem(Q(table[r][c].text));
      if (colour.isValid()) {
        item->setBackground(colour);
      }
      checks_->setItem(static_cast<int>(r) - 1, static_cast<int>(c), item);
    }
  }
  checks_->resizeColumnsToContents();
  // A curve one of whose transitions fails is marked in the curve table by its 交点 cell.
  filling_ = true;
  for (std::size_t i = 0; i < result.route.curves.size(); ++i) {
    // curve.line is the 1-based table row, hence line - 1. This runs after showProblems, so these
    // colours are laid over its reset.
    QTableWidgetItem* name = curves_->item(result.route.curves[i].line - 1, 0);
    const std::string failures = CurveFailures(result.checks, i);
    if (name != nullptr && !failures.empty()) {
      name->setBackground(kOverLimit);
      name->setToolTip(Q("检查：" + failures));
    }
  }
  // Slopes of the same sign: a note on the curve's I1 cell, never a refusal.
  for (const RouteCurve& curve : result.route.curves) {
    QTableWidgetItem* i1 = curves_->item(curve.line - 1, static_cast<int>(RouteColumn::I1));
    if (i1 != nullptr && SameSignSlopes(curve.i1, curve.i2)) {
      i1->setBackground(kPoorDrainage);
      i1->setToolTip(QString::fromUtf8(kSameSignNote));
    }
  }
  filling_ = false;
}

void RouteWindow::showProblems(const RouteResult& result) {
  // Clears every curve cell's background and tooltip, then marks each refused cell. Each problem
  // and note is added to its cell's tooltip on a line of its own, so several on one cell all show.
  filling_ = true;
  for (int r = 0; r < curves_->rowCount(); ++r) {
    for (int c = 0; c < kCurveCellColumnCount; ++c) {
      if (QTableWidgetItem* item = curves_->item(r, c)) {
        item->setBackground(QBrush());
        item->setToolTip(QString());
      }
    }
  }
  // Maps a column name to its index. An unknown name gives -1, for which item() returns null, and
  // the mark is skipped.
  const auto column_of = [](const std::string& name) {
    for (int c = 0; c < kCurveCellColumnCount; ++c) {
      if (name == ColumnName(static_cast<RouteColumn>(c))) {
        return c;
      }
    }
    return -1;
  };
  const auto add_tip = [](QTableWidgetItem* item, const std::string& text) {
    const QString before = item->toolTip();
    item->setToolTip((before.isEmpty() ? QString() : before + "\n") + Q(text));
  };
  for (const RouteProblem& problem : result.problems) {
    QTableWidgetItem* item = curves_->item(problem.line - 1, column_of(problem.column));
    if (item != nullptr) {
      item->setBackground(kRefused);
      add_tip(item, route_note::CellProblem(problem));
    }
  }
  // A note of a whole row goes on its 交点.
  for (const RouteNote& note : result.notes) {
    const int column = note.column.empty() ? 0 : column_of(note.column);
    if (QTableWidgetItem* item = curves_->item(note.line - 1, column)) {
      add_tip(item, route_note::CellNote(note));
    }
  }
  // The settings fields are cleared on every run, so a field stays marked only while its problem
  // lasts.
  for (QLineEdit* field : {interval_, from_, to_, i1_, width_, max_rate_, min_rate_}) {
    field->setStyleSheet(QString());
    field->setToolTip(QString());
  }
  for (const FieldProblem& problem : result.field_problems) {
    QLineEdit* field = problem.field == "DL"            ? interval_
                       : problem.field == "S"           ? from_
                       : problem.field == "E"           ? to_
                       : problem.field == "I1"          ? i1_
                       : problem.field == kWidthField   ? width_
                       : problem.field == kMaxRateField ? max_rate_
                                                        : min_rate_;
    field->setStyleSheet(QStringLiteral("background: rgb(255, 190, 190)"));
    field->setToolTip(Q(problem.message));
  }
  filling_ = false;
}

// Modified means the undo stack has moved from its clean point; undoing back to the saved state
// clears it.
bool RouteWindow::modified() const {
  return !undo_->isClean();
}

void RouteWindow::updateTitle() {
  setWindowTitle(Q(route_note::WindowTitle(QFileInfo(path_).fileName().toStdString())) +
                 (modified() ? QStringLiteral(" *") : QString()));
}

// Reads at most kMaxTableBytes and parses leniently. Only on success does it replace the cells,
// clear undo, remember the path and recompute. A read or parse failure keeps the current table and
// reports the first problem.
bool RouteWindow::openFile(const QString& path) {
  const FileRead read = ReadFileUpTo(QFile::encodeName(path).toStdString(), kMaxTableBytes);
  if (!read.ok) {
    showNote(route_note::kOpenFailed + read.why);
    return false;
  }
  // The file may lack I1 and I2: the field and the criteria table give them when it is read.
  RouteDefaults lenient;
  // With 0 for I1 and an empty criteria table as defaults, a file that lacks I1 and I2 still
  // opens.
  lenient.i1 = 0;
  lenient.criteria = SuperelevationCriteria{};
  const OpenedCells opened = CellsOfFile(read.bytes, lenient);
  if (!opened.problems.empty()) {
    showNote(route_note::kOpenFailed + RouteProblemMessage(opened.problems.front()));
    return false;
  }
  showCells(opened.cells);
  // Clearing after showCells makes the opened table the clean state. The path is set before
  // updateTitle names it.
  undo_->clear();
  path_ = path;
  QSettings().setValue("route/lastFile", path);
  // Recomputes at once so that the note can carry the status.
  recomputeNow();
  showNote(route_note::RouteOpened(NativePath(path), opened.cells.size()) + "；" +
           route_note::Status(*latest_));
  updateTitle();
  return true;
}

bool RouteWindow::saveFile(const QString& path) {
  // Writes cells_ as they stand. Only a full write marks the stack clean. The curve count in the
  // note comes from reading the saved cells again.
  const std::string bytes = CurveCellsFile(cells_);
  const Delivery written = WriteWholeFile(path, QByteArray::fromStdString(bytes));
  if (!written.ok()) {
    showNote(message::kSaveFailed + written.reason);
    return false;
  }
  path_ = path;
  QSettings().setValue("route/lastFile", path);
  undo_->setClean();
  showNote(route_note::RouteSaved(NativePath(path), ReadCurveCells(cells_).route.curves.size()));
  updateTitle();
  return true;
}

// On success the criteria are kept, the path is remembered for the next window, and the route is
// recomputed with them. On failure the criteria already in use stay.
bool RouteWindow::openCriteria(const QString& path) {
  const FileRead read = ReadFileUpTo(QFile::encodeName(path).toStdString(), kMaxTableBytes);
  if (!read.ok) {
    showNote(route_note::kCriteriaOpenFailed + read.why);
    return false;
  }
  const CriteriaRead criteria = ReadCriteria(read.bytes);
  if (!criteria.ok()) {
    showNote(route_note::kCriteriaOpenFailed + RouteProblemMessage(criteria.problems.front()));
    return false;
  }
  criteria_ = criteria.criteria;
  criteria_path_ = path;
  QSettings().setValue("route/criteriaFile", path);
  criteria_caption_->setText(Q(route_note::CriteriaCaption(QFileInfo(path).fileName().toStdString(),
                                                           criteria_->rows.size())));
  criteria_caption_->setToolTip(Q(NativePath(path)));
  recomputeNow();
  showNote(route_note::CriteriaOpened(NativePath(path), criteria_->rows.size()) + "；" +
           route_note::Status(*latest_));
  return true;
}

void RouteWindow::openCriteriaClicked() {
  // Starts in the criteria file's folder, or in the last curve table's folder when no criteria
  // file is open.
  const QString start =
      criteria_path_.isEmpty()
          ? QFileInfo(QSettings().value("route/lastFile").toString()).absolutePath()
          : QFileInfo(criteria_path_).absolutePath();
  const std::optional<QString> path = runner_->AskForOpenFile(
      QStringLiteral("打开超高取值表"), start,
      {QStringLiteral("超高取值表 (*.csv *.txt)"), QStringLiteral("所有文件 (*)")});
  if (path) {
    openCriteria(*path);
  }
}

void RouteWindow::openClicked() {
  const QString last = QSettings().value("route/lastFile").toString();
  // Starts in the folder of the last curve table opened or saved.
  const std::optional<QString> path = runner_->AskForOpenFile(
      QStringLiteral("打开曲线表"), QFileInfo(last).absolutePath(),
      {QStringLiteral("曲线表 (*.csv *.txt)"), QStringLiteral("所有文件 (*)")});
  if (path) {
    openFile(*path);
  }
}

bool RouteWindow::saveClicked() {
  // Suggests the current path, else the default name in the last file's folder, else the bare
  // default name. Returns true only when a file was chosen and written, which closeEvent relies
  // on.
  QString suggested = path_;
  if (suggested.isEmpty()) {
    const QString last = QSettings().value("route/lastFile").toString();
    suggested = last.isEmpty()
                    ? QStringLiteral("直曲表.csv")
                    : QFileInfo(last).absoluteDir().filePath(QStringLiteral("直曲表.csv"));
  }
  const std::optional<QString> path = runner_->AskForSaveFile(
      QStringLiteral("保存曲线表"), suggested, {QStringLiteral("CSV 文件 (*.csv)")});
  return path && saveFile(*path);
}

void RouteWindow::showNote(const std::string& text) {
  status_->setText(Q(text));
  // repaint() draws the note at once, before any long step that follows holds up the event loop.
  status_->repaint();
}

void RouteWindow::closeEvent(QCloseEvent* event) {
  // When DialogRunner::HoldClose returns true, nothing more is done here. Otherwise an unmodified
  // window closes. Save closes only if the save succeeds and Discard closes, while Cancel or a
  // failed save keeps the window open.
  if (DialogRunner::HoldClose(*this, *event)) {
    return;
  }
  if (!modified()) {
    event->accept();
    emit closed();
    return;
  }
  QMessageBox question(QMessageBox::Question, windowTitle(), Q(route_note::kUnsavedQuestion),
                       QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  question.setDefaultButton(QMessageBox::Save);
  const int answer = runner_->RunDialog(question);
  if (answer == QMessageBox::Discard || (answer == QMessageBox::Save && saveClicked())) {
    event->accept();
    emit closed();
    return;
  }
  event->ignore();
}
