// Starts the program: the Chinese Qt texts, then the window, then the event loop, which SIGTERM
// and SIGINT end as closing the window does.
#include <QApplication>
#include <cstdio>

#include "app/window/display_check.h"
#include "app/window/main_window.h"
#include "app/window/qt_translation.h"
#include "app/window/termination_signals.h"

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
  CloseOnTerminationSignals(&window);
  window.show();
  return QApplication::exec();
}
