// The route window's panels, fields and shortcuts, and its showing and closing.
#include "app/window/route/route_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/messages.h"
#include "app/route_window_texts.h"
#include "app/window/dialogs/dialog_runner.h"
#include "app/window/route/curve_cells_model.h"
#include "app/window/route/elevation_cells_model.h"
#include "app/window/route/equation_cells_model.h"
#include "app/window/route/frozen_columns_view.h"
#include "app/window/route/route_diagram_view.h"
#include "app/window/route/route_outputs.h"
#include "app/window/route/route_stations_model.h"
#include "app/window/route/route_window_parts.h"
#include "entry/slope_sign.h"
#include "route/model/route_limits.h"
#include "route/presenting/route_diagram.h"
#include "route/presenting/section_fields.h"
#include "route/presenting/speed_texts.h"
#include "route/presenting/superelevation_table.h"
#include "route/reading/section_settings.h"

using namespace route_window_parts;

namespace {

// A table of typed cells over its model, its rows of one height: a pasted table of 80,000 rows
// is never measured row by row.
QTableView* CellsView(QWidget* parent, const char* name, QAbstractItemModel* model) {
  // Each row gets the same fixed height, the font's height plus 8 pixels, so the view never asks
  // the model for a row's size hint.
  auto* table = new QTableView(parent);
  table->setObjectName(name);
  table->setModel(model);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->verticalHeader()->setDefaultSectionSize(parent->fontMetrics().height() + 8);
  return table;
}

}  // namespace

namespace route_window_parts {

// Gives each column the larger of two widths and returns their sum: its heading's width (its
// widest word where the header wraps) or its widest text in texts[c], each with its margin.
// Columns past texts.size() are fitted to their heading alone, so an empty texts fits headings
// only, as the constructor does for the curve and stations tables.
int FitColumns(QTableView& table, const std::vector<std::vector<std::string>>& texts) {
  QHeaderView* heading = table.horizontalHeader();
  const QFontMetrics cells = table.fontMetrics();
  // The item's text margins, a pixel for the text's layout rounding, and the grid line drawn
  // over the cell's right edge.
  const int cell_margin =
      2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1) + 2;
  // Twice the style's header margin plus 8 pixels, which leaves room for the header's sort
  // indicator and frame.
  const int heading_margin =
      2 * heading->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, heading) + 8;
  QAbstractItemModel* model = table.model();
  // Only the stations table's header sets Qt::TextWordWrap (in createResults), so only its
  // headings are measured word by word.
  const bool wraps = (heading->defaultAlignment() & Qt::TextWordWrap) != 0;
  int total = 0;
  for (int c = 0; c < model->columnCount(); ++c) {
    // A heading that wraps at its blanks needs its widest word.
    const QString title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    int width = 0;
    // Split at single spaces: "左侧横坡 Ip(L)（%）" is measured as its two words and the wider one is
    // kept; a heading without a blank is measured whole.
    for (const QString& word : wraps ? title.split(QLatin1Char(' ')) : QStringList{title}) {
      width = std::max(width, heading->fontMetrics().horizontalAdvance(word) + heading_margin);
    }
    // texts may hold fewer lists than the model has columns; the cast keeps the comparison
    // unsigned.
    if (static_cast<std::size_t>(c) < texts.size()) {
      for (const std::string& text : texts[static_cast<std::size_t>(c)]) {
        width = std::max(width, cells.horizontalAdvance(Q(text)) + cell_margin);
      }
    }
    table.setColumnWidth(c, width);
    total += width;
  }
  // The constructor keeps this sum for the stations table, and showEvent shares the splitter's
  // width by it.
  return total;
}

// Adds an EquationRow{} unless the last row already equals one, so the table keeps a blank row to
// type into. An empty table gets one row. Blank rows further up are left alone.
void KeepEmptyLastRow(EquationCells& equations) {
  if (equations.empty() || equations.back() != EquationRow{}) {
    equations.emplace_back();
  }
}

// A row is blank when every cell is empty; a row with no cells counts as blank too, since all_of
// over nothing is true.
void KeepEmptyLastRow(ElevationCells& cells) {
  const auto blank = [](const std::vector<std::string>& row) {
    return std::all_of(row.begin(), row.end(),
                       [](const std::string& cell) { return cell.empty(); });
  };
  if (cells.rows.empty() || !blank(cells.rows.back())) {
    // The new row has one empty cell per header column, so its width matches the header's.
    cells.rows.emplace_back(cells.header.size());
  }
}

}  // namespace route_window_parts

