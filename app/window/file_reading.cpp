// Reading a file within a limit.
#include "app/window/file_reading.h"

#include <QFile>

FileRead ReadFileUpTo(const QString& path, qint64 limit) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {false, {}, file.errorString()};
  }
  QByteArray bytes = file.read(limit + 1);
  if (file.error() != QFileDevice::NoError) {
    return {false, {}, file.errorString()};
  }
  return {true, std::move(bytes), {}};
}
