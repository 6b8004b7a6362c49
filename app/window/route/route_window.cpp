// The route window: its parts, the edits and steps of the curve table, and its recomputation.
#include "app/window/route/route_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelection>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantMap>

#include "app/file_reading.h"
#include "app/messages.h"
#include "app/route_window_texts.h"
#include "app/window/dialogs/dialog_runner.h"
#include "app/window/files/file_writing.h"
#include "app/window/route/curve_cells_model.h"
#include "app/window/route/elevation_cells_model.h"
#include "app/window/route/equation_cells_model.h"
#include "app/window/route/memory_release.h"
#include "app/window/route/route_diagram_view.h"
#include "app/window/route/route_outputs.h"
#include "app/window/route/route_stations_model.h"
#include "entry/slope_sign.h"
#include "route/computing/transition_check.h"
#include "route/model/cross_section.h"
#include "route/model/route_limits.h"
#include "route/presenting/check_table.h"
#include "route/presenting/route_diagram.h"
#include "route/presenting/route_messages.h"
#include "route/presenting/section_fields.h"
#include "route/presenting/setting_refusals.h"
#include "route/presenting/subgrade_table.h"
#include "route/presenting/superelevation_table.h"
#include "route/presenting/table_paste.h"
#include "route/reading/curve_cells.h"
#include "route/reading/delimited_text.h"
#include "route/reading/equation_file.h"
#include "route/reading/section_settings.h"

namespace {

// The check's rows: red for 超限, amber for 排水不足.
const QColor kOverLimit(240, 150, 150);
const QColor kPoorDrainage(255, 210, 130);
// Beyond this many sections an edit waits for a pause in typing before it recomputes.
constexpr std::size_t kImmediateSections = 200'000;
constexpr int kPauseMilliseconds = 250;
// Beyond this many rows of curves a computation hands the memory it freed back to the system.
constexpr std::size_t kReleaseRows = 10'000;
// The crown's readings of the tables, by the absolute path of their files.
constexpr const char* kCrownReadingsKey = "route/crownReadings";
QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The 断链 table's rows as the history keeps them: in the first two cells of curve rows.
CurveCells EquationsAsRows(const EquationCells& equations) {
  CurveCells rows(equations.size());
  for (std::size_t i = 0; i < equations.size(); ++i) {
    rows[i][0] = equations[i][0];
    rows[i][1] = equations[i][1];
  }
  return rows;
}

// A table of typed cells over its model, its rows of one height: a pasted table of 80,000 rows
// is never measured row by row.
QTableView* CellsView(QWidget* parent, const char* name, QAbstractItemModel* model) {
  auto* table = new QTableView(parent);
  table->setObjectName(name);
  table->setModel(model);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->verticalHeader()->setDefaultSectionSize(parent->fontMetrics().height() + 8);
  return table;
}

// Sets each column of the table as wide as its heading and the widest of its texts, as the
// table's font and style draw them; the width of them all.
int FitColumns(QTableView& table, const std::vector<std::vector<std::string>>& texts) {
  QHeaderView* heading = table.horizontalHeader();
  const QFontMetrics cells = table.fontMetrics();
  // The item's text margins, a pixel for the text's layout rounding, and the grid line drawn
  // over the cell's right edge.
  const int cell_margin =
      2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1) + 2;
  const int heading_margin =
      2 * heading->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, heading) + 8;
  QAbstractItemModel* model = table.model();
  const bool wraps = (heading->defaultAlignment() & Qt::TextWordWrap) != 0;
  int total = 0;
  for (int c = 0; c < model->columnCount(); ++c) {
    // A heading that wraps at its blanks needs its widest word.
    const QString title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    int width = 0;
    for (const QString& word : wraps ? title.split(QLatin1Char(' ')) : QStringList{title}) {
      width = std::max(width, heading->fontMetrics().horizontalAdvance(word) + heading_margin);
    }
    if (static_cast<std::size_t>(c) < texts.size()) {
      for (const std::string& text : texts[static_cast<std::size_t>(c)]) {
        width = std::max(width, cells.horizontalAdvance(Q(text)) + cell_margin);
      }
    }
    table.setColumnWidth(c, width);
    total += width;
  }
  return total;
}

// An empty row stays below the last one filled, where the next equation is typed.
void KeepEmptyLastRow(EquationCells& equations) {
  if (equations.empty() || equations.back() != EquationRow{}) {
    equations.emplace_back();
  }
}

// A profile table as the history keeps it: its header's cells in the first row, its rows below.
CurveCells ElevationsAsRows(const ElevationCells& cells) {
  CurveCells rows(cells.rows.size() + 1);
  const auto copy = [](const std::vector<std::string>& from, CurveRow& to) {
    for (std::size_t c = 0; c < from.size() && c < to.size(); ++c) {
      to[c] = from[c];
    }
  };
  copy(cells.header, rows[0]);
  for (std::size_t i = 0; i < cells.rows.size(); ++i) {
    copy(cells.rows[i], rows[i + 1]);
  }
  return rows;
}

ElevationCells RowsAsElevations(const CurveCells& rows, ElevationTable table) {
  ElevationCells cells;
  if (rows.empty()) {
    cells.header = DefaultElevationHeader(table);
    return cells;
  }
  std::size_t width = 0;
  for (std::size_t c = 0; c < rows[0].size(); ++c) {
    if (!rows[0][c].empty()) {
      width = c + 1;
    }
  }
  cells.header.assign(rows[0].begin(), rows[0].begin() + static_cast<std::ptrdiff_t>(width));
  for (std::size_t i = 1; i < rows.size(); ++i) {
    cells.rows.emplace_back(rows[i].begin(), rows[i].begin() + static_cast<std::ptrdiff_t>(width));
  }
  return cells;
}

// An empty row stays below the last one filled, where the next point is typed.
void KeepEmptyLastRow(ElevationCells& cells) {
  const auto blank = [](const std::vector<std::string>& row) {
    return std::all_of(row.begin(), row.end(),
                       [](const std::string& cell) { return cell.empty(); });
  };
  if (cells.rows.empty() || !blank(cells.rows.back())) {
    cells.rows.emplace_back(cells.header.size());
  }
}