RouteWindow::RouteWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  // The window is deleted once a close is accepted; closeEvent ignoring the event keeps it alive.
  setAttribute(Qt::WA_DeleteOnClose);
  // The runner and the status line must exist before createButtons and createShortcuts, whose
  // lambdas and RouteOutputPlace hold references to *runner_ and *status_.
  runner_ = std::make_unique<DialogRunner>(this);
  status_ = new QLabel(this);
  status_->setObjectName("RouteStatus");
  status_->setTextFormat(Qt::PlainText);
  // A long message is cut at the window's edge rather than widening it, whole in its tooltip.
  status_->setMinimumWidth(1);
  // Single shot, so each start of the timer runs recomputeNow once when it runs out.
  recompute_ = new QTimer(this);
  recompute_->setSingleShot(true);
  connect(recompute_, &QTimer::timeout, this, &RouteWindow::recomputeNow);

  // The curve and check tables on the left, stacked 2:1, beside the results. split_ keeps the
  // outer splitter so that showEvent can set its sizes once.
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
  // Window-wide actions for paste, undo, redo, open, save and print; their lambdas look up the
  // tables only when a shortcut fires.
  createShortcuts();

  // Fits a 1366 × 768 screen at 1× and a 2560 × 1440 screen at 2×, and grows with the screen.
  const QRect screen = this->screen()->availableGeometry();
  // On a 1366 × 768 screen: min(1280, 1326) by min(700, 708), that is 1280 × 700. On a 2560 × 1440
  // screen at 2×, the logical 1280 × 720 gives min(1280, 1240) by min(700, 660), that is 1240 ×
  // 660.
  resize(std::min(1280, screen.width() - 40), std::min(700, screen.height() - 60));
  // Eight blank curve rows to start with. Their columns are fitted to the headings alone, since no
  // texts are passed.
  curves_model_->setCells(CurveCells(8));
  FitColumns(*curves_, {});
  // Only the headings are measured here: the stations model has no result yet.
  stations_width_ = FitColumns(*stations_, {});
  equations_model_->setCells(EquationCells(3));
  // Profile and ground tables start with their default header and four rows with no cells.
  for (ElevationCellsModel* model : {profile_model_, ground_model_}) {
    model->setCells(
        {DefaultElevationHeader(model->table()), std::vector<std::vector<std::string>>(4)});
  }
  // The first computation runs from the timer once the constructor has returned, not inside it.
  scheduleRecompute();
  // Current before the table takes the focus, which would otherwise make its first cell current
  // as if the user had chosen that curve.
  curves_->setCurrentIndex(curves_model_->index(0, 0));
  updateTitle();
  // The criteria table read last time is opened again. If it cannot be read, the reason goes to
  // the status line and the window opens all the same.
  const QString criteria = QSettings().value("route/criteriaFile").toString();
  if (!criteria.isEmpty()) {
    openCriteria(criteria, QSettings().value("route/criteriaSheet").toString().toStdString());
  }
}

RouteWindow::~RouteWindow() = default;

