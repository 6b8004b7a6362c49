// Reading and writing the state file.
#include "app/window/state_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "app/state_file.h"

QString StateFilePath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
      .filePath(QStringLiteral("last-calculation.state"));
}

StoredState ReadStoredState(const QString& path) {
  if (!QFileInfo::exists(path)) {
    return {StoredState::Missing, {}, {}};
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {StoredState::Unreadable, {}, file.errorString().toStdString()};
  }
  const QByteArray bytes = file.read(static_cast<qint64>(kMaxStateFileBytes) + 1);
  if (file.error() != QFileDevice::NoError) {
    return {StoredState::Unreadable, {}, file.errorString().toStdString()};
  }
  return {StoredState::Bytes, bytes.toStdString(), {}};
}

bool WriteStoredState(const QString& path, const CalcRecord& record) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return false;
  }
  const std::string bytes = StateFileBytes(record);
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return file.commit();
}
