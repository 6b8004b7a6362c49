// Reading and writing the state file, through the program's file units.
#include "app/window/start/state_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/file_reading.h"
#include "app/state_file.h"
#include "app/window/files/file_writing.h"

// The folder may not exist yet; WriteStoredState creates it before writing.
QString StateFilePath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
      .filePath(QStringLiteral("last-calculation.state"));
}

namespace {

// Beside the state file: why the last end could not write it.
QString NotKeptPath(const QString& path) {
  return path + QStringLiteral(".not-kept");
}

// A reason is one line of text; more is no reason of ours.
constexpr qint64 kMaxReasonBytes = 4096;

// Returns the reason a failed write left in the marker, or empty when there is no marker, it
// cannot be read, or it is longer than kMaxReasonBytes.
std::string TakeNotKept(const QString& path) {
  const QString marker = NotKeptPath(path);
  if (!QFileInfo::exists(marker)) {
    return {};
  }
  const FileRead read = ReadFileUpTo(QFile::encodeName(marker).toStdString(), kMaxReasonBytes,
                                     FileKinds::RegularOnly);
  // Removed whether or not the read succeeded, so each reason, or unreadable marker, is met at one
  // start only.
  QFile::remove(marker);
  return read.ok && static_cast<qint64>(read.bytes.size()) <= kMaxReasonBytes ? read.bytes
                                                                              : std::string();
}

}  // namespace

StoredState ReadStoredState(const QString& path) {
  StoredState stored;
  // Taken before the state file is looked for, so the reason is still told when no state file
  // exists.
  stored.not_kept = TakeNotKept(path);
  if (!QFileInfo::exists(path)) {
    stored.kind = StoredState::Missing;
    return stored;
  }
  const FileRead read =
      ReadFileUpTo(QFile::encodeName(path).toStdString(),
                   static_cast<long long>(kMaxStateFileBytes), FileKinds::RegularOnly);
  if (!read.ok) {
    stored.kind = StoredState::Unreadable;
    stored.why = read.why;
    return stored;
  }
  stored.kind = StoredState::Bytes;
  stored.bytes = read.bytes;
  return stored;
}

Delivery WriteStoredState(const QString& path, const CalcRecord& record) {
  // The result of mkpath is not checked; a folder that cannot be made shows up as the write's
  // reason.
  QDir().mkpath(QFileInfo(path).absolutePath());
  const Delivery written = WriteWholeFile(path, QByteArray::fromStdString(StateFileBytes(record)));
  if (written.ok()) {
    // A successful write clears any older marker, so a past failure is not told again.
    QFile::remove(NotKeptPath(path));
  } else {
    // The marker's own write result is ignored; the returned reason is still the caller's to
    // report.
    WriteWholeFile(NotKeptPath(path), QByteArray::fromStdString(written.reason));
  }
  return written;
}
