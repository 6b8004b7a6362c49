// Where a finished report goes: the default printer, or a PDF file.
#pragma once

#include "app/window/dialogs/dialog_runner.h"
#include "base/report.h"

// Hands a finished report to the default printer, when it can take the job; without one, to a
// PDF file if the user wants. The printer is checked, the report painted and sent behind the
// runner's progress, the questions asked through its dialogs. Where it went, or why not.
Delivery DeliverReport(DialogRunner& runner, const Report& report);
