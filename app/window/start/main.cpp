// Starts the program: the command line if asked for, else the Chinese Qt texts, the window with
// the last calculation and the event loop, which SIGTERM and SIGINT end as closing the window
// does; at the end the calculation is kept.
#include <QApplication>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/route_command.h"
#include "app/standard_output.h"
#include "app/window/start/command_line_files.h"
#include "app/window/start/display_check.h"
#include "app/window/start/qt_translation.h"
#include "app/window/start/window_start.h"

int main(int argc, char* argv[]) {
  // The command line needs no display, so it runs before the display is looked for.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (IsCommandLine(args)) {
    // The table streams to standard output as it is computed, every write checked.
    CheckedOutput out{stdout};
    FileWriters writers = CommandLineFileWriters();
    writers.out = [&out](std::string_view bytes) { return WriteChecked(out, bytes); };
    const CommandLineRun run = RunCommandLine(args, std::cin, writers);
    return WriteCommandLineRun(run, out, stderr);
  }
  std::optional<DisplayCheck> display(std::in_place);
  if (const auto& problem = display->problem()) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    return 1;
  }
  std::optional<DisplayLossGuard> loss_guard(std::in_place);
  QApplication app(argc, argv);
  loss_guard.reset();
  // Qt has its own connection now: the server no longer depends on the check's.
  display.reset();
  QApplication::setApplicationName("superelevation");
  QApplication::setDesktopFileName("superelevation");
  InstallQtTranslation(app);

  const WindowRequest request = ParseWindowArguments(args);
  if (!request.refused.empty()) {
    std::fprintf(stderr, "superelevation：%s\n", request.refused.c_str());
    return 2;
  }
  return RunWindows(request.route_window, QString::fromStdString(request.file));
}
