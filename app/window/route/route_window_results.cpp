// The route window's recomputation: the route computed from its tables and fields, the refused
// cells marked, the check and the profile shown, the crown's reading asked.
#include "app/window/route/route_window.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>
#include <QVariantMap>

#include "app/route_window_texts.h"
#include "app/window/dialogs/dialog_runner.h"
#include "app/window/route/curve_cells_model.h"
#include "app/window/route/elevation_cells_model.h"
#include "app/window/route/equation_cells_model.h"
#include "app/window/route/memory_release.h"
#include "app/window/route/route_diagram_view.h"
#include "app/window/route/route_outputs.h"
#include "app/window/route/route_stations_model.h"
#include "app/window/route/route_window_parts.h"
#include "route/computing/transition_check.h"
#include "route/presenting/check_table.h"
#include "route/presenting/setting_refusals.h"
#include "route/presenting/subgrade_table.h"
#include "route/presenting/superelevation_table.h"

using namespace route_window_parts;

namespace {

// The check's rows: red for 超限, amber for 排水不足.
const QColor kOverLimit(240, 150, 150);
// Background of a check row whose transition drains too little. A row that is also over its limit
// takes the red of kOverLimit instead.
const QColor kPoorDrainage(255, 210, 130);
// Beyond this many sections an edit waits for a pause in typing before it recomputes.
constexpr std::size_t kImmediateSections = 200'000;
// The wait in ms before a large route recomputes. Smaller routes pass 0, so the recomputation runs
// on the event loop's next turn rather than inside the edit.
constexpr int kPauseMilliseconds = 250;
// Beyond this many rows of curves a computation hands the memory it freed back to the system.
constexpr std::size_t kReleaseRows = 10'000;

}  // namespace

// Restarting the timer folds a burst of edits into one recomputation, because each call pushes the
// timeout back. With more than 200,000 sections shown, keystrokes 100 ms apart recompute only 250
// ms after the last one. The size judged is the last accepted result's, so before any route is
// accepted the wait is always zero.
void RouteWindow::scheduleRecompute() {
  const bool large = shown_ && shown_->sections.sections.size() > kImmediateSections;
  recompute_->start(large ? kPauseMilliseconds : 0);
}

// Computes the route from settingsInputs() and the curve cells, then marks the curve and equation
// tables. A result becomes the shown one only when it is accepted. A refused result stays in
// latest_ while shown_ keeps the last good route, which is then flagged out of date.
void RouteWindow::recomputeNow() {
  // Stopping the timer keeps a pending scheduled run from repeating this work when the method is
  // called directly, as it is after the crown question is answered.
  recompute_->stop();
  // A refused result goes before the next is computed: a long refused table is held once.
  if (latest_ != shown_) {
    // When latest_ is shown_, that result is still held by shown_, so replacing latest_ would free
    // nothing and is skipped.
    latest_ = std::make_shared<const RouteResult>();
  }
  // The models take their marks here, before the problem list is cut down below, so the curve and
  // equation tables see every problem.
  RouteResult result = ComputeRouteInputs(settingsInputs(), curves_model_->cells());
  curves_model_->setMarks(result);
  equations_model_->setMarks(result);
  // Taken from the full result, before the trim, so it is built from every problem.
  status_text_ = route_note::Status(result);
  // The text of the last CrownSignUnknown problem, if there is one, becomes the question asked
  // once the tables and views are updated.
  std::optional<std::string> crown_question;
  for (const RouteProblem& problem : result.problems) {
    if (problem.fault == RouteFault::CrownSignUnknown) {
      crown_question = problem.text;
    }
  }
  if (!result.ok() && result.problems.size() > 1) {
    // The curve table's marks hold every problem; the status line has said how many there are.
    result.problems.resize(1);
    // resize keeps the old capacity, so shrink_to_fit is asked to hand back the storage of the
    // dropped problems.
    result.problems.shrink_to_fit();
  }
  latest_ = std::make_shared<const RouteResult>(std::move(result));
  // The field marks are cleared and set on every run, whether the result is accepted or refused.
  showProblems(*latest_);
  if (latest_->ok()) {
    shown_ = latest_;
    out_of_date_ = false;
    diagram_->setResult(shown_);
    // The switch is shown only when the diagram has heights to draw.
    diagram_switch_->setVisible(diagram_->hasHeights());
    showChecks(*shown_);
    // Runs only after an accepted result, because recomputeProfile reads shown_'s route and
    // settings without checking for null.
    recomputeProfile();
  } else {
    // A refused result that follows an earlier good one leaves the old tables in view and marks
    // them out of date. With no earlier result there is nothing to mark.
    out_of_date_ = shown_ != nullptr;
  }
  // The caption stays empty until a route has been accepted at least once.
  caption_->setText(shown_ ? Q(route_note::ResultsCaption(*shown_, out_of_date_)) : QString());
  // The tooltip repeats the caption, so a caption cut short by the row's width can still be read
  // whole.
  caption_->setToolTip(caption_->text());
  // statusNote() also uses up the count of dropped undo steps, so that note appears once.
  showNote(statusNote());
  // A long table's reading and its problems leave many megabytes free amid the heap.
  if (curves_model_->cells().size() > kReleaseRows) {
    ReleaseFreedMemory();
  }
  // The question is asked only when no reading is set, the user has not cancelled it, and no
  // question is already open. The asking_crown_ test keeps a recomputation run from inside the
  // dialog's event loop from opening a second question.
  if (crown_question && !crown_ && !crown_declined_ && !asking_crown_) {
    // A table opened before the window is shown is asked about over the window, once shown.
    if (isVisible()) {
      askCrownReading(*crown_question);
    } else {
      // The question's text is kept in crown_pending_ until the window is visible.
      crown_pending_ = *crown_question;
    }
  }
}

