// Calculations run through the main window's real dialogs, for the window tests.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

#include "dialog_script.h"

class MainWindow;
class QAction;
class QPushButton;
class QWidget;

// Twips of the form in logical pixels.
constexpr int Px(int twips) {
  return twips / 15;
}

// A single run at KI 115 of the transition from K1 100 (2 %) to K2 160 (6 %): every value
// confirmed with Enter, then `output` at the output question and one key prompt after N.
std::vector<Reply> SingleRun(const QString& output = "x");

// The window's button of that object name.
QPushButton* Button(MainWindow& window, const char* name);

// Clicks Calculate and answers its dialogs with the replies, every one of which must be used.
void Calculate(MainWindow& window, const std::vector<Reply>& replies);

// The dialog's frame in the window's coordinates.
QRect InWindow(QWidget* dialog, MainWindow& window);

// The context menu's entries above its separator, in order.
extern const QStringList kMenu;

// The window's action with this caption; a test failure and null if there is none.
QAction* MenuAction(MainWindow& window, const QString& caption);
