// The route window: the curve table edited beside the diagram of the whole route and its stations
// table, recomputed on every edit, and handed on as table, CSV, PDF or print.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/window/route/route_outputs.h"
#include "files/workbook_cells.h"
#include "route/computing/profile_request.h"
#include "route/computing/route_inputs.h"
#include "route/presenting/cells_history.h"
#include "route/reading/curve_cells.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSplitter;
class QTableView;
class QTableWidget;
class QTimer;
class CurveCellsModel;
class ElevationCellsModel;
class EquationCellsModel;
class DialogRunner;
class RouteDiagramView;
class RouteStationsModel;

class RouteWindow : public QWidget {
  Q_OBJECT

 public:
  explicit RouteWindow(QWidget* parent = nullptr);
  ~RouteWindow() override;

  // The curve table's cells as they stand, and the settings' texts.
  RouteInputs inputs() const;
  // The same without the cells.
  RouteInputs settingsInputs() const;
  // Replaces every cell, as one step that can be undone.
  void setCells(const CurveCells& cells);
  // Reads a curve table file into the cells; false, with the reason in the status line, if not.
  bool openFile(const QString& path);
  // Reads a criteria table (超高取值表) for the curves without I2 and keeps its name with the
  // settings; false, with the reason in the status line, if not (the table in use stays). A
  // workbook's sheet: `sheet`, or the user's choice where it has more than one.
  bool openCriteria(const QString& path, const std::string& sheet = {});
  // Reads a 断链 table file (断链前桩号 and 断链后桩号, or 断链) into the 断链 table, as one step;
  // false, with the reason in the status line, if not.
  bool openEquations(const QString& path);
  // Writes the cells as a curve table file; false, with the reason in the status line, if not.
  bool saveFile(const QString& path);
  // The file at path_ with the window's cells written into it (SheetWithCells), where they can be.
  std::optional<std::string> keptSheet() const;
  // Pastes tab-separated rows at the current cell, as one step.
  void pasteText(const QString& text);
  // Replaces the 断链 table's rows, as one step.
  void setEquations(const EquationCells& equations);
  // Pastes rows of 断链前桩号 and 断链后桩号 (under a header naming them, or from the current cell)
  // into the 断链 table, as one step.
  void pasteEquations(const QString& text);
  // Reads a profile table's file (the 变坡点表 or the 地面线) into its table, as one step; false,
  // with the reason in the status line, if not.
  bool openElevations(ElevationTable table, const QString& path);
  // Replaces a profile table's header and rows, as one step.
  void setElevations(ElevationTable table, const ElevationCells& cells);
  // Pastes rows into a profile table: under a header naming its columns, the whole table;
  // otherwise from the current cell on. One step.
  void pasteElevations(ElevationTable table, const QString& text);
  // Takes the curve table one step back or forward, if there is one.
  void undo();
  void redo();
  // Computes now rather than when the timer runs out.
  void recomputeNow();

  // What is shown: the last valid result (null before any), whether the inputs have changed it
  // since, and the last computation's own result (of a refused table, its first problem alone:
  // the curve table's marks hold them all).
  std::shared_ptr<const RouteResult> shown() const { return shown_; }
  bool outOfDate() const { return out_of_date_; }
  const RouteResult& latest() const { return *latest_; }
  bool modified() const;

  // The runner of the window's dialogs, files, printing and progress.
  DialogRunner& runner() { return *runner_; }
  QTableView* curvesTable() const { return curves_; }
  CurveCellsModel* curvesModel() const { return curves_model_; }
  QTableView* equationsTable() const { return equations_; }
  EquationCellsModel* equationsModel() const { return equations_model_; }
  QTableView* elevationsTable(ElevationTable table) const {
    return table == ElevationTable::Profile ? profile_ : ground_;
  }
  ElevationCellsModel* elevationsModel(ElevationTable table) const {
    return table == ElevationTable::Profile ? profile_model_ : ground_model_;
  }
  // The 路基设计表 shown with the route: none without a valid profile.
  std::shared_ptr<const SubgradeShown> subgrade() const { return subgrade_; }
  QTableView* stationsTable() const { return stations_; }
  RouteDiagramView* diagram() const { return diagram_; }
  QLabel* statusLine() const { return status_; }
  // The steps of the curve table.
  CellsHistory& history() { return history_; }
  QLineEdit* intervalField() const { return interval_; }
  QLineEdit* widthField() const { return width_; }
  QTableWidget* checksTable() const { return checks_; }
  QLineEdit* defaultI1Field() const { return i1_; }
  QLabel* criteriaCaption() const { return criteria_caption_; }
  // The field of a setting by the name its refusals give it ("路面宽度", "DL"), or null.
  QWidget* settingField(SettingField field) const;
  // How the table's I1 cells are read when they are all positive: as answered for this table
  // (kept with the settings for its file), or none while it is not asked or not answered.
  std::optional<CrownReading> crownReading() const { return crown_; }
  // Answers that question ahead for the table in the window, as the designer's answer would.
  void setCrownReading(CrownReading reading);

