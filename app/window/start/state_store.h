// The state file on disk: where it lives, reading its bytes, writing them through QSaveFile.
#pragma once

#include <QString>

#include "app/restore_command.h"
#include "base/calc_record.h"
#include "base/report.h"

// The state file in the user's state folder (QStandardPaths::AppLocalDataLocation).
QString StateFilePath();

// What the file holds: Missing when there is none, Unreadable with the reason when it cannot be
// read, or its bytes (at most one byte beyond the limit, for the reader to refuse); with why the
// last end could not write it, if it could not, which is told this once.
StoredState ReadStoredState(const QString& path);

// Writes the record's state file, creating the folder; when it cannot, the reason, which is also
// left beside the file (where the folder takes it) for the next start.
Delivery WriteStoredState(const QString& path, const CalcRecord& record);
