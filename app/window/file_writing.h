// Files the program writes: whole or not at all, and a failure names the system's reason.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <string>

#include "base/report.h"

class QIODevice;

// The path as the user's system writes it, for messages and notes.
std::string NativePath(const QString& path);

// Writes every byte to the device, a short write retried until the device takes the rest or
// says why not. False, with the device's reason in `why`, when it does not take them all.
bool WriteAll(QIODevice& device, const QByteArray& bytes, QString& why);

// A file written piece by piece through QSaveFile: the complete new file replaces the old one on
// Commit, or nothing changes (a failed write, no Commit).
class FileInPieces {
 public:
  explicit FileInPieces(const QString& path);
  FileInPieces(const FileInPieces&) = delete;
  FileInPieces& operator=(const FileInPieces&) = delete;

  // Appends the bytes; false once a write has failed, whose reason Commit gives.
  bool Append(const char* data, qint64 size);
  // The file written, or the reason in the user's language.
  Delivery Commit();

 private:
  QString path_;
  QSaveFile file_;
  QString why_;
  bool ok_ = false;
};

// Writes the bytes to the file through QSaveFile, so that a complete new file replaces the old
// one or nothing changes: the file written, or the reason in the user's language.
Delivery WriteWholeFile(const QString& path, const QByteArray& bytes);
