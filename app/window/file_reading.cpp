// Reading a file within a limit, a failure with its cause in Chinese.
#include "app/window/file_reading.h"

#include <QFile>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

#include "app/file_faults.h"

namespace {

// Why the file cannot be read, as an errno value; 0 when the path shows no cause. Qt opens a
// folder as a file and reads nothing from it.
int ReadObstacle(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat status {};
  if (::stat(name.constData(), &status) != 0) {
    return errno;
  }
  if (S_ISDIR(status.st_mode)) {
    return EISDIR;
  }
  return ::access(name.constData(), R_OK) == 0 ? 0 : errno;
}

FileRead NotRead(int error, const QString& system_text) {
  return {
      false,
      {},
      QString::fromStdString(FileFaultReason(error, FileAccess::Read, system_text.toStdString()))};
}

}  // namespace

FileRead ReadFileUpTo(const QString& path, qint64 limit) {
  if (const int obstacle = ReadObstacle(path); obstacle != 0) {
    return NotRead(obstacle, {});
  }
  QFile file(path);
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) {
    return NotRead(errno, file.errorString());
  }
  errno = 0;
  QByteArray bytes = file.read(limit + 1);
  if (file.error() != QFileDevice::NoError) {
    return NotRead(errno, file.errorString());
  }
  return {true, std::move(bytes), {}};
}
