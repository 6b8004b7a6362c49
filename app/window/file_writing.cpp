// QSaveFile with every failure's reason: a full disk shows as a short write first, whose reason
// only the next write gives, and a failed commit may have none of its own.
#include "app/window/file_writing.h"

#include <QDir>
#include <QSaveFile>

#include "app/messages.h"

std::string NativePath(const QString& path) {
  return QDir::toNativeSeparators(path).toStdString();
}

bool WriteAll(QIODevice& device, const QByteArray& bytes, QString& why) {
  qint64 written = 0;
  while (written < bytes.size()) {
    const qint64 now = device.write(bytes.constData() + written, bytes.size() - written);
    if (now <= 0) {
      why = device.errorString();
      return false;
    }
    written += now;
  }
  return true;
}

Delivery WriteWholeFile(const QString& path, const QByteArray& bytes) {
  return WriteFileThrough(
      path, [&](QIODevice& device, QString& why) { return WriteAll(device, bytes, why); });
}

Delivery WriteFileThrough(const QString& path,
                          const std::function<bool(QIODevice& device, QString& why)>& write) {
  const std::string native = NativePath(path);
  QSaveFile file(path);
  QString why;
  bool written = file.open(QIODevice::WriteOnly);
  if (!written) {
    why = file.errorString();
  } else {
    written = write(file, why) && file.flush();
    if (written) {
      written = file.commit();
    }
    if (!written && why.isEmpty()) {
      why = file.errorString();
    }
  }
  if (!written) {
    file.cancelWriting();
    return Delivery::Failed(message::FileNotWritten(native, why.toStdString()));
  }
  Delivery done;
  done.file = native;
  return done;
}
