// The route window's files: the curve table opened and saved, the criteria, 断链 and profile
// tables opened, a workbook's sheet chosen.
#include "app/window/route/route_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>

#include "app/file_reading.h"
#include "app/messages.h"
#include "app/route_window_texts.h"
#include "app/window/dialogs/dialog_runner.h"
#include "app/window/files/file_writing.h"
#include "app/window/printing/background_work.h"
#include "app/window/route/curve_cells_model.h"
#include "app/window/route/elevation_cells_model.h"
#include "app/window/route/equation_cells_model.h"
#include "app/window/route/route_window_parts.h"
#include "route/presenting/route_messages.h"
#include "route/reading/curve_cells.h"
#include "route/reading/delimited_text.h"
#include "route/reading/equation_file.h"

using namespace route_window_parts;

namespace {

// A curve table opened in the window may lack I1 and I2: the field and the criteria table give
// them when it is read.
RouteDefaults OpeningDefaults() {
  RouteDefaults lenient;
  lenient.i1 = 0;
  // These same defaults are used to read the file, to measure what saving would lose and to write
  // the kept sheet back, so all three read the cells alike.
  lenient.criteria = SuperelevationCriteria{};
  return lenient;
}

}  // namespace

bool RouteWindow::openElevations(ElevationTable table, const QString& path) {
  const char* caption =
      table == ElevationTable::Profile ? route_note::kProfileTable : route_note::kGroundTable;
  std::string sheet;
  // An empty result comes from a cancelled wait or a declined sheet question. It returns false
  // with no note.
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
  // Rows are counted before the blank last row is added, so the note counts only the rows that
  // were read.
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

std::optional<std::string> RouteWindow::askSheet(const QString& path,
                                                 const std::vector<std::string>& sheets,
                                                 const char* table) {
  // A combo box lists the sheet names, with the first one preselected. names.front() needs at
  // least one sheet, and readTableFile asks only when there are more than one.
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
  // sheet carries the wanted sheet in and the sheet read out. Clearing it first leaves it empty
  // for a text file and for any failure.
  const std::string wanted = std::exchange(sheet, std::string());
  const std::string name = path.toStdString();
  // One read up to the larger of the two limits serves either kind of file before the kind is
  // known.
  FileRead read = ReadFileUpTo(QFile::encodeName(path).toStdString(),
                               std::max(kMaxTableBytes, kMaxWorkbookBytes), FileKinds::RegularOnly);
  if (!read.ok) {
    return TableFileText{false, {}, read.why};
  }
  if (!IsWorkbookFile(read.bytes, name)) {
    // A text table's reader refuses it beyond its own limit.
    if (read.bytes.size() > static_cast<std::size_t>(kMaxTableBytes) + 1) {
      // One byte past kMaxTableBytes is kept, so the reader can still see that the file is over
      // its limit while the rest is dropped.
      read.bytes.resize(static_cast<std::size_t>(kMaxTableBytes) + 1);
    }
    return TableFileText{true, std::move(read.bytes), {}};
  }
  // The work owns what it uses: a cancelled wait leaves it to end on its own.
  auto bytes = std::make_shared<const std::string>(std::move(read.bytes));
  auto workbook = std::make_shared<WorkbookSheet>();
  // read_sheet returns false when the wait is called off. bytes and workbook are shared pointers
  // captured by value, so the work keeps them alive after such a return.
  const auto read_sheet = [&](const std::string& named) {
    return runner_->WaitFor(route_note::kReadingWorkbook, [bytes, workbook, named] {
      // 取消 stops the reading at once rather than leaving it to run to its end.
      *workbook = ReadWorkbookSheet(*bytes, named, [] { return WorkCalledOff(); });
    });
  };
  if (!read_sheet(wanted)) {
    return std::nullopt;
  }
  // The question comes only when no sheet was named, the first read succeeded and the workbook has
  // more than one sheet. The sheet already read is not read again when it is the one chosen.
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
  // The sheet's rows become delimited text, so every table reader takes a workbook just as it
  // takes a text file.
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
  const RouteDefaults lenient = OpeningDefaults();
  const OpenedCells opened = CellsOfFile(read->bytes, lenient);
  // Only the first problem is shown, and the window keeps its tables when opening fails.
  if (!opened.problems.empty()) {
    showNote(route_note::kOpenFailed + RouteProblemMessage(opened.problems.front()));
    return false;
  }
  curves_model_->setCells(opened.cells);
  FitColumns(*curves_, WidestCellTexts(curves_model_->cells()));
  EquationCells equations = opened.equations;
  // The 断链 table gets one blank row after those read and at least 3 rows in all. 0 read gives 3
  // rows; 4 read gives 5.
  equations.resize(std::max<std::size_t>(equations.size() + 1, 3));
  equations_model_->setCells(std::move(equations));
  // The opened table starts a fresh history, so no undo reaches back to the previous file.
  history_.Clear();
  dropped_steps_ = 0;
  path_ = path;
  sheet_loss_ = LossOnSaving(read->bytes, lenient);
  // A workbook's sheet is never written back: its cells are saved as a file of their own.
  opened_bytes_ = sheet.empty() ? read->bytes : std::string();
  updateTitle();
  // Another table: its own answer, if it was given before, else the question again.
  const QString reading = QSettings()
                              .value(kCrownReadingsKey)
                              .toMap()
                              .value(QFileInfo(path).absoluteFilePath())
                              .toString();
  // The crown answer is looked up by absolute path among the saved answers. Any value other than
  // the two known ones leaves crown_ empty, and settingsInputs then asks.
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

std::optional<std::string> RouteWindow::keptSheet() const {
  // Without bytes kept from a text file, which is the case for a workbook's sheet or when nothing
  // is open, there is no sheet to write into.
  if (opened_bytes_.empty()) {
    return std::nullopt;
  }
  return SheetWithCells(opened_bytes_, OpeningDefaults(), curves_model_->cells(),
                        equations_model_->cells());
}

bool RouteWindow::saveFile(const QString& path) {
  // The designer's sheet keeps every line and column it had, where the cells can be written
  // into it; otherwise the cells are the program's own table.
  const std::optional<std::string> kept = keptSheet();
  const std::string bytes =
      kept ? *kept : CurveCellsFile(curves_model_->cells(), equations_model_->cells());
  const Delivery written = WriteWholeFile(path, QByteArray::fromStdString(bytes));
  if (!written.ok()) {
    showNote(message::kSaveFailed + written.reason);
    return false;
  }
  path_ = path;
  // A file written as the program's own table has nothing left to lose on its next save.
  if (!kept) {
    sheet_loss_ = {};
  }
  // The written bytes become the opened bytes, so the next save writes into this file again.
  opened_bytes_ = bytes;
  rememberCrownReading(path);
  QSettings().setValue("route/lastFile", path);
  runner_->setSaveFolder(QFileInfo(path).absolutePath());
  // The saved state becomes the history's clean point.
  history_.SetClean();
  showNote(route_note::RouteSaved(NativePath(path),
                                  ReadCurveCells(curves_model_->cells()).route.curves.size()));
  updateTitle();
  return true;
}

bool RouteWindow::openCriteria(const QString& path, const std::string& named_sheet) {
  // A sheet named by the caller is read without the sheet question. The sheet actually read is
  // stored in the settings.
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
  // The dialog starts in the criteria file's folder, or in the last curve table's folder when no
  // criteria file is open.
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
  // The window writes a curve table as CSV: one opened from a workbook, or from a sheet with more
  // than the window holds, is saved beside it under a new name.
  QString suggested = path_;
  const QFileInfo opened(path_);
  const bool kept = keptSheet().has_value();
  if (kept) {
    // Saved into the sheet it was opened from, as it is.
  } else if (!path_.isEmpty() && sheet_loss_.any()) {
    suggested = opened.absoluteDir().filePath(
        Q(route_note::SavedBesideName(opened.completeBaseName().toStdString())));
  } else if (!suggested.isEmpty() &&
             opened.suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) != 0) {
    // A table not kept and not lossy, such as data.txt, is suggested as data.csv in the same
    // folder.
    suggested = opened.absoluteDir().filePath(opened.completeBaseName() + QStringLiteral(".csv"));
  }
  // With no table open, the suggestion is 直曲表.csv in the last table's folder, or the bare name if
  // there is none.
  if (suggested.isEmpty()) {
    const QString last = QSettings().value("route/lastFile").toString();
    suggested = last.isEmpty()
                    ? QStringLiteral("直曲表.csv")
                    : QFileInfo(last).absoluteDir().filePath(QStringLiteral("直曲表.csv"));
  }
  const std::optional<QString> path = runner_->AskForSaveFile(
      QStringLiteral("保存曲线表"), suggested, {QStringLiteral("CSV 文件 (*.csv)")});
  if (!path) {
    return false;
  }
  // Choosing the very file that would lose lines or columns brings a warning whose default answer
  // is No. Any answer but Yes cancels the save.
  if (!kept && sheet_loss_.any() && !path_.isEmpty() &&
      QFileInfo(*path).canonicalFilePath() == opened.canonicalFilePath()) {
    QMessageBox question(
        QMessageBox::Warning, windowTitle(),
        Q(route_note::SheetLossQuestion(opened.fileName().toStdString(), sheet_loss_)),
        QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::No);
    if (runner_->RunDialog(question) != QMessageBox::Yes) {
      return false;
    }
  }
  return saveFile(*path);
}