CellsTable HistoryTable(ElevationTable table) {
  return table == ElevationTable::Profile ? CellsTable::Profile : CellsTable::Ground;
}

EquationCells RowsAsEquations(const CurveCells& rows) {
  EquationCells equations(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    equations[i] = {rows[i][0], rows[i][1]};
  }
  return equations;
}

}  // namespace

RouteWindow::RouteWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  runner_ = std::make_unique<DialogRunner>(this);
  status_ = new QLabel(this);
  status_->setObjectName("RouteStatus");
  status_->setTextFormat(Qt::PlainText);
  // A long message is cut at the window's edge rather than widening it, whole in its tooltip.
  status_->setMinimumWidth(1);
  recompute_ = new QTimer(this);
  recompute_->setSingleShot(true);
  connect(recompute_, &QTimer::timeout, this, &RouteWindow::recomputeNow);

  auto* results = new QSplitter(Qt::Horizontal, this);
  auto* left = new QSplitter(Qt::Vertical, this);
  left->addWidget(createCurves());
  left->addWidget(createChecks());
  left->setStretchFactor(0, 2);
  left->setStretchFactor(1, 1);
  results->addWidget(left);
  results->addWidget(createResults());
  results->setStretchFactor(0, 1);
  results->setStretchFactor(1, 1);
  split_ = results;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(createSettings());
  layout->addWidget(createSection());
  layout->addWidget(createHeading());
  layout->addWidget(results, 1);
  layout->addWidget(createButtons());
  layout->addWidget(status_);
  createShortcuts();

  // Fits a 1366 × 768 screen at 1× and a 2560 × 1440 screen at 2×, and grows with the screen.
  const QRect screen = this->screen()->availableGeometry();
  resize(std::min(1280, screen.width() - 40), std::min(700, screen.height() - 60));
  curves_model_->setCells(CurveCells(8));
  FitColumns(*curves_, {});
  stations_width_ = FitColumns(*stations_, {});
  equations_model_->setCells(EquationCells(3));
  for (ElevationCellsModel* model : {profile_model_, ground_model_}) {
    model->setCells(
        {DefaultElevationHeader(model->table()), std::vector<std::vector<std::string>>(4)});
  }
  scheduleRecompute();
  // Current before the table takes the focus, which would otherwise make its first cell current
  // as if the user had chosen that curve.
  curves_->setCurrentIndex(curves_model_->index(0, 0));
  updateTitle();
  const QString criteria = QSettings().value("route/criteriaFile").toString();
  if (!criteria.isEmpty()) {
    openCriteria(criteria, QSettings().value("route/criteriaSheet").toString().toStdString());
  }
}

RouteWindow::~RouteWindow() = default;

QWidget* RouteWindow::createSettings() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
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
  min_rate_->setText(
      settings.value("route/minRate", QString::fromUtf8(kDefaultMinRateText)).toString());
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
  field("路拱横坡 I1（%）", "DefaultI1", i1_);
  interval_->setText(QString::fromUtf8(kDefaultIntervalText));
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
  criteria_caption_ = new QLabel(Q(route_note::CriteriaCaption("", 0)), box);
  criteria_caption_->setObjectName("CriteriaCaption");
  criteria_caption_->setTextFormat(Qt::PlainText);
  row->addWidget(criteria_caption_);
  return box;
}

QWidget* RouteWindow::createSection() {
  auto* box = new QWidget(this);
  box->setObjectName("Section");
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  QSettings settings;
  for (const SectionOption& option : SectionOptions()) {
    // Kept with the settings under the option's name: "route/section/pavement".
    const QString key = QStringLiteral("route/section/") + QString::fromLatin1(option.option + 2);
    const QString stored = settings.value(key).toString();
    row->addWidget(new QLabel(QString::fromStdString(SectionFieldCaption(option.id)), box));
    QStringList choices;
    for (const std::string& name : SectionFieldChoices(option.id)) {
      choices.append(QString::fromStdString(name));
    }
    QWidget* field = nullptr;
    if (!choices.isEmpty()) {
      auto* choice = new QComboBox(box);
      choice->addItems(choices);
      choice->setCurrentIndex(std::max<qsizetype>(0, choices.indexOf(stored)));
      connect(choice, &QComboBox::currentIndexChanged, this, [this, choice, key] {
        QSettings().setValue(key, choice->currentText());
        scheduleRecompute();
      });
      field = choice;
    } else {
      auto* edit = new QLineEdit(box);
      edit->setText(stored);
      edit->setMaximumWidth(90);
      edit->setPlaceholderText(option.text == &SectionTexts::shoulder_slope
                                   ? QStringLiteral("同 I1")
                                   : QStringLiteral("未给出"));
      connect(edit, &QLineEdit::textEdited, this, [this, key](const QString& text) {
        QSettings().setValue(key, text);
        scheduleRecompute();
      });
      field = edit;
    }
    field->setObjectName(QString::fromLatin1(option.option + 2));
    row->addWidget(field);
    section_fields_.emplace_back(option.id, field);
  }
  row->addStretch(1);
  return box;
}

QWidget* RouteWindow::settingField(SettingField name) const {
  const std::pair<SettingField, QWidget*> fields[] = {{SettingField::Interval, interval_},
                                                      {SettingField::From, from_},
                                                      {SettingField::To, to_},
                                                      {SettingField::I1, i1_},
                                                      {SettingField::Width, width_},
                                                      {SettingField::MaxRate, max_rate_},
                                                      {SettingField::MinRate, min_rate_}};
  for (const auto& [field, widget] : fields) {
    if (field == name) {
      return widget;
    }
  }
  for (const auto& [field, widget] : section_fields_) {
    if (field == name) {
      return widget;
    }
  }
  return nullptr;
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
  reviewer_ = field("审核", "Reviewer", 1);
  date_ = field("日期", "Date", 1);
  drawing_ = field("图号", "Drawing", 1);
  return box;
}

