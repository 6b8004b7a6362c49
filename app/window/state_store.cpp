// Reading and writing the state file, through the program's file units.
#include "app/window/state_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/file_reading.h"
#include "app/state_file.h"
#include "app/window/file_writing.h"

QString StateFilePath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
      .filePath(QStringLiteral("last-calculation.state"));
}

StoredState ReadStoredState(const QString& path) {
  // A file that does not exist is reported as Missing before any read, so only an existing file
  // can come back Unreadable.
  if (!QFileInfo::exists(path)) {
    return {StoredState::Missing, {}, {}};
  }
  // The path goes to the reader in the platform's file-name encoding, with the size limit passed
  // on so that an oversized file comes back for the caller to refuse.
  const FileRead read = ReadFileUpTo(QFile::encodeName(path).toStdString(),
                                     static_cast<long long>(kMaxStateFileBytes));
  if (!read.ok) {
    return {StoredState::Unreadable, {}, read.why};
  }
  return {StoredState::Bytes, read.bytes, {}};
}

bool WriteStoredState(const QString& path, const CalcRecord& record) {
  // Creates the folder and any parents first; if it cannot be made, the write below fails and
  // returns false.
  QDir().mkpath(QFileInfo(path).absolutePath());
  return WriteWholeFile(path, QByteArray::fromStdString(StateFileBytes(record))).ok();
}
