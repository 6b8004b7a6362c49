// SIGTERM and SIGINT end the program as closing its window does, through the event loop.
#pragma once

class QWidget;

// From now on SIGTERM and SIGINT close `window` (whose close ends the program) from the event
// loop, so that open dialogs and waits end and nothing is left half written.
void CloseOnTerminationSignals(QWidget* window);

// Gives SIGTERM and SIGINT their default action again.
void RestoreTerminationSignals();
