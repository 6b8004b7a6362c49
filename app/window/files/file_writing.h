// Files the program writes: whole or not at all, and a failure names its cause in Chinese.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "base/report.h"

class QIODevice;

// The path as the user's system writes it, for messages and notes.
std::string NativePath(const QString& path);

// Writes every byte to the device, a short write retried until the device takes the rest or
// says why not. False, with the device's reason in `why`, when it does not take them all.
bool WriteAll(QIODevice& device, const QByteArray& bytes, QString& why);

// What becomes of a path that names neither a regular file nor a folder but a device, a FIFO, a
// terminal or a socket. It is never replaced by a regular file.
enum class SpecialFiles {
  Refused,      // the window's files: its thread must not wait on the reader of a FIFO
  WrittenInto,  // the command line's: written straight into, as a shell's redirection would
};

// A file written piece by piece: a regular file (or a new one) through QSaveFile, so that the
// complete new file replaces the old one on Commit or nothing changes; anything else as
// `special` says.
class FileInPieces {
 public:
  explicit FileInPieces(const QString& path, SpecialFiles special = SpecialFiles::Refused);
  ~FileInPieces();
  FileInPieces(const FileInPieces&) = delete;
  FileInPieces& operator=(const FileInPieces&) = delete;

  // Appends the bytes; false once a write has failed, whose cause Commit gives.
  bool Append(const char* data, qint64 size);
  // Gives the file up, for the reason given: nothing changes, and Commit says why.
  void Abandon(const QString& why);
  // The file written, or the cause in the user's language.
  Delivery Commit();

 private:
  std::string native_;
  QSaveFile file_;
  int device_ = -1;                  // a device, FIFO or terminal written straight into
  std::optional<Delivery> failure_;  // the first failure, kept for Commit
};

// Writes the bytes as the file at the path, as FileInPieces does: the file written, or the cause
// in the user's language.
Delivery WriteWholeFile(const QString& path, const QByteArray& bytes,
                        SpecialFiles special = SpecialFiles::Refused);

// Writes a file as WriteWholeFile does, its bytes given by `write` to an open device as they are
// made: true when it wrote them all, else false with the reason in `why` (empty: the device's
// own).
Delivery WriteFileThrough(const QString& path,
                          const std::function<bool(QIODevice& device, QString& why)>& write,
                          SpecialFiles special = SpecialFiles::Refused);
