// The program's windows from start to end.
#include "app/window/start/window_start.h"

#include <QApplication>
#include <cstdio>

#include "app/restore_command.h"
#include "app/window/calculation/main_window.h"
#include "app/window/start/state_store.h"
#include "app/window/start/termination_signals.h"

int RunWindows(bool route_window, const QString& file) {
  MainWindow window;
  CloseOnTerminationSignals(&window);
  if (route_window) {
    // The route window alone; closing it ends the program.
    window.openRouteWindowAlone(file);
  } else {
    window.show();
  }
  const QString state = StateFilePath();
  window.restore(ReadStoredState(state));
  const int status = QApplication::exec();
  // Exit and closing the window both come here; a calculation is kept for the next start. The
  // window is gone: one that cannot be kept is told on standard error now, and in the note line
  // at the next start.
  if (window.record().ComputedSections > 0) {
    if (const Delivery kept = WriteStoredState(state, window.record()); !kept.ok()) {
      std::fprintf(stderr, "superelevation：%s\n", restore_note::NotKept(kept.reason).c_str());
    }
  }
  return status;
}