RouteOutputSource RouteWindow::outputSource() const {
  return {
      shown_,
      QFileInfo(path_).fileName().toStdString(),
      {project_->text().toStdString(), section_->text().toStdString(),
       designer_->text().toStdString(), checker_->text().toStdString(), date_->text().toStdString(),
       reviewer_->text().toStdString(), drawing_->text().toStdString()},
      subgrade_ && subgrade_->result == shown_ ? subgrade_ : nullptr};
}

QWidget* RouteWindow::createCurves() {
  curves_model_ = new CurveCellsModel(this);
  curves_ = CellsView(this, "Curves", curves_model_);
  // Each column as wide as its heading and its widest cell (fitCurveColumns), the last one
  // taking what is left.
  curves_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  curves_->horizontalHeader()->setStretchLastSection(true);
  const int station = fontMetrics().horizontalAdvance(QStringLiteral("K00+000.000")) + 12;
  connect(curves_model_, &CurveCellsModel::cellEdited, this, &RouteWindow::cellEdited);
  // The 断链 table and the profile's tables under the curves, one tab each: a few rows, edited
  // and pasted as the curves are.
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(curves_, 3);
  auto* tabs = new QTabWidget(box);
  tabs->setObjectName("SideTables");
  auto* equations_page = new QWidget(tabs);
  auto* equations_column = new QVBoxLayout(equations_page);
  equations_column->setContentsMargins(2, 2, 2, 2);
  auto* equations_line = new QHBoxLayout;
  auto* open_equations = new QPushButton(QStringLiteral("打开断链表…"), equations_page);
  open_equations->setObjectName("OpenEquations");
  open_equations->setAutoDefault(false);
  connect(open_equations, &QPushButton::clicked, this, &RouteWindow::openEquationsClicked);
  equations_line->addWidget(open_equations);
  equations_line->addStretch(1);
  equations_column->addLayout(equations_line);
  equations_model_ = new EquationCellsModel(this);
  equations_ = CellsView(equations_page, "Equations", equations_model_);
  equations_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  for (int c = 0; c < 2; ++c) {
    equations_->setColumnWidth(c, 2 * station);
  }
  connect(equations_model_, &EquationCellsModel::cellEdited, this, &RouteWindow::equationEdited);
  equations_column->addWidget(equations_, 1);
  tabs->addTab(equations_page, QString::fromUtf8(route_note::kEquationsTable));
  tabs->addTab(createElevations(ElevationTable::Profile),
               QString::fromUtf8(route_note::kProfileTable));
  tabs->addTab(createElevations(ElevationTable::Ground),
               QString::fromUtf8(route_note::kGroundTable));
  column->addWidget(tabs, 2);
  return box;
}

QWidget* RouteWindow::createElevations(ElevationTable table) {
  const bool profile = table == ElevationTable::Profile;
  const char* caption = profile ? route_note::kProfileTable : route_note::kGroundTable;
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(2, 2, 2, 2);
  auto* line = new QHBoxLayout;
  auto* open = new QPushButton(
      QStringLiteral("打开") + QString::fromUtf8(caption) + QStringLiteral("…"), page);
  open->setObjectName(profile ? "OpenProfile" : "OpenGround");
  open->setAutoDefault(false);
  connect(open, &QPushButton::clicked, this, [this, table] { openElevationsClicked(table); });
  line->addWidget(open);
  auto* hint = new QLabel(profile ? QStringLiteral("变坡点桩号、高程、竖曲线半径（R，或 T、L）")
                                  : QStringLiteral("桩号、地面高程（可不给）"),
                          page);
  hint->setObjectName(profile ? "ProfileHint" : "GroundHint");
  line->addWidget(hint);
  line->addStretch(1);
  column->addLayout(line);
  auto* model = new ElevationCellsModel(table, caption, this);
  auto* view = CellsView(page, profile ? "Profile" : "Ground", model);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view->horizontalHeader()->setStretchLastSection(true);
  view->horizontalHeader()->setDefaultSectionSize(
      fontMetrics().horizontalAdvance(QStringLiteral("K00+000.000")) + 24);
  connect(
      model, &ElevationCellsModel::cellEdited, this,
      [this, table](int row, int c, const QString& text) { elevationEdited(table, row, c, text); });
  column->addWidget(view, 1);
  (profile ? profile_ : ground_) = view;
  (profile ? profile_model_ : ground_model_) = model;
  return page;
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
  copy_rows->setShortcut(QKeySequence::Copy);
  copy_rows->setShortcutContext(Qt::WidgetShortcut);
  connect(copy_rows, &QAction::triggered, this, &RouteWindow::copySelectedRows);
  stations_->addAction(copy_rows);
  stations_->setContextMenuPolicy(Qt::ActionsContextMenu);
  stations_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Fixed heights: a million rows are never measured one by one.
  stations_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  stations_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  stations_->verticalHeader()->hide();
  // Each column as wide as its heading and its widest cell, the headings in two lines where
  // they have a blank (左侧横坡 / Ip(L)（%）), so that the numbers under them need no more room.
  stations_->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter) |
                                                     Qt::Alignment(Qt::TextWordWrap));
  stations_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  stations_->horizontalHeader()->setStretchLastSection(true);
  stations_->horizontalHeader()->setMinimumHeight(
      stations_->horizontalHeader()->sizeHint().height() +
      stations_->horizontalHeader()->fontMetrics().lineSpacing());
  // The sign convention under the diagram, so that its curves read one way only.
  auto* drawing = new QWidget(split);
  auto* under = new QVBoxLayout(drawing);
  under->setContentsMargins(0, 0, 0, 0);
  // Above the diagram, with a cross section: the halves' slopes or the three heights.
  diagram_switch_ = new QWidget(drawing);
  diagram_switch_->setObjectName("DiagramSwitch");
  auto* switch_line = new QHBoxLayout(diagram_switch_);
  switch_line->setContentsMargins(0, 0, 0, 0);
  auto* slopes = new QRadioButton(Q(route_note::kDiagramSlopes), diagram_switch_);
  slopes->setObjectName("DiagramSlopes");
  slopes->setChecked(true);
  auto* heights = new QRadioButton(Q(route_note::kDiagramHeights), diagram_switch_);
  heights->setObjectName("DiagramHeights");
  switch_line->addWidget(slopes);
  switch_line->addWidget(heights);
  switch_line->addStretch(1);
  connect(heights, &QRadioButton::toggled, diagram_, &RouteDiagramView::setShowsHeights);
  diagram_switch_->hide();
  under->addWidget(diagram_switch_);
  under->addWidget(diagram_, 1);
  auto* legend = new QLabel(QString::fromUtf8(kSlopeConventionShort), drawing);
  legend->setObjectName("SlopeLegend");
  legend->setToolTip(QString::fromUtf8(kSlopeConvention));
  // Beside it, what the results are of: the range and DL, and whether they are out of date, cut
  // at the window's edge rather than widening it, the whole text in its tooltip.
  caption_ = new QLabel(drawing);
  caption_->setObjectName("ResultsCaption");
  caption_->setMinimumWidth(1);
  caption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* line = new QHBoxLayout;
  line->addWidget(legend);
  line->addWidget(caption_, 1);
  under->addLayout(line);
  split->addWidget(drawing);
  split->addWidget(stations_);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  connect(diagram_, &RouteDiagramView::sectionClicked, this, [this](int section) {
    const int row = model_->rowOfSection(static_cast<std::size_t>(section));
    stations_->selectRow(row);
    stations_->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtCenter);
  });
  connect(stations_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            const RouteResult* result = model_->result();
            if (!current.isValid() || result == nullptr) {
              diagram_->setMarker(std::nullopt);
              return;
            }
            diagram_->setMarker(model_->distanceOfRow(current.row()));
          });
  // Only the user's choice moves the views: a table filled or opened leaves the whole route.
  connect(curves_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) {
            if (current.isValid() && curves_->hasFocus()) {
              focusOnCurve(current.row());
            }
          });
  // A click on the curve that is already current shows it again.
  connect(curves_, &QTableView::clicked, this,
          [this](const QModelIndex& index) { focusOnCurve(index.row()); });
  return split;
}