// One row of labelled fields. Each edit made by the user schedules a recompute. Width, the two
// rates, the design speed and I1 are loaded from QSettings and written back on each user edit.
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
    // textEdited fires only on the user's typing, not on setText, so loading the stored texts
    // below neither schedules a recompute nor writes them back.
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
  // Without a stored value the field starts with kDefaultMinRateText; the width and the maximum
  // rate start empty.
  min_rate_->setText(
      settings.value("route/minRate", QString::fromUtf8(kDefaultMinRateText)).toString());
  for (const auto& [edit, key] :
       {std::pair{width_, "route/width"}, std::pair{max_rate_, "route/maxRate"},
        std::pair{min_rate_, "route/minRate"}}) {
    // Each lambda holds its own key as a QString, so every keystroke writes the field's whole text
    // under that key.
    connect(
        edit, &QLineEdit::textEdited, this,
        [key = QString::fromLatin1(key)](const QString& text) { QSettings().setValue(key, text); });
  }
  width_->setPlaceholderText(QStringLiteral("未给出"));
  max_rate_->setPlaceholderText(QStringLiteral("1/n，未给出"));
  width_->setToolTip(QString::fromUtf8(route_note::kWidthTip));
  max_rate_->setToolTip(QString::fromUtf8(route_note::kMaxRateTip));
  min_rate_->setToolTip(QString::fromUtf8(route_note::kMinRateTip));
  // The design speed, offered as the core lists the standard's speeds; kept with the settings.
  row->addWidget(new QLabel(QString::fromUtf8(kSpeedFieldCaption), box));
  speed_ = new QComboBox(box);
  speed_->setObjectName("DesignSpeed");
  for (const std::string& choice : DesignSpeedChoices()) {
    speed_->addItem(QString::fromStdString(choice));
  }
  // The stored speed text is turned back into the combo's index.
  speed_->setCurrentIndex(
      SpeedChoiceOfText(settings.value("route/designSpeed").toString().toStdString()));
  // Connected after setCurrentIndex, so the stored choice is not written back on load. A choice
  // that SpeedTextOfChoice maps to no text is stored as an empty string.
  connect(speed_, &QComboBox::currentIndexChanged, this, [this](int choice) {
    QSettings().setValue("route/designSpeed",
                         QString::fromStdString(SpeedTextOfChoice(choice).value_or("")));
    scheduleRecompute();
  });
  row->addWidget(speed_);
  // Added after the combo box, so I1 sits to the right of the design speed in the row.
  field("路拱横坡 I1（%）", "DefaultI1", i1_);
  // The interval starts at its default text each time; unlike width and I1 it is not restored from
  // the settings.
  interval_->setText(QString::fromUtf8(kDefaultIntervalText));
  from_->setPlaceholderText(QStringLiteral("默认"));
  to_->setPlaceholderText(QStringLiteral("默认"));
  // For the curves whose I1 cell is empty; kept with the settings.
  i1_->setPlaceholderText(QStringLiteral("表中无 I1 时"));
  i1_->setText(QSettings().value("route/defaultI1").toString());
  // The field lambda has already connected the recompute; this only stores the text.
  connect(i1_, &QLineEdit::textEdited, this,
          [](const QString& text) { QSettings().setValue("route/defaultI1", text); });
  auto* criteria = new QPushButton(QStringLiteral("打开超高取值表…"), box);
  criteria->setObjectName("OpenCriteria");
  criteria->setAutoDefault(false);
  connect(criteria, &QPushButton::clicked, this, &RouteWindow::openCriteriaClicked);
  row->addWidget(criteria);
  // Starts as the caption for no table (an empty name and 0).
  criteria_caption_ = new QLabel(Q(route_note::CriteriaCaption("", 0)), box);
  criteria_caption_->setObjectName("CriteriaCaption");
  criteria_caption_->setTextFormat(Qt::PlainText);
  row->addWidget(criteria_caption_);
  return box;
}

// One label and field per SectionOption, in its order. A combo box where the option offers
// choices, a line edit otherwise. Each field is restored from and written to QSettings, and
// schedules a recompute when the user changes it.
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
      // indexOf gives -1 for a stored text that is absent or no longer offered; the clamp falls
      // back to the first choice.
      choice->setCurrentIndex(std::max<qsizetype>(0, choices.indexOf(stored)));
      // Connected after the index is set, so restoring the stored choice neither writes it back
      // nor recomputes.
      connect(choice, &QComboBox::currentIndexChanged, this, [this, choice, key] {
        QSettings().setValue(key, choice->currentText());
        scheduleRecompute();
      });
      field = choice;
    } else {
      auto* edit = new QLineEdit(box);
      edit->setText(stored);
      edit->setMaximumWidth(90);
      // The shoulder slope field is found by its member pointer; empty, it says it follows I1.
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
    // settingField searches this list when a field is not among the fixed settings.
    section_fields_.emplace_back(option.id, field);
  }
  row->addStretch(1);
  return box;
}

// Looks in the fixed settings first, then the section fields in SectionOptions order, and returns
// the first widget whose SettingField matches. Null when none does.
QWidget* RouteWindow::settingField(SettingField name) const {
  const std::pair<SettingField, QWidget*> fields[] = {{SettingField::Interval, interval_},
                                                      {SettingField::From, from_},
                                                      {SettingField::To, to_},
                                                      {SettingField::I1, i1_},
                                                      {SettingField::Width, width_},
                                                      {SettingField::MaxRate, max_rate_},
                                                      {SettingField::MinRate, min_rate_},
                                                      {SettingField::Speed, speed_}};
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
  // Stretch factors 3, 2 and 1 give the project name the most room, the section the next.
  project_ = field("项目名称", "Project", 3);
  section_ = field("路段", "Section", 2);
  designer_ = field("设计", "Designer", 1);
  checker_ = field("复核", "Checker", 1);
  reviewer_ = field("审核", "Reviewer", 1);
  date_ = field("日期", "Date", 1);
  drawing_ = field("图号", "Drawing", 1);
  return box;
}