 signals:
  // The window closed for good.
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* createSettings();
  // The method and the cross section: 超高方式, 渐变方式, 路面宽度, 路肩宽度, 路肩横坡, 加宽,
  // 加宽渐变 and 设计高, kept with the settings.
  QWidget* createSection();
  // The report's heading: 项目名称, 路段, 设计, 复核, 审核, 日期, 图号.
  QWidget* createHeading();
  QWidget* createCurves();
  QWidget* createChecks();
  QWidget* createResults();
  QWidget* createButtons();
  void createShortcuts();
  // Shows the curve of the curve table's row `row` (from 0): the diagram zoomed to it, the
  // stations table at its first row.
  void focusOnCurve(int row);
  void copySelectedRows();
  // What the outputs hand on: the result shown, the file's name, the heading entered.
  RouteOutputSource outputSource() const;
  void cellEdited(int row, int column, const QString& text);
  void equationEdited(int row, int column, const QString& text);
  void elevationEdited(ElevationTable table, int row, int column, const QString& text);
  // A profile table's tab: its open button and its table.
  QWidget* createElevations(ElevationTable table);
  void openElevationsClicked(ElevationTable table);
  // Reads the profile tables against the valid result and shows the 路基设计表 it gives.
  void recomputeProfile();
  // Makes the change a step of the history and shows it.
  void changeCells(CellsChange change);
  void showChange(CellsChange change);
  void scheduleRecompute();
  void showProblems(const RouteResult& result);
  void showChecks(const RouteResult& result);
  // The text of a table file as its reader takes it: a workbook's sheet as the text of its
  // cells, read off the window's thread: the sheet named `sheet`, else the user asked which
  // (`table`: "曲线表") when it has more than one; the sheet read goes into `sheet`. Not ok with
  // the reason when it cannot be read; nothing when the user cancelled.
  std::optional<TableFileText> readTableFile(const QString& path, const char* table,
                                             std::string& sheet);
  // Which of the workbook's sheets holds the table: the user's choice, the first offered; nothing
  // when the user cancelled.
  std::optional<std::string> askSheet(const QString& path, const std::vector<std::string>& sheets,
                                      const char* table);
  void openClicked();
  void openEquationsClicked();
  void openCriteriaClicked();
  bool saveClicked();
  void insertRow(bool below);
  void deleteRows();
  void updateTitle();
  // Asks once how the table's I1 cells, all positive (the first `i1` as written), are read, and
  // recomputes with the answer; a question not answered is not asked again for this table.
  void askCrownReading(const std::string& i1);
  // The answer kept with the settings for the file at `path`.
  void rememberCrownReading(const QString& path);
  // The status line of the last computation, with the steps the history dropped since.
  std::string statusNote();
  // Says in the status line what was done or found.
  void showNote(const std::string& text);

  std::unique_ptr<DialogRunner> runner_;
  QTableView* curves_ = nullptr;
  CurveCellsModel* curves_model_ = nullptr;
  QTableView* equations_ = nullptr;
  EquationCellsModel* equations_model_ = nullptr;
  QTableView* profile_ = nullptr;
  ElevationCellsModel* profile_model_ = nullptr;
  QTableView* ground_ = nullptr;
  ElevationCellsModel* ground_model_ = nullptr;
  QString profile_path_;  // the profile tables' files; empty: typed or pasted
  QString ground_path_;
  std::shared_ptr<const SubgradeShown> subgrade_;
  std::string profile_status_;  // what the status line adds for the profile
  QTableView* stations_ = nullptr;
  QLineEdit* project_ = nullptr;
  QLineEdit* section_ = nullptr;
  QLineEdit* designer_ = nullptr;
  QLineEdit* checker_ = nullptr;
  QLineEdit* date_ = nullptr;
  QLineEdit* reviewer_ = nullptr;  // 审核
  QLineEdit* drawing_ = nullptr;   // 图号
  RouteStationsModel* model_ = nullptr;
  RouteDiagramView* diagram_ = nullptr;
  QWidget* diagram_switch_ = nullptr;  // 横坡 / 高差, only with a cross section
  QLineEdit* interval_ = nullptr;
  QLineEdit* from_ = nullptr;
  QLineEdit* to_ = nullptr;
  QLineEdit* width_ = nullptr;     // B′
  QLineEdit* max_rate_ = nullptr;  // 最大渐变率
  QLineEdit* min_rate_ = nullptr;  // 最小渐变率
  QComboBox* speed_ = nullptr;     // 设计速度: 未给出 or one of the standard's speeds
  QTableWidget* checks_ = nullptr;
  // The method and the cross section's fields, by the name refusals give them, in the order of
  // SectionOptions.
  std::vector<std::pair<SettingField, QWidget*>> section_fields_;
  QLineEdit* i1_ = nullptr;
  QLabel* criteria_caption_ = nullptr;
  std::optional<SuperelevationCriteria> criteria_;
  QString criteria_path_;
  std::optional<CrownReading> crown_;  // the answer of the table's crown question
  bool crown_declined_ = false;        // the question was put and not answered
  bool asking_crown_ = false;
  std::optional<std::string> crown_pending_;  // asked once the window is shown
  QLabel* caption_ = nullptr;
  QSplitter* split_ = nullptr;  // the curve and check tables beside the results
  bool shared_ = false;         // the width shared between them when first shown
  int stations_width_ = 0;      // of the stations table's columns, as their texts need
  QLabel* status_ = nullptr;
  QTimer* recompute_ = nullptr;
  CellsHistory history_;
  std::size_t dropped_steps_ = 0;  // not yet said
  std::string status_text_;        // of the last computation
  QString path_;
  // What the window's cells leave out of the file at path_ (a designer's sheet): 保存 then
  // proposes a new file beside it, and asks before it replaces the sheet.
  SheetLoss sheet_loss_;
  // The bytes of the text file at path_ as it was opened or last saved; empty for a workbook's
  // sheet or a table typed or pasted.
  std::string opened_bytes_;
  // The last valid result and the last computation's: the same object while the inputs are
  // valid, so that a million sections are held once.
  std::shared_ptr<const RouteResult> shown_;
  std::shared_ptr<const RouteResult> latest_ = std::make_shared<const RouteResult>();
  bool out_of_date_ = false;
};