void RouteWindow::focusOnCurve(int row) {
  if (!shown_) {
    return;
  }
  const std::optional<CurveFocus> focus =
      FocusOnCurve(shown_->route, shown_->sections, shown_->settings.interval, row + 1);
  if (!focus) {
    return;
  }
  diagram_->showRange(focus->from, focus->to);
  stations_->scrollTo(model_->index(model_->rowOfSection(focus->first_row), 0),
                      QAbstractItemView::PositionAtTop);
}

void RouteWindow::copySelectedRows() {
  std::vector<std::size_t> rows;
  for (const QItemSelectionRange& range : stations_->selectionModel()->selection()) {
    for (int r = range.top(); r <= range.bottom(); ++r) {
      rows.push_back(static_cast<std::size_t>(r));
    }
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  if (model_->subgrade() != nullptr) {
    CopySubgradeRows(outputSource(), rows, {*runner_, *status_});
  } else {
    CopyRouteRows(outputSource(), rows, {*runner_, *status_});
  }
}

QWidget* RouteWindow::createButtons() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  const auto source = [this] { return outputSource(); };
  const RouteOutputPlace place{*runner_, *status_};
  struct Button {
    const char* caption;
    const char* name;
    std::function<void()> run;
  };
  const Button buttons[] = {
      {"打开…", "Open", [this] { openClicked(); }},
      {"保存…", "Save", [this] { saveClicked(); }},
      {"插入行", "InsertRow", [this] { insertRow(false); }},
      {"添加行", "AddRow", [this] { insertRow(true); }},
      {"删除行", "DeleteRows", [this] { deleteRows(); }},
      {"复制超高表", "CopyTable", [source, place] { CopyRouteTable(source(), place); }},
      {"导出 CSV…", "ExportCsv", [source, place] { ExportRouteCsv(source(), place); }},
      {"导出 Excel…", "ExportXlsx", [source, place] { ExportRouteXlsx(source(), place); }},
      {"导出 DXF…", "ExportDxf", [source, place] { ExportRouteDxf(source(), place); }},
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
  // The 路基设计表's outputs under one button, for a valid profile.
  auto* subgrade = new QPushButton(QString::fromUtf8(route_note::kSubgradeButton), box);
  subgrade->setObjectName("Subgrade");
  subgrade->setAutoDefault(false);
  auto* menu = new QMenu(subgrade);
  const Button outputs[] = {
      {"导出 CSV…", "SubgradeCsv", [source, place] { ExportSubgradeCsv(source(), place); }},
      {"导出 Excel…", "SubgradeXlsx", [source, place] { ExportSubgradeXlsx(source(), place); }},
      {"保存 PDF…", "SubgradePdf", [source, place] { SaveSubgradeReportPdf(source(), place); }},
      {"打印预览…", "SubgradePreview", [source, place] { PreviewSubgradeReport(source(), place); }},
      {"打印", "SubgradePrint", [source, place] { PrintSubgradeReport(source(), place); }},
  };
  for (const Button& spec : outputs) {
    QAction* action = menu->addAction(QString::fromUtf8(spec.caption));
    action->setObjectName(spec.name);
    connect(action, &QAction::triggered, this, spec.run);
  }
  subgrade->setMenu(menu);
  row->addWidget(subgrade);
  row->addStretch(1);
  return box;
}

void RouteWindow::createShortcuts() {
  const auto add = [this](QKeySequence keys, std::function<void()> run) {
    auto* action = new QAction(this);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, std::move(run));
    addAction(action);
  };
  add(QKeySequence::Paste, [this] {
    const QString text = QApplication::clipboard()->text();
    const auto focused = [](QWidget* table) {
      return table->hasFocus() || table->isAncestorOf(QApplication::focusWidget());
    };
    if (focused(equations_)) {
      pasteEquations(text);
    } else if (focused(profile_)) {
      pasteElevations(ElevationTable::Profile, text);
    } else if (focused(ground_)) {
      pasteElevations(ElevationTable::Ground, text);
    } else {
      pasteText(text);
    }
  });
  add(QKeySequence::Undo, [this] { undo(); });
  add(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { redo(); });
  add(QKeySequence::Open, [this] { openClicked(); });
  add(QKeySequence::Save, [this] { saveClicked(); });
  add(QKeySequence::Print, [this] { PrintRouteReport(outputSource(), {*runner_, *status_}); });
}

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
  inputs.texts.crown = crown_.value_or(CrownReading::Ask);
  inputs.criteria = criteria_;
  for (std::size_t i = 0; i < section_fields_.size(); ++i) {
    QWidget* field = section_fields_[i].second;
    const auto* choice = qobject_cast<const QComboBox*>(field);
    inputs.texts.section.*SectionOptions()[i].text =
        (choice != nullptr ? choice->currentText() : static_cast<QLineEdit*>(field)->text())
            .toStdString();
  }
  return inputs;
}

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
  dropped_steps_ += history_.Record(*before, change);
  showChange(std::move(change));
}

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
    curves_model_->change(std::move(change));
    FitColumns(*curves_, WidestCellTexts(curves_model_->cells()));
  }
  updateTitle();
  scheduleRecompute();
}