// The heading's texts go in the order the source's brace list takes them, with date before
// reviewer, not in the row's order.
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
  // Shared by the equations' column widths and the profile tables' default width below: the width
  // of a station "K00+000.000" plus 12 pixels.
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
  // Curves and tabs share the column 3:2.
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
  // Both 断链 columns are fixed at twice a station's width; the user cannot resize them.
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

// Builds one profile tab: an open button and a hint above the table. Stores the view and model
// into profile_/ground_ and their models by `table`, and routes the model's edits to
// elevationEdited with the table added.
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
  // Columns start a station's width plus 24 pixels; the last one stretches.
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
  // The diagram with its switch, legend and caption above the stations table, split 1:1.
  auto* split = new QSplitter(Qt::Vertical, this);
  diagram_ = new RouteDiagramView(split);
  diagram_->setObjectName("RouteDiagram");
  model_ = new RouteStationsModel(this);
  auto* stations = new FrozenColumnsView(split);
  stations_ = stations;
  stations_->setObjectName("Stations");
  stations_->setModel(model_);
  stations_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Rows and ranges of rows (Shift, Ctrl), for copying one curve's rows into a design table.
  stations_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* copy_rows = new QAction(Q(route_note::kCopyRows), stations_);
  copy_rows->setObjectName("CopyRows");
  // WidgetShortcut makes Ctrl+C copy rows only while the stations table has the focus, so it does
  // not clash with the window-wide shortcuts.
  copy_rows->setShortcut(QKeySequence::Copy);
  copy_rows->setShortcutContext(Qt::WidgetShortcut);
  connect(copy_rows, &QAction::triggered, this, &RouteWindow::copySelectedRows);
  stations_->addAction(copy_rows);
  // The same action appears in the table's right-click menu.
  stations_->setContextMenuPolicy(Qt::ActionsContextMenu);
  // The stations table is read only: nothing in it can be edited in place.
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
  // The header gets room for one more text line than its size hint, so wrapped headings show both
  // lines.
  stations_->horizontalHeader()->setMinimumHeight(
      stations_->horizontalHeader()->sizeHint().height() +
      stations_->horizontalHeader()->fontMetrics().lineSpacing());
  // The first kRowNamingColumns columns stay in place while the rest scroll sideways.
  stations->setFrozenColumns(kRowNamingColumns);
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
  // Both radio buttons share diagram_switch_ as parent, so they are exclusive. Only the heights
  // button's toggle is wired: checked shows heights, unchecked (slopes chosen) shows slopes.
  connect(heights, &QRadioButton::toggled, diagram_, &RouteDiagramView::setShowsHeights);
  // Hidden when built.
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
  // A click on a section selects its row in the stations table and centres it.
  connect(diagram_, &RouteDiagramView::sectionClicked, this, [this](int section) {
    const int row = model_->rowOfSection(static_cast<std::size_t>(section));
    stations_->selectRow(row);
    stations_->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtCenter);
  });
  // The current station row sets the diagram's marker at that row's distance. An invalid index or
  // no result clears it.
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

// Does nothing without a valid result, or when FocusOnCurve finds no curve. FocusOnCurve is given
// the row counted from one (table row 0 as 1).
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
  // The curve's first section is put at the top of the stations table, while the diagram shows its
  // distance range.
  stations_->scrollTo(model_->index(model_->rowOfSection(focus->first_row), 0),
                      QAbstractItemView::PositionAtTop);
}

