// The main window: the panel of labelled fields, the Calculate, Exit and Print buttons, the
// diagram, and the way to the route window.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "app/calculate_command.h"
#include "app/restore_command.h"
#include "app/window/calculation/qt_host.h"
#include "app/window/dialogs/dialog_runner.h"
#include "base/calc_record.h"

class DiagramView;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QStyle;
class RouteWindow;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // The window with every field empty and a fresh record, focus on Text1.
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The host the commands run through.
  QtHost& host() { return *host_; }

  // Shows the stored calculation again, or says in the note why the window starts empty.
  void restore(const StoredState& stored);
  // The last calculation, to be kept when the program ends.
  const CalcRecord& record() const { return record_; }
  // The one route window, opened (with the curve table `file`, if given) or brought to the front.
  RouteWindow* openRouteWindow(const QString& file = {});
  // The route window with this window hidden: closing it ends the program.
  RouteWindow* openRouteWindowAlone(const QString& file = {});

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private slots:
  void calculateClicked();
  void diagramClicked(double station);
  void exitClicked();
  void printClicked();

 private:
  // Closes the route window, which asks to save its curve table first when it was changed;
  // false when the user chose to stay.
  bool routeWindowLetsGo();
  void createLabels();
  void createFields();
  void createButtons();
  void createNoteLine();
  void createDiagram();
  void createMenu();
  void showMenu(const QPoint& global_position);
  void setFocusOrder();

  CalcRecord record_;
  CalcMemory memory_;
  // Every control of the form with its place in the form; they move down together when the
  // window grows taller, by panelShift_ pixels.
  std::vector<std::pair<QWidget*, QRect>> formPlaces_;
  int panelShift_ = 0;
  std::array<QLineEdit*, kFieldCount> fields_{};
  QLabel* note_ = nullptr;
  DiagramView* diagram_ = nullptr;
  std::vector<QAction*> menuActions_;
  QAction* routeAction_ = nullptr;
  std::array<QPushButton*, 3> buttons_{};
  std::unique_ptr<QStyle> buttonStyle_;
  DialogRunner runner_{this};
  std::unique_ptr<QtHost> host_;
  bool closeAsked_ = false;  // a close the user asked for waits for the window's dialogs
  QPointer<RouteWindow> routeWindow_;
};