void RouteWindow::setCells(const CurveCells& cells) {
  changeCells(ChangeBetween(curves_model_->cells(), cells));
}

void RouteWindow::undo() {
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
  change.table = CellsTable::Equations;
  changeCells(std::move(change));
}

void RouteWindow::equationEdited(int row, int column, const QString& text) {
  EquationCells equations = equations_model_->cells();
  equations[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text.toStdString();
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
  cells_row.resize(std::max(cells_row.size(), static_cast<std::size_t>(column) + 1));
  cells_row[static_cast<std::size_t>(column)] = text.toStdString();
  KeepEmptyLastRow(cells);
  setElevations(table, cells);
}

void RouteWindow::pasteElevations(ElevationTable table, const QString& text) {
  const QModelIndex current = elevationsTable(table)->currentIndex();
  const PastePlace place = current.isValid()
                               ? PastePlace{static_cast<std::size_t>(current.row()),
                                            static_cast<std::size_t>(current.column())}
                               : PastePlace{};
  std::optional<ElevationCells> cells =
      PasteElevationCells(table, elevationsModel(table)->cells(), text.toStdString(), place);
  if (!cells) {
    showNote(route_note::kPasteRefused + std::string(route_note::kNoTableRead));
    return;
  }
  KeepEmptyLastRow(*cells);
  setElevations(table, *cells);
  recomputeNow();
}

bool RouteWindow::openElevations(ElevationTable table, const QString& path) {
  const char* caption =
      table == ElevationTable::Profile ? route_note::kProfileTable : route_note::kGroundTable;
  std::string sheet;
  const std::optional<TableFileText> read = readTableFile(path, caption, sheet);
  if (!read) {
    return false;
  }
  if (!read->ok) {
    showNote(route_note::ElevationOpenFailed(caption) + read->why);
    return false;
  }
  std::optional<ElevationCells> cells = ElevationCellsOfText(table, read->bytes);
  if (!cells) {
    showNote(route_note::ElevationOpenFailed(caption) + route_note::kNoTableRead);
    return false;
  }
  const std::size_t rows = cells->rows.size();
  KeepEmptyLastRow(*cells);
  setElevations(table, *cells);
  (table == ElevationTable::Profile ? profile_path_ : ground_path_) = path;
  recomputeNow();
  showNote(route_note::ElevationOpened(caption, NativePath(path), rows) +
           (sheet.empty() ? "" : "，" + route_note::SheetRead(sheet)) + "；" + statusNote());
  return true;
}

void RouteWindow::openElevationsClicked(ElevationTable table) {
  const char* caption =
      table == ElevationTable::Profile ? route_note::kProfileTable : route_note::kGroundTable;
  const std::optional<QString> path = runner_->AskForOpenFile(
      QStringLiteral("打开") + QString::fromUtf8(caption),
      QFileInfo(QSettings().value("route/lastFile").toString()).absolutePath(),
      {QString::fromUtf8(caption) + QStringLiteral(" ") +
           QString::fromUtf8(route_note::kTableFileTypes),
       QStringLiteral("所有文件 (*)")});
  if (path) {
    openElevations(table, *path);
  }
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
  if (!problem.ok()) {
    showNote(route_note::kPasteRefused + RouteProblemMessage(problem));
    return;
  }
  KeepEmptyLastRow(equations);
  setEquations(equations);
  recomputeNow();
}

void RouteWindow::cellEdited(int row, int column, const QString& text) {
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
  changeCells(std::move(*paste.change));
  paste.change.reset();
  recomputeNow();
  if (latest_->ok()) {
    showNote(route_note::PasteNote(paste) + "；" + statusNote());
  }
}

void RouteWindow::insertRow(bool below) {
  const std::size_t size = curves_model_->cells().size();
  const int current = curves_->currentIndex().row();
  const std::size_t at = below || current < 0
                             ? (current < 0 ? size : static_cast<std::size_t>(current) + 1)
                             : static_cast<std::size_t>(current);
  changeCells({std::min(at, size), 0, {CurveRow{}}});
}

void RouteWindow::deleteRows() {
  std::vector<int> rows;
  for (const QModelIndex& index : curves_->selectionModel()->selectedRows()) {
    rows.push_back(index.row());
  }
  if (rows.empty() && curves_->currentIndex().row() >= 0) {
    rows.push_back(curves_->currentIndex().row());
  }
  std::sort(rows.rbegin(), rows.rend());
  CurveCells cells = curves_model_->cells();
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
  // A refused result goes before the next is computed: a long refused table is held once.
  if (latest_ != shown_) {
    latest_ = std::make_shared<const RouteResult>();
  }
  RouteResult result = ComputeRouteInputs(settingsInputs(), curves_model_->cells());
  curves_model_->setMarks(result);
  equations_model_->setMarks(result);
  status_text_ = route_note::Status(result);
  std::optional<std::string> crown_question;
  for (const RouteProblem& problem : result.problems) {
    if (problem.fault == RouteFault::CrownSignUnknown) {
      crown_question = problem.text;
    }
  }
  if (!result.ok() && result.problems.size() > 1) {
    // The curve table's marks hold every problem; the status line has said how many there are.
    result.problems.resize(1);
    result.problems.shrink_to_fit();
  }
  latest_ = std::make_shared<const RouteResult>(std::move(result));
  showProblems(*latest_);
  if (latest_->ok()) {
    shown_ = latest_;
    out_of_date_ = false;
    diagram_->setResult(shown_);
    diagram_switch_->setVisible(diagram_->hasHeights());
    showChecks(*shown_);
    recomputeProfile();
  } else {
    out_of_date_ = shown_ != nullptr;
  }
  caption_->setText(shown_ ? Q(route_note::ResultsCaption(*shown_, out_of_date_)) : QString());
  caption_->setToolTip(caption_->text());
  showNote(statusNote());
  // A long table's reading and its problems leave many megabytes free amid the heap.
  if (curves_model_->cells().size() > kReleaseRows) {
    ReleaseFreedMemory();
  }
  if (crown_question && !crown_ && !crown_declined_ && !asking_crown_) {
    // A table opened before the window is shown is asked about over the window, once shown.
    if (isVisible()) {
      askCrownReading(*crown_question);
    } else {
      crown_pending_ = *crown_question;
    }
  }
}

void RouteWindow::askCrownReading(const std::string& i1) {
  asking_crown_ = true;
  QMessageBox question(QMessageBox::Question, windowTitle(), Q(route_note::CrownQuestion(i1)),
                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
  question.setObjectName("CrownQuestion");
  question.button(QMessageBox::Yes)->setText(Q(route_note::CrownAsMagnitude(i1)));
  question.button(QMessageBox::No)->setText(Q(route_note::CrownAsWritten(i1)));
  question.setDefaultButton(QMessageBox::Yes);
  const int answer = runner_->RunDialog(question);
  asking_crown_ = false;
  if (answer == QMessageBox::Yes || answer == QMessageBox::No) {
    crown_ = answer == QMessageBox::Yes ? CrownReading::Magnitude : CrownReading::AsWritten;
    rememberCrownReading(path_);
    recomputeNow();
  } else {
    crown_declined_ = true;
  }
}

void RouteWindow::setCrownReading(CrownReading reading) {
  crown_ = reading;
  crown_declined_ = false;
  crown_pending_.reset();
  rememberCrownReading(path_);
  scheduleRecompute();
}

void RouteWindow::rememberCrownReading(const QString& path) {
  if (path.isEmpty() || !crown_) {
    return;
  }
  QSettings settings;
  QVariantMap readings = settings.value(kCrownReadingsKey).toMap();
  readings.insert(QFileInfo(path).absoluteFilePath(), *crown_ == CrownReading::Magnitude
                                                          ? QStringLiteral("magnitude")
                                                          : QStringLiteral("asWritten"));
  settings.setValue(kCrownReadingsKey, readings);
}

void RouteWindow::recomputeProfile() {
  ProfileRequest request;
  request.profile_cells = &profile_model_->cells();
  request.ground_cells = &ground_model_->cells();
  ProfileAnswer answer = AnswerProfileRequest(request, shown_->route, shown_->settings);
  profile_model_->setMarks(answer.profile.problems);
  ground_model_->setMarks(answer.ground.problems);
  subgrade_ = ShowSubgrade(shown_, answer);
  if (subgrade_) {
    auto shown = std::make_shared<SubgradeShown>(*subgrade_);
    shown->profile_file = QFileInfo(profile_path_).fileName().toStdString();
    shown->ground_file =
        answer.ground_given ? QFileInfo(ground_path_).fileName().toStdString() : std::string();
    subgrade_ = std::move(shown);
  }
  profile_status_ = route_note::ProfileStatus(answer, shown_->settings.method.section.has_value(),
                                              subgrade_ ? subgrade_->stations.size() : 0);
  model_->setResult(shown_, subgrade_);
  std::vector<std::vector<std::string>> widest =
      SuperelevationWidestTexts(shown_->route, shown_->settings, shown_->sections);
  if (subgrade_) {
    // The elevations' columns as wide as their texts at the first and last rows.
    const SubgradeSource source = subgrade_->source();
    const TableColumns columns = ColumnsOfTable(shown_->route, shown_->settings);
    for (const std::size_t row : {std::size_t{0}, subgrade_->stations.size() - 1}) {
      const TextRow cells = SubgradeCells(source, subgrade_->stations[row], row + 1, columns);
      widest.resize(std::max(widest.size(), cells.size()));
      for (std::size_t c = 0; c < cells.size(); ++c) {
        widest[c].push_back(cells[c].text);
      }
    }
  }
  stations_width_ = FitColumns(*stations_, widest);
  diagram_->setProfile(subgrade_);
}

std::string RouteWindow::statusNote() {
  std::string note = status_text_ + (shown_ == latest_ ? profile_status_ : std::string());
  if (dropped_steps_ > 0) {
    note += "；" + route_note::UndoStepsDropped(dropped_steps_);
    dropped_steps_ = 0;
  }
  return note;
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
  // The verdict beside the transition it judges, read without scrolling.
  QHeaderView* heading = checks_->horizontalHeader();
  const int verdict = heading->visualIndex(checks_->columnCount() - 1);
  const int beside = static_cast<int>(kCheckTransitionColumn) + 1;
  if (verdict >= 0 && verdict != beside) {
    heading->moveSection(verdict, beside);
  }
}

void RouteWindow::showProblems(const RouteResult& result) {
  std::vector<QWidget*> fields = {interval_, from_, to_, i1_, width_, max_rate_, min_rate_};
  for (const auto& section : section_fields_) {
    fields.push_back(section.second);
  }
  for (QWidget* field : fields) {
    field->setStyleSheet(QString());
    field->setToolTip(QString());
  }
  for (const FieldProblem& problem : result.field_problems) {
    QWidget* field = settingField(problem.field);
    if (field == nullptr) {
      continue;
    }
    field->setStyleSheet(QStringLiteral("background: rgb(255, 190, 190)"));
    field->setToolTip(Q(SettingRefusalMessage(problem)));
  }
}

bool RouteWindow::modified() const {
  return !history_.Clean();
}

void RouteWindow::updateTitle() {
  setWindowTitle(Q(route_note::WindowTitle(QFileInfo(path_).fileName().toStdString())) +
                 (modified() ? QStringLiteral(" *") : QString()));
}

std::optional<std::string> RouteWindow::askSheet(const QString& path,
                                                 const std::vector<std::string>& sheets,
                                                 const char* table) {
  QInputDialog question(this);
  question.setObjectName("SheetQuestion");
  question.setWindowTitle(Q(route_note::kChooseSheet));
  question.setLabelText(
      Q(route_note::SheetQuestion(QFileInfo(path).fileName().toStdString(), sheets.size(), table)));
  QStringList names;
  for (const std::string& sheet : sheets) {
    names << Q(sheet);
  }
  question.setComboBoxItems(names);
  question.setComboBoxEditable(false);
  question.setTextValue(names.front());
  if (runner_->RunDialog(question) != QDialog::Accepted) {
    return std::nullopt;
  }
  return question.textValue().toStdString();
}

std::optional<TableFileText> RouteWindow::readTableFile(const QString& path, const char* table,
                                                        std::string& sheet) {
  const std::string wanted = std::exchange(sheet, std::string());
  const std::string name = path.toStdString();
  FileRead read = ReadFileUpTo(QFile::encodeName(path).toStdString(),
                               std::max(kMaxTableBytes, kMaxWorkbookBytes), FileKinds::RegularOnly);
  if (!read.ok) {
    return TableFileText{false, {}, read.why};
  }
  if (!IsWorkbookFile(read.bytes, name)) {
    // A text table's reader refuses it beyond its own limit.
    if (read.bytes.size() > static_cast<std::size_t>(kMaxTableBytes) + 1) {
      read.bytes.resize(static_cast<std::size_t>(kMaxTableBytes) + 1);
    }
    return TableFileText{true, std::move(read.bytes), {}};
  }
  // The work owns what it uses: a cancelled wait leaves it to end on its own.
  auto bytes = std::make_shared<const std::string>(std::move(read.bytes));
  auto workbook = std::make_shared<WorkbookSheet>();
  const auto read_sheet = [&](const std::string& named) {
    return runner_->WaitFor(route_note::kReadingWorkbook, [bytes, workbook, named] {
      *workbook = ReadWorkbookSheet(*bytes, named);
    });
  };
  if (!read_sheet(wanted)) {
    return std::nullopt;
  }
  if (wanted.empty() && workbook->ok() && workbook->sheets.size() > 1) {
    const std::optional<std::string> chosen = askSheet(path, workbook->sheets, table);
    if (!chosen) {
      return std::nullopt;
    }
    if (*chosen != workbook->sheet && !read_sheet(*chosen)) {
      return std::nullopt;
    }
  }
  if (!workbook->ok()) {
    return TableFileText{false, {}, WorkbookFaultMessage(*workbook)};
  }
  sheet = workbook->sheet;
  return TableFileText{true, DelimitedTextOfSheet(workbook->rows), {}};
}

bool RouteWindow::openFile(const QString& path) {
  std::string sheet;
  const std::optional<TableFileText> read = readTableFile(path, "曲线表", sheet);
  if (!read) {
    return false;
  }
  if (!read->ok) {
    showNote(route_note::kOpenFailed + read->why);
    return false;
  }
  // The file may lack I1 and I2: the field and the criteria table give them when it is read.
  RouteDefaults lenient;
  lenient.i1 = 0;
  lenient.criteria = SuperelevationCriteria{};
  const OpenedCells opened = CellsOfFile(read->bytes, lenient);
  if (!opened.problems.empty()) {
    showNote(route_note::kOpenFailed + RouteProblemMessage(opened.problems.front()));
    return false;
  }
  curves_model_->setCells(opened.cells);
  FitColumns(*curves_, WidestCellTexts(curves_model_->cells()));
  EquationCells equations = opened.equations;
  equations.resize(std::max<std::size_t>(equations.size() + 1, 3));
  equations_model_->setCells(std::move(equations));
  history_.Clear();
  dropped_steps_ = 0;
  path_ = path;
  updateTitle();
  // Another table: its own answer, if it was given before, else the question again.
  const QString reading = QSettings()
                              .value(kCrownReadingsKey)
                              .toMap()
                              .value(QFileInfo(path).absoluteFilePath())
                              .toString();
  crown_ = reading == QStringLiteral("magnitude")   ? std::optional(CrownReading::Magnitude)
           : reading == QStringLiteral("asWritten") ? std::optional(CrownReading::AsWritten)
                                                    : std::nullopt;
  crown_declined_ = false;
  crown_pending_.reset();
  QSettings().setValue("route/lastFile", path);
  // Every save dialog starts beside the curve table, where its outputs belong.
  runner_->setSaveFolder(QFileInfo(path).absolutePath());
  recomputeNow();
  showNote(route_note::RouteOpened(NativePath(path), opened.cells.size()) +
           (sheet.empty() ? "" : "，" + route_note::SheetRead(sheet)) + "；" + statusNote());
  updateTitle();
  return true;
}

bool RouteWindow::saveFile(const QString& path) {
  const std::string bytes = CurveCellsFile(curves_model_->cells(), equations_model_->cells());
  const Delivery written = WriteWholeFile(path, QByteArray::fromStdString(bytes));
  if (!written.ok()) {
    showNote(message::kSaveFailed + written.reason);
    return false;
  }
  path_ = path;
  rememberCrownReading(path);
  QSettings().setValue("route/lastFile", path);
  runner_->setSaveFolder(QFileInfo(path).absolutePath());
  history_.SetClean();
  showNote(route_note::RouteSaved(NativePath(path),
                                  ReadCurveCells(curves_model_->cells()).route.curves.size()));
  updateTitle();
  return true;
}

bool RouteWindow::openCriteria(const QString& path, const std::string& named_sheet) {
  std::string sheet = named_sheet;
  const std::optional<TableFileText> read = readTableFile(path, "超高取值表", sheet);
  if (!read) {
    return false;
  }
  if (!read->ok) {
    showNote(route_note::kCriteriaOpenFailed + read->why);
    return false;
  }
  const CriteriaRead criteria = ReadCriteria(read->bytes);
  if (!criteria.ok()) {
    showNote(route_note::kCriteriaOpenFailed + RouteProblemMessage(criteria.problems.front()));
    return false;
  }
  criteria_ = criteria.criteria;
  criteria_path_ = path;
  QSettings().setValue("route/criteriaFile", path);
  QSettings().setValue("route/criteriaSheet", Q(sheet));
  criteria_caption_->setText(Q(route_note::CriteriaCaption(QFileInfo(path).fileName().toStdString(),
                                                           criteria_->rows.size())));
  criteria_caption_->setToolTip(Q(NativePath(path)));
  recomputeNow();
  showNote(route_note::CriteriaOpened(NativePath(path), criteria_->rows.size()) +
           (sheet.empty() ? "" : "，" + route_note::SheetRead(sheet)) + "；" + statusNote());
  return true;
}

bool RouteWindow::openEquations(const QString& path) {
  std::string sheet;
  const std::optional<TableFileText> read = readTableFile(path, route_note::kEquationsTable, sheet);
  if (!read) {
    return false;
  }
  if (!read->ok) {
    showNote(route_note::kEquationsOpenFailed + read->why);
    return false;
  }
  const EquationFileCells opened = EquationCellsOfFile(read->bytes);
  if (!opened.problem.ok()) {
    showNote(route_note::kEquationsOpenFailed + RouteProblemMessage(opened.problem));
    return false;
  }
  EquationCells equations = opened.cells;
  KeepEmptyLastRow(equations);
  setEquations(equations);
  recomputeNow();
  showNote(route_note::EquationsOpened(NativePath(path), opened.cells.size()) +
           (sheet.empty() ? "" : "，" + route_note::SheetRead(sheet)) + "；" + statusNote());
  return true;
}

void RouteWindow::openEquationsClicked() {
  const std::optional<QString> path = runner_->AskForOpenFile(
      QStringLiteral("打开断链表"),
      QFileInfo(QSettings().value("route/lastFile").toString()).absolutePath(),
      {QStringLiteral("断链表 ") + QString::fromUtf8(route_note::kTableFileTypes),
       QStringLiteral("所有文件 (*)")});
  if (path) {
    openEquations(*path);
  }
}

void RouteWindow::openCriteriaClicked() {
  const QString start =
      criteria_path_.isEmpty()
          ? QFileInfo(QSettings().value("route/lastFile").toString()).absolutePath()
          : QFileInfo(criteria_path_).absolutePath();
  const std::optional<QString> path = runner_->AskForOpenFile(
      QStringLiteral("打开超高取值表"), start,
      {QStringLiteral("超高取值表 ") + QString::fromUtf8(route_note::kTableFileTypes),
       QStringLiteral("所有文件 (*)")});
  if (path) {
    openCriteria(*path);
  }
}

void RouteWindow::openClicked() {
  const QString last = QSettings().value("route/lastFile").toString();
  const std::optional<QString> path = runner_->AskForOpenFile(
      QStringLiteral("打开曲线表"), QFileInfo(last).absolutePath(),
      {QStringLiteral("曲线表 ") + QString::fromUtf8(route_note::kTableFileTypes),
       QStringLiteral("所有文件 (*)")});
  if (path) {
    openFile(*path);
  }
}

bool RouteWindow::saveClicked() {
  // The window writes a curve table as CSV: one opened from a workbook is saved beside it.
  QString suggested = path_;
  if (!suggested.isEmpty() &&
      QFileInfo(suggested).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) != 0) {
    const QFileInfo opened(suggested);
    suggested = opened.absoluteDir().filePath(opened.completeBaseName() + QStringLiteral(".csv"));
  }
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
  status_->setToolTip(status_->text());
  status_->repaint();
}

void RouteWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (crown_pending_) {
    QTimer::singleShot(0, this, [this] {
      const std::optional<std::string> question = std::exchange(crown_pending_, std::nullopt);
      if (question && !crown_ && !crown_declined_ && !asking_crown_) {
        askCrownReading(*question);
      }
    });
  }
  if (shared_) {
    return;
  }
  shared_ = true;
  // The stations table as wide as its columns, within two fifths to three fifths of the width;
  // the curve table's columns take the rest.
  layout()->activate();
  const int total = split_->width() - split_->handleWidth();
  const int columns = stations_width_ + 2 * stations_->frameWidth() +
                      stations_->verticalScrollBar()->sizeHint().width();
  const int right = std::clamp(columns, total * 2 / 5, total * 3 / 5);
  split_->setSizes({total - right, right});
}

void RouteWindow::closeEvent(QCloseEvent* event) {
  if (DialogRunner::HoldClose(*this, *event)) {
    return;
  }
  if (!modified()) {
    event->accept();
    emit closed();
    return;
  }
  // Closed again while it asks, the window stays: that close is the question's Cancel.
  const DialogRunner::AskingOnClose asking(*this);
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