// Asks how the crown slope in the tables is to be read, blocking in the runner's dialog. Yes picks
// the magnitude reading and No the reading as written. Cancel, or closing the dialog, sets
// crown_declined_, so recomputeNow stops asking until setCrownReading clears it.
void RouteWindow::askCrownReading(const std::string& i1) {
  // Set around the dialog, so a recomputation run from the dialog's event loop does not open a
  // second question.
  asking_crown_ = true;
  QMessageBox question(QMessageBox::Question, windowTitle(), Q(route_note::CrownQuestion(i1)),
                       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
  question.setObjectName("CrownQuestion");
  // The Yes and No buttons get the texts of the two readings, so the buttons' roles, not their
  // texts, decide the answer.
  question.button(QMessageBox::Yes)->setText(Q(route_note::CrownAsMagnitude(i1)));
  question.button(QMessageBox::No)->setText(Q(route_note::CrownAsWritten(i1)));
  question.setDefaultButton(QMessageBox::Yes);
  const int answer = runner_->RunDialog(question);
  asking_crown_ = false;
  if (answer == QMessageBox::Yes || answer == QMessageBox::No) {
    crown_ = answer == QMessageBox::Yes ? CrownReading::Magnitude : CrownReading::AsWritten;
    // The reading is stored under the file's path before the recomputation, so a later open of the
    // same file can reuse it.
    rememberCrownReading(path_);
    // Runs now rather than on the timer. With crown_ now set, this run no longer raises the
    // question.
    recomputeNow();
  } else {
    crown_declined_ = true;
  }
}

// Takes a reading chosen outside the question. It clears any earlier refusal and any pending
// question, remembers the reading for the file, and recomputes after the usual pause.
void RouteWindow::setCrownReading(CrownReading reading) {
  crown_ = reading;
  crown_declined_ = false;
  crown_pending_.reset();
  rememberCrownReading(path_);
  scheduleRecompute();
}

// Nothing is stored for an unsaved table, whose path is empty, or when no reading is chosen. The
// whole map under kCrownReadingsKey is read, changed and written back, so this file's entry
// replaces its earlier one and the other files' entries stay.
void RouteWindow::rememberCrownReading(const QString& path) {
  if (path.isEmpty() || !crown_) {
    return;
  }
  QSettings settings;
  QVariantMap readings = settings.value(kCrownReadingsKey).toMap();
  // Keyed by the absolute path, so two relative paths to the same file share one entry. The value
  // is stored as "magnitude" or "asWritten".
  readings.insert(QFileInfo(path).absoluteFilePath(), *crown_ == CrownReading::Magnitude
                                                          ? QStringLiteral("magnitude")
                                                          : QStringLiteral("asWritten"));
  settings.setValue(kCrownReadingsKey, readings);
}

// Precondition: shown_ is set, since it is read without a check. The profile and ground cells are
// answered against the shown route and their marks are set. The subgrade, when there is one, is
// copied with the two file names added before the stations model and the diagram take it.
void RouteWindow::recomputeProfile() {
  ProfileRequest request;
  request.profile_cells = &profile_model_->cells();
  request.ground_cells = &ground_model_->cells();
  ProfileAnswer answer = AnswerProfileRequest(request, shown_->route, shown_->settings);
  profile_model_->setMarks(answer.profile.problems);
  ground_model_->setMarks(answer.ground.problems);
  subgrade_ = ShowSubgrade(shown_, answer);
  if (subgrade_) {
    // The file names are added on a fresh copy, not on the object ShowSubgrade returned.
    auto shown = std::make_shared<SubgradeShown>(*subgrade_);
    shown->profile_file = QFileInfo(profile_path_).fileName().toStdString();
    // The ground file is named only when ground cells were given; otherwise its name is empty.
    shown->ground_file =
        answer.ground_given ? QFileInfo(ground_path_).fileName().toStdString() : std::string();
    subgrade_ = std::move(shown);
  }
  profile_status_ = route_note::ProfileStatus(answer, shown_->settings.method.section.has_value(),
                                              subgrade_ ? subgrade_->stations.size() : 0);
  model_->setResult(shown_, subgrade_);
  // Column widths are measured on sample texts rather than on every row: the superelevation
  // table's widest texts, plus the subgrade cells at its first and last stations.
  std::vector<std::vector<std::string>> widest =
      SuperelevationWidestTexts(shown_->route, shown_->settings, shown_->sections);
  if (subgrade_) {
    // The elevations' columns as wide as their texts at the first and last rows.
    const SubgradeSource source = subgrade_->source();
    const TableColumns columns = ColumnsOfTable(shown_->route, shown_->settings);
    // With a single station, row 0 is measured twice, which changes no width.
    for (const std::size_t row : {std::size_t{0}, subgrade_->stations.size() - 1}) {
      // row + 1 is the 1-based row number written in the table.
      const TextRow cells = SubgradeCells(source, subgrade_->stations[row], row + 1, columns);
      // Grows the list so that subgrade columns beyond the superelevation ones get entries of
      // their own.
      widest.resize(std::max(widest.size(), cells.size()));
      for (std::size_t c = 0; c < cells.size(); ++c) {
        widest[c].push_back(cells[c].text);
      }
    }
  }
  stations_width_ = FitColumns(*stations_, widest);
  diagram_->setProfile(subgrade_);
}

// The profile's status is added only while the latest result is the shown one, because after a
// refusal it belongs to an older route. The count of dropped undo steps is reset here, so 3
// dropped steps are reported in the next note only.
std::string RouteWindow::statusNote() {
  std::string note = status_text_ + (shown_ == latest_ ? profile_status_ : std::string());
  if (dropped_steps_ > 0) {
    note += "；" + route_note::UndoStepsDropped(dropped_steps_);
    dropped_steps_ = 0;
  }
  return note;
}

void RouteWindow::showChecks(const RouteResult& result) {
  // Row 0 of the table is its heading. Table row r, counted from 1, matches result.checks[r - 1],
  // so the table must have exactly one row per check after the heading.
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
  // visualIndex of the last logical column, the verdict, gives where that column is drawn now. A
  // later call that finds it already beside the transition column leaves it where it is.
  const int verdict = heading->visualIndex(checks_->columnCount() - 1);
  // The visual slot just after the transition column. For example, with the transition column at
  // 1, the verdict is drawn third.
  const int beside = static_cast<int>(kCheckTransitionColumn) + 1;
  if (verdict >= 0 && verdict != beside) {
    heading->moveSection(verdict, beside);
  }
}

// Every settings field, the section fields included, is cleared first, so a mark lasts only as
// long as its problem. Each field problem then colours its field and sets the refusal message as
// the field's tooltip. A problem whose field settingField does not map to a widget is skipped.
void RouteWindow::showProblems(const RouteResult& result) {
  std::vector<QWidget*> fields = {interval_, from_, to_, i1_, width_, max_rate_, min_rate_, speed_};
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
