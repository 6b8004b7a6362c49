// Starts the program: the Chinese Qt texts, then the window, then the event loop.
#include <QApplication>
#include <cstdio>

#include "app/window/display_check.h"
#include "app/window/main_window.h"
#include "app/window/qt_translation.h"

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
  return QApplication::exec();
}
