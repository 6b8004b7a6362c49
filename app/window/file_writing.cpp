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

FileInPieces::FileInPieces(const QString& path) : path_(path), file_(path) {
  ok_ = file_.open(QIODevice::WriteOnly);
  if (!ok_) {
    why_ = file_.errorString();
  }
}

bool FileInPieces::Append(const char* data, qint64 size) {
  if (ok_) {
    ok_ = WriteAll(file_, QByteArray::fromRawData(data, size), why_);
  }
  return ok_;
}

Delivery FileInPieces::Commit() {
  bool written = ok_ && file_.flush();
  if (written) {
    written = file_.commit();
  }
  if (!written) {
    if (why_.isEmpty()) {
      why_ = file_.errorString();
    }
    file_.cancelWriting();
    return Delivery::Failed(message::FileNotWritten(NativePath(path_), why_.toStdString()));
  }
  Delivery done;
  done.file = NativePath(path_);
  return done;
}

Delivery WriteWholeFile(const QString& path, const QByteArray& bytes) {
  FileInPieces file(path);
  file.Append(bytes.constData(), bytes.size());
  return file.Commit();
}
