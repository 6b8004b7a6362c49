// Starts the program: the Chinese Qt texts, the window with the last calculation, the event
// loop; at the end the calculation is kept.
#include <QApplication>
#include <cstdio>

#include "app/window/display_check.h"
#include "app/window/main_window.h"
#include "app/window/qt_translation.h"
#include "app/window/state_store.h"

int main(int argc, char* argv[]) {
  if (const auto problem = DisplayProblem()) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("superelevation");
  QApplication::setDesktopFileName("superelevation");
  InstallQtTranslation(app);

  MainWindow window;
  window.show();
  const QString state = StateFilePath();
  window.restore(ReadStoredState(state));
  const int status = QApplication::exec();
  // Exit and closing the window both come here; a calculation is kept for the next start.
  // Nothing is told if it cannot be: the window is gone.
  if (window.record().ComputedSections > 0) {
    WriteStoredState(state, window.record());
  }
  return status;
}
