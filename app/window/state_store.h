// The state file on disk: where it lives, reading its bytes, writing them through QSaveFile.
#pragma once

#include <QString>

#include "app/restore_command.h"
#include "base/calc_record.h"

// The state file in the user's state folder (QStandardPaths::AppLocalDataLocation).
QString StateFilePath();

// What the file holds: Missing when there is none, Unreadable with the reason when it cannot be
// read, or its bytes (at most one byte beyond the limit, for the reader to refuse).
StoredState ReadStoredState(const QString& path);

// Writes the record's state file, creating the folder; false when it could not be written.
bool WriteStoredState(const QString& path, const CalcRecord& record);
