// The program's windows from start to end: the main window, or the route window alone, the last
// calculation restored, the event loop, and the calculation kept at the end.
#pragma once

#include <QString>

// Runs the windows until the program ends (Exit, the main window closed, or the route window
// started alone closed, each after its usual questions); returns the event loop's status. With
// `route_window`, only the route window is shown, with the curve table `file` unless empty.
int RunWindows(bool route_window, const QString& file);