// Ranges from Shift and Ctrl selections can come in any order and overlap. Sorting and dropping
// duplicates gives each row once, ascending: ranges 6–9 and 5–7 give 5, 6, 7, 8, 9.
void RouteWindow::copySelectedRows() {
  std::vector<std::size_t> rows;
  for (const QItemSelectionRange& range : stations_->selectionModel()->selection()) {
    for (int r = range.top(); r <= range.bottom(); ++r) {
      rows.push_back(static_cast<std::size_t>(r));
    }
  }
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  // With a 路基设计表 in the stations model the rows are copied as its rows, otherwise as the route's.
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
  // outputSource is called when a button is clicked, so each output takes the result and heading
  // as they stand then.
  const auto source = [this] { return outputSource(); };
  // Copied into each button's lambda. It holds references to *runner_ and *status_, which must
  // outlive the buttons.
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
    // std::function is copied into the connection, so the array can go when this method returns.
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

// Each shortcut is a window-wide action (Qt::WindowShortcut), so it works whichever child has the
// focus.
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
    // A table counts as focused when it or any of its descendants has the focus, for example its
    // open cell editor.
    const auto focused = [](QWidget* table) {
      return table->hasFocus() || table->isAncestorOf(QApplication::focusWidget());
    };
    // Paste goes to the 断链, profile or ground table that has the focus; anywhere else the text
    // goes into the curve table.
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
  // Redo is bound to Ctrl+Y explicitly.
  add(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { redo(); });
  add(QKeySequence::Open, [this] { openClicked(); });
  add(QKeySequence::Save, [this] { saveClicked(); });
  add(QKeySequence::Print, [this] { PrintRouteReport(outputSource(), {*runner_, *status_}); });
}

// The check's rows that stay in sight on the smallest screen the window fits.
constexpr int kChecksInSight = 5;

// A caption over a read-only table whose minimum height keeps kChecksInSight rows in sight.
QWidget* RouteWindow::createChecks() {
  auto* box = new QWidget(this);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new QLabel(QStringLiteral("检查"), box));
  checks_ = new QTableWidget(0, 0, box);
  checks_->setObjectName("Checks");
  checks_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  checks_->verticalHeader()->hide();
  // At least five transitions in sight, whatever the screen: two curves and a half.
  checks_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  checks_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  // The heading row as high as a row: before the check has its columns the header has no size.
  checks_->setMinimumHeight((kChecksInSight + 1) * checks_->verticalHeader()->defaultSectionSize() +
                            checks_->horizontalScrollBar()->sizeHint().height() +
                            2 * checks_->frameWidth());
  column->addWidget(checks_, 1);
  return box;
}

// Modified whenever the history is not at its clean step.
bool RouteWindow::modified() const {
  return !history_.Clean();
}

void RouteWindow::updateTitle() {
  // A " *" marks unsaved changes after the file's name.
  setWindowTitle(Q(route_note::WindowTitle(QFileInfo(path_).fileName().toStdString())) +
                 (modified() ? QStringLiteral(" *") : QString()));
}

void RouteWindow::showNote(const std::string& text) {
  status_->setText(Q(text));
  // The tooltip holds the whole text, since the label is cut at the window's edge.
  status_->setToolTip(status_->text());
  // repaint paints now rather than at the next event loop pass, so the note shows even if long
  // work follows at once on the window's thread.
  status_->repaint();
}

void RouteWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (crown_pending_) {
    // The crown question is asked from the event loop, after the window has appeared.
    // std::exchange clears the pending question, so it is asked once. It is skipped if it has been
    // answered, declined or is being asked meanwhile.
    QTimer::singleShot(0, this, [this] {
      const std::optional<std::string> question = std::exchange(crown_pending_, std::nullopt);
      if (question && !crown_ && !crown_declined_ && !asking_crown_) {
        askCrownReading(*question);
      }
    });
  }
  // The splitter's widths are shared on the first show only; later shows keep what the user set.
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
  // Example: a total of 1240 gives bounds of 496 to 744. Columns needing 900 get 744, the curves
  // 496; columns needing 300 get 496.
  const int right = std::clamp(columns, total * 2 / 5, total * 3 / 5);
  split_->setSizes({total - right, right});
}

void RouteWindow::closeEvent(QCloseEvent* event) {
  // When HoldClose returns true, the event is left to it and nothing else is done here.
  if (DialogRunner::HoldClose(*this, *event)) {
    return;
  }
  // An unmodified window closes at once and says so through closed().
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
  // Save closes only if saveClicked returns true. Cancel, a dismissed box or a save that fails or
  // is cancelled all ignore the event, so the window stays and keeps its changes.
  if (answer == QMessageBox::Discard || (answer == QMessageBox::Save && saveClicked())) {
    event->accept();
    emit closed();
    return;
  }
  event->ignore();
}
